#pragma once
// The passport action of the main window: the save dialog, the export with a
// progress dialog that can stop it, and then the compiled passport opened in
// a help viewer that runs the pages' scripts, or an error box.

#include <QString>
#include <functional>
#include <memory>

#include "core/documents/PassportExport.h"

class QWidget;

namespace lir {
class TLIRModelList;
class TProject;
}  // namespace lir

namespace lir::gui {

class TFileDialogs;
class TSchemeForm;

struct TPassportFlowContext {
  TProject* project = nullptr;
  const TLIRModelList* models = nullptr;
  // Renders the scheme and phase pictures; none: no pictures.
  TSchemeForm* scheme = nullptr;
  TFileDialogs* dialogs = nullptr;
  QString templateFolder;
  // None: chmcmd.
  THelpCompiler* compiler = nullptr;
  std::function<TPassportTime()> clock = currentPassportTime;
  QString version;
  // Shows the finished passport; none: a help viewer (openPassportInViewer).
  std::function<void(QWidget* parent, const QString& path)> openResult;
};

// The template folder beside the program.
QString passportTemplateFolder(const QString& programFolder);
// The program's version text, " Beta" appended for a pre-release build.
QString programVersionText();
// Opens a PDF with the desktop's application for it; a help file with
// kchmviewer when it is installed, otherwise tells where the passport was
// saved and what shows its pages.
void openPassportInViewer(QWidget* parent, const QString& path);

class TPassportExportFlow {
 public:
  explicit TPassportExportFlow(TPassportFlowContext context);
  ~TPassportExportFlow();

  // The whole action: asks for the file (the proposed name from the project
  // file or the project name), exports to a ".chm" or ".pdf" name, then opens
  // the result or shows "При формировании отчета произошла ошибка:" and the
  // reason. Nothing happens for a cancelled dialog or another extension.
  void run(QWidget* parent, const QString& projectPath);
  // The export alone, with the progress dialog over parent (none without a
  // parent): the help file, or the PDF for a name ending in ".pdf".
  TPassportExportResult exportTo(QWidget* parent, const QString& outputPath);

 private:
  TPassportExportResult exportPdf(const QString& outputPath, const TPassportExportSettings& settings);

  TPassportFlowContext context_;
  std::unique_ptr<THelpCompiler> ownCompiler_;
};

}  // namespace lir::gui
