// lirconf schedule, run as the user runs it: the reading and the day's strip
// one fact per line, the controller's model in the explanations, and a wrong
// moment or controller refused with a clear message and a non-zero exit code.

#include <gtest/gtest.h>

#include <string>

#include "core/common/AtomicFile.h"
#include "tests/core/model/plans/ScheduleTestProject.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using TRun = test::TLirconfRun;

class ScheduleCommandLineTest : public ::testing::Test {
 protected:
  test::TScratchFolder scratch{"lirconf-schedule"};

  static TRun run(const std::string& arguments) {
    return test::runLirconf("schedule " + arguments + " --dir '" + test::sampleModelFolder() + "'");
  }

  // The calendar of ScheduleTestProject.h on controllers of the model.
  std::string calendar(const std::string& name, int internalId, int controllers) {
    TProject project;
    // The plans first: a model without year plan would refuse them.
    test::buildScheduleCalendar(project);
    for (int c = 0; c < controllers; ++c) project.AddController(test::sampleModel(internalId), TModelOrigin::Menu);
    const std::string path = scratch.file(name);
    EXPECT_EQ(saveFileAtomically(path, test::saved(project)), "");
    return "'" + path + "'";
  }
};

TEST_F(ScheduleCommandLineTest, PrintsTheReadingAndTheDaysStrip) {
  const std::string path = calendar("calendar.lir", 23, 2);  // ЛИР-3.2НМ: year plan and relative time
  const TRun schedule = run(path + " --at 2024-01-10T05:00");
  EXPECT_EQ(schedule.ExitCode, 0) << schedule.Err;
  EXPECT_EQ(schedule.Err, "");
  EXPECT_EQ(schedule.Out,
            "Контроллер: 0, ЛИР-3.2НМ\n"
            "Момент: 10.01.2024 05:00, среда\n"
            "Элемент годового плана: №1 с 10.01, период 10.01.2024–28.02.2024\n"
            "Недельный план: Обычная неделя (#1)\n"
            "Элемент недельного плана: №1, Пн–Пт\n"
            "Суточный план: Рабочий (#1)\n"
            "Элемент суточного плана: №3, 23:00, суточный план Выходной (#2), 09.01.2024\n"
            "Цикл: ЖМ (желтое мигание)\n"
            "Пояснение: суточный план ещё не переключался: работает цикл, включённый 09.01.2024 в 23:00.\n"
            "Сутки: 10.01.2024, среда\n"
            "Смена цикла: 00:00 ЖМ (желтое мигание) (с предыдущих суток)\n"
            "Смена цикла: 06:00 Будни (#1)\n"
            "Смена цикла: 22:00 Ночь (#3)\n");

  // A date alone is its midnight; the second controller is asked by number.
  const TRun second = run("--controller 1 " + path + " --at 2024-01-13");
  EXPECT_EQ(second.ExitCode, 0) << second.Err;
  EXPECT_EQ(second.Out.rfind("Контроллер: 1, ЛИР-3.2НМ\nМомент: 13.01.2024 00:00, суббота\n", 0), 0u) << second.Out;
  EXPECT_NE(second.Out.find("\nЦикл: Ночь (#3)\n"), std::string::npos) << second.Out;
}

TEST_F(ScheduleCommandLineTest, TheModelsLimitsAreExplained) {
  // ЛИР-3.1М has a year plan but no relative time. (A year plan longer than
  // the model keeps does not even open; the core test covers that reading.)
  const TRun schedule = run(calendar("lir31m.lir", 12, 1) + " --at 2024-02-29T10:10");
  EXPECT_EQ(schedule.ExitCode, 0) << schedule.Err;
  EXPECT_EQ(schedule.Out.rfind("Контроллер: 0, ЛИР-3.1М\n", 0), 0u) << schedule.Out;
  EXPECT_NE(schedule.Out.find("\nПояснение: модель ЛИР-3.1М не поддерживает относительное время: перед построением "
                              "конфигурации элементы станут абсолютными.\n"),
            std::string::npos)
      << schedule.Out;

  const TRun bare = run(calendar("bare.lir", 11, 0) + " --at 2024-02-29T10:10");
  EXPECT_EQ(bare.ExitCode, 0) << bare.Err;
  EXPECT_EQ(bare.Out.rfind("Контроллер: нет\n", 0), 0u) << bare.Out;
  EXPECT_EQ(bare.Out.find("модель"), std::string::npos) << "no model, nothing it would take away";
}

TEST_F(ScheduleCommandLineTest, WrongMomentsControllersAndFilesAreRefused) {
  const std::string path = calendar("calendar.lir", 23, 1);
  for (const char* moment : {"2023-02-29", "2024-01-10T24:00", "10.01.2024", "2024-01-10T5:00", "завтра"}) {
    const TRun wrong = run(path + " --at '" + moment + "'");
    EXPECT_EQ(wrong.ExitCode, 2) << moment;
    EXPECT_EQ(wrong.Out, "") << moment;
    EXPECT_NE(wrong.Err.find(std::string("lirconf schedule: неверный момент «") + moment + "»"), std::string::npos)
        << wrong.Err;
  }
  const TRun noMoment = run(path);
  EXPECT_EQ(noMoment.ExitCode, 2);
  EXPECT_EQ(noMoment.Err.rfind("Использование: lirconf schedule", 0), 0u) << noMoment.Err;

  const TRun noController = run("--controller 1 " + path + " --at 2024-01-10");
  EXPECT_EQ(noController.ExitCode, 1);
  EXPECT_EQ(noController.Err, "lirconf schedule: в проекте 1 контроллер(ов), контроллера 1 нет.\n");
  EXPECT_EQ(run("--controller x " + path + " --at 2024-01-10").ExitCode, 2);

  const TRun missing = run("'" + scratch.file("missing.lir") + "' --at 2024-01-10");
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("lirconf schedule: "), std::string::npos);
}

}  // namespace
}  // namespace lir
