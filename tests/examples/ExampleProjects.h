#pragma once
// Five intersections a traffic engineer would recognise, built through the
// same model operations the editor pages call (controllers from the models
// menu, groups from the add menu, option clicks under their rules, phases,
// cycles, plans, output blocks and detectors), so that each saves as a file
// the program itself would write. They are kept in examples/ as .lir files;
// lir_make_examples writes them again and the tests compare both.

#include <memory>
#include <span>
#include <string>

namespace lir {
class TCheeperDevice;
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

// One audible-signal device of each kind beside a crossing, built as the
// device pages build it (a new project of the kind, plans and items added and
// moved, sounds loaded from WAV files made here, sound programs added); they
// are kept in examples/ as .wez and .vn5 files. An edit the device refuses
// throws, so no half-built example is ever written.
std::unique_ptr<TCheeperDevice> buildSchoolCrossingSignal();
std::unique_ptr<TCheeperDevice> buildPedestrianLightWithSound();
std::unique_ptr<TCheeperDevice> buildAudibleSignalYearPlan();
std::unique_ptr<TCheeperDevice> buildSoundInformerPrograms();

struct TExampleDevice {
  const char* fileName;  // in examples/, with ".wez" or ".vn5"
  std::unique_ptr<TCheeperDevice> (*build)();
};

// The four devices in the order the README lists them.
std::span<const TExampleDevice> exampleDevices();

}  // namespace lir::examples
