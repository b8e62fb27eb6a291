#pragma once
// One module device of each kind that has a project file, filled as its
// pages fill it (values set, modules switched on, registration servers and
// sensors added through the same operations the pages call). They are kept
// in examples/ as .hrz, .pel and .yrs files, which are the devices' images,
// and as a .nav file, the НАВ device's project;
// lir_make_examples writes them again through the window's format registry
// and the tests compare both.

#include <span>

#include "core/shell/DeviceKinds.h"

namespace lir {
struct TModuleFileContext;
}  // namespace lir

namespace lir::examples {

struct TExampleModule {
  const char* fileName;  // in examples/, with the kind's extension
  DeviceKind kind;
  // Fills the window's objects of the kind, which hold a new project.
  void (*build)(const TModuleFileContext& window);
};

// ХРЗ-1 with every module, ПЕЛ-1, ЯРС-1, НАВ-1, in the order the README
// lists them.
std::span<const TExampleModule> exampleModules();

}  // namespace lir::examples
