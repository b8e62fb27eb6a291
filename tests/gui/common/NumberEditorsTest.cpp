// The one rule of number editors, in a grid cell and on a form alike: typed
// digits are kept while typing, a value beyond a bound is set to that bound
// when taken and the status bar says so, Esc puts the old value back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include "gui/common/CellEditorDelegate.h"
#include "gui/common/NumberSpinBox.h"

namespace lir::gui {
namespace {

enum class TEditorKind { Cell, Form };

struct TypingCase {
  const char* typed;
  Qt::Key finish;
  int expected;
  const char* message;  // empty: no message
};

// Bounds 1..255 and a starting value of 7 for every case.
const TypingCase kCases[] = {
    {"300", Qt::Key_Return, 255, "Значение ограничено: 255 (максимум)"},
    {"999999999", Qt::Key_Return, 255, "Значение ограничено: 255 (максимум)"},
    {"0", Qt::Key_Return, 1, "Значение ограничено: 1 (минимум)"},
    {"200", Qt::Key_Return, 200, ""},
    {"255", Qt::Key_Tab, 255, ""},
    {"300", Qt::Key_Tab, 255, "Значение ограничено: 255 (максимум)"},
    {"300", Qt::Key_Escape, 7, ""},
    {"", Qt::Key_Return, 7, ""},
};

class NumberEditorsTest : public ::testing::TestWithParam<std::tuple<TEditorKind, TypingCase>> {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    auto* central = new QWidget;
    window.setCentralWidget(central);
    view = new QTableView(central);
    model.appendRow(new QStandardItem);
    model.item(0)->setData(7, Qt::EditRole);
    model.item(0)->setData(1, TCellEditorDelegate::kMinimumRole);
    model.item(0)->setData(255, TCellEditorDelegate::kMaximumRole);
    view->setModel(&model);
    view->setItemDelegate(new TCellEditorDelegate(view));
    form = new TNumberSpinBox(TNumberSpinBox::TUse::Form, central);
    form->setRange(1, 255);
    form->setValue(7);
    form->move(0, 200);
    other = new QLineEdit(central);
    other->move(200, 200);
    window.show();
    QApplication::setActiveWindow(&window);
  }

  // The editor the user types into, opened as the user opens it.
  TNumberSpinBox* editor(TEditorKind kind) {
    if (kind == TEditorKind::Form) {
      form->setFocus();
      return form;
    }
    view->setFocus();
    view->setCurrentIndex(model.index(0, 0));
    view->edit(model.index(0, 0));
    QApplication::processEvents();
    return view->findChild<TNumberSpinBox*>(QStringLiteral("intCellEditor"));
  }

  int stored(TEditorKind kind) const {
    return kind == TEditorKind::Form ? form->value() : model.item(0)->data(Qt::EditRole).toInt();
  }

  QMainWindow window;
  QStandardItemModel model;
  QTableView* view = nullptr;
  TNumberSpinBox* form = nullptr;
  QLineEdit* other = nullptr;
};

TEST_P(NumberEditorsTest, TypedValuesAreKeptAndTakenWithinTheBounds) {
  const auto& [kind, c] = GetParam();
  TNumberSpinBox* spin = editor(kind);
  ASSERT_NE(spin, nullptr);
  spin->selectAll();
  QTest::keyClicks(spin, QString::fromUtf8(c.typed));
  if (*c.typed == '\0') QTest::keyClick(spin, Qt::Key_Backspace);
  EXPECT_EQ(spin->text(), QString::fromUtf8(c.typed)) << "the typed text is kept while typing";
  EXPECT_EQ(stored(kind), 7) << "nothing is stored before the value is taken";
  if (c.finish == Qt::Key_Tab) {
    other->setFocus();
  } else {
    QTest::keyClick(spin, c.finish);
  }
  QApplication::processEvents();
  EXPECT_EQ(stored(kind), c.expected);
  EXPECT_EQ(window.statusBar()->currentMessage(), QString::fromUtf8(c.message));
  if (kind == TEditorKind::Form) {
    EXPECT_EQ(spin->text(), QString::number(c.expected)) << "the form shows what it took";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndCase, NumberEditorsTest,
                         ::testing::Combine(::testing::Values(TEditorKind::Cell, TEditorKind::Form),
                                            ::testing::ValuesIn(kCases)));

TEST(NumberSpinBox, NegativeNumbersOnlyWhereTheRangeHasThem) {
  TNumberSpinBox spin;
  spin.setRange(0, 10);
  QString text = QStringLiteral("-3");
  int pos = 0;
  EXPECT_EQ(spin.validate(text, pos), QValidator::Invalid);
  spin.setRange(-5, 10);
  EXPECT_EQ(spin.validate(text, pos), QValidator::Acceptable);
  text = QStringLiteral("-");
  EXPECT_EQ(spin.validate(text, pos), QValidator::Intermediate);
  text = QStringLiteral("1x");
  EXPECT_EQ(spin.validate(text, pos), QValidator::Invalid);
}

}  // namespace
}  // namespace lir::gui
