// The timing diagram's share of the main window: every row shows at the
// default size, the splitter goes up to the window's height less a third,
// and the height chosen is kept through resizes and restarts.
#include <QAction>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include "core/model/Project.h"
#include "core/model/phases/Phases.h"
#include "gui/documents/TimingDiagramView.h"
#include "gui/shell/WarningsDock.h"
#include "tests/core/support/LIRModelTestSupport.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

class MainFormTimeLine : public MainFormFixture {
 protected:
  // Seven directions and six work phases, on the work-phase page.
  void showSixPhaseCrossing() {
    form->resize(1000, 700);
    showForm();
    form->chooseModel(lir::test::requireModel(models, 13));
    for (int tag : {0, 0, 0, 0, 10, 10, 10}) ASSERT_GE(form->project().AddGroup(tag), 0);
    TPhaseList& work = form->project().Phases().WorkPhases();
    while (work.Count() < 6) work.AddPhase();
    for (QAction* button : form->navigationBar()->actions()) {
      if (button->text() == QStringLiteral("Рабочие фазы")) button->trigger();
    }
    QApplication::processEvents();
    ASSERT_TRUE(form->timingDiagram()->hasDiagram());
  }

  // The warnings dock closed: the pages and the diagram share the window.
  void closeWarnings() {
    form->warningsDock()->close();
    QApplication::processEvents();
  }

  QSplitter& splitter() { return *form->findChild<QSplitter*>(QStringLiteral("splMain")); }
  QScrollArea& box() { return *form->findChild<QScrollArea*>(QStringLiteral("scrlbxTimeLine")); }

  // Drags the splitter's handle by dy pixels, as the mouse does.
  void drag(int dy) {
    QSplitterHandle* handle = splitter().handle(1);
    const QPoint start(handle->width() / 2, handle->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    const QPoint end = start + QPoint(0, dy);
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    QApplication::processEvents();
  }

  void resizeForm(int height) {
    form->resize(1000, height);
    QApplication::processEvents();
  }

  static int limitOf(int formHeight) { return formHeight - formHeight / 3; }
};

TEST_F(MainFormTimeLine, EveryRowShowsAtTheDefaultSize) {
  showSixPhaseCrossing();
  const int rows = 7;
  EXPECT_EQ(form->timingDiagram()->height(), 18 * rows + 32 + 20) << "the rows keep their geometry";
  EXPECT_GE(box().viewport()->height(), form->timingDiagram()->height());
  saveScreenshot(*form, QStringLiteral("main-window-1000x700-six-phases"));
  form->setModified(false);
}

TEST_F(MainFormTimeLine, TheSplitterGoesUpToTheLimitAndTheHeightIsKept) {
  showSixPhaseCrossing();
  closeWarnings();
  drag(-1000);
  EXPECT_EQ(box().height(), limitOf(form->height())) << "up to the window's height less a third";

  drag(+1000);
  EXPECT_LT(box().height(), 120) << "down to the box's least height";

  drag(-1000);
  resizeForm(650);
  EXPECT_EQ(box().height(), limitOf(650)) << "a smaller window clamps the box";
  resizeForm(700);
  EXPECT_EQ(box().height(), limitOf(700)) << "and gives the chosen height back";

  drag(+100);
  const int chosen = box().height();
  form->setModified(false);
  restart();
  showSixPhaseCrossing();
  closeWarnings();
  EXPECT_EQ(form->height(), 700);
  EXPECT_EQ(box().height(), chosen) << "the height comes back after a restart";
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
