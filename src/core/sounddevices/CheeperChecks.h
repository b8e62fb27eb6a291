#pragma once
// The checks that run before the configuration of "ВЕЗ-1М" or "ВЕН-5" is
// built, written or saved. The first one that fails names its text and the
// page the window switches to.

#include <optional>
#include <string>

namespace lir {

class TCheeperDevice;

enum class TCheeperCheckPage : unsigned char {
  YearPlan,  // «Годовой план»
  Holidays,  // «Праздники»
  Sounds,    // «Речевой информатор»
};

struct TCheeperCheckFailure {
  std::string Text;
  TCheeperCheckPage Page = TCheeperCheckPage::YearPlan;
};

// No year-plan date twice, no holiday date twice, and for the sound informer
// all sounds within the device memory; nullopt when all pass (and for the
// kinds that have no such lists).
std::optional<TCheeperCheckFailure> CheckCheeperDevice(const TCheeperDevice& device);

}  // namespace lir
