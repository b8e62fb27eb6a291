// The small text rules of the passport: literals, dates and the file name.
#include <gtest/gtest.h>

#include <string>

#include "core/documents/PassportText.h"
#include "tests/core/support/TrendTestModels.h"

namespace lir {
namespace {

TEST(PassportText, ScriptTextEscapesWhatCouldEndALiteralOrALine) {
  EXPECT_EQ(scriptText("Мира"), "Мира");
  EXPECT_EQ(scriptText("a\\b\"c'd"), "a\\\\b\\\"c\\'d");
  EXPECT_EQ(scriptText("a\r\nb"), "a\\r\\nb");
  EXPECT_EQ(scriptText(std::string("a\x01\tb\x7F", 5)), "a\\x01\\x09b\\x7F");
  EXPECT_EQ(singleLineText("a\r\nb\tc"), "a  b c");
}

TEST(PassportText, DatesAndTimes) {
  EXPECT_EQ(passportTimeText({2026, 3, 5, 9, 7}), "05.03.2026 09:07");
  EXPECT_EQ(passportTimeText({1999, 12, 31, 23, 59}), "31.12.1999 23:59");
  const struct {
    int day;
    const char* text;
  } dates[] = {
      {0, "01 января"},   {31, "01 февраля"}, {59, "29 февраля"}, {60, "01 марта"},  {91, "01 апреля"},
      {121, "01 мая"},    {152, "01 июня"},   {182, "01 июля"},   {213, "01 августа"}, {244, "01 сентября"},
      {274, "01 октября"}, {305, "01 ноября"}, {365, "31 декабря"}, {-1, ""},          {366, ""},
  };
  for (const auto& d : dates) EXPECT_EQ(yearPlanDateText(d.day), d.text) << d.day;
}

TEST(PassportText, DefaultFileName) {
  auto model = test::makeModel({test::P}, "ЛИР-3.2Н");
  // From the project's file: no folder, no extension.
  EXPECT_EQ(defaultPassportFileName("/home/u/проекты/Мира.v2.lir", "Перекресток", model.get(), ".chm"), "Мира.v2.chm");
  EXPECT_EQ(defaultPassportFileName("/home/u.d/Мира", "Перекресток", model.get(), ".chm"), "Мира.chm");
  // From the project's name and the first model; what a file name cannot
  // hold goes.
  EXPECT_EQ(defaultPassportFileName("", "Мира/Ленина: \"ул\"\n*?|<>\\", model.get(), ".chm"),
            "МираЛенина ул_ЛИР-3.2Н.chm");
  EXPECT_EQ(defaultPassportFileName("", "Мира", nullptr, ".pdf"), "Мира.pdf");
}

}  // namespace
}  // namespace lir
