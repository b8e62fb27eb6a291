// One application object for all GUI tests; they run on the offscreen platform.
#include <gtest/gtest.h>

#include "gui/shell/GuardedApplication.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // The program's own application object, so the tests run under its net.
  lir::gui::TGuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
