// The scheme panel: which object the hit map finds where objects overlap (as
// the core's painting order says), more objects than a byte can count, key
// moves held back by the edge and applied once per release, copies made with
// Ctrl, mouse drags, and a panel that only displays.
#include "gui/scheme/SchemePanel.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/scheme/SchemeTestSupport.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui {
namespace {

// A panel the size of the scheme's square, so a panel pixel is a scheme pixel.
class SchemePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<TSchemeRowKey> keys;
    for (int r = 0; r < 3; ++r) keys.push_back({&ids_[r], std::to_string(r + 1) + "Т"});
    scheme_.SyncRows(keys);
    panel_.setScheme(&scheme_);
    panel_.SetEditable(true);
    panel_.resize(TSchemeModel::kReferenceSide, TSchemeModel::kReferenceSide);
  }
  TvxTrendLabel& label(SchemeRect rect, int row = 0) {
    auto made = std::make_unique<TvxTrendLabel>();
    made->SetTextMeasure(nullptr);
    made->SetBounds(rect);
    auto& added = static_cast<TvxTrendLabel&>(panel_.AddObject(std::move(made), row));
    // The panel measures labels by their text; these keep their box.
    added.SetTextMeasure(nullptr);
    added.SetBounds(rect);
    return added;
  }
  TvxArrow& arrow(std::initializer_list<PointRow> points, std::int32_t colour, int row = 0) {
    auto made = makeArrow(points);
    made->Points().SetLineColor(colour);
    return static_cast<TvxArrow&>(panel_.AddObject(std::move(made), row));
  }
  TvxSchemeObject* at(int x, int y) const { return panel_.ObjectAt(QPoint(x, y)); }
  // What the core says is on top there.
  TvxSchemeObject* coreAt(int x, int y) const {
    const int index = schemeObjectAt(scheme_.Objects(), panel_.Selected(), {x, y});
    return index < 0 ? nullptr : scheme_.Object(index);
  }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&panel_, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&panel_, &release);
  }
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&panel_, &event);
  }
  void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&panel_, &event);
  }

  int ids_[3] = {};
  TSchemeModel scheme_;
  TvxCRScheme panel_;
};

TEST_F(SchemePanelTest, ObjectAtFindsWhatIsPaintedOnTop) {
  TvxTrendLabel& low = label({20, 20, 60, 40});
  TvxTrendLabel& high = label({40, 30, 80, 50});
  TvxArrow& green = arrow({{100, 20}, {100, 180}}, kActiveLineColor);
  TvxArrow& silver = arrow({{20, 100}, {180, 100}}, kInactiveLineColor);  // later, but drawn earlier
  TvxTrendLabel& over = label({140, 140, 170, 160});
  TvxArrow& under = arrow({{130, 150}, {190, 150}}, kActiveLineColor);
  TvxTrendLabel& hidden = label({10, 170, 30, 190});
  hidden.SetVisible(false);
  const struct {
    int x, y;
    TvxSchemeObject* expected;
  } cases[] = {
      {25, 25, &low},      // only the first label
      {50, 35, &high},     // the later label of the same pass
      {100, 100, &green},  // green over the later silver trajectory
      {60, 100, &silver},  // silver alone
      {150, 150, &over},   // a label over a trajectory added after it
      {180, 150, &under},
      {20, 180, nullptr},  // invisible
      {5, 5, nullptr},     // nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(at(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(coreAt(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  // The selected object is over everything.
  panel_.Select(&low);
  EXPECT_EQ(at(50, 35), &low);
  panel_.Select(&silver);
  EXPECT_EQ(at(100, 100), &silver);
  // Outside the panel and on a panel that only displays: nothing.
  EXPECT_EQ(at(-1, 10), nullptr);
  EXPECT_EQ(at(10, TSchemeModel::kReferenceSide), nullptr);
  panel_.SetEditable(false);
  EXPECT_EQ(at(25, 25), nullptr);
}

TEST_F(SchemePanelTest, MoreObjectsThanAByteCountsAreAllFound) {
  std::vector<TvxTrendLabel*> labels;
  for (int i = 0; i < 300; ++i) labels.push_back(&label({(i % 20) * 10, (i / 20) * 10, (i % 20) * 10 + 8, (i / 20) * 10 + 8}));
  for (int i : {0, 255, 256, 299}) EXPECT_EQ(at((i % 20) * 10 + 4, (i / 20) * 10 + 4), labels[i]) << i;
}

TEST_F(SchemePanelTest, EachReleasedKeyIsOneChangeAndTheEdgeSendsTheObjectBack) {
  TvxTrendLabel& box = label({100, 100, 120, 110});
  panel_.Select(&box);
  QSignalSpy changes(&panel_, &TvxCRScheme::changed);
  for (int i = 0; i < 4; ++i) key(Qt::Key_Right);
  EXPECT_EQ(box.Rect(), (SchemeRect{104, 100, 124, 110}));
  EXPECT_EQ(changes.count(), 4);
  // Held: the presses repeat, the change is applied once at the release.
  for (int i = 0; i < 5; ++i) press(Qt::Key_Down, Qt::NoModifier, i > 0);
  EXPECT_TRUE(panel_.Dragging());
  release(Qt::Key_Down);
  EXPECT_EQ(box.Rect(), (SchemeRect{104, 105, 124, 115}));
  EXPECT_EQ(changes.count(), 5);
  // One pixel from the margin: right + 1 + 2 reaches the panel's right.
  box.SetBounds({181, 50, 201, 60});
  key(Qt::Key_Right);
  EXPECT_EQ(box.Rect(), (SchemeRect{180, 50, 200, 60}));
  // The numeric pad's arrows and Shift's resize.
  key(Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(box.Rect().left, 179);
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(box.Rect(), (SchemeRect{179, 50, 199, 61}));
  EXPECT_EQ(changes.count(), 8);
}

TEST_F(SchemePanelTest, CtrlArrowCopiesTheSelectedObjectOnTopAndDragsTheCopy) {
  TvxTrendLabel& box = label({100, 100, 120, 110}, 1);
  panel_.Select(&box);
  QSignalSpy changes(&panel_, &TvxCRScheme::changed);
  press(Qt::Key_Right, Qt::ControlModifier);
  ASSERT_EQ(scheme_.ObjectCount(), 2);
  TvxSchemeObject* copy = scheme_.Object(1);
  EXPECT_EQ(panel_.Selected(), copy);
  EXPECT_FALSE(box.Selected());
  EXPECT_EQ(scheme_.RowOf(copy), 1) << "the copy belongs to the source's group";
  EXPECT_TRUE(panel_.Dragging());
  EXPECT_EQ(changes.count(), 0);
  // While dragging, Ctrl+arrows move the copy.
  press(Qt::Key_Right, Qt::ControlModifier, true);
  release(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_FALSE(panel_.Dragging());
  EXPECT_EQ(copy->GetBounds().left, 101);
  EXPECT_EQ(copy->GetBounds().top, 100);
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(SchemePanelTest, TheMouseSelectsAndDragsWithOneChange) {
  TvxTrendLabel& box = label({50, 50, 70, 60});
  QSignalSpy changes(&panel_, &TvxCRScheme::changed);
  QTest::mousePress(&panel_, Qt::LeftButton, Qt::NoModifier, QPoint(55, 55));
  EXPECT_EQ(panel_.Selected(), &box);
  QTest::mouseMove(&panel_, QPoint(60, 58));
  QMouseEvent move(QEvent::MouseMove, QPointF(65, 61), QPointF(65, 61), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&panel_, &move);
  QTest::mouseRelease(&panel_, Qt::LeftButton, Qt::NoModifier, QPoint(65, 61));
  EXPECT_EQ(box.Rect(), (SchemeRect{60, 56, 80, 66}));
  EXPECT_EQ(changes.count(), 1);
  // A click that moves nothing changes nothing.
  QTest::mouseClick(&panel_, Qt::LeftButton, Qt::NoModifier, QPoint(65, 61));
  EXPECT_EQ(changes.count(), 1);
  // Clicking beside every object selects none; a panel that only displays
  // ignores the mouse.
  QTest::mouseClick(&panel_, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
  EXPECT_EQ(panel_.Selected(), nullptr);
  panel_.SetEditable(false);
  QTest::mouseClick(&panel_, Qt::LeftButton, Qt::NoModifier, QPoint(65, 61));
  EXPECT_EQ(panel_.Selected(), nullptr);
}

TEST_F(SchemePanelTest, EndAndHomeReorderTheDrawingAndTheRow) {
  TvxTrendLabel& first = label({10, 10, 30, 20});
  TvxTrendLabel& second = label({15, 12, 35, 22});
  panel_.Select(&second);
  QSignalSpy reordered(&panel_, &TvxCRScheme::reordered);
  key(Qt::Key_End);
  EXPECT_EQ(scheme_.Object(0), &second);
  EXPECT_EQ(scheme_.RowObjects(0)[0], &second);
  key(Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(scheme_.Object(1), &second);
  EXPECT_EQ(scheme_.RowObjects(0)[1], &second);
  EXPECT_EQ(reordered.count(), 2);
  (void)first;
}

TEST_F(SchemePanelTest, WithoutABackgroundThePanelSaysThereIsNoScheme) {
  const QImage empty = panel_.grab().toImage();
  arrow({{20, 20}, {180, 180}}, kActiveLineColor);
  const QImage drawn = panel_.grab().toImage();
  EXPECT_NE(empty, drawn);
  EXPECT_EQ(drawn.pixelColor(100, 100), QColor(0, 255, 0));
  test::saveScreenshot(drawn, QStringLiteral("scheme-panel"));
}

TEST_F(SchemePanelTest, TheBackgroundFillsTheSchemeAndTurnsInPlace) {
  // Red on the left half, blue on the right, stored as a bitmap block.
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.setPixelColor(0, 0, Qt::red);
  picture.setPixelColor(0, 1, Qt::red);
  picture.setPixelColor(1, 0, Qt::blue);
  picture.setPixelColor(1, 1, Qt::blue);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "BMP"));
  scheme_.SetBackground({bmp.begin(), bmp.end()});
  const QImage before = panel_.grab().toImage();
  EXPECT_EQ(before.pixelColor(40, 100), QColor(Qt::red));
  EXPECT_EQ(before.pixelColor(160, 100), QColor(Qt::blue));
  QSignalSpy turned(&panel_, &TvxCRScheme::backgroundChanged);
  panel_.RotateBackground(180);
  EXPECT_EQ(turned.count(), 1);
  const QImage after = panel_.grab().toImage();
  EXPECT_EQ(after.pixelColor(40, 100), QColor(Qt::blue));
  EXPECT_EQ(after.pixelColor(160, 100), QColor(Qt::red));
}

}  // namespace
}  // namespace lir::gui
