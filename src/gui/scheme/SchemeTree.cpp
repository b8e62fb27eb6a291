/*
 * Shows the scheme as a three-level tree: rows at the top, their objects beneath, and under each
 * trajectory its points. Every item stores its row, object pointer and point index in item data
 * roles, from which nodeOf builds a TSchemeNode. rebuild recreates all items from the model and
 * then refocuses the same node, or the nearest one still present. quiet_ keeps nodeFocused from
 * being emitted while the tree moves the current item itself. Only trajectories can be dragged,
 * and a drop reaches the scheme only as trajectoryDropped; the tree never moves its own items.
 */
#include "gui/scheme/SchemeTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <functional>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "gui/scheme/Pictograms.h"

namespace lir::gui {

namespace {

// Row index, object pointer stored as quintptr, and point index, which is -1 on rows and objects.
enum TRole { RowRole = Qt::UserRole, ObjectRole, PointRole };

// Row colours of the three levels, as the scheme writes colours (0x00BBGGRR).
QColor levelColour(int level) {
  static const QColor colours[] = {QColor(0xE3, 0xE7, 0xFB), QColor(0xFF, 0xFF, 0xDD), QColor(0xF9, 0xF9, 0xF9)};
  // Indexed by node level: 0 for rows, 1 for objects, 2 for points.
  return colours[level];
}

QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
  // Drawn at 24×24, the icon size the tree is given.
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return QIcon(pixmap);
}

// A trajectory: a bent arrow in its state's colour.
QIcon trajectoryIcon(QColor colour) {
  return drawnIcon([colour](QPainter& p) {
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(5, 21), QPoint(5, 8), QPoint(16, 8)}));
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(15, 3), QPoint(22, 8), QPoint(15, 13)}));
  });
}

QIcon labelIcon() {
  return drawnIcon([](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(0xFF, 0xFF, 0xE1));
    p.drawRect(2, 6, 19, 12);
    p.drawText(QRect(2, 6, 19, 12), Qt::AlignCenter, QStringLiteral("1"));
  });
}

// A point: an end with or without its arrowhead, or a corner; filled as the
// trajectory marks its current point.
QIcon pointIcon(bool end, bool arrowhead, bool current, bool active) {
  return drawnIcon([=](QPainter& p) {
    const QColor line = active ? QColor(0, 0xC0, 0) : QColor(0xA0, 0xA0, 0xA0);
    p.setPen(QPen(line, 2));
    p.drawLine(12, 2, 12, 22);
    if (end && arrowhead) {
      p.setBrush(line);
      p.drawPolygon(QPolygon({QPoint(6, 10), QPoint(12, 2), QPoint(18, 10)}));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(current ? QColor(Qt::blue) : QColor(Qt::white));
    p.drawEllipse(QPoint(12, 14), 4, 4);
  });
}

}  // namespace

TSchemeTree::TSchemeTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("vtScheme"));
  setColumnCount(1);
  setHeaderLabels({QStringLiteral("№")});
  setIconSize(QSize(24, 24));
  setUniformRowHeights(true);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (quiet_) return;
    openPathTo(item);
    emit nodeFocused(nodeOf(item));
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    // Closing a node that holds the focus focuses that node.
    for (QTreeWidgetItem* at = currentItem(); at != nullptr; at = at->parent()) {
      // Walking up from the current item finds the ancestor just below the collapsed item. For a
      // point under a collapsed row, the walk reaches the point's object, whose parent is the row,
      // so the row becomes current.
      if (at->parent() == item) {
        setCurrentItem(item);
        return;
      }
    }
  });
}

TSchemeNode TSchemeTree::nodeOf(const QTreeWidgetItem* item) {
  if (item == nullptr) return {};
  // On rows ObjectRole is never set; the invalid variant converts to 0, so the node's object is
  // null.
  return {item->data(0, RowRole).toInt(),
          reinterpret_cast<TvxSchemeObject*>(item->data(0, ObjectRole).value<quintptr>()),
          item->data(0, PointRole).toInt()};
}

TSchemeNode TSchemeTree::focusedNode() const { return nodeOf(currentItem()); }

void TSchemeTree::rebuild() {
  // The focus is kept as a node rather than an item, since clear deletes every item.
  const TSchemeNode focus = focusedNode();
  quiet_ = true;
  clear();
  if (scheme_ != nullptr) {
    for (int r = 0; r < scheme_->RowCount(); ++r) {
      auto* rowItem = new QTreeWidgetItem(this);
      rowItem->setData(0, RowRole, r);
      rowItem->setData(0, PointRole, -1);
      // Rows accept drops but cannot be dragged; only trajectories get both flags, and points get
      // neither.
      rowItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
      for (TvxSchemeObject* object : scheme_->RowObjects(r)) {
        auto* objectItem = new QTreeWidgetItem(rowItem);
        objectItem->setData(0, RowRole, r);
        objectItem->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
        objectItem->setData(0, PointRole, -1);
        const auto* arrow = dynamic_cast<const TvxArrow*>(object);
        objectItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                             (arrow != nullptr ? Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled : Qt::NoItemFlags));
        if (arrow == nullptr) continue;
        for (int p = 0; p < arrow->Points().Count(); ++p) {
          auto* pointItem = new QTreeWidgetItem(objectItem);
          pointItem->setData(0, RowRole, r);
          pointItem->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
          pointItem->setData(0, PointRole, p);
          pointItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
      }
    }
  }
  refreshLooks();
  quiet_ = false;
  // What the focus stood for, or the nearest node above it that is left.
  TSchemeNode wanted = focus;
  // An object no longer in the model falls back to the row it was in.
  if (wanted.object != nullptr && scheme_ != nullptr && scheme_->IndexOf(wanted.object) < 0) wanted = {focus.row};
  // The object may have moved to another row since the last build.
  if (wanted.object != nullptr && scheme_ != nullptr) wanted.row = scheme_->RowOf(wanted.object);
  if (wanted.point >= 0 && itemOf(wanted) == nullptr) wanted.point = -1;
  // After rows are removed the last one takes the focus; with no rows this gives row -1, which
  // itemOf maps to no item.
  if (scheme_ != nullptr && wanted.row >= scheme_->RowCount()) wanted = {scheme_->RowCount() - 1};
  focusNode(wanted);
}

void TSchemeTree::refreshLooks() {
  for (int r = 0; r < topLevelItemCount(); ++r) {
    QTreeWidgetItem* rowItem = topLevelItem(r);
    decorate(*rowItem);
    for (int o = 0; o < rowItem->childCount(); ++o) {
      decorate(*rowItem->child(o));
      for (int p = 0; p < rowItem->child(o)->childCount(); ++p) decorate(*rowItem->child(o)->child(p));
    }
  }
}

void TSchemeTree::decorate(QTreeWidgetItem& item) const {
  const TSchemeNode node = nodeOf(&item);
  item.setBackground(0, levelColour(node.level()));
  if (node.level() == 0) {
    item.setText(0, scheme_ != nullptr ? QString::fromStdString(scheme_->RowName(node.row)) : QString());
    return;
  }
  if (node.level() == 1) {
    // Objects are numbered from 1 by their position in the row.
    item.setText(0, QStringLiteral("#%1").arg(item.parent()->indexOfChild(&item) + 1));
    if (const auto* arrow = dynamic_cast<const TvxArrow*>(node.object)) {
      const bool active = arrow->Points().LineColor() == kActiveLineColor;
      // Blue for the selected trajectory, green for an active one, grey otherwise; pointIcon uses
      // the same green and grey.
      item.setIcon(0, trajectoryIcon(node.object == selected_ ? QColor(Qt::blue)
                                     : active                 ? QColor(0, 0xC0, 0)
                                                              : QColor(0xA0, 0xA0, 0xA0)));
    } else if (const auto* image = dynamic_cast<const TvxImage*>(node.object)) {
      item.setIcon(0, pictogramIcon(image->PictogramIndex()));
    } else {
      item.setIcon(0, labelIcon());
    }
    return;
  }
  const auto* arrow = dynamic_cast<const TvxArrow*>(node.object);
  // A point index beyond the trajectory's points leaves the item as it is.
  if (arrow == nullptr || node.point >= arrow->Points().Count()) return;
  const TvxArrowPoints& points = arrow->Points();
  const bool first = node.point == 0;
  const bool last = node.point == points.Count() - 1;
  const bool current = points.CurrentPoint() != nullptr && points.CurrentPoint()->Index() == node.point;
  // A one-point trajectory is both first and last, so it may show either arrowhead.
  item.setIcon(0, pointIcon(first || last, (first && points.HasStartArrowhead()) || (last && points.HasEndArrowhead()),
                            current, points.LineColor() == kActiveLineColor));
}

QTreeWidgetItem* TSchemeTree::itemOf(const TSchemeNode& node) const {
  // Top-level items follow row indices, as rebuild creates them.
  if (node.row < 0 || node.row >= topLevelItemCount()) return nullptr;
  QTreeWidgetItem* rowItem = topLevelItem(node.row);
  if (node.object == nullptr) return rowItem;
  for (int o = 0; o < rowItem->childCount(); ++o) {
    QTreeWidgetItem* objectItem = rowItem->child(o);
    if (nodeOf(objectItem).object != node.object) continue;
    if (node.point < 0) return objectItem;
    // A point's index is also its child index under the object's item.
    return node.point < objectItem->childCount() ? objectItem->child(node.point) : nullptr;
  }
  return nullptr;
}

void TSchemeTree::focusNode(const TSchemeNode& node) {
  QTreeWidgetItem* item = itemOf(node);
  // quiet_ keeps this programmatic focus from emitting nodeFocused.
  quiet_ = true;
  setCurrentItem(item);
  if (item == nullptr) clearSelection();
  openPathTo(item);
  quiet_ = false;
}

void TSchemeTree::openPathTo(QTreeWidgetItem* item) {
  // quiet_ is saved and restored because this runs both under focusNode's quiet and from the
  // currentItemChanged handler. While expansion changes may fire itemCollapsed and move the
  // current item, quiet_ stops that from re-entering here.
  const bool wasQuiet = quiet_;
  quiet_ = true;
  QSet<QTreeWidgetItem*> path;
  for (QTreeWidgetItem* at = item; at != nullptr; at = at->parent()) path.insert(at);
  for (int r = 0; r < topLevelItemCount(); ++r) {
    QTreeWidgetItem* rowItem = topLevelItem(r);
    // Only the path stays open. A row that is the item itself opens only when it has children.
    rowItem->setExpanded(path.contains(rowItem) && (rowItem != item || rowItem->childCount() > 0));
    // An object opens only on the path, so a focused object shows its points.
    for (int o = 0; o < rowItem->childCount(); ++o) rowItem->child(o)->setExpanded(path.contains(rowItem->child(o)));
  }
  if (item != nullptr) scrollToItem(item);
  quiet_ = wasQuiet;
}

TSchemeNode TSchemeTree::dropTarget(const QPoint& position, int* place) const {
  // The dragged item is taken to be the current one, and only a trajectory at object level can
  // move.
  const TSchemeNode dragged = focusedNode();
  if (dynamic_cast<const TvxArrow*>(dragged.object) == nullptr || dragged.level() != 1) return {};
  QTreeWidgetItem* target = itemAt(position);
  if (target == nullptr) return {};
  const TSchemeNode over = nodeOf(target);
  const QRect rect = visualItemRect(target);
  const int y = position.y() - rect.top();
  if (over.level() == 0) {
    *place = -1;
    return over;
  }
  // Points, objects that are not trajectories, and the dragged trajectory itself are not targets.
  if (over.level() != 1 || dynamic_cast<const TvxArrow*>(over.object) == nullptr || over.object == dragged.object) {
    return {};
  }
  // Above or below a trajectory: before or after it in its row.
  const int index = target->parent()->indexOfChild(target);
  *place = y < rect.height() / 2 ? index : index + 1;
  return over;
}

void TSchemeTree::dragMoveEvent(QDragMoveEvent* event) {
  int place = -1;
  if (event->source() == this && dropTarget(event->position().toPoint(), &place).row >= 0) {
    // The base handler still runs for its autoscroll and drop indicator before the move is
    // accepted.
    QTreeWidget::dragMoveEvent(event);
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TSchemeTree::dropEvent(QDropEvent* event) {
  int place = -1;
  const TSchemeNode target = dropTarget(event->position().toPoint(), &place);
  const TSchemeNode dragged = focusedNode();
  // The scheme moves the object and the tree is made again from it; the
  // tree's own move of the items is never done.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (target.row < 0) return;
  // In the same row the dragged object's removal shifts later places down: moving place 1 to after
  // index 3 gives 4, which becomes 3.
  if (dragged.row == target.row && place > scheme_->PlaceInRow(dragged.object)) --place;
  emit trajectoryDropped(dragged.object, target.row, place);
}

}  // namespace lir::gui
