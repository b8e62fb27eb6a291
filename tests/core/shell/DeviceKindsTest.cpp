/*
 * Checks the device kind table against a copy written out by hand. The first test compares every
 * stored field, the application title and the three family predicates for each kind. The second
 * compares the fields that set what each kind shows beyond its files. The rest check that the
 * open-dialog filter string matches exactly and covers every extension a kind uses, that only 0 to
 * 14 count as kinds, and how model internal IDs map to controller kinds.
 */
#include "core/shell/DeviceKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace lir {
namespace {

using F = TDeviceFamily;
using N = TSaveAsNameRule;

// One expected row per kind. An empty string means the kind has no value for that field: kinds 6,
// 7 and 11 have no extension or filter, mark file operations as disabled and use N::None.
struct KindRow {
  int kind;
  const char* entry;
  bool hidden;
  const char* titleWord;
  const char* extension;
  const char* filter;
  F family;
  bool disabled;
  N nameRule;
  const char* fixedName;
  const char* appTitle;
};

// Written out from the device kind table, the filter list and the Save As rules.
const KindRow kRows[] = {
    {0, "", false, "Конфигуратор ЛИР", ".lir", "Проекты ЛИР-3 (*.lir)|*.lir", F::MainController, false,
     N::ProjectName, "", "Конфигуратор контроллеров ЛИР"},
    {1, "ВЕЗ-1", false, "Конфигуратор ВЕЗ", ".wez", "Проекты ВЕЗ и ВТЛГ (*.wez)|*.wez", F::AudibleSignal, false,
     N::FixedName, "ВЕЗ. Светофорный объект", "Конфигуратор ВЕЗ"},
    {2, "ВТЛГ-1", false, "Конфигуратор ВТЛГ", ".wez", "Проекты ВЕЗ и ВТЛГ (*.wez)|*.wez", F::AudibleSignal,
     false, N::FixedName, "ВТЛГ. Светофорный объект", "Конфигуратор ВТЛГ"},
    {3, "НАВ-1", false, "Конфигуратор НАВ", ".nav", "Проекты НАВ (*.nav)|*.nav", F::Module, false, N::ObjectName,
     "", "Конфигуратор НАВ"},
    {4, "ПЕЛ-1", false, "Конфигуратор ПЕЛ", ".pel", "Проекты ПЕЛ (*.pel)|*.pel", F::Module, false, N::ObjectName,
     "", "Конфигуратор ПЕЛ"},
    {5, "ХРЗ-1", false, "Конфигуратор ХРЗ", ".hrz", "Проекты ХРЗ (*.hrz)|*.hrz", F::Module, false,
     N::ObjectNameAlways, "", "Конфигуратор ХРЗ"},
    {6, "ЗИН-2", false, "Конфигуратор ЗИН", "", "", F::Module, true, N::None, "", "Конфигуратор ЗИН"},
    {7, "ЖЛМ-1", false, "Конфигуратор ЖЛМ", "", "", F::Module, true, N::None, "", "Конфигуратор ЖЛМ"},
    {8, "ВЕЗ-1М", false, "Конфигуратор ВЕЗ", ".wez", "Проекты ВЕЗ и ВТЛГ (*.wez)|*.wez", F::AudibleSignal,
     false, N::FixedName, "ВЕЗМ. Светофорный объект", "Конфигуратор ВЕЗ"},
    {9, "ФЕК-1", true, "", ".feq", "Проекты FEQ-1 (*.feq)|*.feq", F::AudibleSignal, false, N::FixedName,
     "ФЕК. Светофорный объект", ""},
    {10, "ЯРС-1", false, "Конфигуратор ЯРС", ".yrs", "Проекты ЯРС (*.yrs)|*.yrs", F::Module, false,
     N::ObjectNameAlways, "", "Конфигуратор ЯРС"},
    {11, "РЕЛЗ-1", false, "Конфигуратор РЕЛЗ", "", "", F::Module, true, N::None, "", "Конфигуратор РЕЛЗ"},
    {12, "", false, "Конфигуратор ЛИР", ".lir", "Проекты ЛИР-3 (*.lir)|*.lir", F::MainController, false,
     N::ProjectName, "", "Конфигуратор контроллеров ЛИР"},
    {13, "", false, "Конфигуратор ЛИР", ".lir", "Проекты ЛИР-3 (*.lir)|*.lir", F::MainController, false,
     N::ProjectName, "", "Конфигуратор контроллеров ЛИР"},
    {14, "ВЕН-5", false, "Конфигуратор ВЕН-5", ".vn5", "Проекты ВЕН-5 (*.vn5)|*.vn5", F::AudibleSignal, false,
     N::FixedName, "ВЕН-5. Речевой информатор", "Конфигуратор ВЕН-5"},
};

TEST(DeviceKindsTest, EveryKindCarriesItsRow) {
  // ASSERT rather than EXPECT stops the test before the loop when the counts differ. A kind added
  // to the table without a row here then fails at once instead of going unchecked; with fifteen
  // rows the table must hold fifteen kinds.
  ASSERT_EQ(deviceKinds().size(), std::size(kRows));
  for (const KindRow& row : kRows) {
    // One loop checks all fifteen kinds, so each failure is tagged with the number of the kind
    // that produced it.
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    // The cast relies on the row numbers being the enum values themselves, 0 through 14.
    const auto kind = static_cast<DeviceKind>(row.kind);
    const TDeviceKindInfo& info = deviceKindInfo(kind);
    EXPECT_EQ(info.kind, kind);
    EXPECT_EQ(info.menuEntry, row.entry);
    EXPECT_EQ(info.menuEntryHidden, row.hidden);
    EXPECT_EQ(info.titleWord, row.titleWord);
    EXPECT_EQ(info.extension, row.extension);
    EXPECT_EQ(info.saveFilter, row.filter);
    EXPECT_EQ(info.family, row.family);
    EXPECT_EQ(info.fileOperationsDisabled, row.disabled);
    EXPECT_EQ(info.saveAsName, row.nameRule);
    EXPECT_EQ(info.fixedFileName, row.fixedName);
    // The title comes from applicationTitle, not from a stored field. Kind 9 is the hidden menu
    // entry, so both its title word and its application title are empty.
    EXPECT_EQ(applicationTitle(kind), row.appTitle);
    // All three predicates are checked against one family value, so for every kind exactly one of
    // them is true.
    EXPECT_EQ(isMainControllerKind(kind), row.family == F::MainController);
    EXPECT_EQ(isAudibleSignalKind(kind), row.family == F::AudibleSignal);
    EXPECT_EQ(isModuleKind(kind), row.family == F::Module);
  }
}

TEST(DeviceKindsTest, WhatEachKindShowsBeyondItsFiles) {
  using SP = TSpecialPhasesRule;
  // Only kinds 0 and 13 have smart signals and a crash list, and only kind 12 uses
  // WithUniversalTransitions. Each audible-signal kind carries a device word, and all other kinds
  // leave it empty.
  const struct {
    int kind;
    const char* deviceWord;
    bool smartSignals;
    bool crashList;
    SP specialPhases;
  } rows[] = {
      {0, "", true, true, SP::Optional},          {1, "ВЕЗ", false, false, SP::Optional},
      {2, "ВТЛГ", false, false, SP::Optional},     {3, "", false, false, SP::Optional},
      {4, "", false, false, SP::Optional},         {5, "", false, false, SP::Optional},
      {6, "", false, false, SP::Optional},         {7, "", false, false, SP::Optional},
      {8, "ВЕЗМ", false, false, SP::Optional},     {9, "ФЕК", false, false, SP::Optional},
      {10, "", false, false, SP::Optional},        {11, "", false, false, SP::Optional},
      {12, "", false, false, SP::WithUniversalTransitions},
      {13, "", true, true, SP::Optional},          {14, "ВЕН-5", false, false, SP::Optional},
  };
  // These rows are checked by looking up each kind, not by walking deviceKinds(), so they assume
  // the table holds kinds 0 to 14.
  for (const auto& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    const TDeviceKindInfo& info = deviceKindInfo(static_cast<DeviceKind>(row.kind));
    EXPECT_EQ(info.deviceWord, row.deviceWord);
    EXPECT_EQ(info.smartSignals, row.smartSignals);
    EXPECT_EQ(info.crashList, row.crashList);
    EXPECT_EQ(info.specialPhases, row.specialPhases);
    // Only the side devices list fixed pages; a controller project's pages
    // follow the project.
    EXPECT_EQ(info.pages.empty(), info.family == TDeviceFamily::MainController);
  }
}

// The whole string is pinned, so reordering any entry, or any change to the label of the first
// entry or to its pattern list, fails here.
TEST(DeviceKindsTest, TheOpenDialogOffersEveryFileTheProgramRecognises) {
  EXPECT_EQ(openDialogFilter(),
            "Доступные форматы (*.lir;*.yrs;*.ups;*.wez;*.w0;*.feq;*.f0;*.pel;*.hrz;*.nav;*.n0)"
            "|*.lir;*.yrs;*.ups;*.wez;*.w0;*.feq;*.f0;*.vn5;*.v0;*.pel;*.hrz;*.nav;*.n0"
            "|Проекты ЛИР-3 (*.lir)|*.lir|Проекты ЯРС (*.yrs)|*.yrs|Проекты РЕЛЗ (*.yrs)|*.yrs"
            "|Проекты ВЕЗ и ВТЛГ (*.wez)|*.wez|Конфигурации ВЕЗ и ВТЛГ (*.w0)|*.w0"
            "|Проекты FEQ-1 (*.feq)|*.feq|Конфигурации FEQ-1 (*.f0)|*.f0|Проекты ПЕЛ (*.pel)|*.pel"
            "|Проекты ХРЗ (*.hrz)|*.hrz|Проекты НАВ (*.nav)|*.nav|Конфигурации НАВ (*.n0)|*.n0"
            "|Все файлы (*.*)|*.*");
  // The patterns of the first entry take every extension that opens a file
  // and every extension a kind saves; the refused configuration files aside.
  const std::string_view filter = openDialogFilter();
  // The first '|' ends the label of the first entry, and +1 skips past it. For the filter above,
  // first then points at "*.lir;*.yrs;…".
  const std::size_t first = filter.find('|') + 1;
  // The trailing ';' makes every pattern, including the last, end the same way. With it a search
  // for "*.n;" cannot match inside "*.n0;".
  const std::string patterns = std::string(filter.substr(first, filter.find('|', first) - first)) + ";";
  const auto offered = [&](std::string_view extension) {
    // The extension ".vn5" is looked up as "*.vn5;".
    return patterns.find("*" + std::string(extension) + ";") != std::string::npos;
  };
  for (const TDeviceKindInfo& info : deviceKinds()) {
    // A kind with an empty extension (kinds 6, 7 and 11) has no project file and is exempt.
    EXPECT_TRUE(info.extension.empty() || offered(info.extension)) << info.extension;
    for (const TFileType& type : info.files) {
      // A file type that carries refusal text is exempt, because the program refuses it rather
      // than opening it.
      EXPECT_TRUE(type.extension.empty() || !type.refusal.empty() || offered(type.extension)) << type.extension;
    }
  }
}

// The valid range is 0 to 14 inclusive. Both ends and values just past them are probed.
TEST(DeviceKindsTest, OnlyTheStoredRangeIsAKind) {
  EXPECT_FALSE(isDeviceKind(-1));
  EXPECT_TRUE(isDeviceKind(0));
  EXPECT_TRUE(isDeviceKind(14));
  EXPECT_FALSE(isDeviceKind(15));
  EXPECT_FALSE(isDeviceKind(255));
}

// Internal IDs 15 and 16 map to MainControllerLov and 19 maps to MainController19. Every other ID,
// including 20 and -1, falls back to MainController.
TEST(DeviceKindsTest, ModelsWithTheirOwnWindowVariantGetTheirKind) {
  const struct {
    int internalId;
    DeviceKind kind;
  } cases[] = {
      {0, DeviceKind::MainController},     {10, DeviceKind::MainController},
      {14, DeviceKind::MainController},    {15, DeviceKind::MainControllerLov},
      {16, DeviceKind::MainControllerLov}, {17, DeviceKind::MainController},
      {18, DeviceKind::MainController},    {19, DeviceKind::MainController19},
      {20, DeviceKind::MainController},    {-1, DeviceKind::MainController},
  };
  for (const auto& c : cases) {
    // The internal ID is streamed with each failure because the cases are not traced separately.
    EXPECT_EQ(deviceKindForModel(c.internalId), c.kind) << "InternalID " << c.internalId;
  }
}

}  // namespace
}  // namespace lir
