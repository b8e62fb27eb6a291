/*
 * Base of the device's tree pages: a bold caption above a TCellTree, with subclasses supplying
 * fill, write, fillMenu and currentMoved. In-place edits and menu choices all go through change,
 * which runs the edit, rebuilds the whole tree with a chosen object current and tells the window;
 * an ECheeperError is shown as an error and the tree is rebuilt without telling the window.
 * filling_ silences current-row signals while the tree is cleared and refilled, and currentMoved
 * then runs once. The free functions format plans, times, days and durations for the cells.
 */
#include "gui/sounddevices/CheeperTreePage.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "core/sounddevices/CheeperError.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"

namespace lir::gui {

TCheeperTreePage::TCheeperTreePage(TNavigationPage id, TPageHost& host, TCheeperHost& cheeper,
                                   const QString& caption, const QStringList& columns, QWidget* parent)
    : TEditorPage(id, host, parent),
      cheeper_(&cheeper),
      layout_(new QVBoxLayout(this)),
      caption_(new QLabel(caption, this)),
      tree_(new TCellTree(this)) {
  QFont font = caption_->font();
  font.setBold(true);
  caption_->setFont(font);
  layout_->addWidget(caption_);
  tree_->setHeaderLabels(columns);
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Stretch 1 gives the tree all spare height under the caption.
  layout_->addWidget(tree_, 1);
  connect(tree_, &TCellTree::valueTaken, this,
          guard(this, [this](QTreeWidgetItem* item, int column, const QVariant& value) {
            // The edited row's object is taken before the write and passed as select, so that
            // object stays current after the rebuild.
            const void* object = TCellTree::objectOf(item);
            change([&] { write(item, column, value); }, object);
          }));
  connect(tree_, &TCellTree::menuRequested, this,
          guard(this, [this](QTreeWidgetItem* item, int column, const QPoint& position) {
            // The menu lives on the stack, and exec blocks until a choice runs; cells that add no
            // entries get no menu.
            QMenu menu(this);
            menu.setObjectName(QStringLiteral("pmCell"));
            fillMenu(menu, item, column);
            if (!menu.isEmpty()) menu.exec(position);
          }));
  // Clearing, refilling and reselecting during rebuild all fire this signal; filling_ skips them.
  // Only currentMoved is guarded, and selectionMoved runs after it.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (filling_) return;
    guarded(this, [this] { currentMoved(); });
    selectionMoved();
  });
}

// A refresh keeps the current object and column.
void TCheeperTreePage::refresh() { rebuild(currentObject(), tree_->currentColumn()); }

void TCheeperTreePage::rebuild(const void* select, int column) {
  {
    // The scope ends before currentMoved, so the subclass hook sees filling_ false and runs
    // exactly once per rebuild.
    const QScopedValueRollback filling(filling_, true);
    tree_->clear();
    fill();
    tree_->expandAll();
    // If the object has no row any more, nothing is made current; a column of -1 becomes 0.
    if (QTreeWidgetItem* item = tree_->findObject(select)) tree_->setCurrentItem(item, std::max(column, 0));
  }
  currentMoved();
}

bool TCheeperTreePage::selectObject(const void* object, int column) {
  QTreeWidgetItem* item = tree_->findObject(object);
  if (item == nullptr) return false;
  tree_->setCurrentItem(item, column);
  return true;
}

void TCheeperTreePage::change(const std::function<void()>& edit, const void* select) {
  const int column = tree_->currentColumn();
  // The object to keep is taken before the edit runs.
  const void* keep = select != nullptr ? select : currentObject();
  try {
    edit();
  } catch (const ECheeperError& refusal) {
    showError(QString::fromUtf8(refusal.what()), this);
    rebuild(currentObject(), column);
    return;
  }
  rebuild(keep, column);
  // The window hears of the change only after the rows show it.
  changed();
}

QAction* TCheeperTreePage::addChoice(QMenu& menu, const QString& text, bool current, std::function<void()> apply) {
  QAction* action = menu.addAction(text);
  action->setCheckable(true);
  action->setChecked(current);
  // apply is moved into the slot and run as a change with no select, so the current object stays
  // current.
  connect(action, &QAction::triggered, this, guard(this, [this, apply = std::move(apply)] { change(apply); }));
  return action;
}

QString planCellText(const std::string& name, int number) {
  // For example, ("Будни", 2) gives "Будни (#2)".
  return QStringLiteral("%1 (#%2)").arg(QString::fromStdString(name)).arg(number);
}

QString planMenuText(const std::string& name, int number) {
  return QStringLiteral("%1 [#%2]").arg(QString::fromStdString(name)).arg(number);
}

QString minutesText(int minutes) {
  // For example, 605 minutes give "10:05"; both fields are padded to two digits.
  return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Counts days from 1 January 2000, a leap year, so index 59 gives "29.02" and 365 gives "31.12".
QString dayText(int dayIndex) { return QDate(2000, 1, 1).addDays(dayIndex).toString(QStringLiteral("dd.MM")); }

QString durationText(long long milliseconds) {
  if (milliseconds <= 0) return QStringLiteral("∞");
  const long long seconds = milliseconds / 1000;
  // For example, 65432 ms gives 65 s, shown as "1:05.432"; minutes are not padded or capped.
  return QStringLiteral("%1:%2.%3")
      .arg(seconds / 60)
      .arg(seconds % 60, 2, 10, QLatin1Char('0'))
      .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

}  // namespace lir::gui
