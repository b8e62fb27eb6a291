#pragma once
// A detector of adaptive control and what it is bound to. Besides the phases
// of the phase storage a detector of the call algorithm may call the ТВП1 or
// ТВП2 list as a whole; those two targets belong to no phase list, so a
// binding is a small value naming one of them or a phase.

#include <cstdint>
#include <string>

#include "core/common/ObjectBase.h"

namespace lir {

class TPhase;
class TPhaseStg;

class TDetectorPhase {
 public:
  enum TKind : std::uint8_t { dpNone, dpCall1, dpCall2, dpPhase };

  // Numbers a binding goes by in files and on the page.
  static constexpr int kNoneNumber = -1;
  static constexpr int kCall1Number = 0;
  static constexpr int kCall2Number = 32;

  TDetectorPhase() = default;
  static TDetectorPhase Call1() { return TDetectorPhase(dpCall1, nullptr); }
  static TDetectorPhase Call2() { return TDetectorPhase(dpCall2, nullptr); }
  // No binding for null.
  static TDetectorPhase Of(TPhase* phase) { return TDetectorPhase(phase ? dpPhase : dpNone, phase); }
  // 0 the ТВП1 call, 1..31 the phase of that number (none when no phase has
  // it), 32 the ТВП2 call; any other number is no binding.
  static TDetectorPhase ByNumber(const TPhaseStg& phases, int number);

  TKind Kind() const { return kind_; }
  bool IsNone() const { return kind_ == dpNone; }
  // Null unless bound to a phase of the storage.
  TPhase* Phase() const { return phase_; }
  // -1 none, 0 ТВП1, 32 ТВП2, otherwise the phase's number.
  int Number() const;

  friend bool operator==(const TDetectorPhase&, const TDetectorPhase&) = default;

 private:
  TDetectorPhase(TKind kind, TPhase* phase) : kind_(kind), phase_(phase) {}

  TKind kind_ = dpNone;
  TPhase* phase_ = nullptr;
};

// The label of a detector row's phase number: "[Нет]" for -1, "ТВП1" for 0,
// "ТВП2" for 32, else "Ф" and the number, or the call list's name for a phase
// of a call list, or "[Нет]" when no phase has the number.
std::string DetectorPhaseLabel(const TPhaseStg& phases, int number);

class TDetector : public TObject {
  LIR_CLASS(TDetector, TObject)

  static constexpr int kMinNumber = 1;
  static constexpr int kMaxNumber = 128;

  TDetector(int number, int algorithm, TDetectorPhase phase, int weight)
      : number_(number), algorithm_(static_cast<std::uint8_t>(algorithm)), phase_(phase),
        weight_(static_cast<std::uint8_t>(weight)) {}

  // "Комментарий", UTF-8.
  const std::string& Comment() const { return comment_; }
  // The same in Windows-1251, as the project file keeps it; encoded once when
  // the comment is set, so saving a project does not encode every comment.
  const std::string& FileComment() const { return fileComment_; }
  void SetCommentFromFile(std::string cp1251);
  // "Датчик": the detector input 1..128; several detectors may share one.
  int Number() const { return number_; }
  int Algorithm() const { return algorithm_; }
  const TDetectorPhase& Phase() const { return phase_; }
  int PhaseNumber() const { return phase_.Number(); }
  // "Вес. коэфф.", percent.
  int Weight() const { return weight_; }

 private:
  // The settings change detectors, since most edits touch several at once.
  friend class TAdaptiveSettings;

  void SetCommentText(const std::string& utf8);
  void CopyComment(const TDetector& from);

  std::string comment_;
  std::string fileComment_;
  int number_;
  std::uint8_t algorithm_;
  TDetectorPhase phase_;
  std::uint8_t weight_;
};

}  // namespace lir
