/*
 * Implements the scheme panel widget. It hooks callbacks into every object of the shown
 * TSchemeModel, paints the background and the objects through TSchemePainter into a cached frame,
 * and turns mouse and key input into moves, resizes, copies and reorderings. An interactive change
 * opens in beginChange, which snapshots the scene without the object into dragBase_ and sets
 * dragging_. It closes in changeApplied, which clears that state, refreshes the object's relative
 * bounds and emits changed(). invalidate marks both the frame and the hit map stale, and
 * BeginUpdate/EndUpdate nest a counter that holds repaints back until it returns to zero.
 */
#include "gui/scheme/SchemePanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeObject.h"
#include "core/scheme/SchemeObjectStream.h"
#include "core/scheme/TrendLabel.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

namespace {

// Drawn centred in the scheme square when there is no background picture, in the widget's own font
// rather than the label font.
const QString kNoSchemeCaption = QStringLiteral("[Нет схемы]");

// Labels are written in this size of scheme pixels, whatever the panel's size.
QFont labelFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(9);
  return font;
}

// The numeric pad's digits as the keys they stand for here.
int padKey(int key) {
  // Applied only when the key carries KeypadModifier, so the digit row of the main keyboard is
  // never remapped. Keys not listed pass through unchanged; a keypad Plus stays Key_Plus and still
  // reaches trajectoryKey.
  switch (key) {
    case Qt::Key_1:
      return Qt::Key_End;
    case Qt::Key_7:
      return Qt::Key_Home;
    case Qt::Key_4:
      return Qt::Key_Left;
    case Qt::Key_8:
      return Qt::Key_Up;
    case Qt::Key_6:
      return Qt::Key_Right;
    case Qt::Key_2:
      return Qt::Key_Down;
    case Qt::Key_0:
      return Qt::Key_Insert;
    case Qt::Key_3:
      return Qt::Key_PageUp;
    case Qt::Key_9:
      return Qt::Key_PageDown;
    case Qt::Key_5:
      return Qt::Key_Clear;
    default:
      return key;
  }
}

}  // namespace

TvxCRScheme::TvxCRScheme(QWidget* parent)
    : QWidget(parent), painter_(labelFont(font()), palette()) {
  setObjectName(QStringLiteral("CRScheme"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kMinimumSide, kMinimumSide);
  // paintEvent copies a full-size image over the widget, so Qt is told not to erase the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Going through setScheme(nullptr) clears the callbacks, which capture this, and unsubscribes from
// the model before the panel is destroyed.
TvxCRScheme::~TvxCRScheme() { setScheme(nullptr); }

void TvxCRScheme::setScheme(TSchemeModel* scheme) {
  if (scheme == scheme_) return;
  if (scheme_ != nullptr) {
    // The old model's objects still hold lambdas capturing this. They are cleared before the model
    // is let go, so those objects cannot call back into a panel that no longer shows them.
    detachAll();
    scheme_->Unsubscribe(*this);
  }
  scheme_ = scheme;
  // Selection, hover and drag state point into the old model's objects, so they are dropped before
  // the new scheme is shown.
  selected_ = hovered_ = nullptr;
  dragging_ = false;
  if (scheme_ != nullptr) scheme_->Subscribe(*this);
  // With a scheme this attaches every object and reloads its background; with null it only clears
  // the shown background and repaints.
  SchemeChanged();
}

void TvxCRScheme::SetEditable(bool editable) {
  if (editable == editable_) return;
  editable_ = editable;
  // Mouse tracking matters only while editing: mouseMoveEvent runs updateCursor on moves with no
  // button held.
  setMouseTracking(editable);
  hitMapDirty_ = true;
  // A read-only panel never hit-tests because ObjectAt returns null, so the map is emptied.
  // hitMapDirty_ makes it render again once editing is back on.
  if (!editable) hitMap_.clear();
}

// --- Objects -------------------------------------------------------------

void TvxCRScheme::attach(TvxSchemeObject& object) {
  // Each object reports its change protocol to the panel: a begin snapshots the scene, each step
  // only repaints over that snapshot, and the end applies the change.
  object.OnBeginChange = [this](TvxSchemeObject& sender) { beginChange(sender); };
  object.OnChangeStep = [this](TvxSchemeObject&) { update(); };
  object.OnChanged = [this](TvxSchemeObject& sender) { changeApplied(&sender); };
  object.OnPaint = [this](TvxSchemeObject&) { invalidate(); };
  object.OnDrawDragOutline = [this](TvxSchemeObject&) { update(); };
  // Labels measure their text with the same font TSchemePainter writes them in, so their bounds
  // match what is drawn. The lambda holds its own copy of the font.
  if (auto* label = dynamic_cast<TvxTrendLabel*>(&object)) {
    const QFont font = painter_.font();
    label->SetTextMeasure([font](std::string_view utf8) {
      const QFontMetrics metrics(font);
      const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
      return SchemeSize{metrics.horizontalAdvance(text), metrics.height()};
    });
    // Recomputes the label's size now that it has a measure.
    label->UpdateSize();
  }
}

void TvxCRScheme::detachAll() {
  if (scheme_ == nullptr) return;
  for (TvxSchemeObject* object : scheme_->Objects()) {
    // The text measure set on labels is left in place, since it holds a font copy and not the
    // panel.
    object->OnBeginChange = object->OnChangeStep = object->OnChanged = nullptr;
    object->OnPaint = object->OnDrawDragOutline = nullptr;
  }
}

TvxSchemeObject& TvxCRScheme::AddObject(std::unique_ptr<TvxSchemeObject> object, int row, int place) {
  // The model takes ownership of the object; the returned reference is what the rest of this call
  // works with.
  TvxSchemeObject& added = scheme_->Add(std::move(object), row, place);
  attach(added);
  // Called after attach, so a label already has its measured size when its relative bounds are
  // computed.
  scheme_->UpdateRelBounds(added);
  invalidate();
  return added;
}

void TvxCRScheme::DeleteObject(TvxSchemeObject* object) {
  if (object == nullptr || scheme_ == nullptr) return;
  // Deselecting first emits selectionChanged and keeps selected_ from pointing at the deleted
  // object.
  if (object == selected_) Select(nullptr);
  scheme_->Delete(object);
  invalidate();
  emit changed(nullptr);
}

void TvxCRScheme::ClearObjects() {
  if (scheme_ == nullptr) return;
  Select(nullptr);
  // The lock holds back the repaint each Delete may cause; EndUpdate repaints once at the end.
  BeginUpdate();
  while (scheme_->ObjectCount() > 0) scheme_->Delete(scheme_->Object(0));
  EndUpdate();
  emit changed(nullptr);
}

int TvxCRScheme::ObjectCount() const { return scheme_ != nullptr ? scheme_->ObjectCount() : 0; }

TvxSchemeObject* TvxCRScheme::Objects(int index) const {
  return scheme_ != nullptr ? scheme_->Object(index) : nullptr;
}

int TvxCRScheme::IndexOfObject(const TvxSchemeObject* object) const {
  return scheme_ != nullptr ? scheme_->IndexOf(object) : -1;
}

void TvxCRScheme::Select(TvxSchemeObject* object) {
  if (object == selected_) return;
  // Any repaint caused by SetSelected or by slots of selectionChanged is held until EndUpdate,
  // which then invalidates once.
  BeginUpdate();
  if (selected_ != nullptr) selected_->SetSelected(false);
  selected_ = object;
  if (selected_ != nullptr) selected_->SetSelected(true);
  emit selectionChanged();
  EndUpdate();
}

void TvxCRScheme::ObjectToFront(TvxSchemeObject* object) {
  if (object == nullptr || scheme_ == nullptr) return;
  scheme_->ToFront(object);
  invalidate();
  emit reordered();
}

void TvxCRScheme::ObjectToBack(TvxSchemeObject* object) {
  if (object == nullptr || scheme_ == nullptr) return;
  scheme_->ToBack(object);
  invalidate();
  emit reordered();
}

// At an edge the delta turns into a one-pixel step away from it, whatever size was asked. With
// client left 0, b.left = 3 and dx = -1, 3 - 1 - 2 = 0 <= 0, so dx becomes 1 and the object moves
// right. With b.right 2 short of client.right, dx = 5 gives a sum past the edge, so dx becomes -1.
SchemePoint TvxCRScheme::clampMove(const TvxSchemeObject& object, int dx, int dy) const {
  const SchemeRect b = object.GetBounds();
  const SchemeRect client = clientRect();
  // Only the axis that moves is held back: a step up beside the left edge
  // must not push the object sideways.
  if (dx != 0) {
    if (b.left + dx - 2 <= client.left) {
      dx = 1;
    } else if (b.right + dx + 2 >= client.right) {
      dx = -1;
    }
  }
  if (dy != 0) {
    if (b.top + dy - 2 <= client.top) {
      dy = 1;
    } else if (b.bottom + dy + 2 >= client.bottom) {
      dy = -1;
    }
  }
  return {dx, dy};
}

// Each edge is cut to the client rectangle on its own, so the size is not kept: a resize past the
// edge just stops at it.
SchemeRect TvxCRScheme::clampRect(SchemeRect r) const {
  const SchemeRect client = clientRect();
  return {std::max(r.left, client.left), std::max(r.top, client.top), std::min(r.right, client.right),
          std::min(r.bottom, client.bottom)};
}

void TvxCRScheme::MoveSelectedBy(int dx, int dy) {
  if (selected_ == nullptr) return;
  // The first key step starts the change; repeats only move the object, and the key release
  // applies it.
  if (!dragging_) beginChange(*selected_);
  const SchemePoint d = clampMove(*selected_, dx, dy);
  selected_->MoveBy(d.x, d.y);
  // update and not invalidate: while dragging, paintEvent draws dragBase_ and the outline, so the
  // cached frame and hit map are left as they are.
  update();
}

void TvxCRScheme::ResizeSelectedBy(int dx, int dy) {
  if (selected_ == nullptr) return;
  if (!dragging_) beginChange(*selected_);
  const SchemeRect b = selected_->GetBounds();
  // Only the right and bottom edges move, so the top-left corner stays put; Shift+Left narrows the
  // object by one pixel.
  selected_->SetBounds(clampRect({b.left, b.top, b.right + dx, b.bottom + dy}));
  update();
}

void TvxCRScheme::InsertCopy(TvxSchemeObject* object) {
  if (dragging_ || object == nullptr || scheme_ == nullptr) return;
  // The copy is made from the class registered for the source's kind, then takes the source's
  // state through Assign.
  std::unique_ptr<TvxSchemeObject> copy = ClassForKind(object->GetKind())->create();
  copy->Assign(*object);
  // Placed right after the source in the source's row.
  TvxSchemeObject& added = AddObject(std::move(copy), scheme_->RowOf(object), scheme_->PlaceInRow(object) + 1);
  Select(&added);
  // The copy is now selected, so the snapshot leaves it out and shows the source under the
  // outline; the following moves drag the copy.
  beginChange(added);
}

void TvxCRScheme::ApplyChange() {
  if (!dragging_) return;
  TvxSchemeObject* object = selected_;
  // The panel applies the change first and tells the object the interaction is over afterwards,
  // the same order as on mouse release.
  changeApplied(object);
  if (object != nullptr) object->MouseUp();
}

// --- The change protocol -------------------------------------------------

void TvxCRScheme::beginChange(TvxSchemeObject& sender) {
  // Ignored with nothing selected or while a change is already running, so repeated key steps and
  // move events take only one snapshot.
  if (selected_ == nullptr || dragging_) return;
  // The snapshot leaves the sender out. While dragging_ is set, paintEvent shows this picture with
  // the selected object's outline over it instead of the cached frame.
  dragBase_ = renderScene(&sender);
  dragging_ = true;
  update();
}

void TvxCRScheme::changeApplied(TvxSchemeObject* object) {
  const bool wasDragging = dragging_;
  dragging_ = false;
  dragBase_ = QImage();
  // Relative bounds are refreshed only for an object the model still holds.
  if (object != nullptr && scheme_ != nullptr && scheme_->IndexOf(object) >= 0) scheme_->UpdateRelBounds(*object);
  invalidate();
  // A click that changed nothing is no change of the project; an immediate
  // change (a flip, a new point) comes without a drag.
  if (wasDragging || (object != nullptr && !object->Changing())) emit changed(object);
}

void TvxCRScheme::BeginUpdate() { ++updateLock_; }

void TvxCRScheme::EndUpdate() {
  // The counter never goes below zero, so an unmatched EndUpdate still repaints. In a nested pair,
  // only the outermost EndUpdate invalidates.
  if (updateLock_ > 0) --updateLock_;
  if (updateLock_ == 0) invalidate();
}

void TvxCRScheme::invalidate() {
  // The frame and the hit map both depend on the objects and the selection, so any change marks
  // both stale.
  frameDirty_ = true;
  hitMapDirty_ = true;
  if (updateLock_ == 0) update();
}

// --- Background ----------------------------------------------------------

void TvxCRScheme::reloadBackground() {
  // An empty local vector gives the reference something to bind to when there is no scheme.
  const std::vector<std::uint8_t> none;
  const std::vector<std::uint8_t>& bytes = scheme_ != nullptr ? scheme_->Background() : none;
  // A raster block is shown through a picture made from it: what is compared
  // is what the scheme stores.
  if (bytes == shownBackground_) return;
  shownBackground_ = bytes;
  background_ = BackgroundFromBlock(bytes);
  // An empty cache has size 0×0, so the next paintBackground draws the picture again.
  backgroundCache_ = QImage();
}

void TvxCRScheme::RotateBackground(int degrees) {
  if (scheme_ == nullptr || background_.empty()) return;
  // Only the model receives the rotated bytes; background_ changes only through reloadBackground.
  scheme_->SetBackground(RotateSchemeBackground(background_, degrees).bytes());
  emit backgroundChanged();
}

// --- Painting ------------------------------------------------------------

QRect TvxCRScheme::schemeRect() const {
  // The largest centred square: a 300×200 panel gives side 200 at (50, 0).
  const int side = std::min(width(), height());
  return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

SchemeRect TvxCRScheme::clientRect() const {
  // Without a scheme the reference square is used, so the mappings still scale by a non-zero size.
  const SchemeSize size = scheme_ != nullptr ? scheme_->ReferenceSize()
                                             : SchemeSize{TSchemeModel::kReferenceSide, TSchemeModel::kReferenceSide};
  return {0, 0, size.width, size.height};
}

SchemePoint TvxCRScheme::toScheme(QPoint at) const {
  const QRect target = schemeRect();
  const SchemeRect client = clientRect();
  // A panel of zero width or height would divide by zero below.
  if (target.width() <= 0 || target.height() <= 0) return {};
  const auto map = [](int v, int origin, int from, int to) {
    // floor rather than truncation, so pixels left of or above the square map to negative
    // coordinates. With a 400-pixel square and a client of 200, an offset of 1 gives 0.5 and maps
    // to 0, while an offset of -1 gives -0.5 and maps to -1.
    return static_cast<int>(std::floor(static_cast<double>(v - origin) * to / from));
  };
  return {map(at.x(), target.left(), target.width(), client.width()),
          map(at.y(), target.top(), target.height(), client.height())};
}

void TvxCRScheme::paintBackground(QPainter& painter, const QRect& target) const {
  if (background_.empty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(target, Qt::AlignCenter, kNoSchemeCaption);
    return;
  }
  // The picture is drawn once per size; painting objects over it is what
  // repeats.
  if (backgroundCache_.size() != target.size()) {
    backgroundCache_ = QImage(target.size(), QImage::Format_ARGB32_Premultiplied);
    // The window colour goes under the picture, so whatever the background painter leaves
    // uncovered matches the panel.
    backgroundCache_.fill(palette().color(QPalette::Window));
    QPainter cache(&backgroundCache_);
    PaintSchemeBackground(cache, QRect(QPoint(), target.size()), background_);
  }
  painter.drawImage(target.topLeft(), backgroundCache_);
}

void TvxCRScheme::paintScene(QPainter& painter, const QRect& target, const TvxSchemeObject* hidden,
                             bool smooth) const {
  paintBackground(painter, target);
  if (scheme_ == nullptr) return;
  const SchemeRect client = clientRect();
  // The background is drawn in pixels before the transform; objects are drawn afterwards in scheme
  // coordinates. save/restore keeps the clip, hints and transform from reaching callers, such as
  // renderScene, which draws the border afterwards.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  painter.setRenderHint(QPainter::TextAntialiasing, smooth);
  painter.setClipRect(target);
  painter.translate(target.topLeft());
  // Each axis scales by its own ratio: the panel's square gives equal factors, but PaintTo may
  // pass any rectangle.
  painter.scale(static_cast<double>(target.width()) / client.width(),
                static_cast<double>(target.height()) / client.height());
  painter_.paintObjects(painter, scheme_->Objects(), selected_, hidden);
  painter.restore();
}

QImage TvxCRScheme::renderScene(const TvxSchemeObject* hidden) const {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(palette().color(QPalette::Window));
  QPainter painter(&image);
  // The margins outside the square keep the window colour from the fill above.
  paintScene(painter, schemeRect(), hidden);
  painter.setPen(palette().color(QPalette::Mid));
  // The border follows the widget's edge, shrunk by one so the right and bottom lines fall inside
  // the image.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  return image;
}

void TvxCRScheme::PaintTo(QPainter& painter, const QRect& target, bool smooth) const {
  painter.save();
  painter.fillRect(target, palette().color(QPalette::Window));
  // The cache belongs to the panel's own size.
  const QImage cache = backgroundCache_;
  paintScene(painter, target, nullptr, smooth);
  backgroundCache_ = cache;
  painter.restore();
}

void TvxCRScheme::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (updateLock_ > 0) {
    // Nothing changes on screen while a bulk change is under way.
    if (!frame_.isNull()) painter.drawImage(0, 0, frame_);
    return;
  }
  // While the counter is raised, invalidate from a slot of painting() only marks the caches stale
  // without scheduling another paint. The frame check below then picks the change up in this same
  // paint.
  ++updateLock_;
  emit painting();
  --updateLock_;
  // During a drag the snapshot stands in for the frame, and frame_ is left untouched.
  if (dragging_ && !dragBase_.isNull()) {
    painter.drawImage(0, 0, dragBase_);
    if (selected_ != nullptr && scheme_ != nullptr) {
      const QRect target = schemeRect();
      const SchemeRect client = clientRect();
      // XOR composition makes the outline show over any background under it.
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.translate(target.topLeft());
      painter.scale(static_cast<double>(target.width()) / client.width(),
                    static_cast<double>(target.height()) / client.height());
      painter_.paintDragOutline(painter, *selected_);
    }
  } else {
    // The frame is rendered again only after an invalidate or a resize; any other repaint is one
    // image copy.
    if (frameDirty_ || frame_.size() != size()) {
      frame_ = renderScene(nullptr);
      frameDirty_ = false;
    }
    painter.drawImage(0, 0, frame_);
  }
  emit painted();
}

void TvxCRScheme::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The square, the frame and the hit map all depend on the panel's size.
  invalidate();
}

// --- Hit-testing ---------------------------------------------------------

QTransform TvxCRScheme::toPixels() const {
  // The same mapping paintScene uses for the panel, so the hit map's pixels line up with the drawn
  // ones.
  const QRect target = schemeRect();
  const SchemeRect client = clientRect();
  return QTransform::fromTranslate(target.left(), target.top())
      .scale(static_cast<double>(target.width()) / client.width(),
             static_cast<double>(target.height()) / client.height());
}

TvxSchemeObject* TvxCRScheme::ObjectAt(QPoint at) const {
  // The check is against the whole widget, not the square; points in the margins are left to the
  // hit map.
  if (!editable_ || scheme_ == nullptr || !rect().contains(at)) return nullptr;
  if (hitMapDirty_ || hitMap_.size() != size()) {
    // selected_ is passed as it is when painting, where the selected object is drawn last.
    hitMap_.render(painter_, scheme_->Objects(), selected_, size(), toPixels());
    hitMapDirty_ = false;
  }
  return scheme_->Object(hitMap_.indexAt(at));
}

// --- Mouse ---------------------------------------------------------------

void TvxCRScheme::mousePressEvent(QMouseEvent* event) {
  if (!editable_ || event->button() != Qt::LeftButton) return;
  guarded(this, [this, event] {
    setFocus();
    const QPoint at = event->position().toPoint();
    // The press hit-tests afresh instead of trusting hovered_, since the mouse may have been
    // pressed without moving.
    hovered_ = ObjectAt(at);
    if (hovered_ != selected_) Select(hovered_);
    if (selected_ == nullptr) return;
    // last_ is the reference from which mouseMoveEvent measures drag deltas.
    last_ = toScheme(at);
    // A point is picked only when the left button is the sole button held.
    if (auto* arrow = dynamic_cast<TvxArrow*>(selected_); arrow != nullptr && event->buttons() == Qt::LeftButton) {
      arrow->PickPoint(last_);
    }
  });
}

void TvxCRScheme::mouseMoveEvent(QMouseEvent* event) {
  if (!editable_) return;
  guarded(this, [this, event] {
    const QPoint pos = event->position().toPoint();
    const SchemePoint at = toScheme(pos);
    const bool left = event->buttons().testFlag(Qt::LeftButton);
    if (!left || selected_ == nullptr) {
      // zone_ is set only in updateCursor, which runs only without the left button, so a drag
      // keeps the zone found before the press.
      if (!left) updateCursor(pos);
      return;
    }
    // A point drag goes straight to the arrow, with Alt setting its radius instead; it neither
    // begins a change here nor uses last_.
    if (zone_ == szPoint) {
      if (auto* arrow = dynamic_cast<TvxArrow*>(selected_)) {
        if (event->modifiers().testFlag(Qt::AltModifier)) {
          arrow->SetCurrentRadiusTo(at);
        } else {
          arrow->MoveCurrentPointTo(at, clientRect());
        }
      }
      return;
    }
    // The first move of a drag starts the change. With Ctrl it first inserts a copy, which becomes
    // selected and is dragged while the source stays in place.
    if (!dragging_) {
      if (event->modifiers().testFlag(Qt::ControlModifier)) {
        InsertCopy(selected_);
      } else {
        beginChange(*selected_);
      }
    }
    // Deltas in scheme coordinates since the last move: last_ (10, 10) and a point at (13, 9) give
    // dx 3 and dy -1.
    const int dx = at.x - last_.x;
    const int dy = at.y - last_.y;
    // Within this range the one zone not listed in the switch is szLeft, which the default case
    // handles.
    if (zone_ >= szTopLeft && zone_ <= szLeft) {
      SchemeRect r = selected_->GetBounds();
      switch (zone_) {
        case szTopLeft: r.left += dx; r.top += dy; break;
        case szTop: r.top += dy; break;
        case szTopRight: r.top += dy; r.right += dx; break;
        case szRight: r.right += dx; break;
        case szBottomRight: r.right += dx; r.bottom += dy; break;
        case szBottom: r.bottom += dy; break;
        case szBottomLeft: r.left += dx; r.bottom += dy; break;
        default: r.left += dx; break;
      }
      selected_->SetBounds(clampRect(r));
    } else if (dx != 0 || dy != 0) {
      const SchemePoint d = clampMove(*selected_, dx, dy);
      selected_->MoveBy(d.x, d.y);
    }
    update();
    // last_ follows the pointer, not the clamped delta, so a clamped step does not build up a lag.
    last_ = at;
  });
}

void TvxCRScheme::updateCursor(QPoint pos) {
  hovered_ = ObjectAt(pos);
  if (hovered_ == nullptr) {
    zone_ = szNone;
    unsetCursor();
    return;
  }
  if (hovered_ != selected_) {
    zone_ = szNone;
    setCursor(Qt::SizeAllCursor);
    return;
  }
  // Handle zones are tested only on the selected object; another object under the pointer shows
  // only the move cursor.
  zone_ = hovered_->HitTest(toScheme(pos));
  switch (zone_) {
    case szPoint: setCursor(Qt::CrossCursor); break;
    case szTopLeft: case szBottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case szTop: case szBottom: setCursor(Qt::SizeVerCursor); break;
    case szTopRight: case szBottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case szRight: case szLeft: setCursor(Qt::SizeHorCursor); break;
    default: setCursor(Qt::SizeAllCursor); break;
  }
}

void TvxCRScheme::mouseReleaseEvent(QMouseEvent* event) {
  if (!editable_ || event->button() != Qt::LeftButton) return;
  guarded(this, [this] {
    TvxSchemeObject* object = selected_;
    // A click without a drag emits nothing here, since dragging_ is set only by beginChange.
    if (dragging_) changeApplied(object);
    // MouseUp is sent whether or not anything changed.
    if (object != nullptr) object->MouseUp();
  });
}

// --- Keys ----------------------------------------------------------------

bool TvxCRScheme::arrowKey(int key, int& dx, int& dy) const {
  dx = dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; return true;
    case Qt::Key_Up: dy = -1; return true;
    case Qt::Key_Right: dx = 1; return true;
    case Qt::Key_Down: dy = 1; return true;
    default: return false;
  }
}

// Without modifiers, PageUp, PageDown and Clear (keypad 3, 9 and 5) flip or reverse the
// trajectory. With Shift+Ctrl, the arrows move the current point, Insert adds a point and
// Plus/Minus change the radius. Any other combination is not handled.
bool TvxCRScheme::trajectoryKey(int key, Qt::KeyboardModifiers modifiers) {
  auto* arrow = dynamic_cast<TvxArrow*>(selected_);
  if (arrow == nullptr) return false;
  if (modifiers == Qt::NoModifier) {
    switch (key) {
      case Qt::Key_PageUp: arrow->FlipVertical(); return true;
      case Qt::Key_PageDown: arrow->FlipHorizontal(); return true;
      case Qt::Key_Clear: arrow->Reverse(); return true;
      default: return false;
    }
  }
  if (modifiers != (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  const TvxArrowPoint* current = arrow->Points().CurrentPoint();
  int dx = 0, dy = 0;
  if (arrowKey(key, dx, dy)) {
    // With no current point the arrow key is still consumed, but nothing moves.
    if (current != nullptr) arrow->MoveCurrentPointTo({current->X() + dx, current->Y() + dy}, clientRect());
    return true;
  }
  switch (key) {
    case Qt::Key_Insert:
      // A beep signals that the trajectory refused another point.
      if (!arrow->InsertPoint()) QApplication::beep();
      return true;
    case Qt::Key_Plus: arrow->ChangeCurrentRadius(1); return true;
    case Qt::Key_Minus: arrow->ChangeCurrentRadius(-1); return true;
    default: return false;
  }
}

void TvxCRScheme::keyPressEvent(QKeyEvent* event) {
  if (!editable_) {
    QWidget::keyPressEvent(event);
    return;
  }
  const bool pad = event->modifiers().testFlag(Qt::KeypadModifier);
  const int key = pad ? padKey(event->key()) : event->key();
  // KeypadModifier is stripped after the mapping, so the NoModifier tests hold for keypad keys;
  // keypad 4 alone arrives as Key_Left and moves the selection left.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool handled = guardedOr(this, false, [&] {
    int dx = 0, dy = 0;
    const bool arrow = arrowKey(key, dx, dy);
    // End and Home also come from keypad 1 and 7.
    if (modifiers == Qt::NoModifier && key == Qt::Key_End) {
      ObjectToBack(selected_);
      return true;
    }
    if (modifiers == Qt::NoModifier && key == Qt::Key_Home) {
      ObjectToFront(selected_);
      return true;
    }
    if (modifiers == Qt::NoModifier && arrow) {
      MoveSelectedBy(dx, dy);
      return true;
    }
    // Plain Insert is consumed without action, so it does not reach the base class.
    if (modifiers == Qt::NoModifier && key == Qt::Key_Insert) return true;
    if (modifiers == Qt::ShiftModifier && arrow) {
      ResizeSelectedBy(dx, dy);
      return true;
    }
    if (modifiers == Qt::ControlModifier && arrow) {
      // The first Ctrl+arrow inserts a copy, which begins a change, without moving it; later
      // presses while dragging move the copy.
      if (dragging_) {
        MoveSelectedBy(dx, dy);
      } else {
        InsertCopy(selected_);
      }
      return true;
    }
    return trajectoryKey(key, modifiers);
  });
  // Keys not handled go to QWidget, so they can travel on to the parent.
  if (!handled) QWidget::keyPressEvent(event);
}

void TvxCRScheme::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats; the change is one, applied when the key comes up.
  if (editable_ && !event->isAutoRepeat()) {
    guarded(this, [this] {
      if (dragging_) ApplyChange();
    });
  }
  QWidget::keyReleaseEvent(event);
}

// --- TSchemeViewer -------------------------------------------------------

void TvxCRScheme::ObjectRemoving(TvxSchemeObject& object) {
  if (&object == selected_) {
    // Any pointer to the departing object is dropped; a running drag ends without changed().
    selected_ = nullptr;
    dragging_ = false;
  }
  if (&object == hovered_) hovered_ = nullptr;
  // Only the caches are marked stale here; no repaint is scheduled.
  frameDirty_ = hitMapDirty_ = true;
}

void TvxCRScheme::SchemeChanged() {
  if (scheme_ != nullptr) {
    // Attaching again only reassigns the callbacks, so objects already attached are unaffected and
    // new ones get theirs.
    for (TvxSchemeObject* object : scheme_->Objects()) attach(*object);
  }
  reloadBackground();
  invalidate();
}

void TvxCRScheme::SchemeGone() {
  // The model is already gone, so neither detachAll nor Unsubscribe is called, since both would
  // touch it.
  scheme_ = nullptr;
  selected_ = hovered_ = nullptr;
  dragging_ = false;
  background_ = TSchemeBackground();
  shownBackground_.clear();
  invalidate();
}

}  // namespace lir::gui
