#pragma once
// The tree of the device pages: rows built anew from the device at every
// refresh, each row knowing the object it shows. A click on a cell edits it
// in place when the cell carries a value (a number, a time of day, a date or
// a text, within the bounds the cell names) or drops the page's menu when it
// is a choice cell. The tree only reports what was chosen; the page writes it
// into the device.

#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace lir::gui {

// The roles of a cell.
struct TCellRoles {
  // What the in-place editor starts from: int (a number editor), QTime (a
  // time of day "HH:mm"), QDate (a day and month "dd.MM") or QString (an
  // edit box). A cell without it is not edited in place.
  static constexpr int kValueRole = Qt::UserRole + 10;
  // The bounds of a number (int) or a time (QTime).
  static constexpr int kMinimumRole = Qt::UserRole + 11;
  static constexpr int kMaximumRole = Qt::UserRole + 12;
  // The step and the suffix of a number editor (int, QString).
  static constexpr int kStepRole = Qt::UserRole + 13;
  static constexpr int kSuffixRole = Qt::UserRole + 14;
  // The most characters of a text (int).
  static constexpr int kMaxLengthRole = Qt::UserRole + 15;
  // A click drops the page's menu of choices (bool).
  static constexpr int kMenuRole = Qt::UserRole + 16;
  // The object a row shows (column 0 only; a pointer as quintptr).
  static constexpr int kObjectRole = Qt::UserRole + 17;
  // Texts a text cell offers in a drop-down list beside what may be typed
  // (QStringList): the editor becomes an editable combo box.
  static constexpr int kItemsRole = Qt::UserRole + 18;
};

class TCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  // Reports the value taken instead of writing it into the model.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 signals:
  void valueTaken(const QModelIndex& index, const QVariant& value) const;
};

class TCellTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TCellTree(QWidget* parent = nullptr);

  // The row of an object, or null.
  QTreeWidgetItem* findObject(const void* object) const;
  static const void* objectOf(const QTreeWidgetItem* item);
  // A new row under parent (top level when null) showing object.
  QTreeWidgetItem* addRow(QTreeWidgetItem* parent, const void* object, const QStringList& texts);
  // The cell edits a value in place.
  static void setValueCell(QTreeWidgetItem* item, int column, const QVariant& value, const QVariant& minimum = {},
                           const QVariant& maximum = {});
  static void setMenuCell(QTreeWidgetItem* item, int column);
  // Opens the cell's editor or menu, as a click does.
  void activateCell(QTreeWidgetItem* item, int column);

 signals:
  // An in-place editor took a value (Enter or focus loss; never Esc).
  void valueTaken(QTreeWidgetItem* item, int column, const QVariant& value);
  // A left click on a cell, at pos in the viewport (before the cell opens).
  void clickedAt(QTreeWidgetItem* item, int column, const QPoint& pos);
  // A choice cell was clicked: the page drops its menu at position (global).
  void menuRequested(QTreeWidgetItem* item, int column, const QPoint& position);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCellDelegate* delegate_;
};

}  // namespace lir::gui
