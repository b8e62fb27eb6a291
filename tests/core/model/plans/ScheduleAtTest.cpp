// What runs when: the year, week and day items and the cycle at a moment of
// the calendar in ScheduleTestProject.h, the day's strip of cycle changes and
// the lines lirconf prints.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/controllers/LIRModels.h"
#include "core/model/plans/ScheduleAt.h"
#include "core/model/plans/ScheduleText.h"
#include "tests/core/model/plans/ScheduleTestProject.h"

namespace lir {
namespace {

using namespace std::chrono;

ScheduleMoment at(const char* text) {
  const auto moment = parseScheduleMoment(text);
  EXPECT_TRUE(moment.has_value()) << text;
  return moment.value_or(ScheduleMoment{});
}

std::string nameOf(const TLinkedObject* object) { return object != nullptr ? object->Name() : "-"; }

class ScheduleAtTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::buildScheduleCalendar(project)); }

  TProject project;
};

TEST(ScheduleMomentTest, ParsesDatesAndTimesAndRefusesWhatTheCalendarLacks) {
  struct TRow {
    const char* text;
    bool valid;
    int minute;
  };
  const TRow rows[] = {
      {"2024-03-08", true, 0},          {"2024-03-08T09:30", true, 9 * 60 + 30},
      {"2024-03-08 23:59", true, 1439}, {"2024-02-29", true, 0},
      {"2023-02-29", false, 0},         {"2024-13-01", false, 0},
      {"2024-03-08T24:00", false, 0},   {"2024-03-08T09:60", false, 0},
      {"2024-3-8", false, 0},           {"2024-03-08T09:30:00", false, 0},
      {"08.03.2024", false, 0},         {"", false, 0},
      {"0000-01-01", false, 0},         {"2024-03-08x09:30", false, 0},
  };
  for (const TRow& row : rows) {
    const auto moment = parseScheduleMoment(row.text);
    EXPECT_EQ(moment.has_value(), row.valid) << row.text;
    if (moment) {
      EXPECT_EQ(moment->minute, row.minute) << row.text;
    }
  }
  EXPECT_EQ(parseScheduleMoment("2024-03-08")->date, 2024y / March / 8);
}

TEST(ScheduleMomentTest, PlacesRealDatesOnTheReferenceYear) {
  EXPECT_EQ(weekdayOf(2024y / January / 1), 0);  // a Monday
  EXPECT_EQ(weekdayOf(2023y / December / 31), 6);
  EXPECT_EQ(dueDateOf(2023y, 59), 2023y / March / 1) << "29.02 in a year without it";
  EXPECT_EQ(dueDateOf(2023y, 60), 2023y / March / 1);
  EXPECT_EQ(dueDateOf(2023y, 365), 2023y / December / 31);
  EXPECT_EQ(dueDateOf(2024y, 59), 2024y / February / 29);
}

struct TMomentRow {
  const char* moment;
  int yearItem;  // 0-based, -1 none
  bool fromPreviousYear;
  const char* weekPlan;
  int weekItem;
  bool fromPreviousWeek;
  const char* dayPlan;   // of the date
  const char* itemPlan;  // the plan of the item in force
  int dayItem;
  bool fromPreviousDay;
  bool hourly;
  const char* cycle;
};

const char* const kYellow = TWorkCycles::kYellowFlashingName;

const TMomentRow kMoments[] = {
    // 31.12 → 01.01: the holiday item of 31.12 runs on until 10.01, and on a
    // Monday its Wednesday-first week plan gives the Saturday item.
    {"2023-12-31T23:59", 3, false, "Праздничная неделя", 1, false, "Выходной", "Выходной", 2, false, false, kYellow},
    {"2024-01-01T00:00", 3, true, "Праздничная неделя", 1, true, "Выходной", "Выходной", 0, false, false, "Ночь"},
    // The first year item of the year starts on 10.01; its working day first
    // switches at 06:00, so the evening before (another plan) runs on.
    {"2024-01-10T05:00", 0, false, "Обычная неделя", 0, false, "Рабочий", "Выходной", 2, true, false, kYellow},
    {"2024-01-10T06:00", 0, false, "Обычная неделя", 0, false, "Рабочий", "Рабочий", 0, false, false, "Будни"},
    {"2024-01-10T13:00", 0, false, "Обычная неделя", 0, false, "Рабочий", "Рабочий", 1, false, false, "Будни"},
    {"2024-01-11T05:59", 0, false, "Обычная неделя", 0, false, "Рабочий", "Рабочий", 2, true, false, "Ночь"},
    // Sunday → Monday midnight across the week plan's two items.
    {"2024-01-14T23:00", 0, false, "Обычная неделя", 1, false, "Выходной", "Выходной", 2, false, false, kYellow},
    {"2024-01-15T00:00", 0, false, "Обычная неделя", 0, false, "Рабочий", "Выходной", 2, true, false, kYellow},
    {"2024-01-13T07:59", 0, false, "Обычная неделя", 1, false, "Выходной", "Выходной", 0, false, false, "Ночь"},
    // 29.02 of a leap year, hourly items at :00 and :30.
    {"2024-02-29T00:10", 1, false, "Праздничная неделя", 0, false, "Чередование", "Чередование", 0, false, true,
     "Выходные"},
    {"2024-02-29T10:10", 1, false, "Праздничная неделя", 0, false, "Чередование", "Чередование", 0, false, true,
     "Выходные"},
    {"2024-02-29T10:45", 1, false, "Праздничная неделя", 0, false, "Чередование", "Чередование", 1, false, true,
     "Праздник"},
    // A year without 29.02: that item is due on 1 March.
    {"2023-02-28T12:00", 0, false, "Обычная неделя", 0, false, "Рабочий", "Рабочий", 1, false, false, "Будни"},
    {"2023-03-01T10:10", 1, false, "Праздничная неделя", 0, false, "Чередование", "Чередование", 0, false, true,
     "Выходные"},
    // The hourly plan's last switch of the evening before is 23:30.
    {"2024-03-07T00:20", 2, false, "Обычная неделя", 0, false, "Рабочий", "Чередование", 1, true, true, "Праздник"},
};

TEST_F(ScheduleAtTest, ReadsTheItemsInForceAtEachMoment) {
  for (const TMomentRow& row : kMoments) {
    SCOPED_TRACE(row.moment);
    const TScheduleAt run = ScheduleAt(project, nullptr, at(row.moment));
    EXPECT_EQ(run.Year.Index, row.yearItem);
    EXPECT_EQ(run.Year.FromPreviousYear, row.fromPreviousYear);
    EXPECT_EQ(nameOf(run.Year.WeekPlan), row.weekPlan);
    EXPECT_EQ(run.Week.Index, row.weekItem);
    EXPECT_EQ(run.Week.FromPreviousWeek, row.fromPreviousWeek);
    EXPECT_EQ(nameOf(run.DayPlan), row.dayPlan);
    EXPECT_EQ(nameOf(run.Item.Plan), row.itemPlan);
    EXPECT_EQ(run.Item.Index, row.dayItem);
    EXPECT_EQ(run.Item.FromPreviousDay, row.fromPreviousDay);
    EXPECT_EQ(run.Item.Hourly, row.hourly);
    EXPECT_EQ(nameOf(run.Item.Cycle), row.cycle);
  }
}

TEST_F(ScheduleAtTest, PeriodsAreResolvedForTheYearInQuestion) {
  struct TRow {
    const char* moment;
    year_month_day start;
    year_month_day end;
    bool moved;
  };
  const TRow rows[] = {
      {"2024-01-01", 2023y / December / 31, 2024y / January / 9, false},
      {"2024-02-29", 2024y / February / 29, 2024y / March / 6, false},
      {"2024-02-28", 2024y / January / 10, 2024y / February / 28, false},
      {"2023-02-28", 2023y / January / 10, 2023y / February / 28, false},
      {"2023-03-01", 2023y / March / 1, 2023y / March / 6, true},
      {"2024-06-01", 2024y / March / 7, 2024y / December / 30, false},
      {"2024-12-31", 2024y / December / 31, 2025y / January / 9, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.moment);
    const TScheduleYearItem year = ScheduleAt(project, nullptr, at(row.moment)).Year;
    EXPECT_EQ(year.Start, row.start);
    EXPECT_EQ(year.End, row.end);
    EXPECT_EQ(year.MovedFromLeapDay, row.moved);
  }
  // The Wednesday-first week plan: Saturday's item covers Saturday to Tuesday.
  const TScheduleWeekItem week = ScheduleAt(project, nullptr, at("2024-01-02")).Week;
  EXPECT_EQ(week.FirstDay, 5);
  EXPECT_EQ(week.LastDay, 1);
}

TEST_F(ScheduleAtTest, AnItemOnTheSameDueDayAsAnotherNeverRuns) {
  // In 2023 both 29.02 (due 1 March) and a new 01.03 item start on 1 March.
  TYearPlan& year = project.YearPlan();
  ASSERT_NE(year.InsertItemAfter(1), nullptr);  // 01.03
  year.YearItem(2)->SetLink(project.WeekPlans().Plan(0));
  EXPECT_EQ(ScheduleAt(project, nullptr, at("2023-03-01")).Year.Index, 2);
  EXPECT_EQ(ScheduleAt(project, nullptr, at("2024-03-01")).Year.Index, 2);
  EXPECT_EQ(ScheduleAt(project, nullptr, at("2024-02-29")).Year.Index, 1);
  EXPECT_EQ(ScheduleAt(project, nullptr, at("2024-02-29")).Year.End, 2024y / February / 29);
}

TEST_F(ScheduleAtTest, UnderTheExtendedYearPlanRelativeItemsRunOnceADayAtTheirHour) {
  project.SetOption(poExpandYearPlan, true);
  const TScheduleAt morning = ScheduleAt(project, nullptr, at("2024-02-29T10:45"));
  EXPECT_EQ(morning.Item.Index, 0);
  EXPECT_FALSE(morning.Item.Hourly);
  EXPECT_TRUE(morning.Item.StoredRelative);
  EXPECT_EQ(morning.Item.SwitchedAt, 0);
  EXPECT_EQ(ScheduleAt(project, nullptr, at("2024-02-29T12:30")).Item.Index, 1);
  // Cycles are numbered from 0 there.
  EXPECT_EQ(scheduleCycleName(project, morning.Item.Cycle), "Выходные (#1)");
  project.SetOption(poExpandYearPlan, false);
  EXPECT_EQ(scheduleCycleName(project, morning.Item.Cycle), "Выходные (#2)");
}

TEST_F(ScheduleAtTest, TheStripListsEachChangeOfTheCycleFromMidnight) {
  const auto strip = [this](year_month_day date) {
    std::vector<std::pair<int, std::string>> changes;
    for (const TCycleChange& change : DayStrip(project, date))
      changes.emplace_back(change.Minute, nameOf(change.Cycle));
    return changes;
  };
  using TChanges = std::vector<std::pair<int, std::string>>;
  // 12:00 switches Будни in again: no change.
  EXPECT_EQ(strip(2024y / January / 10), (TChanges{{0, kYellow}, {6 * 60, "Будни"}, {22 * 60, "Ночь"}}));
  EXPECT_TRUE(DayStrip(project, 2024y / January / 10).front().FromPreviousDay);
  EXPECT_EQ(strip(2024y / January / 13), (TChanges{{0, "Ночь"}, {8 * 60, "Выходные"}, {23 * 60, kYellow}}));
  EXPECT_FALSE(DayStrip(project, 2024y / January / 13).front().FromPreviousDay);

  const TChanges hourly = strip(2024y / February / 29);
  ASSERT_EQ(hourly.size(), 48u);
  EXPECT_EQ(hourly[0], (std::pair<int, std::string>{0, "Выходные"}));
  EXPECT_EQ(hourly[1], (std::pair<int, std::string>{30, "Праздник"}));
  EXPECT_EQ(hourly[47], (std::pair<int, std::string>{23 * 60 + 30, "Праздник"}));

  // The strip and the point reading agree at every minute.
  for (const year_month_day date : {2024y / January / 10, 2024y / February / 29, 2023y / March / 1}) {
    const std::vector<TCycleChange> changes = DayStrip(project, date);
    std::size_t next = 0;
    for (int minute = 0; minute < 1440; ++minute) {
      while (next + 1 < changes.size() && changes[next + 1].Minute <= minute) ++next;
      ASSERT_EQ(ScheduleAt(project, nullptr, {date, minute}).Item.Cycle, changes[next].Cycle) << minute;
    }
  }
}

std::unique_ptr<TLIRModel> modelWithFlags(std::uint32_t flags) {
  TLIRModelData data;
  data.Description = "ЛИР-тест";
  data.Flags = flags;
  data.MaxWorkCycles = 16;
  data.MaxDayplanItems = 84;
  data.MaxYearplanItems = 63;
  return std::make_unique<TLIRModel>(data);
}

TEST_F(ScheduleAtTest, SaysWhatTheControllersModelWouldTakeAway) {
  const auto bare = modelWithFlags(0);
  const auto full = modelWithFlags(mfYearPlan | mfRelativeDayPlanTime);
  const TScheduleAt onBare = ScheduleAt(project, bare.get(), at("2024-02-29T10:10"));
  EXPECT_TRUE(onBare.YearItemBeyondModel) << "a model without year plan keeps the first item alone";
  EXPECT_TRUE(onBare.HourlyItemBeyondModel);
  const TScheduleAt onFull = ScheduleAt(project, full.get(), at("2024-02-29T10:10"));
  EXPECT_FALSE(onFull.YearItemBeyondModel);
  EXPECT_FALSE(onFull.HourlyItemBeyondModel);
  EXPECT_FALSE(ScheduleAt(project, bare.get(), at("2024-01-10T10:10")).YearItemBeyondModel) << "the first item stays";

  const std::vector<TScheduleLine> lines = scheduleLines(project, bare.get(), onBare);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].Value,
            "модель ЛИР-тест хранит не более 1 элемент(ов) годового плана: этот элемент не попадёт в конфигурацию.");
  EXPECT_EQ(lines.back().Value,
            "модель ЛИР-тест не поддерживает относительное время: перед построением конфигурации элементы станут "
            "абсолютными.");
}

TEST_F(ScheduleAtTest, LinesTellTheReadingOneFactEach) {
  const auto texts = [this](const char* moment) {
    std::vector<std::string> lines;
    for (const TScheduleLine& line : scheduleLines(project, nullptr, ScheduleAt(project, nullptr, at(moment)))) {
      lines.push_back(scheduleLineText(line));
    }
    return lines;
  };
  EXPECT_EQ(texts("2024-01-10T05:00"),
            (std::vector<std::string>{
                "Момент: 10.01.2024 05:00, среда",
                "Элемент годового плана: №1 с 10.01, период 10.01.2024–28.02.2024",
                "Недельный план: Обычная неделя (#1)",
                "Элемент недельного плана: №1, Пн–Пт",
                "Суточный план: Рабочий (#1)",
                "Элемент суточного плана: №3, 23:00, суточный план Выходной (#2), 09.01.2024",
                "Цикл: ЖМ (желтое мигание)",
                "Пояснение: суточный план ещё не переключался: работает цикл, включённый 09.01.2024 в 23:00.",
            }));
  EXPECT_EQ(texts("2023-03-01T10:10"),
            (std::vector<std::string>{
                "Момент: 01.03.2023 10:10, среда",
                "Элемент годового плана: №2 с 29.02, период 01.03.2023–06.03.2023",
                "Недельный план: Праздничная неделя (#2)",
                "Элемент недельного плана: №1, Ср–Пт",
                "Суточный план: Чередование (#3)",
                "Элемент суточного плана: №1, #00 (каждый час), включился в 10:00",
                "Цикл: Выходные (#2)",
                "Пояснение: в 2023 году нет 29 февраля: элемент годового плана на 29.02 действует с 01.03.",
                "Пояснение: элемент с относительным временем выполняется каждый час в 00 мин.; последний раз в 10:00.",
            }));
  const std::vector<std::string> newYear = texts("2024-01-01T00:00");
  EXPECT_EQ(newYear[1], "Элемент годового плана: №4 с 31.12, период 31.12.2023–09.01.2024");
  EXPECT_EQ(newYear[7],
            "Пояснение: дата раньше первого элемента годового плана в 2024 году: действует последний элемент, "
            "начавшийся 31.12.2023.");
  EXPECT_EQ(newYear[8],
            "Пояснение: Пн раньше первого элемента недельного плана: действует его последний элемент (с Сб).");

  std::vector<std::string> strip;
  for (const TScheduleLine& line : stripLines(project, 2024y / January / 10, DayStrip(project, 2024y / January / 10))) {
    strip.push_back(scheduleLineText(line));
  }
  EXPECT_EQ(strip, (std::vector<std::string>{"Сутки: 10.01.2024, среда",
                                             "Смена цикла: 00:00 ЖМ (желтое мигание) (с предыдущих суток)",
                                             "Смена цикла: 06:00 Будни (#1)", "Смена цикла: 22:00 Ночь (#3)"}));
}

TEST_F(ScheduleAtTest, APlanWithNothingToRunSaysSo) {
  project.YearPlan().Clear();
  const TScheduleAt run = ScheduleAt(project, nullptr, at("2024-05-05T12:00"));
  EXPECT_EQ(run.Year.Index, -1);
  EXPECT_EQ(run.Week.Index, -1);
  EXPECT_EQ(run.Item.Index, -1);
  EXPECT_EQ(run.Item.Cycle, nullptr);
  for (const TScheduleLine& line : scheduleLines(project, nullptr, run)) {
    if (line.Label != "Момент") {
      EXPECT_EQ(line.Value, "нет") << line.Label;
    }
  }
  const std::vector<TCycleChange> strip = DayStrip(project, 2024y / May / 5);
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_EQ(strip[0].Cycle, nullptr);
}

}  // namespace
}  // namespace lir
