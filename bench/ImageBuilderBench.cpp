// Building the configuration image of the first controller of the largest
// project, beside a plain copy of as many bytes: what the records, masks,
// checksums and bounds checks cost over just moving the bytes. The largest
// project holds more day-plan items than any controller's memory takes, so
// its day plans give up items from the end, all alike, until the image fits:
// every phase, cycle, table and plan else stays as large as it gets.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/LargestProject.h"
#include "bench/PlainCopy.h"
#include "core/configuration/ImageBuilder.h"

namespace {

// An image is built for every write to a controller and every saved
// configuration; beyond this the button starts to feel slow.
constexpr double kFloorMs = 2.0;

class TFittedProject {
 public:
  TFittedProject() {
    lir::TProject& project = base_.project();
    const lir::TController& controller = *project.Controllers().Items(0);
    for (;;) {
      const lir::TImageBuild image = lir::BuildImage(project, controller, project.Options, false);
      if (image.Ok()) break;
      if (image.Error.rfind("Размер полученной конфигурации", 0) != 0) throw std::runtime_error(image.Error);
      bool trimmed = false;
      lir::TDayPlans& days = project.DayPlans();
      for (int d = 0; d < days.Count(); ++d) {
        lir::TDayPlan& plan = *days.Plan(d);
        if (plan.CanDeleteItem(plan.Count() - 1)) trimmed = plan.DeleteItem(plan.Count() - 1) || trimmed;
      }
      if (!trimmed) throw std::runtime_error(image.Error);
    }
  }

  lir::TProject& project() { return base_.project(); }
  std::string summary() {
    return base_.summary() + ", " + std::to_string(base_.project().DayPlans().Plan(0)->Count()) +
           " items per day plan to fit " + std::to_string(base_.model().MaxRAMSize()) + " bytes";
  }

 private:
  lir::bench::TLargestProject base_;
};

TFittedProject& largest() {
  static TFittedProject project;
  return project;
}

void BM_BuildImageLargestProject(benchmark::State& state) {
  lir::TProject& project = largest().project();
  const lir::TController& controller = *project.Controllers().Items(0);
  lir::TImageBuild image;
  for (auto _ : state) {
    image = lir::BuildImage(project, controller, project.Options, false);
    if (!image.Ok()) {
      state.SkipWithError(image.Error.c_str());
      break;
    }
    benchmark::DoNotOptimize(image.Bytes.data());
  }
  state.counters["floor_ms"] = kFloorMs;
  state.counters["bytes"] = static_cast<double>(image.Bytes.size());
  state.counters["copy_us"] = lir::bench::plainCopyMicros(image.Bytes.size());
  state.SetLabel(largest().summary());
}
BENCHMARK(BM_BuildImageLargestProject)->Unit(benchmark::kMillisecond);

}  // namespace
