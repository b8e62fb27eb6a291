/*
 * Holds a trend's per-state transition times, lamp-monitoring switches, smart-light addresses and
 * output links, the links kept in its group's slots. Writing a time keeps both time chains ordered
 * and tells the group's event list. A monitoring switch stays on only while the linked output can
 * watch that lamp. Clearing a slot's output drops the monitoring on that slot.
 */
#include "core/model/groups/Trend.h"

#include <algorithm>

#include "core/model/controllers/Controller.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/TrendEvents.h"
#include "core/model/groups/TrendGroup.h"

namespace lir {

namespace {

// The two chains of transition times that may never cross: green to advance
// red, and extra red to advance green.
struct TTimeChain {
  // Inclusive range of signal state numbers: first and last of the chain.
  int First;
  int Last;
};
// ExtraGreen..AdvanceRed covers states 1 to 4, and ExtraRed..AdvanceGreen covers states 6 to 8.
constexpr std::array<TTimeChain, 2> kTimeChains = {{{ssExtraGreen, ssAdvanceRed}, {ssExtraRed, ssAdvanceGreen}}};

// A state the kind cannot show takes the time of the state after it.
constexpr TSignalStateSet kBorrowingStates =
    SignalStateBit(ssGreenBlinking) | SignalStateBit(ssYellow) | SignalStateBit(ssRedYellow);

}  // namespace

// The monitoring switches start at the kind's defaults, not yet checked against any output.
TTrend::TTrend(TTrendGroup& group, int kind)
    : group_(&group),
      kind_(kind),
      info_(&TrendKindInfo(kind)),
      redControl_(info_->RedMonitor),
      greenControl_(info_->GreenMonitor) {}

int TTrend::TimeOf(const TTimes& times, int state) const {
  if (HasState(state)) return times[static_cast<std::size_t>(state)];
  // Borrowing recurses forward. A kind without green blinking and yellow gets the advance red time
  // for green blinking, and red-yellow takes the advance green time. A state the trend lacks that
  // does not borrow reads 0.
  if (IsSignalState(state) && (kBorrowingStates & SignalStateBit(state)) != 0) return TimeOf(times, state + 1);
  return 0;
}

void TTrend::StoreTime(TTimes& times, int state, int value) {
  // The value is clamped to a byte: 300 becomes 255 and -2 becomes 0. An unheld state or an
  // unchanged value returns before any event.
  const auto v = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  if (!HasState(state) || times[static_cast<std::size_t>(state)] == v) return;
  const auto chain = std::find_if(kTimeChains.begin(), kTimeChains.end(),
                                  [&](const TTimeChain& c) { return state >= c.First && state <= c.Last; });
  if (chain == kTimeChains.end()) {
    times[static_cast<std::size_t>(state)] = v;
  } else {
    // Earlier states begin no later than this one, later states no earlier.
    for (int s = state; s >= chain->First && times[static_cast<std::size_t>(s)] <= v; --s) {
      times[static_cast<std::size_t>(s)] = v;
    }
    for (int s = state; s <= chain->Last && times[static_cast<std::size_t>(s)] >= v; ++s) {
      times[static_cast<std::size_t>(s)] = v;
    }
  }
  // Only a real change of a held state gets this far and notifies listeners.
  if (group_->Events() != nullptr) group_->Events()->TimesChanged();
}

// An empty slot, or an output without the element, cannot monitor.
bool TTrend::SlotCanMonitor(int slot, int element) const {
  const TControllerOutput* output = group_->SlotOutput(slot);
  return output != nullptr && output->ModelOutput().Control().Contains(static_cast<TLIRControlElement>(element));
}

// The red switch turns on only if the red slot's output can monitor red.
void TTrend::SetRedControl(bool value) { redControl_ = value && SlotCanMonitor(osRed, ceRedMonitoring); }

void TTrend::SetGreenControl(bool value) {
  // Green monitoring is checked on the kind's green lamp slot, which need not be osGreen.
  greenControl_ = value && SlotCanMonitor(info_->GreenLampSlot, ceGreenMonitoring);
}

// Only kinds in kSmartKinds can turn on; for any other kind the flag stays false.
void TTrend::SetSmart(bool value) { smart_ = value && (kSmartKinds & TrendKindBit(kind_)) != 0; }

bool TTrend::SmartAddress(int address) const {
  // Addresses are 1-based, so address a is stored at index a-1.
  return address >= 1 && address <= kSmartAddressCount && smartAddresses_[static_cast<std::size_t>(address - 1)];
}

void TTrend::SetSmartAddress(int address, bool value) {
  if (address < 1 || address > kSmartAddressCount || (kSmartKinds & TrendKindBit(kind_)) == 0) return;
  smartAddresses_[static_cast<std::size_t>(address - 1)] = value;
  // A trend serves smart traffic lights exactly when it has an address.
  smart_ = std::find(smartAddresses_.begin(), smartAddresses_.end(), true) != smartAddresses_.end();
}

std::uint8_t TTrend::SmartBits() const {
  // Bit 0 is the smart flag and bit a is address a. A smart trend with addresses 1 and 3 gives
  // 1|2|8 = 11.
  unsigned bits = smart_ ? 1u : 0u;
  for (int a = 1; a <= kSmartAddressCount; ++a) {
    if (SmartAddress(a)) bits |= 1u << a;
  }
  return static_cast<std::uint8_t>(bits);
}

TControllerOutput* TTrend::Output(int slot) const { return UsesSlot(slot) ? group_->SlotOutput(slot) : nullptr; }

void TTrend::AssignOutput(int slot, TControllerOutput* output) {
  // Does nothing for an unused slot or the same output. Linking null also drops monitoring on that
  // slot.
  if (!UsesSlot(slot) || group_->SlotOutput(slot) == output) return;
  group_->SetOutput(slot, output);
  if (output == nullptr) group_->DropControlOn(slot);
}

void TTrend::LinkOutput(int slot, TControllerOutput* output) {
  // A street-light trend first clears every slot, so it holds only the output linked now.
  if (kind_ == kLedLightKind) {
    for (int s = 0; s < kSlotCount; ++s) AssignOutput(s, nullptr);
  }
  AssignOutput(slot, output);
  UpdateControl(slot);
}

void TTrend::UpdateControl(int slot) {
  // A tram direction's green lamp is its lower lamp, watched whichever of its
  // lamps is linked.
  const bool tramDirection = info_->GreenLampSlot == osTramLower;
  // Red and green slots re-derive their switch from the kind's default and the new output. Any
  // other valid slot of a tram direction resets the green switch, which SetGreenControl then
  // checks on the lower lamp.
  if (slot == osRed) {
    SetRedControl(info_->RedMonitor && SlotCanMonitor(slot, ceRedMonitoring));
  } else if (slot == osGreen) {
    SetGreenControl(info_->GreenMonitor && SlotCanMonitor(slot, ceGreenMonitoring));
  } else if (tramDirection && IsSlot(slot)) {
    SetGreenControl(info_->GreenMonitor);
  }
}

}  // namespace lir
