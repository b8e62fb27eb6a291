// The passport of an example project with a scheme, made as the user makes
// it: the PDF read back with poppler's tools, and the help file compiled by
// the real chmcmd from the template of the program folder, its data script
// extracted again with chmls.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <optional>

#include "core/projectfiles/ProjectFileFormats.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui {
namespace {

// Standard output of the program; nothing when it failed.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
  QProcess process;
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

bool have(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

class PassportOfExample : public test::MainFormFixture {
 protected:
  TSilentPrompts prompts;
  void SetUp() override {
    test::MainFormFixture::SetUp();
    if (models.Count() == 0) models.LoadModels(LIR_PROGRAM_DIR);
    RegisterProjectFileFormats(formats, {form->project(), models, prompts, {}});
    ASSERT_TRUE(form->openProjectFile(QStringLiteral(LIR_SOURCE_DIR "/examples/four-arm-pedestrian-call.lir")))
        << (boxes.shown().empty() ? std::string() : boxes.shown().back().text.toStdString());
    ASSERT_FALSE(form->project().Scheme().Empty());
  }
};

TEST_F(PassportOfExample, PdfHoldsEveryBlockInReadableTables) {
  if (!have("pdftotext") || !have("pdfinfo")) GTEST_SKIP() << "pdftotext and pdfinfo (package poppler-utils) are missing";
  const QString pdf = dir.filePath(QStringLiteral("passport.pdf"));
  QString error;
  ASSERT_TRUE(form->exportPassportTo(pdf, error)) << error.toStdString();

  const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}).value_or(""));
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  // Title and general facts, wiring, groups, the scheme and four phases,
  // four cycles step by step, the plans and the adaptive control.
  EXPECT_GE(pages.captured(1).toInt(), 4);
  EXPECT_LE(pages.captured(1).toInt(), 30);

  const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"}).value_or(""));
  const QString name = QString::fromStdString(form->project().Name);
  for (const QString& expected :
       {QStringLiteral("Паспорт светофорного объекта"), name, QStringLiteral("1. Общие сведения"),
        QStringLiteral("2. Контроллеры"), QStringLiteral("3. Направления"),
        QStringLiteral("4. Схема организации движения и фазы"), QStringLiteral("5. Циклы"),
        QStringLiteral("Утренний пик № 2"), QStringLiteral("Цикл ТВП1"), QStringLiteral("6. Суточные планы"),
        QStringLiteral("Выходные"), QStringLiteral("7. Недельные планы"), QStringLiteral("8. Годовой план"),
        QStringLiteral("9. Адаптивное управление"), QStringLiteral("Поиск разрывов")}) {
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  }
}

// The scheme and the phase pictures are in the PDF as images.
TEST_F(PassportOfExample, PdfShowsTheSchemeAndThePhasePictures) {
  if (!have("pdfimages")) GTEST_SKIP() << "pdfimages (package poppler-utils) is missing";
  const QString pdf = dir.filePath(QStringLiteral("passport.pdf"));
  QString error;
  ASSERT_TRUE(form->exportPassportTo(pdf, error)) << error.toStdString();
  const QString list = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).value_or(""));
  // Two header lines, then one line per image: the scheme, the two work
  // phases; the call phase has a picture but is no work phase.
  EXPECT_GE(list.count(QLatin1Char('\n')) - 2, 3) << list.toStdString();
}

TEST_F(PassportOfExample, HelpFileFromTheShippedTemplateHoldsItsPagesAndData) {
  if (!have("chmcmd") || !have("chmls")) GTEST_SKIP() << "chmcmd and chmls (package fp-utils) are missing";
  const QString chm = dir.filePath(QStringLiteral("passport.chm"));
  QString error;
  ASSERT_TRUE(form->exportPassportTo(chm, error)) << error.toStdString();
  QFile file(chm);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "ITSF");

  const QString listing = QString::fromUtf8(run(QStringLiteral("chmls"), {chm}).value_or(""));
  for (const char* page : {"/index.htm", "/Files/passport.js", "/Files/passport.css", "/Files/tpYB.png",
                           "/General.js", "/Scheme.gif", "/Phase_1.gif", "/Phase_2.gif"}) {
    EXPECT_TRUE(listing.contains(QString::fromLatin1(page))) << page;
  }
  ASSERT_TRUE(run(QStringLiteral("chmls"),
                  {QStringLiteral("extract"), chm, QStringLiteral("/General.js"), QStringLiteral("General.js")},
                  dir.path()));
  QFile script(dir.filePath(QStringLiteral("General.js")));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  QStringDecoder cp1251("windows-1251");
  const QString data = cp1251(script.readAll());
  EXPECT_TRUE(data.startsWith(QStringLiteral("Description = \"%1\";\r\n").arg(QString::fromStdString(form->project().Name))))
      << data.left(80).toStdString();
  EXPECT_TRUE(data.contains(QStringLiteral("WorkProgs[1] = new Program(")));

  // The page's script runs on the data and shows every block.
  if (!have("node")) GTEST_SKIP() << "node (package nodejs) is missing: the page's script is not run";
  const QString html = QString::fromUtf8(
      run(QStringLiteral("node"), {QStringLiteral(LIR_SOURCE_DIR "/tests/gui/documents/PassportPage.js"),
                                   QStringLiteral(LIR_PROGRAM_DIR "/HtmlHelp.template"), dir.filePath("General.js")})
          .value_or("script failed"));
  for (const QString& expected :
       {QStringLiteral("<p class=\"title\">%1</p>").arg(QString::fromStdString(form->project().Name)),
        QStringLiteral("<h2>1. Общие сведения</h2>"), QStringLiteral("<h2>3. Направления (сигнальные группы)</h2>"),
        QStringLiteral("<img src=\"Scheme.gif\""), QStringLiteral("<h3>Утренний пик № 2</h3>"),
        QStringLiteral("<h3>Цикл ТВП1</h3>"), QStringLiteral("<h3>Выходные</h3>"),
        QStringLiteral("<h2>9. Адаптивное управление</h2>")}) {
    EXPECT_TRUE(html.contains(expected)) << expected.toStdString() << "\n" << html.left(300).toStdString();
  }
}

}  // namespace
}  // namespace lir::gui
