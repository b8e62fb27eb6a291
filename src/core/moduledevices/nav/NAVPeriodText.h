#pragma once
// How a message's repeat period is shown: "по умолчанию" for 0, otherwise
// the largest of weeks, days, hours and minutes that divides it exactly, with
// the Russian plural form of its count ("1 день", "2 часа", "90 минут",
// "11 недель", "21 день").

#include <cstdint>
#include <string>

namespace lir {

std::string navPeriodText(std::uint16_t minutes);

}  // namespace lir
