#include "gui/model/adaptive/AdaptiveDelegate.h"

#include <QSpinBox>

#include "gui/model/adaptive/AdaptiveTreeModel.h"

namespace lir::gui {

QWidget* TAdaptiveDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QWidget* editor = TCellEditorDelegate::createEditor(parent, option, index);
  const QVariant step = index.data(TAdaptiveTreeModel::kStepRole);
  if (auto* spin = qobject_cast<QSpinBox*>(editor); spin != nullptr && step.isValid()) {
    spin->setSingleStep(step.toInt());
  }
  return editor;
}

}  // namespace lir::gui
