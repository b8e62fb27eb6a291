// Damaged and hostile project files: every one ends with its own failure
// text through the normal path, never with a crash or a read outside the
// file (the suite runs under the sanitizers too).
#include <gtest/gtest.h>

#include "core/common/Format.h"
#include "core/projectfiles/ProjectFileLayout.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

namespace pf = project_file;

// A small project with every optional section: programs, street lights,
// smart signals, a scheme, adaptive detectors.
std::vector<std::uint8_t> smallFile() {
  // Model 13 is one of the sample models; its origin is marked as coming from a project file.
  TProject project;
  project.AddController(test::sampleModel(13), TModelOrigin::ProjectFile);
  // EXPECT rather than ASSERT here and below, because gtest's fatal assertions can only be used in
  // functions returning void.
  for (int tag : {0, 10, 70}) EXPECT_GE(project.AddGroup(tag), 0);
  EXPECT_NE(project.Phases().WorkPhases().AddPhase(), nullptr);
  EXPECT_NE(project.Cycles().AddCycle(), nullptr);
  // The cycles are switched to the extended year plan and the project option is set too, so the
  // saved file carries both.
  EXPECT_TRUE(project.Cycles().SwitchExpandYearPlan(true));
  project.SetOption(poExpandYearPlan, true);
  project.SetOption(poLedLight, true);
  project.SetOption(poSmartSO, true);
  project.SetOption(poAdaptive, true);
  EXPECT_NE(project.Adaptive().AddDetector(0, 1), nullptr);
  // The scheme label gives the file a non-empty scheme objects section.
  auto label = std::make_unique<TvxTrendLabel>();
  label->SetText("1Т");
  project.Scheme().Add(std::move(label), 0);
  return test::saved(project);
}

// The header field value is used as a seek position, so this returns the 32-bit value stored at
// that field; for a section field that is the section's start in the file.
std::uint32_t fieldOf(const std::vector<std::uint8_t>& file, pf::THeaderField field) {
  ByteReader in(file);
  in.seek(field);
  return in.u32();
}

// Each load uses a fresh project and fresh prompts; the prompts are copied out only when a caller
// asks. An empty returned string means the file opened.
std::string load(const std::vector<std::uint8_t>& file, test::TScriptedPrompts* seen = nullptr) {
  TProject project;
  test::TScriptedPrompts prompts;
  const std::string error = LoadProjectFile(file, project, test::sampleModels(), prompts).Error;
  if (seen != nullptr) *seen = prompts;
  return error;
}

TEST(ProjectFileHostileTest, TheSmallFileItselfOpens) { EXPECT_EQ(load(smallFile()), ""); }

// Every byte, including the two checksum bytes at the end, is flipped with 0x21 in turn; each must
// fail with the checksum text and no other, so the checksum is checked before anything else is
// parsed. ASSERT stops at the first bad position and reports its index.
TEST(ProjectFileHostileTest, AnyChangedByteFailsOnTheChecksum) {
  const std::vector<std::uint8_t> good = smallFile();
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::vector<std::uint8_t> file = good;
    file[i] ^= 0x21;
    ASSERT_EQ(load(file), kChecksumErrorText) << i;
  }
}

// Every prefix shorter than the whole file is tried; with its last bytes no longer the checksum of
// the rest, each must fail on the checksum first.
TEST(ProjectFileHostileTest, ACutFileFailsAtEveryLengthWithOrWithoutAChecksumThatFits) {
  const std::vector<std::uint8_t> good = smallFile();
  for (std::size_t length = 0; length < good.size(); ++length) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_EQ(load(cut), kChecksumErrorText) << length;
    // From here on the checksum would only sit on the whole content again.
    if (length >= good.size() - 2) continue;
    // With a checksum that fits, the cut moves the failure past the checksum check, and the reader
    // must then name a specific problem rather than fall back to the unknown-error text.
    const std::string error = load(test::withChecksum(cut));
    ASSERT_NE(error, "") << length;
    ASSERT_NE(error, kUnknownErrorText) << length;
  }
}

// Each case changes the header or the first controller's model, then recomputes the checksum so
// that the header checks, not the checksum, produce the failure.
TEST(ProjectFileHostileTest, TheHeaderSaysWhatIsWrongOnceTheChecksumFits) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::uint32_t value;
    int width;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"signature", 5, 0x41, 1, kSignatureErrorText},
      {"version 15", 7, 15, 1, NewerVersionText(15)},
      {"header size past the end", 0, 0x00100000, 4, "Размер заголовка (1048576) больше размера файла."},
      {"missing model", 0, 0, 0, sformat(kMissingModelText, 777)},
  };
  // width 1 patches one byte, width 4 a 32-bit field at the offset, and width 0 writes model ID
  // 777 just after the controller section's count byte, where the sample models have no match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> file = smallFile();
    if (c.width == 1) file[c.offset] = static_cast<std::uint8_t>(c.value);
    // The last two bytes are the checksum; only the payload is copied, and withChecksum appends a
    // new one.
    std::vector<std::uint8_t> payload(file.begin(), file.end() - 2);
    ByteWriter patch;
    patch.bytes(payload);
    // Offset 0 holds the header size; 0x00100000 is 1048576, far more than the file's length.
    if (c.width == 4) patch.putU32At(c.offset, c.value);
    if (c.width == 0) patch.putU32At(fieldOf(file, pf::hfControllers) + 1, 777);
    EXPECT_EQ(load(test::withChecksum(patch.take())), c.expected);
  }
  // The version text is also checked as a literal, so the case table does not compare
  // NewerVersionText only with itself.
  EXPECT_EQ(NewerVersionText(15),
            "Версия файла - 15. Файл сохранён в более новой версии конфигуратора.\r\n"
            "Последнюю версию можно скачать с сайта производителя.");
}

// Each section position is pointed at payloadSize, the first byte after the content, and at
// 0x7FFFFFF0, near the top of the signed 32-bit range; both must give the section's own message.
// The three step sections share one name.
TEST(ProjectFileHostileTest, EveryPositionPastTheEndNamesItsSection) {
  const std::vector<std::pair<pf::THeaderField, const char*>> fields = {
      {pf::hfControllers, "Контроллеры"},      {pf::hfGroups, "Сигнальные группы"},
      {pf::hfWorkPhases, "Рабочие фазы"},      {pf::hfCall1Phases, "Фазы ТВП1"},
      {pf::hfCall2Phases, "Фазы ТВП2"},        {pf::hfSpecialPhases, "Спецфазы"},
      {pf::hfPhaseNumbers, "Номера фаз"},      {pf::hfCycles, "Рабочие циклы"},
      {pf::hfPrograms, "Программы"},           {pf::hfDayPlans, "Суточные планы"},
      {pf::hfWeekPlans, "Недельные планы"},    {pf::hfYearPlan, "Годовой план"},
      {pf::hfUnivTimes, "Универсальные промтакты"}, {pf::hfSchemeObjects, "Схема"},
      {pf::hfWorkSteps, "Пропуск шагов"},      {pf::hfCall1Steps, "Пропуск шагов"},
      {pf::hfCall2Steps, "Пропуск шагов"},     {pf::hfAdaptive, "Адаптивное управление"},
      {pf::hfStreetLights, "Светильники"},     {pf::hfSmartSignals, "Умные светофоры"},
  };
  const std::vector<std::uint8_t> good = smallFile();
  const auto payloadSize = static_cast<std::uint32_t>(good.size() - 2);
  for (const auto& [field, section] : fields) {
    for (std::uint32_t pos : {payloadSize, 0x7FFFFFF0u}) {
      SCOPED_TRACE(sformat("%s at %u", section, pos));
      ByteWriter patch;
      patch.bytes(std::span<const std::uint8_t>(good).first(payloadSize));
      patch.putU32At(field, pos);
      EXPECT_EQ(load(test::withChecksum(patch.take())), sformat("Раздел «%s» указывает за конец файла.", section));
    }
  }
  // A picture longer than the file.
  ByteWriter patch;
  patch.bytes(std::span<const std::uint8_t>(good).first(payloadSize));
  // The background is placed at the scheme objects' start with a size of 0xFFFFFFF0, so it starts
  // inside the file but runs past its end; the message then says the section goes beyond the end
  // rather than points past it.
  patch.putU32At(pf::hfBackground, fieldOf(good, pf::hfSchemeObjects));
  patch.putU32At(pf::hfBackgroundSize, 0xFFFFFFF0u);
  EXPECT_EQ(load(test::withChecksum(patch.take())), "Раздел «Схема» выходит за конец файла.");
}

// Each case overwrites one byte at an offset from a section's start in the small file's layout and
// recomputes the checksum, so only the bad index reaches the reader.
TEST(ProjectFileHostileTest, AnIndexOutsideItsListNamesWhatIsMissing) {
  const std::vector<std::uint8_t> good = smallFile();
  const std::uint32_t groups = fieldOf(good, pf::hfGroups);
  const std::uint32_t work = fieldOf(good, pf::hfWorkPhases);
  const std::uint32_t days = fieldOf(good, pf::hfDayPlans);
  const std::uint32_t weeks = fieldOf(good, pf::hfWeekPlans);
  const std::uint32_t year = fieldOf(good, pf::hfYearPlan);
  const std::uint32_t programs = fieldOf(good, pf::hfPrograms);
  // The program section begins with a count byte followed by the 32-bit position of program 0.
  ByteReader table(good);
  table.seek(programs + 1);
  const std::uint32_t program0 = table.u32();
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"slot controller", groups + 2, 5, "Раздел «Сигнальные группы»: контроллер с индексом 5 не существует."},
      {"slot output", groups + 3, 200, "Раздел «Сигнальные группы»: выход с индексом 200 не существует."},
      {"group kind", groups + 1, 13, "Раздел «Сигнальные группы»: неизвестный тип направления 13."},
      {"directions", groups + 16, 2, "Раздел «Сигнальные группы»: направление с индексом 1 не существует."},
      {"phase group", work + 4, 9, "Раздел «Рабочие фазы»: сигнальная группа с индексом 9 не существует."},
      {"phase direction", work + 5, 4, "Раздел «Рабочие фазы»: направление с индексом 4 не существует."},
      {"phase state", work + 6, 6, "Incorrect phase state 6"},
      {"day plan without items", days + 42, 0, "Суточный план 1 не содержит ни одного пункта."},
      {"day plan cycle", days + 51, 7, "Раздел «Суточные планы»: цикл с индексом 7 не существует."},
      {"week plan day plan", weeks + 44, 3, "Раздел «Недельные планы»: суточный план с индексом 3 не существует."},
      {"week day", weeks + 43, 7, "Недельный план 1: неверный день недели 7."},
      {"year plan week plan", year + 9, 1, "Раздел «Годовой план»: недельный план с индексом 1 не существует."},
      {"year plan without items", year, 0, "Годовой план не содержит ни одного пункта."},
      {"call group", pf::hfCall1Group, 1, "Раздел «Фазы ТВП1»: группа 2 не является группой ТВП."},
      {"call group index", pf::hfCall2Group, 9, "Раздел «Фазы ТВП2»: сигнальная группа с индексом 9 не существует."},
      {"program count", programs, 5, kProgramCountText},
      {"program phase", program0 + 5, 9, sformat(kProgramPhaseText, 9, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> file = good;
    file[c.at] = c.value;
    // The call group fields are 32-bit header values; the byte written is followed by three zeroed
    // bytes so the rest of the field is zero. Index 1 is shown as group 2 in the message.
    if (c.at == pf::hfCall1Group || c.at == pf::hfCall2Group) {
      std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(c.at) + 1, 3, 0);
    }
    test::fixChecksum(file);
    EXPECT_EQ(load(file), c.expected);
  }
}

// A work step section whose count (3) differs from the number of work phases is ignored as a
// whole: the load still succeeds, and the step that was set on the one phase comes back cleared.
TEST(ProjectFileHostileTest, AStepSetCountThatDiffersLeavesEveryStepSetAlone) {
  TProject original;
  original.AddController(test::sampleModel(13), TModelOrigin::ProjectFile);
  ASSERT_GE(original.AddGroup(0), 0);
  ASSERT_NE(original.Phases().WorkPhases().AddPhase(), nullptr);
  original.Phases().WorkPhases().Item(0)->SetSkipStep(0, true);
  std::vector<std::uint8_t> file = test::saved(original);
  file[fieldOf(file, pf::hfWorkSteps)] = 3;
  test::fixChecksum(file);
  TProject read;
  TSilentPrompts prompts;
  ASSERT_EQ(LoadProjectFile(file, read, test::sampleModels(), prompts).Error, "");
  EXPECT_EQ(read.Phases().WorkPhases().Item(0)->SkipSteps(), 0u);
}

}  // namespace
}  // namespace lir
