// An image told as facts: a whole image reads, and no cut or damaged image
// makes the reader look outside its bytes (the sanitizer run watches).

#include <gtest/gtest.h>

#include <vector>

#include "core/configuration/ConfigurationBuild.h"
#include "core/configuration/ImageFacts.h"
#include "core/projectfiles/ProjectChecksPrompts.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

std::vector<std::uint8_t> smallImage() {
  TProject project;
  project.AddController(test::sampleModel(14), TModelOrigin::Menu);
  EXPECT_GE(project.AddGroup(0), 0);
  EXPECT_NE(project.Phases().WorkPhases().AddPhase(), nullptr);
  EXPECT_NE(project.Cycles().AddCycle(), nullptr);
  project.DayPlans().Plan(0)->SetItemCycle(0, project.Cycles().Cycle(0));
  TScriptedCheckPrompts prompts;
  TConfigurationBuild build = CheckAndBuildImage(project, 0, false, prompts);
  EXPECT_TRUE(build.Ok()) << build.Error;
  return build.Image;
}

TEST(ImageFactsTest, AWholeImageReadsAndNoCutOrDamagedOneReadsOutside) {
  const std::vector<std::uint8_t> image = smallImage();
  std::vector<TProjectFact> facts;
  ASSERT_EQ(imageFacts(image, facts), "");
  EXPECT_EQ(facts.front(), (TProjectFact{"header", "length", "36"}));

  for (std::size_t n = 0; n < image.size(); ++n) {
    std::vector<TProjectFact> cut;
    const std::vector<std::uint8_t> head(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n));
    imageFacts(head, cut);  // an error text or facts, never a read past the end
  }
  for (std::size_t at = 0; at < image.size(); ++at) {
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      std::vector<std::uint8_t> damaged = image;
      damaged[at] = value;
      std::vector<TProjectFact> read;
      imageFacts(damaged, read);
    }
  }
  EXPECT_NE(imageFacts(std::vector<std::uint8_t>(40, 0), facts), "") << "no signature, no image";
}

}  // namespace
}  // namespace lir
