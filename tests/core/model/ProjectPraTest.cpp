// The project keeps the output blocks of its family-9 controller: they start
// afresh with the controller, never point at the outputs of a deleted one and
// go with a reset.
#include <gtest/gtest.h>

#include <memory>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

// Builds a model of the given ID and family with mfSeveralControllers and n outputs whose values
// are the bits 1 << i.
std::unique_ptr<TLIRModel> makeModel(int internalId, int family, int outputs) {
  TLIRModelData data;
  data.Description = sformat("model %d", internalId);
  data.Family = static_cast<std::uint8_t>(family);
  data.InternalID = internalId;
  data.Flags = mfSeveralControllers;
  for (int i = 0; i < outputs; ++i) data.Outputs.push_back({sformat("Выход %d", i + 1), 1u << i, 0});
  return std::make_unique<TLIRModel>(data);
}

TEST(ProjectPraTest, AControllerWithOutputBlocksStartsThemForItsModel) {
  struct Case {
    int internalId;
    int family;
    int channels;  // 0: the model has no blocks
  };
  // IDs 10, 15 and 16 of family 9 get one block of 9, 12 and 12 channels; the family-3 model gets
  // none.
  for (const Case& c : {Case{10, 9, 9}, Case{15, 9, 12}, Case{16, 9, 12}, Case{13, 3, 0}}) {
    auto model = makeModel(c.internalId, c.family, 4);
    TProject project;
    EXPECT_EQ(project.Pra().BlockCount(), 0) << c.internalId;
    // Set before adding, so the test sees whether adding the controller resets it to 0.
    project.Pra().SetTimeZoneOffset(120);
    project.AddController(*model);
    if (c.channels == 0) {
      EXPECT_EQ(project.Pra().BlockCount(), 0) << c.internalId;
      EXPECT_EQ(project.Pra().TimeZoneOffset(), 120) << "left alone by " << c.internalId;
      continue;
    }
    ASSERT_EQ(project.Pra().BlockCount(), 1) << c.internalId;
    EXPECT_EQ(project.Pra().ChannelsPerBlock(), c.channels) << c.internalId;
    EXPECT_EQ(project.Pra().TimeZoneOffset(), 0) << c.internalId;
  }
}

TEST(ProjectPraTest, DeletingTheControllerEmptiesTheChannelsAndResetClearsAll) {
  auto model = makeModel(16, 9, 4);
  TProject project;
  TController& controller = project.AddController(*model);
  // Channel 2 of block 0 takes the controller's second output and a brightness toggle.
  project.Pra().SetChannel(0, 2, controller.Outputs().Items(1));
  ASSERT_TRUE(project.Pra().ToggleBrightness(0, 2));

  ASSERT_TRUE(project.DeleteController(0));
  // The block stays after the deletion; only its channel and brightness are emptied.
  EXPECT_EQ(project.Pra().Block(0).Channel(2), nullptr);
  EXPECT_EQ(project.Pra().Block(0).Brightness(2), 0);

  project.AddController(*model);
  project.Pra().SetCity("Омск");
  // Reset removes the blocks and the city as well.
  project.Reset(TProject::kDefaultAllRedTime);
  EXPECT_EQ(project.Pra().BlockCount(), 0);
  EXPECT_EQ(project.Pra().City(), "");
}

}  // namespace
}  // namespace lir
