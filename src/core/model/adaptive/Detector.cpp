/*
 * Converts between detector bindings and their numbers and row labels, and keeps a detector's
 * comment in two encodings. Each comment setter writes the UTF-8 text and its Windows-1251 form
 * together, so saving needs no conversion.
 */
#include "core/model/adaptive/Detector.h"

#include <utility>

#include "core/common/Cp1251.h"

#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"

namespace lir {

TDetectorPhase TDetectorPhase::ByNumber(const TPhaseStg& phases, int number) {
  // The call numbers are checked before the range test. Example: 40 or -1 gives no binding, and a
  // number from 1 to 31 that no phase has gives none through Of.
  if (number == kCall1Number) return Call1();
  if (number == kCall2Number) return Call2();
  if (number < 1 || number > kCall2Number) return {};
  return Of(phases.FindByNumber(number));
}

int TDetectorPhase::Number() const {
  switch (kind_) {
    case dpCall1:
      return kCall1Number;
    case dpCall2:
      return kCall2Number;
    case dpPhase:
      // phase_ is non-null here because Of sets dpPhase only for a non-null phase.
      return phase_->Number();
    default:
      return kNoneNumber;
  }
}

void TDetector::SetCommentFromFile(std::string cp1251) {
  // The file bytes are kept as read, and only the UTF-8 text is converted.
  comment_ = cp1251ToUtf8(cp1251);
  fileComment_ = std::move(cp1251);
}

void TDetector::SetCommentText(const std::string& utf8) {
  comment_ = utf8;
  fileComment_ = utf8ToCp1251(utf8);
}

void TDetector::CopyComment(const TDetector& from) {
  comment_ = from.comment_;
  fileComment_ = from.fileComment_;
}

std::string DetectorPhaseLabel(const TPhaseStg& phases, int number) {
  if (number == TDetectorPhase::kCall1Number) return "ТВП1";
  if (number == TDetectorPhase::kCall2Number) return "ТВП2";
  const TPhase* phase = number > 0 ? phases.FindByNumber(number) : nullptr;
  if (phase == nullptr) return "[Нет]";
  // A phase of a call list is labelled by its list, so a phase in the ТВП1 list shows "ТВП1"
  // rather than its number.
  switch (phase->Owner().ListType()) {
    case pltCall1:
      return "ТВП1";
    case pltCall2:
      return "ТВП2";
    default:
      return "Ф" + std::to_string(number);
  }
}

}  // namespace lir
