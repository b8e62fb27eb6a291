// The scheme panel with 255 objects (the most a panel of the old program
// could tell apart): a full repaint of the panel at 600 × 600, as after every
// edit, smoothed (what the panel shows) and plain (what the GIF pictures
// use), beside a blit of as many pixels; hit-testing a point under the
// mouse beside a plain table look-up; and the conflicting signal-group pairs
// of 255 trajectories, as the warnings find them after every change.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeConflicts.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "gui/scheme/SchemeHitMap.h"
#include "gui/scheme/SchemePanel.h"

namespace {

constexpr int kObjects = 255;
constexpr int kRows = 16;
constexpr int kSide = 600;
// A repaint that keeps pace with the mouse fits in a 60 Hz frame.
constexpr double kRepaintMs = 16.0;
constexpr double kHitTestUs = 1.0;
constexpr double kConflictsMs = 5.0;

// Widgets need an application; the benchmarks run without a screen.
bool ensureApplication() {
  if (QCoreApplication::instance() == nullptr) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lir_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// 255 objects over the scheme: trajectories with a rounded corner each, a
// label every fifth object; sixteen signal groups.
struct TBusyScheme {
  int ids[kRows] = {};
  lir::TSchemeModel scheme;

  TBusyScheme() {
    std::vector<lir::TSchemeRowKey> keys;
    for (int r = 0; r < kRows; ++r) keys.push_back({&ids[r], std::to_string(r + 1) + "Т"});
    scheme.SyncRows(keys);
    for (int i = 0; i < kObjects; ++i) {
      const int x = 8 + (i * 37) % 180;
      const int y = 8 + (i * 53) % 180;
      if (i % 5 == 4) {
        auto label = std::make_unique<lir::TvxTrendLabel>();
        label->SetBounds({x, y, x + 24, y + 14});
        scheme.Add(std::move(label), i % kRows);
        continue;
      }
      auto arrow = std::make_unique<lir::TvxArrow>();
      arrow->Points().Add(x, y, 0);
      arrow->Points().Add(x, 196 - y / 2, 20);
      arrow->Points().Add(196 - x / 2, 196 - y / 2, 0);
      arrow->Points().SetEndArrowhead(true);
      arrow->Points().SetLineColor(i % 3 == 0 ? lir::kInactiveLineColor : lir::kActiveLineColor);
      scheme.Add(std::move(arrow), i % kRows);
    }
  }
};

TBusyScheme& busy() {
  static TBusyScheme fixture;
  return fixture;
}

// The best of a few blits of the panel's pixels into a picture already in
// memory.
double blitMicros(const QImage& frame) {
  QImage target(frame.size(), frame.format());
  target.fill(0);
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    QPainter painter(&target);
    painter.drawImage(0, 0, frame);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void BM_RepaintSchemePanel255Objects(benchmark::State& state) {
  if (!ensureApplication()) {
    state.SkipWithError("another benchmark made a QGuiApplication first");
    return;
  }
  lir::gui::TvxCRScheme panel;
  panel.setScheme(&busy().scheme);
  panel.resize(kSide, kSide);
  QImage frame(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&frame);
    panel.PaintTo(painter, frame.rect(), state.range(0) != 0);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["objects"] = kObjects;
  state.counters["limit_ms"] = kRepaintMs;
  state.counters["blit_floor_us"] = blitMicros(frame);
  panel.setScheme(nullptr);
}
BENCHMARK(BM_RepaintSchemePanel255Objects)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HitTestSchemePoint(benchmark::State& state) {
  if (!ensureApplication()) {
    state.SkipWithError("another benchmark made a QGuiApplication first");
    return;
  }
  lir::TSchemeModel& scheme = busy().scheme;
  const lir::gui::TSchemePainter painter(QApplication::font(), QApplication::palette());
  lir::gui::TSchemeHitMap map;
  map.render(painter, scheme.Objects(), nullptr, QSize(kSide, kSide),
             QTransform::fromScale(double(kSide) / scheme.ReferenceSize().width,
                                   double(kSide) / scheme.ReferenceSize().height));
  // The same walk over a plain table of as many cells, for the floor.
  std::vector<int> table(static_cast<std::size_t>(kSide) * kSide, 0);
  int x = 0;
  int found = 0;
  for (auto _ : state) {
    x = (x * 7 + 13) % (kSide * kSide);
    found += map.indexAt(QPoint(x % kSide, x / kSide)) >= 0 ? 1 : 0;
  }
  benchmark::DoNotOptimize(found);
  constexpr int kLookups = 1000000;
  int sum = 0;
  for (int pass = 0; pass < 2; ++pass) {  // the first warms the table as the loop above warmed the map
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i) {
      x = (x * 7 + 13) % (kSide * kSide);
      sum += table[static_cast<std::size_t>(x)];
      benchmark::DoNotOptimize(sum);
    }
    state.counters["lookup_floor_ns"] =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kLookups;
  }
  state.counters["limit_us"] = kHitTestUs;
  state.counters["hits"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitTestSchemePoint)->Unit(benchmark::kNanosecond);

void BM_SchemeConflicts255Trajectories(benchmark::State& state) {
  lir::TSchemeModel& scheme = busy().scheme;
  std::vector<lir::SchemeGroupTrajectory> items;
  for (int r = 0; r < scheme.RowCount(); ++r) {
    for (lir::TvxSchemeObject* object : scheme.RowObjects(r)) {
      if (const auto* arrow = dynamic_cast<const lir::TvxArrow*>(object)) items.push_back({r, arrow});
    }
  }
  // Fill up to 255 trajectories with more of the same shapes.
  std::vector<std::unique_ptr<lir::TvxArrow>> extra;
  for (std::size_t i = 0; items.size() < kObjects; ++i) {
    auto arrow = std::make_unique<lir::TvxArrow>();
    arrow->Points().Assign(items[i].arrow->Points());
    arrow->Points().MoveBy(3, 2);
    items.push_back({items[i].group, arrow.get()});
    extra.push_back(std::move(arrow));
  }
  std::size_t pairs = 0;
  for (auto _ : state) {
    pairs = lir::schemeConflicts(items).size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["trajectories"] = static_cast<double>(items.size());
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["limit_ms"] = kConflictsMs;
}
BENCHMARK(BM_SchemeConflicts255Trajectories)->Unit(benchmark::kMillisecond);

}  // namespace
