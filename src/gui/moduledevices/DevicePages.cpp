#include "gui/moduledevices/DevicePages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/ExceptionBarrier.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/moduledevices/ModuleDevices.h"

namespace lir::gui {

namespace {

constexpr int kTextLength = 100;

// A ratio list: the offered values with the device's own value in its place.
QStringList ratioItems(std::span<const std::uint16_t> offered, std::uint16_t current) {
  QStringList items;
  for (const std::uint16_t value : pelRatioEntries(offered, current)) items << QString::number(value);
  return items;
}

int ratioIndex(std::span<const std::uint16_t> offered, std::uint16_t current) {
  const auto entries = pelRatioEntries(offered, current);
  const auto at = std::find(entries.begin(), entries.end(), current);
  return at == entries.end() ? 0 : int(at - entries.begin());
}

std::uint16_t ratioAt(std::span<const std::uint16_t> offered, std::uint16_t current, int index) {
  const auto entries = pelRatioEntries(offered, current);
  return index >= 0 && index < int(entries.size()) ? entries[std::size_t(index)] : current;
}

}  // namespace

// --- ПЕЛ -----------------------------------------------------------------------

TPELPage::TPELPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(TNavigationPage::Pel, host, modules, QStringLiteral("ПЕЛ"), parent) {
  TPELDevice& d = devices().PEL;
  const auto text = [this](std::string TPELDevice::*field) {
    return std::make_pair([this, field] { return devices().PEL.*field; },
                          [this, field](const std::string& v) { devices().PEL.*field = v; });
  };
  QFormLayout* object = addGroup(QStringLiteral("Объект"));
  auto [getTitle, setTitle] = text(&TPELDevice::Title);
  addText(object, QStringLiteral("Название"), "edObjectTitle", kTextLength, getTitle, setTitle);
  auto [getSid, setSid] = text(&TPELDevice::SID);
  addText(object, QStringLiteral("SID"), "edSID", kTextLength, getSid, setSid,
          QStringLiteral("Строковый идентификатор системы"));
  auto [getOid, setOid] = text(&TPELDevice::OID);
  addText(object, QStringLiteral("OID"), "edOID", kTextLength, getOid, setOid,
          QStringLiteral("Дополнительный строковый идентификатор системы"));
  auto [getIp, setIp] = text(&TPELDevice::ServerIP);
  addText(object, QStringLiteral("IP-адрес сервера"), "edSelfIP", kTextLength, getIp, setIp);
  addText(object, QStringLiteral("Порт"), "edSelfPort", 5, [this] { return std::to_string(devices().PEL.ServerPort); },
          [this](const std::string& v) { devices().PEL.ServerPort = pelPortFromText(v); });
  addNumber(object, QStringLiteral("Локальный ID объекта"), "seLocalID", 1, 254,
            [this] { return int(devices().PEL.LocalID); },
            [this](int v) { devices().PEL.LocalID = std::uint8_t(v); });
  addNumber(object, QStringLiteral("Глобальный ID объекта"), "seGlobalID", 1, 65535,
            [this] { return int(devices().PEL.GlobalID); },
            [this](int v) { devices().PEL.GlobalID = std::uint16_t(v); });
  TNumberSpinBox* interval =
      addNumber(object, QStringLiteral("Время между запросами"), "seInterTime", 1, 65535,
                [this] { return int(devices().PEL.RequestInterval); },
                [this](int v) { devices().PEL.RequestInterval = std::uint16_t(v); }, QStringLiteral(" с"));
  interval->setSingleStep(10);

  if (!d.SIMCards.empty()) {
    QFormLayout* sim = addGroup(QStringLiteral("Данные SIM-карты"));
    const auto simText = [this](std::string TSIMCard::*field) {
      return std::make_pair(
          [this, field] { return devices().PEL.SIMCards.empty() ? std::string() : devices().PEL.SIMCards[0].*field; },
          [this, field](const std::string& v) {
            if (!devices().PEL.SIMCards.empty()) devices().PEL.SIMCards[0].*field = v;
          });
    };
    auto [getPin, setPin] = simText(&TSIMCard::PIN);
    addText(sim, QStringLiteral("PIN-код"), "edPIN", 4, getPin, setPin);
    auto [getApn, setApn] = simText(&TSIMCard::APN);
    addText(sim, QStringLiteral("Точка доступа"), "edAPN", kTextLength, getApn, setApn);
    auto [getLogin, setLogin] = simText(&TSIMCard::Login);
    addText(sim, QStringLiteral("Логин"), "edLogin", kTextLength, getLogin, setLogin);
    auto [getPassword, setPassword] = simText(&TSIMCard::Password);
    addText(sim, QStringLiteral("Пароль"), "edPassword", kTextLength, getPassword, setPassword);
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(2, d.Servers.size()); ++i) {
    QFormLayout* server = addGroup(QStringLiteral("Сервер регистрации %1").arg(i + 1));
    const QByteArray n = QByteArray::number(qulonglong(i + 1));
    const auto ip = "edRegIP" + n;
    const auto port = "edRegPort" + n;
    const auto request = "edRegRequest" + n;
    const auto rec = [this, i]() -> TServerRec* {
      return i < devices().PEL.Servers.size() ? &devices().PEL.Servers[i] : nullptr;
    };
    addText(server, QStringLiteral("IP-адрес"), ip.constData(), kTextLength,
            [rec] { return rec() ? rec()->IP : std::string(); }, [rec](const std::string& v) { if (rec()) rec()->IP = v; });
    addText(server, QStringLiteral("Порт"), port.constData(), 5,
            [rec] { return rec() ? std::to_string(rec()->Port) : std::string(); },
            [rec](const std::string& v) { if (rec()) rec()->Port = pelPortFromText(v); });
    addText(server, QStringLiteral("Строка запроса"), request.constData(), kTextLength,
            [rec] { return rec() ? rec()->Request : std::string(); },
            [rec](const std::string& v) { if (rec()) rec()->Request = v; });
  }
  QFormLayout* ratio = addGroup(QStringLiteral("Коэффициент трансформации тока"));
  addChoice(
      ratio, QStringLiteral("Числитель"), "cbMul",
      [this] { return ratioItems(kPELRatioNumerators, devices().PEL.RatioNumerator); },
      [this] { return ratioIndex(kPELRatioNumerators, devices().PEL.RatioNumerator); },
      [this](int index) {
        devices().PEL.RatioNumerator = ratioAt(kPELRatioNumerators, devices().PEL.RatioNumerator, index);
      });
  addChoice(
      ratio, QStringLiteral("Знаменатель"), "cbDiv",
      [this] { return ratioItems(kPELRatioDenominators, devices().PEL.RatioDenominator); },
      [this] { return ratioIndex(kPELRatioDenominators, devices().PEL.RatioDenominator); },
      [this](int index) {
        devices().PEL.RatioDenominator = ratioAt(kPELRatioDenominators, devices().PEL.RatioDenominator, index);
      });
  pageLayout().addStretch();
  refresh();
}

// --- ЯРС -----------------------------------------------------------------------

TYRSPage::TYRSPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(TNavigationPage::Yrs, host, modules, QStringLiteral("ЯРС"), parent) {
  TYRSSettings& s = devices().YRS;
  QFormLayout* general = addGroup(QStringLiteral("Общее"));
  addText(general, QStringLiteral("Название"), "edObjectTitle", kTextLength, [&s] { return s.Values().Title; },
          [&s](const std::string& v) { s.Set(&TYRSValues::Title, v); });
  QFormLayout* active = addGroup(QStringLiteral("Активные модули"));
  addCheck(active, QStringLiteral("Контроллер счетчиков электроэнергии"), "cbUseYRSModule",
           [&s] { return s.ModuleOn(kYRSMeterModule); }, [&s](bool on) { s.SetModule(kYRSMeterModule, on); });
  pageLayout().addStretch();
  refresh();
}

TYRSPasswordPage::TYRSPasswordPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(TNavigationPage::YrsPassword, host, modules, QStringLiteral("Пароль"), parent) {
  TYRSSettings& s = devices().YRS;
  QFormLayout* form = addGroup(QStringLiteral("Пароль счетчиков"));
  addCheck(form, QStringLiteral("Пароль по умолчанию"), "cbDefaultPass", [&s] { return s.Values().DefaultPassword; },
           [&s](bool on) { s.Set(&TYRSValues::DefaultPassword, on); });
  QLineEdit* password = addText(form, QStringLiteral("Пароль :"), "edPass", kTextLength,
                                [&s] { return s.Values().Password; },
                                [&s](const std::string& v) { s.Set(&TYRSValues::Password, v); });
  password->setEchoMode(QLineEdit::Password);
  pageLayout().addStretch();
  onShown([password, &s] { password->setEnabled(!s.Values().DefaultPassword); });
  refresh();
}

// --- Firmware only ------------------------------------------------------------

TFirmwarePage::TFirmwarePage(TNavigationPage id, TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(id, host, modules, QString::fromStdString(navigationCaption(id, 0)), parent),
      button_(new QPushButton(QStringLiteral("Перепрошить устройство"), this)) {
  const QString description = id == TNavigationPage::Zin   ? QStringLiteral("Блок обработки детекторов (ЗИН-2)")
                              : id == TNavigationPage::Zhlm ? QStringLiteral("Контроллер стартовых светофоров ЖЛМ-1")
                                                            : QStringLiteral(
                                                                  "Контроллер блока бесперебойного питания РЕЛЗ-1");
  QFormLayout* box = addGroup(description);
  if (id == TNavigationPage::Zin) {
    TNumberSpinBox* block = addNumber(box, QStringLiteral("Идентификатор"), "intID", 0, 32,
                                      [this] { return devices().ZinBlock; }, [](int) {});
    // The block to address is no part of a project (there is no file to save
    // it in): choosing it marks nothing modified.
    disconnect(block, &QSpinBox::valueChanged, this, nullptr);
    connect(block, &QSpinBox::valueChanged, this, [this](int v) { devices().ZinBlock = v; });
  }
  button_->setObjectName(QStringLiteral("btnZIN"));
  box->addRow(button_);
  pageLayout().addStretch();
  connect(button_, &QPushButton::clicked, this, guard(this, [this] { moduleHost().updateModuleFirmware(); }));
  refresh();
}

}  // namespace lir::gui
