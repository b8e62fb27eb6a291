/*
 * Program positions keep a back pointer to their TProgram. AddItem sets it on each new item, and
 * Adopt resets it on every item after Assign has copied the items in.
 */
#include "core/model/cycles/Cycle.h"

#include <algorithm>

namespace lir {

// Clamps to the uint16 range, so -5 stores 0 and 70000 stores 65535.
void TProgramPhase::SetDuration(int value) { duration_ = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF)); }

void TProgramPhase::Assign(const TLinkedObjItem& source) {
  TLinkedObjItem::Assign(source);
  // The self check leaves the fields alone on self-assignment, and a source that is not a program
  // position leaves the phase and duration as they were.
  if (const auto* item = dynamic_cast<const TProgramPhase*>(&source); item != nullptr && item != this) {
    phase_ = item->phase_;
    duration_ = item->duration_;
  }
}

TProgram::TProgram(std::string name) : TCycle(std::move(name), &itemClassOf<TProgramPhase>()) {}

TLinkedObjItem* TProgram::AddItem(int index, const void* data, TLinkedObject* link) {
  TLinkedObjItem* item = TCycle::AddItem(index, data, link);
  if (auto* phase = dynamic_cast<TProgramPhase*>(item); phase != nullptr) phase->program_ = this;
  return item;
}

TProgramPhase* TProgram::AddPhase(int index, TPhase& phase, int duration) {
  auto* item = dynamic_cast<TProgramPhase*>(AddItem(index, nullptr, nullptr));
  if (item == nullptr) return nullptr;
  item->phase_ = &phase;
  item->SetDuration(duration);
  return item;
}

void TProgram::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

void TProgram::Assign(const TLinkedObject* source) {
  TCycle::Assign(source);
  if (const auto* program = dynamic_cast<const TProgram*>(source); program != nullptr) offset_ = program->offset_;
  // Adopt runs after the base copy so that every item, copied or not, points back at this program.
  Adopt();
}

void TProgram::Adopt() {
  for (int i = 0; i < Count(); ++i) {
    if (auto* item = dynamic_cast<TProgramPhase*>(Item(i)); item != nullptr) item->program_ = this;
  }
}

}  // namespace lir
