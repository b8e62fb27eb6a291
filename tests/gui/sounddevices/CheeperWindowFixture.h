#pragma once
// A main window holding an audible-signal device: the real formats of these
// devices registered, the stand-in transfer library in place, and the means
// to work a page's tree as the user does (cells edited and menus chosen).

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include "core/configuration/TransferLibrary.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/formats/CheeperFileFormats.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/common/DayMonthEdit.h"
#include "gui/shell/MainActions.h"
#include "gui/common/CellTree.h"
#include "gui/sounddevices/CheeperTreePage.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {

class CheeperWindowFixture : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    RegisterCheeperFileFormats(formats, {.Device = form->cheeperSlot()});
    const std::string standIn = std::string(LIR_STANDIN_DIR) + "/DataExp.so";
    ::setenv(kTransferLibraryVariable, standIn.c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8().constData(), 1);
    showForm();
  }
  void TearDown() override {
    ::unsetenv(kTransferLibraryVariable);
    ::unsetenv("XDG_DATA_HOME");
    MainFormFixture::TearDown();
  }

  TCheeperDevice& device() { return *form->cheeperSlot(); }

  template <typename Page>
  Page& page(TNavigationPage id) {
    form->showPage(id);
    QApplication::processEvents();
    auto* shown = qobject_cast<Page*>(form->currentEditorPage());
    if (shown == nullptr) throw std::runtime_error("the page is not on screen");
    return *shown;
  }

  QAction* entry(const char* name) {
    auto* action = form->deviceMenu()->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) ADD_FAILURE() << "no menu entry " << name;
    return action;
  }

  // The project file's bytes of the device as it now is.
  std::vector<std::uint8_t> projectBytes() {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(WriteCheeperProject(device(), bytes), "");
    return bytes;
  }

  QString lastBoxText() const { return boxes.shown().empty() ? QString() : boxes.shown().back().text; }

  // The row of a tree that shows object.
  static QTreeWidgetItem* rowOf(TCheeperTreePage& page, const void* object) {
    QTreeWidgetItem* row = page.tree().findObject(object);
    if (row == nullptr) ADD_FAILURE() << "no row shows the object";
    return row;
  }

  // Puts value into the cell's in-place editor and presses Enter.
  static void editCell(TCheeperTreePage& page, QTreeWidgetItem* row, int column, const QVariant& value) {
    TCellTree& tree = page.tree();
    tree.setCurrentItem(row, column);
    tree.activateCell(row, column);
    QWidget* editor = nullptr;
    for (const char* name : {"intCellEditor", "tmCellEditor", "dtCellEditor", "edtCellEditor"}) {
      if (editor == nullptr) editor = tree.findChild<QWidget*>(QString::fromLatin1(name));
    }
    ASSERT_NE(editor, nullptr) << "no editor opened";
    if (auto* spin = qobject_cast<TNumberSpinBox*>(editor)) {
      spin->setValue(value.toInt());
    } else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
      time->setTime(value.toTime());
    } else if (auto* date = qobject_cast<TDayMonthEdit*>(editor)) {
      date->setDate(value.toDate());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(value.toString());
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The page writes the value once the editor is closed.
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // Clicks a choice cell and takes the entry of its menu with the text.
  static void chooseInCell(TCheeperTreePage& page, QTreeWidgetItem* row, int column, const QString& entry) {
    bool found = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) {
        if (action->text() == entry && action->isEnabled()) {
          found = true;
          menu->close();
          action->trigger();
          return;
        }
      }
      menu->close();
    });
    page.tree().setCurrentItem(row, column);
    page.tree().activateCell(row, column);
    QApplication::processEvents();
    EXPECT_TRUE(found) << "no menu entry " << entry.toStdString();
  }
};

}  // namespace lir::gui::test
