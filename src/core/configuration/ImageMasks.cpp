/*
 * Computes the On and Steady output masks of the image's records. It visits every trend of every
 * group, takes the trend's signal, and ORs in the outputs of the group slots named by the Lit and
 * Blinking tables of the trend's kind. Only this controller's outputs count, through MaskOf.
 * Steady is On without any output that blinks. The main part of a phase takes its signal with step
 * -1 and its blinking from the steady form of the trend's phase state; a transition step uses the
 * same signal for both.
 */
#include "core/configuration/ImageMasks.h"

#include "core/configuration/ImageInput.h"
#include "core/model/Project.h"
#include "core/model/cycles/TrendSignal.h"
#include "core/model/groups/Trend.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/phases/Phase.h"

namespace lir {

namespace {

// Trends of kind 0 count as vehicle trends for yellow flashing.
constexpr int kVehicleKind = 0;

// Every trend of every group, the group's position with it.
template <class Visit>
void forEachTrend(const TProject& project, Visit visit) {
  const auto& groups = project.Groups();
  for (int g = 0; g < groups.Count(); ++g) {
    const TTrendGroup& group = *groups.Items(g);
    for (int t = 0; t < group.Trends().Count(); ++t) visit(group, *group.Trends().Items(t));
  }
}

}  // namespace

TSignalState mainPartBlinkState(TPhaseState state) { return SteadySignalState(state); }

std::uint32_t slotMask(const TImageInput& input, const TTrendGroup& group, TSlotSet slots) {
  std::uint32_t mask = 0;
  // Each slot in the set adds its output; a set of yellow and green ORs two outputs.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if ((slots & SlotBit(slot)) != 0) mask |= input.MaskOf(group.SlotOutput(slot));
  }
  return mask;
}

std::uint32_t vehicleYellowMask(const TImageInput& input) {
  std::uint32_t mask = 0;
  forEachTrend(input.Project(), [&](const TTrendGroup& group, const TTrend& trend) {
    if (trend.Kind() == kVehicleKind) mask |= slotMask(input, group, SlotBit(osYellow));
  });
  return mask;
}

TStepMasks mainPartMasks(const TImageInput& input, const TPhase& phase) {
  // All vehicle yellows are lit and all of them blink, so Steady is 0.
  if (phase.PhaseType() == ptYellowFlashing) return {vehicleYellowMask(input), 0};
  if (phase.PhaseType() == ptOff) return {0, 0};
  std::uint32_t blink = 0;
  TStepMasks masks;
  forEachTrend(input.Project(), [&](const TTrendGroup& group, const TTrend& trend) {
    // A step of -1 selects the phase's main part rather than a transition step.
    const int signal = TrendSignal(phase, trend, -1);
    const TTrendKindInfo& kind = trend.KindInfo();
    masks.On |= slotMask(input, group, kind.Lit[static_cast<std::size_t>(signal)]);
    // Blinking follows the steady state of the trend's phase state, not the signal the lamps are
    // lit by.
    blink |= slotMask(input, group, kind.Blinking[mainPartBlinkState(phase.GetState(trend))]);
  });
  // An output that any trend makes blink drops out of Steady: On 0b0110 with blink 0b0010 gives
  // Steady 0b0100.
  masks.Steady = masks.On & ~blink;
  return masks;
}

TStepMasks transitionStepMasks(const TImageInput& input, const TPhase& phase, int step) {
  std::uint32_t blink = 0;
  TStepMasks masks;
  forEachTrend(input.Project(), [&](const TTrendGroup& group, const TTrend& trend) {
    const auto signal = static_cast<std::size_t>(TrendSignal(phase, trend, step));
    const TTrendKindInfo& kind = trend.KindInfo();
    masks.On |= slotMask(input, group, kind.Lit[signal]);
    // In a transition step, blinking is looked up with the same signal as Lit.
    blink |= slotMask(input, group, kind.Blinking[signal]);
  });
  masks.Steady = masks.On & ~blink;
  return masks;
}

}  // namespace lir
