#pragma once
// What the program does differently for a few controller models. The plug-ins
// report their features as flag bits (TLIRModel::Has...), but some behaviour
// is bound to a model's family or InternalID: those rules live here, each
// under its own name, so no other code compares IDs or families.

#include <string_view>

namespace lir {

class TLIRModel;

// Family 9: the controller drives output blocks.
bool HasOutputBlocks(const TLIRModel& model);
// Family 9 too: only that family's image header has room for the street
// light ("Светильник"), so no other model can run one.
bool CarriesStreetLight(const TLIRModel& model);
// The kind of output blocks a model drives: ПРА blocks for InternalID 10, ЛОВ
// blocks for 15 and 16.
enum class TOutputBlockKind : unsigned char { None, Pra, Lov };
TOutputBlockKind OutputBlockKindOf(int internalId);
// The ЛОВ models (InternalID 15 and 16): output blocks of 12 channels, the
// configuration written over USB by the program itself, special phases that
// run on their own, and their own window variant.
bool IsLovModel(int internalId);
// The ЛОВ model 15 takes the intersection's latitude and longitude.
bool HasGeoCoordinates(int internalId);
// The ЛОВ model 16 corrects the horizon, has a brightness-control output,
// and lets a phase have no minimum duration at all.
bool HasHorizonCorrection(int internalId);
bool HasBrightnessOutput(int internalId);
bool AllowsZeroMinDuration(int internalId);
// The model with InternalID 19 uses the second variant of the main window.
bool UsesSecondWindowVariant(int internalId);

// Where a model for a new controller comes from: the models menu knows it by
// its name, a project file by its InternalID.
enum class TModelOrigin : unsigned char { Menu, ProjectFile };

// The composite models ("ЛИР-3.4Н" and "ЛИР-3.6Н", InternalID 18 and 20 in
// project files) are three controllers of their companion model.
bool IsCompositeModelName(std::string_view modelName);
bool IsCompositeModelId(int internalId);
// Sets the model's Composite flag as its source tells: chosen from the menu,
// by its name (and cleared for any other model); read from a project file,
// set for the IDs 18 and 20.
void ApplyCompositeRule(TLIRModel& model, TModelOrigin source);

}  // namespace lir
