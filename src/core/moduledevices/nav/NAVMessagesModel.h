#pragma once
// What the messages page holds and decides, without its widgets: the
// catalogue of the current mode, the grid's columns (one per recipient), the
// texts of every cell, which editor a cell opens and what an edit does.
//
// Columns: 0 event / parameter, 1 message text / value, 2 the period, then
// one per recipient. For the НАВ device (mode 0) the recipients are its
// phones, in list order, and parameter values sit in column 1. For the ХРЗ
// monitoring module (mode 1) column 1 is hidden, the only recipient is the
// mark "Активен" (a message with the mark is sent), parameter values sit in
// column 2 and column 4 holds the comments (the current channels' names).
//
// Every edit made through the model fires OnChange; Rebuild, PhoneAdded
// while loading and the readers do not.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/moduledevices/nav/NAVCatalogue.h"
#include "core/moduledevices/nav/NAVMessages.h"

namespace lir {

class ENAVError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kNAVUnknownMessageText = "unknown message code %d";

// The grid's fixed columns and their captions.
inline constexpr int kNAVNameColumn = 0;
inline constexpr int kNAVTextColumn = 1;
inline constexpr int kNAVPeriodColumn = 2;
inline constexpr int kNAVFirstRecipientColumn = 3;
inline constexpr const char* kNAVNameCaption = "Событие / Параметр";
inline constexpr const char* kNAVTextCaption = "Текст сообщения / Значение";
inline constexpr const char* kNAVPeriodCaption = "Интервал";
inline constexpr const char* kNAVPeriodHint = "Интервал повторения сообщения";
inline constexpr const char* kNAVCommentCaption = "Комментарий";
inline constexpr const char* kNAVActiveMarkName = "Активен";

// Edit limits, in characters.
inline constexpr std::size_t kNAVMaxTextLength = 65;
inline constexpr std::size_t kNAVMaxCommentLength = 100;

// Colours as 0x00BBGGRR: row backgrounds by level, the text of the columns
// after the first, and the check mark (the letter "a" in the font "Marlett").
inline constexpr std::uint32_t kNAVCategoryColor = 0xFBE7E3;
inline constexpr std::uint32_t kNAVMessageColor = 0xDDFFFF;
inline constexpr std::uint32_t kNAVParameterColor = 0xF9F9F9;
inline constexpr std::uint32_t kNAVValueTextColor = 0x9B4E00;

// The editor a click on a cell opens.
enum class TNAVCellEditor {
  None,
  Text,       // a line of at most kNAVMaxTextLength characters: SetText
  Period,     // minutes: SetPeriod
  Recipient,  // no editor, the click toggles: ToggleRecipient
  Value,      // the parameter's spin editor (TIntMesParam): SetValue
  Comment,    // a line of at most kNAVMaxCommentLength characters: SetComment
};

class TNAVMessagesModel {
 public:
  // The НАВ device's catalogue.
  TNAVMessagesModel();
  TNAVMessagesModel(const TNAVMessagesModel&) = delete;
  TNAVMessagesModel& operator=(const TNAVMessagesModel&) = delete;

  // Exchanges everything but OnChange; messages keep pointing at the same
  // phones.
  void Swap(TNAVMessagesModel& other);

  std::uint8_t Mode() const { return mode_; }
  // Sets the mode (and with it the value column); Rebuild makes its catalogue.
  void SetMode(std::uint8_t mode) { mode_ = mode; }
  int ValueColumn() const { return mode_ == kNAVModeHRZ ? kNAVPeriodColumn : kNAVTextColumn; }
  // A new catalogue of the current mode: no recipients, initial values, and
  // no recipient columns but, in mode 1, the "Активен" mark (every message
  // active) and the comment column.
  void Rebuild();

  // The tree: categories, each with its messages.
  const std::vector<std::unique_ptr<TMessageCategory>>& Categories() const { return catalogue_.Categories; }
  std::vector<TNAVMessage*> MessagesOf(const TMessageCategory& category) const;
  // The message list, in the order the files store it.
  int MessageCount() const { return static_cast<int>(catalogue_.Messages.size()); }
  TNAVMessage& Message(int index) const { return *catalogue_.Messages.at(static_cast<std::size_t>(index)); }
  // Throws ENAVError "unknown message code %d" when no message has the code.
  TNAVMessage& FindMessage(int code) const;

  // ---- columns ----
  int ColumnCount() const;
  bool ColumnVisible(int column) const { return !(column == kNAVTextColumn && mode_ == kNAVModeHRZ); }
  // The recipient of a column, or nullptr for a column that has none.
  TPhoneListItem* RecipientAt(int column) const;
  const std::vector<TPhoneListItem*>& RecipientColumns() const { return columns_; }
  // The comment column in mode 1, -1 in mode 0.
  int CommentColumn() const;
  // Header text and hint; a recipient column shows the phone's name with its
  // number as the hint.
  std::string ColumnCaption(int column) const;
  std::string ColumnHint(int column) const;
  TPhoneListItem& ActiveMark() const { return *activeMark_; }

  // A phone appended to the device's list: a column of its own and, unless
  // the phone comes from a file being read, a recipient of every message.
  void PhoneAdded(TPhoneListItem* phone, bool loading);
  // A phone about to leave the list: its column goes and no message keeps it.
  void PhoneRemoved(const TPhoneListItem* phone);

  // ---- cells ----
  std::string CellText(const TMessageCategory& category, int column) const;
  std::string CellText(const TNAVMessage& message, int column) const;
  std::string CellText(const TMessageParameter& param, int column) const;
  // A message row carries a check mark in each column of its recipients
  // (mode 1: only the "Активен" column).
  bool Checked(const TNAVMessage& message, int column) const;
  // Mode 1 draws an inactive message and its parameters grey.
  bool Greyed(const TNAVMessage& message) const;
  // Mode 0, a recipient column: "phone name \n category : message".
  std::string Hint(const TNAVMessage& message, int column) const;

  // ---- editing ----
  TNAVCellEditor EditorFor(const TNAVMessage& message, int column) const;
  TNAVCellEditor EditorFor(const TNAVMessage& message, const TMessageParameter& param, int column) const;
  // Texts are cut to their limits.
  void SetText(TNAVMessage& message, const std::string& text);
  void SetPeriod(TNAVMessage& message, std::uint16_t minutes);
  // Adds or removes the column's recipient; a column without one does nothing.
  void ToggleRecipient(TNAVMessage& message, int column);
  void SetValue(TIntMesParam& param, std::int64_t value);
  void SetComment(TMessageParameter& param, const std::string& text);

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }

  std::uint8_t mode_ = kNAVModeDevice;
  TNAVCatalogue catalogue_;
  std::vector<TPhoneListItem*> columns_;  // a column per recipient
  // Held apart so that a swap leaves the messages pointing at it.
  std::unique_ptr<TPhoneListItem> activeMark_;
};

// The text cut to at most n characters (UTF-16 units, as the page's edits
// count them).
std::string cutToLength(const std::string& utf8, std::size_t n);

}  // namespace lir
