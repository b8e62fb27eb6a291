/*
 * Answers model-specific questions by comparing the family number or the internal ID with fixed
 * values. It also sets a model's Composite mark, by a rule that depends on where the model came
 * from.
 */
#include "core/model/controllers/ModelCapabilities.h"

#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

constexpr int kOutputBlockFamily = 9;
constexpr int kPraModel = 10;
constexpr int kLovModel = 15;
constexpr int kLovModelWithBrightness = 16;
constexpr int kComposite48Model = 18;
constexpr int kSecondWindowVariantModel = 19;
constexpr int kComposite64Model = 20;

}  // namespace

// Output blocks and street light depend on the same family number, so for any model both give the
// same answer.
bool HasOutputBlocks(const TLIRModel& model) { return model.Family() == kOutputBlockFamily; }

bool CarriesStreetLight(const TLIRModel& model) { return model.Family() == kOutputBlockFamily; }

// ID 10 gives Pra, IDs 15 and 16 give Lov, and every other ID gives None.
TOutputBlockKind OutputBlockKindOf(int internalId) {
  if (internalId == kPraModel) return TOutputBlockKind::Pra;
  return IsLovModel(internalId) ? TOutputBlockKind::Lov : TOutputBlockKind::None;
}

bool IsLovModel(int internalId) { return internalId == kLovModel || internalId == kLovModelWithBrightness; }

// The two Lov IDs split these features: only 15 has geo coordinates, and only 16 has horizon
// correction, a brightness output and a zero minimum duration.
bool HasGeoCoordinates(int internalId) { return internalId == kLovModel; }

bool HasHorizonCorrection(int internalId) { return internalId == kLovModelWithBrightness; }

bool HasBrightnessOutput(int internalId) { return internalId == kLovModelWithBrightness; }

bool AllowsZeroMinDuration(int internalId) { return internalId == kLovModelWithBrightness; }

bool UsesSecondWindowVariant(int internalId) { return internalId == kSecondWindowVariantModel; }

bool IsCompositeModelName(std::string_view modelName) {
  return modelName == TLIRModel::kComposite48 || modelName == TLIRModel::kComposite64;
}

bool IsCompositeModelId(int internalId) {
  return internalId == kComposite48Model || internalId == kComposite64Model;
}

void ApplyCompositeRule(TLIRModel& model, TModelOrigin source) {
  switch (source) {
    case TModelOrigin::Menu:
      // From the menu the mark follows the model name, so it can also be cleared here.
      model.SetComposite(IsCompositeModelName(model.ModelName()));
      break;
    case TModelOrigin::ProjectFile:
      // From a project file the mark is only ever set, for IDs 18 and 20, and never cleared.
      if (IsCompositeModelId(model.InternalID())) model.SetComposite(true);
      break;
  }
}

}  // namespace lir
