/*
 * Turns the gathered passport values into a flat list of document blocks. passportDocument builds
 * a TDocumentWriter over the data and the set of available picture names. Write then runs the
 * section writers in a fixed order; each appends headings, texts, notes, tables and pictures to
 * one TPassportDocument, and a shared counter numbers the sections as they open. Zero-based
 * positions in the data become one-based numbers or names. Positions are checked against their
 * lists before use and, when out of range, shown as a dash, a "?" or a fallback name. The state
 * colours and marks are exposed through signalStateColour and signalStateMark so the help pages'
 * script can use the same ones.
 */
#include "core/documents/PassportDocument.h"

#include <array>

#include "core/common/Format.h"
#include "core/documents/PassportExport.h"
#include "core/model/groups/SignalStates.h"
#include "core/model/groups/TrendKinds.h"
#include "core/model/plans/ScheduleMoment.h"

namespace lir {
namespace {

// One entry of kStateLooks, indexed by signal state: the fill colour and the short mark the state
// gets in cycle tables.
struct TStateLook {
  const char* Colour;
  const char* Mark;
};
// Green shades for the open states, reds for the closed ones, so a cycle
// table reads like the timing diagram.
constexpr std::array<TStateLook, kSignalStateCount> kStateLooks = {{
    {"#2e9d3a", "З"},
    {"#6cc46f", "дЗ"},
    {"#a8e0a0", "ЗМ"},
    {"#f2c200", "Ж"},
    {"#f08a80", "оК"},
    {"#d9342b", "К"},
    {"#e86a60", "дК"},
    {"#f08a24", "КЖ"},
    {"#8fd88a", "оЗ"},
    {"#b01e1e", "ВК"},
    {"#ffe680", "ЖМ"},
    {"#c8c8c8", "ОС"},
}};

const char* yesNo(bool value) { return value ? "да" : "нет"; }

// Names an output one-based as controller.output, so Controller 0 with Output 2 reads "К1.3"; a
// negative controller means no output and gives a dash.
std::string outputText(const TPassportOutputRef& output) {
  if (output.Controller < 0) return "—";
  return sformat("К%d.%d", output.Controller + 1, output.Output + 1);
}

// 0 and 32 stand for the first and second call lists, as in the detectors' Phase field: 0 gives
// "ТВП1", 7 gives "Ф7" and -1 a dash.
std::string phaseText(int number) {
  if (number < 0) return "—";
  if (number == 0) return "ТВП1";
  if (number == 32) return "ТВП2";
  return "Ф" + std::to_string(number);
}

// The pages' captions carry a subscript in markup; the document has plain text.
std::string plainCaption(std::string text) {
  // Each opening tag becomes a space and each closing tag is dropped, so "T<sub>max</sub>" reads
  // "T max". The search resumes where the replacement was put, which is safe because neither
  // replacement contains a tag.
  for (const auto& [tag, with] : {std::pair<std::string, std::string>{"<sub>", " "}, {"</sub>", ""}}) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.replace(at, tag.size(), with);
  }
  return text;
}

TDocCell cell(std::string text) { return TDocCell{std::move(text)}; }
// Number cells are right-aligned decimal text; plain cells are left-aligned with no fill.
TDocCell number(int value) {
  TDocCell c{std::to_string(value)};
  c.Right = true;
  return c;
}

// Holds references to the data and the picture set, which must outlive the writer, and builds
// document_ block by block; section_ counts the numbered headings.
class TDocumentWriter {
 public:
  TDocumentWriter(const TPassportData& data, const std::set<std::string>& pictures)
      : data_(data), pictures_(pictures) {}

  // This order fixes both the document's layout and its section numbers. The three plan sections
  // take 6 to 8, and the output-block section is skipped when there are no blocks, so the adaptive
  // section is numbered 9 or 10. document_ is moved out, so each writer yields one document.
  TPassportDocument Write() {
    WriteTitle();
    WriteGeneral();
    WriteControllers();
    WriteGroups();
    WritePhases();
    WritePrograms();
    WritePlans();
    WriteOutputBlocks();
    WriteAdaptive();
    return std::move(document_);
  }

 private:
  void Add(TDocKind kind, std::string text = {}) {
    TDocBlock block;
    block.Kind = kind;
    block.Text = std::move(text);
    document_.Blocks.push_back(std::move(block));
  }
  // Numbers headings from 1 in call order, so the first call gives "1. Общие сведения".
  void Section(const char* caption) { Add(TDocKind::Heading, sformat("%d. %s", ++section_, caption)); }
  // A new table; rows are added to it until the next block.
  TDocTable& Table(std::vector<std::string> header, bool fullWidth = true) {
    // The returned reference points into document_.Blocks, so the table must be filled before the
    // next Add: another push_back may reallocate the vector and leave the reference dangling.
    Add(TDocKind::Table);
    TDocTable& table = document_.Blocks.back().Table;
    table.Header = std::move(header);
    table.FullWidth = fullWidth;
    return table;
  }
  static void Row(TDocTable& table, std::initializer_list<std::string> texts) {
    std::vector<TDocCell> cells;
    for (const std::string& text : texts) cells.push_back(cell(text));
    table.Rows.push_back(std::move(cells));
  }
  bool Has(const std::string& picture) const { return pictures_.count(picture) != 0; }

  // The version line is appended only when a version text is known.
  void WriteTitle() {
    Add(TDocKind::Title, "Паспорт светофорного объекта");
    Add(TDocKind::Subtitle, data_.Header.Description);
    Add(TDocKind::Text, "Дата составления: " + data_.Header.CreationDate +
                             (data_.Header.Version.empty() ? "" : "\nВерсия программы: " + data_.Header.Version));
  }

  void WriteGeneral() {
    const TPassportHeader& header = data_.Header;
    Section("Общие сведения");
    // The header fields below are filled only for a project with a controller, so without one only
    // a note is written.
    if (!header.HasController) {
      Add(TDocKind::Note, "В проекте нет контроллеров.");
      return;
    }
    TDocTable& table = Table({"Параметр", "Значение"});
    Row(table, {"Время «все красные», с", std::to_string(header.AllRedTime)});
    if (header.SeasonTime) Row(table, {"Переход на летнее время", *header.SeasonTime});
    if (header.TimeZoneOffset) Row(table, {"Смещение часового пояса, мин", std::to_string(*header.TimeZoneOffset)});
    Row(table, {"Расчет промтактов", yesNo(header.CalcTimes)});
    Row(table, {"Расширенный годовой план", yesNo(header.ExtYearPlan)});
    if (header.System) {
      Row(table, {"Система управления", header.System->Name});
      Row(table, {"Идентификатор в системе", std::to_string(header.System->Id)});
      Row(table, {"Фильтр АСУДД", header.System->Filter});
      Row(table, {"Сохранение бита ДУ", header.System->BitDU});
    } else {
      Row(table, {"Система управления", "не поддерживается"});
    }
  }

  // Controllers refer to models by their position in the loaded list, not by index into
  // data_.Models, hence the search. A controller with Model -1, or a position that was not
  // gathered, gets nullptr.
  const TPassportModel* Model(int position) const {
    for (const TPassportModel& model : data_.Models) {
      if (model.Position == position) return &model;
    }
    return nullptr;
  }

  // Group 0 reads "Направление 1"; a position outside the group list gives a dash.
  std::string GroupName(int g) const {
    if (g < 0 || g >= static_cast<int>(data_.Groups.size())) return "—";
    return sformat("Направление %d", g + 1);
  }

  void WriteControllers() {
    Section("Контроллеры");
    if (data_.Controllers.empty()) {
      Add(TDocKind::Note, "В проекте нет контроллеров.");
      return;
    }
    // Indexed by an output's control code as TPassportModel::OutputControls stores it: 0 red only,
    // 1 none, 2 green only, 3 red and green.
    static constexpr std::array<const char*, 4> kControls = {"красного", "нет", "зеленого", "красного и зеленого"};
    TDocTable& list = Table({"№", "Модель", "Составной", "Выходов", "Все светофоры — ламповые"});
    // The summary table gets one row per controller and is filled completely before the
    // per-controller blocks below add anything.
    for (std::size_t c = 0; c < data_.Controllers.size(); ++c) {
      const TPassportController& controller = data_.Controllers[c];
      const TPassportModel* model = Model(controller.Model);
      Row(list, {std::to_string(c + 1), model ? model->Description : "—", model ? yesNo(model->Composite) : "—",
                 model ? std::to_string(model->OutputCount) : "—", yesNo(controller.LampsOnly)});
    }
    for (std::size_t c = 0; c < data_.Controllers.size(); ++c) {
      const TPassportController& controller = data_.Controllers[c];
      const TPassportModel* model = Model(controller.Model);
      Add(TDocKind::Subheading, sformat("Контроллер %zu: подключение выходов", c + 1));
      if (controller.Outputs.empty()) {
        Add(TDocKind::Note, "Выходы не назначены.");
        continue;
      }
      TDocTable& table = Table({"Выход", "Направление", "Лампа", "Контроль"});
      for (const TPassportControllerOutput& output : controller.Outputs) {
        // With no model, or for an output past the model's control list, the code falls back to 1,
        // which prints "нет". Masking with 3 keeps any value inside the four-entry table, so a
        // code of 7 prints as 3.
        const int control = model && output.Output < static_cast<int>(model->OutputControls.size())
                                ? model->OutputControls[static_cast<std::size_t>(output.Output)]
                                : 1;
        Row(table, {std::to_string(output.Output + 1), GroupName(output.Group), SlotLabel(output.Slot),
                    kControls[static_cast<std::size_t>(control & 3)]});
      }
    }
  }

  // The group's one-based number followed by the trend kind's suffix, or "?" for a kind
  // IsTrendKind rejects.
  static std::string TrendLabel(std::size_t g, int kind) {
    return std::to_string(g + 1) + (IsTrendKind(kind) ? TrendKindInfo(kind).Suffix : "?");
  }

  // One time per line.
  static std::string TimesText(const std::vector<TPassportStateTime>& times) {
    std::string text;
    // Each entry prints as "state name: N с"; an empty list gives a dash.
    for (const TPassportStateTime& time : times) {
      if (!text.empty()) text += "\n";
      text += sformat("%s: %d с", SignalStateName(time.State), time.Time);
    }
    return text.empty() ? "—" : text;
  }

  void WriteGroups() {
    Section("Направления (сигнальные группы)");
    if (data_.Groups.empty()) {
      Add(TDocKind::Note, "В проекте нет направлений.");
      return;
    }
    // The computed-times column exists only when times are calculated. Each row then adds a
    // matching last cell, so the header and the rows keep the same width.
    const bool calc = data_.Header.CalcTimes;
    std::vector<std::string> header = {"№", "Тип", "Сигнал", "Контроль красного", "Контроль зеленого", "Лампы и выходы",
                                       "Промтакты"};
    if (calc) header.emplace_back("Расчетные промтакты");
    TDocTable& table = Table(std::move(header));
    // One row per trend, so a group with several trends repeats its number and type, and a group
    // with no trends gets no row.
    for (std::size_t g = 0; g < data_.Groups.size(); ++g) {
      const TPassportGroup& group = data_.Groups[g];
      // A type id outside the class table prints as "?".
      const char* type = group.TypeId >= 0 && group.TypeId < kGroupClassCount
                             ? kGroupClasses[static_cast<std::size_t>(group.TypeId)].Name
                             : "?";
      for (const TPassportTrend& trend : group.Trends) {
        std::string outputs;
        // One line per slot that holds an output: the slot's label, then the output, for example
        // "К1.3".
        for (const auto& [slot, output] : trend.Outputs) {
          outputs += (outputs.empty() ? "" : "\n") + std::string(SlotLabel(slot)) + ": " + outputText(output);
        }
        std::vector<TDocCell> cells = {cell(std::to_string(g + 1)),        cell(type),
                                       cell(TrendLabel(g, trend.Kind)),      cell(yesNo(trend.RedControl)),
                                       cell(yesNo(trend.GreenControl)),      cell(outputs.empty() ? "—" : outputs),
                                       cell(TimesText(trend.Times))};
        if (calc) cells.push_back(cell(TimesText(trend.CalcTimes)));
        table.Rows.push_back(std::move(cells));
      }
    }
  }

  // -1 and -2 are the day plan's yellow flashing and off entries. Any other position names the
  // program whose Variable is "WorkProgs[position]", so 0 matches "WorkProgs[0]". With no such
  // program the name falls back to "Цикл № position+1".
  std::string CycleName(int position) const {
    if (position == -1) return "ЖМ (желтое мигание)";
    if (position == -2) return "ОС (отключенное состояние)";
    const std::string variable = sformat("WorkProgs[%d]", position);
    for (const TPassportProgram& program : data_.Programs) {
      if (program.Variable == variable) return program.Name;
    }
    return sformat("Цикл № %d", position + 1);
  }

  // Comma-separated phase names, so {0, 3} gives "ТВП1, Ф3".
  static std::string NumberList(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) text += (text.empty() ? "" : ", ") + phaseText(n);
    return text;
  }

  void WritePhases() {
    Section("Схема организации движения и фазы");
    // A picture is added only when its name is in the picture set. The scheme is drawn at 320
    // points; phase pictures keep the default size.
    if (Has(kSchemePictureName)) {
      Add(TDocKind::Pictures);
      document_.Blocks.back().Pictures.push_back({kSchemePictureName, {}, 320});
    }
    const TPassportPhases& phases = data_.Phases;
    if (phases.Work.empty()) {
      Add(TDocKind::Note, "В проекте нет рабочих фаз.");
    } else {
      Add(TDocKind::Subheading, "Длительности рабочих фаз по циклам, с");
      std::vector<std::string> header = {"Фаза"};
      // The number of cycle columns comes from the first work phase's durations, and each column
      // is headed with that cycle's name from CycleName.
      const std::size_t cycles = phases.Work.front().Durations.size();
      for (std::size_t k = 0; k < cycles; ++k) header.push_back(CycleName(static_cast<int>(k)));
      TDocTable& table = Table(std::move(header), false);
      for (const TPassportWorkPhase& phase : phases.Work) {
        std::vector<TDocCell> cells = {cell(phaseText(phase.Number))};
        for (const int duration : phase.Durations) cells.push_back(number(duration));
        table.Rows.push_back(std::move(cells));
      }
      std::vector<TDocPicture> shown;
      // Each phase picture is captioned with its phase name, so "Phase_2.gif" is shown under "Ф2".
      for (const TPassportWorkPhase& phase : phases.Work) {
        if (Has(PhasePictureName(phase.Number))) shown.push_back({PhasePictureName(phase.Number), phaseText(phase.Number)});
      }
      if (!shown.empty()) {
        Add(TDocKind::Subheading, "Фазы на схеме");
        Add(TDocKind::Pictures);
        document_.Blocks.back().Pictures = std::move(shown);
      }
    }
    if (!phases.Special.empty()) {
      Add(TDocKind::Subheading, "Специальные фазы");
      TDocTable& table = Table({"Фаза", "Следующая фаза"}, false);
      for (const TPassportSpecialPhase& phase : phases.Special) {
        // A Next of 0 means no following phase and is shown as a dash.
        Row(table, {phaseText(phase.Number), phase.Next == 0 ? "—" : phaseText(phase.Next)});
      }
    }
    if (!phases.Call1.empty()) Add(TDocKind::Text, "Фазы ТВП1: " + NumberList(phases.Call1));
    if (!phases.Call2.empty()) Add(TDocKind::Text, "Фазы ТВП2: " + NumberList(phases.Call2));
  }

  void WritePrograms() {
    Section("Циклы");
    if (data_.Programs.empty()) {
      Add(TDocKind::Note, "В проекте нет циклов.");
      return;
    }
    // State columns follow the groups, and within each group its trends, in data order, which is
    // the order of TPassportStep::States, so a step's k-th state falls under the k-th trend label.
    // The header is built once and copied into every program's table.
    std::vector<std::string> header = {"Шаг", "Длит., с", "Мин., с"};
    for (std::size_t g = 0; g < data_.Groups.size(); ++g) {
      for (const TPassportTrend& trend : data_.Groups[g].Trends) header.push_back(TrendLabel(g, trend.Kind));
    }
    for (const TPassportProgram& program : data_.Programs) {
      Add(TDocKind::Subheading, program.Name);
      Add(TDocKind::Text, sformat("Длительность цикла %d с, минимальная %d с, смещение %d с.", program.Total,
                                   program.TotalMin, program.Offset));
      TDocTable& table = Table(header, false);
      table.Rows.reserve(program.Steps.size());
      for (const TPassportStep& step : program.Steps) {
        std::vector<TDocCell> cells;
        // Three fixed cells, then one centred, coloured mark for each trend's state.
        cells.reserve(3 + step.States.size());
        cells.push_back(cell(step.Label));
        cells.push_back(number(step.Duration));
        cells.push_back(number(step.MinDuration));
        for (const int state : step.States) {
          TDocCell mark{signalStateMark(state), signalStateColour(state)};
          mark.Centre = true;
          cells.push_back(std::move(mark));
        }
        table.Rows.push_back(std::move(cells));
      }
    }
    // After all cycles, the legend lists every signal state with its mark, colour and name.
    Add(TDocKind::Subheading, "Обозначения сигналов");
    TDocTable& legend = Table({"Знак", "Сигнал"}, false);
    for (int s = 0; s < kSignalStateCount; ++s) {
      TDocCell mark{signalStateMark(s), signalStateColour(s)};
      mark.Centre = true;
      legend.Rows.push_back({mark, cell(SignalStateName(s))});
    }
  }

  // All three plan sections are always opened. The day and week sections add a note when empty and
  // carry on, while the year section returns early.
  void WritePlans() {
    Section("Суточные планы");
    if (data_.DayPlans.empty()) Add(TDocKind::Note, "Суточных планов нет.");
    for (const TPassportDayPlan& plan : data_.DayPlans) {
      Add(TDocKind::Subheading, plan.Name);
      TDocTable& table = Table({"Начало", "Цикл", "Абсолютное время"});
      for (const TPassportDayItem& item : plan.Items) Row(table, {item.Start, CycleName(item.Cycle), yesNo(item.Absolute)});
    }
    Section("Недельные планы");
    if (data_.WeekPlans.empty()) Add(TDocKind::Note, "Недельных планов нет.");
    for (const TPassportWeekPlan& plan : data_.WeekPlans) {
      Add(TDocKind::Subheading, plan.Name);
      TDocTable& table = Table({"С дня недели", "Суточный план"});
      for (const TPassportWeekItem& item : plan.Items) {
        // Week items name day plans by position; a position outside the day-plan list shows a
        // dash.
        const bool known = item.DayPlan >= 0 && item.DayPlan < static_cast<int>(data_.DayPlans.size());
        Row(table, {weekdayName(item.Day), known ? data_.DayPlans[static_cast<std::size_t>(item.DayPlan)].Name : "—"});
      }
    }
    Section("Годовой план");
    if (data_.YearPlan.empty()) {
      Add(TDocKind::Note, "Годовой план пуст.");
      return;
    }
    TDocTable& table = Table({"С даты", "Недельный план"});
    for (const TPassportYearItem& item : data_.YearPlan) {
      // Year items name week plans by position; a position outside the week-plan list shows a
      // dash.
      const bool known = item.WeekPlan >= 0 && item.WeekPlan < static_cast<int>(data_.WeekPlans.size());
      Row(table, {item.Date, known ? data_.WeekPlans[static_cast<std::size_t>(item.WeekPlan)].Name : "—"});
    }
  }

  void WriteOutputBlocks() {
    // With no blocks, no section is opened and no section number is used, so the adaptive section
    // takes this number.
    if (data_.OutputBlocks.empty()) return;
    Section("Блоки выходов");
    for (std::size_t b = 0; b < data_.OutputBlocks.size(); ++b) {
      Add(TDocKind::Subheading, sformat("Блок %zu", b + 1));
      TDocTable& table = Table({"Канал", "Выход контроллера"}, false);
      const auto& channels = data_.OutputBlocks[b];
      for (std::size_t c = 0; c < channels.size(); ++c) Row(table, {std::to_string(c + 1), outputText(channels[c])});
    }
  }

  void WriteAdaptive() {
    const TPassportAdaptive& adaptive = data_.Adaptive;
    Section("Адаптивное управление");
    // The enabled state and the three detector flags are always printed; the algorithm table below
    // is added even with no algorithms and then holds only its header.
    Add(TDocKind::Text, std::string("Адаптивное управление ") + (adaptive.Enabled ? "включено" : "не используется") +
                             sformat(". Используются датчики 1..8: %s; датчики 9..16: %s; 16 датчиков: %s.",
                                     yesNo(adaptive.UseDetectors1to8), yesNo(adaptive.UseDetectors9to16),
                                     yesNo(adaptive.Detectors16)));
    TDocTable& table = Table({"Алгоритм", "Параметр", "Датчики (номер, фаза, вес, комментарий)"});
    for (const TPassportAlgorithm& algorithm : adaptive.Algorithms) {
      std::string detectors;
      for (const TPassportDetector& d : algorithm.Detectors) {
        // Each detector goes on its own line as "№ number, phase, вес weight", plus ", comment"
        // when it has one; the phase goes through phaseText, so 0 reads "ТВП1".
        detectors += (detectors.empty() ? "" : "\n") +
                     sformat("№ %d, %s, вес %d", d.Number, phaseText(d.Phase).c_str(), d.Weight) +
                     (d.Comment.empty() ? "" : ", " + d.Comment);
      }
      // The caption loses its subscript markup and gets the value appended, so a parameter of 15
      // ends in " = 15 с".
      Row(table, {algorithm.Name, plainCaption(algorithm.ParamCaption) + sformat(" = %d с", algorithm.Param),
                  detectors.empty() ? "—" : detectors});
    }
  }

  const TPassportData& data_;
  const std::set<std::string>& pictures_;
  TPassportDocument document_;
  int section_ = 0;
};

}  // namespace

// A state outside the table gets a white fill and a "?" mark instead of reading past the array.
const char* signalStateColour(int state) {
  return IsSignalState(state) ? kStateLooks[static_cast<std::size_t>(state)].Colour : "#ffffff";
}

const char* signalStateMark(int state) {
  return IsSignalState(state) ? kStateLooks[static_cast<std::size_t>(state)].Mark : "?";
}

// The writer only borrows data and pictures, and both outlive this call.
TPassportDocument passportDocument(const TPassportData& data, const std::set<std::string>& pictures) {
  return TDocumentWriter(data, pictures).Write();
}

}  // namespace lir
