// Sections whose bytes are worth checking one by one: the output-block record
// of our own, the day-plan times of every minute, the street-light rows and
// the options word.
#include <gtest/gtest.h>

#include "core/common/DayTime.h"
#include "core/projectfiles/OutputBlockRecord.h"
#include "core/projectfiles/ProjectFileLayout.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

namespace pf = project_file;

// The header field's enum value is used as a byte position in the file, and the 32-bit value found
// there is what the tests below treat as the offset where that field's section starts.
std::uint32_t fieldOf(const std::vector<std::uint8_t>& file, pf::THeaderField field) {
  ByteReader in(file);
  in.seek(field);
  return in.u32();
}

// A ЛОВ-1 project (12 channels a block) whose one block has channel 1 on the
// controller's third output with a brightness mark.
void fillOutputBlocks(TProject& project) {
  // The controller has to be added first, because SetChannel below takes one of this controller's
  // outputs, and the record names a channel's output by controller and output index.
  project.AddController(test::sampleModel(15), TModelOrigin::ProjectFile);
  TPRASettings& pra = project.Pra();
  // Block 0, channel 1 gets the output at index 2, so the record's bytes for channel 1 are
  // controller 0 and output 2.
  pra.SetChannel(0, 1, project.Controllers().Items(0)->Outputs().Items(2));
  // ASSERT inside a void helper only returns from the helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  ASSERT_TRUE(pra.SetBrightness(0, 1, 1));
  // Each setter from here on feeds one field of the record; blocks allowed to fail and day
  // brightness are never set, so the expected bytes hold their defaults, 0 and 100.
  pra.SetTimeZoneOffset(180);
  pra.SetSummerTimeType(1);
  pra.SetLongitude(73);
  pra.SetLatitude(-55);
  pra.SetHorizon(-6);
  pra.SetBrightnessNight(30);
  pra.SetCity("Омск");
}

// Serves both ways: the exact bytes WriteOutputBlockRecord must produce for fillOutputBlocks, and
// the input ReadOutputBlockRecord must parse back into the same settings.
const std::vector<std::uint8_t> kOutputBlockRecord = {
    'P', 'R', 'A', '1',  // tag
    0x01,                // record version
    0x0C,                // 12 channels a block
    0x01,                // one block
    0xFF, 0xFF, 0x00,    // channel 0: no output, brightness 0
    0x00, 0x02, 0x01,    // channel 1: controller 0, output 2, brightness 1
    0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00,
    0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00,  // channels 2..11
    0xB4, 0x00,              // time zone +180 minutes
    0x01,                    // summer-time type
    0x00,                    // blocks allowed to fail
    0x49, 0x00,              // longitude 73
    0xC9, 0xFF,              // latitude -55
    0xFA, 0xFF,              // horizon -6
    0x1E,                    // night 30 %
    0x64,                    // day 100 %
    0x04, 0xCE, 0xEC, 0xF1, 0xEA,  // "Омск" in Windows-1251
};

// Writing is checked byte for byte; reading starts from a fresh project that gets the same
// controller model, so that the channel's output reference has something to resolve to.
TEST(ProjectFileSectionsTest, TheOutputBlockRecordHasItsHandWrittenBytes) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(fillOutputBlocks(project));
  ByteWriter out;
  WriteOutputBlockRecord(out, project);
  EXPECT_EQ(out.data(), kOutputBlockRecord);

  TProject read;
  read.AddController(test::sampleModel(15), TModelOrigin::ProjectFile);
  ByteReader in(kOutputBlockRecord);
  std::string warning;
  // The function returns an error text, empty on success, and reports a non-fatal problem through
  // the separate warning argument.
  ASSERT_EQ(ReadOutputBlockRecord(in, read, warning), "");
  EXPECT_EQ(warning, "");
  // atEnd shows the reader consumed the whole record and no more.
  EXPECT_TRUE(in.atEnd());
  // This compares pointers, so channel 1 must resolve to the very output object owned by the read
  // project's controller.
  EXPECT_EQ(read.Pra().Block(0).Channel(1), read.Controllers().Items(0)->Outputs().Items(2));
  EXPECT_EQ(read.Pra().Block(0).Brightness(1), 1);
  EXPECT_EQ(read.Pra().Latitude(), -55);
  EXPECT_EQ(read.Pra().City(), "Омск");
}

// The section's tag is changed from "PRA1" to "PRA0", and the load must still succeed, give one
// warning and leave the output-block settings at their defaults.
TEST(ProjectFileSectionsTest, AnOutputBlockSectionWithoutTheTagReadsAsDefaultsWithAWarning) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(fillOutputBlocks(project));
  std::vector<std::uint8_t> file = test::saved(project);
  const std::uint32_t pos = fieldOf(file, pf::hfOutputBlocks);
  // A zero offset would mean the saved file has no output-block section at all.
  ASSERT_GT(pos, 0u);
  // The tag is checked before it is changed, so a shift in the layout fails here rather than as a
  // puzzling warning later.
  ASSERT_EQ(std::vector<std::uint8_t>(file.begin() + pos, file.begin() + pos + 4), (std::vector<std::uint8_t>{'P', 'R', 'A', '1'}));
  file[pos + 3] = '0';
  // The CRC is recomputed over the altered bytes, so the tag is the only thing in the file that no
  // longer matches.
  test::fixChecksum(file);
  TProject read;
  test::TScriptedPrompts prompts;
  ASSERT_EQ(LoadProjectFile(file, read, test::sampleModels(), prompts).Error, "");
  EXPECT_EQ(prompts.Warnings, std::vector<std::string>{kOutputBlocksUnknownWarning});
  // A block is still present, but none of what the record held: channel 1 has no output, the city
  // is empty and night brightness is the class default.
  ASSERT_EQ(read.Pra().BlockCount(), 1);
  EXPECT_EQ(read.Pra().Block(0).Channel(1), nullptr);
  EXPECT_EQ(read.Pra().City(), "");
  EXPECT_EQ(read.Pra().BrightnessNight(), TPRASettings::kDefaultBrightnessNight);
}

TEST(ProjectFileSectionsTest, DayPlanTimesOfEveryMinuteAbsoluteAndRelative) {
  // The whole test runs twice with the parity swapped, so every minute of the day is written both
  // as an absolute and as a relative time.
  for (bool evenAbsolute : {true, false}) {
    TProject project;
    TDayPlans& plans = project.DayPlans();
    constexpr int kPerPlan = 80;
    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
      // Minutes come in order, so plan p is created exactly when minute p*80 is reached and
      // plans.Count() is never more than one behind p.
      const int p = minute / kPerPlan;
      TDayPlan* plan = p < plans.Count() ? plans.Plan(p) : plans.NewDayPlan();
      ASSERT_NE(plan, nullptr);
      // The first minute of each plan reuses the item every plan starts with; the others are
      // appended after the last item, e.g. minute 81 is p 1, index 1.
      TDayPlanItem* item = minute % kPerPlan == 0 ? plan->DayItem(0) : plan->InsertItemAfter(plan->Count() - 1);
      ASSERT_NE(item, nullptr) << minute;
      item->SetTime(minute);
      // With evenAbsolute true, even minutes are absolute and odd ones relative; the second pass
      // flips this.
      item->AbsoluteTime = (minute % 2 == 0) == evenAbsolute;
    }
    const std::vector<std::uint8_t> file = test::saved(project);
    ByteReader in(file);
    in.seek(fieldOf(file, pf::hfDayPlans));
    // The day-plan section opens with a one-byte plan count, then each plan has a fixed-size name
    // and a one-byte item count.
    ASSERT_EQ(in.u8(), kMinutesPerDay / kPerPlan);
    for (int p = 0; p < kMinutesPerDay / kPerPlan; ++p) {
      in.skip(pf::kPlanNameSize);
      ASSERT_EQ(in.u8(), kPerPlan);
      for (int i = 0; i < kPerPlan; ++i) {
        const int minute = p * kPerPlan + i;
        const bool absolute = (minute % 2 == 0) == evenAbsolute;
        // hours/24 + minutes/1440, and one whole day more for a relative time.
        const double expected = minute / 60 / 24.0 + minute % 60 / 1440.0 + (absolute ? 0.0 : 1.0);
        // Worked example for minute 90, relative: 90/60 is 1, giving 1/24, plus 30/1440, which is
        // 0.0625, plus 1.0, which is 1.0625. The minute/60 is integer division on purpose.
        ASSERT_EQ(in.f64(), expected) << minute;
        // Each time is followed by one cycle byte; no item here was given a cycle, and every one
        // is expected to carry kFileOffCycle.
        ASSERT_EQ(in.u8(), pf::kFileOffCycle);
      }
    }
    TProject read;
    TSilentPrompts prompts;
    ASSERT_EQ(LoadProjectFile(file, read, test::sampleModels(), prompts).Error, "");
    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
      // Items are found again by the same plan and item index they were built with, so the read
      // must keep both the split into plans and the item order.
      const TDayPlanItem& item = *read.DayPlans().Plan(minute / kPerPlan)->DayItem(minute % kPerPlan);
      ASSERT_EQ(item.Time(), minute);
      ASSERT_EQ(item.AbsoluteTime, (minute % 2 == 0) == evenAbsolute) << minute;
    }
  }
}

TEST(ProjectFileSectionsTest, StreetLightsHaveOneRowPerLightAndAShortSectionStillOpens) {
  TProject project;
  project.AddController(test::sampleModel(14), TModelOrigin::ProjectFile);
  // Of these four groups, the three with tag 70 become street-light rows, as the 12-byte section
  // checked below shows; the tag 0 group gives no row.
  for (int tag : {70, 0, 70, 70}) ASSERT_GE(project.AddGroup(tag), 0);
  project.SetOption(poLedLight, true);
  // Flags are indexed by light row, not by group: index 2 is the third light, the one from the
  // last group.
  project.StreetLights().SetFlags(0, {true, false, false, true});
  project.StreetLights().SetFlags(2, {false, true, true, false});
  std::vector<std::uint8_t> file = test::saved(project);
  const std::uint32_t pos = fieldOf(file, pf::hfStreetLights);
  // Three lights, the last section before the checksum.
  ASSERT_EQ(file.size() - 2 - pos, 12u);
  // Each light takes four bytes, one per flag, 1 for true, in row order.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + pos, file.end() - 2),
            (std::vector<std::uint8_t>{1, 0, 0, 1, /* second light, no flag */ 0, 0, 0, 0, 0, 1, 1, 0}));

  // A writer that gave rows to fewer lights: only the rows that are there.
  file.resize(file.size() - 2 - 8);
  // The resize dropped the two CRC bytes and the last 8 row bytes, so only the first light's row
  // remains; withChecksum then appends a CRC for the shorter file.
  file = test::withChecksum(file);
  TProject read;
  TSilentPrompts prompts;
  ASSERT_EQ(LoadProjectFile(file, read, test::sampleModels(), prompts).Error, "");
  // The light count still comes out as 3, so it follows the groups and not the length of the
  // section.
  ASSERT_EQ(read.StreetLights().Count(), 3);
  EXPECT_EQ(read.StreetLights().Flags(0), (TStreetLightFlags{true, false, false, true}));
  // A light whose row is missing from the file reads as all flags false.
  EXPECT_EQ(read.StreetLights().Flags(2), (TStreetLightFlags{}));
}

// Each pair is checked in both directions, so a bit missing from either mapping or two options
// sharing a bit would fail.
TEST(ProjectFileSectionsTest, TheOptionsWordKeepsTheFileBitOrder) {
  // File bit, project option, from the table of the format.
  const std::vector<std::pair<std::uint16_t, TProjectOption>> table = {
      {0x0001, poQuickCall},      {0x0002, poSmartSO},       {0x0004, poQuickStart},   {0x0008, poCalcTProm},
      {0x0020, poSeasonTimeOff},  {0x0040, poOffFilterASUDD}, {0x0080, poSaveBitDU},   {0x0100, poAssUdSystem},
      {0x0200, poSpecPhases},     {0x0400, poLampsHeating},  {0x0800, poExpandYearPlan}, {0x1000, poAdaptive},
      {0x4000, poLedLight},
  };
  for (const auto& [bit, option] : table) {
    EXPECT_EQ(pf::fileOptionsOf(option), bit);
    EXPECT_EQ(pf::projectOptionsOf(bit), option);
  }
  // The three bits absent from the table are set together and must map to no option at all.
  EXPECT_EQ(pf::projectOptionsOf(0x0010 | 0x2000 | 0x8000), 0) << "bits always 0 mean nothing";
}

// The saved project only has a special phase and never sets the two options; a normal load turns
// both on, while a restoring load leaves them off.
TEST(ProjectFileSectionsTest, SpecialPhasesInAFileSwitchTheirOptionsOnUnlessRestoring) {
  TProject project;
  project.AddController(test::sampleModel(14), TModelOrigin::ProjectFile);
  ASSERT_NE(project.Phases().SpecialPhases().AddPhase(), nullptr);
  const std::vector<std::uint8_t> file = test::saved(project);
  for (bool restore : {false, true}) {
    TProject read;
    TSilentPrompts prompts;
    TProjectFileLoadOptions options;
    options.Restore = restore;
    ASSERT_EQ(LoadProjectFile(file, read, test::sampleModels(), prompts, options).Error, "");
    EXPECT_EQ(read.HasOption(poCalcTProm), !restore);
    EXPECT_EQ(read.HasOption(poSpecPhases), !restore);
  }
}

TEST(ProjectFileSectionsTest, TextFieldsAreNormalisedOnReading) {
  // The input has two leading spaces, three between the words and one trailing; the result keeps a
  // single space and trims both ends.
  EXPECT_EQ(pf::normalizedFileText("\x20\x20\xCD\xEE\xE2\xFB\xE9\x20\x20\x20\xEF\xE5\xF0\xE5\xEA\xF0\xE5\xF1\xF2\xEE\xEA\x20"),
            "Новый перекресток");
  // The explicit length keeps the embedded NUL and the character after it in the input. Everything
  // from the NUL on is dropped, CR LF comes out as CR, and the newline, space and CR before c come
  // out as one newline.
  EXPECT_EQ(pf::normalizedFileText(std::string("a\r\nb\n \rc\0d", 11)), "a\rb\nc");
}

}  // namespace
}  // namespace lir
