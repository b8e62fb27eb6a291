// The pages of the audible-signal devices and the sound informer, worked
// through the window as the user works them: each kind's pages, the plans
// edited in their trees, the capacity of the image refused with its message,
// the sounds loaded from WAV files and the programs with their timeline.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QToolBar>

#include "core/shell/NavigationPages.h"
#include "gui/shell/WarningsDock.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/sounddevices/CheeperDatedPages.h"
#include "gui/sounddevices/CheeperDayPlansPage.h"
#include "gui/sounddevices/CheeperDevicePage.h"
#include "gui/sounddevices/CheeperWeekPlansPage.h"
#include "gui/sounddevices/SoundPlayer.h"
#include "gui/sounddevices/SoundProgramsPage.h"
#include "gui/sounddevices/SoundTimelineView.h"
#include "gui/sounddevices/SoundsPage.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/gui/sounddevices/CheeperWindowFixture.h"

namespace lir::gui::test {
namespace {

using P = TNavigationPage;

QStringList navigationCaptions(TMainForm& form) {
  QStringList captions;
  for (QAction* action : form.navigationBar()->actions()) captions << action->text();
  return captions;
}

struct TKindPages {
  DeviceKind kind;
  const char* name;
  QStringList buttons;
};

class CheeperKindPages : public CheeperWindowFixture, public ::testing::WithParamInterface<TKindPages> {};

// Every kind opens on its device page, shows its buttons, and each page is
// made from the device's defaults.
TEST_P(CheeperKindPages, NewDeviceShowsItsPages) {
  const TKindPages& expected = GetParam();
  form->chooseDevice(expected.kind);
  ASSERT_NE(form->cheeperSlot(), nullptr);
  EXPECT_EQ(int(device().Kind()), int(expected.kind));
  EXPECT_EQ(navigationCaptions(*form), expected.buttons);
  EXPECT_EQ(form->windowTitle().section(QStringLiteral(" - "), 1), QStringLiteral("Новый проект"));
  auto& devicePage = page<TCheeperDevicePage>(P::Device);
  EXPECT_TRUE(devicePage.seasonTimeBox().isChecked());
  EXPECT_EQ(devicePage.volumeEdit().value(), 100);
  EXPECT_EQ(devicePage.soundTypeBox().isVisible(), expected.kind == DeviceKind(8));
  QApplication::processEvents();
  saveScreenshot(*form, QStringLiteral("cheeper-%1-device").arg(expected.name));
  auto& days = page<TCheeperDayPlansPage>(P::DeviceDayPlans);
  // The plain defaults: one plan with one moment at 00:00.
  ASSERT_EQ(days.tree().topLevelItemCount(), 1);
  EXPECT_EQ(days.tree().topLevelItem(0)->child(0)->text(TCheeperDayPlansPage::kTimeColumn), QStringLiteral("00:00"));
  EXPECT_EQ(days.tree().columnCount(), device().Kind() == TCheeperKind::SoundInformer    ? 6
                                       : device().Kind() == TCheeperKind::PedestrianSound ? 5
                                                                                          : 4);
  saveScreenshot(*form, QStringLiteral("cheeper-%1-dayplans").arg(expected.name));
  auto& weeks = page<TCheeperWeekPlansPage>(P::DeviceWeekPlans);
  saveScreenshot(*form, QStringLiteral("cheeper-%1-weekplans").arg(expected.name));
  EXPECT_EQ(weeks.tree().isColumnHidden(TCheeperWeekPlansPage::kNameColumn), !HasPlanLists(device().Kind()));
  if (HasPlanLists(device().Kind())) {
    EXPECT_EQ(page<TCheeperHolidaysPage>(P::DeviceHolidays).tree().topLevelItemCount(), 12);
    EXPECT_EQ(page<TCheeperYearPlanPage>(P::DeviceYearPlan).tree().topLevelItem(0)->text(0), QStringLiteral("01.01"));
  }
  if (HasSounds(device().Kind())) {
    auto& sounds = page<TSoundsPage>(P::Sounds);
    ASSERT_EQ(sounds.tree().topLevelItemCount(), 2);
    EXPECT_EQ(sounds.tree().topLevelItem(0)->text(TSoundsPage::kInfoColumn), QStringLiteral("Файл не загружен"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CheeperKindPages,
    ::testing::Values(
        TKindPages{DeviceKind(1), "vez1", {"ВЕЗ", "Суточные планы", "Недельные планы"}},
        TKindPages{DeviceKind(2), "vtlg1", {"ВТЛГ", "Суточные планы", "Недельные планы"}},
        TKindPages{DeviceKind(8), "vez1m",
                   {"ВЕЗМ", "Суточные планы", "Недельные планы", "Годовой план", "Праздники"}},
        TKindPages{DeviceKind(14), "ven5",
                   {"ВЕН-5", "Суточные планы", "Недельные планы", "Годовой план", "Праздники", "Речевой информатор",
                    "Речевые программы (зел)", "Речевые программы (крас)"}}),
    [](const auto& info) { return std::string(info.param.name); });

class CheeperPages : public CheeperWindowFixture {};

// The add rule of the day plans through the toolbar, the time and volume
// editors, and the device page's settings: every change marks the project.
TEST_F(CheeperPages, DayPlanMomentsAreAddedAndEditedInTheTree) {
  form->chooseDevice(DeviceKind(14));
  auto& days = page<TCheeperDayPlansPage>(P::DeviceDayPlans);
  TCheeperDayPlan& plan = *device().DayPlans().First();
  days.tree().setCurrentItem(rowOf(days, plan.DayItem(0)), TCheeperDayPlansPage::kTimeColumn);
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(plan.Count(), 2);
  EXPECT_EQ(plan.DayItem(1)->Time(), 60);
  EXPECT_TRUE(form->isModified());

  editCell(days, rowOf(days, plan.DayItem(1)), TCheeperDayPlansPage::kTimeColumn, QTime(6, 30));
  EXPECT_EQ(plan.DayItem(1)->Time(), 6 * 60 + 30);
  editCell(days, rowOf(days, plan.DayItem(1)), TCheeperDayPlansPage::kFirstValueColumn + 2, 35);
  EXPECT_EQ(plan.DayItem(1)->SpeechVolume(), 35);
  EXPECT_EQ(rowOf(days, plan.DayItem(1))->text(TCheeperDayPlansPage::kFirstValueColumn + 2), QStringLiteral("35 %"));
  // A time beyond the next moment's is not offered: the editor stops at 23:59
  // for the last one, and the first stays before the second.
  editCell(days, rowOf(days, plan.DayItem(0)), TCheeperDayPlansPage::kTimeColumn, QTime(7, 0));
  EXPECT_LT(plan.DayItem(0)->Time(), plan.DayItem(1)->Time());

  // The plan row: a new plan, its name typed.
  days.tree().setCurrentItem(rowOf(days, &plan), TCheeperDayPlansPage::kNameColumn);
  editCell(days, rowOf(days, &plan), TCheeperDayPlansPage::kNameColumn, QStringLiteral("Будни"));
  EXPECT_EQ(plan.Name(), "Будни");
  days.tree().setCurrentItem(nullptr);
  form->mainActions().actPlus->trigger();
  EXPECT_EQ(device().DayPlans().Count(), 2);
  // A plan in use by the week plan cannot go; the new one can.
  days.tree().setCurrentItem(rowOf(days, &plan));
  EXPECT_FALSE(form->mainActions().actMinus->isEnabled());
  days.tree().setCurrentItem(rowOf(days, device().DayPlans().Items(1)));
  EXPECT_TRUE(form->mainActions().actMinus->isEnabled());
  form->mainActions().actMinus->trigger();
  EXPECT_EQ(device().DayPlans().Count(), 1);

  auto& settings = page<TCheeperDevicePage>(P::Device);
  settings.studyBox().click();
  EXPECT_TRUE(device().Study);
  settings.volumeEdit().setValue(40);
  EXPECT_EQ(device().GeneralVolume(), 40);
}

// The image of the older kinds holds 512 bytes: the addition that would
// outgrow it is refused with the device's message and changes nothing.
TEST_F(CheeperPages, AdditionBeyondTheImageIsRefused) {
  form->chooseDevice(DeviceKind(1));
  auto& days = page<TCheeperDayPlansPage>(P::DeviceDayPlans);
  int added = 0;
  while (boxes.shown().empty() && added < 200) {
    days.tree().setCurrentItem(nullptr);
    form->mainActions().actPlus->trigger();
    ++added;
  }
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(lastBoxText(), QStringLiteral("Нельзя добавить элемент, т.к. будет превышение доступной памяти ВЕЗ (512 байт)."));
  // The one the box refused is not there.
  EXPECT_EQ(device().DayPlans().Count(), added);
  EXPECT_EQ(days.tree().topLevelItemCount(), added);
}

// Weekdays, the week plans of the newer kinds, the year plan and the
// holidays with their menus.
TEST_F(CheeperPages, WeekYearAndHolidayRowsFollowTheirRules) {
  form->chooseDevice(DeviceKind(8));
  auto& weeks = page<TCheeperWeekPlansPage>(P::DeviceWeekPlans);
  TCheeperWeekPlan& week = *device().WeekPlans().First();
  weeks.tree().setCurrentItem(rowOf(weeks, week.WeekItem(0)), TCheeperWeekPlansPage::kDayColumn);
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(week.Count(), 2);
  EXPECT_EQ(week.WeekItem(1)->Day(), 1);
  chooseInCell(weeks, rowOf(weeks, week.WeekItem(1)), TCheeperWeekPlansPage::kDayColumn, QStringLiteral("Сб"));
  EXPECT_EQ(week.WeekItem(1)->Day(), 5);
  EXPECT_EQ(rowOf(weeks, week.WeekItem(1))->text(TCheeperWeekPlansPage::kDayColumn), QStringLiteral("Сб"));
  // A new week plan from its row; it cannot go while the year plan uses it.
  weeks.tree().setCurrentItem(rowOf(weeks, &week));
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(device().WeekPlans().Count(), 2);
  TCheeperWeekPlan& second = *device().WeekPlans().Items(1);

  auto& year = page<TCheeperYearPlanPage>(P::DeviceYearPlan);
  year.tree().setCurrentItem(year.tree().topLevelItem(0));
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(device().YearPlan().Count(), 2);
  EXPECT_EQ(device().YearPlan().YearItem(1)->Day(), 1);  // 02.01, the first free date
  chooseInCell(year, rowOf(year, device().YearPlan().YearItem(1)), TCheeperYearPlanPage::kWeekPlanColumn,
               QStringLiteral("Новый недельный план [#2]"));
  EXPECT_EQ(device().YearPlan().YearItem(1)->WeekPlan(), &second);
  editCell(year, rowOf(year, device().YearPlan().YearItem(1)), TCheeperYearPlanPage::kDateColumn, QDate(2000, 6, 1));
  EXPECT_EQ(rowOf(year, device().YearPlan().YearItem(1))->text(0), QStringLiteral("01.06"));
  auto& weeksAgain = page<TCheeperWeekPlansPage>(P::DeviceWeekPlans);
  weeksAgain.tree().setCurrentItem(rowOf(weeksAgain, &second));
  EXPECT_FALSE(form->mainActions().actMinus->isEnabled());
  EXPECT_EQ(form->mainActions().actMinus->toolTip(), QStringLiteral("план используется в годовом плане"));

  auto& holidays = page<TCheeperHolidaysPage>(P::DeviceHolidays);
  THoliday* first = device().Holidays().Holiday(0);
  chooseInCell(holidays, rowOf(holidays, first), TCheeperHolidaysPage::kDayPlanColumn,
               QStringLiteral("Новый суточный план [#1]"));
  EXPECT_EQ(first->DayPlan(), device().DayPlans().First());
  editCell(holidays, rowOf(holidays, first), TCheeperHolidaysPage::kNameColumn, QStringLiteral("Мой праздник"));
  EXPECT_EQ(first->Name, "Мой праздник");
  chooseInCell(holidays, rowOf(holidays, first), TCheeperHolidaysPage::kDayPlanColumn, QStringLiteral("[нет]"));
  EXPECT_EQ(first->DayPlan(), nullptr);
  EXPECT_EQ(rowOf(holidays, first)->text(TCheeperHolidaysPage::kDayPlanColumn), QStringLiteral("[нет]"));
}

// The check the image needs (no date twice) is listed under the pages as
// soon as it fails, and its line leads to the page.
TEST_F(CheeperPages, FailedDeviceCheckIsAWarning) {
  form->chooseDevice(DeviceKind(8));
  EXPECT_EQ(form->warningCount(), 0);
  auto& year = page<TCheeperYearPlanPage>(P::DeviceYearPlan);
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(device().YearPlan().Count(), 2);
  editCell(year, rowOf(year, device().YearPlan().YearItem(1)), TCheeperYearPlanPage::kDateColumn, QDate(2000, 1, 1));
  ASSERT_EQ(form->warningCount(), 1);
  form->showPage(P::Device);
  emit form->warningsDock()->warningActivated(form->warningsDock()->warnings().front());
  ASSERT_NE(form->currentEditorPage(), nullptr);
  EXPECT_EQ(form->currentEditorPage()->pageId(), P::DeviceYearPlan);
}

class SoundPages : public CheeperWindowFixture {
 protected:
  QString wavFile(const QString& name, std::vector<std::uint8_t> bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return path;
  }
  static std::vector<std::uint8_t> stereoWav() {
    std::vector<std::uint8_t> wav = lir::test::monoWav(100);
    wav[22] = 2;  // channels
    return wav;
  }
};

// The open-file button refuses a file the device cannot play (the sound
// stays empty) and keeps one it can; the menu loads whatever the file holds.
TEST_F(SoundPages, SoundFilesAreCheckedWhenChosen) {
  form->chooseDevice(DeviceKind(14));
  auto& sounds = page<TSoundsPage>(P::Sounds);
  TSound& green = *device().Sounds().Items(0);

  dialogs.answers.push_back(wavFile(QStringLiteral("stereo.wav"), stereoWav()));
  sounds.chooseFile(green);
  EXPECT_TRUE(lastBoxText().startsWith(QStringLiteral("Файл не в Mono режиме")));
  EXPECT_FALSE(green.HasData());
  EXPECT_EQ(dialogs.requests.back().caption, QStringLiteral("Выберите звуковой файл..."));

  dialogs.answers.push_back(wavFile(QStringLiteral("переход.wav"), lir::test::monoWav(22050)));
  sounds.chooseFile(green);
  ASSERT_TRUE(green.HasData());
  EXPECT_EQ(green.Name, "переход.wav");
  QTreeWidgetItem* row = rowOf(sounds, &green);
  EXPECT_EQ(row->text(TSoundsPage::kNameColumn), QStringLiteral("переход.wav"));
  EXPECT_EQ(row->text(TSoundsPage::kInfoColumn), QStringLiteral("WAV PCM Mono: 16bit, 22050 KHz"));
  EXPECT_EQ(row->text(TSoundsPage::kDurationColumn), QStringLiteral("0:01.000"));
  EXPECT_TRUE(form->isModified());

  // The menu's load keeps even a stereo file, and shows why it cannot play.
  TSound& red = *device().Sounds().Items(1);
  dialogs.answers.push_back(wavFile(QStringLiteral("stereo2.wav"), stereoWav()));
  sounds.loadFile(red);
  EXPECT_TRUE(red.HasData());
  EXPECT_EQ(rowOf(sounds, &red)->text(TSoundsPage::kInfoColumn), QStringLiteral("Файл не в Mono режиме"));
  EXPECT_EQ(rowOf(sounds, &red)->foreground(TSoundsPage::kInfoColumn).color(), QColor(Qt::red));

  // Playback: without an audio output the play cell says why, never a box.
  const QString unavailable = sounds.player().unavailableReason();
  // The audio module of the program folder is there; only an output may lack.
  EXPECT_FALSE(unavailable.startsWith(QStringLiteral("Модуль"))) << unavailable.toStdString();
  if (!unavailable.isEmpty()) {
    EXPECT_EQ(rowOf(sounds, &green)->toolTip(TSoundsPage::kPlayColumn), unavailable);
    const std::size_t before = boxes.shown().size();
    sounds.togglePlay(green);
    EXPECT_EQ(boxes.shown().size(), before);
    EXPECT_EQ(sounds.player().playing(), nullptr);
  }
  QApplication::processEvents();
  saveScreenshot(*form, QStringLiteral("cheeper-ven5-sounds"));
}

// A speech sound is added and deleted through the toolbar; the programs that
// used it keep their items without sound. The green and red signal sounds
// cannot be deleted.
TEST_F(SoundPages, SpeechSoundsComeAndGo) {
  form->chooseDevice(DeviceKind(14));
  auto& sounds = page<TSoundsPage>(P::Sounds);
  sounds.tree().setCurrentItem(sounds.tree().topLevelItem(0));
  EXPECT_FALSE(form->mainActions().actMinus->isEnabled());
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(device().Sounds().Count(), 3);
  TSound& speech = *device().Sounds().Items(2);
  EXPECT_EQ(speech.Number, 3);
  device().LoadSound(speech, lir::test::monoWav(100), "речь.wav");
  TVN5Prog& prog = device().AddProgram(TSoundSignal::Red);
  prog.Items(0)->Sound = &speech;
  sounds.refresh();
  sounds.tree().setCurrentItem(rowOf(sounds, &speech));
  ASSERT_TRUE(form->mainActions().actMinus->isEnabled());
  form->mainActions().actMinus->trigger();
  EXPECT_EQ(device().Sounds().Count(), 2);
  EXPECT_EQ(prog.Items(0)->Sound, nullptr);
}

// Programs are made, their start edited, their items given sounds through
// the menu, and the chosen program's timeline drawn; the tree stays in the
// order the device runs the programs.
TEST_F(SoundPages, ProgramsKeepTheirOrderAndShowTheirTimeline) {
  form->setFileDialogs(&dialogs);
  auto filled = lir::test::filledDevice(TCheeperKind::SoundInformer);
  form->chooseDevice(DeviceKind(14));
  form->cheeperSlot() = std::move(filled);
  form->cheeperDeviceReplaced(false);
  QApplication::processEvents();
  auto& green = page<TSoundProgramsPage>(P::SoundProgramsGreen);
  ASSERT_EQ(green.tree().topLevelItemCount(), 1);
  const void* old = TCellTree::objectOf(green.tree().topLevelItem(0));
  green.tree().setCurrentItem(nullptr);
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(green.tree().topLevelItemCount(), 2);
  // The new program starts at 0 as the old one does; giving it 30 moves it last.
  const int at = TCellTree::objectOf(green.tree().topLevelItem(0)) == old ? 1 : 0;
  const void* made = TCellTree::objectOf(green.tree().topLevelItem(at));
  editCell(green, green.tree().topLevelItem(at), TSoundProgramsPage::kCountColumn, 30);
  EXPECT_EQ(TCellTree::objectOf(green.tree().topLevelItem(1)), made);
  EXPECT_EQ(green.tree().topLevelItem(0)->text(TSoundProgramsPage::kCountColumn), QStringLiteral("до 30 c."));
  EXPECT_EQ(green.tree().topLevelItem(1)->text(TSoundProgramsPage::kCountColumn), QStringLiteral("c 30 c."));

  QTreeWidgetItem* item = green.tree().topLevelItem(1)->child(0);
  chooseInCell(green, item, TSoundProgramsPage::kSoundColumn,
               QStringLiteral("Сигнал перехода (зеленый сигнал) - зелёный.wav"));
  const auto* prog = static_cast<const TVN5Prog*>(made);
  EXPECT_EQ(prog->Items(0)->Sound, device().Sounds().Items(0));
  chooseInCell(green, green.tree().topLevelItem(1)->child(0), TSoundProgramsPage::kCountColumn,
               QStringLiteral("c конца фазы"));
  EXPECT_EQ(prog->Items(0)->CountType, TCountType::FromEnd);
  EXPECT_EQ(green.shownProgram(), prog);
  EXPECT_EQ(green.timeline().rows().size(), 1u);
  EXPECT_EQ(green.tree().topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
  EXPECT_EQ(green.tree().topLevelItem(0)->foreground(0).color(), QColor(0x00, 0x4E, 0x9B));

  // A double click on the number makes a program the active one.
  emit green.tree().itemDoubleClicked(green.tree().topLevelItem(1), TSoundProgramsPage::kNumberColumn);
  EXPECT_TRUE(prog->Active);
  EXPECT_EQ(green.tree().topLevelItem(1)->text(0), QStringLiteral("2*"));
  QApplication::processEvents();
  saveScreenshot(*form, QStringLiteral("cheeper-ven5-programs"));
}

TEST(SoundTimelineTexts, AxisAndShortenedLabels) {
  EXPECT_EQ(timelineAxisText(0), QStringLiteral("0:00"));
  EXPECT_EQ(timelineAxisText(65), QStringLiteral("1:05"));
  const QFontMetrics metrics(QApplication::font());
  const QString label = QStringLiteral("очень длинное имя звукового файла.wav");
  const QString fitted = fittedLabel(metrics, label, 60);
  EXPECT_TRUE(label.startsWith(fitted));
  EXPECT_LE(metrics.horizontalAdvance(fitted), 52);
  EXPECT_EQ(fittedLabel(metrics, label, 4), QString());
}

}  // namespace
}  // namespace lir::gui::test
