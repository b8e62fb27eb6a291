// The controllers of a project: added as the models menu or a project file
// brings them, deleted with what their outputs held, and the all-red time.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/model/Project.h"
#include "core/model/phases/Phases.h"
#include "tests/core/support/TrendTestModels.h"

namespace lir {
namespace {

using test::P;

// Deleting a controller leaves the groups in place and only empties the slots whose outputs it
// held; indexes outside the list are refused.
TEST(ProjectControllersTest, DeletingAControllerEmptiesOnlyItsSlots) {
  // Three outputs per controller: the first vehicle group takes all three of
  // the first controller, the second group those of the second one.
  auto model = test::makeModel({P, P, P});
  TProject project;
  project.AddController(*model);
  project.AddController(*model);
  TTrendGroup& first = *project.AddGroupOfClass(TGroupClass::Transport);
  TTrendGroup& second = *project.AddGroupOfClass(TGroupClass::Transport);
  // Checked before deleting, so that the emptied slots below show the second group really lost the
  // second controller's outputs.
  ASSERT_EQ(&second.SlotOutput(0)->Controller(), project.Controllers().Items(1));

  // With two controllers, index 2 is past the end and -1 below it: both return false and delete
  // nothing.
  EXPECT_FALSE(project.DeleteController(2));
  EXPECT_FALSE(project.DeleteController(-1));
  ASSERT_TRUE(project.DeleteController(1));

  EXPECT_EQ(project.ControllerCount(), 1);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(second.SlotOutput(slot), nullptr) << slot;
    // The first group keeps its outputs on what is now the only controller.
    EXPECT_EQ(&first.SlotOutput(slot)->Controller(), project.Controllers().Items(0)) << slot;
  }
}

// DeleteController(0) is asked for, yet the composite controller stays: the one removed is the
// plain one added last.
TEST(ProjectControllersTest, ACompositeModelLosesItsLastController) {
  auto composite = test::makeModel({P, P});
  composite->SetComposite(true);
  auto plain = test::makeModel({P, P});
  TProject project;
  project.AddController(*composite);
  project.AddController(*plain);  // as a project file may hold them
  ASSERT_TRUE(project.DeleteController(0));
  ASSERT_EQ(project.ControllerCount(), 1);
  EXPECT_EQ(&project.Controllers().Items(0)->Model(), composite.get());
}

}  // namespace
}  // namespace lir

namespace lir {
namespace {

// Builds a family-3 model with three outputs whose values are the bits 1, 2 and 4. The
// description, InternalID and flags vary per test.
std::unique_ptr<TLIRModel> modelOf(const char* description, int internalId, std::uint32_t flags) {
  TLIRModelData data;
  data.Description = description;
  data.InternalID = internalId;
  data.Flags = flags;
  data.Family = 3;
  data.Outputs = {{"Выход 1", 1, 0}, {"Выход 2", 2, 0}, {"Выход 3", 4, 0}};
  return std::make_unique<TLIRModel>(data);
}

// Added from the menu, a model is composite by its description. The season switch-off option then
// follows whether the model has mfSeasonTimeSwitchOff.
TEST(ProjectControllersTest, AModelFromTheMenuIsCompositeByNameAndSwitchesTheSeasonOptionToWhatItCan) {
  const struct Row {
    const char* description;
    std::uint32_t flags;
    bool composite;
    bool seasonOption;
  } rows[] = {
      {"ЛИР-3.4Н", 0, true, false},
      {"ЛИР-3.6Н", mfSeasonTimeSwitchOff, true, true},
      {"ЛИР-3.2Н", mfSeasonTimeSwitchOff | mfSeveralControllers, false, true},
      {"ЛИР-3.1", 0, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.description);
    const auto model = modelOf(r.description, 0, r.flags);
    TProject project;
    ASSERT_TRUE(project.HasOption(poSeasonTimeOff)) << "a new project has the switch-off on";
    project.AddController(*model, TModelOrigin::Menu);
    EXPECT_EQ(model->Composite(), r.composite);
    EXPECT_EQ(project.HasOption(poSeasonTimeOff), r.seasonOption);
  }
}

// From a project file, being composite comes from InternalID 18 and not from the name: a
// description that is composite from the menu stays plain with ID 11. The options are left as they
// were.
TEST(ProjectControllersTest, AModelFromAFileIsCompositeByIdAndLeavesTheOptionsAsTheFileSays) {
  const auto lir34 = modelOf("ЛИР-3.4Н", 18, 0);
  const auto byName = modelOf("ЛИР-3.6Н", 11, 0);
  TProject project;
  project.AddController(*lir34, TModelOrigin::ProjectFile);
  EXPECT_TRUE(lir34->Composite());
  EXPECT_TRUE(project.HasOption(poSeasonTimeOff)) << "the file's options stand";

  TProject other;
  other.AddController(*byName, TModelOrigin::ProjectFile);
  EXPECT_FALSE(byName->Composite()) << "a file names the composite models by their ID";
}

// The option stays off while a controller remains. Deleting the last one turns it back on only
// when the model's flags lack mfSeasonTimeSwitchOff.
TEST(ProjectControllersTest, TheLastControllerGoneBringsTheSeasonSwitchOffBackOnlyForAModelLackingIt) {
  for (const std::uint32_t flags : {0u, static_cast<std::uint32_t>(mfSeasonTimeSwitchOff)}) {
    SCOPED_TRACE(flags);
    const auto model = modelOf("ЛИР-3.2Н", 13, flags | mfSeveralControllers);
    TProject project;
    project.AddController(*model, TModelOrigin::Menu);
    project.AddController(*model, TModelOrigin::Menu);
    // Switched off by hand so that turning it back on can be seen.
    project.SetOption(poSeasonTimeOff, false);
    ASSERT_TRUE(project.DeleteController(0));
    EXPECT_FALSE(project.HasOption(poSeasonTimeOff)) << "a controller remains";
    ASSERT_TRUE(project.DeleteController(0));
    EXPECT_EQ(project.HasOption(poSeasonTimeOff), flags == 0);
  }
}

// The all-red time is held in 0..255: larger values become 255 and negative ones 0. This holds
// through the constructor, SetAllRedTime and Reset alike, and the start all-red phase's minimum
// duration takes the same value.
TEST(ProjectControllersTest, TheAllRedTimeIsClampedIntoItsByteNeverWrapped) {
  const struct Row {
    int given;
    int kept;
  } rows[] = {{300, 255}, {256, 255}, {255, 255}, {7, 7}, {0, 0}, {-1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.given);
    TProject project(r.given);
    EXPECT_EQ(project.AllRedTime(), r.kept);
    EXPECT_EQ(project.Phases().StartAllRed()->MinDuration(), r.kept) << "the КК phase takes it at once";
    // Setting 3 first makes the next call a real change from the clamped value.
    project.SetAllRedTime(3);
    project.SetAllRedTime(r.given);
    EXPECT_EQ(project.AllRedTime(), r.kept);
    project.Reset(r.given);
    EXPECT_EQ(project.AllRedTime(), r.kept);
  }
}

}  // namespace
}  // namespace lir
