/*
 * Builds the Ethernet and GPRS pages and the registration-server box beside them. The box keeps a
 * pointer to the TRegServerList given by show, rebuilds one group of line edits per entry from it,
 * writes each edit straight back into that list, and reports every change through its changed
 * signal, which the page passes on as edited(). The page's own fields are bound through getter and
 * setter lambdas to the ХРЗ project's Ethernet or GPRS settings and to the chosen protocol's
 * server. refresh reloads those fields and then hands the box that protocol's registration servers
 * again.
 */
#include "gui/moduledevices/LinkPages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/moduledevices/ConnectionConversions.h"
#include "core/moduledevices/ProtocolSettings.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/moduledevices/ModuleDevices.h"

namespace lir::gui {

namespace {
// Maximum length of the free-text fields: addresses, mask, access point, login, password, server
// address and each registration request line.
constexpr int kTextLength = 100;
}  // namespace

// --- Registration servers ---------------------------------------------------------

TRegServersBox::TRegServersBox(QWidget* parent) : QWidget(parent), count_(new QSpinBox(this)), entries_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  count_->setObjectName(QStringLiteral("seSOSelfID"));
  // The count is bounded to 0..kMaxCount, so the spin box can never ask the list for more entries
  // than it takes.
  count_->setRange(0, TRegServerList::kMaxCount);
  top->addRow(QStringLiteral("Количество записей"), count_);
  auto* defaults = new QPushButton(QStringLiteral("По умолчанию"), this);
  defaults->setObjectName(QStringLiteral("btnDefault"));
  top->addRow(defaults);
  layout->addLayout(top);
  // The entries widget gets its own vertical layout here; rebuild fetches it back through
  // entries_->layout() with a static_cast, so it must stay a QVBoxLayout.
  new QVBoxLayout(entries_);
  layout->addWidget(entries_);
  layout->addStretch();
  // A new count resizes the list and rebuilds the groups. The handler is skipped while rebuild
  // sets the value itself (showing_), before show has given a list, and when the count already
  // matches, so a programmatic setValue neither re-enters rebuild nor emits changed.
  connect(count_, &QSpinBox::valueChanged, this, guard(this, [this](int count) {
            if (showing_ || list_ == nullptr || count == list_->Count()) return;
            list_->SetCount(count);
            rebuild();
            emit changed();
          }));
  // Defaults replace the list's contents, and the groups are then rebuilt from the list rather
  // than patched.
  connect(defaults, &QPushButton::clicked, this, guard(this, [this] {
            if (list_ == nullptr) return;
            list_->SetDefaults();
            rebuild();
            emit changed();
          }));
}

// Only the pointer is stored, so every handler writes through it; the list must stay alive until
// another show call replaces it.
void TRegServersBox::show(TRegServerList& list) {
  list_ = &list;
  rebuild();
}

void TRegServersBox::rebuild() {
  // showing_ stays true until rebuild returns, so the setValue below does not trip the count
  // handler; the rollback restores the previous value on any exit.
  const QScopedValueRollback showing(showing_, true);
  count_->setValue(list_->Count());
  auto* layout = static_cast<QVBoxLayout*>(entries_->layout());
  // The old groups are deleted together with their edits before new ones are made; takeAt(0)
  // returns null once the layout is empty, which ends the loop.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (int i = 0; i < list_->Count(); ++i) {
    auto* box = new QGroupBox(QStringLiteral("Сервер регистрации %1").arg(i + 1), entries_);
    auto* form = new QFormLayout(box);
    // Makes one labelled line edit for a field of entry i, named with the 1-based entry number,
    // whose user edits call the given TRegServer setter on that entry.
    const auto field = [this, form, i](const QString& label, const QString& name, const std::string& value,
                                       void (TRegServer::*set)(std::string_view)) {
      auto* edit = new QLineEdit(QString::fromStdString(value), form->parentWidget());
      edit->setObjectName(name);
      edit->setMaxLength(kTextLength);
      form->addRow(label, edit);
      connect(edit, &QLineEdit::textEdited, this, guard(this, [this, i, set](const QString& text) {
                // The index is checked against the current count because the handler holds i
                // rather than the server, and the list may have been resized since the edit was
                // created.
                if (list_ == nullptr || i >= list_->Count()) return;
                (list_->Item(i).*set)(text.toStdString());
                emit changed();
              }));
    };
    const TRegServer& server = list_->Item(i);
    field(QStringLiteral("IP-адрес"), QStringLiteral("edRegIP%1").arg(i + 1), server.IP(), &TRegServer::SetIP);
    field(QStringLiteral("Порт"), QStringLiteral("edRegPort%1").arg(i + 1), server.Port(), &TRegServer::SetPort);
    field(QStringLiteral("Строка запроса"), QStringLiteral("edRegRequest%1").arg(i + 1), server.Request(),
          &TRegServer::SetRequest);
    layout->addWidget(box);
  }
}

// --- The link pages ---------------------------------------------------------------

TLinkPage::TLinkPage(bool ethernet, TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(ethernet ? TNavigationPage::Ethernet : TNavigationPage::Gprs, host, modules,
                        ethernet ? QStringLiteral("Ethernet") : QStringLiteral("GPRS"), parent),
      ethernet_(ethernet),
      regs_(new TRegServersBox(this)) {
  // Two columns of equal stretch: the settings groups on the left, the registration servers on the
  // right.
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addWidget(regs_, 1);
  pageLayout().addLayout(columns, 1);
  THRZProject& hrz = devices().HRZ;
  if (ethernet) {
    TEthernetSettings& e = hrz.Ethernet;
    QFormLayout* own = addGroup(QStringLiteral("Ethernet"), left);
    // The MAC text is capped at 17 characters, the length of six two-character bytes joined by
    // five separators.
    QLineEdit* mac = addText(own, QStringLiteral("MAC-адрес"), "edMAC", 17, [&e] { return e.MAC(); },
                             [&e](const std::string& v) { e.SetMAC(v); });
    auto* random = new QPushButton(QStringLiteral("Случайный"), this);
    random->setObjectName(QStringLiteral("btnRandomMAC"));
    own->addRow(random);
    // A random MAC is stored in the settings first and then read back into the edit, so the edit
    // shows the text as stored; edited() then reports the change as for a typed value.
    connect(random, &QPushButton::clicked, this, guard(this, [this, &e, mac] {
              e.SetMAC(macBytesToText(randomMac()));
              mac->setText(QString::fromStdString(e.MAC()));
              edited();
            }));
    addText(own, QStringLiteral("IP-адрес"), "edSelfIP", kTextLength, [&e] { return e.SelfIP(); },
            [&e](const std::string& v) { e.SetSelfIP(v); });
    addText(own, QStringLiteral("IP-адрес шлюза"), "edGateIP", kTextLength, [&e] { return e.GateIP(); },
            [&e](const std::string& v) { e.SetGateIP(v); });
    addText(own, QStringLiteral("Маска подсети"), "edMask", kTextLength, [&e] { return e.Mask(); },
            [&e](const std::string& v) { e.SetMask(v); });
    addCheck(own, QStringLiteral("Отвечать на ping"), "cbCanPing", [&e] { return e.CanPing(); },
             [&e](bool on) { e.SetCanPing(on); });
  } else {
    TGPRSSettings& g = hrz.GPRS;
    QFormLayout* sim = addGroup(QStringLiteral("Данные SIM-карты"), left);
    // The PIN field takes at most 4 characters.
    addText(sim, QStringLiteral("PIN-код"), "edPIN", 4, [&g] { return g.PIN(); },
            [&g](const std::string& v) { g.SetPIN(v); });
    addText(sim, QStringLiteral("Точка доступа"), "edAPN", kTextLength, [&g] { return g.APN(); },
            [&g](const std::string& v) { g.SetAPN(v); });
    addText(sim, QStringLiteral("Логин"), "edLogin", kTextLength, [&g] { return g.Login(); },
            [&g](const std::string& v) { g.SetLogin(v); });
    addText(sim, QStringLiteral("Пароль"), "edPassword", kTextLength, [&g] { return g.Password(); },
            [&g](const std::string& v) { g.SetPassword(v); });
  }
  // The server group is common to both pages; its getters and setters go through protocol(), so
  // they reach the Ethernet or the GPRS protocol according to ethernet_.
  QFormLayout* server = addGroup(QStringLiteral("Сервер"), left);
  addText(server, QStringLiteral("IP-адрес сервера"), "edServerIP", kTextLength,
          [this] { return protocol().Server().IP(); }, [this](const std::string& v) { protocol().Server().SetIP(v); });
  // The port is kept as text; 5 characters fit the largest port number, 65535.
  addText(server, QStringLiteral("Порт"), "edServerPort", 5, [this] { return protocol().Server().Port(); },
          [this](const std::string& v) { protocol().Server().SetPort(v); });
  addCheck(server, QStringLiteral("Фиксированный адрес сервера"), "cbFixServer",
           [this] { return protocol().Server().Fixed(); }, [this](bool on) { protocol().Server().SetFixed(on); },
           QStringLiteral("Использовать адрес сервера как задан, не запрашивая его у серверов регистрации"));
  left->addStretch();
  // Any change made in the registration box counts as an edit of this page.
  connect(regs_, &TRegServersBox::changed, this, [this] { edited(); });
  // Until this first refresh the box has no list, so its handlers do nothing.
  refresh();
}

TCustomProtocol& TLinkPage::protocol() const {
  THRZProject& hrz = devices().HRZ;
  // Both settings objects are viewed as TCustomProtocol; the casts give the two branches of the
  // conditional one common type.
  return ethernet_ ? static_cast<TCustomProtocol&>(hrz.Ethernet) : static_cast<TCustomProtocol&>(hrz.GPRS);
}

// The base refresh reloads the bound fields; the box is then rebuilt from the protocol's current
// registration servers, so replaced project values show up.
void TLinkPage::refresh() {
  TSettingsFormPage::refresh();
  regs_->show(protocol().RegServers());
}

}  // namespace lir::gui
