// Writing and reading the adaptive-control block of the project file with the
// most detectors a project may hold, beside a plain copy of as many bytes, so
// the ratio shows what the records and their checks cost.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/phases/Phases.h"

namespace {

// Saving and opening a project must not wait on this block.
constexpr double kFloorUs = 50.0;

// 128 detectors over every algorithm and three phases, each with a comment.
void fillDetectors(lir::TProject& project) {
  project.Phases().WorkPhases().AddPhase();
  project.Phases().WorkPhases().AddPhase();
  lir::TAdaptiveSettings& settings = project.Adaptive();
  for (int i = 0; i < lir::TAdaptiveSettings::kMaxDetectors; ++i) {
    lir::TDetector* d = settings.AddDetector(i % lir::kAdaptiveAlgorithmCount, 1 + i % 3);
    settings.SetComment(*d, "Датчик на въезде №" + std::to_string(i + 1));
  }
}

std::vector<std::uint8_t> savedBlock(const lir::TProject& project) {
  lir::ByteWriter out;
  project.Adaptive().SaveToStream(out);
  return out.take();
}

void reportFloor(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["floor_us"] = kFloorUs;
  state.SetLabel("floor 50 us");
}

void BM_WriteAdaptiveBlock128Detectors(benchmark::State& state) {
  lir::TProject project;
  fillDetectors(project);
  std::size_t size = 0;
  for (auto _ : state) {
    lir::ByteWriter out;
    project.Adaptive().SaveToStream(out);
    size = out.size();
    benchmark::DoNotOptimize(out.data().data());
  }
  reportFloor(state, size);
}
BENCHMARK(BM_WriteAdaptiveBlock128Detectors)->Unit(benchmark::kMicrosecond);

void BM_ReadAdaptiveBlock128Detectors(benchmark::State& state) {
  lir::TProject source;
  fillDetectors(source);
  const std::vector<std::uint8_t> block = savedBlock(source);
  lir::TProject project;
  project.Phases().WorkPhases().AddPhase();
  project.Phases().WorkPhases().AddPhase();
  for (auto _ : state) {
    lir::ByteReader in{std::span<const std::uint8_t>(block)};
    const std::string error = project.Adaptive().LoadFromStream(in);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(project.Adaptive().DetectorCount());
  }
  if (project.Adaptive().DetectorCount() != lir::TAdaptiveSettings::kMaxDetectors) {
    state.SkipWithError("the block did not read back");
  }
  reportFloor(state, block.size());
}
BENCHMARK(BM_ReadAdaptiveBlock128Detectors)->Unit(benchmark::kMicrosecond);

// The same number of bytes copied as they are: what no format can beat.
void BM_PlainCopyOfAdaptiveBlockBytes(benchmark::State& state) {
  lir::TProject source;
  fillDetectors(source);
  const std::vector<std::uint8_t> block = savedBlock(source);
  std::vector<std::uint8_t> copy;
  for (auto _ : state) {
    copy.assign(block.begin(), block.end());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_PlainCopyOfAdaptiveBlockBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
