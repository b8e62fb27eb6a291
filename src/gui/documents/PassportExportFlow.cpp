#include "gui/documents/PassportExportFlow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <fstream>
#include <stdexcept>

#include "core/documents/PassportText.h"
#include "core/model/Project.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/scheme/SchemeForm.h"

namespace lir::gui {
namespace {

constexpr const char* kViewer = "kchmviewer";

void writePicture(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("Не удается записать файл " + path);
}

QString stageText(TPassportStage stage) {
  switch (stage) {
    case TPassportStage::Pictures: return QStringLiteral("Рисунки схемы и фаз…");
    case TPassportStage::Script: return QStringLiteral("Данные паспорта…");
    case TPassportStage::Compile: return QStringLiteral("Сборка файла паспорта…");
  }
  return {};
}

}  // namespace

QString passportTemplateFolder(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("HtmlHelp.template"));
}

QString programVersionText() {
#ifdef LIR_BETA
  return QStringLiteral(LIR_VERSION " Beta");
#else
  return QStringLiteral(LIR_VERSION);
#endif
}

void openPassportInViewer(QWidget* parent, const QString& path) {
  const QString viewer = QStandardPaths::findExecutable(QString::fromLatin1(kViewer));
  if (!viewer.isEmpty() && QProcess::startDetached(viewer, {path}, QFileInfo(path).absolutePath())) return;
  showInformation(QStringLiteral("Паспорт сохранен в файл \"%1\".\r\nЕго страницы показывают данные сценариями: "
                                 "откройте его программой просмотра справки, которая их выполняет (kchmviewer)")
                      .arg(path),
                  parent);
}

TPassportExportFlow::TPassportExportFlow(TPassportFlowContext context) : context_(std::move(context)) {
  if (context_.compiler == nullptr) {
    ownCompiler_ = std::make_unique<TChmCompiler>();
    context_.compiler = ownCompiler_.get();
  }
}

TPassportExportFlow::~TPassportExportFlow() = default;

void TPassportExportFlow::run(QWidget* parent, const QString& projectPath) {
  TProject& project = *context_.project;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранение отчета");
  request.filter = qtFilter(QStringLiteral("Файлы HtmlHelp (*.chm)|*.chm"));
  request.defaultSuffix = QStringLiteral("chm");
  if (!projectPath.isEmpty()) request.folder = QFileInfo(projectPath).absolutePath();
  request.fileName = QString::fromStdString(defaultPassportFileName(
      projectPath.toStdString(), project.Name, project.FirstModel(), ".chm"));
  const QString path = context_.dialogs->saveFile(parent, request);
  // Only the help file is made; the name's extension must be exactly ".chm".
  if (!path.endsWith(QStringLiteral(".chm"), Qt::CaseSensitive)) return;
  const TPassportExportResult result = exportTo(parent, path);
  if (result.Cancelled) return;
  if (!result.Ok) {
    showError(QString::fromUtf8(kReportErrorPrefix) + QString::fromStdString(result.Error), parent);
    return;
  }
  if (context_.openResult) {
    context_.openResult(parent, path);
  } else {
    openPassportInViewer(parent, path);
  }
}

TPassportExportResult TPassportExportFlow::exportTo(QWidget* parent, const QString& outputPath) {
  std::unique_ptr<QProgressDialog> progress;
  if (parent != nullptr) {
    progress = std::make_unique<QProgressDialog>(stageText(TPassportStage::Pictures), QStringLiteral("Отмена"), 0, 3,
                                                 parent);
    progress->setWindowTitle(QStringLiteral("Сохранение паспорта"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
  }
  TPassportExportSettings settings;
  settings.TemplateFolder = context_.templateFolder.toStdString();
  settings.Script.Models = context_.models;
  settings.Script.Version = context_.version.toStdString();
  settings.Script.Created = context_.clock ? context_.clock() : currentPassportTime();
  settings.Compiler = context_.compiler;
  if (TSchemeForm* scheme = context_.scheme) {
    TProject& project = *context_.project;
    settings.WritePictures = [scheme, &project](const std::string& folder) {
      std::vector<std::string> names;
      for (const int number : PassportPhaseNumbers(project.Phases().Numbers())) {
        const std::string name = PhasePictureName(number);
        writePicture(folder + "/" + name, scheme->renderPhasePicture(number));
        names.push_back(name);
      }
      writePicture(folder + "/" + kSchemePictureName, scheme->renderSchemePicture());
      names.emplace_back(kSchemePictureName);
      return names;
    };
  }
  QProgressDialog* dialog = progress.get();
  settings.Progress = [dialog](TPassportStage stage) {
    if (dialog == nullptr) return;
    dialog->setLabelText(stageText(stage));
    dialog->setValue(static_cast<int>(stage));
    QApplication::processEvents();
  };
  settings.Cancelled = [dialog] {
    if (dialog == nullptr) return false;
    QApplication::processEvents();
    return dialog->wasCanceled();
  };
  context_.project->Phases().RecountNumbers();
  return ExportPassport(*context_.project, outputPath.toStdString(), settings);
}

}  // namespace lir::gui
