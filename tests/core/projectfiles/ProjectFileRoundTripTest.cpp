// A project saved and opened again is the same project, field by field, and
// a snapshot restored in restore mode writes the same bytes again.
#include <gtest/gtest.h>

#include "core/model/controllers/ModelCapabilities.h"
#include "core/projectfiles/ProjectFileLayout.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

using test::sampleModels;

// The parameter is passed as the second argument of fillEverySection; the suite runs with both
// values.
class ProjectFileRoundTripTest : public ::testing::TestWithParam<bool> {};

TEST_P(ProjectFileRoundTripTest, EverySectionComesBackAndWritesTheSameBytes) {
  TProject original;
  ASSERT_NO_FATAL_FAILURE(test::fillEverySection(original, GetParam()));
  // Save, read back and compare field by field, then save the read project again: the bytes must
  // be identical.
  const std::vector<std::uint8_t> bytes = test::saved(original);

  TProject read;
  test::TScriptedPrompts prompts;
  const TProjectFileLoadResult result = LoadProjectFile(bytes, read, sampleModels(), prompts);
  ASSERT_EQ(result.Error, "");
  // A project filled by fillEverySection reads as the plain main controller kind, with no
  // renumbering, questions or warnings.
  EXPECT_EQ(result.Kind, DeviceKind::MainController);
  EXPECT_FALSE(result.OutputsRenumbered);
  EXPECT_TRUE(prompts.Questions.empty());
  EXPECT_TRUE(prompts.Warnings.empty());
  test::expectSameProject(original, read);
  EXPECT_EQ(test::saved(read), bytes);

  // The same bytes read in restore mode must also give the same project and the same bytes; the
  // prompts object is reused and is still empty at this point.
  TProject restored;
  TProjectFileLoadOptions restore;
  restore.Restore = true;
  ASSERT_EQ(LoadProjectFile(bytes, restored, sampleModels(), prompts, restore).Error, "");
  test::expectSameProject(original, restored);
  EXPECT_EQ(test::saved(restored), bytes);
}

INSTANTIATE_TEST_SUITE_P(OrdinaryAndExtendedYearPlan, ProjectFileRoundTripTest, ::testing::Bool());

// Model 16 makes the file report the Lov kind, and the output-block settings written for it must
// come back unchanged.
TEST(ProjectFileRoundTripTest, OutputBlocksOfALovModelComeBackAndTheFileAsksForItsKind) {
  TProject original;
  original.AddController(test::sampleModel(16), TModelOrigin::ProjectFile);
  ASSERT_GE(original.AddGroup(0), 0);
  TPRASettings& pra = original.Pra();
  ASSERT_EQ(pra.AddBlock(), 1);
  const auto& outputs = original.Controllers().Items(0)->Outputs();
  // Channel 0 of block 0 gets output 3 and channel 11 of block 1 gets output 31, so both blocks
  // carry an assignment.
  pra.SetChannel(0, 0, outputs.Items(3));
  pra.SetChannel(1, 11, outputs.Items(31));
  ASSERT_TRUE(pra.ToggleBrightness(1, 11));
  pra.SetTimeZoneOffset(-180);
  pra.SetSummerTimeType(1);
  pra.SetMaxBrokenBlocks(1);
  pra.SetLongitude(73);
  pra.SetLatitude(-55);
  pra.SetHorizon(-6);
  pra.SetBrightnessNight(30);
  pra.SetBrightnessDay(90);
  pra.SetCity("Омск");
  const std::vector<std::uint8_t> bytes = test::saved(original);

  TProject read;
  TSilentPrompts prompts;
  const TProjectFileLoadResult result = LoadProjectFile(bytes, read, sampleModels(), prompts);
  ASSERT_EQ(result.Error, "");
  EXPECT_EQ(result.Kind, DeviceKind::MainControllerLov);
  test::expectSameProject(original, read);
  EXPECT_EQ(test::saved(read), bytes);
}

// Groups as the add menu makes them, outputs assigned: the lamp-monitoring
// defaults of a slot left empty (an arrow has no red lamp linked) must not
// reach the file as a flag the reader then drops.
TEST(ProjectFileRoundTripTest, EveryGroupOfTheAddMenuComesBackAsSaved) {
  // Model 10 with one group of each listed add-menu tag; saving after the read must give the same
  // bytes, so no flag written from a slot's defaults is lost on reading.
  TProject original;
  original.AddController(test::sampleModel(10), TModelOrigin::ProjectFile);
  for (int tag : {0, 10, 20, 30, 35, 40, 60, 65, 70}) ASSERT_GE(original.AddGroup(tag), 0) << tag;
  const std::vector<std::uint8_t> bytes = test::saved(original);
  TProject read;
  TSilentPrompts prompts;
  ASSERT_EQ(LoadProjectFile(bytes, read, sampleModels(), prompts).Error, "");
  test::expectSameProject(original, read);
  EXPECT_EQ(test::saved(read), bytes);
}

// Model 19 makes the read report the MainController19 kind.
TEST(ProjectFileRoundTripTest, TheModelWithTheSecondWindowAsksForItsKind) {
  TProject original;
  original.AddController(test::sampleModel(19), TModelOrigin::ProjectFile);
  TProject read;
  TSilentPrompts prompts;
  const TProjectFileLoadResult result = LoadProjectFile(test::saved(original), read, sampleModels(), prompts);
  ASSERT_EQ(result.Error, "");
  EXPECT_EQ(result.Kind, DeviceKind::MainController19);
}

// 128 + 64 + 63 = 255 ASCII characters plus one byte for "Ж" fill the 256-byte name field with no
// terminating zero; the read must stop at the field's end and keep all 256 characters.
TEST(ProjectFileRoundTripTest, ANameOfTheWholeFieldHasNoZeroAndComesBackWhole) {
  TProject original;
  original.Name = std::string(128, 'A') + std::string(64, 'B') + std::string(63, 'C') + "Ж";
  const std::vector<std::uint8_t> bytes = test::saved(original);
  EXPECT_EQ(bytes[project_file::kNameOffset + 255], 0xC6);  // "Ж" fills the last byte
  EXPECT_NE(bytes[project_file::kNameOffset + 256], 0) << "the next field begins at once";
  TProject read;
  TSilentPrompts prompts;
  ASSERT_EQ(LoadProjectFile(bytes, read, sampleModels(), prompts).Error, "");
  EXPECT_EQ(read.Name, original.Name);
}

// A block that starts with "PNG" and then a zero is not a recognised picture, so the read succeeds
// with an empty background.
TEST(ProjectFileRoundTripTest, ABackgroundBlockOfNoKnownPictureFormatOpensAsNoBackground) {
  TProject original;
  original.Scheme().SetBackground({'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  TProject read;
  TSilentPrompts prompts;
  ASSERT_EQ(LoadProjectFile(test::saved(original), read, sampleModels(), prompts).Error, "");
  EXPECT_TRUE(read.Scheme().Background().empty());
}

// 64 tram groups give 64 × 4 = 256 phase directions, one more than the 255 a phase record can
// count; the save fails with that message and leaves the output vector as it was.
TEST(ProjectFileRoundTripTest, APhaseWithMoreDirectionsThanTheFileCountsIsRefusedAndNothingWritten) {
  // 64 tram groups of four directions: each phase record would list 256.
  TProject project;
  for (int g = 0; g < 64; ++g) ASSERT_NE(project.AddGroupOfClass(TGroupClass::Tram, false), nullptr);
  std::vector<std::uint8_t> bytes = {1, 2, 3};
  EXPECT_EQ(SaveProjectFile(project, bytes),
            "Проект не может быть сохранён: в списке «Направления фазы» 256 элементов, файл вмещает не более 255.");
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));

  // Removing one tram group leaves 63 × 4 = 252 directions, and the three pedestrian groups bring
  // the total to 255.
  ASSERT_TRUE(project.DeleteGroup(*project.Groups().Last()));
  ASSERT_NE(project.AddGroupOfClass(TGroupClass::Walkman, false), nullptr);
  ASSERT_NE(project.AddGroupOfClass(TGroupClass::Walkman, false), nullptr);
  ASSERT_NE(project.AddGroupOfClass(TGroupClass::Walkman, false), nullptr);
  EXPECT_EQ(SaveProjectFile(project, bytes), "") << "255 directions still fit";
}

}  // namespace
}  // namespace lir
