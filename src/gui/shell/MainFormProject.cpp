// The project lifecycle of the main window: new, open, save, the unsaved-changes
// question, the recent files and the title.
#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/common/FileNames.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelMenuState.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/phases/Phases.h"
#include "core/shell/DeviceKindTexts.h"
#include "core/shell/NavigationPages.h"
#include "core/shell/ProjectFileIo.h"
#include "gui/common/ExceptionBarrier.h"
#include "core/projectfiles/ProjectChecks.h"
#include "gui/common/MessageBoxes.h"
#include "gui/configuration/CheckBoxes.h"
#include "gui/configuration/ConfigurationFlows.h"
#include "gui/documents/TimingDiagramView.h"
#include "gui/model/controllers/ControllersPage.h"
#include "gui/scheme/SchemeForm.h"
#include "gui/shell/EditorPageFactory.h"
#include "gui/common/FileDialogs.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ModelsMenu.h"
#include "gui/moduledevices/ModulePageFactory.h"
#include "gui/sounddevices/CheeperPageFactory.h"
#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir::gui {
namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A page whose editor is not built yet: its button leads to an empty page.
QWidget* makeEmptyPage(QWidget* parent, const QString& caption) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(caption, page);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  layout->addStretch();
  return page;
}

}  // namespace

void TMainForm::setModified(bool modified) {
  if (modified) recordChange();
  if (loading_) return;
  modified_ = modified;
  refreshWarnings();
  updateActions();
}

TProjectTitleData TMainForm::titleData() const {
  TProjectTitleData data;
  data.kind = kind_;
  data.projectName = project_.Name;
  data.currentPath = currentPath_.toStdString();
  data.factorySettings = cheeper_ != nullptr && cheeper_->FactoryRestored;
  data.objectName = modules_.ObjectName(kind_);
  return data;
}

void TMainForm::updateTitle() {
  setWindowTitle(QString::fromStdString(windowCaption(titleData())));
}

bool TMainForm::confirmDiscard() {
  if (!modified_) return true;
  switch (askYesNoCancel(QString::fromStdString(unsavedChangesQuestion(titleData())), this)) {
    case TMessageAnswer::Yes:
      // A save that is cancelled or fails keeps the project: as if Cancel.
      return save();
    case TMessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void TMainForm::resetProject(DeviceKind kind) {
  schemeForm_->clearScheme();
  project_.Reset(settings_.AllRedTime);
  const auto audible = cheeperKindOf(int(kind));
  cheeper_ = audible ? NewCheeperDevice(*audible) : nullptr;
  modules_.Reset(kind);
  showProject(kind, QString());
}

void TMainForm::cheeperDeviceReplaced(bool modified) {
  if (cheeper_ == nullptr) return;
  showProject(static_cast<DeviceKind>(cheeper_->Kind()), QString());
  if (modified) setModified(true);
}

void TMainForm::showProject(DeviceKind kind, const QString& path) {
  // The device of an audible-signal kind lives while its kind is open; a
  // reader has put it in place already.
  const auto audible = cheeperKindOf(int(kind));
  if (!audible) cheeper_.reset();
  if (audible && (cheeper_ == nullptr || cheeper_->Kind() != *audible)) cheeper_ = NewCheeperDevice(*audible);
  kind_ = kind;
  setCurrentAppTitle(fromView(applicationTitle(kind)));
  currentPath_ = path;
  dropEditorPages();
  schemeForm_->clearScheme();
  controllersPage_->setProject(project_, deviceKindInfo(kind_).specialPhases);
  rebuildNavigation();
  showFirstPage();
  refreshModelControls();
  modified_ = false;
  startHistory();
  refreshWarnings();
  updateActions();
  updateTitle();
}

void TMainForm::chooseDevice(DeviceKind kind) {
  if (!confirmDiscard()) return;
  resetProject(kind);
}

void TMainForm::chooseModel(TLIRModel& model) {
  const bool adding = modelsMenu_->targetProject() != nullptr;
  if (adding) {
    // Only the models that fit are offered; the project checks against the
    // new model come with the checks themselves.
    if (!ModelEntryEnabled(model, project_)) return;
    TCheckBoxes boxes(this, [this](TCheckRequest request) { checkRequest(request); });
    if (!CheckProjectForModel(project_, model, false, false, boxes)) return;
  } else if (!confirmDiscard()) {
    return;
  }
  if (!adding) resetProject(deviceKindForModel(model.InternalID()));
  project_.AddController(model, TModelOrigin::Menu);
  // A new project's history starts with its first controller.
  if (!adding) startHistory();
  refreshModelControls();
  rebuildNavigation();
  controllersPage_->setFocus();
  // A new project starts unmodified; a controller added to a project is an
  // edit like any other and must not be lost without the question.
  const QScopedValueRollback naming(pendingChangeName_, QStringLiteral("добавление контроллера"));
  setModified(adding);
}

bool TMainForm::openWithQuestion(const QString& path) {
  if (!confirmDiscard()) return false;
  return openProjectFile(path);
}

void TMainForm::showOpenDialog() {
  if (!confirmDiscard()) return;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Открытие проекта");
  request.folder = QString::fromStdString(settings_.FileDir);
  request.filter = qtFilter(fromView(openDialogFilter()));
  const QString path = dialogs_->openFile(this, request);
  if (!path.isEmpty()) openProjectFile(path);
}

bool TMainForm::openProjectFile(const QString& path) {
  if (settings_.DefLastFileDir) settings_.FileDir = QFileInfo(path).absolutePath().toStdString();
  const TOpenResult result = [&] {
    const QScopedValueRollback loading(loading_, true);
    return lir::openProjectFile(path.toStdString(), formats_);
  }();
  if (result.outcome == TOpenOutcome::Missing) {
    showError(QString::fromStdString(result.message), this);
    return false;
  }
  if (result.outcome == TOpenOutcome::Failed) {
    // The project may be half read: an empty project of the file's kind takes
    // its place (of the window's kind when the file was not recognised), and
    // the error is told in the words of that kind.
    resetProject(result.file.ok() ? result.file.kind : kind_);
    showError(QString::fromStdString(result.message), this);
    return false;
  }
  if (result.file.joinsRecentList && !path.isEmpty()) addRecent(path);
  showProject(result.file.kind, result.file.keepsPath ? path : QString());
  return true;
}

bool TMainForm::save() {
  if (currentPath_.isEmpty()) return saveAs();
  return writeProject(currentPath_);
}

bool TMainForm::saveAs() {
  const TDeviceKindInfo& info = deviceKindInfo(kind_);
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранение проекта");
  request.filter = qtFilter(fromView(info.saveFilter));
  request.defaultSuffix = fromView(info.extension).mid(1);
  if (!currentPath_.isEmpty()) {
    request.folder = QFileInfo(currentPath_).absolutePath();
    request.fileName = QFileInfo(currentPath_).fileName();
  } else {
    request.folder = QString::fromStdString(settings_.FileDir);
  }
  if (const auto name = saveAsDefaultName(titleData())) request.fileName = QString::fromStdString(*name);
  QString path = dialogs_->saveFile(this, request);
  if (path.isEmpty()) return false;
  // A main-controller project is a ".lir" file whatever name was typed.
  if (isMainControllerKind(kind_)) path = QString::fromStdString(withExtension(path.toStdString(), info.extension));
  return writeProject(path);
}

bool TMainForm::writeProject(const QString& path) {
  const std::string error = saveProjectFile(path.toStdString(), kind_, formats_);
  if (!error.empty()) {
    // The old file stays whole, and so do the path and the modified flag.
    showError(QStringLiteral("Невозможно сохранить файл \"%1\":\r\n%2")
                  .arg(path, QString::fromStdString(error)),
              this);
    return false;
  }
  currentPath_ = path;
  if (kind_ == DeviceKind::GsmModule) rememberNavNumbers();
  if (settings_.DefLastFileDir) settings_.FileDir = QFileInfo(path).absolutePath().toStdString();
  modified_ = false;
  undo_.MarkSaved();
  updateActions();
  updateTitle();
  addRecent(path);
  return true;
}

void TMainForm::addRecent(const QString& path) {
  settings_.Recent.Add(path.toStdString());
  rebuildRecentMenu();
}

void TMainForm::rebuildRecentMenu() {
  openMenu_->clear();
  QAction* open = openMenu_->addAction(QStringLiteral("Открыть…"));
  connect(open, &QAction::triggered, this, guard(this, &TMainForm::showOpenDialog));
  openMenu_->addSeparator();
  for (const std::string& file : settings_.Recent.Paths()) {
    const QString path = QString::fromStdString(file);
    QAction* entry = openMenu_->addAction(path);
    connect(entry, &QAction::triggered, this, guard(this, [this, path] { openWithQuestion(path); }));
  }
}

void TMainForm::rebuildNavigation() {
  TNavigationState state;
  state.Options = project_.Options;
  state.FirstModel = project_.FirstModel();
  const TPhaseStg& phases = project_.Phases();
  state.SpecialPhasesExist = phases.SpecialPhases().Count() > 0;
  state.Call1Linked = phases.Call1Phases().CallActive();
  state.Call2Linked = phases.Call2Phases().CallActive();
  state.HRZModules = modules_.HRZ.Settings.Values().Modules;
  const std::vector<TNavigationPage> buttons = visibleNavigationButtons(int(kind_), state);

  const int current = pages_->currentWidget() != nullptr
                          ? pages_->currentWidget()->property("page").toInt()
                          : 0;
  navigationBar_->clear();
  for (QAction* action : navigationGroup_->actions()) navigationGroup_->removeAction(action);
  for (const TNavigationPage button : buttons) {
    QAction* action = navigationBar_->addAction(
        QString::fromStdString(navigationCaption(button, int(kind_))));
    action->setCheckable(true);
    action->setData(int(button));
    navigationGroup_->addAction(action);
    connect(action, &QAction::triggered, this, guard(this, [this, button] { showPage(button); }));
    if (int(button) == current) action->setChecked(true);
  }
}

void TMainForm::showPage(TNavigationPage button) {
  const TNavigationPage target = navigationTarget(button, project_.Options);
  int index = -1;
  for (int i = 0; i < pages_->count() && index < 0; ++i) {
    if (pages_->widget(i)->property("page").toInt() == int(target)) index = i;
  }
  if (index < 0) {
    QWidget* page = isMainControllerKind(kind_) ? createEditorPage(target, *this, pages_)
                    : cheeper_ != nullptr        ? createCheeperPage(target, *this, *this, pages_)
                    : heldByModuleDevices(kind_) ? createModulePage(target, kind_, *this, *this, pages_)
                                                 : nullptr;
    if (page == nullptr) {
      page = makeEmptyPage(pages_, QString::fromStdString(navigationCaption(target, int(kind_))));
      page->setProperty("page", int(target));
    }
    index = pages_->addWidget(page);
  }
  pages_->setCurrentIndex(index);
  // A page shown by a flow (a failed check) has its button follow.
  for (QAction* action : navigationGroup_->actions()) {
    if (action->data().toInt() == int(button)) action->setChecked(true);
  }
  if (auto* editor = currentEditorPage()) editor->refresh();
  updateActions();
  refreshTimingDiagram();
}

TEditorPage* TMainForm::currentEditorPage() const {
  return qobject_cast<TEditorPage*>(pages_->currentWidget());
}

void TMainForm::dropEditorPages() {
  highlightedPhase_ = nullptr;
  schemeForm_->showPhase(nullptr);
  for (int i = pages_->count() - 1; i >= 0; --i) {
    QWidget* page = pages_->widget(i);
    if (page == controllersPage_) continue;
    pages_->removeWidget(page);
    // A page may be what asked for the new project (the factory settings):
    // it goes once the event it is handling is over.
    page->hide();
    page->deleteLater();
  }
}

void TMainForm::projectChanged(TEditorPage* origin) {
  setModified(true);
  // A module device's title is its object name in the caption.
  updateTitle();
  refreshEditorPages(origin);
  rebuildNavigation();
  refreshModelControls();
  refreshTimingDiagram();
  updateActions();
}

void TMainForm::refreshEditorPages(TEditorPage* except) {
  for (int i = 0; i < pages_->count(); ++i) {
    auto* page = qobject_cast<TEditorPage*>(pages_->widget(i));
    if (page != nullptr && page != except) page->refresh();
  }
}

void TMainForm::highlightPhase(const TPhase* phase) {
  highlightedPhase_ = phase;
  schemeForm_->showPhase(phase);
}

void TMainForm::selectionChanged(TEditorPage* page) {
  if (page != currentEditorPage()) return;
  updateActions();
  refreshTimingDiagram();
}

void TMainForm::showFirstPage() {
  const QList<QAction*> buttons = navigationGroup_->actions();
  if (buttons.isEmpty()) return;
  buttons.constFirst()->setChecked(true);
  buttons.constFirst()->trigger();
}

void TMainForm::refreshTimingDiagram() {
  const QWidget* page = pages_->currentWidget();
  const int id = page != nullptr ? page->property("page").toInt() : 0;
  if (!isMainControllerKind(kind_)) {
    timingDiagram_->clearCycle();
    return;
  }
  switch (static_cast<TNavigationPage>(id)) {
    case TNavigationPage::Programs: {
      // A program runs its own sequence of phases: the diagram draws a copy
      // of it, taken again at every refresh, so an edit or a deletion on the
      // page never leaves the view holding a program that is gone.
      const TEditorPage* editor = currentEditorPage();
      const int index = editor != nullptr ? editor->diagramCycle() : TEditorPage::kNoDiagram;
      if (index < 0 || index >= project_.Cycles().Count()) {
        timingDiagram_->clearCycle();
        break;
      }
      timingDiagram_->setProgramFactory([this, index]() -> std::unique_ptr<TProgram> {
        if (index >= project_.Cycles().Count()) return nullptr;
        auto copy = std::make_unique<TProgram>(project_.Cycles().Cycle(index)->Name());
        copy->Assign(project_.Cycles().Cycle(index));
        return copy;
      });
      break;
    }
    case TNavigationPage::WorkPhases:
    case TNavigationPage::WorkCycles: {
      // The page knows which cycle is selected; the work-phase page shows
      // the minimal work cycle.
      const TEditorPage* editor = currentEditorPage();
      const int cycle = editor != nullptr ? editor->diagramCycle()
                        : static_cast<TNavigationPage>(id) == TNavigationPage::WorkPhases ? -1
                                                                                         : TEditorPage::kNoDiagram;
      if (cycle == TEditorPage::kNoDiagram) {
        timingDiagram_->clearCycle();
      } else {
        timingDiagram_->setCycle(cycle);
      }
      break;
    }
    case TNavigationPage::Call1:
    case TNavigationPage::Call2: {
      const bool first = static_cast<TNavigationPage>(id) == TNavigationPage::Call1;
      TPhaseList& list = first ? project_.Phases().Call1Phases() : project_.Phases().Call2Phases();
      if (!list.CallActive()) {
        timingDiagram_->clearCycle();
        break;
      }
      const char* name = first ? "ТВП1" : "ТВП2";
      timingDiagram_->setProgramFactory(
          [this, &list, name] { return project_.Cycles().ProgramFromList(list, name); });
      break;
    }
    default:
      timingDiagram_->clearCycle();
  }
}

void TMainForm::refreshModelControls() {
  controllersPage_->setCurrentModel(project_.FirstModel());
  controllersPage_->refreshModelControls();
  controllersPage_->refreshControllers();
}

void TMainForm::updateActions() {
  const TDeviceKindInfo& info = deviceKindInfo(kind_);
  const bool mainKind = isMainControllerKind(kind_);
  const bool files = !info.fileOperationsDisabled;
  actions_->actOpen->setEnabled(files);
  actions_->actSave->setEnabled(files && modified_);
  actions_->actSaveAs->setEnabled(files);
  crashListAction_->setVisible(info.crashList);
  // The ЛОВ models take and give their configuration through the USB
  // programmer, not through the transfer library.
  const bool hasControllers = mainKind && project_.ControllerCount() > 0;
  const bool throughLibrary = mainKind && kind_ != DeviceKind::MainControllerLov;
  // Those of them whose controller the USB programming window serves write
  // and read through it.
  const bool throughUsb = mainKind && programmedOverUsb(project_);
  writeConfigAction_->setVisible(throughLibrary || throughUsb);
  writeConfigAction_->setEnabled(hasControllers);
  saveConfigAction_->setVisible(mainKind);
  saveConfigAction_->setEnabled(hasControllers);
  readConfigAction_->setVisible(throughLibrary || throughUsb);
  firmwareAction_->setVisible(throughUsb);
  bool anyDeviceOperation = false;
  for (const QAction* action : deviceMenu_->actions()) anyDeviceOperation |= action->isVisible();
  actions_->actExport->setEnabled(files && anyDeviceOperation);
  actions_->actPrint->setVisible(mainKind);
  actions_->actScheme->setVisible(mainKind);
  // Adding works on the controllers page through the models menu and on the
  // editor pages through the page; without a controller the editor pages
  // answer the add action with an error.
  const bool audible = cheeper_ != nullptr;
  writeCheeperAction_->setVisible(audible);
  readCheeperAction_->setVisible(audible);
  saveCheeperAction_->setVisible(audible);
  writeConfigFileAction_->setVisible(mainKind || audible);
  const bool module = heldByModuleDevices(kind_);
  const bool configured = kind_ == DeviceKind::GsmModule || kind_ == DeviceKind::GprsModule ||
                          kind_ == DeviceKind::CommController || kind_ == DeviceKind::MeterController;
  writeModuleAction_->setVisible(configured);
  readModuleAction_->setVisible(configured);
  moduleFirmwareAction_->setVisible(module);
  readHrzFileAction_->setVisible(kind_ == DeviceKind::CommController);
  saveNavFileAction_->setVisible(kind_ == DeviceKind::GsmModule);
  const TEditorPage* editor = mainKind || audible || heldByModuleDevices(kind_) ? currentEditorPage() : nullptr;
  const bool onControllers = mainKind && pages_->currentWidget() == controllersPage_;
  actions_->actPlus->setEnabled(onControllers ||
                                (editor != nullptr && (editor->canAdd() || (mainKind && project_.ControllerCount() == 0))));
  actions_->actMinus->setEnabled((onControllers && project_.ControllerCount() > 0) ||
                                 (editor != nullptr && editor->canDelete()));
  showBlockedReasons(editor);
  actions_->actCopyTable->setEnabled(editor != nullptr && editor->tableWidget() != nullptr);
  actions_->actTimeLineCopy->setEnabled(timingDiagram_->hasDiagram());
  updateUndoActions();
}

void TMainForm::showBlockedReasons(const TEditorPage* editor) {
  QStringList shown;
  const auto explain = [&](QAction* action, const QString& caption, const QString& reason) {
    const bool blocked = editor != nullptr && !action->isEnabled() && !reason.isEmpty();
    action->setToolTip(blocked ? reason : caption);
    if (blocked) shown << QStringLiteral("%1 нельзя: %2").arg(caption, reason);
  };
  explain(actions_->actPlus, QStringLiteral("Добавить"),
          editor != nullptr && !actions_->actPlus->isEnabled() ? editor->addBlockedReason() : QString());
  explain(actions_->actMinus, QStringLiteral("Удалить"),
          editor != nullptr && !actions_->actMinus->isEnabled() ? editor->deleteBlockedReason() : QString());
  blockedReasons_->setText(shown.join(QStringLiteral("   ")));
}

}  // namespace lir::gui
