/*
 * Tests the three texts built from TProjectTitleData: the window caption, the unsaved-changes
 * question and the default Save As name. Every case starts from the same helper, which fixes the
 * project and object names so that each kind's rule shows which name it uses. The path decides
 * between the new-project and saved-file forms, and the factory flag is checked separately.
 */
#include "core/shell/DeviceKindTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lir {
namespace {

// An empty path stands for a project that has never been saved. Both names are always filled in,
// so an empty result can only come from the kind's own rule.
TProjectTitleData data(int kind, std::string path = "", bool factory = false) {
  TProjectTitleData d;
  d.kind = static_cast<DeviceKind>(kind);
  d.projectName = "Ленина - Мира";
  d.objectName = "Объект 7";
  d.currentPath = std::move(path);
  d.factorySettings = factory;
  return d;
}

// Controller kinds 0, 12 and 13 lead with the project name, and module kinds 3 to 7, 10 and 11
// lead with the object name. Audible kinds lead with their title and add a new-project suffix.
// With a path, the path replaces the part after the dash. Kind 9 gives an empty caption either
// way.
TEST(DeviceKindsTextsTest, CaptionOfEveryKindWithAndWithoutPath) {
  const std::string path = "/home/user/проект.x";
  const struct {
    int kind;
    const char* noPath;
    std::string withPath;
  } cases[] = {
      {0, "Ленина - Мира - Конфигуратор ЛИР", "Ленина - Мира - " + path},
      {1, "Конфигуратор ВЕЗ - Новый проект", "Конфигуратор ВЕЗ - " + path},
      {2, "Конфигуратор ВТЛГ - Новый проект", "Конфигуратор ВТЛГ - " + path},
      {3, "Объект 7 - Конфигуратор НАВ", "Объект 7 - " + path},
      {4, "Объект 7 - Конфигуратор ПЕЛ", "Объект 7 - " + path},
      {5, "Объект 7 - Конфигуратор ХРЗ", "Объект 7 - " + path},
      {6, "Объект 7 - Конфигуратор ЗИН", "Объект 7 - " + path},
      {7, "Объект 7 - Конфигуратор ЖЛМ", "Объект 7 - " + path},
      {8, "Конфигуратор ВЕЗ - Новый проект", "Конфигуратор ВЕЗ - " + path},
      {9, "", ""},
      {10, "Объект 7 - Конфигуратор ЯРС", "Объект 7 - " + path},
      {11, "Объект 7 - Конфигуратор РЕЛЗ", "Объект 7 - " + path},
      {12, "Ленина - Мира - Конфигуратор ЛИР", "Ленина - Мира - " + path},
      {13, "Ленина - Мира - Конфигуратор ЛИР", "Ленина - Мира - " + path},
      {14, "Конфигуратор ВЕН-5 - Новый проект", "Конфигуратор ВЕН-5 - " + path},
  };
  for (const auto& c : cases) {
    // Each kind is checked twice, first without a path and then with one.
    EXPECT_EQ(windowCaption(data(c.kind)), c.noPath) << "kind " << c.kind;
    EXPECT_EQ(windowCaption(data(c.kind, path)), c.withPath) << "kind " << c.kind;
  }
}

// The factory flag only changes the caption for audible kinds that have no path. Kind 8 with a
// path still shows the path, and kinds 0 and 3 ignore the flag.
TEST(DeviceKindsTextsTest, FactorySettingsShowOnlyForAudibleDevicesWithoutPath) {
  EXPECT_EQ(windowCaption(data(1, "", true)), "Конфигуратор ВЕЗ - Заводские установки");
  EXPECT_EQ(windowCaption(data(14, "", true)), "Конфигуратор ВЕН-5 - Заводские установки");
  EXPECT_EQ(windowCaption(data(8, "/a.wez", true)), "Конфигуратор ВЕЗ - /a.wez");
  EXPECT_EQ(windowCaption(data(0, "", true)), "Ленина - Мира - Конфигуратор ЛИР");
  EXPECT_EQ(windowCaption(data(3, "", true)), "Объект 7 - Конфигуратор НАВ");
}

// Without a path, controller kinds quote the project name and module kinds quote the object name,
// while audible kinds and kind 9 name nothing. With a path, the file name after the last '/' or
// '\\' is quoted.
TEST(DeviceKindsTextsTest, QuestionNamesTheFileOrTheNewProject) {
  const struct {
    TProjectTitleData data;
    const char* question;
  } cases[] = {
      {data(0), "Сохранить изменения в проекте «Ленина - Мира»?"},
      {data(13), "Сохранить изменения в проекте «Ленина - Мира»?"},
      {data(5), "Сохранить изменения в проекте «Объект 7»?"},
      {data(11), "Сохранить изменения в проекте «Объект 7»?"},
      {data(1), "Сохранить изменения в проекте?"},
      {data(14), "Сохранить изменения в проекте?"},
      {data(9), "Сохранить изменения в проекте?"},
      // With a path the file's own name is shown, whatever the kind.
      {data(0, "/home/user/Перекресток 1.lir"), "Сохранить изменения в проекте «Перекресток 1.lir»?"},
      {data(2, "/w/a.wez"), "Сохранить изменения в проекте «a.wez»?"},
      {data(3, "C:\\Проекты\\n.nav"), "Сохранить изменения в проекте «n.nav»?"},
      {data(4, "plain.pel"), "Сохранить изменения в проекте «plain.pel»?"},
  };
  for (const auto& c : cases) {
    // The path is streamed because it is what tells the failing cases apart.
    EXPECT_EQ(unsavedChangesQuestion(c.data), c.question) << c.data.currentPath;
  }
  // If the project name of a controller kind is empty, the question falls back to the unnamed form
  // and leaves out the empty quotes.
  TProjectTitleData unnamed = data(0);
  unnamed.projectName.clear();
  EXPECT_EQ(unsavedChangesQuestion(unnamed), "Сохранить изменения в проекте?");
}

TEST(DeviceKindsTextsTest, SaveAsProposesACleanName) {
  // An empty optional means no proposal, which leaves the current name in place. It is expected
  // whenever a saved file already has a path, except for kinds 5 and 10.
  const std::optional<std::string> keep;
  auto named = [](int kind, std::string project, std::string object, std::string path = "") {
    TProjectTitleData d = data(kind, std::move(path));
    d.projectName = std::move(project);
    d.objectName = std::move(object);
    return saveAsDefaultName(d);
  };
  // Controller kinds: the project name, trimmed and cleaned of the nine characters.
  EXPECT_EQ(named(0, "  Ленина/Мира: \"сев\" <*?>\\|  ", ""), "ЛенинаМира сев");
  EXPECT_EQ(named(12, "Мира", ""), "Мира");
  // Tabs, carriage returns and line feeds are trimmed like spaces.
  EXPECT_EQ(named(13, "\tМира\r\n", ""), "Мира");
  // A name left empty after trimming or cleaning falls back to the default new-intersection name.
  EXPECT_EQ(named(0, "   ", ""), "Новый перекресток");
  EXPECT_EQ(named(0, "?*:", ""), "Новый перекресток");
  EXPECT_EQ(named(0, "\" \"", ""), "Новый перекресток");  // only a blank left after cleaning
  // A saved controller project proposes nothing.
  EXPECT_EQ(named(0, "Мира", "", "/p/old.lir"), keep);
  // Fixed names for the audible-signal kinds.
  EXPECT_EQ(named(1, "x", "y"), "ВЕЗ. Светофорный объект");
  EXPECT_EQ(named(2, "x", "y"), "ВТЛГ. Светофорный объект");
  EXPECT_EQ(named(8, "x", "y"), "ВЕЗМ. Светофорный объект");
  EXPECT_EQ(named(9, "x", "y"), "ФЕК. Светофорный объект");
  EXPECT_EQ(named(14, "x", "y"), "ВЕН-5. Речевой информатор");
  // An audible kind with a path proposes nothing, even though its name is fixed.
  EXPECT_EQ(named(14, "x", "y", "/p/a.vn5"), keep);
  // Module kinds: the object name, cleaned; kinds 5 and 10 also over a path.
  EXPECT_EQ(named(3, "x", "НАВ: пост/1"), "НАВ пост1");
  EXPECT_EQ(named(4, "x", "ПЕЛ|2"), "ПЕЛ2");
  EXPECT_EQ(named(3, "x", "НАВ", "/p/a.nav"), keep);
  EXPECT_EQ(named(4, "x", "ПЕЛ", "/p/a.pel"), keep);
  // Kinds 5 and 10 clean the object name and propose it even when a path exists, so here "ХРЗ*1"
  // becomes "ХРЗ1".
  EXPECT_EQ(named(5, "x", "ХРЗ*1", "/p/a.hrz"), "ХРЗ1");
  EXPECT_EQ(named(10, "x", "ЯРС?", "/p/a.yrs"), "ЯРС");
  EXPECT_EQ(named(10, "x", "ЯРС"), "ЯРС");
  // Kinds without a project file propose nothing.
  for (int kind : {6, 7, 11}) EXPECT_EQ(named(kind, "x", "y"), keep) << kind;
}

}  // namespace
}  // namespace lir
