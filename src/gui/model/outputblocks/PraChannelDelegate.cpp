#include "gui/model/outputblocks/PraChannelDelegate.h"

#include <QComboBox>

#include "gui/common/ExceptionBarrier.h"
#include "gui/model/outputblocks/PraBlocksModel.h"

namespace lir::gui {

TPRAChannelDelegate::TPRAChannelDelegate(TPRABlocksModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(&model) {}

QWidget* TPRAChannelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cbbChannelOutput"));
  combo->addItems(model_->menuTexts());
  // A choice made in the list is the user's answer: no Enter needed after it.
  connect(combo, &QComboBox::activated, this, guard(combo, [this, combo] {
    auto* self = const_cast<TPRAChannelDelegate*>(this);
    emit self->commitData(combo);
    emit self->closeEditor(combo);
  }));
  return combo;
}

void TPRAChannelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

void TPRAChannelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
}

}  // namespace lir::gui
