// The rules bound to a model's family or InternalID, and the Composite rule of
// the two places a model comes from.
#include "core/model/controllers/ModelCapabilities.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

using B = TOutputBlockKind;

TEST(ModelCapabilitiesTest, SpecialModelsByInternalId) {
  const struct Row {
    int id;
    B blocks;
    bool lov, coordinates, horizon, brightness, zeroMin, secondWindow, compositeId;
  } rows[] = {
      // id  blocks      lov    coord  horiz  bright zeroMin 2nd win composite
      {0, B::None, false, false, false, false, false, false, false},
      {10, B::Pra, false, false, false, false, false, false, false},
      {14, B::None, false, false, false, false, false, false, false},
      {15, B::Lov, true, true, false, false, false, false, false},
      {16, B::Lov, true, false, true, true, true, false, false},
      {17, B::None, false, false, false, false, false, false, false},
      {18, B::None, false, false, false, false, false, false, true},
      {19, B::None, false, false, false, false, false, true, false},
      {20, B::None, false, false, false, false, false, false, true},
      {21, B::None, false, false, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(OutputBlockKindOf(r.id), r.blocks);
    EXPECT_EQ(IsLovModel(r.id), r.lov);
    EXPECT_EQ(HasGeoCoordinates(r.id), r.coordinates);
    EXPECT_EQ(HasHorizonCorrection(r.id), r.horizon);
    EXPECT_EQ(HasBrightnessOutput(r.id), r.brightness);
    EXPECT_EQ(AllowsZeroMinDuration(r.id), r.zeroMin);
    EXPECT_EQ(UsesSecondWindowVariant(r.id), r.secondWindow);
    EXPECT_EQ(IsCompositeModelId(r.id), r.compositeId);
  }
}

TEST(ModelCapabilitiesTest, OutputBlocksAndTheStreetLightBelongToFamily9) {
  for (const int family : {0, 3, 8, 9, 10}) {
    TLIRModelData data;
    data.Family = static_cast<std::uint8_t>(family);
    EXPECT_EQ(HasOutputBlocks(TLIRModel(data)), family == 9) << family;
    EXPECT_EQ(CarriesStreetLight(TLIRModel(data)), family == 9) << family;
  }
}

TEST(ModelCapabilitiesTest, CompositeByNameFromTheMenuAndByIdFromAFile) {
  const struct Row {
    const char* description;
    int id;
    bool wasComposite;
    bool fromMenu;
    bool fromFile;
  } rows[] = {
      {"ЛИР-3.4Н", 18, false, true, true},
      {"ЛИР-3.6Н", 20, false, true, true},
      // The menu knows the models by name alone, a file by the ID alone.
      {"ЛИР-3.6Н", 11, false, true, false},
      {"ЛИР-3.3Н", 20, false, false, true},
      // The menu clears a flag that does not belong to the name; a file only
      // ever sets it.
      {"ЛИР-3.2Н", 13, true, false, true},
      {"ЛИР-3.4Н (48 вых.)", 18, false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.description) + " #" + std::to_string(r.id));
    TLIRModelData data;
    data.Description = r.description;
    data.InternalID = r.id;
    TLIRModel model(data);
    model.SetComposite(r.wasComposite);
    ApplyCompositeRule(model, TModelOrigin::Menu);
    EXPECT_EQ(model.Composite(), r.fromMenu);
    model.SetComposite(r.wasComposite);
    ApplyCompositeRule(model, TModelOrigin::ProjectFile);
    EXPECT_EQ(model.Composite(), r.fromFile);
  }
}

}  // namespace
}  // namespace lir
