// The project model under the largest legal project: what the pages run after
// one edit (the transitions of every phase list recomputed) and the unrolling
// of the longest work cycle into the steps of the timing diagram, each shown
// beside one plain copy of the project's phase-state tables.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/LargestProject.h"
#include "core/model/cycles/CycleSteps.h"

namespace {

// An edit must not lag behind the keyboard, and the diagram is unrolled after
// every edit too.
constexpr double kRecomputeFloorMs = 1.0;
constexpr double kProgramStepsFloorMs = 0.2;

lir::bench::TLargestProject& largest() {
  static lir::bench::TLargestProject project;
  return project;
}

void report(benchmark::State& state, double floorMs) {
  lir::bench::TLargestProject& fixture = largest();
  state.counters["floor_ms"] = floorMs;
  state.counters["copy_floor_us"] = lir::bench::phaseStateCopyMicros(fixture.project());
  state.SetLabel(fixture.summary());
  if (fixture.freeOutputs() != 0) state.SkipWithError("an output is left without a signal group");
}

// The first trend of the first group: its yellow time goes back and forth.
void BM_RecomputeLargestProjectAfterTimeChange(benchmark::State& state) {
  lir::TProject& project = largest().project();
  lir::TTrend& trend = *project.Groups().Items(0)->Trends().Items(0);
  const int before = trend.GetTime(3);
  int value = before;
  for (auto _ : state) {
    value = value == before ? before + 1 : before;
    trend.SetTime(3, value);  // announces the change: every list is recomputed
  }
  trend.SetTime(3, before);
  report(state, kRecomputeFloorMs);
}
BENCHMARK(BM_RecomputeLargestProjectAfterTimeChange)->Unit(benchmark::kMillisecond);

// One cell of the work-phase grid switched between green and red.
void BM_RecomputeLargestProjectAfterPhaseStateChange(benchmark::State& state) {
  lir::TProject& project = largest().project();
  lir::TPhase& phase = *project.Phases().WorkPhases().Item(1);
  const lir::TTrend& trend = *project.Groups().Items(0)->Trends().Items(0);
  const int before = phase.GetState(trend);
  const int other = before == 0 ? 2 : 0;
  bool flipped = false;
  for (auto _ : state) {
    flipped = !flipped;
    phase.SetState(trend, flipped ? other : before);
  }
  phase.SetState(trend, before);
  report(state, kRecomputeFloorMs);
}
BENCHMARK(BM_RecomputeLargestProjectAfterPhaseStateChange)->Unit(benchmark::kMillisecond);

void BM_ProgramStepsLongestCycle(benchmark::State& state) {
  lir::bench::TLargestProject& fixture = largest();
  const std::unique_ptr<lir::TProgram> cycle = fixture.project().Cycles().ProgramFromCycle(fixture.longestCycle());
  std::size_t steps = 0;
  int seconds = 0;
  for (auto _ : state) {
    const lir::TProgramSteps unrolled = lir::ProgramSteps(fixture.project(), *cycle);
    steps = unrolled.Steps.size();
    seconds = unrolled.TotalDuration;
    benchmark::DoNotOptimize(steps);
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["cycle_s"] = seconds;
  report(state, kProgramStepsFloorMs);
}
BENCHMARK(BM_ProgramStepsLongestCycle)->Unit(benchmark::kMillisecond);

// The floor itself, measured like the others.
void BM_CopyPhaseStatesFloor(benchmark::State& state) {
  const lir::TProject& project = largest().project();
  std::vector<std::uint8_t> states;
  for (auto _ : state) {
    lir::bench::copyPhaseStates(project, states);
    benchmark::DoNotOptimize(states.data());
  }
  state.counters["states"] = static_cast<double>(states.size());
  state.SetLabel(largest().summary());
}
BENCHMARK(BM_CopyPhaseStatesFloor)->Unit(benchmark::kMillisecond);

}  // namespace
