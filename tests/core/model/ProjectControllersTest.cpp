// Deleting a controller frees the slots its outputs held and leaves the other
// controllers' links alone.
#include <gtest/gtest.h>

#include "core/model/Project.h"
#include "tests/core/support/TrendTestModels.h"

namespace lir {
namespace {

using test::P;

TEST(ProjectControllersTest, DeletingAControllerEmptiesOnlyItsSlots) {
  // Three outputs per controller: the first vehicle group takes all three of
  // the first controller, the second group those of the second one.
  auto model = test::makeModel({P, P, P});
  TProject project;
  project.AddController(*model);
  project.AddController(*model);
  TTrendGroup& first = *project.AddGroupOfClass(TGroupClass::Transport);
  TTrendGroup& second = *project.AddGroupOfClass(TGroupClass::Transport);
  ASSERT_EQ(&second.SlotOutput(0)->Controller(), project.Controllers().Items(1));

  EXPECT_FALSE(project.DeleteController(2));
  EXPECT_FALSE(project.DeleteController(-1));
  ASSERT_TRUE(project.DeleteController(1));

  EXPECT_EQ(project.ControllerCount(), 1);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(second.SlotOutput(slot), nullptr) << slot;
    EXPECT_EQ(&first.SlotOutput(slot)->Controller(), project.Controllers().Items(0)) << slot;
  }
}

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
