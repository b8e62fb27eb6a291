#pragma once
// The phase pages on the offscreen platform: a project with a controller of a
// sample model, its phases and signal groups, and short ways to reach the
// cells, menus and messages of a page.

#include <QAbstractItemView>  // before PageFixture.h, whose clickCell takes a view
#include <QMenu>
#include <QSpinBox>

#include <vector>

#include "core/model/PhaseRules.h"
#include "gui/common/MessageBoxes.h"
#include "gui/model/phases/PhaseLabel.h"
#include "gui/model/phases/PhaseListPage.h"
#include "tests/gui/support/PageFixture.h"

namespace lir::gui::test {

class PhasePageFixture : public PageFixture {
 protected:
  TPhaseStg& phases() { return project().Phases(); }
  TPhaseList& work() { return phases().WorkPhases(); }

  // A group of the add menu's entry (0 vehicle, 10 pedestrian) and its first
  // direction.
  TTrend& addGroup(int menuTag = 0) {
    return lir::test::require(project().GridTrend(project().AddGroup(menuTag)), "direction of a new group");
  }

  // Work phases until the list holds `count`, numbered 1, 2, ... in order.
  void workPhases(int count) {
    while (work().Count() < count) work().AddPhase();
    phases().NormalizeNumbers();
  }

  // The extended year plan with one work cycle: cycle 0 is the reserve
  // cycle, cycle 1 runs the work phases in order.
  void expandYearPlan() {
    ASSERT_NE(project().Cycles().AddCycle(), nullptr);
    ASSERT_TRUE(project().Cycles().SwitchExpandYearPlan(true));
    project().SetOption(poExpandYearPlan, true);
    phases().RefreshStartPhases();
  }

  // The cell of the grid's row at the phase's main step.
  static QModelIndex cell(TPhaseListPage& page, int row, const TPhase& phase) {
    TPhaseGridModel& model = page.grid().gridModel();
    return model.index(row, model.columnOf(phase));
  }
  static QModelIndex trendCell(TPhaseListPage& page, const TTrend& trend, const TPhase& phase) {
    TPhaseGridModel& model = page.grid().gridModel();
    for (int row = model.firstTrendRow(); row < model.rowCount(); ++row) {
      if (model.cellAt(model.index(row, 0)).trend == &trend) return cell(page, row, phase);
    }
    ADD_FAILURE() << "no row for the direction";
    return {};
  }

  static std::vector<int> numbers(const TPhaseList& list) {
    std::vector<int> result;
    for (int i = 0; i < list.Count(); ++i) result.push_back(list.Item(i)->Number());
    return result;
  }

  // The texts of the boxes shown so far, as the user reads them.
  QStringList shownTexts() const {
    QStringList texts;
    for (const TMessage& message : boxes.shown()) texts << message.text;
    return texts;
  }
  static QString displayed(const QString& text) { return messageDisplayText(text); }
  static QString displayed(const char* text) { return displayed(QString::fromUtf8(text)); }

  static QAction* menuAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
};

}  // namespace lir::gui::test
