#pragma once
// vtScheme, the tree of the scheme editor: a node per direction of the
// signal-group grid (level 0), under it a node per scheme object of that
// direction (level 1), and under a trajectory a node per point (level 2). The
// nodes are made again from the scheme after every change; the focus is kept
// by what it stands for (row, object, point), and only the path to it is open.

#include <QTreeWidget>

namespace lir {
class TSchemeModel;
class TvxSchemeObject;
}  // namespace lir

namespace lir::gui {

// What a node stands for. A row node has no object, an object node no point.
struct TSchemeNode {
  int row = -1;
  TvxSchemeObject* object = nullptr;
  int point = -1;

  int level() const { return object == nullptr ? 0 : point < 0 ? 1 : 2; }
  bool operator==(const TSchemeNode&) const = default;
};

class TSchemeTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TSchemeTree(QWidget* parent = nullptr);

  void setScheme(const TSchemeModel* scheme) { scheme_ = scheme; }
  // The selected object, which the icons show.
  void setSelectedObject(const TvxSchemeObject* object) { selected_ = object; }

  // The nodes made again from the scheme; the focus stays on what it stood
  // for, or goes to its parent's node when that is gone. No signal.
  void rebuild();
  // The icons and texts again, the nodes as they are.
  void refreshLooks();

  TSchemeNode focusedNode() const;
  bool hasFocusedNode() const { return currentItem() != nullptr; }
  // Focuses the node (none for row -1) and opens only the path to it. No
  // signal.
  void focusNode(const TSchemeNode& node);
  QTreeWidgetItem* itemOf(const TSchemeNode& node) const;
  static TSchemeNode nodeOf(const QTreeWidgetItem* item);

 signals:
  // The user moved the focus.
  void nodeFocused(const lir::gui::TSchemeNode& node);
  // A trajectory's node was dropped: it belongs to `row` at `place` now.
  void trajectoryDropped(lir::TvxSchemeObject* object, int row, int place);

 protected:
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Where a drop at the position lands: the row and place, or row -1.
  TSchemeNode dropTarget(const QPoint& position, int* place) const;
  void decorate(QTreeWidgetItem& item) const;
  void openPathTo(QTreeWidgetItem* item);

  const TSchemeModel* scheme_ = nullptr;
  const TvxSchemeObject* selected_ = nullptr;
  bool quiet_ = false;
};

}  // namespace lir::gui
