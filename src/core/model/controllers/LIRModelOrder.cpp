/*
 * Family minus 1000 with at least three digits, then the upper-cased description: family 9 gives
 * "-991", which sorts before family 2's "-998".
 */
#include "core/model/controllers/LIRModelOrder.h"

#include "core/common/Format.h"
#include "core/common/TextCase.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

std::string ModelSortKey(const TLIRModel& model) {
  return sformat("%.3d", static_cast<int>(model.Family()) - 1000) + upperCaseText(model.Description());
}

}  // namespace lir
