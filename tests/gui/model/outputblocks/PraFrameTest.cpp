// The output-block page on its own: the editors each model shows, wiring
// channels in place and through the output menu, adding and deleting blocks,
// the block parameters and the city list from the settings file.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#include "core/common/IniFile.h"
#include "core/model/outputblocks/PraSettings.h"
#include "gui/model/outputblocks/PraBlocksModel.h"
#include "gui/model/outputblocks/PraFrame.h"
#include "gui/shell/EditorPageFactory.h"
#include "tests/gui/support/PageFixture.h"

namespace lir::gui::test {
namespace {

class PraFrameTest : public PageFixture {
 protected:
  // A page for a controller of the sample model; its cities come from a
  // settings file of the test's own.
  TPRAFrame& openPage(int internalId) {
    addController(internalId);
    page = std::make_unique<TPRAFrame>(host, nullptr, settingsFile());
    page->resize(900, 500);
    return *page;
  }

  std::string settingsFile() const { return dir.filePath(QStringLiteral("LIR-3.ini")).toStdString(); }

  template <typename T>
  T* child(const char* name) const {
    auto* widget = page->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QModelIndex cell(int block, int channel) const { return page->blocksView()->model()->index(block, channel); }
  TPRASettings& pra() { return project().Pra(); }
  TControllerOutput* output(int index) { return project().Controllers().Items(0)->Outputs().Items(index); }

  // Types the value into the spin box and presses Enter, as the user does.
  static void typeInto(QSpinBox* spin, int value) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Return);
  }

  // Runs the entry of the channel's output menu with this text.
  void triggerMenuEntry(const QModelIndex& index, const QString& text) {
    std::unique_ptr<QMenu> menu(page->channelMenu(index));
    for (QAction* action : menu->actions()) {
      if (action->text() == text) {
        ASSERT_TRUE(action->isEnabled()) << text.toStdString();
        action->trigger();
        return;
      }
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
  }

  QTemporaryDir dir;
  std::unique_ptr<TPRAFrame> page;
};

TEST_F(PraFrameTest, TheFactoryMakesThePageOfTheOutputBlocks) {
  addController(10);
  std::unique_ptr<TEditorPage> made(createEditorPage(TNavigationPage::OutputBlocks, host, nullptr));
  ASSERT_NE(dynamic_cast<TPRAFrame*>(made.get()), nullptr);
  EXPECT_EQ(made->pageId(), TNavigationPage::OutputBlocks);
}

TEST_F(PraFrameTest, EachModelShowsItsEditorsAndChannels) {
  struct Case {
    int internalId;
    int channels;
    bool maxBroken, geo, coordinates, horizon, brightnessEntry;
  };
  const Case cases[] = {
      {10, 9, false, false, false, false, false},
      {15, 12, true, true, true, false, false},
      {16, 12, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.internalId);
    project().Reset(TProject::kDefaultAllRedTime);
    openPage(c.internalId);
    EXPECT_EQ(page->blocksView()->model()->rowCount(), 1);
    EXPECT_EQ(page->blocksView()->model()->columnCount(), c.channels);
    EXPECT_EQ(child<QSpinBox>("intMaxBrokenBlocksCount")->isVisibleTo(page.get()), c.maxBroken);
    EXPECT_EQ(child<QGroupBox>("grpGeo")->isVisibleTo(page.get()), c.geo);
    EXPECT_EQ(child<QSpinBox>("intLatitude")->isVisibleTo(page.get()), c.coordinates);
    EXPECT_EQ(child<QSpinBox>("intLongitude")->isVisibleTo(page.get()), c.coordinates);
    EXPECT_EQ(child<QSpinBox>("intHorizon")->isVisibleTo(page.get()), c.horizon);
    EXPECT_TRUE(child<QSpinBox>("intTimeZoneOffset")->isVisibleTo(page.get()));
    EXPECT_TRUE(child<QSpinBox>("intBrightnessDay")->isVisibleTo(page.get()));
    std::unique_ptr<QMenu> menu(page->channelMenu(cell(0, 0)));
    const auto actions = menu->actions();
    EXPECT_EQ(actions.first()->text(), QStringLiteral("[нет]"));
    EXPECT_EQ(actions.last()->text() == TPRAFrame::kBrightnessEntry, c.brightnessEntry);
  }
}

TEST_F(PraFrameTest, AProjectWithoutOutputBlocksLeavesThePageIdle) {
  addController(13);
  page = std::make_unique<TPRAFrame>(host, nullptr, settingsFile());
  EXPECT_EQ(page->blocksView()->model()->rowCount(), 0);
  EXPECT_FALSE(page->canAdd());
  EXPECT_FALSE(page->canDelete());
  page->addItem();
  EXPECT_EQ(pra().BlockCount(), 0);
  EXPECT_EQ(host.changes, 0);
}

TEST_F(PraFrameTest, TheInPlaceEditorCommitsOnEnterAndCancelsOnEscape) {
  openPage(10);
  page->show();
  QTableView& view = *page->blocksView();
  view.setCurrentIndex(cell(0, 4));

  // Esc: the chosen output is dropped.
  QTest::keyClick(&view, Qt::Key_F2);
  auto* combo = view.findChild<QComboBox*>(QStringLiteral("cbbChannelOutput"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 1 + 32);  // "[нет]" and the model's outputs
  combo->setCurrentIndex(3);
  QTest::keyClick(combo, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
  EXPECT_EQ(pra().Block(0).Channel(4), nullptr);
  EXPECT_EQ(host.changes, 0);

  // Enter: the channel is wired to the third output.
  QTest::keyClick(&view, Qt::Key_F2);
  combo = view.findChild<QComboBox*>(QStringLiteral("cbbChannelOutput"));
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(3);
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(pra().Block(0).Channel(4), output(2));
  EXPECT_EQ(cell(0, 4).data().toString(), QStringLiteral("Выход 3"));
  EXPECT_EQ(host.changes, 1);

  // Leaving the cell for another one commits too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::keyClick(&view, Qt::Key_F2);
  combo = view.findChild<QComboBox*>(QStringLiteral("cbbChannelOutput"));
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(0);
  view.setCurrentIndex(cell(0, 5));
  EXPECT_EQ(pra().Block(0).Channel(4), nullptr);
  EXPECT_EQ(host.changes, 2);
}

TEST_F(PraFrameTest, TheOutputMenuWiresClearsAndSwitchesBrightness) {
  openPage(16);
  const QModelIndex channel = cell(0, 5);

  // An empty channel has nothing to dim.
  {
    std::unique_ptr<QMenu> menu(page->channelMenu(channel));
    EXPECT_FALSE(menu->actions().last()->isEnabled());
  }
  triggerMenuEntry(channel, QStringLiteral("Канал 7"));
  EXPECT_EQ(pra().Block(0).Channel(5), output(6));
  triggerMenuEntry(channel, TPRAFrame::kBrightnessEntry);
  EXPECT_EQ(pra().Block(0).Brightness(5), 1);
  EXPECT_TRUE(pra().HasBrightness(0));
  EXPECT_TRUE(channel.data(Qt::FontRole).value<QFont>().bold());

  // "[нет]" clears the output and its brightness mark with it.
  triggerMenuEntry(channel, QStringLiteral("[нет]"));
  EXPECT_EQ(pra().Block(0).Channel(5), nullptr);
  EXPECT_EQ(pra().Block(0).Brightness(5), 0);
  EXPECT_FALSE(pra().HasBrightness(0));
  EXPECT_EQ(host.changes, 3);
}

TEST_F(PraFrameTest, BlocksAreAddedAfterTheSelectedOneAndTheLastStays) {
  openPage(10);
  QTableView& view = *page->blocksView();
  pra().SetChannel(0, 0, output(0));
  EXPECT_FALSE(page->canDelete()) << "the only block";

  ASSERT_TRUE(page->canAdd());
  page->addItem();  // block 2, empty
  view.setCurrentIndex(cell(0, 0));
  page->addItem();  // goes between the two
  ASSERT_EQ(pra().BlockCount(), 3);
  EXPECT_EQ(view.currentIndex().row(), 1);
  EXPECT_EQ(pra().Block(0).Channel(0), output(0));
  EXPECT_EQ(pra().Block(1).Channel(0), nullptr);
  EXPECT_EQ(host.changes, 2);
  EXPECT_GE(host.selections, 1) << "the window follows the selected block";

  view.setCurrentIndex(cell(0, 0));
  ASSERT_TRUE(page->canDelete());
  page->deleteItem();
  ASSERT_EQ(pra().BlockCount(), 2);
  EXPECT_EQ(pra().Block(0).Channel(0), nullptr) << "the wired block went";
  EXPECT_EQ(view.model()->rowCount(), 2);

  while (page->canAdd()) page->addItem();
  EXPECT_EQ(pra().BlockCount(), TPRASettings::kMaxPRABlocks);
  EXPECT_EQ(view.model()->rowCount(), TPRASettings::kMaxPRABlocks);
}

TEST_F(PraFrameTest, ParametersAreStoredWhenTypedAndKeptInRange) {
  openPage(16);
  page->show();
  auto* timeZone = child<QSpinBox>("intTimeZoneOffset");
  EXPECT_EQ(timeZone->singleStep(), 30);
  typeInto(timeZone, 330);
  EXPECT_EQ(pra().TimeZoneOffset(), 330);
  timeZone->stepUp();
  EXPECT_EQ(pra().TimeZoneOffset(), 360);
  typeInto(child<QSpinBox>("intMaxBrokenBlocksCount"), 9);  // beyond 8: the box keeps it out
  EXPECT_LE(pra().MaxBrokenBlocks(), TPRASettings::kMaxMaxBrokenBlocks);
  typeInto(child<QSpinBox>("intHorizon"), -6);
  EXPECT_EQ(pra().Horizon(), -6);
  typeInto(child<QSpinBox>("intBrightnessNight"), 30);
  EXPECT_EQ(pra().BrightnessNight(), 30);
  EXPECT_EQ(pra().BrightnessDay(), TPRASettings::kDefaultBrightnessDay);

  auto* summer = child<QComboBox>("cbbSummerTimeType");
  ASSERT_EQ(summer->count(), 2);
  summer->setCurrentIndex(1);
  emit summer->activated(1);
  EXPECT_EQ(pra().SummerTimeType(), 1);
  EXPECT_GE(host.changes, 5);
}

TEST_F(PraFrameTest, AnUnknownSummerTimeTypeIsReportedAndKept) {
  openPage(15);
  pra().SetSummerTimeType(2);
  page->refresh();
  auto* warning = child<QLabel>("lblSummerTimeWarning");
  EXPECT_TRUE(warning->isVisibleTo(page.get()));
  EXPECT_EQ(warning->text(),
            QStringLiteral("Неизвестный тип перехода на летнее время. Необходимо обновить конфигуратор."));
  EXPECT_EQ(child<QComboBox>("cbbSummerTimeType")->currentIndex(), -1);
  EXPECT_EQ(pra().SummerTimeType(), 2);

  pra().SetSummerTimeType(0);
  page->refresh();
  EXPECT_FALSE(warning->isVisibleTo(page.get()));
}

TEST_F(PraFrameTest, CitiesComeFromTheSettingsFileAndFillInTheValues) {
  TIniFile ini;
  ini.WriteString(kCitiesSection, "Новгород", "58,31,180");
  ini.WriteString(kCitiesSection, "Москва", "56,38,240,-2");
  ini.WriteString(kCitiesSection, "Нигде", "58,31");  // too few numbers
  ASSERT_EQ(ini.SaveFile(settingsFile()), "");
  openPage(16);
  auto* city = child<QComboBox>("cbbCity");
  ASSERT_EQ(city->count(), 18);
  EXPECT_EQ(city->findText(QStringLiteral("Нигде")), -1);

  const int moscow = city->findText(QStringLiteral("Москва"));
  ASSERT_GE(moscow, 0);
  city->setCurrentIndex(moscow);
  emit city->activated(moscow);
  EXPECT_EQ(pra().City(), "Москва");
  EXPECT_EQ(pra().Latitude(), 56);
  EXPECT_EQ(pra().Longitude(), 38);
  EXPECT_EQ(pra().TimeZoneOffset(), 240);
  EXPECT_EQ(pra().Horizon(), -2);
  EXPECT_EQ(child<QSpinBox>("intTimeZoneOffset")->value(), 240);
  EXPECT_EQ(child<QSpinBox>("intHorizon")->value(), -2);

  // A name typed in is the project's city; its values stay as they are.
  city->lineEdit()->setText(QStringLiteral("Кукуево"));
  emit city->lineEdit()->editingFinished();
  EXPECT_EQ(pra().City(), "Кукуево");
  EXPECT_EQ(pra().TimeZoneOffset(), 240);
  EXPECT_EQ(city->count(), 18) << "the list takes the city when an image is built";
}

TEST_F(PraFrameTest, ADeletedControllerLeavesNoWiredChannelsBehind) {
  openPage(10);
  pra().SetChannel(0, 0, output(0));
  page->refresh();
  ASSERT_EQ(cell(0, 0).data().toString(), QStringLiteral("Выход 1"));

  const QModelIndex kept = cell(0, 0);
  ASSERT_TRUE(project().DeleteController(0));
  // Before the page hears of it, the menu already offers no output of the
  // controller that went.
  {
    std::unique_ptr<QMenu> menu(page->channelMenu(kept));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("[нет]"));
  }
  EXPECT_FALSE(page->blocksView()->model()->setData(kept, 1, Qt::EditRole));
  page->refresh();
  EXPECT_EQ(pra().Block(0).Channel(0), nullptr);
  EXPECT_EQ(cell(0, 0).data().toString(), QString());
  EXPECT_FALSE(page->canAdd());

  // A project emptied under the page: the cells it still shows hold nothing.
  const QModelIndex stale = cell(0, 0);
  project().Reset(TProject::kDefaultAllRedTime);
  EXPECT_FALSE(stale.data().isValid());
  EXPECT_FALSE(page->blocksView()->model()->setData(stale, 0, Qt::EditRole));
  page->refresh();
  EXPECT_EQ(page->blocksView()->model()->rowCount(), 0);
  EXPECT_EQ(host.changes, 0);
}

}  // namespace
}  // namespace lir::gui::test
