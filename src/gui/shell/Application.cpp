#include "gui/shell/Application.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <cstdio>
#include <exception>

#include "core/sounddevices/formats/CheeperFileFormats.h"
#include "core/common/ProgramFolder.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"
#include "core/projectfiles/ProjectFileFormats.h"
#include "core/shell/InstanceLock.h"
#include "core/shell/ProjectFormats.h"
#include "core/shell/SettingsLocation.h"
#include "gui/common/MessageBoxes.h"
#include "gui/common/QtTranslation.h"
#include "gui/scheme/SchemeForm.h"
#include "gui/shell/CommandLine.h"
#include "gui/shell/GuardedApplication.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ProjectFileBoxes.h"
#include "gui/shell/StyleIcon.h"

namespace lir::gui {
namespace {

// Without a person in front of the window (screenshots, the start-up
// benchmark) a box must not wait for an answer: it is written to standard
// error and dismissed.
class TConsoleMessagePresenter : public TMessagePresenter {
 public:
  TMessageAnswer present(QWidget*, const TMessage& message) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(message.caption), qPrintable(message.text));
    return escapeAnswer(message.kind);
  }
};

QStringList argumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// A new project of the kind, for a screenshot: a main-controller kind takes
// the first model that belongs to it.
void createProjectOfKind(TMainForm& form, const TLIRModelList& models, int kindNumber) {
  const auto kind = static_cast<DeviceKind>(kindNumber);
  if (!isMainControllerKind(kind)) {
    form.chooseDevice(kind);
    return;
  }
  for (const auto& model : models) {
    if (deviceKindForModel(model->InternalID()) == kind) {
      form.chooseModel(*model);
      return;
    }
  }
  form.chooseDevice(kind);
}

int takeScreenshot(TMainForm& form, const TLIRModelList& models, const TStartOptions& options) {
  form.show();
  QApplication::processEvents();
  if (!options.projectPath.isEmpty()) {
    form.openProjectFile(options.projectPath);
  } else if (options.newKind) {
    createProjectOfKind(form, models, *options.newKind);
  }
  if (options.windowSize) form.resize(*options.windowSize);
  if (options.page) form.showPage(static_cast<TNavigationPage>(*options.page));
  QApplication::processEvents();
  QImage image = form.grab().toImage();
  // A project with a scheme shows its scheme window over the main window.
  if (isMainControllerKind(form.deviceKind()) && !form.project().Scheme().Empty()) {
    form.showSchemeWindow();
    QApplication::processEvents();
    TSchemeForm& scheme = *form.schemeForm();
    QPainter painter(&image);
    painter.drawImage(scheme.frameGeometry().topLeft() - form.frameGeometry().topLeft(), scheme.grab().toImage());
  }
  if (!image.save(options.screenshotFile)) {
    std::fprintf(stderr, "lir: cannot write %s\n", qPrintable(options.screenshotFile));
    return 1;
  }
  return 0;
}

// The passport without a window: the project's own failures are already on
// standard error through the console boxes.
int exportPassport(TMainForm& form, const TStartOptions& options) {
  // The window loads the models at its first showing (on the offscreen
  // platform here).
  form.show();
  QApplication::processEvents();
  if (!form.openProjectFile(options.projectPath)) return 1;
  QString error;
  if (form.exportPassportTo(options.passportFile, error)) return 0;
  std::fprintf(stderr, "lir: %s: %s\n", qPrintable(options.passportFile),
               qPrintable(error.isEmpty() ? QStringLiteral("the passport was not made") : error));
  return 1;
}

}  // namespace

int runApplication(int argc, char* argv[]) {
  const TStartOptions options = parseCommandLine(argumentsOf(argc, argv));
  if (options.mode == TStartMode::Help || options.mode == TStartMode::Error) {
    return finishWithoutWindow(options);
  }
  const bool unattended = options.mode != TStartMode::Normal;
  if (options.mode == TStartMode::Screenshot || options.mode == TStartMode::Passport) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  TGuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("LIR"));
  QApplication::setApplicationVersion(QStringLiteral(LIR_VERSION));
  QApplication::setOrganizationName(QStringLiteral("Velmira Ltd"));
  QApplication::setStyle(new TLazyIconStyle(QApplication::style()->name()));
  const TQtTranslation russian;
  TConsoleMessagePresenter consolePresenter;
  std::optional<TMessagePresenterScope> unattendedBoxes;
  if (unattended) unattendedBoxes.emplace(consolePresenter);

  try {
    // The model list and the file formats live as long as the program; the
    // window borrows them.
    TLIRModelList models;
    TProjectFormats formats;
    TMainForm form(models, formats, QString::fromStdString(prepareSettingsFile()),
                   QString::fromStdString(programFolder()));
    TProjectFileBoxes projectFileBoxes(&form);
    RegisterProjectFileFormats(formats, {.Project = form.project(),
                                         .Models = models,
                                         .Prompts = projectFileBoxes,
                                         .NoAskAboutFix = [&form] { return form.settings().NoAskAboutFix; }});
    RegisterCheeperFileFormats(formats, {.Device = form.cheeperSlot()});
    registerModuleFormats(formats, form.moduleDevices());
    // Held for the life of the process and never tested: several instances may run.
    const TInstanceLock lock;

    if (options.mode == TStartMode::Screenshot) return takeScreenshot(form, models, options);
    if (options.mode == TStartMode::Passport) return exportPassport(form, options);
    if (options.mode == TStartMode::QuitAfterShow) quitAfterFirstShowing(form);
    form.show();
    if (!options.projectPath.isEmpty()) form.openWithQuestion(options.projectPath);
    return QApplication::exec();
  } catch (const std::exception& error) {
    // Anything that goes wrong while the program starts ends it, with a word.
    showError(QString::fromUtf8(error.what()));
    return 1;
  }
}

}  // namespace lir::gui
