/*
 * Tests ValueRollback, a scope guard that saves a variable's value, optionally assigns a new one,
 * and writes the saved value back when it is destroyed, also during exception unwinding.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/common/ValueRollback.h"

namespace lir {
namespace {

TEST(ValueRollbackTest, SetsForTheScopeAndRestoresHoweverItEnds) {
  bool busy = false;
  {
    const ValueRollback rollback(busy, true);
    EXPECT_TRUE(busy);
  }
  EXPECT_FALSE(busy);

  // The throw leaves the block by unwinding, and the guard's destructor still restores false.
  EXPECT_THROW(
      {
        const ValueRollback rollback(busy, true);
        throw std::runtime_error("the operation failed half way");
      },
      std::runtime_error);
  EXPECT_FALSE(busy) << "a failed operation must not leave the flag set";
}

TEST(ValueRollbackTest, NestedScopesRestoreTheValueEachFound) {
  std::string mode = "idle";
  try {
    const ValueRollback outer(mode, std::string("loading"));
    {
      const ValueRollback inner(mode, std::string("checking"));
      EXPECT_EQ(mode, "checking");
    }
    EXPECT_EQ(mode, "loading");
    // The one-argument form only saves the value; it assigns nothing.
    const ValueRollback keep(mode);  // the scope may change it freely
    mode = "broken";
    throw std::logic_error("stop");
  } catch (const std::logic_error&) {
  }
  // Guards are destroyed in reverse order: keep restores "loading", then outer restores "idle".
  EXPECT_EQ(mode, "idle");
}

}  // namespace
}  // namespace lir
