// The "Что работает в…" box of the plan pages: folded out of the way until
// opened, then the reading and the day's strip for the moment picked, read
// again after every change of the moment or the project.
#include <QDateTimeEdit>
#include <QLabel>
#include <QToolButton>
#include <memory>

#include "gui/model/plans/CycleStrip.h"
#include "gui/model/plans/DayPlansPage.h"
#include "gui/model/plans/ScheduleBox.h"
#include "gui/model/plans/WeekPlansPage.h"
#include "gui/model/plans/YearPlanPage.h"
#include "tests/core/model/plans/ScheduleTestProject.h"
#include "tests/gui/support/PageFixture.h"
#include "tests/gui/support/Rendering.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

// A new reading asks its parent for a new layout, which asks its own parent
// in turn, one posted request per level, before the picture is what a user
// sees.
void settleLayouts() {
  for (int level = 0; level < 5; ++level) QApplication::processEvents();
}

QStringList labelsOf(const TCycleStrip& strip) {
  QStringList labels;
  for (const TStripPiece& piece : strip.pieces()) labels << QStringLiteral("%1 %2").arg(piece.minute).arg(piece.label);
  return labels;
}

class ScheduleBoxTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(lir::test::buildScheduleCalendar(project()));
  }

  template <class Page>
  std::unique_ptr<Page> makePage() {
    auto page = std::make_unique<Page>(host);
    page->resize(640, 560);
    page->show();
    QApplication::processEvents();
    return page;
  }
};

TEST_F(ScheduleBoxTest, StaysFoldedUntilOpenedThenReadsTheMomentPicked) {
  auto page = makePage<TDayPlansPage>();
  TScheduleBox& box = page->scheduleBox();
  EXPECT_FALSE(box.isOpen());
  EXPECT_FALSE(box.momentEdit().isVisible()) << "the editing tree keeps the room";
  EXPECT_TRUE(box.momentEdit().calendarPopup());

  box.setMoment(QDateTime(QDate(2024, 1, 10), QTime(5, 0)));
  EXPECT_EQ(box.readingText(), "") << "a folded box reads nothing";
  QTest::mouseClick(box.findChild<QToolButton*>(QStringLiteral("scheduleToggle")), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(box.isOpen());
  EXPECT_TRUE(box.momentEdit().isVisible());
  EXPECT_EQ(box.readingText(),
            "Момент: 10.01.2024 05:00, среда\n"
            "Элемент годового плана: №1 с 10.01, период 10.01.2024–28.02.2024\n"
            "Недельный план: Обычная неделя (#1)\n"
            "Элемент недельного плана: №1, Пн–Пт\n"
            "Суточный план: Рабочий (#1)\n"
            "Элемент суточного плана: №3, 23:00, суточный план Выходной (#2), 09.01.2024\n"
            "Цикл: ЖМ (желтое мигание)\n"
            "Пояснение: суточный план ещё не переключался: работает цикл, включённый 09.01.2024 в 23:00.");
  EXPECT_EQ(labelsOf(box.strip()), (QStringList{"0 ЖМ (желтое мигание)", "360 Будни (#1)", "1320 Ночь (#3)"}));
  EXPECT_TRUE(box.strip().toolTip().contains("Смена цикла: 06:00 Будни (#1)"));

  // Typing another moment reads again.
  box.momentEdit().setDateTime(QDateTime(QDate(2024, 2, 29), QTime(10, 45)));
  EXPECT_TRUE(box.readingText().contains("\nЦикл: Праздник (#4)\n")) << box.readingText().toStdString();
  EXPECT_EQ(box.strip().pieces().size(), 48u);

  settleLayouts();
  EXPECT_GE(box.findChild<QLabel*>(QStringLiteral("scheduleReading"))->height(), 8 * box.fontMetrics().height())
      << "every line of the reading shows";
  EXPECT_FALSE(isBlank(box.grab().toImage()));
  saveScreenshot(*page, QStringLiteral("schedule-box"));
}

TEST_F(ScheduleBoxTest, FollowsTheProjectAfterThePagesOwnEditsAndOthers) {
  auto page = makePage<TDayPlansPage>();
  TScheduleBox& box = page->scheduleBox();
  box.setOpen(true);
  box.setMoment(QDateTime(QDate(2024, 1, 10), QTime(7, 0)));
  ASSERT_TRUE(box.readingText().contains("\nЦикл: Будни (#1)")) << box.readingText().toStdString();

  // The page's own delete: the 06:00 item of "Рабочий" goes.
  page->select({0, 0});
  ASSERT_TRUE(page->canDelete());
  page->deleteItem();
  EXPECT_TRUE(box.readingText().contains("\nЦикл: ЖМ (желтое мигание)")) << box.readingText().toStdString();
  EXPECT_EQ(labelsOf(box.strip()), (QStringList{"0 ЖМ (желтое мигание)", "720 Будни (#1)", "1320 Ночь (#3)"}));

  // Another page renamed the cycle; the window refreshes this one.
  project().Cycles().Cycle(0)->SetName("Рабочие дни");
  page->refresh();
  EXPECT_EQ(box.strip().pieces()[1].label, "Рабочие дни (#1)");
}

TEST_F(ScheduleBoxTest, EveryPlanPageHasOne) {
  const QDateTime moment(QDate(2024, 1, 1), QTime(0, 0));
  const auto reading = [&moment](TPlanPage& page) {
    page.scheduleBox().setOpen(true);
    page.scheduleBox().setMoment(moment);
    return page.scheduleBox().readingText();
  };
  auto day = makePage<TDayPlansPage>();
  auto week = makePage<TWeekPlansPage>();
  auto year = makePage<TYearPlanPage>();
  QApplication::processEvents();
  const QString text = reading(*day);
  EXPECT_TRUE(text.contains("Элемент годового плана: №4 с 31.12, период 31.12.2023–09.01.2024")) << text.toStdString();
  EXPECT_EQ(reading(*week), text);
  EXPECT_EQ(reading(*year), text);
  settleLayouts();
  saveScreenshot(*year, QStringLiteral("schedule-box-year"));
}

}  // namespace
}  // namespace lir::gui::test
