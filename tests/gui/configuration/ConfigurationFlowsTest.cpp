// The configuration entries of the device menu, worked through the window
// offscreen against the stand-in transfer library: the checks before a build,
// the configuration file, the file written into the controller and read back,
// and every failure of the library with its text.

#include <QAction>
#include <QMenu>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/configuration/ConfigFile.h"
#include "core/configuration/ConfigurationBuild.h"
#include "core/configuration/TransferLibrary.h"
#include "core/model/Project.h"
#include "core/model/phases/Phases.h"
#include "core/projectfiles/ProjectChecksPrompts.h"
#include "gui/configuration/ConfigurationFlows.h"
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

class ConfigurationFlows : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const std::string standIn = std::string(LIR_STANDIN_DIR) + "/DataExp.so";
    ::setenv(kTransferLibraryVariable, standIn.c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8().constData(), 1);
    ::unsetenv("LIR_DATAEXP_ERROR");
    showForm();
  }
  void TearDown() override {
    ::unsetenv(kTransferLibraryVariable);
    ::unsetenv("LIR_DATAEXP_ERROR");
    ::unsetenv("XDG_DATA_HOME");
    MainFormFixture::TearDown();
  }



  QAction* entry(const char* name) {
    auto* action = form->deviceMenu()->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) ADD_FAILURE() << "no menu entry " << name;
    return action;
  }

  std::vector<std::uint8_t> builtImage() {
    TScriptedCheckPrompts prompts;
    const TConfigurationBuild build = CheckAndBuildImage(form->project(), 0, false, prompts);
    EXPECT_TRUE(build.Ok()) << build.Error;
    return build.Image;
  }

  static std::vector<std::uint8_t> imageIn(const QString& path, std::size_t length) {
    std::vector<std::uint8_t> image;
    EXPECT_EQ(ReadConfigFile(path.toStdString(), image), "");
    image.resize(std::min(image.size(), length));
    return image;
  }

  QString lastBoxText() const { return boxes.shown().empty() ? QString() : boxes.shown().back().text; }
};

TEST_F(ConfigurationFlows, SavedWrittenFromTheFileAndReadBackTheImageStaysTheSame) {
  ASSERT_NO_FATAL_FAILURE(buildableProject(14));
  const std::vector<std::uint8_t> image = builtImage();

  const QString saved = dir.filePath(QStringLiteral("saved.l0"));
  dialogs.answers = {saved};
  entry("mniSaveConfig")->trigger();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].fileName, QStringLiteral("Перекресток_1.ЛИР-3.3Н.l0"));
  EXPECT_EQ(dialogs.requests[0].defaultSuffix, QStringLiteral("l0"));
  EXPECT_EQ(imageIn(saved, image.size()), image);

  dialogs.answers = {saved};
  entry("mniWriteConfigFromFile")->trigger();
  const QString read = dir.filePath(QStringLiteral("read.l0"));
  dialogs.answers = {read};
  entry("mniReadConfig")->trigger();
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[2].fileName, QStringLiteral("ЛИР-3.3Н")) << "named after the model of the revision";
  EXPECT_EQ(imageIn(read, image.size()), image);
  EXPECT_TRUE(boxes.shown().empty()) << lastBoxText().toStdString();
}

TEST_F(ConfigurationFlows, TheChecksComeFirstAndANoLeavesTheProjectAndWritesNothing) {
  form->chooseModel(*models.FindModelByInternalID(14));
  dialogs.answers.clear();
  entry("mniSaveConfig")->trigger();  // the day plan runs only «ОС»
  EXPECT_EQ(lastBoxText(), QStringLiteral("Невозможно создать конфигурацию: в суточных планах нет циклов, кроме ОС."));
  EXPECT_TRUE(dialogs.requests.empty());

  ASSERT_NO_FATAL_FAILURE(buildableProject(11));
  form->project().SetOption(poCalcTProm, true);  // ЛИР-3.1 computes no transitions
  form->setModified(true);
  boxes.answer(TMessageAnswer::No);
  entry("mniSaveConfig")->trigger();
  EXPECT_TRUE(lastBoxText().startsWith(QStringLiteral("Параметры контроллера ЛИР-3.1 не соответствуют")))
      << lastBoxText().toStdString();
  EXPECT_TRUE(form->project().HasOption(poCalcTProm)) << "No cuts nothing";
  EXPECT_TRUE(dialogs.requests.empty());

  // Yes cuts the project down, says so, and the build stops for a look.
  boxes.answer(TMessageAnswer::Yes);
  entry("mniSaveConfig")->trigger();
  EXPECT_FALSE(form->project().HasOption(poCalcTProm));
  EXPECT_TRUE(lastBoxText().startsWith(QStringLiteral("Данные проекта были исправлены под модель контроллера ЛИР-3.1.")));
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(form->isModified());
  form->mainActions().actUndo->trigger();
  EXPECT_TRUE(form->project().HasOption(poCalcTProm)) << "the correction is undone like any edit";
  form->setModified(false);
}

TEST_F(ConfigurationFlows, EveryFailureOfTheLibraryIsShownWithItsText) {
  ASSERT_NO_FATAL_FAILURE(buildableProject(14));
  ::setenv("LIR_DATAEXP_ERROR", "5", 1);
  entry("mniReadConfig")->trigger();
  EXPECT_EQ(lastBoxText(), QStringLiteral("Функция ImportDataEx библиотеки DataExp.so вернула ошибку 5."));

  ::setenv(kTransferLibraryVariable, "/nonexistent/DataExp.so", 1);
  entry("mniWriteConfig")->trigger();
  EXPECT_EQ(lastBoxText(), QStringLiteral("Файл не найден:\n/nonexistent/DataExp.so."));

  // A library without the export: a model plug-in.
  ::setenv(kTransferLibraryVariable, LIR_PROGRAM_DIR "/lir31.zml", 1);
  entry("mniWriteConfig")->trigger();
  EXPECT_EQ(lastBoxText(), QStringLiteral("Функция ExportDataEx2 не найдена.\nОбновите библиотеку lir31.zml."));

  const QString project = writeProject(QStringLiteral("project.lir"), "Проект");
  dialogs.answers = {project};
  entry("mniWriteConfigFromFile")->trigger();
  EXPECT_EQ(lastBoxText(), QStringLiteral("Невозможно открыть файл \"%1\":\nДанный файл проекта не является готовой "
                                          "конфигурацией.")
                               .arg(project));
  form->setModified(false);
}

TEST_F(ConfigurationFlows, TheLovWindowHasNoLibraryEntries) {
  form->chooseModel(*models.FindModelByInternalID(16));
  form->setModified(false);
  QApplication::processEvents();
  EXPECT_FALSE(entry("mniWriteConfig")->isVisible());
  EXPECT_FALSE(entry("mniReadConfig")->isVisible());
  EXPECT_TRUE(entry("mniSaveConfig")->isVisible());
  EXPECT_TRUE(entry("mniWriteConfigFromFile")->isVisible());
}

}  // namespace
}  // namespace lir::gui::test
