/*
 * Gives a controller one output and one input per model output and input, in model order; a
 * destroyed output asks its trend group, if one is set, to forget it.
 */
#include "core/model/controllers/Controller.h"

#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/TrendGroup.h"

namespace lir {

TControllerOutput::~TControllerOutput() {
  if (group_ != nullptr) group_->ForgetOutput(*this);
}

TController::TController(TLIRModel& model) : model_(&model) {
  for (const auto& output : model.Outputs()) outputs_.Add(std::make_unique<TControllerOutput>(*this, *output));
  for (const auto& input : model.Inputs()) inputs_.Add(std::make_unique<TControllerInput>(*this, *input));
}

}  // namespace lir
