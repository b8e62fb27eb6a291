// The configuration image beyond the whole-image examples: the rules that
// show in one field or one record, the refusals with their texts, and the
// final checks and fill.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/configuration/ImageError.h"
#include "core/configuration/ImageFinish.h"
#include "tests/core/configuration/ImageTestSupport.h"

namespace lir::test {
namespace {

constexpr std::uint16_t kOptions = poSeasonTimeOff;

std::size_t u16At(const Bytes& image, std::size_t at) {
  return static_cast<std::size_t>(image.at(at) | image.at(at + 1) << 8);
}
std::uint32_t u32At(const Bytes& image, std::size_t at) {
  return static_cast<std::uint32_t>(image.at(at) | image.at(at + 1) << 8 | image.at(at + 2) << 16) |
         static_cast<std::uint32_t>(image.at(at + 3)) << 24;
}

// A record's fields as the controller reads them.
struct RecordView {
  const Bytes& image;
  std::size_t at;
  int length() const { return image.at(at); }
  int type() const { return image.at(at + 1); }
  std::uint32_t on() const { return u32At(image, at + 2); }
  std::uint32_t steady() const { return u32At(image, at + 6); }
  std::size_t next() const { return u16At(image, at + 10); }
  std::size_t altNext() const { return u16At(image, at + 12); }
  std::size_t call1Next() const { return u16At(image, at + 14); }
  int duration() const { return image.at(at + 16); }
};

constexpr std::size_t kStartRecordField = 13;
constexpr std::size_t kStartStepsField = 11;
constexpr std::size_t kYearPlanField = 7;

// With quick start the КК record leads straight to the first work phase.
RecordView firstWorkPhase(const Bytes& image) {
  const RecordView start{image, u16At(image, kStartRecordField)};
  const RecordView allRed{image, start.next()};
  return {image, allRed.next()};
}

// The vehicle group of the smaller tests: к, ж, з on outputs 1..3.
TTrendGroup& addVehicle(TImageProject& p) {
  return p.addGroup(TGroupClass::Transport, {{osRed, 0}, {osYellow, 1}, {osGreen, 2}});
}

TEST(ImageBuilderTest, OneWorkPhaseRunsIntoItselfAndLeavesIntoTheStartUpSteps) {
  TImageProject p;
  addVehicle(p);
  const Bytes image = p.bytes(kOptions | poQuickStart);
  const RecordView f1 = firstWorkPhase(image);
  EXPECT_EQ(f1.type(), 1);
  EXPECT_EQ(f1.next(), f1.at);
  EXPECT_EQ(f1.altNext(), u16At(image, kStartStepsField));
}

TEST(ImageBuilderTest, ThirteenPhasesCountAsSixteen) {
  TImageProject p;
  addVehicle(p);
  for (int i = 1; i < 13; ++i) ASSERT_NE(p.work().AddPhase(), nullptr);
  ASSERT_EQ(p.phase(12).Number(), 16);
  EXPECT_EQ(p.bytes(kOptions).at(15), 16);
}

// Phase states 4 and 5 in a normal phase (an arrow switched off, a vehicle
// head flashing yellow) light and blink as the signals 10 and 11.
TEST(ImageBuilderTest, FlashingAndOffStatesInANormalPhase) {
  TImageProject p;
  TTrendGroup& vehicle = addVehicle(p);
  TTrendGroup& arrow = p.addGroup(TGroupClass::Arrow, {{osRed, 3}, {osGreen, 4}});
  p.phase(0).SetState(p.trendOf(vehicle), psYellowFlashing);
  p.phase(0).SetState(p.trendOf(arrow), psOff);
  ASSERT_EQ(p.phase(0).PhaseType(), ptNormal);

  const Bytes image = p.bytes(kOptions | poQuickStart);
  const RecordView f1 = firstWorkPhase(image);
  EXPECT_EQ(f1.on(), 0x02u);      // the yellow lamp; the arrow dark
  EXPECT_EQ(f1.steady(), 0x00u);  // and the yellow blinks
}

// The whole-phase masks: ЖМ flashes every vehicle yellow, ОС lights nothing.
TEST(ImageBuilderTest, YellowFlashingAndOffPhaseTypes) {
  TImageProject p;
  TTrendGroup& vehicle = addVehicle(p);
  p.addGroup(TGroupClass::Transport, {{osRed, 3}, {osYellow, 4}, {osGreen, 5}});
  p.phase(0).SetState(p.trendOf(vehicle), psGreen);
  p.phase(0).SetPhaseType(ptYellowFlashing);
  const Bytes flashing = p.bytes(kOptions | poQuickStart);
  EXPECT_EQ(firstWorkPhase(flashing).on(), 0x12u);
  EXPECT_EQ(firstWorkPhase(flashing).steady(), 0u);

  p.phase(0).SetPhaseType(ptOff);
  const Bytes off = p.bytes(kOptions | poQuickStart);
  EXPECT_EQ(firstWorkPhase(off).on(), 0u);
  EXPECT_EQ(firstWorkPhase(off).steady(), 0u);
}

// A relative item runs every hour: hour byte 0x25, then its minute in BCD.
TEST(ImageBuilderTest, RelativeDayPlanItem) {
  TImageProject p;
  addVehicle(p);
  TDayPlan& plan = *p.project().DayPlans().Plan(0);
  ASSERT_NE(plan.InsertItemAfter(0), nullptr);
  plan.SetItemTime(1, 30);
  plan.DayItem(1)->AbsoluteTime = false;
  p.project().Cycles().AddCycle();
  plan.SetItemCycle(1, p.project().Cycles().Cycle(0));
  ASSERT_NE(plan.InsertItemAfter(1), nullptr);
  plan.SetItemTime(2, 21 * 60 + 45);
  plan.SetItemCycle(2, &p.project().Cycles().YellowFlashing());

  const Bytes image = p.bytes(kOptions);
  const std::size_t year = u16At(image, kYearPlanField);
  const std::size_t week = u16At(image, year + 3);
  const std::size_t day = u16At(image, week + 2);
  // 00:00 ОС (255), every hh:30 cycle 1, 21:45 ЖМ (254)
  const Bytes expected = rec({12, 0x00, 0x00, 255, 0x25, 0x30, 1, 0x21, 0x45, 254});
  EXPECT_EQ(Bytes(image.begin() + static_cast<std::ptrdiff_t>(day),
                  image.begin() + static_cast<std::ptrdiff_t>(day + expected.size())),
            expected);
}

TEST(ImageBuilderTest, OutputsOfTheOtherControllerAreNeverInTheMasks) {
  TImageProject p;
  TController& second = p.project().AddController(p.model());
  TTrendGroup& vehicle = p.addGroup(TGroupClass::Transport, {{osRed, 0}, {osGreen, 2}});
  vehicle.SetOutput(osYellow, second.Outputs().Items(1));  // its yellow on the second controller
  TTrend& v = p.trendOf(vehicle);
  v.SetGreenControl(true);
  p.phase(0).SetState(v, psGreen);

  const Bytes first = p.bytes(kOptions | poQuickStart);
  EXPECT_EQ(first.at(17), 0);
  EXPECT_EQ(first.at(18), 2);
  EXPECT_EQ(RecordView(first, u16At(first, kStartRecordField)).on(), 0u);  // no yellow of its own
  EXPECT_EQ(firstWorkPhase(first).on(), 0x04u);

  const Bytes other = BuildImage(p.project(), second, kOptions | poQuickStart, false).Bytes;
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(other.at(17), 1);
  EXPECT_EQ(RecordView(other, u16At(other, kStartRecordField)).on(), 0x02u);
  EXPECT_EQ(firstWorkPhase(other).on(), 0u);
  EXPECT_EQ(u32At(other, 19), 0u);  // green monitoring watches the first controller's lamp
}

// The green lamp of a tram direction is in slot н; the monitoring mask reads
// slot з only, so tram green monitoring does not reach the image.
TEST(ImageBuilderTest, TramGreenMonitoringStaysOutOfTheHeader) {
  TImageProject p;
  TTrendGroup& tram = p.addGroup(TGroupClass::Tram, {{osTramLeft, 0}, {osTramLower, 1}});
  TTrend& left = p.trendOf(tram);
  left.SetGreenControl(true);
  ASSERT_TRUE(left.GreenControl());
  EXPECT_EQ(u32At(p.bytes(kOptions), 19), 0u);
}

TEST(ImageBuilderTest, MarkedStepsAreSkippedOnlyInACertifiedBuild) {
  TImageProject p;
  TTrendGroup& vehicle = addVehicle(p);
  TTrend& v = p.trendOf(vehicle);
  v.SetTime(ssGreenBlinking, 4);
  v.SetTime(ssYellow, 2);
  ASSERT_NE(p.work().AddPhase(), nullptr);
  p.phase(0).SetState(v, psGreen);
  ASSERT_EQ(p.phase(0).TPromTimes().Count(), 2);
  p.phase(0).SetSkipStep(1, true);  // the first step, green blinking (the last one is never marked)

  for (const bool certified : {false, true}) {
    const Bytes image = p.bytes(kOptions | poQuickStart, certified);
    const RecordView f1 = firstWorkPhase(image);
    const RecordView blink{image, f1.next()};
    const RecordView yellow{image, blink.next()};
    EXPECT_EQ(blink.type(), certified ? 141 : 13) << certified;
    EXPECT_EQ(blink.duration(), 2);
    EXPECT_EQ(yellow.type(), 13);
    EXPECT_EQ(yellow.duration(), 2);
  }
}

// The quick transition to ТВП: the start-up records lead a call into the
// first call phase, the work phases to КК; without a call list in use the
// option changes nothing.
TEST(ImageBuilderTest, QuickTransitionToCall) {
  TImageProject p;
  addVehicle(p);
  EXPECT_EQ(p.bytes(kOptions | poQuickCall), p.bytes(kOptions));

  TPhaseList& call = p.project().Phases().Call1Phases();
  ASSERT_TRUE(call.SetCallActive(true));
  ASSERT_NE(call.AddPhase(), nullptr);
  const Bytes image = p.bytes(kOptions | poQuickCall | poQuickStart);
  const RecordView start{image, u16At(image, kStartRecordField)};
  const RecordView allRed{image, start.next()};
  const RecordView f1{image, allRed.next()};
  EXPECT_EQ(f1.call1Next(), allRed.at);
  // The only work phase has no transition, so the call phase follows it.
  const RecordView callPhase{image, f1.at + static_cast<std::size_t>(f1.length())};
  EXPECT_EQ(callPhase.type(), 2);
  EXPECT_EQ(start.call1Next(), callPhase.at);
  EXPECT_EQ(allRed.call1Next(), callPhase.at);
  EXPECT_EQ(callPhase.call1Next(), allRed.at);  // the last call phase
  EXPECT_EQ(callPhase.next(), f1.at);
}

// Adaptive control: block 1 right after the header pointing at block 2, and
// header 13 at the start record behind both.
TEST(ImageBuilderTest, AdaptiveBlocksComeBeforeTheStartRecord) {
  TImageProject p;
  addVehicle(p);
  TAdaptiveSettings& adaptive = p.project().Adaptive();
  ASSERT_NE(adaptive.AddDetector(0, p.phase(0).Number()), nullptr);
  const Bytes image = p.bytes(kOptions | poAdaptive);
  const Bytes block1Head = {13, 'R', 'C', 'D', '2', 1};
  EXPECT_EQ(Bytes(image.begin() + 38, image.begin() + 44), block1Head);
  EXPECT_EQ(u16At(image, 38 + 9), 38u + 13);  // block 2 at HL + 15
  const std::size_t start = 38 + 13 + static_cast<std::size_t>(adaptive.ImageBlock2Size());
  EXPECT_EQ(u16At(image, kStartRecordField), start);
  EXPECT_EQ(RecordView(image, start).type(), 14);
}

// Smart traffic lights (HL 44): the trend table and the smart-address
// section, by grid trend.
TEST(ImageBuilderTest, SmartTrafficLightTables) {
  TImageProject p;
  TTrendGroup& vehicle = addVehicle(p);
  p.addGroup(TGroupClass::Walkman, {{osRed, 3}, {osGreen, 4}});
  TTrend& v = p.trendOf(vehicle);
  v.SetSmart(true);
  v.SetSmartAddress(2, true);
  const Bytes image = p.bytes(kOptions | poSmartSO);
  EXPECT_EQ(image.at(0), 46);
  const std::size_t smart = u16At(image, 40);
  const std::size_t trends = u16At(image, 42);
  // 5 + 5 × 2; table 1; two trends: group 1 kind 0 outputs 1, 2, 3; group 2 kind 1 outputs 4, -, 5
  EXPECT_EQ(Bytes(image.begin() + static_cast<std::ptrdiff_t>(trends),
                  image.begin() + static_cast<std::ptrdiff_t>(trends + 15)),
            rec({15, 1, 2, 1, 1, 1, 2, 3, 2, 2, 4, 0, 5}));
  EXPECT_EQ(smart, trends + 15);
  // 2 + 5; table 1; two trends: Smart and address 2 (bits 0 and 2), none
  EXPECT_EQ(Bytes(image.begin() + static_cast<std::ptrdiff_t>(smart),
                  image.begin() + static_cast<std::ptrdiff_t>(smart + 7)),
            rec({7, 1, 2, 0x05, 0x00}));
  EXPECT_EQ(image.at(35) & 0x02, 0x02);
}

// On a family-9 controller the output blocks keep header 40..44, smart
// traffic lights or not.
TEST(ImageBuilderTest, OutputBlocksWinTheHeaderOverSmartTrafficLights) {
  TImageProject p(imageTestModelData(12, 9, 10));
  addVehicle(p);
  p.project().Pra().SetTimeZoneOffset(-120);
  const Bytes image = p.bytes(kOptions | poSmartSO);
  EXPECT_EQ(image.at(0), 47);
  EXPECT_EQ(static_cast<std::int16_t>(u16At(image, 40)), -120);
  EXPECT_EQ(image.at(42), 0);
  const std::size_t section = u16At(image, 43);
  EXPECT_EQ(image.at(section), 6);  // a ПРА head: 2 + 2 × 1 + 2
}

TEST(ImageBuilderTest, RefusedOptionsAndProjects) {
  struct Case {
    const char* name;
    std::function<void(TImageProject&)> setUp;
    TProjectOptions options;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"street light without output blocks", [](TImageProject&) {}, kOptions | poLedLight,
       "Опция «Светильник» не может быть записана в конфигурацию контроллера ЛИР-Т: светильники поддерживают "
       "только контроллеры с блоками вывода."},
      {"special phases without a header field", [](TImageProject&) {}, kOptions | poSpecPhases,
       "Спецфазы не могут быть записаны в конфигурацию контроллера ЛИР-Т без опции «Универсальные промтакты»: в "
       "заголовке нет места для адреса таблицы фаз."},
      {"a call list without a call phase",
       [](TImageProject& p) { p.project().Phases().Call2Phases().SetCallActive(true); }, kOptions,
       "Конфигурация не может быть построена: в списке ТВП2 нет ни одной фазы вызова."},
      {"a phase longer than Tmin + 255 s",
       [](TImageProject& p) {
         p.project().Cycles().AddCycle();
         p.phase(0).SetMinDuration(10);
         p.phase(0).SetDuration(0, 300);
       },
       kOptions,
       "Конфигурация не может быть построена: удлинение фазы Ф1 в цикле 1 сверх Tmin, с — 290, допустимо не более "
       "255."},
      {"more cycles than a phase record holds",
       [](TImageProject& p) {
         for (int c = 0; c < 237; ++c) p.project().Cycles().AddCycle();
       },
       kOptions, "Конфигурация не может быть построена: длина записи шага — 256, допустимо не более 255."},
      {"51 trends in the smart trend table",
       [](TImageProject& p) {
         for (int g = 0; g < 50; ++g) p.addGroup(TGroupClass::Walkman, {});
       },
       kOptions | poSmartSO,
       "Конфигурация не может быть построена: число направлений в таблице «умных» светофоров — 51, допустимо не "
       "более 50."},
      {"phase numbers given twice",
       [](TImageProject& p) {
         p.work().AddPhase();
         p.phase(1).SetNumber(1);
       },
       kOptions | poCalcTProm | poSpecPhases,
       "Конфигурация не может быть построена: 1 из 2 фаз не имеют собственного номера от 1 до 32. Перенумеруйте "
       "фазы."},
  };
  for (const Case& c : cases) {
    TLIRModelData data = imageTestModelData();
    data.MaxWorkCycles = 254;
    TImageProject p(data);
    addVehicle(p);
    c.setUp(p);
    const TImageBuild result = p.build(c.options);
    EXPECT_EQ(result.Error, c.error) << c.name;
    EXPECT_TRUE(result.Bytes.empty()) << c.name;
  }
}

// The extended block keeps a cycle's length in one byte, and a cycle of no
// length could never place its steps.
TEST(ImageBuilderTest, ExtendedCyclesTooLongOrOfNoLength) {
  TImageProject p;
  TTrend& v = p.trendOf(addVehicle(p));
  p.phase(0).SetState(v, psGreen);
  ASSERT_NE(p.work().AddPhase(), nullptr);
  TWorkCycles& cycles = p.project().Cycles();
  cycles.AddCycle();
  p.project().SetOption(poExpandYearPlan, true);
  ASSERT_TRUE(cycles.SwitchExpandYearPlan(true));
  p.runCycleAllDay(1);
  TProgram& cycle = *cycles.Cycle(1);
  cycle.Phase(0)->SetDuration(200);
  cycle.Phase(1)->SetDuration(100);
  EXPECT_EQ(p.build(kOptions | poExpandYearPlan).Error,
            "Конфигурация не может быть построена: длительность цикла «Новый цикл», с — 300, допустимо не более 255.");

  // One phase without a transition into itself, 0 s long, shifted by 5 s.
  cycle.Clear();
  cycles.AddCycleItem(cycle, -1, p.phase(0))->SetDuration(0);
  cycle.SetOffset(5);
  EXPECT_EQ(p.build(kOptions | poExpandYearPlan).Error,
            "Конфигурация не может быть построена: цикл «Новый цикл» имеет нулевую длительность.");
}

TEST(ImageBuilderTest, ExtendedYearPlanNeedsAPlainReserveCycle) {
  TImageProject p;
  addVehicle(p);
  ASSERT_NE(p.work().AddPhase(), nullptr);
  p.project().Cycles().AddCycle();
  p.project().SetOption(poExpandYearPlan, true);
  ASSERT_TRUE(p.project().Cycles().SwitchExpandYearPlan(true));
  p.project().Cycles().Cycle(0)->Phase(1)->SetPhase(&p.phase(0));
  EXPECT_EQ(p.build(kOptions | poExpandYearPlan).Error, "Invalid reserv program.");
}

// A project of 116 bytes (28 bytes of fill) against smaller and larger memories.
TEST(ImageBuilderTest, MemoryOfTheModel) {
  struct Case {
    int maxRam;
    std::size_t size;  // 0: refused
  };
  for (const Case c : {Case{100, 0}, Case{115, 0}, Case{116, 116}, Case{143, 116}, Case{144, 144}}) {
    TLIRModelData data = imageTestModelData();
    data.MaxRAMSize = c.maxRam;
    TImageProject p(data);
    addVehicle(p);
    const TImageBuild result = p.build(kOptions);
    if (c.size == 0) {
      EXPECT_EQ(result.Error, sformat("Размер полученной конфигурации на %d байт превышает максимально допустимый для "
                                      "контроллера ЛИР-Т!\r\nПопробуйте сократить объём данных.",
                                      116 - c.maxRam));
    } else {
      EXPECT_EQ(result.Bytes.size(), c.size) << c.maxRam;  // the fill only when it fits as well
    }
  }
}

// More than 64 KB of plans: refused before any offset wraps, with the model's
// size message when the model is smaller.
TEST(ImageBuilderTest, ImagesBeyondSixteenBitOffsets) {
  struct Case {
    int maxRam;
    const char* errorStart;
  };
  for (const Case c : {Case{1 << 20, "Конфигурация не может быть построена: данные занимают более 65535 байт"},
                       Case{1 << 15, "Размер полученной конфигурации на "}}) {
    TLIRModelData data = imageTestModelData();
    data.MaxRAMSize = c.maxRam;
    data.Flags = mfYearPlan;
    TImageProject p(data);
    addVehicle(p);
    // 255 day plans of 255 bytes and 40 week plans of 24.
    TDayPlans& days = p.project().DayPlans();
    while (days.CanAddDayPlan()) ASSERT_NE(days.NewDayPlan(), nullptr);
    for (int d = 0; d < days.Count(); ++d) {
      TDayPlan& plan = *days.Plan(d);
      while (plan.Count() < TDayPlan::kMaxItems) {
        ASSERT_NE(plan.InsertItemAfter(plan.Count() - 1), nullptr);
        plan.SetItemTime(plan.Count() - 1, (plan.Count() - 1) * 17);
      }
    }
    TWeekPlans& weeks = p.project().WeekPlans();
    while (weeks.Count() < 40) {
      TWeekPlan& plan = require(weeks.NewWeekPlan(), "week plan");
      for (int i = 0; plan.CanAddItem(i) && plan.InsertItemAfter(i) != nullptr; ++i) {
      }
    }
    const TImageBuild result = p.build(kOptions);
    EXPECT_EQ(result.Error.rfind(c.errorStart, 0), 0u) << result.Error;
    EXPECT_TRUE(result.Bytes.empty());
  }
}

TEST(ImageFinishTest, FillLengths) {
  struct Case {
    std::size_t length, ordinary, extended;
  };
  for (const Case c : {Case{100, 28, 12}, Case{96, 16, 0}, Case{97, 31, 15}, Case{111, 17, 1}, Case{112, 16, 0}}) {
    EXPECT_EQ(ordinaryFillLength(c.length), c.ordinary) << c.length;
    EXPECT_EQ(extendedFillLength(c.length), c.extended) << c.length;
  }
}

// The header's length field against the bytes there are.
TEST(ImageFinishTest, LengthFieldDiffersFromTheImage) {
  const TLIRModel model(imageTestModelData());
  Bytes image(40, 0);
  image[5] = 40;
  EXPECT_NO_THROW(checkImageLength(image, model));
  image[5] = 41;
  try {
    checkImageLength(image, model);
    ADD_FAILURE() << "no error";
  } catch (const EImageError& e) {
    EXPECT_STREQ(e.what(), "Ошибка подсчета размера данных.");
  }
}

TEST(ImageFinishTest, ExtendedBlockMustFitWithItsFill) {
  TLIRModelData data = imageTestModelData();
  data.MaxRAMSize = 140;
  const TLIRModel model(data);
  Bytes image(100, 1);
  EXPECT_THROW(appendExtendedBlock(image, Bytes(29, 2), model), EImageError);  // 100 + 12 + 29 = 141
  try {
    appendExtendedBlock(image, Bytes(29, 2), model);
  } catch (const EImageError& e) {
    EXPECT_EQ(std::string(e.what()), imageTooLargeText(1, model));
  }
  appendExtendedBlock(image, Bytes(28, 2), model);
  ASSERT_EQ(image.size(), 140u);
  EXPECT_EQ(image[111], 0x00);
  EXPECT_EQ(image[112], 2);
}

}  // namespace
}  // namespace lir::test
