/*
 * Gathers what one image build reads and refuses, at construction, what the image cannot carry. It
 * finds the controller's position in the project and drops the quick-call option when no call list
 * is in use. It then picks the header length from the options and the model's family and throws
 * for street lights or special phases without a header field for them, for used call lists with no
 * call phase, and for a project without work phases. The free helpers give a phase's transition
 * steps from its TPromTimes and count the middle phases of a call list, which the layout and the
 * writers both rely on.
 */
#include "core/configuration/ImageInput.h"

#include "core/common/Format.h"
#include "core/configuration/ImageError.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"

namespace lir {

namespace {

// Models of this family get the output-block headers, 45 or 47.
constexpr int kOutputBlockFamily = 9;
// The header offsets of the fields that only some header lengths have.
constexpr int kPhaseTableField = 38;
constexpr int kStreetLightField = 45;

}  // namespace

int imageHeaderLength(TProjectOptions options, const TLIRModel& model) {
  // The family is tested first, so for it the smart and universal-times options do not change the
  // length.
  if (model.Family() == kOutputBlockFamily) return (options & poLedLight) != 0 ? 47 : 45;
  // Smart traffic lights win over universal times: 44 even when poCalcTProm is also set.
  if ((options & poSmartSO) != 0) return 44;
  if ((options & poCalcTProm) != 0) return (options & poSpecPhases) != 0 ? 40 : 38;
  return 36;
}

TImageInput::TImageInput(const TProject& project, const TController& controller, TProjectOptions options,
                         bool certified)
    : project_(&project),
      controller_(&controller),
      model_(&controller.Model()),
      options_(options),
      certified_(certified),
      call1_(project.Phases().Call1Phases().CallActive()),
      call2_(project.Phases().Call2Phases().CallActive()) {
  // A negative index means the controller is not one of the project's.
  controllerIndex_ = project.Controllers().IndexOf(&controller);
  if (controllerIndex_ < 0) throw EImageError("Контроллер не входит в проект.");
  // This happens before the header length and the checks below, so all later calls to Has see the
  // reduced options.
  if (!call1_ && !call2_) options_ = static_cast<TProjectOptions>(options_ & ~poQuickCall);
  headerLength_ = imageHeaderLength(options_, *model_);

  // A header field past the header would land in the first record; the
  // header lengths that lack the field cannot carry what it points at.
  if (Has(poLedLight) && headerLength_ < kStreetLightField + 2) {
    throw EImageError(sformat("Опция «Светильник» не может быть записана в конфигурацию контроллера %s: "
                              "светильники поддерживают только контроллеры с блоками вывода.",
                              model_->Description().c_str()));
  }
  // Headers 40, 44, 45 and 47 have the phase-table field at 38; 36 and 38 are refused.
  if (Has(poSpecPhases) && headerLength_ < kPhaseTableField + 2) {
    throw EImageError(sformat("Спецфазы не могут быть записаны в конфигурацию контроллера %s без опции "
                              "«Универсальные промтакты»: в заголовке нет места для адреса таблицы фаз.",
                              model_->Description().c_str()));
  }
  // A call list in use leads into its first call phase; without one its
  // records would lead into whatever follows them.
  const TPhaseStg& phases = project.Phases();
  // A list needs at least three phases (entry, call phase, exit) to have a middle phase.
  if (call1_ && middlePhaseCount(phases.Call1Phases()) == 0) {
    throw EImageError("Конфигурация не может быть построена: в списке ТВП1 нет ни одной фазы вызова.");
  }
  if (call2_ && middlePhaseCount(phases.Call2Phases()) == 0) {
    throw EImageError("Конфигурация не может быть построена: в списке ТВП2 нет ни одной фазы вызова.");
  }
  if (phases.WorkPhases().Count() == 0) throw EImageError("Конфигурация не может быть построена: нет рабочих фаз.");
}

bool TImageInput::OutputBlocks() const { return model_->Family() == kOutputBlockFamily; }

// Under the extended year plan a phase record carries one per-cycle byte instead of one per cycle.
int TImageInput::PerCycleBytes() const { return Extended() ? 1 : project_->Cycles().Count(); }

std::uint32_t TImageInput::MaskOf(const TControllerOutput* output) const {
  // Outputs are matched to this controller by address, so outputs of other controllers give 0 like
  // a null output.
  if (output == nullptr || &output->Controller() != controller_) return 0;
  return output->ModelOutput().Mask();
}

void prepareImageProject(TProject& project) {
  project.Phases().RefreshStartPhases();
  project.Cycles().PrepareReserveCycle();
}

int transitionStepCount(const TPhase& phase) {
  const TPhaseList& list = phase.Owner();
  // An all-red phase writes no transition steps, whatever times it has.
  if (phase.PhaseType() == ptAllRed) return 0;
  // The exit phase of a call list gets no steps of its own.
  if (list.IsCallList() && list.Last() == &phase) return 0;
  return phase.TPromTimes().Count();
}

int transitionStepLength(const TPhase& phase, int step) {
  const TIntList& times = phase.TPromTimes();
  const int n = times.Count();
  // With TPromTimes 3, 7, 12: step 0 lasts 12 - 7 = 5, step 1 lasts 7 - 3 = 4, and the last step
  // lasts 3. The steps add up to the largest moment.
  if (step == n - 1) return times.Get(0);
  return times.Get(n - 1 - step) - times.Get(n - 2 - step);
}

// Lists of zero to two phases have no middle phases.
int middlePhaseCount(const TPhaseList& list) { return list.Count() >= 3 ? list.Count() - 2 : 0; }

}  // namespace lir
