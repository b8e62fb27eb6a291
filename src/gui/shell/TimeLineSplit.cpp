#include "gui/shell/TimeLineSplit.h"

#include <QSplitter>
#include <QWidget>

#include <algorithm>

#include "core/shell/WindowBounds.h"

namespace lir::gui {

TTimeLineSplit::TTimeLineSplit(QSplitter& splitter, QWidget& pages, QWidget& box, QWidget& window, int wantedHeight)
    : QObject(&splitter), splitter_(&splitter), box_(&box), window_(&window), wanted_(wantedHeight) {
  // The pages scroll or clip below their natural size rather than hold the
  // diagram down.
  pages.setMinimumHeight(kMinPagesHeight);
  connect(splitter_, &QSplitter::splitterMoved, this, &TTimeLineSplit::userMoved);
}

int TTimeLineSplit::storedHeight() const { return clampTimeLineHeight(wanted_, window_->height()); }

void TTimeLineSplit::apply() {
  const int limit = clampTimeLineHeight(window_->height(), window_->height());
  // The splitter itself keeps the box within the limit while it is dragged.
  box_->setMaximumHeight(std::max(limit, box_->minimumSizeHint().height()));
  if (!box_->isVisibleTo(window_)) return;
  const QList<int> sizes = splitter_->sizes();
  if (sizes.size() != 2) return;
  const int total = sizes[0] + sizes[1];
  if (total <= 0) {
    // Not laid out yet: the splitter shares out the window's height later.
    splitter_->setSizes({window_->height(), clampTimeLineHeight(wanted_, window_->height())});
    return;
  }
  const int box = std::min(clampTimeLineHeight(wanted_, window_->height()), std::max(total - kMinPagesHeight, 0));
  splitter_->setSizes({total - box, box});
}

void TTimeLineSplit::userMoved() {
  if (box_->isVisibleTo(window_)) wanted_ = splitter_->sizes().value(1, wanted_);
}

}  // namespace lir::gui
