/*
 * Builds scrolling form pages out of group boxes and controls, each bound to one device value by a
 * getter and a setter. Each add method stores a loader that copies the value into its control. It
 * also connects the control's change signal to a handler that writes the value through the setter
 * and calls edited. refresh runs every loader with showing_ set, so the signals the loaders cause
 * are dropped, then runs the onShown updates. edited runs the same updates and then changed. A
 * loader is only run by refreshes made after its control was added.
 */
#include "gui/moduledevices/SettingsFormPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/common/ExceptionBarrier.h"
#include "gui/common/NumberSpinBox.h"

namespace lir::gui {

TSettingsFormPage::TSettingsFormPage(TNavigationPage id, TPageHost& host, TModuleHost& modules,
                                     const QString& caption, QWidget* parent)
    : TEditorPage(id, host, parent), modules_(&modules) {
  // The groups keep their height and the page scrolls when the window is
  // lower than they are.
  auto* outer = new QVBoxLayout(this);
  // No margins, so the scroll area fills the whole page.
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  // A resizable scroll widget follows the viewport's size but not below its own minimum, so scroll
  // bars appear only when the groups need more room than the window has.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  layout_ = new QVBoxLayout(content);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  auto* title = new QLabel(caption, this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  // The title goes into the scrolled content, so it scrolls away with the groups.
  layout_->addWidget(title);
}

void TSettingsFormPage::refresh() {
  {
    // The rollback sets showing_ and restores the old value when the block ends, even if a loader
    // throws. Signals raised by setValue, setChecked or setCurrentIndex during loading are then
    // ignored.
    const QScopedValueRollback showing(showing_, true);
    for (const auto& load : loaders_) load();
  }
  // The updates run after showing_ is restored, so that any change they make is handled as usual.
  for (const auto& update : updates_) update();
}

void TSettingsFormPage::edited() {
  for (const auto& update : updates_) update();
  changed();
}

QFormLayout* TSettingsFormPage::addGroup(const QString& caption, QVBoxLayout* parent) {
  auto* box = new QGroupBox(caption, this);
  auto* form = new QFormLayout(box);
  (parent != nullptr ? parent : layout_)->addWidget(box);
  return form;
}

QLineEdit* TSettingsFormPage::addText(QFormLayout* form, const QString& label, const char* name, int maxLength,
                                      std::function<std::string()> get, std::function<void(const std::string&)> set,
                                      const QString& hint) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(name));
  // A length of zero or below keeps QLineEdit's default limit.
  if (maxLength > 0) edit->setMaxLength(maxLength);
  edit->setToolTip(hint);
  form->addRow(label, edit);
  loaders_.push_back([edit, get] { edit->setText(QString::fromStdString(get())); });
  // textEdited comes only from typing. Comparing with get skips set and edited when the text
  // matches the device again, for example after typing a letter and deleting it.
  connect(edit, &QLineEdit::textEdited, this, guard(this, [this, set, get](const QString& text) {
            if (showing_ || text.toStdString() == get()) return;
            set(text.toStdString());
            edited();
          }));
  return edit;
}

TNumberSpinBox* TSettingsFormPage::addNumber(QFormLayout* form, const QString& label, const char* name, int minimum,
                                             int maximum, std::function<int()> get, std::function<void(int)> set,
                                             const QString& suffix) {
  auto* spin = new TNumberSpinBox(TNumberSpinBox::TUse::Form, this);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(minimum, maximum);
  spin->setSuffix(suffix);
  form->addRow(label, spin);
  loaders_.push_back([spin, get] { spin->setValue(get()); });
  // valueChanged also fires when the loader or setRange changes the value. showing_ and the
  // comparison with get keep those changes out of the device.
  connect(spin, &QSpinBox::valueChanged, this, guard(this, [this, set, get](int value) {
            if (showing_ || value == get()) return;
            set(value);
            edited();
          }));
  return spin;
}

QCheckBox* TSettingsFormPage::addCheck(QFormLayout* form, const QString& caption, const char* name,
                                       std::function<bool()> get, std::function<void(bool)> set, const QString& hint) {
  auto* check = new QCheckBox(caption, this);
  check->setObjectName(QString::fromLatin1(name));
  check->setToolTip(hint);
  form->addRow(check);
  loaders_.push_back([check, get] { check->setChecked(get()); });
  connect(check, &QCheckBox::toggled, this, guard(this, [this, set, get](bool on) {
            if (showing_ || on == get()) return;
            set(on);
            edited();
          }));
  return check;
}

QComboBox* TSettingsFormPage::addChoice(QFormLayout* form, const QString& label, const char* name,
                                        std::function<QStringList()> items, std::function<int()> get,
                                        std::function<void(int)> set) {
  auto* box = new QComboBox(this);
  box->setObjectName(QString::fromLatin1(name));
  form->addRow(label, box);
  // The list is rebuilt on every refresh because its texts may depend on other values. clear and
  // addItems fire currentIndexChanged, which showing_ silences.
  loaders_.push_back([box, items, get] {
    box->clear();
    box->addItems(items());
    box->setCurrentIndex(get());
  });
  connect(box, &QComboBox::currentIndexChanged, this, guard(this, [this, set, get](int index) {
            // -1 is the index of an empty list, and it is never written to the device.
            if (showing_ || index < 0 || index == get()) return;
            set(index);
            edited();
          }));
  return box;
}

}  // namespace lir::gui
