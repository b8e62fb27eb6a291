// What is hit at a point: an object's own zones, and which object is on top
// where several cover the same pixel.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/scheme/SchemeTestSupport.h"

namespace lir {
namespace {

TEST(SchemeHitTest, TrajectoryZones) {
  // Bounds (10,10)–(50,50), pen 3; the corner's arc centre at (30,30).
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}});
  struct Case {
    SchemePoint at;
    bool selected;
    std::uint8_t zone;
  };
  for (const Case& c : {
           Case{{1, 1}, false, szTopLeft},  // handles answer even when not selected
           Case{{6, 6}, true, szTopLeft},
           Case{{7, 6}, true, szNone},  // a rectangle's right edge is outside
           Case{{30, 4}, true, szTop},
           Case{{58, 4}, true, szTopRight},
           Case{{55, 30}, true, szRight},
           Case{{53, 53}, true, szBottomRight},
           Case{{27, 58}, true, szBottom},
           Case{{1, 58}, true, szBottomLeft},
           Case{{1, 30}, true, szLeft},
           Case{{12, 48}, true, szPoint},  // within 3 px of a control point
           Case{{32, 32}, true, szPoint},  // within 3 px of an arc centre
           Case{{12, 48}, false, szNone},  // points only on a selected trajectory
           Case{{33, 30}, true, szNone},
       }) {
    arrow->SetSelected(c.selected);
    EXPECT_EQ(arrow->HitTest(c.at), c.zone) << c.at.x << "," << c.at.y;
  }
}

TEST(SchemeHitTest, FindPointTakesTheFirstByIndex) {
  // The corner's arc centre (30,30) is within reach of the added point (31,31).
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}, {31, 31}});
  EXPECT_EQ(arrow->Points().FindPoint({31, 31}), &arrow->Points().Items(1));
  EXPECT_EQ(arrow->Points().FindPoint({33, 33}), &arrow->Points().Items(3));
  EXPECT_EQ(arrow->Points().FindPoint({100, 100}), nullptr);
}

TEST(SchemeHitTest, BoxesAnswerInsideTheirRectangle) {
  TvxTrendLabel label;  // (10,10)–(50,50)
  TvxImage image;       // (0,0)–(32,32)
  for (const TvxSchemeObject* object : std::initializer_list<const TvxSchemeObject*>{&label, &image}) {
    EXPECT_EQ(object->HitTest({10, 10}), szInside);
    EXPECT_EQ(object->HitTest({50, 50}), szNone);
  }
  EXPECT_EQ(image.HitTest({31, 0}), szInside);
  EXPECT_EQ(label.HitTest({9, 20}), szNone);
}

TEST(SchemeHitTest, TrajectoryCoversItsStrokeAndArrowhead) {
  auto arrow = makeArrow({{0, 50}, {100, 50}}, true);  // pen 3: 1.5 px either side
  EXPECT_TRUE(arrow->Covers({40, 51}));
  EXPECT_FALSE(arrow->Covers({40, 52}));
  EXPECT_TRUE(arrow->Covers({108, 50})) << "inside the arrowhead beyond the end";
  EXPECT_FALSE(arrow->Covers({120, 50}));
  EXPECT_FALSE(arrow->Covers({0, 56}));
  arrow->SetSelected(true);
  EXPECT_TRUE(arrow->Covers({0, 53})) << "the point's circle while selected";
}

// Two crossing trajectories and a label over their crossing.
struct SchemeObjectAtTest : ::testing::Test {
  std::unique_ptr<TvxArrow> green = makeArrow({{50, 0}, {50, 100}});
  std::unique_ptr<TvxArrow> silver = makeArrow({{0, 50}, {100, 50}});
  TvxTrendLabel label;
  std::vector<TvxSchemeObject*> objects;

  void SetUp() override {
    green->Points().SetLineColor(kActiveLineColor);
    silver->Points().SetLineColor(kInactiveLineColor);
    label.SetBounds({45, 45, 55, 55});
    // List order puts the silver trajectory and the label above the green one.
    objects = {green.get(), silver.get(), &label};
  }
  int at(SchemePoint p, const TvxSchemeObject* selected = nullptr) const {
    return schemeObjectAt(objects, selected, p);
  }
};

TEST_F(SchemeObjectAtTest, LaterPassesWin) {
  EXPECT_EQ(schemePaintOrder(objects, nullptr), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(at({50, 50}), 2) << "labels are painted after trajectories";
  label.SetVisible(false);
  EXPECT_EQ(at({50, 50}), 0) << "a silver trajectory loses to a green one";
  EXPECT_EQ(at({20, 50}), 1);
  EXPECT_EQ(at({20, 60}), -1);
  silver->SetVisible(false);
  EXPECT_EQ(at({20, 50}), -1) << "an invisible object is not found";
}

TEST_F(SchemeObjectAtTest, TheSelectedObjectWinsOverAll) {
  EXPECT_EQ(at({50, 50}, silver.get()), 1);
  EXPECT_EQ(schemePaintOrder(objects, silver.get()), (std::vector<int>{0, 2, 1}));
  silver->SetVisible(false);
  EXPECT_EQ(at({50, 50}, silver.get()), 2) << "unless it is invisible";
}

TEST_F(SchemeObjectAtTest, WithinAPassTheLaterInTheListWins) {
  auto second = makeArrow({{50, 0}, {50, 100}});
  objects.push_back(second.get());
  label.SetVisible(false);
  EXPECT_EQ(at({50, 50}), 3);
}

}  // namespace
}  // namespace lir
