// The geometry of trajectories against values worked out by hand from the
// corner construction: tangent points on the free part of both segments, the
// radius clamped to what fits, sharp corners where no arc fits.

#include <gtest/gtest.h>

#include <vector>

#include "core/scheme/Arrow.h"
#include "core/scheme/ArrowOutline.h"
#include "tests/core/scheme/SchemeTestSupport.h"

namespace lir {
namespace {

struct CornerCase {
  const char* name;
  std::vector<PointRow> points;
  int corner;  // the index of the point checked
  int effectiveRadius;
  SchemePoint entry, exit, arcCentre;
  bool orientation;
};

std::ostream& operator<<(std::ostream& os, const CornerCase& c) { return os << c.name; }

class ArrowCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(ArrowCornerTest, CornerIsDerivedFromItsNeighbours) {
  const CornerCase& c = GetParam();
  TvxArrow arrow;
  for (const PointRow& p : c.points) arrow.Points().Add(p.x, p.y, p.radius);
  const TvxArrowPoint& p = arrow.Points().Items(c.corner);
  EXPECT_EQ(p.EffectiveRadius(), c.effectiveRadius);
  EXPECT_EQ(p.EntryPoint(), c.entry);
  EXPECT_EQ(p.ExitPoint(), c.exit);
  EXPECT_EQ(p.ArcCentre(), c.arcCentre);
  EXPECT_EQ(p.Orientation(), c.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ArrowCornerTest,
    ::testing::Values(
        // Legs of 40: d = 40, the largest arc 40; radius 20 puts the tangent
        // points 20 px from the corner and the centre √800 px along the bisector.
        CornerCase{"RightAngleRadius20", {{50, 50}, {10, 50, 20}, {10, 10}}, 1, 20, {30, 50}, {10, 30}, {30, 30}, true},
        // 90 does not fit: clamped to 40, the tangent points on the neighbours.
        CornerCase{
            "RightAngleClampedTo40", {{50, 50}, {10, 50, 90}, {10, 10}}, 1, 40, {50, 50}, {10, 10}, {50, 10}, true},
        // The left-turn template: the other turn direction.
        CornerCase{"LeftTurnTemplate", {{10, 50}, {50, 50, 90}, {50, 10}}, 1, 40, {10, 50}, {50, 10}, {10, 10}, false},
        // 135° corner, d = 100, largest arc round(241.42) = 241; radius 10
        // scales d to 10·100/241 = 4.149 along each leg.
        CornerCase{"ObtuseRadius10", {{0, 0}, {100, 0, 10}, {200, 100}}, 1, 10, {96, 0}, {103, 3}, {96, 10}, true},
        // A straight continuation: u = 0, no arc.
        CornerCase{"Collinear", {{10, 10}, {50, 10, 20}, {90, 10}}, 1, 0, {50, 10}, {50, 10}, {50, 10}, false},
        // The corner on its previous point: nothing is free before it.
        CornerCase{
            "CoincidentWithPrevious", {{10, 10}, {10, 10, 20}, {50, 10}}, 1, 0, {10, 10}, {10, 10}, {10, 10}, false},
        // Radius 0 keeps the corner sharp though an arc would fit.
        CornerCase{"RadiusZero", {{50, 50}, {10, 50}, {10, 10}}, 1, 0, {10, 50}, {10, 50}, {10, 50}, false},
        // The first corner takes the whole shared leg: the second has no
        // free length left and stays sharp.
        CornerCase{"FirstCornerTakesSharedLeg",
                   {{0, 0}, {40, 0, 100}, {40, 40, 100}, {0, 40}},
                   1,
                   40,
                   {0, 0},
                   {40, 40},
                   {0, 40},
                   true},
        // (Its turn direction is still known.)
        CornerCase{"SecondCornerFindsNoRoom",
                   {{0, 0}, {40, 0, 100}, {40, 40, 100}, {0, 40}},
                   2,
                   0,
                   {40, 40},
                   {40, 40},
                   {40, 40},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArrowheadCase {
  const char* name;
  std::vector<PointRow> points;
  bool start;  // which end is looked at
  SchemePolygon polygon;
};

std::ostream& operator<<(std::ostream& os, const ArrowheadCase& c) { return os << c.name; }

class ArrowheadTest : public ::testing::TestWithParam<ArrowheadCase> {};

TEST_P(ArrowheadTest, PointsOutwardsFromItsEnd) {
  const ArrowheadCase& c = GetParam();
  TvxArrow arrow;
  for (const PointRow& p : c.points) arrow.Points().Add(p.x, p.y, p.radius);
  if (c.start) {
    arrow.Points().SetStartArrowhead(true);
    EXPECT_EQ(arrow.Points().StartArrowhead(), c.polygon);
    EXPECT_TRUE(arrow.Points().EndArrowhead().empty());
  } else {
    arrow.Points().SetEndArrowhead(true);
    EXPECT_EQ(arrow.Points().EndArrowhead(), c.polygon);
    EXPECT_TRUE(arrow.Points().StartArrowhead().empty());
  }
}

// The template (0,0) (−3,6) (10,0) (−3,−6): notch on the end, tip 10 px
// beyond it, wings 3 px back and 6 px aside.
INSTANTIATE_TEST_SUITE_P(
    Ends, ArrowheadTest,
    ::testing::Values(
        ArrowheadCase{"EndPointingUp", {{10, 140}, {10, 10}}, false, {{10, 10}, {16, 13}, {10, 0}, {4, 13}}},
        ArrowheadCase{"StartPointingDown", {{20, 100}, {20, 10}}, true, {{20, 100}, {14, 97}, {20, 110}, {26, 97}}},
        // Along (0.6, 0.8): (−3,6) turns to (−6.6, 1.2), rounded (−7, 1).
        ArrowheadCase{"EndDiagonal", {{0, 0}, {30, 40}}, false, {{30, 40}, {23, 41}, {36, 48}, {33, 34}}},
        // The doubled start point is skipped: oriented by (50,10).
        ArrowheadCase{
            "StartOverDoubledPoint", {{10, 10}, {10, 10}, {50, 10}}, true, {{10, 10}, {13, 4}, {0, 10}, {13, 16}}},
        // All points on one spot: no direction, the template unturned.
        ArrowheadCase{"NoDirection", {{5, 5}, {5, 5}}, false, {{5, 5}, {2, 11}, {15, 5}, {2, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrowheadFlagTest, NeedsAPointAndFollowsItsEnd) {
  TvxArrow arrow;
  arrow.Points().SetEndArrowhead(true);
  EXPECT_FALSE(arrow.Points().HasEndArrowhead()) << "an empty trajectory takes no arrowhead";

  arrow.Points().Add(10, 140, 0);
  arrow.Points().Add(10, 10, 0);
  arrow.Points().SetEndArrowhead(true);
  arrow.Points().Last().SetX(30);  // now from (10,140) to (30,10)
  arrow.Points().Add(30, 0, 0);    // the end moves on
  EXPECT_EQ(arrow.Points().EndArrowhead(), (SchemePolygon{{30, 0}, {36, 3}, {30, -10}, {24, 3}}));
  arrow.Points().SetEndArrowhead(false);
  EXPECT_TRUE(arrow.Points().EndArrowhead().empty());
}

// Every value a point holds, for comparing whole trajectories.
struct PointState {
  int x, y, radius, effectiveRadius;
  SchemePoint arc, entry, exit;
  bool orientation;
  bool operator==(const PointState&) const = default;
};

struct ArrowState {
  std::vector<PointState> points;
  SchemePolygon start, end;
  bool operator==(const ArrowState&) const = default;
};

ArrowState stateOf(const TvxArrowPoints& points) {
  ArrowState s{{}, points.StartArrowhead(), points.EndArrowhead()};
  for (int i = 0; i < points.Count(); ++i) {
    const TvxArrowPoint& p = points.Items(i);
    s.points.push_back(
        {p.X(), p.Y(), p.Radius(), p.EffectiveRadius(), p.ArcCentre(), p.EntryPoint(), p.ExitPoint(), p.Orientation()});
  }
  return s;
}

TEST(ArrowFlipTest, FlippingTwiceRestoresEverything) {
  auto arrow = makeArrow({{0, 0}, {100, 0, 10}, {200, 100, 30}, {170, 160}}, true, true);
  const ArrowState before = stateOf(arrow->Points());
  arrow->FlipHorizontal();
  EXPECT_NE(stateOf(arrow->Points()), before);
  arrow->FlipHorizontal();
  EXPECT_EQ(stateOf(arrow->Points()), before);
  arrow->FlipVertical();
  arrow->FlipVertical();
  EXPECT_EQ(stateOf(arrow->Points()), before);
}

TEST(ArrowFlipTest, MirrorsAboutTheMiddleOfTheBounds) {
  // Bounds (10,10)–(50,50): mirrored about x = 30 it is the corner drawn the
  // other way round, built afresh.
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}}, true);
  arrow->FlipHorizontal();
  const TvxArrowPoint& corner = arrow->Points().Items(1);
  EXPECT_EQ(corner.Position(), (SchemePoint{50, 50}));
  EXPECT_EQ(corner.EntryPoint(), (SchemePoint{30, 50}));
  EXPECT_EQ(corner.ExitPoint(), (SchemePoint{50, 30}));
  EXPECT_EQ(corner.ArcCentre(), (SchemePoint{30, 30}));
  EXPECT_FALSE(corner.Orientation());
  // The arrowhead is mirrored vertex by vertex, so its wings swap places.
  EXPECT_EQ(arrow->Points().EndArrowhead(), (SchemePolygon{{50, 10}, {44, 13}, {50, 0}, {56, 13}}));
}

TEST(ArrowReverseTest, RunsTheOtherWayWithTheSameCorners) {
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}});
  const ArrowState before = stateOf(arrow->Points());
  arrow->Reverse();
  // As the template drawn from (10,10): entry and exit swap, the turn inverts.
  const ArrowState reversed = stateOf(arrow->Points());
  ASSERT_EQ(reversed.points.size(), 3u);
  EXPECT_EQ(reversed.points[1], (PointState{10, 50, 20, 20, {30, 30}, {10, 30}, {30, 50}, false}));
  EXPECT_EQ(reversed.points[0].x, 10);
  EXPECT_EQ(reversed.points[0].y, 10);
  // It draws as the same corner drawn from (10,10).
  EXPECT_EQ(trajectoryOutline(arrow->Points()),
            trajectoryOutline(makeArrow({{10, 10}, {10, 50, 20}, {50, 50}})->Points()));
  arrow->Reverse();
  EXPECT_EQ(stateOf(arrow->Points()), before);
}

TEST(ArrowReverseTest, AnEndArrowheadMovesToTheFormerFirstPoint) {
  auto arrow = makeArrow({{10, 140}, {10, 10}}, true);
  arrow->Reverse();
  EXPECT_TRUE(arrow->Points().HasEndArrowhead());
  EXPECT_FALSE(arrow->Points().HasStartArrowhead());
  EXPECT_TRUE(arrow->Points().StartArrowhead().empty());
  EXPECT_EQ(arrow->Points().EndArrowhead(), (SchemePolygon{{10, 140}, {4, 137}, {10, 150}, {16, 137}}));
}

TEST(ArrowBoundsTest, BoundsAndHandlesAreTheControlPointsBox) {
  auto arrow = makeArrow({{50, 50}, {10, 50, 90}, {10, 10}});
  const TvxArrowPoints& points = arrow->Points();
  EXPECT_EQ(points.Bounds(), (SchemeRect{10, 10, 50, 50})) << "the arc bulging out is not counted";
  // Pen width 3: the handles sit 3 px out, 6 px square, the middle ones
  // centred on (30, 30).
  const SchemeRect handles[8] = {{1, 1, 7, 7},     {27, 1, 33, 7},   {53, 1, 59, 7}, {53, 27, 59, 33},
                                 {53, 53, 59, 59}, {27, 53, 33, 59}, {1, 53, 7, 59}, {1, 27, 7, 33}};
  for (int zone = 4; zone <= 11; ++zone) EXPECT_EQ(points.HandleRect(zone), handles[zone - 4]) << zone;
  EXPECT_EQ(TvxArrow().GetBounds(), (SchemeRect{65535, 65535, 0, 0})) << "empty";
}

TEST(ArrowBoundsTest, SetBoundsScalesTheControlPoints) {
  auto arrow = makeArrow({{0, 0}, {10, 0}, {10, 20}, {3, 1}});
  arrow->SetBounds({20, 10, 0, 0});  // given the wrong way round: (0,0)–(20,10)
  const std::vector<SchemePoint> expected = {{0, 0}, {20, 0}, {20, 10}, {6, 0}};  // 3·20/10, 1·10/20 = 0.5 → 0
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(arrow->Points().Items(i).Position(), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(arrow->GetBounds(), (SchemeRect{0, 0, 20, 10}));

  arrow->SetBounds({5, 5, 5, 25});  // no width: every X to the left edge
  EXPECT_EQ(arrow->Points().Items(1).Position(), (SchemePoint{5, 5}));
  EXPECT_EQ(arrow->Points().Items(2).Position(), (SchemePoint{5, 25}));
}

TEST(ArrowMoveTest, MovesPointsCornersAndArrowheads) {
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}}, true);
  ArrowState expected = stateOf(makeArrow({{55, 47}, {15, 47, 20}, {15, 7}}, true)->Points());
  arrow->MoveBy(5, -3);
  EXPECT_EQ(stateOf(arrow->Points()), expected);
  EXPECT_EQ(arrow->GetBounds(), (SchemeRect{15, 7, 55, 47}));
}

TEST(ArrowPointEditTest, InsertPointGoesHalfwayToTheNeighbour) {
  struct Case {
    int current;
    int newIndex;
    SchemePoint at;
  };
  // After the first point, else before the current one; div 2 truncates
  // towards zero: −15 div 2 = −7.
  for (const Case& c : {Case{0, 1, {-2, -2}}, Case{1, 1, {-3, -3}}, Case{2, 2, {45, 3}}}) {
    auto arrow = makeArrow({{0, 0}, {-5, -5}, {95, 10}});
    int changed = 0;
    arrow->OnChanged = [&changed](TvxSchemeObject&) { ++changed; };
    arrow->Points().SetCurrentPoint(&arrow->Points().Items(c.current));
    ASSERT_TRUE(arrow->InsertPoint());
    ASSERT_EQ(arrow->Points().Count(), 4);
    const TvxArrowPoint& added = arrow->Points().Items(c.newIndex);
    EXPECT_EQ(added.Position(), c.at) << c.current;
    EXPECT_EQ(arrow->Points().CurrentPoint(), &added);
    EXPECT_EQ(added.PointColor(), TvxArrowPoints::kCurrentPointFillColor);
    EXPECT_EQ(changed, 1);
  }
}

TEST(ArrowPointEditTest, InsertPointRefusesWhereThereIsNoNeighbourOrNoRoom) {
  auto single = makeArrow({{10, 10}});
  single->Points().SetCurrentPoint(&single->Points().First());
  EXPECT_FALSE(single->InsertPoint());
  EXPECT_EQ(single->Points().Count(), 1);

  auto noCurrent = makeArrow({{10, 10}, {20, 20}});
  EXPECT_FALSE(noCurrent->InsertPoint());

  TvxArrow full;
  for (int i = 0; i < TvxArrow::kMaxStoredPoints; ++i) full.Points().Add(i, i % 2, 0);
  full.Points().SetCurrentPoint(&full.Points().First());
  EXPECT_FALSE(full.InsertPoint()) << "a 77th point could not be read back";
  EXPECT_EQ(full.Points().Count(), TvxArrow::kMaxStoredPoints);
}

TEST(ArrowPointEditTest, DeleteCurrentPointKeepsAPointCurrent) {
  struct Case {
    int current;
    int nextCurrent;
    SchemePoint nextAt;
  };
  for (const Case& c : {Case{0, 0, {40, 0}}, Case{1, 1, {40, 40}}, Case{2, 1, {40, 0}}}) {
    auto arrow = makeArrow({{0, 0}, {40, 0, 20}, {40, 40}}, true);
    arrow->Points().SetCurrentPoint(&arrow->Points().Items(c.current));
    ASSERT_TRUE(arrow->DeleteCurrentPoint());
    ASSERT_EQ(arrow->Points().Count(), 2);
    EXPECT_EQ(arrow->Points().CurrentPoint(), &arrow->Points().Items(c.nextCurrent)) << c.current;
    EXPECT_EQ(arrow->Points().CurrentPoint()->Position(), c.nextAt);
    // What is left is a plain segment, its arrowhead at its last point.
    EXPECT_EQ(arrow->Points().Items(0).EffectiveRadius(), 0);
    EXPECT_EQ(arrow->Points().EndArrowhead()[0], arrow->Points().Last().Position());
  }
  auto two = makeArrow({{0, 0}, {40, 0}});
  two->Points().SetCurrentPoint(&two->Points().Last());
  EXPECT_FALSE(two->DeleteCurrentPoint());
  EXPECT_EQ(two->Points().Count(), 2);
}

TEST(ArrowPointEditTest, DraggingThePointStaysInsideTheClient) {
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}});
  int begun = 0, steps = 0, outlines = 0;
  arrow->OnBeginChange = [&begun](TvxSchemeObject&) { ++begun; };
  arrow->OnChangeStep = [&steps](TvxSchemeObject&) { ++steps; };
  arrow->OnDrawDragOutline = [&outlines](TvxSchemeObject&) { ++outlines; };
  arrow->Points().SetCurrentPoint(&arrow->Points().Items(1));
  const SchemeRect client{0, 0, 200, 100};
  arrow->MoveCurrentPointTo({-20, 150}, client);  // clamped 3 px inside
  EXPECT_EQ(arrow->Points().Items(1).Position(), (SchemePoint{3, 97}));
  arrow->MoveCurrentPointTo({1, 99}, client);  // clamps to the same place: nothing drawn
  arrow->ChangeCurrentRadius(-25);
  EXPECT_EQ(arrow->Points().Items(1).Radius(), 0);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(outlines, 2);
  arrow->MouseUp();
  EXPECT_FALSE(arrow->Changing());
}

TEST(ArrowOutlineTest, PiecesFollowThePoints) {
  auto arrow = makeArrow({{50, 50}, {10, 50, 20}, {10, 10}});
  // Orientation set: the curve runs exit → entry, control points 1/2.5 of
  // the way from the corner (10,50) towards the exit, and from the entry
  // towards the corner.
  const std::vector<SchemeOutlinePiece> expected = {
      {SchemeOutlinePiece::Line, {{50, 50}, {30, 50}, {}, {}}},
      {SchemeOutlinePiece::Cubic, {{10, 30}, {10, 42}, {22, 50}, {30, 50}}},
      {SchemeOutlinePiece::Line, {{10, 30}, {10, 10}, {}, {}}},
  };
  EXPECT_EQ(trajectoryOutline(arrow->Points()), expected);

  const SchemePolyline line = trajectoryCentreLine(arrow->Points());
  ASSERT_GE(line.size(), 5u);
  EXPECT_EQ(line.front(), (SchemePointF{50, 50}));
  EXPECT_EQ(line[1], (SchemePointF{30, 50}));
  EXPECT_EQ(line[line.size() - 2], (SchemePointF{10, 30}));
  EXPECT_EQ(line.back(), (SchemePointF{10, 10}));
  for (std::size_t i = 2; i + 2 < line.size(); ++i) {
    // The flattened arc stays in the corner's square.
    EXPECT_TRUE(line[i].x > 10 && line[i].x < 30 && line[i].y > 30 && line[i].y < 50) << i;
  }
}

}  // namespace
}  // namespace lir
