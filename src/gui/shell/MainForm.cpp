#include "gui/shell/MainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/configuration/TransferLibrary.h"
#include "core/programming/UsbLibrary.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/phases/Phases.h"
#include "core/shell/NavigationPages.h"
#include "gui/common/AppTitles.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"
#include "gui/configuration/ConfigurationFlows.h"
#include "gui/documents/PassportExportFlow.h"
#include "gui/documents/TimingDiagramView.h"
#include "gui/programming/BaseProgForm.h"
#include "gui/model/controllers/ControllersPage.h"
#include "gui/scheme/SchemeForm.h"
#include "gui/common/FileDialogs.h"
#include "gui/shell/HelpTopics.h"
#include "gui/shell/HelpViewer.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/ModelsMenu.h"
#include "gui/shell/SettingsForm.h"
#include "gui/shell/TimeLineSplit.h"
#include "gui/shell/WarningNavigation.h"
#include "gui/shell/WarningsDock.h"
#include "gui/sounddevices/CheeperFlows.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir::gui {
namespace {

TWindowRect toRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

TMainForm::TMainForm(TLIRModelList& models, TProjectFormats& formats, QString settingsPath,
                     QString programFolder, QWidget* parent)
    : QMainWindow(parent),
      models_(models),
      formats_(formats),
      settingsPath_(std::move(settingsPath)),
      programFolder_(std::move(programFolder)),
      actions_(std::make_unique<TMainActions>(this)),
      platformDialogs_(std::make_unique<TQtFileDialogs>()),
      dialogs_(platformDialogs_.get()) {
  setObjectName(QStringLiteral("MainForm"));
  resize(1000, 700);
  createLayout();
  wireActions();

  TAppSettingsDefaults defaults;
  defaults.programFolder = programFolder_.toStdString();
  defaults.bounds = toRect(geometry());
  // Seven rows of the diagram with its time axis and a scroll bar.
  defaults.timeLineHeight = 220;
  loadAppSettings(settingsPath_.toStdString(), defaults, settings_);
  undo_.SetLimit(static_cast<std::size_t>(settings_.UndoLimit));
  applyStoredBounds();
  timeLineSplit_ = new TTimeLineSplit(*mainSplitter_, *pages_, *timeLineArea_, *this, settings_.TimeLineHeight);
  timeLineSplit_->apply();
  rebuildRecentMenu();

  schemeForm_ = new TSchemeForm(this);
  schemeForm_->setProject(&project_);
  schemeForm_->setPictureDialogs(&settings_, dialogs_);
  connect(schemeForm_, &TSchemeForm::changed, this, [this] {
    const QScopedValueRollback naming(pendingChangeName_, QStringLiteral("изменение схемы"));
    projectChanged(nullptr);
  });
  resetProject(isDeviceKind(settings_.DevType) ? static_cast<DeviceKind>(settings_.DevType)
                                               : DeviceKind::MainController);
}

TMainForm::~TMainForm() {
  storeBounds();
  settings_.DevType = int(kind_);
  // A settings file that cannot be written is left alone: the program goes on.
  saveAppSettings(settingsPath_.toStdString(), settings_);
}

void TMainForm::createLayout() {
  mainBar_ = addToolBar(QStringLiteral("Проект"));
  mainBar_->setObjectName(QStringLiteral("tbMain"));
  mainBar_->setMovable(false);
  mainBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

  modelsMenu_ = new TModelsMenu(this);
  openMenu_ = new QMenu(this);
  openMenu_->setObjectName(QStringLiteral("pmOpen"));
  deviceMenu_ = new QMenu(this);
  deviceMenu_->setObjectName(QStringLiteral("pmControllers"));
  addConfigurationEntries();
  addCheeperEntries();
  addModuleEntries();
  crashListAction_ = deviceMenu_->addAction(QStringLiteral("Прочитать журнал аварий"));
  crashListAction_->setObjectName(QStringLiteral("mniReadCrushList"));
  crashListAction_->setStatusTip(QStringLiteral("Чтение журнала аварий контроллера через программатор"));

  mainBar_->addAction(actions_->actNew);
  mainBar_->addAction(actions_->actOpen);
  if (auto* open = qobject_cast<QToolButton*>(mainBar_->widgetForAction(actions_->actOpen))) {
    open->setMenu(openMenu_);
    open->setPopupMode(QToolButton::MenuButtonPopup);
  }
  mainBar_->addAction(actions_->actSave);
  mainBar_->addAction(actions_->actSaveAs);
  mainBar_->addSeparator();
  mainBar_->addAction(actions_->actUndo);
  mainBar_->addAction(actions_->actRedo);
  mainBar_->addSeparator();
  mainBar_->addAction(actions_->actExport);
  mainBar_->addAction(actions_->actPrint);
  if (QWidget* button = mainBar_->widgetForAction(actions_->actPrint)) button->setObjectName(QStringLiteral("btnSaveReport"));
  mainBar_->addSeparator();
  mainBar_->addAction(actions_->actPlus);
  mainBar_->addAction(actions_->actMinus);
  mainBar_->addAction(actions_->actScheme);
  // Settings, help, about and exit stand at the right end of the bar.
  auto* spacer = new QWidget(mainBar_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  mainBar_->addWidget(spacer);
  // The right-hand group shows icons only, so the bar fits a narrow window.
  for (QAction* action : {actions_->actSettings, actions_->actHelp, actions_->actAbout, actions_->actExit}) {
    mainBar_->addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(mainBar_->widgetForAction(action))) {
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  }

  navigationBar_ = new QToolBar(QStringLiteral("Страницы"), this);
  navigationBar_->setObjectName(QStringLiteral("tbNavigation"));
  navigationBar_->setMovable(false);
  navigationBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  addToolBar(Qt::LeftToolBarArea, navigationBar_);
  navigationGroup_ = new QActionGroup(this);
  navigationGroup_->setExclusive(true);

  // The hints of the actions show in the status bar for a moment; between
  // them it says why add or delete cannot act on the page.
  blockedReasons_ = new QLabel(statusBar());
  blockedReasons_->setObjectName(QStringLiteral("lblBlockedReasons"));
  statusBar()->addWidget(blockedReasons_, 1);

  // The pages above, the timing diagram of the current cycle below.
  mainSplitter_ = new QSplitter(Qt::Vertical, this);
  mainSplitter_->setObjectName(QStringLiteral("splMain"));
  mainSplitter_->setChildrenCollapsible(false);
  pages_ = new QStackedWidget(mainSplitter_);
  pages_->setObjectName(QStringLiteral("pcPages"));
  timeLineArea_ = new QScrollArea(mainSplitter_);
  timeLineArea_->setObjectName(QStringLiteral("scrlbxTimeLine"));
  timingDiagram_ = new TimingDiagramView(timeLineArea_);
  timingDiagram_->setProject(&project_);
  timeLineArea_->setWidget(timingDiagram_);
  timeLineArea_->setVisible(false);
  mainSplitter_->addWidget(pages_);
  mainSplitter_->addWidget(timeLineArea_);
  mainSplitter_->setStretchFactor(0, 1);
  setCentralWidget(mainSplitter_);
  connect(timingDiagram_, &TimingDiagramView::diagramAvailable, this, guard(this, [this](bool available) {
    timeLineArea_->setVisible(available);
    if (available && timeLineSplit_ != nullptr) timeLineSplit_->apply();
    actions_->actTimeLineCopy->setEnabled(available);
  }));
  controllersPage_ = new TControllersPage(pages_);
  controllersPage_->setProperty("page", int(TNavigationPage::Controllers));
  controllersPage_->setProject(project_, deviceKindInfo(kind_).specialPhases);
  controllersPage_->setOptionContent(&optionContent_);
  pages_->addWidget(controllersPage_);
  // The all-red service phase of the start-up sequence lasts the all-red time.
  connect(controllersPage_, &TControllersPage::allRedTimeChanged, this,
          guard(this, [this] { project_.Phases().RefreshStartPhases(); }));
  connect(controllersPage_, &TControllersPage::modified, this, guard(this, [this] { setModified(true); }));
  connect(controllersPage_, &TControllersPage::titleChanged, this, guard(this, &TMainForm::updateTitle));
  connect(controllersPage_, &TControllersPage::pagesChanged, this, guard(this, &TMainForm::rebuildNavigation));
  connect(controllersPage_, &TControllersPage::optionsEdited, this, guard(this, [this] {
    // "Светильник" switched on finds the street-light groups made meanwhile.
    project_.StreetLights().Rebuild(project_);
    refreshEditorPages(nullptr);
    refreshTimingDiagram();
    updateActions();
  }));

  // The warnings under the pages, their count in the status bar.
  warningsDock_ = new TWarningsDock(this);
  addDockWidget(Qt::BottomDockWidgetArea, warningsDock_);
  // A few lines high: the pages keep the room.
  resizeDocks({warningsDock_}, {warningsDock_->fontMetrics().height() * 7}, Qt::Vertical);
  statusBar()->addPermanentWidget(warningsDock_->countLabel());
  mainBar_->insertAction(actions_->actScheme, warningsDock_->toggleViewAction());
  connect(warningsDock_, &TWarningsDock::warningActivated, this,
          guard(this, [this](const TProjectWarning& warning) { showWarningPlace(*this, warning); }));

  setAcceptDrops(true);
}

int TMainForm::warningCount() const { return warningsDock_->count(); }

void TMainForm::refreshWarnings() {
  if (cheeper_ == nullptr) {
    warningsDock_->showWarnings(isMainControllerKind(kind_) ? &project_ : nullptr);
    return;
  }
  // The device's one check that stops its image: shown before it stops one.
  std::vector<TProjectWarning> warnings;
  if (const auto failure = CheckCheeperDevice(*cheeper_)) {
    warnings.push_back({TWarningKind::DeviceCheck, failure->Text, {cheeperCheckPage(failure->Page), -1, -1}});
  }
  warningsDock_->showWarnings(std::move(warnings), int(kind_));
}

void TMainForm::wireActions() {
  const TMainActions& a = *actions_;
  connect(a.actNew, &QAction::triggered, this, guard(this, [this] { showModelsMenu(false); }));
  connect(a.actOpen, &QAction::triggered, this, guard(this, &TMainForm::showOpenDialog));
  connect(a.actSave, &QAction::triggered, this, guard(this, &TMainForm::save));
  connect(a.actSaveAs, &QAction::triggered, this, guard(this, &TMainForm::saveAs));
  connect(a.actUndo, &QAction::triggered, this, guard(this, &TMainForm::undoChange));
  connect(a.actRedo, &QAction::triggered, this, guard(this, &TMainForm::redoChange));
  connect(a.actExit, &QAction::triggered, this, &QWidget::close);
  connect(a.actScheme, &QAction::triggered, this, guard(this, &TMainForm::showSchemeWindow));
  connect(a.actPrint, &QAction::triggered, this, guard(this, &TMainForm::exportPassport));
  connect(a.actExport, &QAction::triggered, this, guard(this, [this] {
    QWidget* button = mainBar_->widgetForAction(actions_->actExport);
    deviceMenu_->popup(button != nullptr ? button->mapToGlobal(QPoint(0, button->height()))
                                         : QCursor::pos());
  }));
  connect(a.actPlus, &QAction::triggered, this, guard(this, &TMainForm::addInPage));
  connect(a.actMinus, &QAction::triggered, this, guard(this, &TMainForm::deleteInPage));
  connect(a.actCopyTable, &QAction::triggered, this, guard(this, &TMainForm::copyTable));
  connect(a.actSettings, &QAction::triggered, this, guard(this, &TMainForm::showSettings));
  connect(a.actHelp, &QAction::triggered, this, guard(this, &TMainForm::showHelp));
  connect(a.actAbout, &QAction::triggered, this, guard(this, &TMainForm::showAbout));
  connect(a.actTimeLineCopy, &QAction::triggered, this, guard(this, [this] { timingDiagram_->copyToClipboard(); }));
  connect(a.actReadJournal, &QAction::triggered, this, guard(this, [this] { readJournal("ReadJournal"); }));
  connect(crashListAction_, &QAction::triggered, this, guard(this, [this] { readJournal("ReadCrushList"); }));
  connect(modelsMenu_, &TModelsMenu::deviceChosen, this, guard(this, &TMainForm::chooseDevice));
  connect(modelsMenu_, &TModelsMenu::modelChosen, this,
          guard(this, [this](TLIRModel* model) { chooseModel(*model); }));
}

void TMainForm::applyStoredBounds() {
  const QScreen* screen = QApplication::primaryScreen();
  const TWindowRect workArea =
      screen != nullptr ? toRect(screen->availableGeometry()) : toRect(geometry());
  const TWindowRect fitted = fitWindowBounds(settings_.Bounds(), workArea, toRect(geometry()));
  setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
  if (settings_.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::showSchemeWindow() {
  // A tool window opens over the middle of the main window, moved as little as
  // needed to lie wholly inside the screen's work area.
  if (!schemeForm_->isVisible()) {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
    const QRect main = frameGeometry();
    QRect wanted(QPoint(), schemeForm_->size());
    wanted.moveCenter(main.center());
    if (screen != nullptr) {
      const TWindowRect fitted = fitWindowBounds(toRect(wanted), toRect(screen->availableGeometry()), toRect(wanted));
      wanted = QRect(fitted.left, fitted.top, fitted.width, fitted.height);
    }
    schemeForm_->setGeometry(wanted);
  }
  schemeForm_->show();
  schemeForm_->raise();
}

void TMainForm::storeBounds() {
  settings_.TimeLineHeight = timeLineSplit_->storedHeight();
  // A maximised window keeps the bounds it returns to.
  settings_.Maximized = isMaximized();
  settings_.SetBounds(toRect(settings_.Maximized ? normalGeometry() : geometry()));
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (timeLineSplit_ != nullptr) timeLineSplit_->apply();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShown_) return;
  firstShown_ = true;
  guarded(this, [this] { firstShow(); });
}

void TMainForm::firstShow() {
  try {
    models_.LoadModels(programFolder_.toStdString(),
                       [this](const TLIRModelLoadFailure& failure) { reportModelFailure(failure); });
  } catch (const std::exception& error) {
    showError(QString::fromUtf8(error.what()), this);
  }
  modelsMenu_->build(models_);
  if (pages_->currentWidget() == controllersPage_) controllersPage_->setFocus();
}

void TMainForm::reportModelFailure(const TLIRModelLoadFailure& failure) {
  showError(QString::fromStdString(failure.Message()), this);
  raise();
  activateWindow();
}

void TMainForm::showModelsMenu(bool addingController) {
  modelsMenu_->setTargetProject(addingController ? &project_ : nullptr);
  QAction* anchor = addingController ? actions_->actPlus : actions_->actNew;
  QWidget* button = mainBar_->widgetForAction(anchor);
  modelsMenu_->exec(button != nullptr && button->isVisible()
                        ? button->mapToGlobal(QPoint(0, button->height()))
                        : QCursor::pos());
}

QPoint TMainForm::addMenuPosition() const {
  QWidget* button = mainBar_->widgetForAction(actions_->actPlus);
  return button != nullptr && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height()))
                                                  : QCursor::pos();
}

void TMainForm::addInPage() {
  // The side devices' pages add what they show themselves.
  if (cheeper_ != nullptr || heldByModuleDevices(kind_)) {
    if (TEditorPage* page = currentEditorPage(); page != nullptr && page->canAdd()) page->addItem();
    updateActions();
    return;
  }
  if (!isMainControllerKind(kind_)) return;
  if (pages_->currentWidget() == controllersPage_) {
    showModelsMenu(true);
    return;
  }
  TEditorPage* page = currentEditorPage();
  if (page == nullptr) return;
  if (project_.ControllerCount() == 0) {
    showError(QStringLiteral("Не выбрана модель контроллера!"), this);
    return;
  }
  if (page->canAdd()) {
    const QScopedValueRollback naming(pendingChangeName_, pageChangeName(QStringLiteral("добавление")));
    page->addItem();
  }
  updateActions();
}

void TMainForm::deleteInPage() {
  if (cheeper_ != nullptr || heldByModuleDevices(kind_)) {
    if (TEditorPage* page = currentEditorPage(); page != nullptr && page->canDelete()) page->deleteItem();
    updateActions();
    return;
  }
  if (!isMainControllerKind(kind_)) return;
  if (pages_->currentWidget() == controllersPage_) {
    deleteController();
  } else if (TEditorPage* page = currentEditorPage(); page != nullptr && page->canDelete()) {
    const QScopedValueRollback naming(pendingChangeName_, pageChangeName(QStringLiteral("удаление")));
    page->deleteItem();
  }
  updateActions();
}

void TMainForm::deleteController() {
  const int index = controllersPage_->selectedController();
  if (index < 0 || index >= project_.ControllerCount()) return;
  project_.DeleteController(index);
  controllersPage_->refreshControllers();
  const QScopedValueRollback naming(pendingChangeName_, QStringLiteral("удаление контроллера"));
  projectChanged(nullptr);
}

void TMainForm::copyTable() {
  const TEditorPage* page = currentEditorPage();
  QWidget* table = page != nullptr ? page->tableWidget() : nullptr;
  if (table != nullptr) QApplication::clipboard()->setPixmap(table->grab());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A question that fails keeps the window open, as Cancel would.
  if (!guardedOr(this, false, [this] { return confirmDiscard(); })) {
    event->ignore();
    return;
  }
  schemeForm_->close();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  if (guardedOr(this, false, [this, event] { return openDropped(event->mimeData()->urls()); })) {
    event->acceptProposedAction();
  }
}

bool TMainForm::openDropped(const QList<QUrl>& urls) {
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return false;
  return openWithQuestion(urls.constFirst().toLocalFile());
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
  guarded(this, [this, event] { showContextMenu(event->globalPos()); });
}

void TMainForm::showContextMenu(const QPoint& position) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("pmMain"));
  QMenu* newMenu = menu.addMenu(QStringLiteral("Новый проект"));
  modelsMenu_->setTargetProject(nullptr);
  modelsMenu_->applyStates();
  newMenu->addActions(modelsMenu_->actions());
  menu.addAction(actions_->actOpen);
  menu.addAction(actions_->actSave);
  menu.addAction(actions_->actSaveAs);
  if (actions_->actExport->isEnabled()) menu.addActions(deviceMenu_->actions());
  menu.addSeparator();
  if (actions_->actPrint->isVisible()) menu.addAction(actions_->actPrint);
  if (pages_->currentWidget() == controllersPage_ && actions_->actPlus->isEnabled()) {
    QMenu* add = menu.addMenu(actions_->actPlus->icon(), actions_->actPlus->text());
    modelsMenu_->setTargetProject(&project_);
    modelsMenu_->applyStates();
    add->addActions(modelsMenu_->actions());
  } else {
    menu.addAction(actions_->actPlus);
  }
  menu.addAction(actions_->actMinus);
  if (actions_->actScheme->isVisible()) menu.addAction(actions_->actScheme);
  menu.addSeparator();
  menu.addAction(actions_->actHelp);
  menu.addAction(actions_->actAbout);
  menu.addAction(actions_->actExit);
  menu.exec(position);
}

void TMainForm::setFileDialogs(TFileDialogs* dialogs) {
  dialogs_ = dialogs != nullptr ? dialogs : platformDialogs_.get();
  schemeForm_->setPictureDialogs(&settings_, dialogs_);
}

void TMainForm::addConfigurationEntries() {
  TConfigurationHost host;
  host.window = this;
  host.project = &project_;
  host.models = &models_;
  host.dialogs = [this]() -> TFileDialogs& { return *dialogs_; };
  host.programFolder = programFolder_;
  host.certified = [this] { return settings_.Certified; };
  host.checkRequest = [this](TCheckRequest request) { checkRequest(request); };
  host.handle = [this] { return static_cast<TWindowHandle>(winId()); };
  host.usbProgrammer = [this](TProgMode mode, std::vector<std::uint8_t> image) {
    return runUsbProgrammer(mode, std::move(image));
  };
  configuration_ = std::make_unique<TConfigurationFlows>(std::move(host));

  const auto entry = [this](const char* name, const QString& caption, const QString& hint, auto flow) {
    QAction* action = deviceMenu_->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, guard(this, [this, flow] { (configuration_.get()->*flow)(); }));
    return action;
  };
  writeConfigAction_ = entry("mniWriteConfig", QStringLiteral("Записать конфигурацию в устройство"),
                             QStringLiteral("Запись конфигурации проекта в контроллер"),
                             &TConfigurationFlows::writeToDevice);
  saveConfigAction_ = entry("mniSaveConfig", QStringLiteral("Сохранить конфигурацию в файл…"),
                            QStringLiteral("Сохранение конфигурации каждого контроллера проекта в файл"),
                            &TConfigurationFlows::saveToFiles);
  writeConfigFileAction_ = entry("mniWriteConfigFromFile",
                                 QStringLiteral("Записать конфигурацию из файла в устройство..."),
                                 QStringLiteral("Запись готовой конфигурации из файла в контроллер"),
                                 &TConfigurationFlows::writeFileToDevice);
  readConfigAction_ = entry("mniReadConfig", QStringLiteral("Прочитать конфигурацию из устройства в файл…"),
                            QStringLiteral("Чтение конфигурации контроллера в файл"),
                            &TConfigurationFlows::readDeviceToFile);
  firmwareAction_ = entry("mniReFirmware", QStringLiteral("Обновить прошивку устройства"),
                          QStringLiteral("Запись новой прошивки в контроллер из файла .vff"),
                          &TConfigurationFlows::updateFirmware);
  deviceMenu_->addSeparator();
}

std::optional<std::vector<std::uint8_t>> TMainForm::runUsbProgrammer(TProgMode mode, std::vector<std::uint8_t> image) {
  TBaseProgForm programmer(mode, settingsPath_, this, sharedUsbLibrary());
  programmer.SetDataStream(std::move(image));
  programmer.SetFileDialogs(dialogs_);
  if (programmer.exec() != QDialog::Accepted) return std::nullopt;
  return programmer.DataStream();
}

void TMainForm::addCheeperEntries() {
  TCheeperFlowHost host;
  host.window = this;
  host.cheeper = this;
  host.handle = [this] { return static_cast<TWindowHandle>(winId()); };
  host.showPage = [this](TNavigationPage page) { showPage(page); };
  cheeperFlows_ = std::make_unique<TCheeperFlows>(std::move(host));
  const auto entry = [this](const char* name, const QString& caption, const QString& hint, auto flow) {
    QAction* action = new QAction(caption, deviceMenu_);
    // Before the separator that ends the configuration entries.
    deviceMenu_->insertAction(writeConfigFileAction_, action);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, guard(this, [this, flow] { (cheeperFlows_.get()->*flow)(); }));
    return action;
  };
  writeCheeperAction_ = entry("mniWriteCheeper", QStringLiteral("Записать конфигурацию в устройство"),
                              QStringLiteral("Запись конфигурации проекта в устройство"), &TCheeperFlows::writeToDevice);
  readCheeperAction_ = entry("mniReadCheeper", QStringLiteral("Прочитать конфигурацию из устройства"),
                             QStringLiteral("Чтение конфигурации устройства в проект"), &TCheeperFlows::readFromDevice);
  saveCheeperAction_ = entry("mniSaveCheeper", QStringLiteral("Сохранить конфигурацию в файл…"),
                             QStringLiteral("Сохранение конфигурации устройства в файл"), &TCheeperFlows::saveToFile);
}

void TMainForm::checkRequest(TCheckRequest request) {
  switch (request) {
    case TCheckRequest::ShowMaxBrokenBlocks:
      showPage(TNavigationPage::OutputBlocks);
      if (QWidget* field = pages_->findChild<QWidget*>(QStringLiteral("intMaxBrokenBlocksCount"))) field->setFocus();
      break;
    case TCheckRequest::RefreshProgramPage:
    case TCheckRequest::ProjectModified: {
      // The checks changed the project: an edit like any other, undoable.
      const QScopedValueRollback naming(pendingChangeName_, QStringLiteral("исправление под модель контроллера"));
      projectChanged(nullptr);
      break;
    }
  }
}

void TMainForm::readJournal(const char* exportName) {
  const TTransferCall call = callTransferWindowExport(programFolder_.toStdString(), exportName,
                                                      static_cast<TWindowHandle>(winId()));
  if (!call.message.empty()) showError(QString::fromStdString(call.message), this);
}

void TMainForm::showAbout() {
  showInformation(QStringLiteral("%1\r\nВерсия %2").arg(currentAppTitle(), QApplication::applicationVersion()),
                  this);
}

void TMainForm::showSettings() {
  if (TSettingsFrm::edit(settings_, this)) undo_.SetLimit(static_cast<std::size_t>(settings_.UndoLimit));
}

QString TMainForm::currentHelpPage() const {
  const QWidget* page = pages_->currentWidget();
  return helpPageOf(page != nullptr ? page->property("page").toInt() : 0);
}

TPassportFlowContext TMainForm::passportContext() {
  TPassportFlowContext context;
  context.project = &project_;
  context.models = &models_;
  context.scheme = schemeForm_;
  context.dialogs = dialogs_;
  context.templateFolder = passportTemplateFolder(programFolder_);
  context.version = programVersionText();
  return context;
}

void TMainForm::exportPassport() {
  if (!actions_->actPrint->isVisible()) return;
  repaint();
  TPassportExportFlow(passportContext()).run(this, currentPath_);
  repaint();
}

bool TMainForm::exportPassportTo(const QString& path, QString& error) {
  if (!actions_->actPrint->isVisible()) {
    error = QStringLiteral("the passport is made for traffic-light controller projects only");
    return false;
  }
  const TPassportExportResult result = TPassportExportFlow(passportContext()).exportTo(nullptr, path);
  if (!result.Ok) error = QString::fromStdString(result.Error);
  return result.Ok;
}

void TMainForm::showHelp() {
  THelpViewer viewer(QDir(programFolder_).filePath(QStringLiteral("LIR-3.chm")));
  viewer.open(this, currentHelpPage());
}

}  // namespace lir::gui
