// The project file in the format registry: every main-controller kind reads
// and writes it, a complete read replaces the content of the window's project
// object, and a failed one leaves it alone.
#include <gtest/gtest.h>

#include "core/projectfiles/ProjectFileFormats.h"
#include "core/shell/ProjectFormats.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ProjectFileFormatsTest, AReadReplacesTheContentOfTheSameProjectOnlyWhenComplete) {
  TProject window;
  test::TScriptedPrompts prompts;
  TProjectFormats formats;
  RegisterProjectFileFormats(formats, {window, test::sampleModels(), prompts, [] { return false; }});

  TProject original;
  ASSERT_NO_FATAL_FAILURE(test::fillEverySection(original, true));
  const std::vector<std::uint8_t> bytes = test::saved(original);
  for (DeviceKind kind : {DeviceKind::MainController, DeviceKind::MainControllerLov, DeviceKind::MainController19}) {
    EXPECT_TRUE(formats.HasReader(kind, TReaderRole::Project));
    EXPECT_TRUE(formats.HasWriter(kind));
  }

  // Taken for a model-19 file, the content asks for the plain main controller.
  DeviceKind asked = DeviceKind::MainController19;
  ASSERT_EQ(formats.Read(DeviceKind::MainController19, TReaderRole::Project, "a.lir", asText(bytes), &asked), "");
  test::expectSameProject(original, window);
  EXPECT_EQ(asked, DeviceKind::MainController);
  std::string written;
  ASSERT_EQ(formats.Write(DeviceKind::MainController, written), "");
  EXPECT_EQ(written, asText(bytes));

  std::vector<std::uint8_t> broken = bytes;
  broken[300] ^= 1;
  test::fixChecksum(broken);
  window.Name = "Открытый";
  asked = DeviceKind::MainController19;
  EXPECT_NE(formats.Read(DeviceKind::MainController, TReaderRole::Project, "b.lir", asText(broken), &asked), "");
  EXPECT_EQ(window.Name, "Открытый") << "a failed read leaves the project as it was";
  EXPECT_EQ(window.GroupCount(), original.GroupCount());
  EXPECT_EQ(asked, DeviceKind::MainController19) << "a failed read asks for nothing";
}

}  // namespace
}  // namespace lir
