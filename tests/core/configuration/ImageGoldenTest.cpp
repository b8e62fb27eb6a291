// Whole configuration images of small projects, written out byte by byte from
// the layout tables: the header, every record with its links, the plans, the
// tables and the fill.
#include <gtest/gtest.h>

#include "tests/core/configuration/ImageTestSupport.h"

namespace lir::test {
namespace {

constexpr std::uint16_t kDefaultOptions = poSeasonTimeOff;

// One vehicle group (к out 1, ж out 2, з out 3) green in the only work phase
// Ф1 (Tmin 10, 15 s in the one work cycle), yellow 3 s. The start-up steps:
// one yellow step from Ф1 into КК; КК opens into Ф1 with no step; Ф1 follows
// itself without a transition.
TEST(ImageGoldenTest, OnePhase) {
  TImageProject p;
  TTrendGroup& vehicle = p.addGroup(TGroupClass::Transport, {{osRed, 0}, {osYellow, 1}, {osGreen, 2}});
  TTrend& v = p.trendOf(vehicle);
  v.SetTime(ssYellow, 3);
  v.SetGreenControl(true);
  p.phase(0).SetState(v, psGreen);
  p.phase(0).SetMinDuration(10);
  p.project().Cycles().AddCycle();
  p.phase(0).SetDuration(0, 15);
  p.runCycleAllDay(0);

  const Bytes header = rec({
      0x26,              // 0: HL + 2 = 38
      'L', 'I', 'R',     // 1
      0x21,              // 4: revision
      0x88, 0x00,        // 5: L = 136
      0x7F, 0x00,        // 7: year plan
      0x39, 0x00,        // 9: start-up steps
      0x39, 0x00,        // 11: start-up steps
      0x26, 0x00,        // 13: start record
      1,                 // 15: one phase
      1,                 // 16: system number (АСС-УД off)
      0,                 // 17: first controller
      1,                 // 18: one controller
      0x04, 0, 0, 0,     // 19: green monitoring: з
      0, 0, 0, 0,        // 23: no red monitoring
      0, 0, 0, 0,        // 27
      0, 0, 0, 0,        // 31: no ТВП1
      0x09,              // 35: not all incandescent, season-time switch-off
  });
  const Bytes start = rec({
      19, 14,            // length, start record
      0x02, 0, 0, 0,     // On: the yellow lamp
      0, 0, 0, 0,        // Steady: none, it flashes
      0x4C, 0x00,        // Next: КК
      0x26, 0x00,        // AltNext: itself
      0xFF, 0xFF,        // Call1Next: none
      1,                 // 1 s
  });
  const Bytes startStep = rec({
      19, 13,            // 0x39: Ф1 → КК, yellow
      0x02, 0, 0, 0,     // On: ж
      0x02, 0, 0, 0,     // Steady: ж
      0x4C, 0x00,        // Next: КК
      0x4C, 0x00,        // AltNext
      0xFF, 0xFF,        // Call1Next
      3,                 // 3 s
  });
  const Bytes allRed = rec({
      19, 13,            // 0x4C: КК
      0x01, 0, 0, 0,     // On: к
      0x01, 0, 0, 0,     // Steady: к
      0x5F, 0x00,        // Next: Ф1 (no КК steps)
      0x26, 0x00,        // AltNext: the start record
      0xFF, 0xFF,        // Call1Next
      3,                 // the all-red time
  });
  const Bytes f1 = rec({
      20, 1,             // 0x5F: Ф1, R + N = 20
      0x04, 0, 0, 0,     // On: з
      0x04, 0, 0, 0,     // Steady: з
      0x5F, 0x00,        // Next: itself (header 9, no transition)
      0x39, 0x00,        // AltNext: header 11
      0xFF, 0xFF,        // Call1Next
      10,                // Tmin
      5,                 // cycle 1: 15 − 10
  });
  const Bytes dayPlan = rec({6, 0x00, 0x00, 1});          // 0x73: 00:00 cycle 1
  const Bytes weekPlan = rec({6, 0, 0x73, 0x00});         // 0x79: Monday → 0x73
  const Bytes yearPlan = rec({7, 1, 1, 0x79, 0x00});      // 0x7F: 1 January → 0x79
  const Bytes expected =
      closeImage(cat({header, start, startStep, allRed, f1, dayPlan, weekPlan, yearPlan}), 24);  // 136 → 160

  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions), expected));
}

// Vehicle V (к out 1, ж out 2, з out 3: masks 0x01, 0x02, 0x04) with yellow
// 3 s (green blinking 3 s with it) and red with yellow 2 s; pedestrian P (к
// out 4, з out 5: 0x08, 0x10) with green blinking 3 s. Ф1: V green, Tmin 10,
// 20 s in cycle 1; Ф2: P green, Tmin 8, 12 s.
//
// Ф1 → Ф2: one 3 s step, V yellow, P red (On = Steady = 0x0A).
// Ф2 → Ф1: moments {2, 3}: 1 s of P blinking with V red (On 0x11, Steady
// 0x01), then 2 s of P blinking with V red+yellow (On 0x13, Steady 0x03).
// Start-up: Ф2 → КК as the first step of Ф2 → Ф1 but 3 s; КК → Ф1 one 2 s
// step of V red+yellow, P red (0x0B). Main parts: КК 0x09, Ф1 0x0C, Ф2 0x11.
class TwoPhases : public ::testing::Test {
 protected:
  void SetUp() override {
    vehicle = &p.addGroup(TGroupClass::Transport, {{osRed, 0}, {osYellow, 1}, {osGreen, 2}});
    walker = &p.addGroup(TGroupClass::Walkman, {{osRed, 3}, {osGreen, 4}});
    TTrend& v = p.trendOf(*vehicle);
    TTrend& w = p.trendOf(*walker);
    v.SetTime(ssYellow, 3);
    v.SetTime(ssRedYellow, 2);
    w.SetTime(ssGreenBlinking, 3);
    ASSERT_NE(p.work().AddPhase(), nullptr);
    p.phase(0).SetState(v, psGreen);
    p.phase(1).SetState(w, psGreen);
    p.phase(0).SetMinDuration(10);
    p.phase(1).SetMinDuration(8);
    ASSERT_NE(p.project().Cycles().AddCycle(), nullptr);
    p.phase(0).SetDuration(0, 20);
    p.phase(1).SetDuration(0, 12);
    p.runCycleAllDay(0);
  }

  // A ТВП list in use with one call phase Ф3: V and P red, the call's green
  // (out 7, 0x40) lit, its yellow on out 6 (0x20); Tmin 6.
  TPhase& addCall(TPhaseList& list) {
    EXPECT_TRUE(list.SetCallActive(true));
    TCall& call = require(list.CallGroup(), "call group");
    call.SetOutput(osYellow, p.out(5));
    call.SetOutput(osGreen, p.out(6));
    TPhase& f3 = require(list.AddPhase(), "call phase");
    f3.SetState(p.trendOf(call), psGreen);
    f3.SetMinDuration(6);
    return f3;
  }

  TImageProject p;
  TTrendGroup* vehicle = nullptr;
  TTrendGroup* walker = nullptr;
};

TEST_F(TwoPhases, QuickStartLeavesOutTheStepsFromKkIntoTheFirstPhase) {
  const Bytes header = rec({
      0x26, 'L', 'I', 'R', 0x21,
      0xD5, 0x00,        // 5: L = 213
      0xCC, 0x00,        // 7: year plan
      0x39, 0x00,        // 9: start-up steps
      0x39, 0x00,        // 11
      0x26, 0x00,        // 13: start record
      2, 1, 0, 1,        // 15: two phases; system 1; controller 0 of 1
      0, 0, 0, 0,        // 19: no green monitoring
      0, 0, 0, 0,        // 23: no red monitoring
      0, 0, 0, 0,        // 27
      0, 0, 0, 0,        // 31: no ТВП1
      0x09,              // 35: quick start has no flag of its own
  });
  const Bytes expected = closeImage(
      cat({header,
           rec({19, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x4C, 0x00, 0x26, 0x00, 0xFF, 0xFF, 1}),  // 0x26 start → КК
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0x4C, 0x00, 0x4C, 0x00, 0xFF, 0xFF, 3}),  // 0x39 Ф2 → КК
           // 0x4C КК: Next is Ф1 at once, AltNext the start record
           rec({19, 13, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x5F, 0x00, 0x26, 0x00, 0xFF, 0xFF, 3}),
           // 0x5F Ф1: Next and AltNext its step; Tmin 10; cycle 1: 20 − 10
           rec({20, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x73, 0x00, 0x73, 0x00, 0xFF, 0xFF, 10, 10}),
           rec({19, 13, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x86, 0x00, 0x86, 0x00, 0xFF, 0xFF, 3}),  // 0x73 Ф1 → Ф2
           // 0x86 Ф2, the last phase: Next its step, AltNext the start-up steps; 12 − 8
           rec({20, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0x9A, 0x00, 0x39, 0x00, 0xFF, 0xFF, 8, 4}),
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xAD, 0x00, 0xAD, 0x00, 0xFF, 0xFF, 1}),  // 0x9A Ф2 → Ф1, 1 s
           // 0xAD the last step of the round: back to Ф1 (0x5F)
           rec({19, 13, 0x13, 0, 0, 0, 0x03, 0, 0, 0, 0x5F, 0x00, 0x5F, 0x00, 0xFF, 0xFF, 2}),
           rec({6, 0x00, 0x00, 1}),         // 0xC0 day plan
           rec({6, 0, 0xC0, 0x00}),         // 0xC6 week plan
           rec({7, 1, 1, 0xC6, 0x00})}),    // 0xCC year plan
      27);                                  // 213 → 240
  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions | poQuickStart), expected));
}

// ТВП1 with the call phase Ф3: the last work phase's Call1Next leads into the
// entry steps (Ф2 → Ф3), the call phase's last step back to Ф1.
TEST_F(TwoPhases, CallList1) {
  addCall(p.project().Phases().Call1Phases());
  const Bytes header = rec({
      0x26, 'L', 'I', 'R', 0x21,
      0x22, 0x01,        // 5: L = 290
      0x19, 0x01,        // 7: year plan
      0x39, 0x00,        // 9
      0x39, 0x00,        // 11
      0x26, 0x00,        // 13
      3, 1, 0, 1,        // 15: Ф1, Ф2 and the call phase
      0, 0, 0, 0,        // 19
      0, 0, 0, 0,        // 23
      0, 0, 0, 0,        // 27
      0x20, 0, 0, 0,     // 31: the ТВП1 call's yellow lamp
      0x09,              // 35
  });
  const Bytes expected = closeImage(
      cat({header,
           rec({19, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x4C, 0x00, 0x26, 0x00, 0xFF, 0xFF, 1}),   // 0x26 start
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0x4C, 0x00, 0x4C, 0x00, 0xFF, 0xFF, 3}),  // 0x39 Ф2 → КК
           rec({19, 13, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x5F, 0x00, 0x26, 0x00, 0xFF, 0xFF, 3}),  // 0x4C КК
           // 0x5F КК → Ф1: a call is served from here on (Call1Next = Next)
           rec({19, 13, 0x0B, 0, 0, 0, 0x0B, 0, 0, 0, 0x72, 0x00, 0x72, 0x00, 0x72, 0x00, 2}),
           // 0x72 Ф1: Call1Next the record after it
           rec({20, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x86, 0x00, 0x86, 0x00, 0x86, 0x00, 10, 10}),
           rec({19, 13, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x99, 0x00, 0x99, 0x00, 0x99, 0x00, 3}),  // 0x86 Ф1 → Ф2
           // 0x99 Ф2: Call1Next the ТВП1 entry steps (0xD3)
           rec({20, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0xAD, 0x00, 0x39, 0x00, 0xD3, 0x00, 8, 4}),
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xC0, 0x00, 0xC0, 0x00, 0xC0, 0x00, 1}),  // 0xAD Ф2 → Ф1
           rec({19, 13, 0x13, 0, 0, 0, 0x03, 0, 0, 0, 0x72, 0x00, 0x72, 0x00, 0x72, 0x00, 2}),  // 0xC0 → Ф1
           // 0xD3 entry step Ф2 → Ф3: P blinks, V red
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xE6, 0x00, 0xE6, 0x00, 0xE6, 0x00, 3}),
           // 0xE6 Ф3: V red, P red, the call's green; per-cycle byte 0
           rec({20, 3, 0x49, 0, 0, 0, 0x49, 0, 0, 0, 0xFA, 0x00, 0xFA, 0x00, 0xFA, 0x00, 6, 0}),
           // 0xFA Ф3 → Ф1: V red+yellow, P red, the call's green still on; then Ф1
           rec({19, 13, 0x4B, 0, 0, 0, 0x4B, 0, 0, 0, 0x72, 0x00, 0x72, 0x00, 0x72, 0x00, 2}),
           rec({6, 0x00, 0x00, 1}),          // 0x10D day plan
           rec({6, 0, 0x0D, 0x01}),          // 0x113 week plan
           rec({7, 1, 1, 0x13, 0x01})}),     // 0x119 year plan
      30);                                   // 290 → 320
  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions), expected));
}

// ТВП2 alone: "LIr", every record two bytes longer with Call2Next before its
// checksum, the call phase's type 3 + 0x40, header 31/32 the call lamps'
// output numbers.
TEST_F(TwoPhases, CallList2Variant) {
  addCall(p.project().Phases().Call2Phases());
  const Bytes header = rec({
      0x26, 'L', 'I', 'r', 0x21,
      0x3A, 0x01,        // 5: L = 314
      0x31, 0x01,        // 7: year plan
      0x3B, 0x00,        // 9
      0x3B, 0x00,        // 11
      0x26, 0x00,        // 13
      3, 1, 0, 1,        // 15
      0, 0, 0, 0,        // 19
      0, 0, 0, 0,        // 23
      0, 0, 0, 0,        // 27
      0,                 // 31: no ТВП1 call
      6,                 // 32: the ТВП2 call's yellow on output 6
      0, 0,              // 33
      0x09,              // 35
  });
  // Length, type, On, Steady, Next, AltNext, Call1Next, duration[, per-cycle], Call2Next.
  const Bytes expected = closeImage(
      cat({header,
           rec({21, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x50, 0x00, 0x26, 0x00, 0xFF, 0xFF, 1, 0xFF, 0xFF}),  // 0x26
           rec({21, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0x50, 0x00, 0x50, 0x00, 0xFF, 0xFF, 3, 0xFF, 0xFF}),  // 0x3B
           rec({21, 13, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x65, 0x00, 0x26, 0x00, 0xFF, 0xFF, 3, 0xFF, 0xFF}),  // 0x50 КК
           // 0x65 КК → Ф1: Call2Next = Next, no ТВП1
           rec({21, 13, 0x0B, 0, 0, 0, 0x0B, 0, 0, 0, 0x7A, 0x00, 0x7A, 0x00, 0xFF, 0xFF, 2, 0x7A, 0x00}),
           // 0x7A Ф1
           rec({22, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x90, 0x00, 0x90, 0x00, 0xFF, 0xFF, 10, 10, 0x90, 0x00}),
           rec({21, 13, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0xA5, 0x00, 0xA5, 0x00, 0xFF, 0xFF, 3, 0xA5, 0x00}),  // 0x90
           // 0xA5 Ф2: Call2Next the ТВП2 entry steps (0xE5)
           rec({22, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0xBB, 0x00, 0x3B, 0x00, 0xFF, 0xFF, 8, 4, 0xE5, 0x00}),
           rec({21, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xD0, 0x00, 0xD0, 0x00, 0xFF, 0xFF, 1, 0xD0, 0x00}),  // 0xBB
           rec({21, 13, 0x13, 0, 0, 0, 0x03, 0, 0, 0, 0x7A, 0x00, 0x7A, 0x00, 0xFF, 0xFF, 2, 0x7A, 0x00}),  // 0xD0
           // 0xE5 entry step
           rec({21, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xFA, 0x00, 0xFA, 0x00, 0xFF, 0xFF, 3, 0xFA, 0x00}),
           // 0xFA Ф3 as call phase 3 + 0x40
           rec({22, 0x43, 0x49, 0, 0, 0, 0x49, 0, 0, 0, 0x10, 0x01, 0x10, 0x01, 0xFF, 0xFF, 6, 0, 0x10, 0x01}),
           // 0x110 Ф3 → Ф1
           rec({21, 13, 0x4B, 0, 0, 0, 0x4B, 0, 0, 0, 0x7A, 0x00, 0x7A, 0x00, 0xFF, 0xFF, 2, 0x7A, 0x00}),
           rec({6, 0x00, 0x00, 1}),          // 0x125 day plan
           rec({6, 0, 0x25, 0x01}),          // 0x12B week plan
           rec({7, 1, 1, 0x2B, 0x01})}),     // 0x131 year plan
      22);                                   // 314 → 336
  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions), expected));
}

// The universal times of the two-phase project: V yellow 4 (green blinking 4
// with it), advance red 1, red with yellow 1; P green blinking 5, advance
// green 2 (red with yellow borrows it).
void setUniversalTimes(TTrend& v, TTrend& w) {
  v.SetUnivTime(ssYellow, 4);
  v.SetUnivTime(ssAdvanceRed, 1);
  v.SetUnivTime(ssRedYellow, 1);
  w.SetUnivTime(ssGreenBlinking, 5);
  w.SetUnivTime(ssAdvanceGreen, 2);
}

// 32 entries of 12 bytes, by output bit: bytes 0..7 times, 8..9 the paired
// yellow lamp's bit (0xFFFF none), 10..11 the sum of bytes 0..9.
Bytes univTableOfTwoPhases() {
  return cat({
      rec({1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF}),  // bit 0, V к: U(4), U(7) at 4, U(8) at 5
      rec({1, 0, 0, 0, 4, 1, 0, 0, 0xFF, 0xFF}),  // bit 1, V ж: U(7), U(8) at 1; U(3) at 4, U(4) at 5
      rec({0, 0, 0, 0, 4, 4, 4, 4, 1, 0}),        // bit 2, V з: U(2), U(3) twice; its yellow is bit 1
      rec({0, 0, 0, 0, 2, 2, 0, 0, 0xFF, 0xFF}),  // bit 3, P к: U(4) 0; U(7) borrows U(8) = 2
      rec({2, 0, 0, 0, 5, 0, 5, 0, 0xFF, 0xFF}),  // bit 4, P з: U(8); U(2) 5, U(3) borrows U(4) = 0
      [] {
        Bytes rest;
        for (int bit = 5; bit < 32; ++bit) {
          const Bytes empty = rec({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
          rest.insert(rest.end(), empty.begin(), empty.end());
        }
        return rest;
      }(),
  });
}

TEST_F(TwoPhases, UniversalTimesTable) {
  setUniversalTimes(p.trendOf(*vehicle), p.trendOf(*walker));
  const Bytes header = rec({
      0x28, 'L', 'I', 'R', 0x21,
      0x6A, 0x02,        // 5: L = 618
      0xE1, 0x00,        // 7: year plan
      0x3B, 0x00,        // 9
      0x3B, 0x00,        // 11
      0x28, 0x00,        // 13
      2, 1, 0, 1,        // 15
      0, 0, 0, 0,        // 19
      0, 0, 0, 0,        // 23
      0, 0, 0, 0,        // 27
      0, 0, 0, 0,        // 31
      0x09,              // 35
      0xE8, 0x00,        // 36: the universal-times table
  });
  const Bytes expected = closeImage(
      cat({header,
           rec({19, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x4E, 0x00, 0x28, 0x00, 0xFF, 0xFF, 1}),   // 0x28 start
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0x4E, 0x00, 0x4E, 0x00, 0xFF, 0xFF, 3}),  // 0x3B
           rec({19, 13, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x61, 0x00, 0x28, 0x00, 0xFF, 0xFF, 3}),  // 0x4E КК
           rec({19, 13, 0x0B, 0, 0, 0, 0x0B, 0, 0, 0, 0x74, 0x00, 0x74, 0x00, 0xFF, 0xFF, 2}),  // 0x61 КК → Ф1
           rec({20, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x88, 0x00, 0x88, 0x00, 0xFF, 0xFF, 10, 10}),  // 0x74 Ф1
           rec({19, 13, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x9B, 0x00, 0x9B, 0x00, 0xFF, 0xFF, 3}),  // 0x88
           rec({20, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0xAF, 0x00, 0x3B, 0x00, 0xFF, 0xFF, 8, 4}),  // 0x9B Ф2
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xC2, 0x00, 0xC2, 0x00, 0xFF, 0xFF, 1}),  // 0xAF
           rec({19, 13, 0x13, 0, 0, 0, 0x03, 0, 0, 0, 0x74, 0x00, 0x74, 0x00, 0xFF, 0xFF, 2}),  // 0xC2
           rec({6, 0x00, 0x00, 1}),          // 0xD5 day plan
           rec({6, 0, 0xD5, 0x00}),          // 0xDB week plan
           rec({7, 1, 1, 0xDB, 0x00}),       // 0xE1 year plan
           univTableOfTwoPhases()}),         // 0xE8
      22);                                   // 618 → 640
  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions | poCalcTProm), expected));
}

// Two special phases: Ф3 (P green) goes on to the work phase Ф2, Ф4 (all
// red) to Ф3. The phase table lists Ф1..Ф4 by number; its entries are step
// records one byte longer (Tmin, then 0).
TEST_F(TwoPhases, SpecialPhasesTable) {
  setUniversalTimes(p.trendOf(*vehicle), p.trendOf(*walker));
  TPhaseList& special = p.project().Phases().SpecialPhases();
  TPhase& f3 = require(special.AddPhase(), "Ф3");
  TPhase& f4 = require(special.AddPhase(), "Ф4");
  ASSERT_EQ(f3.Number(), 3);
  ASSERT_EQ(f4.Number(), 4);
  f3.SetState(p.trendOf(*walker), psGreen);
  f3.SetNextPhase(&p.phase(1));
  f4.SetNextPhase(&f3);

  const Bytes header = rec({
      0x2A, 'L', 'I', 'R', 0x21,
      0xBD, 0x02,        // 5: L = 701
      0x34, 0x01,        // 7: year plan
      0x3D, 0x00,        // 9
      0x3D, 0x00,        // 11
      0x2A, 0x00,        // 13
      2, 1, 0, 1,        // 15: special phases are not counted
      0, 0, 0, 0,        // 19
      0, 0, 0, 0,        // 23
      0, 0, 0, 0,        // 27
      0, 0, 0, 0,        // 31
      0x09,              // 35
      0x3B, 0x01,        // 36: universal times
      0xD7, 0x00,        // 38: the phase table
  });
  const Bytes expected = closeImage(
      cat({header,
           rec({19, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x50, 0x00, 0x2A, 0x00, 0xFF, 0xFF, 1}),   // 0x2A start
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0x50, 0x00, 0x50, 0x00, 0xFF, 0xFF, 3}),  // 0x3D
           rec({19, 13, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x63, 0x00, 0x2A, 0x00, 0xFF, 0xFF, 3}),  // 0x50 КК
           rec({19, 13, 0x0B, 0, 0, 0, 0x0B, 0, 0, 0, 0x76, 0x00, 0x76, 0x00, 0xFF, 0xFF, 2}),  // 0x63
           rec({20, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x8A, 0x00, 0x8A, 0x00, 0xFF, 0xFF, 10, 10}),  // 0x76 Ф1
           rec({19, 13, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x9D, 0x00, 0x9D, 0x00, 0xFF, 0xFF, 3}),  // 0x8A
           rec({20, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0xB1, 0x00, 0x3D, 0x00, 0xFF, 0xFF, 8, 4}),  // 0x9D Ф2
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xC4, 0x00, 0xC4, 0x00, 0xFF, 0xFF, 1}),  // 0xB1
           rec({19, 13, 0x13, 0, 0, 0, 0x03, 0, 0, 0, 0x76, 0x00, 0x76, 0x00, 0xFF, 0xFF, 2}),  // 0xC4
           Bytes{4},                                                                             // 0xD7: 4 entries
           // 0xD8 Ф1 as its own record
           rec({20, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x8A, 0x00, 0x8A, 0x00, 0xFF, 0xFF, 10, 0}),
           // 0xEC Ф2 as its own record
           rec({20, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0xB1, 0x00, 0x3D, 0x00, 0xFF, 0xFF, 8, 0}),
           // 0x100 Ф3 (3 + 0x80): V red, P green; on to Ф2's record
           rec({20, 0x83, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0x9D, 0x00, 0x9D, 0x00, 0xFF, 0xFF, 1, 0}),
           // 0x114 Ф4: all red; on to Ф3's entry
           rec({20, 0x84, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x00, 0x01, 0x00, 0x01, 0xFF, 0xFF, 1, 0}),
           rec({6, 0x00, 0x00, 1}),          // 0x128 day plan
           rec({6, 0, 0x28, 0x01}),          // 0x12E week plan
           rec({7, 1, 1, 0x2E, 0x01}),       // 0x134 year plan
           univTableOfTwoPhases()}),         // 0x13B
      19);                                   // 701 → 720
  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions | poCalcTProm | poSpecPhases), expected));
}

// The extended year plan: the image keeps one fixed plan of each level and
// per phase one byte for the reserve cycle (Ф1 runs 12 s there, Ф2 its Tmin).
// The block behind it: the real plans and "Новый цикл" (Ф1 20 s, Ф2 12 s,
// both transitions 3 s, 38 s in all) shifted by 1 s: Ф1's transition starts
// at 1 − 3 → 36, Ф2's at 1 + 20 = 21, so Ф2 comes first.
TEST_F(TwoPhases, ExtendedYearPlanAndItsBlock) {
  p.project().SetOption(poExpandYearPlan, true);
  ASSERT_TRUE(p.project().Cycles().SwitchExpandYearPlan(true));
  TWorkCycles& cycles = p.project().Cycles();
  ASSERT_EQ(cycles.Count(), 2);
  ASSERT_TRUE(TWorkCycles::SetStepDuration(*cycles.Cycle(0)->Phase(0), 12));
  cycles.Cycle(1)->SetOffset(1);
  p.runCycleAllDay(1);

  const Bytes header = rec({
      0x26, 'L', 'I', 'R', 0x21,
      0xE8, 0x00,        // 5: L = 232, without fill and block
      0xDF, 0x00,        // 7: year plan
      0x39, 0x00,        // 9
      0x39, 0x00,        // 11
      0x26, 0x00,        // 13
      2, 1, 0, 1,        // 15
      0, 0, 0, 0,        // 19
      0, 0, 0, 0,        // 23
      0, 0, 0, 0,        // 27
      0, 0, 0, 0,        // 31
      0x09,              // 35: the extended year plan has no flag
  });
  const Bytes image = closeImage(
      cat({header,
           rec({19, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x4C, 0x00, 0x26, 0x00, 0xFF, 0xFF, 1}),
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0x4C, 0x00, 0x4C, 0x00, 0xFF, 0xFF, 3}),
           rec({19, 13, 0x09, 0, 0, 0, 0x09, 0, 0, 0, 0x5F, 0x00, 0x26, 0x00, 0xFF, 0xFF, 3}),
           rec({19, 13, 0x0B, 0, 0, 0, 0x0B, 0, 0, 0, 0x72, 0x00, 0x72, 0x00, 0xFF, 0xFF, 2}),
           // 0x72 Ф1: the reserve cycle's 12 s − 10
           rec({20, 1, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x86, 0x00, 0x86, 0x00, 0xFF, 0xFF, 10, 2}),
           rec({19, 13, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x99, 0x00, 0x99, 0x00, 0xFF, 0xFF, 3}),
           rec({20, 2, 0x11, 0, 0, 0, 0x11, 0, 0, 0, 0xAD, 0x00, 0x39, 0x00, 0xFF, 0xFF, 8, 0}),
           rec({19, 13, 0x11, 0, 0, 0, 0x01, 0, 0, 0, 0xC0, 0x00, 0xC0, 0x00, 0xFF, 0xFF, 1}),
           rec({19, 13, 0x13, 0, 0, 0, 0x03, 0, 0, 0, 0x72, 0x00, 0x72, 0x00, 0xFF, 0xFF, 2}),
           rec({6, 0x00, 0x00, 1}),          // 0xD3: 00:00 cycle 1
           rec({6, 0, 0xD3, 0x00}),          // 0xD9: Monday
           rec({7, 1, 1, 0xD9, 0x00})}),     // 0xDF: 1 January
      8, 0x00);                              // 232 → 240, zeros
  Bytes block = {
      33, 0,             // 0: H
      1, 0,              // 2
      8, 0,              // 4: the year plan
      22, 0,             // 6: the cycle directory
      1, 0, 0, 13, 0,    // 8: one item: day 1 − 1, month 1 − 1, week plan at 13
      1, 0, 17, 0,       // 13: one item: Monday, day plan at 17
      1, 0, 0, 25, 0,    // 17: one item: 00:00, cycle at 25
      1, 25, 0,          // 22: one cycle (the reserve cycle runs nowhere)
      0, 38, 2,          // 25: position 0, 38 s, two pairs
      21, 2,             //     Ф2 from second 21
      36, 1,             //     Ф1 from second 36
  };
  unsigned sum = 0;
  for (std::uint8_t b : block) sum += b;
  block.push_back(static_cast<std::uint8_t>(sum & 0xFF));  // 32: 8-bit sum

  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions | poExpandYearPlan), cat({image, block})));
}

// The block lists the reserve cycle and the fixed programs only when a day
// plan runs them: 00:00 the reserve cycle, 06:30 ЖМ, 22:00 ОС. Every cycle
// here starts at second 0, so each first transition wraps to the end.
TEST_F(TwoPhases, ExtendedBlockListsWhatTheDayPlansRun) {
  p.project().SetOption(poExpandYearPlan, true);
  ASSERT_TRUE(p.project().Cycles().SwitchExpandYearPlan(true));
  TWorkCycles& cycles = p.project().Cycles();
  TDayPlan& plan = *p.project().DayPlans().Plan(0);
  plan.SetItemCycle(0, cycles.Cycle(0));
  ASSERT_NE(plan.InsertItemAfter(0), nullptr);
  plan.SetItemTime(1, 6 * 60 + 30);
  plan.SetItemCycle(1, &cycles.YellowFlashing());
  ASSERT_NE(plan.InsertItemAfter(1), nullptr);
  plan.SetItemTime(2, 22 * 60);
  plan.SetItemCycle(2, &cycles.Off());

  Bytes block = {
      64, 0, 1, 0, 8, 0,  // H, 1, 0, the year plan
      30, 0,              // 6: the cycle directory
      1, 0, 0, 13, 0,     // 8: 1 January, week plan at 13
      1, 0, 17, 0,        // 13: Monday, day plan at 17
      3,                  // 17: three items
      0, 0, 39, 0,        //     00:00 the reserve cycle
      6, 30, 53, 0,       //     06:30 ЖМ
      22, 0, 58, 0,       //     22:00 ОС
      4, 39, 0, 46, 0, 53, 0, 58, 0,  // 30: four cycles
      0, 24, 2, 10, 2, 21, 1,         // 39: reserve, Ф1 10 s, Ф2 8 s, 3 s each way: Ф2 from 10, Ф1 from 0 − 3 → 21
      1, 38, 2, 20, 2, 35, 1,         // 46: "Новый цикл", Ф1 20 s, Ф2 12 s: Ф2 from 20, Ф1 from 35
      2, 1, 1, 0, 14,                 // 53: ЖМ, 1 s, phase 14
      3, 1, 1, 0, 15,                 // 58: ОС, 1 s, phase 15
  };
  unsigned sum = 0;
  for (std::uint8_t b : block) sum += b;
  block.push_back(static_cast<std::uint8_t>(sum & 0xFF));

  const Bytes image = p.bytes(kDefaultOptions | poExpandYearPlan);
  ASSERT_EQ(image.size(), 240u + block.size());  // L = 232 and 8 bytes of 0x00
  EXPECT_TRUE(sameImage(Bytes(image.begin() + 240, image.end()), block));
}

// A family-9 controller (output blocks of InternalID 16) with a street light:
// HL 47, the time zone and summer-time type in the header, the output-block
// section with the brightness bits of its block, then the street lights.
TEST(ImageGoldenTest, OutputBlocksAndStreetLight) {
  TImageProject p(imageTestModelData(12, 9, 16));
  TTrendGroup& vehicle = p.addGroup(TGroupClass::Transport, {{osRed, 0}, {osYellow, 1}, {osGreen, 2}});
  TTrend& v = p.trendOf(vehicle);
  v.SetTime(ssYellow, 3);
  v.SetGreenControl(true);
  p.addGroup(TGroupClass::LedLight, {{osGreen, 3}});
  p.project().StreetLights().SetFlag(0, slAllPhases, true);
  p.project().StreetLights().SetFlag(0, slDarkOnly, true);
  p.phase(0).SetState(v, psGreen);
  p.phase(0).SetMinDuration(10);
  p.project().Cycles().AddCycle();
  p.phase(0).SetDuration(0, 15);
  p.runCycleAllDay(0);
  TPRASettings& pra = p.project().Pra();
  ASSERT_EQ(pra.BlockCount(), 1);
  for (int channel = 0; channel < 4; ++channel) pra.SetChannel(0, channel, p.out(channel));
  ASSERT_TRUE(pra.ToggleBrightness(0, 2));
  pra.SetTimeZoneOffset(180);
  pra.SetSummerTimeType(1);
  pra.SetHorizon(-6);
  pra.SetBrightnessDay(90);
  pra.SetBrightnessNight(40);

  const Bytes header = rec({
      0x31, 'L', 'I', 'R', 0x21,
      0xC0, 0x00,        // 5: L = 192
      0x8A, 0x00,        // 7: year plan
      0x44, 0x00,        // 9
      0x44, 0x00,        // 11
      0x31, 0x00,        // 13
      1, 1, 0, 1,        // 15
      0x04, 0, 0, 0,     // 19: green monitoring
      0, 0, 0, 0,        // 23
      0, 0, 0, 0,        // 27
      0, 0, 0, 0,        // 31
      0x09,              // 35
      0x00, 0x00,        // 36: no universal times
      0x00, 0x00,        // 38: no phase table
      0xB4, 0x00,        // 40: time zone +180 min
      1,                 // 42: summer-time change by default
      0x91, 0x00,        // 43: the output-block section
      0xB6, 0x00,        // 45: the street lights
  });
  const Bytes expected = closeImage(
      cat({header,
           rec({19, 14, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x57, 0x00, 0x31, 0x00, 0xFF, 0xFF, 1}),  // 0x31 start
           rec({19, 13, 0x02, 0, 0, 0, 0x02, 0, 0, 0, 0x57, 0x00, 0x57, 0x00, 0xFF, 0xFF, 3}),  // 0x44 yellow
           rec({19, 13, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x6A, 0x00, 0x31, 0x00, 0xFF, 0xFF, 3}),  // 0x57 КК
           rec({20, 1, 0x04, 0, 0, 0, 0x04, 0, 0, 0, 0x6A, 0x00, 0x44, 0x00, 0xFF, 0xFF, 10, 5}),  // 0x6A Ф1
           rec({6, 0x00, 0x00, 1}),          // 0x7E day plan
           rec({6, 0, 0x7E, 0x00}),          // 0x84 week plan
           rec({7, 1, 1, 0x84, 0x00}),       // 0x8A year plan
           // 0x91 head: 8 + 2 + 2 bytes, one block; MaxBrokenBlocks 0, horizon −6,
           // day 90 %, night 40 %, the phase counts at 0xB1, the block at 0x9D
           rec({12, 1, 0, 0xFA, 90, 40, 0xB1, 0x00, 0x9D, 0x00}),
           // 0x9D block: 12 channels + 8, outputs 0..3, eight empty, brightness on channel 2
           rec({20, 12, 0, 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0, 0, 0}),
           rec({5, 1, 1}),                   // 0xB1: one work phase, one work cycle
           // 0xB6 one street light: works in all phases and in the dark only; its lamp out 4
           Bytes{1, 7, 0x03, 0x00, 0x08, 0, 0, 0}}),
      16);                                   // 192 → 208
  EXPECT_TRUE(sameImage(p.bytes(kDefaultOptions | poLedLight), expected));
}

}  // namespace
}  // namespace lir::test
