/*
 * Creates signal groups through a per-class factory table and gives each its trends from the
 * class's kind mask. It keeps the two-way link between the seven output slots and each output's
 * group. SetOutput is where slots change: ForgetOutput and the destructor go through it, and
 * ForgetOutput also turns off the monitoring of the emptied lamp.
 */
#include "core/model/groups/TrendGroup.h"

#include "core/model/controllers/Controller.h"

namespace lir {

namespace {

template <class Group>
std::unique_ptr<TTrendGroup> Make() {
  return std::make_unique<Group>();
}

// In type-id order, as TGroupClass counts.
constexpr std::array<std::unique_ptr<TTrendGroup> (*)(), kGroupClassCount> kFactories = {
    Make<TTransport>, Make<TWalkman>,   Make<TWalkmanGB>, Make<TArrow>,    Make<TTram>,
    Make<TCall>,      Make<TArrowGB>,   Make<TReverse2>,  Make<TReverse3>, Make<TLedLight>,
};

}  // namespace

std::unique_ptr<TTrendGroup> NewTrendGroup(TGroupClass cls) {
  // Indexes the table by the class's numeric value, so the factories must stay in the order of
  // TGroupClass.
  return kFactories[static_cast<std::size_t>(cls)]();
}

TTrendGroup::TTrendGroup(TGroupClass cls) : class_(cls) {
  // One trend per bit of the class mask, in kind order: a tram group (kinds 4 to 7) gets four
  // trends, every other class one.
  for (int kind = 0; kind < kTrendKindCount; ++kind) {
    if (TrendMask() & TrendKindBit(kind)) trends_.Add(std::make_unique<TTrend>(*this, kind));
  }
}

TTrendGroup::~TTrendGroup() {
  // Going through SetOutput clears each output's link back to this group unless another group has
  // claimed it.
  for (int slot = 0; slot < kSlotCount; ++slot) SetOutput(slot, nullptr);
}

std::unique_ptr<TTrendGroup> TTrendGroup::Create() const { return NewTrendGroup(class_); }

TTrend* TTrendGroup::TrendOfKind(int kind) const {
  for (int i = 0; i < trends_.Count(); ++i) {
    if (trends_.Items(i)->Kind() == kind) return trends_.Items(i);
  }
  return nullptr;
}

TControllerOutput* TTrendGroup::SlotOutput(int slot) const {
  return IsSlot(slot) ? slots_[static_cast<std::size_t>(slot)] : nullptr;
}

bool TTrendGroup::HoldsOutput(const TControllerOutput& output) const {
  for (const TControllerOutput* held : slots_) {
    if (held == &output) return true;
  }
  return false;
}

int TTrendGroup::SlotOf(const TControllerOutput& output) const {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slots_[static_cast<std::size_t>(slot)] == &output) return slot;
  }
  throw ETrendGroupError("Incorrect output!");
}

void TTrendGroup::SetOutput(int slot, TControllerOutput* output) {
  if (!IsSlot(slot)) return;
  TControllerOutput*& held = slots_[static_cast<std::size_t>(slot)];
  if (held == output) return;
  TControllerOutput* old = held;
  held = output;
  // The old output is free again unless another slot of this group still
  // uses it, or another group has claimed it meanwhile.
  if (old != nullptr && old->Group() == this && !HoldsOutput(*old)) old->SetGroup(nullptr);
  if (output != nullptr) output->SetGroup(this);
}

void TTrendGroup::ForgetOutput(const TControllerOutput& output) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slots_[static_cast<std::size_t>(slot)] == &output) {
      SetOutput(slot, nullptr);
      // The loop carries on after a match, so an output held in several slots is removed from all
      // of them.
      DropControlOn(slot);
    }
  }
}

void TTrendGroup::DropControlOn(int slot) {
  for (int i = 0; i < trends_.Count(); ++i) {
    TTrend& trend = *trends_.Items(i);
    if (slot == osRed) trend.SetRedControl(false);
    // Green monitoring is matched against each trend's own green-lamp slot, so emptying slot н
    // turns it off for the tram direction trends and emptying з turns it off for the other kinds.
    if (slot == trend.KindInfo().GreenLampSlot) trend.SetGreenControl(false);
  }
}

}  // namespace lir
