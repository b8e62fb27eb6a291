#pragma once
// Small text rules of the passport: how a text goes into the data script the
// passport's pages read, how a date and a time are written there, and the
// default file name the save dialog proposes.

#include <string>
#include <string_view>

namespace lir {

class TLIRModel;

// A text for a quoted literal of the data script: backslash, double quote
// and single quote get a backslash before them, a carriage return and a line
// feed become \r and \n, and every other control character becomes \xHH, so
// no text of the project can end the literal early or break the line (one
// broken line makes the pages show nothing at all).
std::string scriptText(std::string_view utf8);

// The text with every control character replaced by a space: a line of the
// help project file must stay one line.
std::string singleLineText(std::string_view utf8);

// Leading and trailing blanks (spaces and tabs) removed.
std::string trimmedText(std::string_view text);

// A moment of local time, as the clock hands it to the passport.
struct TPassportTime {
  int Year = 2000;
  int Month = 1;   // 1..12
  int Day = 1;     // 1..31
  int Hour = 0;    // 0..23
  int Minute = 0;  // 0..59
};

// The system's clock, in local time.
TPassportTime currentPassportTime();

// "dd.mm.yyyy hh:nn", 24-hour clock.
std::string passportTimeText(const TPassportTime& time);

// The first date of a year-plan period as the pages show it: the two-digit
// day and the month's name in the genitive ("01 мая", "15 марта"); empty for
// a day index that is no date of the reference year.
std::string yearPlanDateText(int dayIndex);

// The name the save dialog proposes: the project file's name without folder
// and extension when the project has a file; otherwise the project name,
// followed by "_" and the first controller's model name when there is one.
// The extension (".chm") is appended, then the characters a file name cannot
// hold are removed.
std::string defaultPassportFileName(std::string_view projectPath, std::string_view projectName,
                                    const TLIRModel* firstModel, std::string_view extension);

}  // namespace lir
