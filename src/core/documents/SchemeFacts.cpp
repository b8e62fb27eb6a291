/*
 * Turns the project's intersection scheme into facts in a fixed order. The background comes first,
 * then each scheme object in index order under the thing "scheme object N" (counted from 1), then
 * the scheme's conflicting pairs and allowed pairs. addObject picks the properties by the object's
 * dynamic type, but every object gets its direction first and its flags last. An empty scheme
 * gives no facts at all.
 */
#include "core/documents/SchemeFacts.h"

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"

namespace lir {

namespace {

std::string rectText(SchemeRect r) { return sformat("%d, %d, %d, %d", r.left, r.top, r.right, r.bottom); }

// Each point is written as "(x, y)", with " rN" before the closing bracket when its radius is
// non-zero. Points after the first are separated by one space, e.g. "(10, 20) (30, 40 r5)". An
// empty list gives an empty text.
std::string pointsText(const TvxArrowPoints& points) {
  std::string text;
  for (int i = 0; i < points.Count(); ++i) {
    const TvxArrowPoint& p = points.Items(i);
    text += sformat(i == 0 ? "(%d, %d" : " (%d, %d", p.X(), p.Y());
    text += p.Radius() != 0 ? sformat(" r%d)", p.Radius()) : std::string(")");
  }
  return text;
}

// Both arrowheads give "start, end". Neither gives the fixed text also used by pairsText for an
// empty list.
std::string arrowheadsText(const TvxArrowPoints& points) {
  if (points.HasStartArrowhead() && points.HasEndArrowhead()) return "start, end";
  if (points.HasStartArrowhead()) return "start";
  if (points.HasEndArrowhead()) return "end";
  return "нет";
}

// Each pair is written as the two row names joined by "×". Pairs are separated by ", " as soon as
// the text is no longer empty, so an empty pair list ends with the fixed none text instead of an
// empty value.
std::string pairsText(const TSchemeModel& scheme, const std::vector<SchemeGroupPair>& pairs) {
  std::string text;
  for (const SchemeGroupPair& p : pairs) {
    text += (text.empty() ? "" : ", ") + scheme.RowName(p.first) + " × " + scheme.RowName(p.second);
  }
  return text.empty() ? "нет" : text;
}

void addObject(const TSchemeModel& scheme, const TvxSchemeObject& object, int index, std::vector<TProjectFact>& facts) {
  const std::string thing = sformat("scheme object %d", index + 1);
  const auto add = [&](std::string property, std::string value) {
    facts.push_back({thing, std::move(property), std::move(value)});
  };
  add("direction", scheme.RowName(scheme.RowOf(&object)));
  // An object of none of the three types gets only its direction and its flags.
  if (const auto* arrow = dynamic_cast<const TvxArrow*>(&object)) {
    add("kind", "траектория");
    add("points", pointsText(arrow->Points()));
    add("arrowheads", arrowheadsText(arrow->Points()));
  } else if (const auto* label = dynamic_cast<const TvxTrendLabel*>(&object)) {
    add("kind", "ярлычок");
    add("text", label->Text());
    add("at", sformat("%d, %d", label->Rect().left, label->Rect().top));
  } else if (const auto* image = dynamic_cast<const TvxImage*>(&object)) {
    add("kind", "значок");
    add("pictogram", PictogramResourceName(image->PictogramIndex()));
    add("bounds", rectText(image->Rect()));
    // The angle goes through %g after a cast to double, so 90 prints as "90" and not with trailing
    // zeros.
    add("angle", sformat("%g", static_cast<double>(image->Angle())));
    add("address", sformat("%d", image->Address()));
  }
  // Flags print as at least two upper-case hex digits, e.g. 5 becomes "0x05".
  add("flags", sformat("0x%02X", object.Flags()));
}

}  // namespace

std::vector<TProjectFact> schemeFacts(const TProject& project) {
  const TSchemeModel& scheme = project.Scheme();
  std::vector<TProjectFact> facts;
  if (scheme.Empty()) return facts;
  facts.push_back({"scheme", "background",
                   scheme.Background().empty() ? "нет" : sformat("%zu bytes", scheme.Background().size())});
  for (int i = 0; i < scheme.ObjectCount(); ++i) addObject(scheme, *scheme.Object(i), i, facts);
  facts.push_back({"scheme", "conflicts", pairsText(scheme, scheme.Conflicts())});
  facts.push_back({"scheme", "allowed", pairsText(scheme, scheme.AllowedPairs())});
  return facts;
}

}  // namespace lir
