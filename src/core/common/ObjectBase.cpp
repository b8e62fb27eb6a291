/*
 * Throws the EListError that list index checks raise, quoting the bad index.
 */
#include "core/common/ObjectBase.h"

#include "core/common/Format.h"

namespace lir {

void ThrowListIndexError(int index) { throw EListError(sformat("List index out of bounds (%d)", index)); }

}  // namespace lir
