#pragma once
// One editor page on the offscreen platform, outside the main window: a host
// that counts what the page tells it, a project with a sample model (loaded
// from the program folder) and message boxes answered from a queue.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QModelIndex>
#include <QMouseEvent>
#include <QTest>

#include <memory>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/Trends.h"
#include "gui/common/EditorPage.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "tests/core/support/LIRModelTestSupport.h"

namespace lir::gui::test {

class TFakePageHost : public TPageHost {
 public:
  TProject& project() override { return project_; }
  bool expertMode() const override { return expert; }
  void projectChanged(TEditorPage* origin) override {
    ++changes;
    lastOrigin = origin;
  }
  void selectionChanged(TEditorPage*) override { ++selections; }
  void highlightPhase(const TPhase* phase) override { highlighted = phase; }
  QPoint addMenuPosition() const override { return {0, 0}; }

  bool expert = false;
  int changes = 0;
  int selections = 0;
  TEditorPage* lastOrigin = nullptr;
  const TPhase* highlighted = nullptr;

 private:
  TProject project_;
};

class PageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    models.LoadModels(LIR_PROGRAM_DIR, [](const TLIRModelLoadFailure& failure) {
      ADD_FAILURE() << failure.Message();
    });
  }

  void TearDown() override {
    EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(boxes.pendingAnswers(), 0) << "answers scripted but never asked for";
  }

  TProject& project() { return host.project(); }

  // Gives the project a controller of the sample model with this internal ID
  // (18 is ЛИР-3.4Н with 48 outputs, 20 ЛИР-3.6Н with 64).
  TLIRModel& addController(int internalId = 18) {
    TLIRModel& model = lir::test::requireModel(models, internalId);
    project().AddController(model);
    return model;
  }

  // Two work phases, Ф1 (Tmin 5) and Ф2 (Tmin 7), and a vehicle direction
  // green in Ф1 only, so Ф1 → Ф2 takes 4 s of green blinking and Ф2 → Ф1 2 s
  // of red with yellow. The cycles' durations are the test's own.
  void addTwoPhaseCrossing() {
    project().Phases().WorkPhases().AddPhase();
    workPhase(0).SetMinDuration(5);
    workPhase(1).SetMinDuration(7);
    TTrend& vehicle = lir::test::require(
        lir::test::require(project().AddGroupOfClass(TGroupClass::Transport, false), "vehicle group").Trends().First(),
        "vehicle direction");
    workPhase(0).SetState(vehicle, psGreen);
    vehicle.SetTime(ssGreenBlinking, 4);
    vehicle.SetTime(ssRedYellow, 2);
  }

  TPhase& workPhase(int index) { return *project().Phases().WorkPhases().Item(index); }

  TLIRModelList models;
  TFakePageHost host;
  TScriptedMessagePresenter boxes{[](const QString& error) { ADD_FAILURE() << error.toStdString(); }};
  TMessagePresenterScope boxesScope{boxes};
};

// A click at the centre of a view's cell, as the user makes it.
inline void clickCell(QAbstractItemView& view, const QModelIndex& index,
                      Qt::MouseButton button = Qt::LeftButton) {
  const QRect rect = view.visualRect(index);
  QTest::mouseClick(view.viewport(), button, Qt::NoModifier, rect.center());
}

// The captions of a menu's entries, separators left out.
inline QStringList menuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  return texts;
}

// Chooses the menu entry with this caption, as a click on it does.
inline void triggerMenuEntry(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) {
      action->trigger();
      return;
    }
  }
  ADD_FAILURE() << "no menu entry " << text.toStdString();
}

}  // namespace lir::gui::test
