#pragma once
// TvxCRScheme: the panel that shows the intersection — the background picture
// with the scheme objects over it — and, while editable, lets the user select,
// move, resize, copy and reorder objects with mouse and keys. It shows the
// objects of a TSchemeModel and knows nothing of signal groups.
//
// The scheme is a square of the model's reference size, drawn scaled into the
// largest square the panel has, so a resize never changes an object. An
// interactive change (a drag, keys held) shows the object's outline over a
// picture of the scheme without it and ends in one changed() when the mouse
// button or the key is released.

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/scheme/SchemeGeometry.h"
#include "core/scheme/SchemeModel.h"
#include "gui/scheme/SchemeBackgroundPainter.h"
#include "gui/scheme/SchemeHitMap.h"
#include "gui/scheme/SchemePainter.h"

namespace lir {
class TvxSchemeObject;
}

namespace lir::gui {

class TvxCRScheme : public QWidget, public TSchemeViewer {
  Q_OBJECT

 public:
  static constexpr int kMinimumSide = 204;

  explicit TvxCRScheme(QWidget* parent = nullptr);
  ~TvxCRScheme() override;

  // The scheme shown; null shows an empty panel. The panel does not own it.
  void setScheme(TSchemeModel* scheme);
  TSchemeModel* scheme() const { return scheme_; }

  bool Editable() const { return editable_; }
  void SetEditable(bool editable);

  // --- Objects.
  // Adds the object on top, into the scheme's row at `place`.
  TvxSchemeObject& AddObject(std::unique_ptr<TvxSchemeObject> object, int row, int place = -1);
  void DeleteObject(TvxSchemeObject* object);
  void ClearObjects();
  int ObjectCount() const;
  TvxSchemeObject* Objects(int index) const;
  int IndexOfObject(const TvxSchemeObject* object) const;

  TvxSchemeObject* Selected() const { return selected_; }
  void Select(TvxSchemeObject* object);
  void ObjectToFront(TvxSchemeObject* object);
  void ObjectToBack(TvxSchemeObject* object);
  // One key step of a move or a resize of the selected object; the change
  // is applied when the key is released (or by ApplyChange).
  void MoveSelectedBy(int dx, int dy);
  void ResizeSelectedBy(int dx, int dy);
  // A copy of the object on top of it becomes the selected object, being
  // dragged. It belongs to the source's row.
  void InsertCopy(TvxSchemeObject* object);
  // Ends a change in progress: one changed().
  void ApplyChange();
  bool Dragging() const { return dragging_; }

  void BeginUpdate();
  void EndUpdate();

  // The background turned by a multiple of 90 degrees.
  void RotateBackground(int degrees);
  // The scheme drawn into `target` of another device, the selection as it
  // is; without antialiasing a picture keeps the scheme's own colours.
  void PaintTo(QPainter& painter, const QRect& target, bool smooth = true) const;

  // The object on top at a point of the panel; null for none, outside the
  // scheme and while not editable.
  TvxSchemeObject* ObjectAt(QPoint at) const;
  // The square the scheme is drawn in, and the mapping of panel points into it.
  QRect schemeRect() const;
  SchemePoint toScheme(QPoint at) const;
  SchemeRect clientRect() const;

  QSize minimumSizeHint() const override { return {kMinimumSide, kMinimumSide}; }

  // TSchemeViewer.
  void ObjectRemoving(TvxSchemeObject& object) override;
  void SchemeChanged() override;
  void SchemeGone() override;

 signals:
  void painting();
  void painted();
  void selectionChanged();
  // An object was changed, deleted, copied or the objects cleared; null
  // when no object is left to name.
  void changed(lir::TvxSchemeObject* object);
  void reordered();
  void backgroundChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void attach(TvxSchemeObject& object);
  void detachAll();
  void invalidate();
  void beginChange(TvxSchemeObject& sender);
  void changeApplied(TvxSchemeObject* object);
  // The delta kept 2 px inside the scheme: at an edge the object steps back.
  SchemePoint clampMove(const TvxSchemeObject& object, int dx, int dy) const;
  SchemeRect clampRect(SchemeRect rect) const;
  // The whole picture at the panel's size, the dragged object left out.
  QImage renderScene(const TvxSchemeObject* hidden) const;
  void paintScene(QPainter& painter, const QRect& target, const TvxSchemeObject* hidden, bool smooth = true) const;
  void paintBackground(QPainter& painter, const QRect& target) const;
  // Scheme coordinates to the panel's pixels.
  QTransform toPixels() const;
  void reloadBackground();
  bool arrowKey(int key, int& dx, int& dy) const;
  bool trajectoryKey(int key, Qt::KeyboardModifiers modifiers);
  void updateCursor(QPoint at);

  TSchemeModel* scheme_ = nullptr;
  TSchemePainter painter_;
  TSchemeBackground background_;
  std::vector<std::uint8_t> shownBackground_;
  bool editable_ = false;
  TvxSchemeObject* selected_ = nullptr;
  TvxSchemeObject* hovered_ = nullptr;
  std::uint8_t zone_ = 0;
  bool dragging_ = false;
  int updateLock_ = 0;
  SchemePoint last_;

  QImage frame_;
  bool frameDirty_ = true;
  QImage dragBase_;
  mutable TSchemeHitMap hitMap_;
  mutable bool hitMapDirty_ = true;
  mutable QImage backgroundCache_;
};

}  // namespace lir::gui
