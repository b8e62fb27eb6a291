#include "gui/common/CellTree.h"

#include <QHeaderView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimeEdit>

#include "gui/common/NumberSpinBox.h"
#include "gui/common/DayMonthEdit.h"

namespace lir::gui {

using C = TCellRoles;

QWidget* TCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  const QVariant value = index.data(C::kValueRole);
  switch (value.typeId()) {
    case QMetaType::Int: {
      auto* spin = new TNumberSpinBox(TNumberSpinBox::TUse::Cell, parent);
      spin->setObjectName(QStringLiteral("intCellEditor"));
      spin->setFrame(false);
      spin->setRange(index.data(C::kMinimumRole).toInt(), index.data(C::kMaximumRole).toInt());
      if (const QVariant step = index.data(C::kStepRole); step.isValid()) spin->setSingleStep(step.toInt());
      spin->setSuffix(index.data(C::kSuffixRole).toString());
      return spin;
    }
    case QMetaType::QTime: {
      auto* time = new QTimeEdit(parent);
      time->setObjectName(QStringLiteral("tmCellEditor"));
      time->setDisplayFormat(QStringLiteral("HH:mm"));
      time->setFrame(false);
      time->setTimeRange(index.data(C::kMinimumRole).toTime(), index.data(C::kMaximumRole).toTime());
      return time;
    }
    case QMetaType::QDate: {
      auto* date = new TDayMonthEdit(parent);
      date->setObjectName(QStringLiteral("dtCellEditor"));
      date->setFrame(false);
      return date;
    }
    default: {
      if (const QStringList items = index.data(C::kItemsRole).toStringList(); !items.isEmpty()) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbCellEditor"));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        if (const QVariant length = index.data(C::kMaxLengthRole); length.isValid()) {
          box->lineEdit()->setMaxLength(length.toInt());
        }
        return box;
      }
      auto* edit = new QLineEdit(parent);
      edit->setObjectName(QStringLiteral("edtCellEditor"));
      edit->setFrame(false);
      if (const QVariant length = index.data(C::kMaxLengthRole); length.isValid()) edit->setMaxLength(length.toInt());
      return edit;
    }
  }
}

void TCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(C::kValueRole);
  if (auto* spin = qobject_cast<TNumberSpinBox*>(editor)) {
    spin->setValue(value.toInt());
    spin->selectAll();
  } else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
    time->setTime(value.toTime());
  } else if (auto* date = qobject_cast<TDayMonthEdit*>(editor)) {
    date->setDate(value.toDate());
    date->selectAll();
  } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
    box->setEditText(value.toString());
    box->lineEdit()->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(value.toString());
    edit->selectAll();
  }
}

void TCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  QVariant value;
  if (auto* spin = qobject_cast<TNumberSpinBox*>(editor)) {
    value = spin->takeTypedValue();
  } else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
    value = time->time();
  } else if (auto* date = qobject_cast<TDayMonthEdit*>(editor)) {
    const TDayMonthEdit::TTyped typed = date->typed();
    if (!typed.date.isValid()) return;
    value = typed.date;
  } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
    value = box->currentText();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    value = edit->text();
  }
  if (value.isValid() && value != index.data(C::kValueRole)) emit valueTaken(index, value);
}

TCellTree::TCellTree(QWidget* parent) : QTreeWidget(parent), delegate_(new TCellDelegate(this)) {
  setItemDelegate(delegate_);
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setAllColumnsShowFocus(true);
  setUniformRowHeights(true);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(true);
  // The page rebuilds the rows after the tree reported the value, so the
  // report goes out once the editor is closed.
  connect(delegate_, &TCellDelegate::valueTaken, this,
          [this](const QModelIndex& index, const QVariant& value) {
            // The row is found again by its object: the rows may have been
            // built anew in between.
            const void* object = objectOf(itemFromIndex(index.siblingAtColumn(0)));
            const int column = index.column();
            QMetaObject::invokeMethod(
                this,
                [this, object, column, value] {
                  if (QTreeWidgetItem* item = findObject(object)) emit valueTaken(item, column, value);
                },
                Qt::QueuedConnection);
          });
}

const void* TCellTree::objectOf(const QTreeWidgetItem* item) {
  return item != nullptr ? reinterpret_cast<const void*>(item->data(0, C::kObjectRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* TCellTree::findObject(const void* object) const {
  if (object == nullptr) return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<TCellTree*>(this)); *it != nullptr; ++it) {
    if (objectOf(*it) == object) return *it;
  }
  return nullptr;
}

QTreeWidgetItem* TCellTree::addRow(QTreeWidgetItem* parent, const void* object, const QStringList& texts) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(this, texts);
  item->setData(0, C::kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  for (int column = 0; column < texts.size(); ++column) item->setToolTip(column, texts[column]);
  return item;
}

void TCellTree::setValueCell(QTreeWidgetItem* item, int column, const QVariant& value, const QVariant& minimum,
                                const QVariant& maximum) {
  item->setData(column, C::kValueRole, value);
  if (minimum.isValid()) item->setData(column, C::kMinimumRole, minimum);
  if (maximum.isValid()) item->setData(column, C::kMaximumRole, maximum);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void TCellTree::setMenuCell(QTreeWidgetItem* item, int column) { item->setData(column, C::kMenuRole, true); }

void TCellTree::activateCell(QTreeWidgetItem* item, int column) {
  if (item == nullptr || column < 0) return;
  if (item->data(column, C::kMenuRole).toBool()) {
    const QRect cell = visualItemRect(item);
    const int left = header()->sectionViewportPosition(column);
    emit menuRequested(item, column, viewport()->mapToGlobal(QPoint(left, cell.bottom())));
  } else if (item->data(column, C::kValueRole).isValid()) {
    editItem(item, column);
  }
}

void TCellTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  if (!index.isValid()) return;
  emit clickedAt(itemFromIndex(index), index.column(), pos);
  // The click may have built the rows anew: the cell is looked up again.
  const QModelIndex again = indexAt(pos);
  if (again.isValid() && again == currentIndex()) activateCell(itemFromIndex(again), again.column());
}

void TCellTree::keyPressEvent(QKeyEvent* event) {
  // F2 and Enter open the cell as a click does, menus included.
  if ((event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return) && state() != EditingState) {
    activateCell(currentItem(), currentColumn());
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

}  // namespace lir::gui
