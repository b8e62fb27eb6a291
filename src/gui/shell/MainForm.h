#pragma once
// The main window: it holds the one open project and its device kind, shows the
// pages of that kind, creates, opens and saves projects, asks before unsaved
// work is lost, and keeps the settings and the recent files.

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/Project.h"
#include "core/model/ProjectOptionContent.h"
#include "core/projectfiles/ProjectChecksExpandYearPlan.h"
#include "core/projectfiles/ProjectChecksPrompts.h"
#include "core/projectfiles/UndoHistory.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DeviceKinds.h"
#include "gui/common/EditorPage.h"
#include "gui/configuration/CheckBoxes.h"
#include "gui/documents/PassportExportFlow.h"
#include "gui/programming/ProgMode.h"
#include "gui/moduledevices/ModuleDevices.h"
#include "gui/moduledevices/ModuleHost.h"
#include "gui/sounddevices/CheeperHost.h"

class QMenu;
class QStackedWidget;
class QToolBar;
class QActionGroup;
class QUrl;
class QScrollArea;
class QLabel;
class QSplitter;

namespace lir {
class TCheeperDevice;
class TLIRModel;
class TLIRModelList;
class TProjectFormats;
struct TLIRModelLoadFailure;
struct TProjectTitleData;
}  // namespace lir

namespace lir::gui {

struct TMainActions;
class TControllersPage;
class TimingDiagramView;
class TConfigurationFlows;
class TFileDialogs;
class TModelsMenu;
class TSchemeForm;
class TTimeLineSplit;
class TWarningsDock;
class TCheeperFlows;

class TMainForm : public QMainWindow, public TPageHost, public TCheeperHost, public TModuleHost {
  Q_OBJECT

 public:
  // models is filled from the plug-ins of programFolder when the window is
  // first shown; formats reads and writes the project files of every kind;
  // settingsPath names the settings file, read now and written when the window
  // goes.
  TMainForm(TLIRModelList& models, TProjectFormats& formats, QString settingsPath,
            QString programFolder, QWidget* parent = nullptr);
  ~TMainForm() override;

  DeviceKind deviceKind() const { return kind_; }
  const QString& currentPath() const { return currentPath_; }
  bool isModified() const { return modified_; }
  void setModified(bool modified);
  TProject& project() override { return project_; }
  const TAppSettings& settings() const { return settings_; }
  const TMainActions& mainActions() const { return *actions_; }
  TModelsMenu* modelsMenu() const { return modelsMenu_; }
  QMenu* openMenu() const { return openMenu_; }
  QMenu* deviceMenu() const { return deviceMenu_; }
  TSchemeForm* schemeForm() const { return schemeForm_; }
  TControllersPage* controllersPage() const { return controllersPage_; }
  QStackedWidget* pages() const { return pages_; }
  QToolBar* navigationBar() const { return navigationBar_; }
  TimingDiagramView* timingDiagram() const { return timingDiagram_; }
  TWarningsDock* warningsDock() const { return warningsDock_; }
  // The warnings of the project as the dock lists them.
  int warningCount() const;
  // The open and save dialogs; the window does not own them. Null restores the
  // platform's dialogs.
  void setFileDialogs(TFileDialogs* dialogs);
  bool firstShowDone() const { return firstShown_; }
  // The page on screen when it is an editor page, else null.
  TEditorPage* currentEditorPage() const;
  // Shows the page of a navigation button, creating it on first use.
  void showPage(TNavigationPage button);
  // The help page F1 opens: the one about the page on screen.
  QString currentHelpPage() const;

  // What the editor pages ask of the window.
  bool expertMode() const override { return settings_.Certified; }
  void projectChanged(TEditorPage* origin) override;
  void selectionChanged(TEditorPage* page) override;
  // The scheme window shows the phase's open directions.
  void highlightPhase(const TPhase* phase) override;
  QPoint addMenuPosition() const override;
  const TPhase* highlightedPhase() const { return highlightedPhase_; }

  // Opens a file of any supported kind, without asking about unsaved work.
  bool openProjectFile(const QString& path);
  // Opens a file after the unsaved-changes question (the open dialog, the
  // recent files, the command line, a dropped file).
  bool openWithQuestion(const QString& path);
  // Files dropped on the window: only the first is opened, after the
  // unsaved-changes question.
  bool openDropped(const QList<QUrl>& urls);
  // The entries of the models menu.
  void chooseDevice(DeviceKind kind);
  void chooseModel(TLIRModel& model);
  // Undo and redo: the project as it was before the last change, or after
  // the undone one, with every page showing it.
  void undoChange();
  void redoChange();
  const TUndoHistory& undoHistory() const { return undo_; }
  // The passport of the open project into a ".chm" or ".pdf" file, without
  // dialogs (the command line); false with the reason when it is not made.
  bool exportPassportTo(const QString& path, QString& error);
  // Save and Save As: false when cancelled or failed.
  bool save();
  bool saveAs();
  // The unsaved-changes question: true when the project may be replaced.
  bool confirmDiscard() override;

  // The audible-signal device of the open project (null for other kinds);
  // its file formats read into and write from this slot.
  std::unique_ptr<TCheeperDevice>& cheeperSlot() override { return cheeper_; }
  void cheeperDeviceReplaced(bool modified) override;
  QString programFolder() const override { return programFolder_; }
  TFileDialogs& fileDialogs() override { return *dialogs_; }
  // The module devices' objects; their file formats read into them.
  TModuleDevices& moduleDevices() override { return modules_; }
  void updateModuleFirmware() override;
  QString settingsFilePath() const override { return settingsPath_; }
  // An empty project of the kind: what New and the start show.
  void resetProject(DeviceKind kind);
  // The scheme window, over the middle of the main window.
  void showSchemeWindow();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void createLayout();
  void wireActions();
  void applyStoredBounds();
  void storeBounds();
  void firstShow();
  void reportModelFailure(const TLIRModelLoadFailure& failure);

  // Shows the project as it now is, of the kind, with path as its file.
  void showProject(DeviceKind kind, const QString& path);
  void showOpenDialog();
  void showModelsMenu(bool addingController);
  void showContextMenu(const QPoint& position);
  void addInPage();
  void deleteInPage();
  void deleteController();
  void copyTable();
  // Drops the editor pages of the previous project; they are made again on
  // first use, with nothing selected.
  void dropEditorPages();
  // Every editor page but the one named shows the project again.
  void refreshEditorPages(TEditorPage* except);
  bool writeProject(const QString& path);
  void addRecent(const QString& path);
  void rebuildRecentMenu();
  void rebuildNavigation();
  void showFirstPage();
  void updateTitle();
  void updateActions();
  // Tells why add or delete cannot act on the page on screen: in the
  // action's tooltip and at the left of the status bar.
  void showBlockedReasons(const TEditorPage* editor);
  void refreshModelControls();
  // The timing diagram of the cycle that belongs to the page on screen.
  void refreshTimingDiagram();
  // The dock lists the warnings of the project as it now is.
  void refreshWarnings();
  TProjectTitleData titleData() const;
  // The undo history follows the main-controller project: a new history at
  // each project shown, a state after each accepted change.
  bool keepsHistory() const;
  std::vector<std::uint8_t> snapshot();
  void startHistory();
  void recordChange();
  // "изменение «Рабочие фазы»": what the menu calls a change made on the page
  // on screen, with the verb given by the action that makes it.
  QString pageChangeName(const QString& verb) const;
  void restoreSnapshot(const std::vector<std::uint8_t>& bytes);
  void updateUndoActions();
  void readJournal(const char* exportName);
  void addConfigurationEntries();
  void addCheeperEntries();
  // The module devices' entries: their configuration written into the device
  // and read back (the ХРЗ through the USB programming window, the others
  // through the module programmer), and their firmware.
  void addModuleEntries();
  void writeModuleToDevice();
  void readModuleFromDevice();
  // "Прочитать конфигурацию ХРЗ в файл…": the device's image saved unchanged.
  void readHrzToFile();
  // "Сохранить конфигурацию в файл…" of the НАВ device: its image as ".n0".
  void saveNavConfiguration();
  // After a НАВ project was saved or its image built: its operator and
  // phones join the remembered numbers.
  void rememberNavNumbers();
  std::optional<std::vector<std::uint8_t>> runUsbProgrammer(TProgMode mode, std::vector<std::uint8_t> image);
  // What the project checks ask of the window beside their messages.
  void checkRequest(TCheckRequest request);
  void showAbout();
  void showSettings();
  void showHelp();
  // actPrint: the passport of the traffic-light object.
  void exportPassport();
  TPassportFlowContext passportContext();

  TLIRModelList& models_;
  TProjectFormats& formats_;
  QString settingsPath_;
  QString programFolder_;
  TAppSettings settings_;
  TProject project_;
  // The option boxes ask the checks' questions (the extended year plan);
  // the controllers page announces the change itself after the click.
  TCheckBoxes optionBoxes_{this, [this](TCheckRequest request) {
                             if (request == TCheckRequest::RefreshProgramPage) refreshEditorPages(nullptr);
                           }};
  TPromptedOptionContent optionContent_{project_, optionBoxes_};
  DeviceKind kind_ = DeviceKind::MainController;
  std::unique_ptr<TCheeperDevice> cheeper_;
  TModuleDevices modules_;
  QString currentPath_;
  bool modified_ = false;
  bool loading_ = false;
  bool firstShown_ = false;
  bool restoring_ = false;
  TUndoHistory undo_;
  // Set by an action for the change it is about to make; a change without one
  // is named after the page.
  QString pendingChangeName_;
  const TPhase* highlightedPhase_ = nullptr;

  std::unique_ptr<TMainActions> actions_;
  std::unique_ptr<TFileDialogs> platformDialogs_;
  TFileDialogs* dialogs_ = nullptr;
  TModelsMenu* modelsMenu_ = nullptr;
  QMenu* openMenu_ = nullptr;
  QMenu* deviceMenu_ = nullptr;
  QAction* crashListAction_ = nullptr;
  // The configuration entries of the device menu.
  QAction* writeConfigAction_ = nullptr;
  QAction* saveConfigAction_ = nullptr;
  QAction* writeConfigFileAction_ = nullptr;
  QAction* readConfigAction_ = nullptr;
  QAction* firmwareAction_ = nullptr;
  std::unique_ptr<TConfigurationFlows> configuration_;
  // The device entries of the audible-signal kinds.
  QAction* writeCheeperAction_ = nullptr;
  QAction* readCheeperAction_ = nullptr;
  QAction* saveCheeperAction_ = nullptr;
  std::unique_ptr<TCheeperFlows> cheeperFlows_;
  QAction* writeModuleAction_ = nullptr;
  QAction* readModuleAction_ = nullptr;
  QAction* moduleFirmwareAction_ = nullptr;
  QAction* readHrzFileAction_ = nullptr;
  QAction* saveNavFileAction_ = nullptr;
  QToolBar* mainBar_ = nullptr;
  QToolBar* navigationBar_ = nullptr;
  QActionGroup* navigationGroup_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QSplitter* mainSplitter_ = nullptr;
  QLabel* blockedReasons_ = nullptr;
  TTimeLineSplit* timeLineSplit_ = nullptr;
  QScrollArea* timeLineArea_ = nullptr;
  TimingDiagramView* timingDiagram_ = nullptr;
  TControllersPage* controllersPage_ = nullptr;
  TSchemeForm* schemeForm_ = nullptr;
  TWarningsDock* warningsDock_ = nullptr;
};

}  // namespace lir::gui
