// The module devices in the window: each kind's pages made and shown, the
// ХРЗ pages edited as the user edits them, and the project files of the
// examples opened and saved again byte for byte through the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include "gui/common/CellTree.h"
#include "gui/moduledevices/DevicePages.h"
#include "gui/moduledevices/HRZPages.h"
#include "gui/moduledevices/LinkPages.h"
#include "gui/moduledevices/NAVPages.h"
#include "gui/moduledevices/SensorsPage.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using P = TNavigationPage;

class ModulePages : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    registerModuleFormats(formats, form->moduleDevices());
    showForm();
  }

  template <typename Page>
  Page& page(P id) {
    form->showPage(id);
    QApplication::processEvents();
    auto* shown = qobject_cast<Page*>(form->currentEditorPage());
    if (shown == nullptr) throw std::runtime_error("the page is not on screen");
    return *shown;
  }

  // Types into an edit box as the user does.
  static void type(QWidget& page, const char* name, const QString& text) {
    auto* edit = page.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->selectAll();
    edit->insert(text);
  }

  static QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }
};

// Every page of every module kind is made from the kind's defaults.
TEST_F(ModulePages, EveryKindShowsEachOfItsPages) {
  for (const int kind : {3, 4, 5, 6, 7, 10, 11}) {
    form->chooseDevice(DeviceKind(kind));
    const QList<QAction*> buttons = form->navigationBar()->actions();
    ASSERT_FALSE(buttons.isEmpty()) << kind;
    for (QAction* button : buttons) {
      const auto id = static_cast<P>(button->data().toInt());
      form->showPage(id);
      EXPECT_NE(form->currentEditorPage(), nullptr) << "kind " << kind << " page " << int(id);
    }
    QApplication::processEvents();
    saveScreenshot(*form, QStringLiteral("module-kind-%1").arg(kind));
  }
}

// Typing the title renames the window; a module the clock is corrected from
// goes off only after the question; the identifiers show a clash in red.
TEST_F(ModulePages, HRZPagesEditTheProject) {
  form->chooseDevice(DeviceKind::CommController);
  auto& general = page<THRZGeneralPage>(P::Hrz);
  type(general, "edObjectTitle", QStringLiteral("Перекресток 7"));
  EXPECT_EQ(form->moduleDevices().HRZ.Settings.Values().Title, "Перекресток 7");
  EXPECT_TRUE(form->isModified());
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Перекресток 7 - ")));

  THRZSettings& settings = form->moduleDevices().HRZ.Settings;
  settings.Set(&THRZValues::TimeSource, std::uint8_t(htsSO));
  general.refresh();
  auto* so = general.findChild<QCheckBox*>(QStringLiteral("cbUseSOModule"));
  ASSERT_NE(so, nullptr);
  boxes.answer(TMessageAnswer::No);
  so->click();
  EXPECT_TRUE(settings.ModuleOn(hmSO));
  EXPECT_TRUE(so->isChecked());
  boxes.answer(TMessageAnswer::Yes);
  so->click();
  EXPECT_FALSE(settings.ModuleOn(hmSO));
  EXPECT_EQ(settings.Values().TimeSource, htsNode);

  settings.SetModule(hmSO, true);
  auto& ids = page<TModuleIdsPage>(P::Identifiers);
  QTreeWidgetItem* node = ids.tree().topLevelItem(0)->child(0);
  QTreeWidgetItem* soRow = ids.tree().topLevelItem(0)->child(1);
  ids.tree().setCurrentItem(soRow, TModuleIdsPage::kHexColumn);
  emit ids.tree().valueTaken(soRow, TModuleIdsPage::kHexColumn, QStringLiteral("1f"));
  EXPECT_EQ(settings.OwnId(hmSO), 0x1f);
  node = ids.tree().topLevelItem(0)->child(0);
  emit ids.tree().valueTaken(node, TModuleIdsPage::kDecColumn, 31);
  EXPECT_EQ(settings.OwnId(hmNode), 31);
  EXPECT_EQ(ids.tree().topLevelItem(0)->child(0)->foreground(TModuleIdsPage::kDecColumn).color(), QColor(Qt::red));
}

// The registration servers' spinner raised from 0 to 3 gives the two
// default entries and an empty one with port 80.
TEST_F(ModulePages, RegistrationServersFollowTheirCount) {
  form->chooseDevice(DeviceKind::CommController);
  auto& gprs = page<TLinkPage>(P::Gprs);
  TRegServerList& list = form->moduleDevices().HRZ.GPRS.RegServers();
  gprs.regServers().countBox().setValue(0);
  EXPECT_EQ(list.Count(), 0);
  gprs.regServers().countBox().setValue(3);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_FALSE(list.Item(0).IP().empty());
  EXPECT_EQ(list.Item(2).IP(), "");
  EXPECT_EQ(list.Item(2).Port(), "80");
  type(gprs, "edRegIP3", QStringLiteral("10.0.0.9"));
  EXPECT_EQ(list.Item(2).IP(), "10.0.0.9");
  type(gprs, "edAPN", QStringLiteral("internet"));
  EXPECT_EQ(form->moduleDevices().HRZ.GPRS.APN(), "internet");
}

// Phones are added on the НАВ page and become recipients of every message;
// a click on a message's recipient cell takes the phone off it.
TEST_F(ModulePages, NAVPhonesAndRecipients) {
  form->chooseDevice(DeviceKind::GsmModule);
  auto& nav = page<TNAVPage>(P::Nav);
  form->mainActions().actPlus->trigger();
  TNAVDevice& device = form->moduleDevices().NAV;
  ASSERT_EQ(device.Phones.Count(), 1);
  emit nav.phones().valueTaken(nav.phones().topLevelItem(0), TNAVPage::kNumberColumn, QStringLiteral("+79001234567"));
  EXPECT_EQ(device.Phones.Item(0).Number, "+79001234567");
  EXPECT_TRUE(form->isModified());

  auto& messages = page<TNAVMessagesPage>(P::NavMessages);
  const int column = kNAVFirstRecipientColumn;
  QTreeWidgetItem* first = messages.tree().topLevelItem(0)->child(0);
  const void* message = TCellTree::objectOf(first);
  EXPECT_EQ(first->text(column), QStringLiteral("✓"));
  messages.toggle(first, column);
  QTreeWidgetItem* again = messages.tree().findObject(message);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->text(column), QStringLiteral("✓"));
  QApplication::processEvents();
  saveScreenshot(*form, QStringLiteral("module-nav-messages"));
}

// A saved НАВ project's operator is remembered in the settings file; the
// next project chooses it from the list and gets its SMS centre.
TEST_F(ModulePages, NAVOperatorsAreRemembered) {
  form->chooseDevice(DeviceKind::GsmModule);
  TNAVSettings& settings = form->moduleDevices().NAV.Settings;
  settings.Set(&TNAVValues::Operator, std::string("Оператор-1"));
  settings.Set(&TNAVValues::SMSCenter, std::string("+79000000001"));
  TNAVDevice& device = form->moduleDevices().NAV;
  device.AddPhone();
  device.SetPhoneName(0, "Диспетчер");
  device.SetPhoneNumber(0, "+79000000777");
  dialogs.answers.push_back(dir.filePath(QStringLiteral("gsm.nav")));
  ASSERT_TRUE(form->saveAs());
  form->chooseDevice(DeviceKind::GsmModule);
  auto& nav = page<TNAVPage>(P::Nav);
  ASSERT_EQ(nav.operatorBox().count(), 1);
  EXPECT_EQ(nav.operatorBox().itemText(0), QStringLiteral("Оператор-1"));
  emit nav.operatorBox().activated(0);
  EXPECT_EQ(form->moduleDevices().NAV.Settings.Values().SMSCenter, "+79000000001");
  EXPECT_EQ(nav.smsCenterBox().currentText(), QStringLiteral("+79000000001"));

  // A remembered subscriber chosen by name brings its number.
  form->mainActions().actPlus->trigger();
  QTreeWidgetItem* phone = nav.phones().topLevelItem(0);
  EXPECT_EQ(phone->data(TNAVPage::kNameColumn, TCellRoles::kItemsRole).toStringList(),
            QStringList{QStringLiteral("Диспетчер")});
  emit nav.phones().valueTaken(phone, TNAVPage::kNameColumn, QStringLiteral("Диспетчер"));
  EXPECT_EQ(form->moduleDevices().NAV.Phones.Item(0).Number, "+79000000777");

  // The configuration file: the image, after the checks (a PIN first).
  QAction* save = form->deviceMenu()->findChild<QAction*>(QStringLiteral("mniSaveNavConfig"));
  ASSERT_NE(save, nullptr);
  save->trigger();
  EXPECT_EQ(boxes.shown().back().text, QString::fromUtf8(kNAVPinWarningText));
  form->moduleDevices().NAV.Settings.Set(&TNAVValues::PIN, std::string("1234"));
  const QString file = dir.filePath(QStringLiteral("gsm.n0"));
  dialogs.answers.push_back(file);
  save->trigger();
  EXPECT_EQ(dialogs.requests.back().defaultSuffix, QStringLiteral("n0"));
  EXPECT_TRUE(QFile::exists(file));
}

// Directions and blocks of the sensors page: a detector watches a direction,
// which can then not be deleted.
TEST_F(ModulePages, SensorsPageKeepsItsRules) {
  form->chooseDevice(DeviceKind::CommController);
  auto& sensors = page<TSensorsPage>(P::HrzSensors);
  TSensorsSettings& s = form->moduleDevices().HRZSensors;
  sensors.tabs().setCurrentWidget(&sensors.trends());
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(s.TrendCount(), 1);
  sensors.tabs().setCurrentWidget(&sensors.blocks());
  sensors.addBlock();
  ASSERT_EQ(s.ZinCount(), 1);
  ASSERT_EQ(s.Zin(0).SensorCount(), 1);
  s.Zin(0).Sensor(0).SetTrend(&s.Trend(0));
  sensors.refresh();
  EXPECT_EQ(sensors.blocks().topLevelItem(0)->child(0)->text(TSensorsPage::kNameColumn),
            QStringLiteral("Новое направление [1]"));
  sensors.tabs().setCurrentWidget(&sensors.trends());
  sensors.trends().setCurrentItem(sensors.trends().topLevelItem(0));
  EXPECT_FALSE(sensors.canDelete());
  EXPECT_EQ(sensors.deleteBlockedReason(), QStringLiteral("направление используется датчиком"));
}

// The ЗИН block to address is kept, and marks nothing to save: the kind has
// no project file.
TEST_F(ModulePages, ZinBlockIsNoProjectChange) {
  form->chooseDevice(DeviceKind::DetectorBlock);
  auto& zin = page<TFirmwarePage>(P::Zin);
  auto* block = zin.findChild<QSpinBox*>(QStringLiteral("intID"));
  ASSERT_NE(block, nullptr);
  block->setValue(5);
  EXPECT_EQ(form->moduleDevices().ZinBlock, 5);
  EXPECT_FALSE(form->isModified());
}

// The examples open into the pages and are saved again unchanged.
TEST_F(ModulePages, ExamplesAreSavedAgainByteForByte) {
  for (const char* name : {"crossing-comm-controller.hrz", "suburban-lamp-monitor.pel", "supply-cabinet-meters.yrs"}) {
    const QString source = QStringLiteral(LIR_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
    ASSERT_TRUE(form->openProjectFile(source)) << name;
    for (QAction* button : form->navigationBar()->actions()) form->showPage(static_cast<P>(button->data().toInt()));
    const QString copy = dir.filePath(QString::fromLatin1(name));
    dialogs.answers.push_back(copy);
    ASSERT_TRUE(form->saveAs()) << name;
    EXPECT_EQ(bytesOf(copy), bytesOf(source)) << name;
  }
  auto& pel = page<TPELPage>(P::Pel);
  type(pel, "edSelfPort", QStringLiteral("abc"));
  EXPECT_EQ(form->moduleDevices().PEL.ServerPort, 80);
}

}  // namespace
}  // namespace lir::gui::test
