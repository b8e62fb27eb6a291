#include "core/documents/PassportDocument.h"

#include <array>

#include "core/common/Format.h"
#include "core/documents/PassportExport.h"
#include "core/model/groups/SignalStates.h"
#include "core/model/groups/TrendKinds.h"
#include "core/model/plans/ScheduleMoment.h"

namespace lir {
namespace {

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

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': break;
      case '\n': out += "<br>"; break;
      default: out += c;
    }
  }
  return out;
}

const char* yesNo(bool value) { return value ? "да" : "нет"; }

std::string outputText(const TPassportOutputRef& output) {
  if (output.Controller < 0) return "—";
  return sformat("К%d.%d", output.Controller + 1, output.Output + 1);
}

std::string phaseText(int number) {
  if (number < 0) return "—";
  if (number == 0) return "ТВП1";
  if (number == 32) return "ТВП2";
  return sformat("Ф%d", number);
}

class TDocumentWriter {
 public:
  TDocumentWriter(const TPassportData& data, const std::set<std::string>& pictures)
      : data_(data), pictures_(pictures) {}

  std::string Write() {
    html_ =
        "<html><head><meta charset=\"utf-8\"><style>"
        "body{font-family:'DejaVu Sans',sans-serif;font-size:9pt;}"
        "h1{font-size:16pt;text-align:center;} h2{font-size:12pt;margin-top:14pt;} h3{font-size:10pt;}"
        "th{background-color:#e4e8ee;font-weight:bold;} td,th{padding:2px 4px;}"
        ".title{font-size:13pt;text-align:center;font-weight:bold;}"
        "</style></head><body>";
    WriteTitle();
    WriteGeneral();
    WriteControllers();
    WriteGroups();
    WritePhases();
    WritePrograms();
    WritePlans();
    WriteOutputBlocks();
    WriteAdaptive();
    html_ += "</body></html>";
    return std::move(html_);
  }

 private:
  void Add(const std::string& text) { html_ += text; }
  void Section(const char* caption) { Add(sformat("<h2>%d. %s</h2>", ++section_, caption)); }
  void OpenTable(std::initializer_list<std::string> header) {
    Add("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const std::string& cell : header) Add("<th>" + escaped(cell) + "</th>");
    Add("</tr>");
  }
  void OpenTable(const std::vector<std::string>& header) {
    Add("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const std::string& cell : header) Add("<th>" + escaped(cell) + "</th>");
    Add("</tr>");
  }
  void Row(std::initializer_list<std::string> cells) {
    Add("<tr>");
    for (const std::string& cell : cells) Add("<td>" + escaped(cell) + "</td>");
    Add("</tr>");
  }
  void CloseTable() { Add("</table>"); }
  void Note(const char* text) { Add(sformat("<p><i>%s</i></p>", text)); }
  void Picture(const std::string& name, int size) {
    if (pictures_.count(name) == 0) return;
    Add(sformat("<img src=\"%s\" width=\"%d\" height=\"%d\">", escaped(name).c_str(), size, size));
  }

  void WriteTitle() {
    Add("<h1>Паспорт светофорного объекта</h1>");
    Add("<p class=\"title\">" + escaped(data_.Header.Description) + "</p>");
    Add("<p align=\"center\">Дата составления: " + escaped(data_.Header.CreationDate) +
        (data_.Header.Version.empty() ? "" : "<br>Версия программы: " + escaped(data_.Header.Version)) + "</p>");
  }

  void WriteGeneral() {
    const TPassportHeader& header = data_.Header;
    Section("Общие сведения");
    if (!header.HasController) {
      Note("В проекте нет контроллеров.");
      return;
    }
    OpenTable({"Параметр", "Значение"});
    Row({"Время «все красные», с", std::to_string(header.AllRedTime)});
    if (header.SeasonTime) Row({"Переход на летнее время", *header.SeasonTime});
    if (header.TimeZoneOffset) Row({"Смещение часового пояса, мин", std::to_string(*header.TimeZoneOffset)});
    Row({"Расчет промтактов", yesNo(header.CalcTimes)});
    Row({"Расширенный годовой план", yesNo(header.ExtYearPlan)});
    if (header.System) {
      Row({"Система управления", header.System->Name});
      Row({"Идентификатор в системе", std::to_string(header.System->Id)});
      Row({"Фильтр АСУДД", header.System->Filter});
      Row({"Сохранение бита ДУ", header.System->BitDU});
    } else {
      Row({"Система управления", "не поддерживается"});
    }
    CloseTable();
  }

  const TPassportModel* Model(int position) const {
    for (const TPassportModel& model : data_.Models) {
      if (model.Position == position) return &model;
    }
    return nullptr;
  }

  std::string GroupName(int g) const {
    if (g < 0 || g >= static_cast<int>(data_.Groups.size())) return "—";
    return sformat("Направление %d", g + 1);
  }

  void WriteControllers() {
    Section("Контроллеры");
    if (data_.Controllers.empty()) {
      Note("В проекте нет контроллеров.");
      return;
    }
    static constexpr std::array<const char*, 4> kControls = {"красного", "нет", "зеленого", "красного и зеленого"};
    OpenTable({"№", "Модель", "Составной", "Выходов", "Все светофоры — ламповые"});
    for (std::size_t c = 0; c < data_.Controllers.size(); ++c) {
      const TPassportController& controller = data_.Controllers[c];
      const TPassportModel* model = Model(controller.Model);
      Row({std::to_string(c + 1), model ? model->Description : "—", model ? yesNo(model->Composite) : "—",
           model ? std::to_string(model->OutputCount) : "—", yesNo(controller.LampsOnly)});
    }
    CloseTable();
    for (std::size_t c = 0; c < data_.Controllers.size(); ++c) {
      const TPassportController& controller = data_.Controllers[c];
      const TPassportModel* model = Model(controller.Model);
      Add(sformat("<h3>Контроллер %zu: подключение выходов</h3>", c + 1));
      if (controller.Outputs.empty()) {
        Note("Выходы не назначены.");
        continue;
      }
      OpenTable({"Выход", "Направление", "Лампа", "Контроль"});
      for (const TPassportControllerOutput& output : controller.Outputs) {
        const int control = model && output.Output < static_cast<int>(model->OutputControls.size())
                                ? model->OutputControls[static_cast<std::size_t>(output.Output)]
                                : 1;
        Row({std::to_string(output.Output + 1), GroupName(output.Group), SlotLabel(output.Slot),
             kControls[static_cast<std::size_t>(control & 3)]});
      }
      CloseTable();
    }
  }

  static std::string TrendLabel(std::size_t g, int kind) {
    return sformat("%zu%s", g + 1, IsTrendKind(kind) ? TrendKindInfo(kind).Suffix : "?");
  }

  // One time per line, ready for a cell.
  static std::string TimesCell(const std::vector<TPassportStateTime>& times) {
    std::string cell;
    for (const TPassportStateTime& time : times) {
      if (!cell.empty()) cell += "<br>";
      cell += escaped(sformat("%s: %d с", SignalStateName(time.State), time.Time));
    }
    return cell.empty() ? "—" : cell;
  }

  void WriteGroups() {
    Section("Направления (сигнальные группы)");
    if (data_.Groups.empty()) {
      Note("В проекте нет направлений.");
      return;
    }
    const bool calc = data_.Header.CalcTimes;
    Add("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><th>№</th><th>Тип</th>"
        "<th>Сигнал</th><th>Контроль красного</th><th>Контроль зеленого</th><th>Лампы и выходы</th>"
        "<th>Промтакты</th>");
    if (calc) Add("<th>Расчетные промтакты</th>");
    Add("</tr>");
    for (std::size_t g = 0; g < data_.Groups.size(); ++g) {
      const TPassportGroup& group = data_.Groups[g];
      const char* type = group.TypeId >= 0 && group.TypeId < kGroupClassCount
                             ? kGroupClasses[static_cast<std::size_t>(group.TypeId)].Name
                             : "?";
      for (const TPassportTrend& trend : group.Trends) {
        std::string outputs;
        for (const auto& [slot, output] : trend.Outputs) {
          outputs += (outputs.empty() ? "" : "<br>") + escaped(std::string(SlotLabel(slot)) + ": " + outputText(output));
        }
        Add("<tr>");
        for (const std::string& cell : {std::to_string(g + 1), std::string(type), TrendLabel(g, trend.Kind),
                                        std::string(yesNo(trend.RedControl)), std::string(yesNo(trend.GreenControl))}) {
          Add("<td>" + escaped(cell) + "</td>");
        }
        Add("<td>" + (outputs.empty() ? std::string("—") : outputs) + "</td><td>" + TimesCell(trend.Times) + "</td>");
        if (calc) Add("<td>" + TimesCell(trend.CalcTimes) + "</td>");
        Add("</tr>");
      }
    }
    CloseTable();
  }

  std::string CycleName(int position) const {
    if (position == -1) return "ЖМ (желтое мигание)";
    if (position == -2) return "ОС (отключенное состояние)";
    const std::string variable = sformat("WorkProgs[%d]", position);
    for (const TPassportProgram& program : data_.Programs) {
      if (program.Variable == variable) return program.Name;
    }
    return sformat("Цикл № %d", position + 1);
  }

  static std::string NumberList(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) text += (text.empty() ? "" : ", ") + phaseText(n);
    return text;
  }

  void WritePhases() {
    Section("Схема организации движения и фазы");
    if (pictures_.count(kSchemePictureName) != 0) {
      Add("<p align=\"center\">");
      Picture(kSchemePictureName, 360);
      Add("</p>");
    }
    const TPassportPhases& phases = data_.Phases;
    if (phases.Work.empty()) {
      Note("В проекте нет рабочих фаз.");
    } else {
      Add("<h3>Длительности рабочих фаз по циклам, с</h3>");
      std::vector<std::string> header = {"Фаза"};
      const std::size_t cycles = phases.Work.front().Durations.size();
      for (std::size_t k = 0; k < cycles; ++k) header.push_back(CycleName(static_cast<int>(k)));
      OpenTable(header);
      for (const TPassportWorkPhase& phase : phases.Work) {
        Add("<tr><td>" + phaseText(phase.Number) + "</td>");
        for (const int duration : phase.Durations) Add(sformat("<td align=\"right\">%d</td>", duration));
        Add("</tr>");
      }
      CloseTable();
      // The pictures, three to a row.
      std::vector<int> shown;
      for (const TPassportWorkPhase& phase : phases.Work) {
        if (pictures_.count(PhasePictureName(phase.Number)) != 0) shown.push_back(phase.Number);
      }
      if (!shown.empty()) {
        Add("<h3>Фазы на схеме</h3><table cellspacing=\"6\">");
        for (std::size_t i = 0; i < shown.size(); ++i) {
          if (i % 3 == 0) Add("<tr>");
          Add("<td align=\"center\">");
          Picture(PhasePictureName(shown[i]), 200);
          Add("<br>" + phaseText(shown[i]) + "</td>");
          if (i % 3 == 2 || i + 1 == shown.size()) Add("</tr>");
        }
        CloseTable();
      }
    }
    if (!phases.Special.empty()) {
      Add("<h3>Специальные фазы</h3>");
      OpenTable({"Фаза", "Следующая фаза"});
      for (const TPassportSpecialPhase& phase : phases.Special) {
        Row({phaseText(phase.Number), phase.Next == 0 ? "—" : phaseText(phase.Next)});
      }
      CloseTable();
    }
    if (!phases.Call1.empty()) Add("<p>Фазы ТВП1: " + NumberList(phases.Call1) + "</p>");
    if (!phases.Call2.empty()) Add("<p>Фазы ТВП2: " + NumberList(phases.Call2) + "</p>");
  }

  void WritePrograms() {
    Section("Циклы");
    if (data_.Programs.empty()) {
      Note("В проекте нет циклов.");
      return;
    }
    std::vector<std::string> header = {"Шаг", "Длит., с", "Мин., с"};
    for (std::size_t g = 0; g < data_.Groups.size(); ++g) {
      for (const TPassportTrend& trend : data_.Groups[g].Trends) header.push_back(TrendLabel(g, trend.Kind));
    }
    for (const TPassportProgram& program : data_.Programs) {
      Add("<h3>" + escaped(program.Name) + "</h3>");
      Add(sformat("<p>Длительность цикла %d с, минимальная %d с, смещение %d с.</p>", program.Total,
                  program.TotalMin, program.Offset));
      OpenTable(header);
      for (const TPassportStep& step : program.Steps) {
        Add("<tr><td>" + escaped(step.Label) + sformat("</td><td align=\"right\">%d</td><td align=\"right\">%d</td>",
                                                       step.Duration, step.MinDuration));
        for (const int state : step.States) {
          Add(sformat("<td bgcolor=\"%s\" align=\"center\">%s</td>", signalStateColour(state), signalStateMark(state)));
        }
        Add("</tr>");
      }
      CloseTable();
    }
    Add("<p>Обозначения: ");
    for (int s = 0; s < kSignalStateCount; ++s) {
      Add(sformat("%s<span style=\"background-color:%s\">&nbsp;%s&nbsp;</span> %s", s == 0 ? "" : ", ",
                  signalStateColour(s), signalStateMark(s), escaped(SignalStateName(s)).c_str()));
    }
    Add(".</p>");
  }

  void WritePlans() {
    Section("Суточные планы");
    if (data_.DayPlans.empty()) Note("Суточных планов нет.");
    for (const TPassportDayPlan& plan : data_.DayPlans) {
      Add("<h3>" + escaped(plan.Name) + "</h3>");
      OpenTable({"Начало", "Цикл", "Абсолютное время"});
      for (const TPassportDayItem& item : plan.Items) Row({item.Start, CycleName(item.Cycle), yesNo(item.Absolute)});
      CloseTable();
    }
    Section("Недельные планы");
    if (data_.WeekPlans.empty()) Note("Недельных планов нет.");
    for (const TPassportWeekPlan& plan : data_.WeekPlans) {
      Add("<h3>" + escaped(plan.Name) + "</h3>");
      OpenTable({"С дня недели", "Суточный план"});
      for (const TPassportWeekItem& item : plan.Items) {
        const bool known = item.DayPlan >= 0 && item.DayPlan < static_cast<int>(data_.DayPlans.size());
        Row({weekdayName(item.Day), known ? data_.DayPlans[static_cast<std::size_t>(item.DayPlan)].Name : "—"});
      }
      CloseTable();
    }
    Section("Годовой план");
    if (data_.YearPlan.empty()) {
      Note("Годовой план пуст.");
      return;
    }
    OpenTable({"С даты", "Недельный план"});
    for (const TPassportYearItem& item : data_.YearPlan) {
      const bool known = item.WeekPlan >= 0 && item.WeekPlan < static_cast<int>(data_.WeekPlans.size());
      Row({item.Date, known ? data_.WeekPlans[static_cast<std::size_t>(item.WeekPlan)].Name : "—"});
    }
    CloseTable();
  }

  void WriteOutputBlocks() {
    if (data_.OutputBlocks.empty()) return;
    Section("Блоки выходов");
    for (std::size_t b = 0; b < data_.OutputBlocks.size(); ++b) {
      Add(sformat("<h3>Блок %zu</h3>", b + 1));
      OpenTable({"Канал", "Выход контроллера"});
      const auto& channels = data_.OutputBlocks[b];
      for (std::size_t c = 0; c < channels.size(); ++c) Row({std::to_string(c + 1), outputText(channels[c])});
      CloseTable();
    }
  }

  void WriteAdaptive() {
    const TPassportAdaptive& adaptive = data_.Adaptive;
    Section("Адаптивное управление");
    Add(std::string("<p>Адаптивное управление ") + (adaptive.Enabled ? "включено" : "не используется") +
        sformat(". Используются датчики 1..8: %s; датчики 9..16: %s; 16 датчиков: %s.</p>",
                yesNo(adaptive.UseDetectors1to8), yesNo(adaptive.UseDetectors9to16), yesNo(adaptive.Detectors16)));
    OpenTable({"Алгоритм", "Параметр", "Датчики (номер, фаза, вес, комментарий)"});
    for (const TPassportAlgorithm& algorithm : adaptive.Algorithms) {
      std::string detectors;
      for (const TPassportDetector& d : algorithm.Detectors) {
        detectors += (detectors.empty() ? "" : "<br>") +
                     escaped(sformat("№ %d, %s, вес %d", d.Number, phaseText(d.Phase).c_str(), d.Weight) +
                             (d.Comment.empty() ? "" : ", " + d.Comment));
      }
      // The caption carries its own markup (a subscript).
      Add("<tr><td>" + escaped(algorithm.Name) + "</td><td>" + algorithm.ParamCaption +
          sformat(" = %d с</td><td>%s</td></tr>", algorithm.Param, detectors.empty() ? "—" : detectors.c_str()));
    }
    CloseTable();
  }

  const TPassportData& data_;
  const std::set<std::string>& pictures_;
  std::string html_;
  int section_ = 0;
};

}  // namespace

const char* signalStateColour(int state) {
  return IsSignalState(state) ? kStateLooks[static_cast<std::size_t>(state)].Colour : "#ffffff";
}

const char* signalStateMark(int state) {
  return IsSignalState(state) ? kStateLooks[static_cast<std::size_t>(state)].Mark : "?";
}

std::string passportDocumentHtml(const TPassportData& data, const std::set<std::string>& pictures) {
  return TDocumentWriter(data, pictures).Write();
}

}  // namespace lir
