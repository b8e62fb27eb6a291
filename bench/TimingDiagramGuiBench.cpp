// Rendering the timing diagram of the longest work cycle of the largest legal
// project, as the main window does after every edit: the steps unrolled, the
// layout made and the picture painted. Shown beside one plain copy of the
// project's phase-state tables.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

#include "bench/LargestProject.h"
#include "core/documents/TimingDiagram.h"
#include "gui/documents/TimingDiagramPainter.h"

namespace {

// The diagram follows every edit; beyond this typing into a grid stutters.
constexpr double kFloorMs = 10.0;

// Fonts need an application; the benchmarks run without a screen.
void ensureApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "lir_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

lir::bench::TLargestProject& largest() {
  static lir::bench::TLargestProject project;
  return project;
}

void BM_RenderTimingDiagramLargestProject(benchmark::State& state) {
  ensureApplication();
  lir::bench::TLargestProject& fixture = largest();
  QSize size;
  for (auto _ : state) {
    const lir::TTimingDiagram diagram = lir::TimingDiagramOfCycle(fixture.project(), fixture.longestCycle());
    const QImage image = lir::gui::PaintTimingDiagram(diagram);
    size = image.size();
    benchmark::DoNotOptimize(image.constBits());
  }
  if (size.isEmpty()) state.SkipWithError("no picture");
  state.counters["width_px"] = size.width();
  state.counters["height_px"] = size.height();
  state.counters["floor_ms"] = kFloorMs;
  state.counters["copy_floor_us"] = lir::bench::phaseStateCopyMicros(fixture.project());
  state.SetLabel(fixture.summary());
}
// Qt fills large pictures on its pool threads: the time on the clock is what counts.
BENCHMARK(BM_RenderTimingDiagramLargestProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The layout alone, without painting: shows how the render splits.
void BM_LayOutTimingDiagramLargestProject(benchmark::State& state) {
  lir::bench::TLargestProject& fixture = largest();
  std::size_t bars = 0;
  for (auto _ : state) {
    const lir::TTimingDiagram diagram = lir::TimingDiagramOfCycle(fixture.project(), fixture.longestCycle());
    bars = 0;
    for (const lir::TDiagramRow& row : diagram.Rows) bars += row.Bars.size();
    benchmark::DoNotOptimize(bars);
  }
  state.counters["bars"] = static_cast<double>(bars);
  state.counters["copy_floor_us"] = lir::bench::phaseStateCopyMicros(fixture.project());
}
BENCHMARK(BM_LayOutTimingDiagramLargestProject)->Unit(benchmark::kMillisecond);

}  // namespace
