// The project file under the largest legal project: saving it, opening it
// into a fresh project, and one undo step (a trial read and the read into the
// window's project), each beside a plain copy of as many bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/LargestProject.h"
#include "bench/PlainCopy.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"

namespace {

constexpr double kSaveFloorMs = 10.0;
constexpr double kOpenFloorMs = 10.0;
constexpr double kUndoFloorMs = 16.0;  // one frame

lir::bench::TLargestProject& largest() {
  static lir::bench::TLargestProject project;
  return project;
}

std::vector<std::uint8_t> largestFile() {
  std::vector<std::uint8_t> bytes;
  if (!lir::SaveProjectFile(largest().project(), bytes).empty()) bytes.clear();
  return bytes;
}

void report(benchmark::State& state, double floorMs, std::size_t bytes) {
  state.counters["floor_ms"] = floorMs;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["copy_us"] = lir::bench::plainCopyMicros(bytes);
  state.SetLabel(largest().summary());
}

void BM_SaveLargestProject(benchmark::State& state) {
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    if (!lir::SaveProjectFile(largest().project(), bytes).empty()) state.SkipWithError("the project does not fit the file");
    benchmark::DoNotOptimize(bytes.data());
  }
  report(state, kSaveFloorMs, bytes.size());
}
BENCHMARK(BM_SaveLargestProject)->Unit(benchmark::kMillisecond);

void BM_OpenLargestProject(benchmark::State& state) {
  const std::vector<std::uint8_t> file = largestFile();
  lir::TSilentPrompts silent;
  for (auto _ : state) {
    lir::TProject project;
    if (!lir::LoadProjectFile(file, project, largest().models(), silent).Ok()) state.SkipWithError("the file does not open");
  }
  report(state, kOpenFloorMs, file.size());
}
BENCHMARK(BM_OpenLargestProject)->Unit(benchmark::kMillisecond);

// What the window does for Ctrl+Z: the state read on a trial project, then
// into the window's project after a reset.
void BM_UndoStepLargestProject(benchmark::State& state) {
  const std::vector<std::uint8_t> file = largestFile();
  lir::TSilentPrompts silent;
  lir::TProjectFileLoadOptions restore;
  restore.Restore = true;
  lir::TProject window;
  for (auto _ : state) {
    {
      lir::TProject trial;
      if (!lir::LoadProjectFile(file, trial, largest().models(), silent, restore).Ok()) state.SkipWithError("no restore");
    }
    window.Reset(window.AllRedTime());
    lir::LoadProjectFile(file, window, largest().models(), silent, restore);
  }
  report(state, kUndoFloorMs, file.size());
}
BENCHMARK(BM_UndoStepLargestProject)->Unit(benchmark::kMillisecond);

}  // namespace
