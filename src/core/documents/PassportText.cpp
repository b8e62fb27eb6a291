/*
 * Holds the small text helpers of the passport: escaping for script literals, flattening to one
 * line, trimming, the local clock and its text form, year-plan date names and the proposed file
 * name. The functions do not depend on each other. The control test that escaping and flattening
 * share treats bytes below 0x20 and 0x7F as control, so UTF-8 multibyte sequences pass through
 * unchanged.
 */
#include "core/documents/PassportText.h"

#include <array>
#include <ctime>

#include "core/common/DayTime.h"
#include "core/common/FileNames.h"
#include "core/common/Format.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// The months in the genitive, as a date "of May" is written.
constexpr std::array<const char*, 12> kMonthsGenitive = {
    "января", "февраля", "марта",    "апреля",  "мая",    "июня",
    "июля",   "августа", "сентября", "октября", "ноября", "декабря",
};

}  // namespace

std::string scriptText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    // The text He said "go" becomes He said \"go\", and a tab becomes \x09.
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        if (isControl(b)) {
          // Two uppercase hex digits: byte 0x1B gives \x1B.
          out += sformat("\\x%02X", b);
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string singleLineText(std::string_view utf8) {
  std::string out(utf8);
  for (char& c : out) {
    // Replaced in place one byte for one, so the length never changes.
    if (isControl(static_cast<unsigned char>(c))) c = ' ';
  }
  return out;
}

std::string trimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // An empty text, or one of blanks only, gives an empty string.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

TPassportTime currentPassportTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string passportTimeText(const TPassportTime& time) {
  // Day first, all fields zero-padded, the year with four digits.
  return sformat("%02d.%02d.%04d %02d:%02d", time.Day, time.Month, time.Year, time.Hour, time.Minute);
}

std::string yearPlanDateText(int dayIndex) {
  const std::optional<DayMonth> date = dayMonthOf(dayIndex);
  if (!date) return {};
  // The month is 1-based, so month 5 picks the fifth name in the list.
  return sformat("%02d %s", date->day, kMonthsGenitive[static_cast<std::size_t>(date->month - 1)]);
}

std::string defaultPassportFileName(std::string_view projectPath, std::string_view projectName,
                                    const TLIRModel* firstModel, std::string_view extension) {
  std::string name;
  if (!projectPath.empty()) {
    // Only '/' is taken as a folder separator. The extension is cut at the last dot of the file
    // part, so Cross.v2.lir gives Cross.v2.
    const std::size_t slash = projectPath.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? projectPath : projectPath.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    name = std::string(file);
  } else {
    name = std::string(projectName);
    if (firstModel != nullptr) {
      // A composite model adds its model name, any other model its description.
      name += "_" + (firstModel->Composite() ? firstModel->ModelName() : firstModel->Description());
    }
  }
  // Cleaning comes after the extension is appended, so it applies to the whole name.
  return cleanFileName(name + std::string(extension));
}

}  // namespace lir
