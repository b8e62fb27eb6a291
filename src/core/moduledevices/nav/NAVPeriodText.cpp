#include "core/moduledevices/nav/NAVPeriodText.h"

namespace lir {

namespace {

struct TPeriodUnit {
  unsigned Minutes;
  const char* One;   // 1, 21, 31, ...
  const char* Few;   // 2-4, 22-24, ...
  const char* Many;  // 0, 5-20, 25-30, ...
};

constexpr TPeriodUnit kUnits[] = {
    {10080, "неделя", "недели", "недель"},
    {1440, "день", "дня", "дней"},
    {60, "час", "часа", "часов"},
    {1, "минута", "минуты", "минут"},
};

// The teens take the "many" form whatever their last digit: 11 часов, not
// 11 час.
const char* pluralForm(unsigned n, const TPeriodUnit& unit) {
  if (n % 100 >= 11 && n % 100 <= 14) return unit.Many;
  switch (n % 10) {
    case 1:
      return unit.One;
    case 2:
    case 3:
    case 4:
      return unit.Few;
    default:
      return unit.Many;
  }
}

}  // namespace

std::string navPeriodText(std::uint16_t minutes) {
  if (minutes == 0) return "по умолчанию";
  for (const TPeriodUnit& unit : kUnits) {
    if (minutes % unit.Minutes != 0) continue;
    const unsigned n = minutes / unit.Minutes;
    return std::to_string(n) + " " + pluralForm(n, unit);
  }
  return {};  // not reached: every period is a whole number of minutes
}

}  // namespace lir
