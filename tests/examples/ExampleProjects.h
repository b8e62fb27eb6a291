#pragma once
// Five intersections a traffic engineer would recognise, built through the
// same model operations the editor pages call (controllers from the models
// menu, groups from the add menu, option clicks under their rules, phases,
// cycles, plans, output blocks and detectors), so that each saves as a file
// the program itself would write. They are kept in examples/ as .lir files;
// lir_make_examples writes them again and the tests compare both.

#include <span>
#include <string>

namespace lir {
class TLIRModelList;
class TProject;
}  // namespace lir

namespace lir::examples {

// Each builder fills a new project with the sample models of the program
// folder; a missing model or an edit the rules refuse throws
// std::runtime_error, so no half-built example is ever written.
void buildTwoPhaseCrossing(TProject& project, const TLIRModelList& models);
void buildFourArmPedestrianCall(TProject& project, const TLIRModelList& models);
void buildTramSpecialPhases(TProject& project, const TLIRModelList& models);
void buildLovOutputBlocksStreetLights(TProject& project, const TLIRModelList& models);
void buildExtendedYearPlanAdaptive(TProject& project, const TLIRModelList& models);

struct TExampleProject {
  const char* fileName;  // in examples/, with ".lir"
  void (*build)(TProject& project, const TLIRModelList& models);
};

// The five examples in the order the README lists them.
std::span<const TExampleProject> exampleProjects();

}  // namespace lir::examples
