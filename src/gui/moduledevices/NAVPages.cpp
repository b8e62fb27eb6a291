/*
 * Builds the НАВ device page and the monitoring-messages page. The device page binds the НАВ
 * settings fields, offers remembered operators and SMS centres in editable combo boxes, and lists
 * the device's phones in a cell tree whose cells suggest the numbers remembered in the program's
 * settings file, reloaded on every refresh. The messages page draws a three-level tree of
 * categories, messages and parameters from a TNAVMessagesModel, either the ХРЗ's or the НАВ's. It
 * lets the model choose each cell's editor and writes edits back through the model. Both pages
 * clear and rebuild their trees on each refresh and then restore the current row.
 */
#include "gui/moduledevices/NAVPages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVPageTexts.h"
#include "core/moduledevices/nav/RememberedNumbers.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/moduledevices/ModuleDevices.h"

namespace lir::gui {

namespace {

// Colours are stored with red in the low byte and blue in the third: 0x804020 gives red 0x20,
// green 0x40, blue 0x80.
QColor colourOf(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- The device page --------------------------------------------------------------

TNAVPage::TNAVPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TSettingsFormPage(TNavigationPage::Nav, host, modules, QStringLiteral("НАВ"), parent), phones_(new TCellTree(this)) {
  TNAVSettings& s = devices().NAV.Settings;
  QFormLayout* general = addGroup(QString::fromUtf8(kNAVGeneralGroupCaption));
  // The i-th member pairs with kNAVFieldTexts[i], so both lists must keep the same order; the
  // entry after the last of them describes the system number.
  std::string TNAVValues::*const fields[] = {&TNAVValues::Title,    &TNAVValues::Password,  &TNAVValues::DevicePhoneNumber,
                                             &TNAVValues::Operator, &TNAVValues::SMSCenter, &TNAVValues::PIN};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const TNAVFieldText& field = kNAVFieldTexts[i];
    auto member = fields[i];
    // Operator and SMS centre get remembered-value combo boxes; the other four fields get plain
    // text edits.
    const bool remembered = member == &TNAVValues::Operator || member == &TNAVValues::SMSCenter;
    if (!remembered) {
      addText(general, QString::fromUtf8(field.Caption), field.Control, int(field.Limit),
              [&s, member] { return s.Values().*member; }, [&s, member](const std::string& v) { s.Set(member, v); },
              QString::fromUtf8(field.Hint));
      continue;
    }
    // The operators the program remembers: choosing one fills in the other
    // box of the pair.
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setObjectName(QString::fromLatin1(field.Control));
    box->setToolTip(QString::fromUtf8(field.Hint));
    // Typed text is not added to the list, which refresh refills from the remembered service
    // numbers.
    box->setInsertPolicy(QComboBox::NoInsert);
    // A limit of 0 leaves the length unlimited.
    if (field.Limit > 0) box->lineEdit()->setMaxLength(int(field.Limit));
    general->addRow(QString::fromUtf8(field.Caption), box);
    (member == &TNAVValues::Operator ? operator_ : smsCenter_) = box;
    connect(box->lineEdit(), &QLineEdit::textEdited, this, guard(this, [this, &s, member](const QString& value) {
              // Edits arriving while the page is being shown, or equal to the stored value, are
              // ignored.
              if (showing() || value.toStdString() == s.Values().*member) return;
              s.Set(member, value.toStdString());
              edited();
            }));
    // Refresh fills both boxes from ServiceNumbers in the same order, so the index picks a record.
    // The operator box takes its name and the SMS box its number; when the lookup finds the
    // partner value, the other field is set too, and refresh redraws both boxes.
    connect(box, &QComboBox::activated, this, guard(this, [this, &s, member](int index) {
              if (index < 0 || index >= int(remembered_.ServiceNumbers.size())) return;
              const TPhoneRecord& record = remembered_.ServiceNumbers[std::size_t(index)];
              const bool isOperator = member == &TNAVValues::Operator;
              s.Set(member, isOperator ? record.Name : record.Number);
              if (const auto other = isOperator ? smsCenterOfOperator(record) : operatorOfSMSCenter(record)) {
                s.Set(isOperator ? &TNAVValues::SMSCenter : &TNAVValues::Operator, *other);
              }
              refresh();
              edited();
            }));
  }
  // The system number uses the text entry that follows the six text fields.
  const TNAVFieldText& sys = kNAVFieldTexts[std::size(fields)];
  addNumber(general, QString::fromUtf8(sys.Caption), sys.Control, kNAVMinSysNumber, kNAVMaxSysNumber,
            [&s] { return int(s.Values().SysNumber); },
            [&s](int v) { s.Set(&TNAVValues::SysNumber, std::uint8_t(v)); });
  auto* phonesTitle = new QLabel(QStringLiteral("Телефоны"), this);
  pageLayout().addWidget(phonesTitle);
  phones_->setObjectName(QStringLiteral("vtPhones"));
  phones_->setHeaderLabels({QString::fromUtf8(kNAVSubscriberCaption), QString::fromUtf8(kNAVNumberCaption)});
  phones_->headerItem()->setToolTip(kNameColumn, QString::fromUtf8(kNAVSubscriberHint));
  phones_->setRootIsDecorated(false);
  phones_->header()->resizeSection(kNameColumn, kNAVSubscriberWidth);
  phones_->setMinimumHeight(200);
  pageLayout().addWidget(phones_, 1);
  connect(phones_, &TCellTree::valueTaken, this, guard(this, [this](QTreeWidgetItem* item, int column, const QVariant& v) {
            // Refresh adds one row per phone in list order, so the row index is the phone's index.
            const int index = phones_->indexOfTopLevelItem(item);
            if (index < 0) return;
            TNAVDevice& nav = devices().NAV;
            const std::string value = v.toString().toStdString();
            // A remembered subscriber chosen by name or number brings the
            // other half of its entry along.
            const TPhoneRecord* known = nullptr;
            // The first remembered record matching the edited column wins; choosing a remembered
            // name also copies that record's number, unless it is empty.
            for (const TPhoneRecord& record : remembered_.UserNumbers) {
              if ((column == kNameColumn ? record.Name : record.Number) == value) known = &record;
              if (known != nullptr) break;
            }
            // Only the name and number columns change the phone; other columns only refresh.
            if (column == kNameColumn) {
              nav.SetPhoneName(index, value);
              if (known != nullptr && !known->Number.empty()) nav.SetPhoneNumber(index, known->Number);
            } else if (column == kNumberColumn) {
              nav.SetPhoneNumber(index, value);
              if (known != nullptr && !known->Name.empty()) nav.SetPhoneName(index, known->Name);
            }
            // Refresh rebuilds every row, so item must not be used after this.
            refresh();
            changed();
          }));
  connect(phones_, &QTreeWidget::currentItemChanged, this, [this] { selectionMoved(); });
  refresh();
}

void TNAVPage::refresh() {
  TSettingsFormPage::refresh();
  // Remembered numbers are re-read from the settings file on each refresh, so changes saved
  // elsewhere appear here.
  remembered_.LoadNumbers(moduleHost().settingsFilePath().toStdString());
  const TNAVValues& values = devices().NAV.Settings.Values();
  for (QComboBox* box : {operator_, smsCenter_}) {
    // The box's signals are blocked while it is cleared and refilled, so the refill reports
    // nothing to listeners.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const TPhoneRecord& record : remembered_.ServiceNumbers) {
      box->addItem(QString::fromStdString(box == operator_ ? record.Name : record.Number));
    }
    // The edit text is the stored value, not the first item, so the box shows the device's value
    // even when it is not among the remembered ones.
    box->setEditText(QString::fromStdString(box == operator_ ? values.Operator : values.SMSCenter));
  }
  // The current row is saved by index because clear deletes the items.
  const int current = phones_->indexOfTopLevelItem(phones_->currentItem());
  phones_->clear();
  const TPhoneList& list = devices().NAV.Phones;
  QStringList names;
  QStringList numbers;
  for (const TPhoneRecord& record : remembered_.UserNumbers) {
    names << text(record.Name);
    numbers << text(record.Number);
  }
  for (int i = 0; i < list.Count(); ++i) {
    const TPhoneListItem& phone = list.Item(i);
    QTreeWidgetItem* row = phones_->addRow(nullptr, &phone, {text(phone.Name), text(phone.Number)});
    TCellTree::setValueCell(row, kNameColumn, text(phone.Name));
    TCellTree::setValueCell(row, kNumberColumn, text(phone.Number));
    // Lists offered by the cell editors: all remembered names for the name column, all remembered
    // numbers for the number column.
    row->setData(kNameColumn, TCellRoles::kItemsRole, names);
    row->setData(kNumberColumn, TCellRoles::kItemsRole, numbers);
    row->setData(kNumberColumn, TCellRoles::kMaxLengthRole, int(kNAVMaxPhoneNumberLength));
    for (int c = 0; c < 2; ++c) {
      row->setBackground(c, colourOf(kNAVMessageColor));
      row->setForeground(c, colourOf(kNAVValueTextColor));
    }
  }
  // The old position is restored only while it is in range: with 3 phones and row 2 deleted, 2
  // rows remain, so index 2 is not restored.
  if (current >= 0 && current < phones_->topLevelItemCount()) phones_->setCurrentItem(phones_->topLevelItem(current));
}

QString TNAVPage::addBlockedReason() const {
  // Adding is refused once the list holds kMaxCount phones.
  return devices().NAV.Phones.Count() >= TPhoneList::kMaxCount ? QStringLiteral("телефонов уже десять") : QString();
}

bool TNAVPage::canAdd() const { return addBlockedReason().isEmpty(); }

void TNAVPage::addItem() {
  // A null result means no phone was added, so nothing is redrawn or reported.
  if (devices().NAV.AddPhone() == nullptr) return;
  refresh();
  // The new phone is the last row; the cursor is put on its number cell.
  phones_->setCurrentItem(phones_->topLevelItem(phones_->topLevelItemCount() - 1), kNumberColumn);
  changed();
}

void TNAVPage::deleteItem() {
  // With no current row there is nothing to delete.
  const int index = phones_->indexOfTopLevelItem(phones_->currentItem());
  if (index < 0) return;
  devices().NAV.DeletePhone(index);
  refresh();
  changed();
}

// --- The messages page ---------------------------------------------------------------

TNAVMessagesPage::TNAVMessagesPage(bool hrz, TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TEditorPage(TNavigationPage::NavMessages, host, parent), modules_(&modules), hrz_(hrz), tree_(new TCellTree(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Сообщения"), this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  if (hrz) {
    layout->addWidget(new QLabel(QStringLiteral("Сообщения модуля НАВ: отмеченные в столбце «Активен» отправляются."), this));
  }
  layout->addWidget(tree_, 1);
  tree_->setObjectName(QStringLiteral("vtMessages"));
  tree_->setItemsExpandable(false);
  connect(tree_, &TCellTree::clickedAt, this,
          guard(this, [this](QTreeWidgetItem* item, int column, const QPoint&) { toggle(item, column); }));
  connect(tree_, &TCellTree::valueTaken, this, guard(this, [this](QTreeWidgetItem* item, int column, const QVariant& v) {
            TNAVMessagesModel& m = model();
            // On a parameter row the model picks the editor: a Value cell sets only integer
            // parameters, and any other editor takes the text as the parameter's comment.
            if (TMessageParameter* param = parameterOf(item)) {
              if (m.EditorFor(*messageOf(item), *param, column) == TNAVCellEditor::Value) {
                if (auto* number = dynamic_cast<TIntMesParam*>(param)) m.SetValue(*number, v.toLongLong());
              } else {
                m.SetComment(*param, v.toString().toStdString());
              }
            } else if (TNAVMessage* message = messageOf(item)) {
              // On a message row only Text and Period cells take the value; other editors ignore
              // it.
              const TNAVCellEditor editor = m.EditorFor(*message, column);
              if (editor == TNAVCellEditor::Text) m.SetText(*message, v.toString().toStdString());
              if (editor == TNAVCellEditor::Period) m.SetPeriod(*message, std::uint16_t(v.toInt()));
            }
            refresh();
            changed();
          }));
  refresh();
}

TNAVMessagesModel& TNAVMessagesPage::model() const {
  TModuleDevices& d = modules_->moduleDevices();
  return hrz_ ? d.HRZMessages : d.NAV.Messages;
}

TNAVMessage* TNAVMessagesPage::messageOf(QTreeWidgetItem* item) const {
  // Top-level rows are categories and give null; a message row sits under a category, and a
  // parameter row under a message, so a parameter row yields its parent.
  if (item == nullptr || item->parent() == nullptr) return nullptr;
  QTreeWidgetItem* messageRow = item->parent()->parent() != nullptr ? item->parent() : item;
  // The tree keeps a const pointer; the constness is dropped because the model edits the message.
  return const_cast<TNAVMessage*>(static_cast<const TNAVMessage*>(TCellTree::objectOf(messageRow)));
}

TMessageParameter* TNAVMessagesPage::parameterOf(QTreeWidgetItem* item) const {
  if (item == nullptr || item->parent() == nullptr || item->parent()->parent() == nullptr) return nullptr;
  return const_cast<TMessageParameter*>(static_cast<const TMessageParameter*>(TCellTree::objectOf(item)));
}

void TNAVMessagesPage::toggle(QTreeWidgetItem* item, int column) {
  TNAVMessage* message = messageOf(item);
  // Clicks toggle only recipient cells of message rows; category and parameter rows are ignored.
  if (message == nullptr || parameterOf(item) != nullptr) return;
  if (model().EditorFor(*message, column) != TNAVCellEditor::Recipient) return;
  model().ToggleRecipient(*message, column);
  refresh();
  changed();
}

void TNAVMessagesPage::refresh() {
  TNAVMessagesModel& m = model();
  // The current row is kept by its object and column because every row is rebuilt; findObject
  // looks it up again at the end.
  const void* current = TCellTree::objectOf(tree_->currentItem());
  const int currentColumn = tree_->currentColumn();
  tree_->clear();
  // The columns, their captions, hints and visibility are taken from the model on each refresh.
  const int columns = m.ColumnCount();
  tree_->setColumnCount(columns);
  QStringList captions;
  for (int c = 0; c < columns; ++c) captions << text(m.ColumnCaption(c));
  tree_->setHeaderLabels(captions);
  for (int c = 0; c < columns; ++c) {
    tree_->headerItem()->setToolTip(c, text(m.ColumnHint(c)));
    tree_->setColumnHidden(c, !m.ColumnVisible(c));
  }
  const QColor valueColour = colourOf(kNAVValueTextColor);
  // Greyed messages and their parameters draw their value columns in the palette's disabled text
  // colour; column 0 keeps its default.
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (const auto& category : m.Categories()) {
    QStringList texts;
    for (int c = 0; c < columns; ++c) texts << text(m.CellText(*category, c));
    QTreeWidgetItem* categoryRow = tree_->addRow(nullptr, category.get(), texts);
    for (int c = 0; c < columns; ++c) categoryRow->setBackground(c, colourOf(kNAVCategoryColor));
    for (TNAVMessage* message : m.MessagesOf(*category)) {
      texts.clear();
      // Checked cells show a tick in place of their text.
      for (int c = 0; c < columns; ++c) texts << (m.Checked(*message, c) ? QStringLiteral("✓") : text(m.CellText(*message, c)));
      QTreeWidgetItem* row = tree_->addRow(categoryRow, message, texts);
      const bool greyed = m.Greyed(*message);
      for (int c = 0; c < columns; ++c) {
        row->setBackground(c, colourOf(kNAVMessageColor));
        if (c > 0) row->setForeground(c, greyed ? grey : valueColour);
        if (const std::string hint = m.Hint(*message, c); !hint.empty()) row->setToolTip(c, text(hint));
        switch (m.EditorFor(*message, c)) {
          case TNAVCellEditor::Text:
            TCellTree::setValueCell(row, c, text(message->Text));
            row->setData(c, TCellRoles::kMaxLengthRole, int(kNAVMaxTextLength));
            break;
          // The period is edited as an integer from 1 to 65535, which fits the std::uint16_t it is
          // written back as.
          case TNAVCellEditor::Period: TCellTree::setValueCell(row, c, int(message->Period), 1, 65535); break;
          default: break;
        }
      }
      for (const auto& param : message->Params) {
        texts.clear();
        for (int c = 0; c < columns; ++c) texts << text(m.CellText(*param, c));
        QTreeWidgetItem* paramRow = tree_->addRow(row, param.get(), texts);
        for (int c = 0; c < columns; ++c) {
          paramRow->setBackground(c, colourOf(kNAVParameterColor));
          if (c > 0) paramRow->setForeground(c, greyed ? grey : valueColour);
          const TNAVCellEditor editor = m.EditorFor(*message, *param, c);
          if (editor == TNAVCellEditor::Value) {
            // Only integer parameters get an editable value cell, bounded by the parameter's own
            // minimum and maximum.
            if (const auto* number = dynamic_cast<const TIntMesParam*>(param.get())) {
              TCellTree::setValueCell(paramRow, c, int(number->Value()), int(number->MinValue()), int(number->MaxValue()));
            }
          } else if (editor == TNAVCellEditor::Comment) {
            TCellTree::setValueCell(paramRow, c, text(m.CellText(*param, c)));
            paramRow->setData(c, TCellRoles::kMaxLengthRole, int(kNAVMaxCommentLength));
          }
        }
      }
    }
  }
  // Items are not expandable, so after expandAll the tree always stays fully open.
  tree_->expandAll();
  tree_->header()->resizeSections(QHeaderView::ResizeToContents);
  // A negative saved column, as when no cell was current, is raised to 0.
  if (QTreeWidgetItem* item = tree_->findObject(current)) tree_->setCurrentItem(item, std::max(currentColumn, 0));
}

}  // namespace lir::gui
