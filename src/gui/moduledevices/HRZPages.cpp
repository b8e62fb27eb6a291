#include "gui/moduledevices/HRZPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/moduledevices/ModuleDevices.h"

namespace lir::gui {

namespace {

constexpr int kTextLength = 100;
const QColor kOnColour(0x00, 0x4E, 0x9B);

}  // namespace

// --- General page -----------------------------------------------------------

THRZGeneralPage::THRZGeneralPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(TNavigationPage::Hrz, host, modules, QStringLiteral("ХРЗ"), parent) {
  THRZSettings& s = devices().HRZ.Settings;
  const auto text = [&s](std::string THRZValues::*field) {
    return std::make_pair([&s, field] { return s.Values().*field; },
                          [&s, field](const std::string& value) { s.Set(field, value); });
  };
  QFormLayout* object = addGroup(QStringLiteral("Объект"));
  auto [getTitle, setTitle] = text(&THRZValues::Title);
  addText(object, QStringLiteral("Название"), "edObjectTitle", kTextLength, getTitle, setTitle);
  auto [getOid, setOid] = text(&THRZValues::OID);
  addText(object, QStringLiteral("OID"), "edOID", kTextLength, getOid, setOid,
          QStringLiteral("Дополнительный строковый идентификатор системы"));
  auto [getSid, setSid] = text(&THRZValues::SID);
  addText(object, QStringLiteral("SID"), "edSID", kTextLength, getSid, setSid,
          QStringLiteral("Строковый идентификатор системы"));
  addCheck(object, QStringLiteral("Подключен датчик вскрытия"), "chkHackDetectorEnabled",
           [&s] { return s.Values().TamperSensor; }, [&s](bool on) { s.Set(&THRZValues::TamperSensor, on); });

  QFormLayout* links = addGroup(QStringLiteral("Протоколы"));
  const auto protocol = [&s](std::uint8_t bit) {
    return std::make_pair([&s, bit] { return (s.Values().Protocols & bit) != 0; },
                          [&s, bit](bool on) {
                            s.Set(&THRZValues::Protocols,
                                  std::uint8_t(on ? s.Values().Protocols | bit : s.Values().Protocols & ~bit));
                          });
  };
  auto [usesEthernet, setEthernet] = protocol(kHRZEthernetBit);
  addCheck(links, QStringLiteral("Использовать Ethernet"), "cbUsesEthernet", usesEthernet, setEthernet);
  auto [usesGprs, setGprs] = protocol(kHRZGPRSBit);
  addCheck(links, QStringLiteral("Использовать GPRS"), "cbUsesGPRS", usesGprs, setGprs);
  mainEthernet_ = new QRadioButton(QStringLiteral("Ethernet"), this);
  mainEthernet_->setObjectName(QStringLiteral("rbMainEthernet"));
  mainGPRS_ = new QRadioButton(QStringLiteral("GPRS"), this);
  mainGPRS_->setObjectName(QStringLiteral("rbMainGPRS"));
  auto* radios = new QHBoxLayout;
  radios->addWidget(mainEthernet_);
  radios->addWidget(mainGPRS_);
  radios->addStretch();
  links->addRow(QStringLiteral("Приоритетный протокол"), radios);
  for (QRadioButton* radio : {mainEthernet_, mainGPRS_}) {
    connect(radio, &QRadioButton::toggled, this, guard(this, [this, radio, &s](bool on) {
              const std::uint8_t main = radio == mainEthernet_ ? kHRZMainEthernet : kHRZMainGPRS;
              if (showing() || !on || s.Values().MainProtocol == main) return;
              s.Set(&THRZValues::MainProtocol, main);
              edited();
            }));
  }

  QFormLayout* moduleForm = addGroup(QStringLiteral("Модули"));
  const struct {
    int module;
    const char* caption;
    const char* name;
    const char* hint;
  } boxes[] = {
      {hmSO, "Светофорный объект", "cbUseSOModule", ""},
      {hmNAV, "НАВ", "cbUseNAVModule", "Модуль наблюдения за светофорным объектом"},
      {hmCD, "Контроллер датчиков", "cbUseSensorsModule", ""},
  };
  for (const auto& box : boxes) {
    QCheckBox* check = addCheck(
        moduleForm, QString::fromUtf8(box.caption), box.name, [&s, module = box.module] { return s.ModuleOn(module); },
        [](bool) {}, QString::fromUtf8(box.hint));
    // The check box asks before a module the clock depends on goes off.
    disconnect(check, &QCheckBox::toggled, this, nullptr);
    connect(check, &QCheckBox::toggled, this, guard(this, [this, module = box.module](bool on) {
              if (!showing()) switchModule(module, on);
            }));
  }

  QFormLayout* times = addGroup(QStringLiteral("Времена"));
  const auto number = [&s](std::uint16_t THRZValues::*field) {
    return std::make_pair([&s, field] { return int(s.Values().*field); },
                          [&s, field](int value) { s.Set(field, std::uint16_t(value)); });
  };
  auto [getMin, setMin] = number(&THRZValues::MinConnectionTime);
  addNumber(times, QStringLiteral("Минимальное время связи"), "intMinConnectionTime", 0, 65535, getMin, setMin,
            QStringLiteral(" мс"));
  auto [getMax, setMax] = number(&THRZValues::MaxConnectionTime);
  addNumber(times, QStringLiteral("Максимальное время связи"), "intMaxConnectionTime", 0, 65535, getMax, setMax,
            QStringLiteral(" с"));
  auto [getCorrection, setCorrection] = number(&THRZValues::TimeCorrectionInterval);
  addNumber(times, QStringLiteral("Интервал коррекции часов"), "intTimeCorrection", 0, 65535, getCorrection,
            setCorrection, QStringLiteral(" мин"));
  auto [getPackage, setPackage] = number(&THRZValues::MaxPackageSize);
  addNumber(times, QStringLiteral("Максимальный размер пакета"), "intMaxPackageSize", 0, 65535, getPackage,
            setPackage, QStringLiteral(" байт"));
  times->addRow(new QLabel(QStringLiteral("0 - значение по умолчанию (задано устройством)"), this));
  addChoice(
      times, QStringLiteral("Источник коррекции часов"), "cbTimeSource",
      [&s] {
        QStringList items;
        for (const std::uint8_t source : s.OfferedTimeSources()) items << QString::fromUtf8(timeSourceText(source));
        return items;
      },
      [&s] {
        const auto offered = s.OfferedTimeSources();
        const auto at = std::find(offered.begin(), offered.end(), s.Values().TimeSource);
        return at == offered.end() ? 0 : int(at - offered.begin());
      },
      [&s](int index) {
        const auto offered = s.OfferedTimeSources();
        if (index >= 0 && index < int(offered.size())) s.Set(&THRZValues::TimeSource, offered[std::size_t(index)]);
      });
  pageLayout().addStretch();
  onShown([this, &s] {
    const QSignalBlocker ethernet(mainEthernet_);
    const QSignalBlocker gprs(mainGPRS_);
    mainEthernet_->setChecked(s.Values().MainProtocol == kHRZMainEthernet);
    mainGPRS_->setChecked(s.Values().MainProtocol == kHRZMainGPRS);
  });
  refresh();
}

void THRZGeneralPage::switchModule(int module, bool on) {
  THRZSettings& s = devices().HRZ.Settings;
  if (s.ModuleOn(module) == on) return;
  if (!on && s.Values().TimeSource == module && !askYesNo(QString::fromUtf8(kTimeSourceQuestion), this)) {
    refresh();
    return;
  }
  s.SetModule(module, on);
  s.KeepTimeSourceOffered();
  refresh();
  edited();
}

// --- Identifiers -------------------------------------------------------------

TModuleIdsPage::TModuleIdsPage(TPageHost& host, TModuleHost& modules, bool yrs, QWidget* parent)
    : TEditorPage(TNavigationPage::Identifiers, host, parent), modules_(&modules), yrs_(yrs), tree_(new TCellTree(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Идентификаторы"), this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  layout->addWidget(tree_, 1);
  tree_->setObjectName(QStringLiteral("vtIDs"));
  tree_->setHeaderLabels({QStringLiteral("Идентификаторы"), QStringLiteral("Dec"), QStringLiteral("Hex")});
  tree_->setItemsExpandable(false);
  tree_->header()->resizeSection(kNameColumn, 240);
  tree_->header()->resizeSection(kDecColumn, 120);
  tree_->header()->resizeSection(kHexColumn, 120);
  connect(tree_, &TCellTree::valueTaken, this, guard(this, [this](QTreeWidgetItem* item, int column, const QVariant& v) {
            const int index = item->data(0, Qt::UserRole + 40).toInt() - 1;
            const std::vector<TIdRow> all = rows();
            if (index < 0 || index >= int(all.size())) return;
            bool ok = true;
            const int number = column == kHexColumn ? v.toString().trimmed().toInt(&ok, 16) : v.toInt();
            if (!ok || number < 0 || number > 65535 || number == value(all[std::size_t(index)])) {
              refresh();
              return;
            }
            setValue(all[std::size_t(index)], number);
            refresh();
            changed();
          }));
  refresh();
}

std::vector<TModuleIdsPage::TIdRow> TModuleIdsPage::rows() const {
  if (yrs_) return {{QStringLiteral("ЯРС"), kYRSMeterModule, true}, {QStringLiteral("ЯРС"), kYRSMeterModule, false}};
  return {{QStringLiteral("ХРЗ"), hmNode, true}, {QStringLiteral("СО"), hmSO, true},
          {QStringLiteral("НАВ"), hmNAV, true},  {QStringLiteral("КД"), hmCD, true},
          {QStringLiteral("СО"), hmSO, false},   {QStringLiteral("НАВ"), hmNAV, false},
          {QStringLiteral("КД"), hmCD, false}};
}

bool TModuleIdsPage::moduleOn(int module) const {
  const TModuleDevices& d = modules_->moduleDevices();
  return yrs_ ? d.YRS.ModuleOn(module) : d.HRZ.Settings.ModuleOn(module);
}

int TModuleIdsPage::value(const TIdRow& row) const {
  const TModuleDevices& d = modules_->moduleDevices();
  if (yrs_) return row.own ? d.YRS.Values().OwnId : d.YRS.Values().AppId;
  const THRZValues& v = d.HRZ.Settings.Values();
  if (row.own) return d.HRZ.Settings.OwnId(row.module);
  return row.module == hmSO ? v.AppIdSO : row.module == hmNAV ? v.AppIdNAV : v.AppIdCD;
}

void TModuleIdsPage::setValue(const TIdRow& row, int number) {
  TModuleDevices& d = modules_->moduleDevices();
  const auto id = std::uint16_t(number);
  if (yrs_) {
    d.YRS.Set(row.own ? &TYRSValues::OwnId : &TYRSValues::AppId, id);
  } else if (row.own) {
    d.HRZ.Settings.SetOwnId(row.module, id);
  } else {
    d.HRZ.Settings.Set(row.module == hmSO ? &THRZValues::AppIdSO : row.module == hmNAV ? &THRZValues::AppIdNAV
                                                                                      : &THRZValues::AppIdCD,
                       id);
  }
}

void TModuleIdsPage::refresh() {
  const void* current = TCellTree::objectOf(tree_->currentItem());
  const int column = tree_->currentColumn();
  tree_->clear();
  const std::vector<TIdRow> all = rows();
  // Rows are known by their place: the groups by 100 and 101, the items by
  // their index + 1 (never followed).
  QTreeWidgetItem* own = tree_->addRow(nullptr, reinterpret_cast<const void*>(100), {QStringLiteral("Собственный ID")});
  QTreeWidgetItem* app = tree_->addRow(nullptr, reinterpret_cast<const void*>(101), {QStringLiteral("ID приложения")});
  for (std::size_t i = 0; i < all.size(); ++i) {
    const TIdRow& row = all[i];
    const int number = value(row);
    QTreeWidgetItem* item = tree_->addRow(row.own ? own : app, reinterpret_cast<const void*>(i + 1),
                                          {row.name, QString::number(number), QString::number(number, 16)});
    item->setData(0, Qt::UserRole + 40, int(i + 1));
    const bool on = moduleOn(row.module);
    bool clash = false;
    if (row.own && on) {
      for (const TIdRow& other : all) {
        clash |= other.own && other.module != row.module && moduleOn(other.module) && value(other) == number;
      }
    }
    const QColor colour = !on ? palette().color(QPalette::Disabled, QPalette::Text) : clash ? QColor(Qt::red) : kOnColour;
    for (int c = 0; c < 3; ++c) item->setForeground(c, c == kNameColumn && on ? palette().color(QPalette::Text) : colour);
    if (on) {
      TCellTree::setValueCell(item, kDecColumn, number, 0, 65535);
      TCellTree::setValueCell(item, kHexColumn, QString::number(number, 16));
      item->setData(kHexColumn, TCellRoles::kMaxLengthRole, 4);
    }
  }
  tree_->expandAll();
  if (QTreeWidgetItem* item = tree_->findObject(current)) tree_->setCurrentItem(item, std::max(column, 0));
}

// --- Traffic-light object -------------------------------------------------------

THRZSOPage::THRZSOPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(TNavigationPage::HrzSO, host, modules, QStringLiteral("СО"), parent) {
  THRZSettings& s = devices().HRZ.Settings;
  QFormLayout* group = addGroup(QStringLiteral("Светофорный объект"));
  QCheckBox* send = addCheck(group, QStringLiteral("Передавать сообщения о смене фазы"), "cbSendPhaseChanges",
                             [&s] { return s.Values().SendPhaseChanges; },
                             [&s](bool on) { s.Set(&THRZValues::SendPhaseChanges, on); });
  TNumberSpinBox* retention = addNumber(
      group, QStringLiteral("Время удержания ДУ"), "intRetentionTime", 0, 65535,
      [&s] { return int(s.Values().RetentionTime); },
      [&s](int value) { s.Set(&THRZValues::RetentionTime, std::uint16_t(value)); }, QStringLiteral(" c"));
  retention->setToolTip(QStringLiteral("Время удержания диспетчерского управления с последнего пакета с сервера"));
  auto* note = new QLabel(QStringLiteral("Модуль «Светофорный объект» выключен на странице «ХРЗ»."), this);
  pageLayout().addWidget(note);
  pageLayout().addStretch();
  onShown([this, send, retention, note, &s] {
    const bool on = s.ModuleOn(hmSO);
    send->setEnabled(on);
    retention->setEnabled(on);
    note->setVisible(!on);
  });
  refresh();
}

}  // namespace lir::gui
