#include "core/model/plans/ScheduleMoment.h"

#include <array>
#include <cctype>

#include "core/common/DayTime.h"
#include "core/common/Format.h"

namespace lir {

namespace {

constexpr int kLeapDayIndex = 59;  // 29 February of the reference year

constexpr std::array<const char*, 7> kWeekdayNames = {"понедельник", "вторник", "среда",      "четверг",
                                                      "пятница",     "суббота", "воскресенье"};
constexpr std::array<const char*, 7> kWeekdayShortNames = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

// The digits at pos as a number; nullopt when any of them is not a digit.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c) == 0) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<ScheduleMoment> parseScheduleMoment(std::string_view text) {
  constexpr std::size_t kDateLength = 10;    // YYYY-MM-DD
  constexpr std::size_t kMomentLength = 16;  // YYYY-MM-DDTHH:MM
  if (text.size() != kDateLength && text.size() != kMomentLength) return std::nullopt;
  const auto year = digits(text, 0, 4);
  const auto month = digits(text, 5, 2);
  const auto day = digits(text, 8, 2);
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  ScheduleMoment moment;
  moment.date = std::chrono::year{*year} / std::chrono::month{static_cast<unsigned>(*month)} /
                std::chrono::day{static_cast<unsigned>(*day)};
  if (*year < 1 || !moment.date.ok()) return std::nullopt;
  if (text.size() == kDateLength) return moment;
  const auto hour = digits(text, 11, 2);
  const auto minute = digits(text, 14, 2);
  if ((text[10] != 'T' && text[10] != ' ') || text[13] != ':' || !hour || !minute || *hour > 23 || *minute > 59) {
    return std::nullopt;
  }
  moment.minute = minutesOf(*hour, *minute);
  return moment;
}

int weekdayOf(std::chrono::year_month_day date) {
  // iso_encoding: Monday 1 … Sunday 7.
  return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding()) - 1;
}

std::chrono::year_month_day dueDateOf(std::chrono::year year, int dayIndex) {
  const DayMonth date = dayMonthOf(dayIndex).value_or(DayMonth{});
  if (dayIndex == kLeapDayIndex && !year.is_leap()) return year / std::chrono::March / 1;
  return year / std::chrono::month{static_cast<unsigned>(date.month)} /
         std::chrono::day{static_cast<unsigned>(date.day)};
}

std::string dateText(std::chrono::year_month_day date) {
  return sformat("%.2u.%.2u.%.4d", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                 static_cast<int>(date.year()));
}

std::string dayMonthText(std::chrono::year_month_day date) {
  return sformat("%.2u.%.2u", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()));
}

std::string minuteText(int minuteOfDay) { return sformat("%.2d:%.2d", minuteOfDay / 60, minuteOfDay % 60); }

std::string weekdayName(int weekday) {
  return weekday >= 0 && weekday < 7 ? kWeekdayNames[static_cast<std::size_t>(weekday)] : "";
}

std::string weekdayShortName(int weekday) {
  return weekday >= 0 && weekday < 7 ? kWeekdayShortNames[static_cast<std::size_t>(weekday)] : "";
}

}  // namespace lir
