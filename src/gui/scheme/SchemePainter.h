#pragma once
// Draws scheme objects with a QPainter in scheme coordinates (the painter's
// transform maps them to the target): the four painting passes, the outline
// shown while an object is dragged, and the hit mask — each object filled in
// one colour over the pixels it covers. One renderer for the panel, the GIF
// pictures and the passport.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>
#include <span>

namespace lir {
class TvxSchemeObject;
class TvxArrow;
class TvxTrendLabel;
class TvxImage;
}  // namespace lir

class QPainter;

namespace lir::gui {

class TSchemePainter {
 public:
  // Labels are written in `font` (its size in scheme pixels); system colours
  // come from `palette`.
  TSchemePainter(QFont font, QPalette palette);

  const QFont& font() const { return font_; }
  // A colour in the 0x00BBGGRR form of the scheme; 0xFF0000nn is the system
  // colour nn (15 button face, 24 tooltip background).
  QColor colour(std::int32_t value) const;

  // Every visible object in the four passes: silver trajectories, the other
  // trajectories, labels and pictograms, and last the selected object. An
  // object named `hidden` is left out (the one being dragged).
  void paintObjects(QPainter& painter, std::span<TvxSchemeObject* const> objects, const TvxSchemeObject* selected,
                    const TvxSchemeObject* hidden = nullptr) const;
  // One object as it is, with its shadow.
  void paintObject(QPainter& painter, const TvxSchemeObject& object) const;
  // What shows an object while it is dragged; drawn in the inverting mode.
  void paintDragOutline(QPainter& painter, const TvxSchemeObject& object) const;
  // Every pixel the object covers in one colour, without antialiasing.
  void paintHitMask(QPainter& painter, const TvxSchemeObject& object, QColor colour) const;

 private:
  void paintArrow(QPainter& painter, const TvxArrow& arrow) const;
  void paintArrowLine(QPainter& painter, const TvxArrow& arrow, QColor colour, double dx, double dy) const;
  void paintArrowHandles(QPainter& painter, const TvxArrow& arrow, const QColor* only) const;
  void paintLabel(QPainter& painter, const TvxTrendLabel& label) const;
  void paintImage(QPainter& painter, const TvxImage& image) const;

  QFont font_;
  QPalette palette_;
};

}  // namespace lir::gui
