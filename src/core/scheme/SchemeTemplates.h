#pragma once
// What the editor's menus create: the trajectory templates of the "new
// trajectory" menu and the pictograms of the "add object" menu.

#include <span>

namespace lir {

struct TTemplatePoint {
  int x, y, radius = 0;
};

// A trajectory template: its menu tag, the sub-menu it is under, its points.
// Every template has its end arrowhead; pedestrian crossings also the start.
struct TTrajectoryTemplate {
  int tag;
  const char* menu;
  std::span<const TTemplatePoint> points;
  bool startArrowhead;
};

// Tags 1..14 in menu order; tag 15 makes a label instead.
std::span<const TTrajectoryTemplate> trajectoryTemplates();
inline constexpr int kLabelTemplateTag = 15;
// Null for a tag no template has.
const TTrajectoryTemplate* trajectoryTemplate(int tag);

// The pictograms the "add object" menu offers, in menu order.
struct TPictogramEntry {
  const char* caption;
  int index;  // 0-based: "SO1" is 0
};
std::span<const TPictogramEntry> pictogramMenu();

}  // namespace lir
