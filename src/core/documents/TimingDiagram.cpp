/*
 * Lays out a timing diagram as plain geometry. The cycle length is the sum of the step durations,
 * each label becomes a row, and consecutive steps whose signals share a family merge into one bar.
 * LayOutTimingDiagram builds the frame, rows and row separators, then adds the ticks and the step
 * boundaries. TimingDiagramOf and TimingDiagramOfCycle only gather the grid trend names and the
 * program steps before calling it. Every x is kBarsLeft plus kPixelsPerSecond times a count of
 * seconds, so bars, ticks and boundaries line up.
 */
#include "core/documents/TimingDiagram.h"

#include <memory>

#include "core/model/Project.h"
#include "core/model/cycles/Cycle.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/groups/SignalStates.h"

namespace lir {

namespace {

using G = TDiagramGeometry;

// The length counts both end pixels, so a vertical line of length 17 from y 25 ends at y 41.
TDiagramLine VerticalLine(int x, int top, int length) { return {x, top, x, top + length - 1}; }
TDiagramLine HorizontalLine(int left, int y, int length) { return {left, y, left + length - 1, y}; }

// There is one tick per second, including the cycle's end second. Every tenth tick is long (y
// 25..41) and carries its number in a 24-pixel box centred on x. Every fifth tick is medium (y
// 29..41), and the rest are short (y 32..41). All ticks end at y 41, just above the frame top at
// 42.
void AddTicks(TTimingDiagram& diagram) {
  for (int s = 0; s <= diagram.CycleLength; ++s) {
    const int x = G::kBarsLeft + G::kPixelsPerSecond * s;
    if (s % 10 == 0) {
      diagram.Lines.push_back(VerticalLine(x, 25, 17));
      diagram.Numbers.push_back({{x - 12, 14, 24, 9}, std::to_string(s), G::kNumberPointSize});
    } else if (s % 10 == 5) {
      diagram.Lines.push_back(VerticalLine(x, 29, 13));
    } else {
      diagram.Lines.push_back(VerticalLine(x, 32, 10));
    }
  }
}

// A boundary goes at the start of every phase step and at the start of the step right after a
// phase step. A run of transition steps is therefore split only where it begins. Example: phase 5
// s, transition 3 s, transition 2 s, phase 4 s give boundaries at x 46, 81 and 116, but not at
// 102.
void AddStepBoundaries(TTimingDiagram& diagram, const TProgramSteps& steps, int rowsHeight) {
  int x = G::kBarsLeft;
  bool afterPhase = false;
  for (const TProgramStep& step : steps.Steps) {
    const bool phaseStep = step.Number != TProgramStep::kTransitionNumber;
    if (phaseStep || afterPhase) {
      diagram.StepBoundaries.push_back(x);
      diagram.Lines.push_back(VerticalLine(x, G::kFrameTop, rowsHeight));
    }
    afterPhase = phaseStep;
    x += G::kPixelsPerSecond * step.Duration;
  }
}

TDiagramBar MakeBar(int x, int y, int width, int signal, TBarStyle style) {
  TDiagramBar bar;
  bar.Box = {x, y, width, G::kBarHeight};
  bar.Signal = signal;
  bar.Style = style;
  // Only the red-with-yellow style gets a triangle; the other bars keep the zero points.
  if (style == TBarStyle::RedYellow) bar.Triangle = {{{x, y}, {x + width, y}, {x, y + G::kBarHeight}}};
  return bar;
}

// Pixel width and seconds accumulate until the last step or until the next step's signal family
// differs, and then the run closes. A run with no style, such as dark, still advances x and the
// start second but adds no bar. Example: green 3 s, extra green 2 s, yellow 3 s give a green bar
// at x 46, 35 wide and 5 s long, whose Signal is extra green. They then give a yellow bar at x 81,
// 21 wide. Signals.at throws for a step with fewer entries than rows.
std::vector<TDiagramBar> RowBars(const TProgramSteps& steps, std::size_t row, int top) {
  std::vector<TDiagramBar> bars;
  const auto& list = steps.Steps;
  int x = G::kBarsLeft;
  int width = 0;
  int first = 0;
  int second = 0;
  int runSeconds = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int signal = list[k].Signals.at(row);
    width += G::kPixelsPerSecond * list[k].Duration;
    runSeconds += list[k].Duration;
    const bool last = k + 1 == list.size();
    if (!last && SignalFamily(list[k + 1].Signals.at(row)) == SignalFamily(signal)) continue;
    if (const std::optional<TBarStyle> style = BarStyleOf(signal)) {
      TDiagramBar bar = MakeBar(x, top, width, signal, *style);
      bar.FirstStep = first;
      bar.LastStep = static_cast<int>(k);
      bar.StartSecond = second;
      bar.Seconds = runSeconds;
      bars.push_back(bar);
    }
    x += width;
    second += runSeconds;
    width = 0;
    runSeconds = 0;
    // The next run starts at the step after the one that closed this run.
    first = static_cast<int>(k) + 1;
  }
  return bars;
}

}  // namespace

// Any other value, dark included, has no style, so RowBars leaves a gap there.
std::optional<TBarStyle> BarStyleOf(int signal) {
  switch (signal) {
    case ssGreen:
    case ssExtraGreen:
    case ssAdvanceGreen:
      return TBarStyle::Green;
    case ssGreenBlinking:
      return TBarStyle::GreenBlinking;
    case ssYellow:
      return TBarStyle::Yellow;
    case ssAdvanceRed:
    case ssRed:
    case ssExtraRed:
    case ssAllRed:
      return TBarStyle::Red;
    case ssRedYellow:
      return TBarStyle::RedYellow;
    case ssYellowFlashing:
      return TBarStyle::YellowFlashing;
    default:
      return std::nullopt;
  }
}

// Only the extra and advance variants fold into their base colour. All red is not folded, so red
// followed by all red makes two red bars.
int SignalFamily(int signal) {
  switch (signal) {
    case ssExtraGreen:
    case ssAdvanceGreen:
      return ssGreen;
    case ssAdvanceRed:
    case ssExtraRed:
      return ssRed;
    default:
      return signal;
  }
}

TTimingDiagram LayOutTimingDiagram(const TProgramSteps& steps, const std::vector<std::string>& labels,
                                   const std::string& name) {
  TTimingDiagram diagram;
  diagram.Name = name;
  diagram.CycleLength = 0;
  for (const TProgramStep& step : steps.Steps) diagram.CycleLength += step.Duration;
  const int rows = static_cast<int>(labels.size());
  const int rowsHeight = G::kRowHeight * rows;
  const int barsWidth = G::kPixelsPerSecond * diagram.CycleLength;
  // Example: a 60-second cycle gives bars 420 wide, a frame 456 wide and a picture 476 wide. The
  // picture's height is 42 + 18 per row + 10.
  const int width = barsWidth + (G::kBarsLeft - G::kMargin);  // frame width
  diagram.Width = width + 2 * G::kMargin;
  diagram.Height = G::kFrameTop + rowsHeight + G::kMargin;
  diagram.Frame = {G::kMargin, G::kFrameTop, width, rowsHeight};

  for (int i = 0; i < rows; ++i) {
    const int top = G::kFrameTop + G::kRowHeight * i;
    TDiagramRow row;
    row.Label = {{G::kMargin, top, G::kBarsLeft - G::kMargin, G::kRowHeight}, labels[static_cast<std::size_t>(i)], G::kLabelPointSize};
    row.Bars = RowBars(steps, static_cast<std::size_t>(i), top + G::kBarOffset);
    diagram.Rows.push_back(std::move(row));
    // A separator goes only between rows; the frame's own edge closes the last row.
    if (i + 1 < rows) diagram.Lines.push_back(HorizontalLine(G::kMargin, top + G::kRowHeight, width));
  }
  // The label separator and the axis are left out when they would have no length, i.e. with no
  // rows or a zero-second cycle.
  if (rows > 0) diagram.Lines.push_back(VerticalLine(G::kBarsLeft, G::kFrameTop, rowsHeight));
  if (barsWidth > 0) diagram.Lines.push_back(HorizontalLine(G::kBarsLeft, G::kAxisY, barsWidth));
  // Ticks are added even for a zero-second cycle, giving one long tick with "0".
  AddTicks(diagram);
  AddStepBoundaries(diagram, steps, rowsHeight);
  return diagram;
}

TTimingDiagram TimingDiagramOf(const TProject& project, const TProgram& program) {
  std::vector<std::string> labels;
  // Rows follow the grid order that GridRowCount and GridTrend share, so each label matches the
  // steps' signal entry of the same index.
  for (int row = 0; row < project.GridRowCount(); ++row) labels.push_back(project.TrendName(*project.GridTrend(row)));
  return LayOutTimingDiagram(ProgramSteps(project, program), labels, program.Name());
}

TTimingDiagram TimingDiagramOfCycle(const TProject& project, int cycle) {
  // The program made for the cycle is owned here and lives only until the layout has been built.
  const std::unique_ptr<TProgram> program = project.Cycles().ProgramFromCycle(cycle);
  return TimingDiagramOf(project, *program);
}

}  // namespace lir
