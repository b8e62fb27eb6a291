#pragma once
// The in-place editor of the detector tree: the common cell editor, with the
// spin box stepping as the cell asks (weights of the gap searches and of the
// call go 0 or 100).

#include "gui/common/CellEditorDelegate.h"

namespace lir::gui {

class TAdaptiveDelegate : public TCellEditorDelegate {
  Q_OBJECT

 public:
  using TCellEditorDelegate::TCellEditorDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace lir::gui
