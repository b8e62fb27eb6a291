// Undo and redo of the main window: the project in file form after each
// accepted change, brought back through the project-file reader's restore
// mode, which asks nothing and converts nothing.

#include <QAction>
#include <QActionGroup>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/shell/NavigationPages.h"
#include "gui/common/MessageBoxes.h"
#include "gui/model/controllers/ControllersPage.h"
#include "gui/scheme/SchemeForm.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/MainForm.h"

namespace lir::gui {

bool TMainForm::keepsHistory() const { return isMainControllerKind(kind_); }

std::vector<std::uint8_t> TMainForm::snapshot() {
  std::vector<std::uint8_t> bytes;
  // A project the file cannot hold has no state to go back to.
  if (!SaveProjectFile(project_, bytes).empty()) bytes.clear();
  return bytes;
}

void TMainForm::startHistory() {
  if (keepsHistory()) {
    undo_.Start(snapshot());
  } else {
    undo_.Start({});
  }
  updateUndoActions();
}

void TMainForm::recordChange() {
  if (restoring_ || !keepsHistory()) return;
  std::vector<std::uint8_t> state = snapshot();
  if (state.empty()) return;
  const QString name =
      pendingChangeName_.isEmpty() ? pageChangeName(QStringLiteral("изменение")) : pendingChangeName_;
  undo_.Record(std::move(state), name.toStdString());
  updateUndoActions();
}

QString TMainForm::pageChangeName(const QString& verb) const {
  const QWidget* page = pages_->currentWidget();
  if (page == nullptr) return verb;
  const auto id = static_cast<TNavigationPage>(page->property("page").toInt());
  const QString caption = QString::fromStdString(navigationCaption(id, int(kind_))).replace(u'\n', u' ');
  return caption.isEmpty() ? verb : verb + QStringLiteral(" «") + caption + QStringLiteral("»");
}

void TMainForm::undoChange() {
  if (!undo_.CanUndo()) return;
  restoreSnapshot(undo_.Undo());
}

void TMainForm::redoChange() {
  if (!undo_.CanRedo()) return;
  restoreSnapshot(undo_.Redo());
}

void TMainForm::restoreSnapshot(const std::vector<std::uint8_t>& bytes) {
  const QScopedValueRollback restoring(restoring_, true);
  TSilentPrompts silent;
  TProjectFileLoadOptions options;
  options.Restore = true;
  // Tried on a project of its own first, so that the window's project is
  // replaced only by a complete read.
  {
    TProject trial(project_.AllRedTime());
    if (const TProjectFileLoadResult result = LoadProjectFile(bytes, trial, models_, silent, options); !result.Ok()) {
      showError(QString::fromStdString(result.Error), this);
      return;
    }
  }
  const int page = pages_->currentWidget() != nullptr ? pages_->currentWidget()->property("page").toInt() : 0;
  dropEditorPages();
  schemeForm_->clearScheme();
  project_.Reset(project_.AllRedTime());
  LoadProjectFile(bytes, project_, models_, silent, options);
  schemeForm_->clearScheme();
  controllersPage_->setProject(project_, deviceKindInfo(kind_).specialPhases);
  rebuildNavigation();
  showPage(static_cast<TNavigationPage>(page));
  for (QAction* button : navigationGroup_->actions()) {
    if (button->data().toInt() == page) button->setChecked(true);
  }
  refreshModelControls();
  modified_ = !undo_.AtSaved();
  refreshWarnings();
  updateActions();
  updateTitle();
}

void TMainForm::updateUndoActions() {
  const bool on = keepsHistory();
  actions_->actUndo->setVisible(on);
  actions_->actRedo->setVisible(on);
  actions_->actUndo->setEnabled(on && undo_.CanUndo());
  actions_->actRedo->setEnabled(on && undo_.CanRedo());
  // "Отменить изменение «Направления»" in the menu and on the button's hint.
  const auto named = [](QAction* action, const QString& verb, const QString& hint, const std::string& name) {
    const QString text = verb + u' ' + QString::fromStdString(name);
    action->setText(name.empty() ? verb : text);
    action->setToolTip(name.empty() ? hint : text);
  };
  named(actions_->actUndo, QStringLiteral("Отменить"), QStringLiteral("Отменить изменение"), undo_.UndoName());
  named(actions_->actRedo, QStringLiteral("Вернуть"), QStringLiteral("Вернуть отменённое изменение"),
        undo_.RedoName());
}

}  // namespace lir::gui
