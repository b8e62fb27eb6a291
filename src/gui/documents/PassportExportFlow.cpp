#include "gui/documents/PassportExportFlow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>
#include <fstream>
#include <stdexcept>

#include "core/documents/PassportData.h"
#include "core/documents/PassportText.h"
#include "core/model/Project.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/documents/PassportPdf.h"
#include "gui/scheme/SchemeForm.h"

namespace lir::gui {
namespace {

constexpr const char* kViewer = "kchmviewer";

void writePicture(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("Не удается записать файл " + path);
}

QString stageText(TPassportStage stage, bool pdf) {
  switch (stage) {
    case TPassportStage::Pictures: return QStringLiteral("Рисунки схемы и фаз…");
    case TPassportStage::Script: return QStringLiteral("Данные паспорта…");
    case TPassportStage::Compile:
      return pdf ? QStringLiteral("Запись документа PDF…") : QStringLiteral("Сборка файла паспорта…");
  }
  return {};
}

bool isPdfPath(const QString& path) { return path.endsWith(QStringLiteral(".pdf"), Qt::CaseSensitive); }

// The scheme picture and a picture of every phase in use, by file name.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> renderPictures(TSchemeForm& scheme,
                                                                               TProject& project) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pictures;
  for (const int number : PassportPhaseNumbers(project.Phases().Numbers())) {
    pictures.emplace_back(PhasePictureName(number), scheme.renderPhasePicture(number));
  }
  pictures.emplace_back(kSchemePictureName, scheme.renderSchemePicture());
  return pictures;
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
  if (isPdfPath(path)) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
      showInformation(QStringLiteral("Паспорт сохранен в файл \"%1\".").arg(path), parent);
    }
    return;
  }
  const QString viewer = QStandardPaths::findExecutable(QString::fromLatin1(kViewer));
  if (!viewer.isEmpty() && QProcess::startDetached(viewer, {path}, QFileInfo(path).absolutePath())) return;
  showInformation(QStringLiteral("Паспорт сохранен в файл \"%1\".\r\nЕго страницы показывают данные сценариями: "
                                 "откройте его программой просмотра справки, которая их выполняет (kchmviewer), "
                                 "или сохраните паспорт как документ PDF.")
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
  request.filter = qtFilter(QStringLiteral("Файлы HtmlHelp (*.chm)|*.chm|Документ PDF (*.pdf)|*.pdf"));
  request.defaultSuffix = QStringLiteral("chm");
  if (!projectPath.isEmpty()) request.folder = QFileInfo(projectPath).absolutePath();
  request.fileName = QString::fromStdString(defaultPassportFileName(
      projectPath.toStdString(), project.Name, project.FirstModel(), ".chm"));
  const QString path = context_.dialogs->saveFile(parent, request);
  // The help file or the PDF; the name's extension must be exactly ".chm" or ".pdf".
  if (!path.endsWith(QStringLiteral(".chm"), Qt::CaseSensitive) && !isPdfPath(path)) return;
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
  const bool pdf = isPdfPath(outputPath);
  std::unique_ptr<QProgressDialog> progress;
  if (parent != nullptr) {
    progress = std::make_unique<QProgressDialog>(stageText(TPassportStage::Pictures, pdf), QStringLiteral("Отмена"), 0,
                                                 3, parent);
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
      for (const auto& [name, bytes] : renderPictures(*scheme, project)) {
        writePicture(folder + "/" + name, bytes);
        names.push_back(name);
      }
      return names;
    };
  }
  QProgressDialog* dialog = progress.get();
  settings.Progress = [dialog, pdf](TPassportStage stage) {
    if (dialog == nullptr) return;
    dialog->setLabelText(stageText(stage, pdf));
    dialog->setValue(static_cast<int>(stage));
    QApplication::processEvents();
  };
  settings.Cancelled = [dialog] {
    if (dialog == nullptr) return false;
    QApplication::processEvents();
    return dialog->wasCanceled();
  };
  context_.project->Phases().RecountNumbers();
  if (pdf) return exportPdf(outputPath, settings);
  return ExportPassport(*context_.project, outputPath.toStdString(), settings);
}

TPassportExportResult TPassportExportFlow::exportPdf(const QString& outputPath, const TPassportExportSettings& settings) {
  TPassportExportResult result;
  auto stage = [&settings](TPassportStage next) {
    if (settings.Cancelled && settings.Cancelled()) return false;
    if (settings.Progress) settings.Progress(next);
    return true;
  };
  try {
    if (!stage(TPassportStage::Pictures)) {
      result.Cancelled = true;
      return result;
    }
    QMap<QString, QByteArray> pictures;
    if (context_.scheme != nullptr) {
      for (const auto& [name, bytes] : renderPictures(*context_.scheme, *context_.project)) {
        pictures.insert(QString::fromStdString(name),
                        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
      }
    }
    if (!stage(TPassportStage::Script)) {
      result.Cancelled = true;
      return result;
    }
    const TPassportData data = gatherPassportData(*context_.project, settings.Script);
    if (!stage(TPassportStage::Compile)) {
      result.Cancelled = true;
      return result;
    }
    // As with the help file, an older passport stays when the new one cannot
    // take its place.
    if (!savePassportPdf(data, pictures, outputPath).isEmpty()) {
      result.Error = CannotReplaceMessage(outputPath.toStdString());
      return result;
    }
    result.Ok = true;
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  return result;
}

}  // namespace lir::gui
