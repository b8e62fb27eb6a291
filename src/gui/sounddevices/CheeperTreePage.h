#pragma once
// What the plan, sound and program pages of an audible-signal device share:
// a caption over the device's tree, rows built anew from the device at every
// refresh with the current row kept, in-place edits and menus written into
// the device through the page, and a refusal of the device shown as an error
// with nothing changed.

#include <QString>
#include <functional>

#include "gui/common/EditorPage.h"
#include "gui/sounddevices/CheeperHost.h"
#include "gui/common/CellTree.h"

class QLabel;
class QMenu;
class QVBoxLayout;

namespace lir::gui {

class TCheeperTreePage : public TEditorPage {
  Q_OBJECT

 public:
  TCellTree& tree() const { return *tree_; }
  void refresh() override;
  QWidget* tableWidget() const override { return tree_; }

  // The object of the current row, or null.
  const void* currentObject() const { return TCellTree::objectOf(tree_->currentItem()); }
  // Makes the row of object current; false when no row shows it.
  bool selectObject(const void* object, int column = 0);

 protected:
  TCheeperTreePage(TNavigationPage id, TPageHost& host, TCheeperHost& cheeper, const QString& caption,
                   const QStringList& columns, QWidget* parent);

  TCheeperDevice& device() const { return cheeper_->cheeperDevice(); }
  TCheeperHost& cheeperHost() const { return *cheeper_; }
  QVBoxLayout& pageLayout() const { return *layout_; }

  // Builds every row from the device.
  virtual void fill() = 0;
  // Writes a value an in-place editor took.
  virtual void write(QTreeWidgetItem* item, int column, const QVariant& value) = 0;
  // Fills the menu of a choice cell.
  virtual void fillMenu(QMenu&, QTreeWidgetItem*, int) {}
  // The current row changed (after a refresh too).
  virtual void currentMoved() {}

  // Runs a change of the device: on success the rows are built anew with
  // select (or the current object when null) current and the window is told;
  // a refusal of the device is shown and nothing is told.
  void change(const std::function<void()>& edit, const void* select = nullptr);
  // A menu entry, check-marked when current, that runs apply as a change.
  QAction* addChoice(QMenu& menu, const QString& text, bool current, std::function<void()> apply);

 private:
  void rebuild(const void* select, int column);

  TCheeperHost* cheeper_;
  QVBoxLayout* layout_;
  QLabel* caption_;
  TCellTree* tree_;
  bool filling_ = false;
};

// "%s (#%d)" and "%s [#%d]": a plan in a cell and in a choice menu.
QString planCellText(const std::string& name, int number);
QString planMenuText(const std::string& name, int number);
// "HH:mm" of minutes after midnight; "dd.mm" of a day of the year 2000.
QString minutesText(int minutes);
QString dayText(int dayIndex);
// "n:ss.zzz" of milliseconds; "∞" when not positive.
QString durationText(long long milliseconds);

}  // namespace lir::gui
