// The scheme window: the tree follows the project's groups and the objects
// created from the menus, deleting and reordering keep tree and panel
// together, a phase shows its open directions only, the conflicts list marks
// allowed pairs, and the passport's pictures decode to 200 × 200 with the
// scheme's colours where they belong.
#include "gui/scheme/SchemeForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/model/Project.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeTemplates.h"
#include "core/scheme/TrendLabel.h"
#include "core/shell/AppSettings.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "gui/scheme/SchemePanel.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui {
namespace {

// Each test starts from a project with three transport groups, which give tree rows 0 to 2 named
// 1Т to 3Т. The project is bound to the form, and the panel is sized to the model's reference
// side, so a panel pixel is a scheme pixel.
class SchemeFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT inside SetUp stops the test before any body runs if a group cannot be created.
    for (int i = 0; i < 3; ++i) ASSERT_NE(project_.AddGroupOfClass(TGroupClass::Transport), nullptr);
    form_.setProject(&project_);
    form_.panel().resize(TSchemeModel::kReferenceSide, TSchemeModel::kReferenceSide);
  }
  TSchemeModel& scheme() { return project_.Scheme(); }
  QTreeWidget& tree() { return form_.tree(); }
  // Puts a plain trajectory into the given row and returns it; the scheme owns it. It focuses the
  // row's direction node, builds from template 1, replaces the template's points with the given
  // ones (z = 0), keeps only an end arrowhead and refreshes the form.
  TvxArrow& drawn(int row, std::initializer_list<std::pair<int, int>> points) {
    form_.tree().focusNode({row});
    form_.createTrajectory(1);
    // The cast relies on createTrajectory leaving the new arrow selected on the panel.
    auto& arrow = static_cast<TvxArrow&>(*form_.panel().Selected());
    arrow.Points().Clear();
    for (auto [x, y] : points) arrow.Points().Add(x, y, 0);
    arrow.Points().SetEndArrowhead(true);
    // The points were changed on the arrow directly, so the form is refreshed before a test reads
    // the tree, the conflict list or the pictures.
    form_.refresh();
    return arrow;
  }

  // Declared before form_, so the project is built before the form and destroyed after it, while
  // the form still holds the pointer given by setProject.
  TProject project_;
  TSchemeForm form_{nullptr};
};

TEST_F(SchemeFormTest, TheTreeHasANodePerDirectionAndFollowsTheGroups) {
  ASSERT_EQ(tree().topLevelItemCount(), 3);
  EXPECT_EQ(tree().topLevelItem(2)->text(0), QStringLiteral("3Т"));
  // With no node focused, the properties show the empty page.
  EXPECT_EQ(form_.currentPage(), QStringLiteral("tsNone"));
  form_.tree().focusNode({1});
  // Leaves a label in row 1 so the deletion below can show it moving up a row.
  form_.createTrajectory(kLabelTemplateTag);
  // No refresh is called: the tree picks up the new group from the project by itself.
  ASSERT_NE(project_.AddGroupOfClass(TGroupClass::Walkman), nullptr);
  ASSERT_EQ(tree().topLevelItemCount(), 4);
  // The new group's direction is focused.
  EXPECT_EQ(form_.tree().focusedNode(), (TSchemeNode{3}));
  // Removing the first group shifts every row up by one. The label made in row 1 lands in row 0,
  // and its text follows the row's new name.
  ASSERT_TRUE(project_.DeleteGroup(*project_.Groups().Items(0)));
  ASSERT_EQ(tree().topLevelItemCount(), 3);
  EXPECT_EQ(tree().topLevelItem(0)->text(0), QStringLiteral("1Т"));
  // The label went up with its group and took its new name.
  ASSERT_EQ(tree().topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(static_cast<TvxTrendLabel*>(scheme().Object(0))->Text(), "1Т");
}

// Template 9 gives a trajectory whose point 1 has a stored radius of 90 but an effective radius of
// 40. It also has three points, so its tree node gets three children.
TEST_F(SchemeFormTest, ATemplateMakesATrajectoryWithANodePerPoint) {
  QSignalSpy changes(&form_, &TSchemeForm::changed);
  form_.tree().focusNode({2});
  form_.createTrajectory(9);
  ASSERT_EQ(scheme().ObjectCount(), 1);
  const auto* arrow = dynamic_cast<const TvxArrow*>(scheme().Object(0));
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(scheme().RowOf(arrow), 2);
  EXPECT_EQ(arrow->Points().Items(1).Radius(), 90);
  EXPECT_EQ(arrow->Points().Items(1).EffectiveRadius(), 40);
  EXPECT_EQ(arrow->Points().LineColor(), kActiveLineColor);
  EXPECT_TRUE(arrow->Points().HasEndArrowhead());
  ASSERT_EQ(tree().topLevelItem(2)->childCount(), 1);
  EXPECT_EQ(tree().topLevelItem(2)->child(0)->childCount(), 3);
  EXPECT_EQ(form_.panel().Selected(), arrow);
  EXPECT_EQ(form_.currentPage(), QStringLiteral("tsTrend"));
  // At least one change is required, because creating the object may emit the signal more than
  // once.
  EXPECT_GE(changes.count(), 1);
  // Pedestrian crossings have both arrowheads; a pictogram is its index.
  form_.createTrajectory(13);
  EXPECT_TRUE(static_cast<TvxArrow*>(form_.panel().Selected())->Points().HasStartArrowhead());
  form_.createPictogram(12);
  EXPECT_EQ(static_cast<TvxImage*>(form_.panel().Selected())->PictogramIndex(), 12);
  // The pictogram was created after the arrows in row 2, yet it is first in the row's list.
  EXPECT_EQ(scheme().RowObjects(2)[0], form_.panel().Selected()) << "pictograms come first in their row";
}

// Three arrows go into row 0 at x = 10, 30 and 50. The third is sent back, which makes it both the
// row's first object and the first child node.
TEST_F(SchemeFormTest, DeletingFocusesTheNextObjectAndSendingBackMovesTheNodeFirst) {
  drawn(0, {{10, 10}, {10, 100}});
  TvxArrow& second = drawn(0, {{30, 10}, {30, 100}});
  TvxArrow& third = drawn(0, {{50, 10}, {50, 100}});
  form_.panel().ObjectToBack(&third);
  EXPECT_EQ(scheme().RowObjects(0)[0], &third);
  EXPECT_EQ(TSchemeTree::nodeOf(tree().topLevelItem(0)->child(0)).object, &third);
  form_.tree().focusNode({0, &third});
  form_.panel().Select(&third);
  // After the deletion the row holds the first and second arrows. Focus and selection go to what
  // is now the row's first object.
  form_.deleteFocusedObject();
  EXPECT_EQ(scheme().ObjectCount(), 2);
  EXPECT_EQ(form_.tree().focusedNode().object, scheme().RowObjects(0)[0]);
  EXPECT_EQ(form_.panel().Selected(), scheme().RowObjects(0)[0]);
  (void)second;
}

TEST_F(SchemeFormTest, FocusAndPhaseColourTheDirections) {
  TvxArrow& a = drawn(0, {{20, 20}, {20, 180}});
  TvxArrow& b = drawn(1, {{60, 20}, {60, 180}});
  form_.tree().focusNode({1});
  // The signal is emitted directly so that the form recolours: the focused row's arrows take the
  // active colour, and every other row takes the inactive one.
  emit form_.tree().nodeFocused({1});
  EXPECT_EQ(a.Points().LineColor(), kInactiveLineColor);
  EXPECT_EQ(b.Points().LineColor(), kActiveLineColor);
  TPhase& phase = *project_.Phases().WorkPhases().Item(0);
  // Grid trends 0 and 1 stand for rows 0 and 1. Green keeps arrow a shown in the active colour,
  // and red hides arrow b.
  phase.SetState(*project_.GridTrend(0), psGreen);
  phase.SetState(*project_.GridTrend(1), psRed);
  form_.showPhase(&phase);
  EXPECT_TRUE(a.Visible());
  EXPECT_EQ(a.Points().LineColor(), kActiveLineColor);
  EXPECT_FALSE(b.Visible());
  EXPECT_EQ(form_.currentPage(), QStringLiteral("tsPhase"));
}

// The arrow at x = 100 in row 0 and the one at y = 100 in row 2 cross at (100, 100). Row 1 has no
// object, so exactly one pair is listed.
TEST_F(SchemeFormTest, TheConflictListMarksAllowedPairs) {
  drawn(0, {{100, 10}, {100, 190}});
  drawn(2, {{10, 100}, {190, 100}});
  QListWidget& list = form_.conflictList();
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("1Т × 3Т"));
  QSignalSpy changes(&form_, &TSchemeForm::changed);
  // Ticking the item marks the pair (0, 2) as allowed and emits one change.
  list.item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(scheme().IsAllowed(0, 2));
  EXPECT_EQ(changes.count(), 1);
}

// Decodes GIF bytes into opaque RGB32, so pixelColor can be compared with plain colours. If the
// bytes do not decode, the image is null and the size checks fail.
QImage decoded(const std::vector<std::uint8_t>& gif) {
  QImage image;
  image.loadFromData(gif.data(), static_cast<int>(gif.size()), "GIF");
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(SchemeFormTest, PicturesDecodeTo200PixelsWithTheSchemesColours) {
  // On a 204 square drawn at 200: x = 40 lies at 39.2, y = 150 at 147.
  drawn(0, {{40, 20}, {40, 180}});
  drawn(1, {{20, 150}, {180, 150}});
  TPhase& phase = *project_.Phases().WorkPhases().Item(0);
  phase.SetState(*project_.GridTrend(0), psGreen);
  phase.SetState(*project_.GridTrend(1), psRed);
  const QImage scheme = decoded(form_.renderSchemePicture());
  ASSERT_EQ(scheme.size(), QSize(200, 200));
  // The whole-scheme picture draws both directions in the same grey, whatever their phase states.
  EXPECT_EQ(scheme.pixelColor(39, 60), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(scheme.pixelColor(100, 147), QColor(0xC0, 0xC0, 0xC0));
  // In the phase picture the green direction is drawn in pure green.
  const QImage open = decoded(form_.renderPhasePicture(phase.Number()));
  ASSERT_EQ(open.size(), QSize(200, 200));
  EXPECT_EQ(open.pixelColor(39, 60), QColor(0, 0xFF, 0));
  EXPECT_EQ(open.pixelColor(100, 147), form_.panel().palette().color(QPalette::Window))
      << "a closed direction is hidden";
  // A phase number that does not exist gives no bytes at all.
  EXPECT_TRUE(form_.renderPhasePicture(99).empty());
  test::saveScreenshot(open, QStringLiteral("scheme-phase"));
}

TEST_F(SchemeFormTest, AYellowFlashingPhaseIsCaptioned) {
  // Special phases must be switched on in the project's options before one can be added.
  project_.SetOption(poSpecPhases, true);
  TPhase* special = project_.Phases().SpecialPhases().AddPhase();
  ASSERT_NE(special, nullptr);
  special->SetPhaseType(ptYellowFlashing);
  const QImage image = decoded(form_.renderPhasePicture(special->Number()));
  ASSERT_EQ(image.size(), QSize(200, 200));
  int captioned = 0;
  // Pixels of the caption's colour are counted anywhere in the picture, so the check does not
  // depend on where the font places the text.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) captioned += image.pixelColor(x, y) == QColor(0x8F, 0x84, 0x87) ? 1 : 0;
  EXPECT_GT(captioned, 50);
  test::saveScreenshot(image, QStringLiteral("scheme-yellow-flashing"));
}

// actSchemeEdit is the action behind Ctrl+E; triggering it twice hides the editor and then shows
// it again.
TEST_F(SchemeFormTest, CtrlEHidesThePropertiesAndKeepsTheTree) {
  form_.setGeometry(200, 100, 900, 600);
  form_.show();
  // Events are processed so the layout settles before the geometry is recorded.
  QApplication::processEvents();
  const QRect shown = form_.geometry();
  const QRect scheme = form_.panel().geometry();
  const QPoint schemeOnScreen = form_.panel().mapToGlobal(QPoint());
  form_.actions().actSchemeEdit->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(tree().isVisible());
  EXPECT_FALSE(form_.conflictList().isVisible());
  EXPECT_EQ(form_.actions().actSchemeEdit->text(), QStringLiteral("Показать редактор"));
  // The window gives up the editor's width at its left edge; the scheme
  // keeps its place and size.
  EXPECT_GT(form_.geometry().left(), shown.left());
  EXPECT_EQ(form_.geometry().right(), shown.right());
  EXPECT_EQ(form_.panel().size(), scheme.size());
  EXPECT_EQ(form_.panel().mapToGlobal(QPoint()), schemeOnScreen);
  form_.actions().actSchemeEdit->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(form_.conflictList().isVisible());
  // Showing the editor again restores the exact geometry the window had before.
  EXPECT_EQ(form_.geometry(), shown);
}

TEST_F(SchemeFormTest, APictureOpensInTheSchemeFolderWhichFollowsItWhenAsked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A real picture to load, and next to it a file that begins with the PNG signature but cannot be
  // decoded.
  const QString plan = dir.filePath(QStringLiteral("plan.png"));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(plan));
  const QString broken = dir.filePath(QStringLiteral("broken.png"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\x89PNG not really");
  file.close();

  TAppSettings settings;
  // With DefLastSchemeDir false the dialog always opens in SchemeDir, and the setting keeps its
  // value after a load.
  settings.SchemeDir = "/srv/plans";
  settings.DefLastSchemeDir = false;
  test::TScriptedFileDialogs dialogs;
  TScriptedMessagePresenter boxes;
  TMessagePresenterScope scope{boxes};
  form_.setPictureDialogs(&settings, &dialogs);
  QSignalSpy changes(&form_, &TSchemeForm::changed);

  // The scripted dialog answers one trigger per entry, in order: the plan, the broken file, then
  // an empty name that stands for Cancel.
  dialogs.answers = {plan, broken, QString()};
  form_.actions().actLoadScheme->trigger();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].folder, QStringLiteral("/srv/plans"));
  EXPECT_EQ(dialogs.requests[0].caption, QStringLiteral("Загрузить план перекрестка"));
  EXPECT_EQ(settings.SchemeDir, "/srv/plans");  // the folder is fixed
  const std::vector<std::uint8_t> loaded = scheme().Background();
  EXPECT_FALSE(loaded.empty());
  // A successful load emits exactly one change.
  EXPECT_EQ(changes.count(), 1);

  // A file that is no picture says so and keeps the plan.
  settings.DefLastSchemeDir = true;
  form_.actions().actLoadScheme->trigger();
  // With DefLastSchemeDir true, SchemeDir takes the chosen file's folder even though that file
  // fails to load.
  EXPECT_EQ(settings.SchemeDir, dir.path().toStdString());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::Error);
  EXPECT_EQ(scheme().Background(), loaded);
  EXPECT_EQ(changes.count(), 1);

  // Cancelled: nothing changes.
  form_.actions().actLoadScheme->trigger();
  // The third dialog opens in the folder remembered from the failed attempt.
  EXPECT_EQ(dialogs.requests.back().folder, dir.path());
  EXPECT_EQ(scheme().Background(), loaded);
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(SchemeFormTest, ThePanelsActionsExistOnlyWhileTheWindowIsActive) {
  TvxArrow& arrow = drawn(0, {{100, 10}, {100, 190}});
  // The second of the arrow's two points is made current, which is what the point actions act on.
  arrow.Points().SetCurrentPoint(&arrow.Points().Items(1));
  const auto& a = form_.actions();
  EXPECT_FALSE(a.actReverse->isVisible());
  EXPECT_FALSE(a.actCurveToFront->isEnabled());
  form_.show();
  form_.activateWindow();
  // Without an active window none of the panel's actions appear, so the test cannot go on.
  if (!QTest::qWaitForWindowActive(&form_)) GTEST_SKIP() << "this platform activates no window";
  form_.panel().setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(a.actReverse->isVisible());
  EXPECT_TRUE(a.actReverse->isEnabled());
  EXPECT_TRUE(a.actInsertPoint->isVisible());
  EXPECT_FALSE(a.actDeletePoint->isVisible());  // two points are the least
  EXPECT_TRUE(a.actCurveToFront->isVisible());
  // Another control has the focus: what moves the selected object goes.
  form_.tree().setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(a.actCurveToFront->isVisible());
  EXPECT_TRUE(a.actReverse->isVisible());
}

// Two crossing arrows in rows 0 and 2 plus pictogram 0 give the screenshot a tree with nodes, a
// filled properties page and a drawn scheme.
TEST_F(SchemeFormTest, TheWindowRendersItsTreePagesAndScheme) {
  drawn(0, {{100, 10}, {100, 190}});
  drawn(2, {{10, 100}, {190, 100}});
  form_.createPictogram(0);
  form_.resize(800, 560);
  form_.show();
  QApplication::processEvents();
  test::saveScreenshot(form_, QStringLiteral("scheme-window"));
  EXPECT_EQ(form_.windowTitle(), QStringLiteral("Схема движения"));
}

}  // namespace
}  // namespace lir::gui
