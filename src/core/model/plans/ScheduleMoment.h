#pragma once
// A moment as a controller's clock sees it: a calendar date and a minute of
// the day. Plans name days of the reference year 2000 and weekdays; these
// helpers place a real date among them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace lir {

struct ScheduleMoment {
  std::chrono::year_month_day date{};
  int minute = 0;  // 0..1439

  bool operator==(const ScheduleMoment&) const = default;
};

// "YYYY-MM-DD" (00:00) or "YYYY-MM-DDTHH:MM" (a blank may stand for the T);
// nullopt for anything else, a date the calendar does not have (2023-02-29)
// or a time past 23:59.
std::optional<ScheduleMoment> parseScheduleMoment(std::string_view text);

// 0 = Monday … 6 = Sunday, as week plans count.
int weekdayOf(std::chrono::year_month_day date);

// The date in the year on which a plan item of the reference day index is
// first due: its own day and month, or 1 March for 29.02 in a year without
// it (its controller never sees that date and switches on the day after).
// dayIndex 0..365.
std::chrono::year_month_day dueDateOf(std::chrono::year year, int dayIndex);

// "dd.mm.yyyy", "dd.mm", "HH:MM".
std::string dateText(std::chrono::year_month_day date);
std::string dayMonthText(std::chrono::year_month_day date);
std::string minuteText(int minuteOfDay);
// "понедельник" … "воскресенье"; "Пн" … "Вс" for 0 … 6.
std::string weekdayName(int weekday);
std::string weekdayShortName(int weekday);

}  // namespace lir
