// Files of the versions before 14, written out byte by byte from the layout
// tables: the short header with its 41-byte name, the header sizes that
// decide which fields exist, 2-byte phase entries, the old output numbering
// with its question, and the reserve cycle a version-8 file lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"
#include "core/projectfiles/ProjectFileLayout.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

namespace pf = project_file;

// Models of the old numbering's table: internal ID 0 (16 outputs) and 9,
// which the table has no row for.
const TLIRModelList& oldModels() {
  static const std::unique_ptr<TLIRModelList> list = [] {
    auto models = std::make_unique<TLIRModelList>();
    for (int id : {0, 9}) {
      TLIRModelData data;
      data.InternalID = id;
      data.Family = 3;
      data.Description = sformat("old %d", id);
      data.Flags = mfYearPlan;
      data.MaxWorkCycles = 16;
      data.MaxDayplanItems = 84;
      data.MaxYearplanItems = 63;
      for (int o = 0; o < 32; ++o) data.Outputs.push_back({sformat("Выход %d", o + 1), 1u << o, 3});
      models->Add(std::make_unique<TLIRModel>(data));
    }
    return models;
  }();
  return *list;
}

// An old file: the 169-byte header of versions 1 to 13, of which the first
// `headerSize` bytes count, then the sections at the positions the test
// records.
class TOldFile {
 public:
  TOldFile(int version, std::uint32_t headerSize) {
    out_.u32(headerSize);
    out_.bytes(pf::kSignature);
    out_.u8(static_cast<std::uint8_t>(version));
    out_.u8(1);                                        // system identifier
    out_.text(utf8ToCp1251("  Старый   перекресток "), pf::kOldNameSize);  // normalised on reading
    out_.zeros(pf::kOldHeaderSize - out_.position());
  }
  ByteWriter& out() { return out_; }
  // The section starts here.
  void Mark(pf::THeaderField field) { Put32(field, static_cast<std::uint32_t>(out_.position())); }
  void Put32(pf::THeaderField field, std::uint32_t value) { out_.putU32At(pf::oldOffset(field), value); }
  void Put16(pf::THeaderField field, std::uint16_t value) { out_.putU16At(pf::oldOffset(field), value); }
  void Put8(pf::THeaderField field, std::uint8_t value) { out_.putU8At(pf::oldOffset(field), value); }
  std::size_t Pos(pf::THeaderField field) const {
    ByteReader in(out_.data());
    in.seek(pf::oldOffset(field));
    return in.u32();
  }
  std::vector<std::uint8_t> Bytes() const { return test::withChecksum(out_.data()); }

 private:
  ByteWriter out_;
};

// One controller of model 0; a vehicle group and a pedestrian group; two work
// phases with one open direction each; one ТВП1 phase; a special phase; one
// cycle; one item per plan. Every section the largest old header names.
TOldFile oldFile(int version, std::uint32_t headerSize) {
  TOldFile file(version, headerSize);
  ByteWriter& out = file.out();
  const bool entries3 = version >= pf::kSinceNextPhaseHead;

  file.Mark(pf::hfControllers);
  out.u8(1);
  out.i32(0);  // internal ID
  out.u8(1);   // lamps option off

  file.Mark(pf::hfGroups);
  out.u8(3);
  // Vehicle group: slots к ж з on old outputs 1, 6 and 20 (20 has no new place).
  out.u8(0);
  for (int pair : {1, 6, 20, -1, -1, -1, -1}) {
    out.u8(pair < 0 ? 0xFF : 0);
    out.u8(pair < 0 ? 0xFF : static_cast<std::uint8_t>(pair));
  }
  out.u8(1);
  for (int t : {0, 0, 4, 3, 0, 0, 0, 2, 1, 0, 0, 0}) out.u8(static_cast<std::uint8_t>(t));
  out.u8(1);  // red control
  out.u8(0);  // green control
  out.zeros(6);
  // Pedestrian group with green blinking: к on old 2, з on old 3.
  out.u8(2);
  for (int pair : {2, -1, 3, -1, -1, -1, -1}) {
    out.u8(pair < 0 ? 0xFF : 0);
    out.u8(pair < 0 ? 0xFF : static_cast<std::uint8_t>(pair));
  }
  out.u8(1);
  out.zeros(20);
  // Call group, no outputs.
  out.u8(8);
  for (int i = 0; i < 14; ++i) out.u8(0xFF);
  out.u8(1);
  out.zeros(20);

  const auto phase = [&](int tmin, int group, bool head3, bool entry3) {
    out.u8(static_cast<std::uint8_t>(tmin));
    out.u8(1);
    if (head3) out.u8(0);  // next phase: the start-up КК
    out.u8(static_cast<std::uint8_t>(group));
    out.u8(0);
    if (entry3) out.u8(0);  // green
  };
  file.Mark(pf::hfWorkPhases);
  out.u8(2);
  phase(5, 0, entries3, entries3);
  phase(6, 1, entries3, entries3);
  file.Mark(pf::hfCall1Phases);
  out.u8(1);
  phase(7, 1, entries3, entries3);
  file.Mark(pf::hfCall2Phases);
  out.u8(0);
  file.Mark(pf::hfSpecialPhases);
  out.u8(1);
  phase(8, 0, version >= pf::kSinceSpecialNextPhaseHead, entries3);
  file.Mark(pf::hfPhaseNumbers);
  out.u8(4);
  for (int n : {1, 2, 3, 4}) out.u8(static_cast<std::uint8_t>(n));

  file.Mark(pf::hfCycles);
  out.u8(1);
  out.text(utf8ToCp1251("Основной"), pf::kPlanNameSize);
  out.u8(20);
  out.u8(25);
  file.Mark(pf::hfPrograms);
  out.u8(1);
  out.u32(static_cast<std::uint32_t>(out.position() + 4));
  out.u8(2);     // steps
  out.i16(0);    // offset
  out.i16(21);   // phase 2 first, so the cycle is no reserve cycle
  out.u8(2);
  out.i16(26);
  out.u8(1);
  file.Mark(pf::hfDayPlans);
  out.u8(1);
  out.text(utf8ToCp1251("Суточный"), pf::kPlanNameSize);
  out.u8(1);
  out.f64(0.0);
  out.u8(0);
  file.Mark(pf::hfWeekPlans);
  out.u8(1);
  out.text(utf8ToCp1251("Недельный"), pf::kPlanNameSize);
  out.u8(1);
  out.u8(0);
  out.u8(0);
  file.Mark(pf::hfYearPlan);
  out.u8(1);
  out.f64(36526.0);
  out.u8(0);
  file.Mark(pf::hfUnivTimes);
  out.u8(1);
  out.u8(1);
  for (int t : {0, 0, 5, 4, 1, 0, 0, 0, 0, 0, 0, 0}) out.u8(static_cast<std::uint8_t>(t));
  file.Mark(pf::hfBackground);
  file.Put32(pf::hfBackgroundSize, 6);
  out.bytes(std::string_view("GIF89a"));
  file.Mark(pf::hfSchemeObjects);
  out.i32(1);    // one group
  out.i32(0);    // its row
  out.i32(1);    // one object
  out.i16(200);  // a label at (5, 6) reading "OBJ"
  out.i32(5);
  out.i32(6);
  out.u8(3);
  out.bytes(std::string_view("OBJ"));
  file.Mark(pf::hfWorkSteps);
  out.u8(2);
  out.u32(0xFFFFFFFF);  // the steps the phase has stay, the others go
  out.u32(0);
  file.Mark(pf::hfCall1Steps);
  out.u8(3);
  out.u32(0);
  out.u32(1);
  out.u32(0);
  file.Mark(pf::hfCall2Steps);
  out.u8(2);
  out.u32(0);
  out.u32(0);

  // Options: quick start, universal transitions, extended year plan.
  file.Put16(pf::hfOptions, 0x0004 | 0x0008 | 0x0800);
  file.Put8(pf::hfAllRedTime, 5);
  file.Put32(pf::hfCall1Group, 2);
  file.Put32(pf::hfCall2Group, 0xFFFFFFFF);
  return file;
}

std::string slotText(const TProject& project, int group, int slot) {
  const TControllerOutput* output = project.Groups().Items(group)->SlotOutput(slot);
  return output == nullptr ? "none" : std::to_string(output->Controller().Outputs().IndexOf(output));
}

struct TRenumberCase {
  const char* name;
  bool noAsk;
  bool answer;
  bool asked;
  bool renumbered;
};

class ProjectFileRenumberTest : public ::testing::TestWithParam<TRenumberCase> {};

TEST_P(ProjectFileRenumberTest, AnOldHeaderAsksAndRenumbersOnlyWithYesOrNoAskAboutFix) {
  const TRenumberCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = oldFile(8, 101).Bytes();
  TProject project;
  test::TScriptedPrompts prompts;
  prompts.Answer = c.answer;
  TProjectFileLoadOptions options;
  options.NoAskAboutFix = c.noAsk;
  const TProjectFileLoadResult result = LoadProjectFile(bytes, project, oldModels(), prompts, options);
  ASSERT_EQ(result.Error, "");
  EXPECT_EQ(result.OutputsRenumbered, c.renumbered);
  if (c.asked) {
    EXPECT_EQ(prompts.Questions, (std::vector<std::string>{"Проект «  Старый   перекресток » создан в старой версии "
                                                           "конфигуратора.\r\nИсправить таблицу выходов?"}));
  } else {
    EXPECT_TRUE(prompts.Questions.empty());
  }
  EXPECT_EQ(prompts.Warnings, c.renumbered ? std::vector<std::string>{kCheckOutputsWarning} : std::vector<std::string>{});
  // Old outputs 1, 6, 20 and 2, 3: new 3, 1, none and 6, 9.
  const std::vector<std::string> expected =
      c.renumbered ? std::vector<std::string>{"3", "1", "none", "6", "9"} : std::vector<std::string>{"1", "6", "20", "2", "3"};
  EXPECT_EQ((std::vector<std::string>{slotText(project, 0, osRed), slotText(project, 0, osYellow),
                                      slotText(project, 0, osGreen), slotText(project, 1, osRed),
                                      slotText(project, 1, osGreen)}),
            expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ProjectFileRenumberTest,
    ::testing::Values(TRenumberCase{"Yes", false, true, true, true}, TRenumberCase{"No", false, false, true, false},
                      TRenumberCase{"NoAskAboutFix", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFileOldVersionsTest, AModelWithoutARenumberingRowLeavesTheSlotsEmpty) {
  TOldFile file = oldFile(8, 101);
  file.out().putU32At(file.Pos(pf::hfControllers) + 1, 9);
  TProject project;
  TSilentPrompts prompts;
  TProjectFileLoadOptions options;
  options.NoAskAboutFix = true;
  ASSERT_EQ(LoadProjectFile(file.Bytes(), project, oldModels(), prompts, options).Error, "");
  for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(slotText(project, 0, slot), "none") << slot;
}

// What each header size lets the reader see of the same file.
struct TThresholdCase {
  std::uint32_t headerSize;
  bool background, objects, options, special, call2Linked, univTimes, workSteps, callSteps;
};

class ProjectFileHeaderSizeTest : public ::testing::TestWithParam<TThresholdCase> {};

TEST_P(ProjectFileHeaderSizeTest, FieldsBeyondTheStoredHeaderAreAbsent) {
  const TThresholdCase& c = GetParam();
  TProject project;
  test::TScriptedPrompts prompts;
  ASSERT_EQ(LoadProjectFile(oldFile(13, c.headerSize).Bytes(), project, oldModels(), prompts).Error, "");
  EXPECT_EQ(prompts.Questions.size(), c.special ? 0u : 1u);
  EXPECT_EQ(project.Name, "Старый перекресток");
  EXPECT_EQ(project.Scheme().Background().size(), c.background ? 6u : 0u);
  // The objects block runs up to the next position the header records; what
  // follows its groups there is no trailer of allowed pairs.
  const TSchemeModel& scheme = project.Scheme();
  ASSERT_EQ(scheme.ObjectCount(), c.objects ? 1 : 0);
  if (c.objects) {
    EXPECT_EQ(dynamic_cast<const TvxTrendLabel&>(*scheme.Object(0)).Text(), "OBJ");
    EXPECT_EQ(scheme.RowOf(scheme.Object(0)), 0);
    EXPECT_TRUE(scheme.AllowedPairs().empty());
  }
  EXPECT_EQ(project.HasOption(poQuickStart), c.options);
  EXPECT_EQ(project.AllRedTime(), c.options ? 5 : TProject::kDefaultAllRedTime);
  EXPECT_EQ(project.Phases().SpecialPhases().Count(), c.special ? 1 : 0);
  // A special phase switches the universal transitions and the special phases on.
  EXPECT_EQ(project.HasOption(poSpecPhases), c.special);
  EXPECT_EQ(project.Phases().Call1Phases().CallGroup(), project.Groups().Items(2)) << "linked by index or by search";
  EXPECT_EQ(project.Groups().Items(0)->Trends().Items(0)->GetUnivTime(2), c.univTimes ? 5 : 0);
  // Of all the steps set, only the main step and the transition steps the
  // phase has stay.
  const TPhase& first = *project.Phases().WorkPhases().Item(0);
  const std::uint32_t existing = (1u << (first.TPromTimes().Count() + 1)) - 1;
  EXPECT_LT(existing, 0xFFu);
  EXPECT_EQ(first.SkipSteps(), c.workSteps ? existing : 0u);
  EXPECT_EQ(project.Phases().Call1Phases().Item(1)->SkipSteps(), c.callSteps ? 0x1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ProjectFileHeaderSizeTest,
    ::testing::Values(TThresholdCase{93, false, false, false, false, false, false, false, false},
                      TThresholdCase{94, true, false, false, false, false, false, false, false},
                      TThresholdCase{98, true, true, false, false, false, false, false, false},
                      TThresholdCase{101, true, true, true, false, false, false, false, false},
                      TThresholdCase{109, true, true, true, true, false, false, false, false},
                      TThresholdCase{121, true, true, true, true, true, false, false, false},
                      TThresholdCase{125, true, true, true, true, true, true, false, false},
                      TThresholdCase{129, true, true, true, true, true, true, true, false},
                      TThresholdCase{137, true, true, true, true, true, true, true, true},
                      TThresholdCase{169, true, true, true, true, true, true, true, true}),
    [](const auto& info) { return std::to_string(info.param.headerSize); });

TEST(ProjectFileOldVersionsTest, TwoByteEntriesOpenTheListedDirections) {
  TProject project;
  TSilentPrompts prompts;
  ASSERT_EQ(LoadProjectFile(oldFile(9, 169).Bytes(), project, oldModels(), prompts).Error, "");
  const TPhaseList& work = project.Phases().WorkPhases();
  ASSERT_EQ(work.Count(), 2);
  const TTrend& vehicle = *project.Groups().Items(0)->Trends().Items(0);
  const TTrend& walker = *project.Groups().Items(1)->Trends().Items(0);
  EXPECT_EQ(work.Item(0)->GetState(vehicle), psGreen);
  EXPECT_EQ(work.Item(0)->GetState(walker), psRed);
  // Kind 2 (pedestrian with green blinking) opens blinking.
  EXPECT_EQ(work.Item(1)->GetState(walker), psGreenBlinking);
  EXPECT_EQ(work.Item(1)->MinDuration(), 6);
}

TEST(ProjectFileOldVersionsTest, VersionEightGetsAReserveCycleInFrontOfItsPrograms) {
  for (int version : {8, 13}) {
    SCOPED_TRACE(version);
    TProject project;
    TSilentPrompts prompts;
    ASSERT_EQ(LoadProjectFile(oldFile(version, 169).Bytes(), project, oldModels(), prompts).Error, "");
    const TWorkCycles& cycles = project.Cycles();
    ASSERT_TRUE(project.HasOption(poExpandYearPlan));
    // Version 13: the first program runs phase 2 before phase 1, so it is no
    // reserve cycle either.
    ASSERT_EQ(cycles.Count(), 2);
    EXPECT_EQ(cycles.Cycle(0)->Name(), "Резервный цикл");
    EXPECT_TRUE(cycles.RunsAllWorkPhases(*cycles.Cycle(0)));
    EXPECT_EQ(cycles.Cycle(1)->Name(), "Основной");
    ASSERT_EQ(cycles.Cycle(1)->Count(), 2);
    EXPECT_EQ(cycles.Cycle(1)->Phase(0)->Phase()->Number(), 2);
    EXPECT_EQ(cycles.Cycle(1)->Phase(0)->Duration(), 21);
    EXPECT_EQ(project.DayPlans().Plan(0)->DayItem(0)->Cycle(), cycles.Cycle(1)) << "the plan keeps its cycle";
  }
}

TEST(ProjectFileOldVersionsTest, NumbersOutOfOrderAreNormalisedWithAWarning) {
  for (const auto& [numbers, warned] : {std::pair{std::vector<int>{1, 2, 3, 4}, false},
                                        std::pair{std::vector<int>{2, 1, 3, 4}, true},
                                        std::pair{std::vector<int>{1, 2, 3, 13}, true}}) {
    TOldFile file = oldFile(13, 169);
    const std::size_t at = file.Pos(pf::hfPhaseNumbers);
    for (std::size_t i = 0; i < numbers.size(); ++i) file.out().putU8At(at + 1 + i, static_cast<std::uint8_t>(numbers[i]));
    TProject project;
    test::TScriptedPrompts prompts;
    ASSERT_EQ(LoadProjectFile(file.Bytes(), project, oldModels(), prompts).Error, "");
    EXPECT_EQ(prompts.Warnings, warned ? std::vector<std::string>{kNormalizedNumbersWarning} : std::vector<std::string>{});
    EXPECT_TRUE(project.Phases().NumbersNormal());
  }
}

}  // namespace
}  // namespace lir
