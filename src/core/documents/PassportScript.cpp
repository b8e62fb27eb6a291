/*
 * Turns gathered passport data into the text of the data script. TScriptWriter walks the data
 * block by block, in the order the pages read it. Every line goes through TScriptText, which
 * appends pieces into one growing buffer. For the file form, TScriptText also converts each piece
 * that holds non-ASCII bytes to Windows-1251 as it goes. Write sizes the buffer from an estimate,
 * writes the blocks, then hands over the text cut to what was written. The line functions split
 * the UTF-8 text at CR LF or join the lines back together.
 */
#include "core/documents/PassportScript.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/common/Cp1251.h"

namespace lir {
namespace {

// Script booleans are the bare words true and false, unquoted.
const char* boolWord(bool value) { return value ? "true" : "false"; }

// The script of the largest project runs to megabytes, so its lines are put
// together piece by piece into one buffer rather than formatted one by one.
class TScriptText {
 public:
  // ansi: the file's code page (Windows-1251) instead of UTF-8, converted
  // piece by piece as it is put together.
  explicit TScriptText(bool ansi) : ansi_(ansi) {}

  // Copies the piece while OR-ing its bytes together, so a pure ASCII piece needs one pass. Only
  // when ansi is on and some byte has the high bit set is the piece converted and written again
  // over the same place, since used_ has not moved yet.
  void Put(std::string_view text) {
    char* out = Room(text.size());
    unsigned char high = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      out[i] = text[i];
      high |= static_cast<unsigned char>(text[i]);
    }
    if (ansi_ && (high & 0x80) != 0) {
      const std::string converted = utf8ToCp1251(text);
      // Room is asked again because the converted text may differ in length. It returns the same
      // start, since used_ is unchanged, and it may grow the buffer.
      std::memcpy(Room(converted.size()), converted.data(), converted.size());
      used_ += converted.size();
      return;
    }
    used_ += text.size();
  }
  void Put(const char* text) { Put(std::string_view(text)); }
  void Put(const std::string& text) { Put(std::string_view(text)); }
  void Put(char c) { *Room(1) = c, ++used_; }
  // Room for 24 bytes is more than the 20 characters a long long needs with its sign. used_ is set
  // from where to_chars stopped, so -1234 advances it by 5.
  void Put(long long number) {
    char* out = Room(24);
    used_ = static_cast<std::size_t>(std::to_chars(out, out + 24, number).ptr - text_.data());
  }
  // int and size_t numbers go through the long long form, so they print in decimal without
  // padding.
  void Put(int number) { Put(static_cast<long long>(number)); }
  void Put(std::size_t number) { Put(static_cast<long long>(number)); }

  // Puts each piece by the overload its type selects, then ends the line with CR LF; Line("A = ",
  // 5, ';') gives A = 5; followed by CR LF.
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    (Put(pieces), ...);
    Put(std::string_view("\r\n"));
  }

  // Grows the size, not only the capacity. Room compares against text_.size(), so the bytes up to
  // the estimate already count as room. The buffer is never shrunk here.
  void Reserve(std::size_t bytes) { text_.resize(std::max(text_.size(), bytes)); }
  // Cuts off the unused tail, then moves the buffer out, leaving the object with an emptied
  // string.
  std::string Take() {
    text_.resize(used_);
    return std::move(text_);
  }

 private:
  // Where the next bytes go, with room for count of them.
  char* Room(std::size_t count) {
    // Grows to at least double the size, so many small appends stay cheap. With size 17544, used_
    // 17540 and 24 bytes asked, the buffer grows to 35088.
    if (used_ + count > text_.size()) text_.resize(std::max(used_ + count, 2 * text_.size()));
    return text_.data() + used_;
  }

  bool ansi_;
  std::string text_;  // [0, used_) written
  std::size_t used_ = 0;
};

// Keeps only a reference to the data, so the data must outlive the call to Write.
class TScriptWriter {
 public:
  TScriptWriter(const TPassportData& data, bool ansi) : data_(data), out_(ansi) {}

  // The block order is the order the pages expect; the work-cycle programs come between the phases
  // and the plans.
  std::string Write() {
    out_.Reserve(EstimatedSize());
    WriteHeader();
    WriteModels();
    WriteControllers();
    WriteGroups();
    WritePhases();
    for (const TPassportProgram& program : data_.Programs) WriteProgram(program);
    WritePlans();
    WriteOutputBlocks();
    WriteAdaptive();
    return out_.Take();
  }

 private:
  // Enough for the text in one piece: the steps and the plan items are
  // nearly all of it.
  std::size_t EstimatedSize() const {
    // One program of 10 steps with 12 states each gives 16384 + 10 * (80 + 36) = 17544 bytes. An
    // estimate that falls short only makes Room grow the buffer.
    std::size_t bytes = 16384;
    for (const TPassportProgram& program : data_.Programs) {
      for (const TPassportStep& step : program.Steps) bytes += 80 + 3 * step.States.size();
    }
    for (const TPassportDayPlan& plan : data_.DayPlans) bytes += 80 + 48 * plan.Items.size();
    for (const TPassportWeekPlan& plan : data_.WeekPlans) bytes += 80 + 40 * plan.Items.size();
    return bytes;
  }

  // String values pass through scriptText, so quotes and line breaks in project texts cannot end
  // the literal.
  void AddString(const char* name, const std::string& value) { out_.Line(name, " = \"", scriptText(value), "\";"); }

  void WriteHeader() {
    const TPassportHeader& header = data_.Header;
    AddString("Description", header.Description);
    AddString("CreationDate", header.CreationDate);
    AddString("Version", header.Version);
    // Without a controller the header holds just the three texts; everything below it describes
    // the controller.
    if (!header.HasController) return;
    out_.Line("AllRedTime = ", header.AllRedTime, ';');
    if (header.SeasonTime) AddString("SeasonTime", *header.SeasonTime);
    if (header.TimeZoneOffset) out_.Line("TimeZoneOffset = ", *header.TimeZoneOffset, ';');
    out_.Line("IsCalcTimes = ", boolWord(header.CalcTimes), ';');
    out_.Line("IsExtYearPlan = ", boolWord(header.ExtYearPlan), ';');
    // SystemID -1 with no system, and the four system lines are left out.
    if (!header.System) {
      out_.Line("SystemID = -1;");
      return;
    }
    AddString("ASSUDSystem", header.System->Name);
    out_.Line("SystemID = ", header.System->Id, ';');
    AddString("ASUDDFilter", header.System->Filter);
    AddString("BittDU", header.System->BitDU);
  }

  void WriteModels() {
    for (const TPassportModel& model : data_.Models) {
      // The output count is split by three, so 14 outputs give '4' and '2'. Every Model argument
      // after the description is written as a quoted text.
      out_.Line("ModelList[", model.Position, "] = new Model('", scriptText(model.Description), "', '",
                model.Composite ? 1 : 0, "', '", model.Code, "', '", model.OutputCount / 3, "', '",
                model.OutputCount % 3, "');");
      out_.Line("with (ModelList[", model.Position, "]) {");
      for (std::size_t j = 0; j < model.OutputControls.size(); ++j) {
        out_.Line("\tOutputs[", j, "] = new ModelOutput(", model.OutputControls[j], ");");
      }
      out_.Line('}');
    }
  }

  void WriteControllers() {
    for (std::size_t c = 0; c < data_.Controllers.size(); ++c) {
      const TPassportController& controller = data_.Controllers[c];
      // The second argument is 0 for a controller with lamps only and 1 otherwise.
      out_.Line("ControllerList[", c, "] = new Controller(", controller.Model, ',', controller.LampsOnly ? 0 : 1,
                ");");
      out_.Line("with (ControllerList[", c, "]){");
      for (const TPassportControllerOutput& output : controller.Outputs) {
        out_.Line("\tOutputs[", output.Output, "] = new ControllerOutput(", output.Group, ", ", output.Slot, ");");
      }
      out_.Line('}');
    }
  }

  // Times and CalcTimes entries sit one tab deeper, inside the trend's with block.
  void AddTime(const char* list, const TPassportStateTime& time) {
    out_.Line("\t\t", list, '[', time.State, "] = ", time.Time, ';');
  }

  void WriteTrend(const TPassportTrend& trend, std::size_t t) {
    out_.Line("\tTrends[", t, "] = new Trend(", trend.Kind, ", ", trend.RedControl ? 1 : 0, ", ",
              trend.GreenControl ? 1 : 0, ");");
    out_.Line("\twith (Trends[", t, "]){");
    for (const auto& [slot, output] : trend.Outputs) {
      out_.Line("\t\tOutputs[", slot, "] = new TrendOutput(", output.Controller, ", ", output.Output, ");");
    }
    // The plain and the calculated time of one state go together.
    std::size_t calc = 0;
    // Merges the two lists by state, relying on both being in ascending order. Calculated times of
    // lower states go out before the plain time, and one of the same state follows it. Times
    // states 0, 2 with CalcTimes states 0, 1, 3 give Times[0], CalcTimes[0], CalcTimes[1],
    // Times[2], CalcTimes[3].
    for (const TPassportStateTime& time : trend.Times) {
      for (; calc < trend.CalcTimes.size() && trend.CalcTimes[calc].State < time.State; ++calc) {
        AddTime("CalcTimes", trend.CalcTimes[calc]);
      }
      AddTime("Times", time);
    }
    // Calculated times of states beyond the last plain time.
    for (; calc < trend.CalcTimes.size(); ++calc) AddTime("CalcTimes", trend.CalcTimes[calc]);
    out_.Line("\t}");
  }

  void WriteGroups() {
    for (std::size_t g = 0; g < data_.Groups.size(); ++g) {
      // Trends are numbered from 0 within their own group, not across groups.
      out_.Line("TrendGroupList[", g, "] = new TrendGroup(", data_.Groups[g].TypeId, ");");
      out_.Line("with (TrendGroupList[", g, "]){");
      for (std::size_t t = 0; t < data_.Groups[g].Trends.size(); ++t) WriteTrend(data_.Groups[g].Trends[t], t);
      out_.Line('}');
    }
  }

  void WriteCycleBlock(const TPassportWorkPhase& phase, std::size_t p) {
    out_.Line("with (WorkPhaseList[", p, "]){");
    // Cycles[k] is the phase's duration in the k-th work cycle.
    for (std::size_t k = 0; k < phase.Durations.size(); ++k) out_.Line("\tCycles[", k, "] = ", phase.Durations[k], ';');
    out_.Line('}');
  }

  void WritePhaseList(const std::vector<int>& numbers, const char* name) {
    for (std::size_t p = 0; p < numbers.size(); ++p) out_.Line(name, '[', p, "] = new Phase(", numbers[p], ");");
  }

  void WritePhases() {
    const TPassportPhases& phases = data_.Phases;
    for (std::size_t p = 0; p < phases.Work.size(); ++p) {
      out_.Line("WorkPhaseList[", p, "] = new Phase(", phases.Work[p].Number, ");");
      WriteCycleBlock(phases.Work[p], p);
    }
    // The pages read the cycle blocks a second time, on their own.
    for (std::size_t p = 0; p < phases.Work.size(); ++p) WriteCycleBlock(phases.Work[p], p);
    for (std::size_t p = 0; p < phases.Special.size(); ++p) {
      // A special phase carries the number of its next phase as a second argument.
      out_.Line("DispPhaseList[", p, "] = new PhaseEx(", phases.Special[p].Number, ", ", phases.Special[p].Next, ");");
    }
    WritePhaseList(phases.Call1, "Call1PhaseList");
    WritePhaseList(phases.Call2, "Call2PhaseList");
  }

  // Step variables are named step, the program's prefix, an underscore and the index: prefix A and
  // index 3 give stepA_3. The program's Steps array refers to the steps by these names.
  void PutStepName(const TPassportProgram& program, std::size_t i) {
    out_.Put("step");
    out_.Put(program.Prefix);
    out_.Put('_');
    out_.Put(i);
  }

  void WriteProgram(const TPassportProgram& program) {
    // Each step is declared before the program object that lists it, so its name exists when the
    // Steps array is built.
    for (std::size_t i = 0; i < program.Steps.size(); ++i) {
      const TPassportStep& step = program.Steps[i];
      PutStepName(program, i);
      out_.Line(" = new Step(", step.Number, ',', step.Index, ',', step.Duration, ',', step.MinDuration, ",'",
                step.Label, "');");
      PutStepName(program, i);
      out_.Put(".TrendStates = [");
      for (std::size_t s = 0; s < step.States.size(); ++s) {
        // Commas go only between items, so an empty state list gives [].
        if (s != 0) out_.Put(',');
        out_.Put(step.States[s]);
      }
      out_.Line("];");
    }
    // The program name is escaped; the variable name goes in as it stands.
    out_.Line(program.Variable, " = new Program(", program.Total, ',', program.TotalMin, ",'", scriptText(program.Name),
              "',", program.Offset, ");");
    out_.Put(program.Variable);
    out_.Put(".Steps = [");
    for (std::size_t i = 0; i < program.Steps.size(); ++i) {
      if (i != 0) out_.Put(',');
      PutStepName(program, i);
    }
    out_.Line("];");
  }

  void WritePlans() {
    for (std::size_t d = 0; d < data_.DayPlans.size(); ++d) {
      const TPassportDayPlan& plan = data_.DayPlans[d];
      out_.Line("DayPlanList[", d, "] = new DayPlan('", scriptText(plan.Name), "');");
      out_.Line("with (DayPlanList[", d, "]){");
      for (std::size_t j = 0; j < plan.Items.size(); ++j) {
        const TPassportDayItem& item = plan.Items[j];
        // Start is written as a quoted text, Absolute as a bare boolean.
        out_.Line("\tItems[", j, "] = new DayPlanItem('", item.Start, "', ", item.Cycle, ", ", boolWord(item.Absolute),
                  ");");
      }
      out_.Line('}');
    }
    for (std::size_t w = 0; w < data_.WeekPlans.size(); ++w) {
      const TPassportWeekPlan& plan = data_.WeekPlans[w];
      out_.Line("WeekPlanList[", w, "] = new WeekPlan('", scriptText(plan.Name), "');");
      out_.Line("with (WeekPlanList[", w, "]){");
      for (std::size_t j = 0; j < plan.Items.size(); ++j) {
        out_.Line("\tItems[", j, "] = new WeekPlanItem(", plan.Items[j].Day, ", ", plan.Items[j].DayPlan, ");");
      }
      out_.Line('}');
    }
    // Each year plan item carries a date text and a week plan index.
    for (std::size_t j = 0; j < data_.YearPlan.size(); ++j) {
      out_.Line("YearPlan[", j, "] = new YearPlanItem('", data_.YearPlan[j].Date, "', ", data_.YearPlan[j].WeekPlan,
                ");");
    }
  }

  void WriteOutputBlocks() {
    for (std::size_t b = 0; b < data_.OutputBlocks.size(); ++b) {
      // Each output block gets a PRA object whose Outputs give the controller and output of each
      // channel.
      out_.Line("PRAList[", b, "] = new PRA();");
      out_.Line("with (PRAList[", b, "]) {");
      const auto& channels = data_.OutputBlocks[b];
      for (std::size_t c = 0; c < channels.size(); ++c) {
        out_.Line("\tOutputs[", c, "] = new PRAOutput(", channels[c].Controller, ", ", channels[c].Output, ");");
      }
      out_.Line('}');
    }
  }

  void WriteAdaptive() {
    const TPassportAdaptive& adaptive = data_.Adaptive;
    // Only the true value is ever written; with adaptive control off, the line is absent.
    if (adaptive.Enabled) out_.Line("IsAdaptiveControl = true;");
    for (std::size_t a = 0; a < adaptive.Algorithms.size(); ++a) {
      const TPassportAlgorithm& algorithm = adaptive.Algorithms[a];
      // The parameter value is quoted together with the suffix " с".
      out_.Line(algorithm.ParamName, " = new AlgParam('", algorithm.ParamCaption, "','", algorithm.Param, " с');");
      std::string detectors;
      for (const TPassportDetector& detector : algorithm.Detectors) {
        out_.Line("detector_", detector.Position, " = new Detector(", detector.Number, ',', detector.Phase, ',',
                  detector.Weight, ",'", scriptText(detector.Comment), "');");
        // Collects the names of the detector variables written just above, such as
        // detector_5,detector_7, for the algorithm's detector array.
        detectors += (detectors.empty() ? "detector_" : ",detector_") + std::to_string(detector.Position);
      }
      // Algorithm variables are numbered by position from Algorithm_0, and the position is also
      // their first argument.
      out_.Line("Algorithm_", a, " = new AdaptiveAlgorithm(", a, ",'", algorithm.Name, "',[", algorithm.ParamName,
                "],[", detectors, "]);");
    }
    // Written even with no algorithms, giving an empty array followed by the three detector flags.
    out_.Put("AdaptiveAlgs = new AdaptiveAlgorithms([");
    for (std::size_t a = 0; a < adaptive.Algorithms.size(); ++a) {
      out_.Put(a == 0 ? "Algorithm_" : ",Algorithm_");
      out_.Put(a);
    }
    out_.Line("],", boolWord(adaptive.UseDetectors1to8), ',', boolWord(adaptive.UseDetectors9to16), ',',
              boolWord(adaptive.Detectors16), ");");
  }

  const TPassportData& data_;
  TScriptText out_;
};

}  // namespace

// The UTF-8 form: nothing is converted while building.
std::string passportScriptText(const TPassportData& data) { return TScriptWriter(data, false).Write(); }

std::vector<std::string> passportScriptLines(const TPassportData& data) {
  const std::string text = passportScriptText(data);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Every line written by Line ends in CR LF, so splitting there yields each line without its end.
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> passportScriptLines(TProject& project, const TPassportScriptInput& input) {
  return passportScriptLines(gatherPassportData(project, input));
}

// Joins the lines with CR LF, then converts the whole text to Windows-1251 at once.
std::string passportScriptFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return utf8ToCp1251(text);
}

// Converts piece by piece while building, so no full-size UTF-8 copy of the script is made.
std::string passportScriptBytes(const TPassportData& data) { return TScriptWriter(data, true).Write(); }

}  // namespace lir
