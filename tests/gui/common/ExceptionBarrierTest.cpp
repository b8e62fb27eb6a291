// An exception thrown from a slot or an event handler ends in an error box with
// its text, and the program goes on: guard() at the connection, the
// application's notify() below everything.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

#include "gui/common/ExceptionBarrier.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "tests/gui/support/WarningCapture.h"

namespace lir::gui::test {
namespace {

QStringList shownErrors(const TScriptedMessagePresenter& boxes) {
  QStringList texts;
  for (const TMessage& message : boxes.shown()) {
    if (message.kind == TMessageKind::Error) texts << message.text;
  }
  return texts;
}

struct ExceptionBarrier : ::testing::Test {
  TScriptedMessagePresenter boxes{[](const QString& error) { ADD_FAILURE() << error.toStdString(); }};
  TMessagePresenterScope scope{boxes};
  QWidget window;
};

TEST_F(ExceptionBarrier, ASlotThatThrowsShowsTheErrorAndTheNextSignalStillArrives) {
  const struct {
    std::function<void()> fault;
    QString shown;
  } cases[] = {
      {[] { throw std::runtime_error("Нет связи с контроллером"); }, QStringLiteral("Нет связи с контроллером.")},
      {[] { throw std::out_of_range("Trend kind 12 does not exist"); }, QStringLiteral("Trend kind 12 does not exist.")},
      {[] { throw 42; }, QStringLiteral("Непредвиденная ошибка.")},
  };
  QStringList expected;
  for (const auto& c : cases) {
    QAction action(&window);
    int ran = 0;
    bool failing = true;
    // The slot takes no argument: the guard drops triggered(bool)'s as Qt does.
    QObject::connect(&action, &QAction::triggered, &window, guard(&window, [&] {
                       ++ran;
                       if (failing) c.fault();
                     }));
    action.trigger();
    failing = false;
    action.trigger();
    EXPECT_EQ(ran, 2) << c.shown.toStdString();
    expected << c.shown;
  }
  EXPECT_EQ(shownErrors(boxes), expected);
}

// A receiver whose slot takes the signal's argument, reached by guard(this, &member).
class TCheckedCounter : public QWidget {
 public:
  int checkedCount = 0;
  void count(bool checked) {
    if (!checked) throw std::invalid_argument("Снятая отметка");
    ++checkedCount;
  }
};

TEST_F(ExceptionBarrier, AMemberSlotGetsTheSignalArgumentsAndIsGuardedToo) {
  TCheckedCounter counter;
  QAction action(&counter);
  action.setCheckable(true);
  QObject::connect(&action, &QAction::toggled, &counter, guard(&counter, &TCheckedCounter::count));
  action.setChecked(true);
  action.setChecked(false);
  action.setChecked(true);
  EXPECT_EQ(counter.checkedCount, 2);
  EXPECT_EQ(shownErrors(boxes), QStringList{QStringLiteral("Снятая отметка.")});
}

TEST_F(ExceptionBarrier, GuardedOrAnswersTheFallbackWhenTheCallThrows) {
  EXPECT_EQ(guardedOr(&window, -1, [] { return 7; }), 7);
  EXPECT_EQ(guardedOr(&window, -1, []() -> int { throw std::logic_error("Ячейка не найдена"); }), -1);
  EXPECT_EQ(shownErrors(boxes), QStringList{QStringLiteral("Ячейка не найдена.")});
}

// A widget that forgot the barrier in its key handler.
class TUnguardedWidget : public QWidget {
 public:
  int keys = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    ++keys;
    if (event->key() == Qt::Key_Delete) throw std::runtime_error("Удаление невозможно");
  }
};

TEST_F(ExceptionBarrier, TheApplicationCatchesWhatAnEventHandlerLetsThroughLogsAndShowsIt) {
  TUnguardedWidget widget;
  TWarningCapture log;
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&widget, &del);
  EXPECT_EQ(shownErrors(boxes), QStringList{QStringLiteral("Удаление невозможно.")});
  EXPECT_TRUE(log.saw(QStringLiteral("Удаление невозможно"))) << log.warnings().join('\n').toStdString();

  // The widget goes on receiving events.
  QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  QApplication::sendEvent(&widget, &insert);
  EXPECT_EQ(widget.keys, 2);
  EXPECT_EQ(shownErrors(boxes).size(), 1);
}

}  // namespace
}  // namespace lir::gui::test
