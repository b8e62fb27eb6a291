// The passport action: the save dialog, the export with a stand-in compiler,
// and what the user is told afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "core/model/Project.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "gui/documents/PassportExportFlow.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui {
namespace {

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes what it is told to: a help file, or nothing as a crash would.
class TStandInCompiler : public THelpCompiler {
 public:
  QByteArray output = "ITSF new passport";
  std::string error;
  int runs = 0;

  QByteArray project;  // the help project it was given
  QStringList pictures;  // the GIF files beside it that hold a picture

  std::string Compile(const std::string& folder, const TCancelCheck&, bool& cancelled) override {
    cancelled = false;
    ++runs;
    const QDir work(QString::fromStdString(folder));
    project = contents(work.filePath(QStringLiteral("Temp.Hhp")));
    for (const QString& name : work.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name)) {
      if (contents(work.filePath(name)).startsWith("GIF8")) pictures << name;
    }
    if (!error.empty()) return error;
    put(QString::fromStdString(folder) + "/Temp.chm", output);
    return {};
  }
};

struct PassportExportFlowTest : ::testing::Test {
  QTemporaryDir dir;
  TProject project;
  test::TScriptedFileDialogs dialogs;
  TStandInCompiler compiler;
  TScriptedMessagePresenter messages{[](const QString& e) { ADD_FAILURE() << e.toStdString(); }};
  TMessagePresenterScope scope{messages};
  QWidget window;
  QStringList opened;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    put(dir.filePath("HtmlHelp.template/Temp.Hhp"), "[OPTIONS]\r\nCompiled file=\r\n[FILES]\r\nindex.htm\r\n");
    put(dir.filePath("HtmlHelp.template/index.htm"), "<html></html>");
    put(dir.filePath("HtmlHelp.template/Files/tpYB.png"), "png");
    project.Name = "Мира";
  }

  TPassportExportFlow flow() {
    TPassportFlowContext context;
    context.project = &project;
    context.dialogs = &dialogs;
    context.templateFolder = passportTemplateFolder(dir.path());
    context.compiler = &compiler;
    context.version = QStringLiteral("3.5");
    context.openResult = [this](QWidget*, const QString& path) { opened << path; };
    return TPassportExportFlow(std::move(context));
  }
};

TEST_F(PassportExportFlowTest, SavesTheCompiledPassportAndOpensIt) {
  const QString output = dir.filePath("Мира.chm");
  dialogs.answers.push_back(output);
  flow().run(&window, QString());
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const TFileDialogRequest& request = dialogs.requests[0];
  EXPECT_EQ(request.caption, QStringLiteral("Сохранение отчета"));
  EXPECT_EQ(request.fileName, QStringLiteral("Мира.chm"));
  EXPECT_EQ(request.defaultSuffix, QStringLiteral("chm"));
  EXPECT_EQ(request.filter, QStringLiteral("Файлы HtmlHelp (*.chm);;Документ PDF (*.pdf)"));
  EXPECT_EQ(contents(output), QByteArray("ITSF new passport"));
  EXPECT_EQ(opened, QStringList{output});
  EXPECT_TRUE(messages.shown().empty());
}

// The proposed name comes from the project's file when it has one.
TEST_F(PassportExportFlowTest, NothingHappensForACancelledDialogOrAnotherExtension) {
  dialogs.answers.push_back(QString());
  dialogs.answers.push_back(dir.filePath("Мира.CHM"));
  flow().run(&window, QStringLiteral("/home/u/Ленина.lir"));
  flow().run(&window, QString());
  EXPECT_EQ(dialogs.requests[0].fileName, QStringLiteral("Ленина.chm"));
  EXPECT_EQ(compiler.runs, 0);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PassportExportFlowTest, AFailureIsShownAndTheOldPassportStays) {
  const QString output = dir.filePath("Мира.chm");
  put(output, "ITSF old passport");
  compiler.error = "Сгенерированный файл отчета не найден.";
  dialogs.answers.push_back(output);
  flow().run(&window, QString());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, TMessageKind::Error);
  EXPECT_EQ(messages.shown()[0].text,
            QStringLiteral("При формировании отчета произошла ошибка:\nСгенерированный файл отчета не найден."));
  EXPECT_EQ(contents(output), QByteArray("ITSF old passport"));
  EXPECT_TRUE(opened.isEmpty());
}

// A ".pdf" name gets the same passport as a PDF, without the help compiler;
// a PDF that cannot be written leaves the old file and says which.
TEST_F(PassportExportFlowTest, APdfIsWrittenWithoutTheCompilerAndOpened) {
  const QString output = dir.filePath("Мира.pdf");
  const QString locked = dir.filePath("нет папки/Мира.pdf");
  dialogs.answers.push_back(output);
  dialogs.answers.push_back(locked);
  flow().run(&window, QString());
  EXPECT_EQ(compiler.runs, 0);
  EXPECT_TRUE(contents(output).startsWith("%PDF-"));
  EXPECT_EQ(opened, QStringList{output});

  flow().run(&window, QString());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, QStringLiteral("При формировании отчета произошла ошибка:\n"
                                                     "Не удается перезаписать файл \"Мира.pdf\".\n"
                                                     "Если он открыть, закройте его."));
  EXPECT_EQ(opened, QStringList{output});
}

// The main window's passport action: "Печать..." with its hint, on the
// toolbar as btnSaveReport, asking for the passport's file.
class PassportAction : public test::MainFormFixture {};

TEST_F(PassportAction, AsksForThePassportFile) {
  const TMainActions& a = form->mainActions();
  EXPECT_EQ(a.actPrint->text(), QStringLiteral("Печать..."));
  EXPECT_EQ(a.actPrint->statusTip(), QStringLiteral("Сохранение паспорта светофорного объекта"));
  EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("btnSaveReport")), nullptr);
  form->project().Name = "Мира";
  dialogs.answers.push_back(QString());
  a.actPrint->trigger();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].caption, QStringLiteral("Сохранение отчета"));
  EXPECT_EQ(dialogs.requests[0].fileName, QStringLiteral("Мира.chm"));
}

// The pictures of the scheme and of every phase in use go beside the data
// script into the help project.
TEST_F(PassportAction, PicturesOfTheSchemeAndThePhasesAreCompiledIn) {
  QDir(dir.path()).mkpath(QStringLiteral("HtmlHelp.template/Files"));
  put(dir.filePath("HtmlHelp.template/Temp.Hhp"), "[OPTIONS]\r\nCompiled file=\r\n[FILES]\r\n");
  put(dir.filePath("HtmlHelp.template/Files/tpYB.png"), "png");
  form->project().Phases().WorkPhases().AddPhase();
  TStandInCompiler compiler;
  TPassportFlowContext context;
  context.project = &form->project();
  context.scheme = form->schemeForm();
  context.dialogs = &dialogs;
  context.templateFolder = passportTemplateFolder(dir.path());
  context.compiler = &compiler;
  const TPassportExportResult result = TPassportExportFlow(std::move(context)).exportTo(form.get(), dir.filePath("p.chm"));
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(compiler.project,
            QByteArray("[OPTIONS]\r\nCompiled file=Temp.chm\r\n[FILES]\r\nPhase_1.gif\r\nPhase_2.gif\r\nScheme.gif\r\n"
                       "General.js\r\n"));
  EXPECT_EQ(compiler.pictures, (QStringList{"Phase_1.gif", "Phase_2.gif", "Scheme.gif"}));
}

}  // namespace
}  // namespace lir::gui
