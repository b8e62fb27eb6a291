// The passport of the largest project as a PDF: gathering its facts, laying
// them out and writing the pages through Qt's PDF writer.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "bench/LargestProject.h"
#include "core/documents/PassportData.h"
#include "gui/documents/PassportPdf.h"

namespace {

constexpr double kFloorMs = 1000.0;

lir::bench::TLargestProject& largest() {
  static lir::bench::TLargestProject project;
  return project;
}

// Fonts and the PDF writer need an application; the benchmarks run without a
// screen.
void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "lir_bench";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
}

void BM_PassportPdfLargestProject(benchmark::State& state) {
  ensureApplication();
  lir::TPassportScriptInput input;
  input.Models = &largest().models();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const lir::TPassportData data = lir::gatherPassportData(largest().project(), input);
    const QByteArray pdf = lir::gui::passportPdf(data, {});
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["floor_ms"] = kFloorMs;
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.SetLabel("floor 1000 ms; " + largest().summary());
}
BENCHMARK(BM_PassportPdfLargestProject)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
