// The adaptive-control page: the algorithm list, the parameter, the detector
// groups with their microcycles, and the detector tree with its in-place
// editors, phase menus, drag and drop and the Ctrl+1 / Ctrl+2 keys.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTreeView>

#include <memory>

#include "gui/model/adaptive/AdaptiveFrame.h"
#include "gui/model/adaptive/AdaptiveTreeModel.h"
#include "gui/shell/EditorPageFactory.h"
#include "tests/gui/support/PageFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using M = TAdaptiveTreeModel;

// A controller of the sample model 18 and the work phases Ф1, Ф2, Ф3.
class AdaptiveFrameTest : public PageFixture {
 protected:
  // Two phases are added to the work list before the frame is built, so the tree, the phase menus
  // and the row labels see Ф1 to Ф3 from the start. The frame is resized and shown because
  // openEditor clicks at cell rectangles, and those clicks need a laid-out, visible viewport.
  void SetUp() override {
    PageFixture::SetUp();
    addController(18);
    project().Phases().WorkPhases().AddPhase();
    project().Phases().WorkPhases().AddPhase();
    frame = std::make_unique<TAdaptiveFrame>(host);
    frame->resize(900, 450);
    frame->show();
  }

  TAdaptiveSettings& settings() { return project().Adaptive(); }
  TPhase* phase(int number) { return project().Phases().FindByNumber(number); }
  M& model() { return frame->treeModel(); }
  QTreeView& tree() { return frame->tree(); }
  template <typename T>
  T* child(const char* name) {
    // A missing object is reported with its name, but the test goes on and null is handed back to
    // the caller.
    T* found = frame->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Row label and every detector under it: "Ф2: 3 100% Въезд".
  QStringList treeTexts() {
    // Builds one line per top-level row. For example, a row Ф1 whose weight cell reads 100%,
    // holding detector 7 with weight 0% and comment Въезд, gives "Ф1 (100%): 7/0%/Въезд". A
    // detector without a comment ends at its weight.
    QStringList result;
    for (int r = 0; r < model().rowCount(); ++r) {
      const QModelIndex row = model().index(r, 0);
      QString line = row.data().toString();
      // The parenthesised sum is added only when the row's own weight cell has text. In these
      // tests that happens only on the phase-recalculation rows.
      const QString sum = row.siblingAtColumn(M::kWeightColumn).data().toString();
      if (!sum.isEmpty()) line += QStringLiteral(" (") + sum + QStringLiteral(")");
      line += QStringLiteral(":");
      // Detectors are listed in the order the model gives the row's children, so the expected
      // strings also check the order within a row.
      for (int d = 0; d < model().rowCount(row); ++d) {
        const QModelIndex detector = model().index(d, 0, row);
        line += QStringLiteral(" ") + detector.siblingAtColumn(M::kNumberColumn).data().toString() +
                QStringLiteral("/") + detector.siblingAtColumn(M::kWeightColumn).data().toString();
        const QString comment = detector.siblingAtColumn(M::kCommentColumn).data().toString();
        if (!comment.isEmpty()) line += QStringLiteral("/") + comment;
      }
      result << line;
    }
    return result;
  }
  // The captions with " *" for a checked and " -" for a disabled entry.
  QStringList markedMenuTexts(QMenu& menu) {
    // Separators are skipped, so they never show up as empty captions. An entry that is both
    // checked and disabled ends in " * -".
    QStringList result;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      QString entry = action->text();
      if (action->isChecked()) entry += QStringLiteral(" *");
      if (!action->isEnabled()) entry += QStringLiteral(" -");
      result << entry;
    }
    return result;
  }
  // Double-clicks the cell as the user does; answers the editor it opened.
  template <typename T>
  T* openEditor(const QModelIndex& index) {
    // Scrolling first keeps visualRect inside the viewport. The single click makes the cell
    // current before the double-click starts the edit. The editor is looked up among the
    // viewport's children, so this gives null when no editor of type T opened.
    tree().scrollTo(index);
    const QPoint centre = tree().visualRect(index).center();
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    return tree().viewport()->findChild<T*>();
  }
  // Closed editors are deleted later; done here, so the next one is found.
  void key(QWidget* widget, Qt::Key k) {
    // Without the DeferredDelete flush, a closed editor would stay a child of the viewport, and
    // the next openEditor could find that stale editor instead of the new one.
    QTest::keyClick(widget, k);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The frame is owned here and destroyed with the fixture, so each test starts from a new frame
  // over a new project.
  std::unique_ptr<TAdaptiveFrame> frame;
};

TEST_F(AdaptiveFrameTest, TheFactoryMakesThePageAndItStartsAtTheFirstAlgorithm) {
  // The factory builds its own page over the same host. Apart from its type and id, every later
  // check in this test is made on the fixture's frame, not on that page.
  std::unique_ptr<TEditorPage> page(createEditorPage(TNavigationPage::Adaptive, host, nullptr));
  ASSERT_NE(dynamic_cast<TAdaptiveFrame*>(page.get()), nullptr);
  EXPECT_EQ(page->pageId(), TNavigationPage::Adaptive);

  QListWidget& list = frame->algorithms();
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.item(1)->text(), QStringLiteral("Поиск разрывов с сохранением времени цикла"));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(child<QLabel>("lblAlgorithms")->text(), QStringLiteral("Аглоритм"));
  EXPECT_EQ(child<QLabel>("lblParam")->text(), QStringLiteral("T.экипажное"));
  // The crew-time column stays hidden for the algorithm in row 0.
  EXPECT_TRUE(tree().isColumnHidden(M::kCrewTimeColumn));
  EXPECT_EQ(model().headerData(M::kWeightColumn, Qt::Horizontal).toString(), QStringLiteral("Вес. коэфф."));
  // With no detector yet, an add is possible but there is nothing to delete.
  EXPECT_TRUE(frame->canAdd());
  EXPECT_FALSE(frame->canDelete());
  EXPECT_EQ(frame->tableWidget(), &tree());
}

TEST_F(AdaptiveFrameTest, AddedDetectorsGoUnderTheFocusedRowAndTakeTheFocus) {
  // With no row focused, the new detector lands in the [Нет] row as number 1 with weight 100%.
  // Item 0 of the list turns bold while item 1 stays plain, and host.changes counts the add as one
  // edit.
  frame->addItem();
  EXPECT_EQ(host.changes, 1);
  ASSERT_NE(frame->selectedDetector(), nullptr);
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("[Нет]: 1/100%")});
  EXPECT_TRUE(QFont(frame->algorithms().item(0)->font()).bold());
  EXPECT_FALSE(QFont(frame->algorithms().item(1)->font()).bold());

  // The caller owns the returned menu. Triggering Ф2 moves the detector out of [Нет] and counts as
  // a second edit.
  std::unique_ptr<QMenu> menu(frame->detectorPhaseMenu(*frame->selectedDetector()));
  triggerMenuEntry(*menu, QStringLiteral("Ф2"));
  EXPECT_EQ(host.changes, 2);
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф2: 1/100%")});
  // The detector row stays focused; the new one goes under its phase row.
  frame->addItem();
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф2: 1/100% 2/100%")});
  EXPECT_EQ(frame->selectedDetector()->Number(), 2);
  EXPECT_TRUE(frame->canDelete());
}

TEST_F(AdaptiveFrameTest, RowsAreSortedByPhaseNumberWithTheirLabels) {
  // Turning on the call phases makes ТВП1 and ТВП2 available as rows. The expected order puts
  // [Нет] first, then ТВП1, Ф2 and ТВП2, even though detectors 1 to 4 were added in another order.
  project().Phases().Call2Phases().SetCallActive(true);
  TDetector& first = *settings().AddDetector(aaCall, -1);
  settings().SetDetectorPhase(first, TDetectorPhase::Call1());
  settings().AddDetector(aaCall, 32);
  settings().AddDetector(aaCall, 2);
  settings().AddDetector(aaCall, -1);
  // Switching the algorithm rebuilds the tree and relabels the parameter, which is why no separate
  // refresh is called here.
  frame->setCurrentAlgorithm(aaCall);
  EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("[Нет]: 4/100%"), QStringLiteral("ТВП1: 1/100%"),
                                      QStringLiteral("Ф2: 3/100%"), QStringLiteral("ТВП2: 2/100%")}));
  EXPECT_EQ(child<QLabel>("lblParam")->text(), QStringLiteral("Задержка вызова"));
  EXPECT_EQ(frame->paramSpin().minimum(), 0);
  EXPECT_EQ(frame->paramSpin().toolTip(), QStringLiteral("Задержка вызова для накопления очереди"));
}

TEST_F(AdaptiveFrameTest, ASharedNumberIsRedAndBoldAndRecalculationRowsShowTheirSum) {
  // Three detectors go on phase 1, and then the third is renumbered to 1, so detectors 0 and 2
  // share a number while detector 1 keeps number 2.
  for (int i = 0; i < 3; ++i) settings().AddDetector(aaPhaseRecalculation, 1);
  settings().SetDetectorNumber(*settings().Detector(2), 1);
  frame->setCurrentAlgorithm(aaPhaseRecalculation);
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф1 (100%): 1/33% 2/33% 1/33%")});
  // Only the number cell of a shared detector carries a red brush and bold font. A unique number
  // has no foreground data at all, not just a different colour.
  const QModelIndex shared = model().detectorIndex(settings().Detector(0), M::kNumberColumn);
  const QModelIndex single = model().detectorIndex(settings().Detector(1), M::kNumberColumn);
  EXPECT_EQ(shared.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_TRUE(shared.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(single.data(Qt::ForegroundRole).isValid());
  // Under phase recalculation the parameter spin is read-only.
  EXPECT_TRUE(frame->paramSpin().isReadOnly());
}

TEST_F(AdaptiveFrameTest, CellsAreEditedInPlaceCommittedOnEnterOrFocusLossAndEscCancels) {
  // The detector is added straight to the settings, so the frame needs a refresh before its tree
  // shows it.
  TDetector& d = *settings().AddDetector(aaGapSearch, 1);
  frame->refresh();

  // The number editor stops at 128. Return commits the value, and that counts as the first edit.
  auto* number = openEditor<QSpinBox>(model().detectorIndex(&d, M::kNumberColumn));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->maximum(), 128);
  number->setValue(7);
  key(number, Qt::Key_Return);
  EXPECT_EQ(d.Number(), 7);
  EXPECT_EQ(host.changes, 1);

  // The gap search knows the weights 0 and 100 only.
  auto* weight = openEditor<QSpinBox>(model().detectorIndex(&d, M::kWeightColumn));
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->singleStep(), 100);
  weight->setValue(50);
  // Escape drops the 50, so the weight stays 100 and no edit is counted.
  key(weight, Qt::Key_Escape);
  EXPECT_EQ(d.Weight(), 100);
  weight = openEditor<QSpinBox>(model().detectorIndex(&d, M::kWeightColumn));
  ASSERT_NE(weight, nullptr);
  weight->setValue(50);
  // Committing 50 stores a weight of 0, as the expected 7/0% shows. The number, this weight and
  // the comment below make up the three counted edits.
  key(weight, Qt::Key_Enter);
  EXPECT_EQ(d.Weight(), 0);
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф1: 7/0%")});

  auto* comment = openEditor<QLineEdit>(model().detectorIndex(&d, M::kCommentColumn));
  ASSERT_NE(comment, nullptr);
  comment->setText(QStringLiteral("Въезд с юга"));
  // Moving the focus to the algorithm list commits the comment editor without any key. The flushes
  // let the commit and the editor's deletion finish before the checks.
  frame->algorithms().setFocus();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.Comment(), "Въезд с юга");
  EXPECT_EQ(host.changes, 3);
}

TEST_F(AdaptiveFrameTest, TheCallAlgorithmsPhaseMenuBindsEveryCallDetector) {
  // Detector a has no phase and b is on phase 1, yet choosing Ф3 on a's menu binds both. The whole
  // move counts as one edit.
  TDetector& a = *settings().AddDetector(aaCall, -1);
  TDetector& b = *settings().AddDetector(aaCall, 1);
  frame->setCurrentAlgorithm(aaCall);
  std::unique_ptr<QMenu> menu(frame->detectorPhaseMenu(a));
  // Whether ТВП1 is enabled depends on the input count of the first controller's model, so the
  // expectation is worked out at run time instead of being fixed.
  const bool callInputs = project().FirstModel()->InputCount() > 0;
  EXPECT_EQ(markedMenuTexts(*menu), (QStringList{QStringLiteral("[нет] *"),
                                           callInputs ? QStringLiteral("ТВП1") : QStringLiteral("ТВП1 -"),
                                           QStringLiteral("ТВП2 -"), QStringLiteral("Ф1"), QStringLiteral("Ф2"),
                                           QStringLiteral("Ф3")}));
  triggerMenuEntry(*menu, QStringLiteral("Ф3"));
  EXPECT_EQ(a.Phase().Phase(), phase(3));
  EXPECT_EQ(b.Phase().Phase(), phase(3));
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф3: 1/100% 2/100%")});
  EXPECT_EQ(host.changes, 1);
}

TEST_F(AdaptiveFrameTest, APhaseMenuWithNothingToOfferSaysSo) {
  // There are 22 keep-cycle detectors on each of Ф1 to Ф3. After that, the gap-search detector's
  // menu offers no phase, only the disabled notice next to the checked [нет].
  for (int number = 1; number <= 3; ++number) {
    for (int i = 0; i < 22; ++i) settings().AddDetector(aaGapSearchKeepCycle, number);
  }
  TDetector& d = *settings().AddDetector(aaGapSearch, -1);
  frame->refresh();
  std::unique_ptr<QMenu> menu(frame->detectorPhaseMenu(d));
  EXPECT_EQ(markedMenuTexts(*menu),
            (QStringList{QStringLiteral("[нет] *"), QStringLiteral("Нет доступных или свободных фаз -")}));
}

TEST_F(AdaptiveFrameTest, APhaseRowsListRebindsEveryDetectorOfItsNumber) {
  // The row menu for phase 1 lists no checked or disabled entries. Choosing Ф2 also moves the
  // phase-recalculation detector, so every detector of that phase number is rebound, whatever its
  // algorithm. The current index then follows to the Ф2 row.
  settings().AddDetector(aaGapSearch, 1);
  settings().AddDetector(aaGapSearch, 1);
  TDetector& other = *settings().AddDetector(aaPhaseRecalculation, 1);
  frame->refresh();
  std::unique_ptr<QMenu> menu(frame->rowPhaseMenu(1));
  EXPECT_EQ(markedMenuTexts(*menu), (QStringList{QStringLiteral("[Нет]"), QStringLiteral("Ф1"), QStringLiteral("Ф2"),
                                           QStringLiteral("Ф3")}));
  triggerMenuEntry(*menu, QStringLiteral("Ф2"));
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф2: 1/100% 2/100%")});
  EXPECT_EQ(other.Phase().Phase(), phase(2));
  EXPECT_EQ(model().rowNumberOf(tree().currentIndex()), 2);
}

TEST_F(AdaptiveFrameTest, DoubleClickingAPhaseCellDropsItsMenu) {
  settings().AddDetector(aaGapSearch, 2);
  frame->refresh();
  // Double-clicking a phase row opens the menu named pmRowPhase instead of an editor. On a
  // detector cell it opens pmDetectorPhase, and choosing [нет] there clears the detector's phase.
  openEditor<QWidget>(model().rowIndex(2));
  QMenu* menu = frame->findChild<QMenu*>(QStringLiteral("pmRowPhase"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->close();
  QApplication::processEvents();

  openEditor<QWidget>(model().detectorIndex(settings().Detector(0)));
  menu = frame->findChild<QMenu*>(QStringLiteral("pmDetectorPhase"));
  ASSERT_NE(menu, nullptr);
  triggerMenuEntry(*menu, QStringLiteral("[нет]"));
  EXPECT_TRUE(settings().Detector(0)->Phase().IsNone());
  menu->close();
}

TEST_F(AdaptiveFrameTest, ADetectorDroppedOnAnotherTakesItsPhase) {
  // The dragged detector is on phase 1 and the target on phase 3. A drop on a phase row is
  // refused, and so is a drop on the dragged detector itself. Only a drop on another detector is
  // accepted, and it copies that detector's phase.
  TDetector& dragged = *settings().AddDetector(aaGapSearch, 1);
  TDetector& target = *settings().AddDetector(aaGapSearch, 3);
  frame->refresh();
  std::unique_ptr<QMimeData> data(model().mimeData({model().detectorIndex(&dragged)}));
  ASSERT_NE(data, nullptr);
  const QModelIndex onTarget = model().detectorIndex(&target);
  EXPECT_FALSE(model().canDropMimeData(data.get(), Qt::CopyAction, -1, -1, model().rowIndex(3)));
  EXPECT_FALSE(model().canDropMimeData(data.get(), Qt::CopyAction, -1, -1, model().detectorIndex(&dragged)));
  ASSERT_TRUE(model().dropMimeData(data.get(), Qt::CopyAction, -1, -1, onTarget));
  QApplication::processEvents();
  EXPECT_EQ(dragged.Phase().Phase(), phase(3));
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф3: 1/100% 2/100%")});
  EXPECT_EQ(frame->selectedDetector(), &dragged);
  EXPECT_EQ(host.changes, 1);
}

TEST_F(AdaptiveFrameTest, CtrlOneAndCtrlTwoMoveEveryDetectorToAGapSearch) {
  // Only key releases are sent, and Ctrl+2 and Ctrl+1 act on them from both the tree and the
  // algorithm list. The call detector stays in [Нет] and the recalculation detector keeps Ф2, but
  // both now belong to the chosen gap search. The whole move counts as one edit.
  settings().AddDetector(aaCall, -1);
  settings().AddDetector(aaPhaseRecalculation, 2);
  frame->refresh();
  QTest::keyRelease(&tree(), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(frame->currentAlgorithm(), aaGapSearchKeepCycle);
  EXPECT_EQ(frame->algorithms().currentRow(), 1);
  EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("[Нет]: 1/100%"), QStringLiteral("Ф2: 2/100%")}));
  EXPECT_FALSE(QFont(frame->algorithms().item(2)->font()).bold());
  EXPECT_EQ(host.changes, 1);
  QTest::keyRelease(&frame->algorithms(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(frame->currentAlgorithm(), aaGapSearch);
  EXPECT_TRUE(settings().AlgorithmUsed(aaGapSearch));
  EXPECT_FALSE(settings().AlgorithmUsed(aaGapSearchKeepCycle));
  // Without Ctrl the key does nothing.
  QTest::keyRelease(&tree(), Qt::Key_2);
  EXPECT_EQ(frame->currentAlgorithm(), aaGapSearch);
}

TEST_F(AdaptiveFrameTest, DeletingARecalculationDetectorSharesTheWeightsAndAPhaseRowGoesWhole) {
  // Detectors 1 to 3 are on Ф1 and detector 4 is on Ф2. Deleting detector 2 shares the 100%
  // between the two that remain, 50% each. Focus then falls on the Ф1 row, so the second delete
  // removes that row with both of its detectors.
  for (int i = 0; i < 3; ++i) settings().AddDetector(aaPhaseRecalculation, 1);
  settings().AddDetector(aaPhaseRecalculation, 2);
  frame->setCurrentAlgorithm(aaPhaseRecalculation);
  tree().setCurrentIndex(model().detectorIndex(settings().Detector(1)));
  frame->deleteItem();
  EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("Ф1 (100%): 1/50% 3/50%"), QStringLiteral("Ф2 (100%): 4/100%")}));
  EXPECT_EQ(model().rowNumberOf(tree().currentIndex()), 1);
  frame->deleteItem();
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("Ф2 (100%): 4/100%")});
  EXPECT_EQ(host.changes, 2);
}

TEST_F(AdaptiveFrameTest, TheMicrocycleBoxesShowOneStateAndFollowTheirGroup) {
  // The group-1 boxes are disabled until cbUseDetect1 is ticked. Ticking it enables group 1 only,
  // so g2m6 stays disabled.
  auto* use1 = child<QCheckBox>("cbUseDetect1");
  auto* g1m6 = child<QCheckBox>("cb16");
  auto* g1m7 = child<QCheckBox>("cb17");
  auto* g2m6 = child<QCheckBox>("cb26");
  auto* g2m7 = child<QCheckBox>("cb27");
  EXPECT_FALSE(g1m6->isEnabled());
  EXPECT_TRUE(g1m6->isChecked());
  EXPECT_TRUE(g2m7->isChecked());
  use1->click();
  EXPECT_TRUE(settings().UseDetectors1to8());
  EXPECT_TRUE(g1m6->isEnabled());
  EXPECT_FALSE(g2m6->isEnabled());
  // Ticking g1m7 sets the microcycle swap, and all four boxes show the swapped state. The three
  // counted edits are the use box, the swap on and the swap off.
  g1m7->click();
  EXPECT_TRUE(settings().MicrocycleSwap());
  EXPECT_FALSE(g1m6->isChecked());
  EXPECT_TRUE(g2m6->isChecked());
  EXPECT_FALSE(g2m7->isChecked());
  // Unticking a box ticks its neighbour: back to 6 and 7.
  g1m7->click();
  EXPECT_FALSE(settings().MicrocycleSwap());
  EXPECT_TRUE(g1m6->isChecked());
  EXPECT_EQ(host.changes, 3);
}

TEST_F(AdaptiveFrameTest, TheParameterIsEditedExceptForTheRecalculation) {
  // The spin writes into the parameter of the current algorithm. Switching to the recalculation
  // and back reloads 9 into the spin without counting another edit.
  frame->paramSpin().setValue(9);
  EXPECT_EQ(settings().AlgParam(aaGapSearch), 9);
  EXPECT_EQ(host.changes, 1);
  frame->setCurrentAlgorithm(aaPhaseRecalculation);
  EXPECT_EQ(child<QLabel>("lblParam")->text(), QStringLiteral("T фазы"));
  EXPECT_TRUE(frame->paramSpin().isReadOnly());
  frame->setCurrentAlgorithm(aaGapSearch);
  EXPECT_EQ(frame->paramSpin().value(), 9);
  EXPECT_EQ(host.changes, 1);
}

TEST_F(AdaptiveFrameTest, ADetectorOfAPhaseDeletedElsewhereShowsWithoutPhase) {
  // The phase is removed behind the frame's back. The refresh must then list the detector under
  // [Нет] and keep it selected, which is also the state saved in the screenshot.
  TDetector& d = *settings().AddDetector(aaGapSearch, 3);
  frame->refresh();
  tree().setCurrentIndex(model().detectorIndex(&d));
  ASSERT_TRUE(project().Phases().WorkPhases().RemovePhase(*phase(3)));
  frame->refresh();
  EXPECT_EQ(treeTexts(), QStringList{QStringLiteral("[Нет]: 1/100%")});
  EXPECT_EQ(frame->selectedDetector(), &d);
  saveScreenshot(*frame, QStringLiteral("adaptive"));
}

}  // namespace
}  // namespace lir::gui::test
