/*
 * Menu enablement is read from the project: a family passes when there is no controller yet or it
 * matches the first one, and a model defers to CanAddController.
 */
#include "core/model/controllers/ModelMenuState.h"

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

bool ModelFamilyEnabled(std::uint8_t family, const TProject& project) {
  const TLIRModel* first = project.FirstModel();
  return first == nullptr || first->Family() == family;
}

bool ModelEntryEnabled(const TLIRModel& model, const TProject& project) {
  return project.CanAddController(model);
}

}  // namespace lir
