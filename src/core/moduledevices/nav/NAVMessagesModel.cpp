/*
 * Keeps the messages grid's state: the catalogue of the current mode, the list of recipient
 * columns and the "Активен" mark. It turns column numbers into recipients, captions, cell texts
 * and editors. Columns 0-2 are fixed, recipient columns follow in columns_ order, and in mode 1
 * the comment column comes right after them. Edits go through the Set and Toggle methods, which
 * change the message or parameter and fire OnChange only when something actually changed;
 * ToggleRecipient and PhoneRemoved fire whenever they act. The phones belong to the device, and
 * the model holds pointers to them, so it has to be told of every addition and removal.
 */
#include "core/moduledevices/nav/NAVMessagesModel.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/common/Utf16.h"
#include "core/moduledevices/nav/NAVPeriodText.h"

namespace lir {

// Counts UTF-16 units. A text within the limit is answered unchanged; a longer one is rebuilt from
// its first n units.
std::string cutToLength(const std::string& utf8, std::size_t n) {
  const std::u16string units = utf8ToUtf16(utf8);
  if (units.size() <= n) return utf8;
  return utf16ToUtf8(std::u16string_view(units).substr(0, n));
}

// The mark is made before Rebuild runs, so a mode-1 rebuild can always hand it out; its number is
// empty.
TNAVMessagesModel::TNAVMessagesModel()
    : activeMark_(std::make_unique<TPhoneListItem>(TPhoneListItem{"", kNAVActiveMarkName})) {
  Rebuild();
}

// Swapping the unique_ptr exchanges ownership but leaves the mark objects where they are, so
// messages that point at a mark stay valid after the exchange.
void TNAVMessagesModel::Swap(TNAVMessagesModel& other) {
  std::swap(mode_, other.mode_);
  std::swap(catalogue_, other.catalogue_);
  std::swap(columns_, other.columns_);
  std::swap(activeMark_, other.activeMark_);
}

void TNAVMessagesModel::Rebuild() {
  catalogue_ = makeNavCatalogue(mode_);
  // The phones' recipient columns are dropped here too; the device's phones come back as columns
  // only through PhoneAdded.
  columns_.clear();
  if (mode_ == kNAVModeHRZ) {
    columns_.push_back(activeMark_.get());
    for (const auto& message : catalogue_.Messages) message->AddRecipient(activeMark_.get());
  }
}

std::vector<TNAVMessage*> TNAVMessagesModel::MessagesOf(const TMessageCategory& category) const {
  std::vector<TNAVMessage*> messages;
  for (const auto& message : catalogue_.Messages) {
    if (message->Category == &category) messages.push_back(message.get());
  }
  return messages;
}

TNAVMessage& TNAVMessagesModel::FindMessage(int code) const {
  for (const auto& message : catalogue_.Messages) {
    if (message->Code == code) return *message;
  }
  // Messages are searched in catalogue order, and the first one with the code answers.
  throw ENAVError(sformat(kNAVUnknownMessageText, code));
}

// ---- columns ----

int TNAVMessagesModel::ColumnCount() const {
  // For example, mode 1 with its single mark has 3 + 1 + 1 = 5 columns, numbered 0-4; mode 0 with
  // two phones has 3 + 2 = 5.
  return kNAVFirstRecipientColumn + static_cast<int>(columns_.size()) + (mode_ == kNAVModeHRZ ? 1 : 0);
}

TPhoneListItem* TNAVMessagesModel::RecipientAt(int column) const {
  const int index = column - kNAVFirstRecipientColumn;
  // The fixed columns 0-2, the comment column and any column past the end give nullptr.
  if (index < 0 || index >= static_cast<int>(columns_.size())) return nullptr;
  return columns_[static_cast<std::size_t>(index)];
}

int TNAVMessagesModel::CommentColumn() const {
  return mode_ == kNAVModeHRZ ? kNAVFirstRecipientColumn + static_cast<int>(columns_.size()) : -1;
}

std::string TNAVMessagesModel::ColumnCaption(int column) const {
  switch (column) {
    case kNAVNameColumn:
      return kNAVNameCaption;
    case kNAVTextColumn:
      return kNAVTextCaption;
    case kNAVPeriodColumn:
      return kNAVPeriodCaption;
    default:
      break;
  }
  if (const TPhoneListItem* phone = RecipientAt(column)) return phone->Name;
  // The fixed captions are checked first, so the hidden column 1 in mode 1 still has its caption.
  return column == CommentColumn() ? kNAVCommentCaption : "";
}

std::string TNAVMessagesModel::ColumnHint(int column) const {
  if (column == kNAVPeriodColumn) return kNAVPeriodHint;
  if (const TPhoneListItem* phone = RecipientAt(column)) return phone->Number;
  return {};
}

void TNAVMessagesModel::PhoneAdded(TPhoneListItem* phone, bool loading) {
  columns_.push_back(phone);
  if (loading) return;
  // A phone added by the user becomes a recipient of every message. While loading, recipients come
  // from the file instead, and no change is reported.
  for (const auto& message : catalogue_.Messages) message->AddRecipient(phone);
  Changed();
}

void TNAVMessagesModel::PhoneRemoved(const TPhoneListItem* phone) {
  std::erase(columns_, phone);
  // Every message drops the phone, so no message keeps pointing at it once it leaves the list.
  for (const auto& message : catalogue_.Messages) message->RemoveRecipient(phone);
  Changed();
}

// ---- cells ----

std::string TNAVMessagesModel::CellText(const TMessageCategory& category, int column) const {
  return column == kNAVNameColumn ? category.Name : "";
}

std::string TNAVMessagesModel::CellText(const TNAVMessage& message, int column) const {
  switch (column) {
    case kNAVNameColumn:
      return message.Name;
    case kNAVTextColumn:
      return message.Text;
    case kNAVPeriodColumn:
      return navPeriodText(message.Period);
    default:
      // Recipient columns have no text; their check marks come from Checked.
      return {};
  }
}

std::string TNAVMessagesModel::CellText(const TMessageParameter& param, int column) const {
  if (column == kNAVNameColumn) return param.Name;
  // In mode 1 ValueColumn is 2, so a parameter row shows its value under the period caption. In
  // mode 0 CommentColumn is -1 and never matches.
  if (column == ValueColumn()) return param.ValueText();
  if (column == CommentColumn()) return param.Comment;
  return {};
}

bool TNAVMessagesModel::Checked(const TNAVMessage& message, int column) const {
  const TPhoneListItem* phone = RecipientAt(column);
  return phone != nullptr && message.HasRecipient(phone);
}

bool TNAVMessagesModel::Greyed(const TNAVMessage& message) const {
  return mode_ == kNAVModeHRZ && !message.Active();
}

std::string TNAVMessagesModel::Hint(const TNAVMessage& message, int column) const {
  const TPhoneListItem* phone = RecipientAt(column);
  if (mode_ != kNAVModeDevice || phone == nullptr) return {};
  // A message without a category gets an empty category before " : ".
  const std::string category = message.Category != nullptr ? message.Category->Name : "";
  return phone->Name + "\n" + category + " : " + message.Name;
}

// ---- editing ----

TNAVCellEditor TNAVMessagesModel::EditorFor(const TNAVMessage& /*message*/, int column) const {
  // The text column is editable only where it is visible, which is mode 0.
  if (column == kNAVTextColumn && ColumnVisible(column)) return TNAVCellEditor::Text;
  if (column == kNAVPeriodColumn) return TNAVCellEditor::Period;
  if (RecipientAt(column) != nullptr) return TNAVCellEditor::Recipient;
  return TNAVCellEditor::None;
}

TNAVCellEditor TNAVMessagesModel::EditorFor(const TNAVMessage& message, const TMessageParameter& /*param*/,
                                            int column) const {
  if (column == ValueColumn()) return TNAVCellEditor::Value;
  // Comments can be edited only on the parameter rows of the message with code kNAVCurrentCode.
  if (column == CommentColumn() && message.Code == kNAVCurrentCode) return TNAVCellEditor::Comment;
  return TNAVCellEditor::None;
}

void TNAVMessagesModel::SetText(TNAVMessage& message, const std::string& text) {
  const std::string cut = cutToLength(text, kNAVMaxTextLength);
  // The texts are compared after cutting, so an over-long edit whose first characters equal the
  // current text fires nothing.
  if (cut == message.Text) return;
  message.Text = cut;
  Changed();
}

void TNAVMessagesModel::SetPeriod(TNAVMessage& message, std::uint16_t minutes) {
  if (minutes == message.Period) return;
  message.Period = minutes;
  Changed();
}

void TNAVMessagesModel::ToggleRecipient(TNAVMessage& message, int column) {
  TPhoneListItem* phone = RecipientAt(column);
  if (phone == nullptr) return;
  // A false answer from RemoveRecipient means the phone was absent, so it is added instead.
  if (!message.RemoveRecipient(phone)) message.AddRecipient(phone);
  Changed();
}

void TNAVMessagesModel::SetValue(TIntMesParam& param, std::int64_t value) {
  const std::int64_t old = param.Value();
  param.SetValue(value);
  // The values are compared after clamping: setting 100 on a parameter already at its maximum of
  // 80 fires nothing.
  if (param.Value() != old) Changed();
}

void TNAVMessagesModel::SetComment(TMessageParameter& param, const std::string& text) {
  const std::string cut = cutToLength(text, kNAVMaxCommentLength);
  if (cut == param.Comment) return;
  param.Comment = cut;
  Changed();
}

}  // namespace lir
