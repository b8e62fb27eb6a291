#include "gui/common/CellEditorDelegate.h"

#include <QLineEdit>

#include "gui/common/NumberSpinBox.h"

namespace lir::gui {

namespace {

bool holdsNumber(const QModelIndex& index) {
  return index.data(Qt::EditRole).typeId() == QMetaType::Int;
}

}  // namespace

QWidget* TCellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
  const QString name = index.data(kEditorNameRole).toString();
  if (holdsNumber(index)) {
    auto* spin = new TNumberSpinBox(TNumberSpinBox::TUse::Cell, parent);
    spin->setObjectName(name.isEmpty() ? QStringLiteral("intCellEditor") : name);
    spin->setFrame(false);
    spin->setRange(index.data(kMinimumRole).toInt(), index.data(kMaximumRole).toInt());
    return spin;
  }
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name.isEmpty() ? QStringLiteral("edtCellEditor") : name);
  edit->setFrame(false);
  const QVariant maxLength = index.data(kMaxLengthRole);
  if (maxLength.isValid()) edit->setMaxLength(maxLength.toInt());
  return edit;
}

void TCellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* spin = qobject_cast<TNumberSpinBox*>(editor)) {
    spin->setValue(index.data(Qt::EditRole).toInt());
    spin->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(index.data(Qt::EditRole).toString());
    edit->selectAll();
  }
}

void TCellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* spin = qobject_cast<TNumberSpinBox*>(editor)) {
    model->setData(index, spin->takeTypedValue(), Qt::EditRole);
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, edit->text(), Qt::EditRole);
  }
}

}  // namespace lir::gui
