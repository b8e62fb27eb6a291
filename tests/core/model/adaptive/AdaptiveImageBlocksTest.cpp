/*
 * Checks the two adaptive blocks written into the controller image. Block 1 is 13 bytes: its
 * length, a tag, a version, the microcycles of the two detector groups, the number of algorithms
 * used, the 16-bit offset of block 2 and a 16-bit sum of the first 11 bytes. Block 2 holds one
 * head for each algorithm that has bound detectors. Each head's 3-byte entries give a phase code
 * and the image address of that phase's detector list, and the lists follow the head;
 * ExpectWellFormed walks the block the same way. ImageBlock2Size must match the bytes
 * WriteImageBlock2 produces, and addresses that do not fit in 16 bits throw EAdaptiveError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Work phases Ф1, Ф2, Ф3.
struct AdaptiveImageBlocksTest : ::testing::Test {
  TProject project;
  TAdaptiveSettings& settings = project.Adaptive();
  TPhaseStg& stg = project.Phases();
  TPhase* f1 = stg.WorkPhases().First();
  TPhase* f2 = stg.WorkPhases().AddPhase();
  TPhase* f3 = stg.WorkPhases().AddPhase();

  // Adds the detector with no row, so it starts unbound, then sets its number, phase and weight.
  // An empty phase leaves the detector unbound.
  TDetector& Add(int algorithm, int number, TDetectorPhase phase, int weight) {
    TDetector& d = *settings.AddDetector(algorithm, -1);
    settings.SetDetectorNumber(d, number);
    if (!phase.IsNone()) settings.SetDetectorPhase(d, phase);
    settings.SetDetectorWeight(d, weight);
    return d;
  }
  // imageOffset is where the block will sit in the image. The list addresses written into the
  // block are image offsets, not positions within the block.
  Bytes Block2(std::size_t imageOffset) const {
    ByteWriter out;
    settings.WriteImageBlock2(out, imageOffset);
    return out.take();
  }
  Bytes Block1(int block2Offset) const {
    ByteWriter out;
    settings.WriteImageBlock1(out, block2Offset);
    return out.take();
  }
};

TEST_F(AdaptiveImageBlocksTest, TwoPhasesOfTheGapSearchMakeAnEighteenByteBlock) {
  // Detectors 3 and 1 on Ф2, detector 5 on Ф1; every weight 100 (0x64).
  Add(aaGapSearch, 3, TDetectorPhase::Of(f2), 100);
  Add(aaGapSearch, 1, TDetectorPhase::Of(f2), 100);
  Add(aaGapSearch, 5, TDetectorPhase::Of(f1), 100);
  settings.SetAlgParam(aaGapSearch, 7);
  // Two entries give a head of 3 * 2 + 4 = 10 bytes. Lists are written in phase order, Ф1 before
  // Ф2 even though Ф2's detectors were added first, and within a list by number. Each detector is
  // written as its number - 1 and its weight. The addresses are 0x0130 + 10 = 0x013A for Ф1, then
  // 0x013A + 1 + 2 * 1 = 0x013D for Ф2.
  const Bytes expected = {
      10,   1,    0, 7,              // head: 3 * 2 + 4, algorithm 0 + 1, 0, parameter
      1,    0x3A, 0x01,              // Ф1, its list at 0x0130 + 10
      2,    0x3D, 0x01,              // Ф2, its list three bytes further
      1,    4,    0x64,              // detector 5
      2,    0,    0x64, 2,    0x64,  // detectors 1 and 3
  };
  EXPECT_EQ(Block2(0x0130), expected);
  EXPECT_EQ(settings.ImageBlock2Size(), 18);

  // Written into a whole image, the writer's position is the block's offset.
  ByteWriter image;
  // The writer then stands at 0x0130, so the overload without an offset must produce the same
  // addresses.
  image.zeros(0x0130);
  settings.WriteImageBlock2(image);
  EXPECT_EQ(Bytes(image.data().begin() + 0x0130, image.data().end()), expected);
}

TEST_F(AdaptiveImageBlocksTest, BlockOneTellsTheMicrocyclesOfTheDetectorGroups) {
  struct Case {
    bool group1, group2, swap;
    std::uint8_t mc1, mc2;
  };
  // mc1 belongs to detectors 1..8 and mc2 to 9..16, and a group that is off gets 0. With both
  // groups on, the swap turns 6, 7 into 7, 6. In the single-group cases shown, the group in use
  // gets 6.
  const Case cases[] = {
      {true, true, false, 6, 7}, {true, true, true, 7, 6}, {false, false, false, 0, 0},
      {false, false, true, 0, 0}, {true, false, false, 6, 0}, {false, true, true, 0, 6},
  };
  for (const Case& c : cases) {
    settings.SetUseDetectors1to8(c.group1);
    settings.SetUseDetectors9to16(c.group2);
    settings.SetMicrocycleSwap(c.swap);
    const Bytes block = Block1(0x0211);
    ASSERT_EQ(block.size(), 13u);
    // 13, "RCD2", version 1, the microcycles, no algorithm, 0x0211, the sum of bytes 0..10.
    const int sum = 13 + 'R' + 'C' + 'D' + '2' + 1 + c.mc1 + c.mc2 + 0 + 0x11 + 0x02;
    const Bytes expected = {13, 'R', 'C', 'D', '2', 1, c.mc1, c.mc2, 0, 0x11, 0x02,
                            static_cast<std::uint8_t>(sum & 0xFF), static_cast<std::uint8_t>(sum >> 8)};
    EXPECT_EQ(block, expected) << c.group1 << c.group2 << c.swap;
  }
}

TEST_F(AdaptiveImageBlocksTest, ADetectorWithoutPhaseCountsItsAlgorithmButAddsNothingToBlockTwo) {
  Add(aaCall, 1, {}, 100);
  Add(aaPhaseRecalculation, 2, TDetectorPhase::Of(f3), 100);
  Add(aaPhaseRecalculation, 3, TDetectorPhase::Of(f3), 100);
  // Byte 8 counts the algorithms that have detectors: 2 here, even though the call detector has no
  // phase and adds no head to block 2.
  EXPECT_EQ(Block1(100)[8], 2);
  // Only the recalculation: head 7, Ф3 with its list at 100 + 7, two detectors.
  const Bytes expected = {7, 4, 0, 4, 3, 107, 0, 2, 1, 100, 2, 100};
  // Code 4 is recalculation index 3 plus 1, and the parameter 4 is its cleared default. The list
  // at 107 holds numbers 2 and 3, written as 1 and 2.
  EXPECT_EQ(Block2(100), expected);
  EXPECT_EQ(settings.ImageBlock2Size(), 12);
}

TEST_F(AdaptiveImageBlocksTest, CallsOfTheTvpListsGetTheirCodes) {
  stg.Call1Phases().SetCallActive(true);
  TPhase* inTvp1 = stg.Call1Phases().AddPhase();
  stg.Call2Phases().SetCallActive(true);
  TPhase* inTvp2 = stg.Call2Phases().AddPhase();
  struct Case {
    TDetectorPhase target;
    std::uint8_t code;
  };
  // A call target and any phase inside a ТВП list both write that list's code, 253 for ТВП1 and
  // 252 for ТВП2. A work phase writes its own number.
  const Case cases[] = {{TDetectorPhase::Call1(), 253},
                        {TDetectorPhase::Call2(), 252},
                        {TDetectorPhase::Of(inTvp1), 253},
                        {TDetectorPhase::Of(inTvp2), 252},
                        {TDetectorPhase::Of(f3), 3}};
  for (const Case& c : cases) {
    // Clears the settings so each case writes exactly one head with one entry.
    settings.Clear();
    Add(aaCall, 9, c.target, 100);
    // The call head is code 3 with parameter 0, followed by one entry whose list sits right behind
    // it at 7 and holds number 9 written as 8.
    const Bytes expected = {7, 3, 0, 0, c.code, 7, 0, 1, 8, 100};
    EXPECT_EQ(Block2(0), expected) << int{c.code};
    EXPECT_EQ(settings.ImageBlock2Size(), 10);
  }
}

TEST_F(AdaptiveImageBlocksTest, EqualNumbersOfOnePhaseCarryTheWeightOfTheFirst) {
  Add(aaPhaseRecalculation, 4, TDetectorPhase::Of(f1), 100);
  TDetector& second = Add(aaPhaseRecalculation, 4, TDetectorPhase::Of(f1), 100);
  settings.SetDetectorWeight(*settings.Detector(0), 70);
  settings.SetDetectorWeight(second, 30);
  // Both detectors numbered 4 are written, each as 3. Both carry 70, the weight of the first in
  // detector order, so the 30 never appears.
  const Bytes expected = {7, 4, 0, 4, 1, 7, 0, 2, 3, 70, 3, 70};
  EXPECT_EQ(Block2(0), expected);
}

// Walks block 2 as the controller does: every entry must point at a list
// inside the block, the lists must follow their head back to back, and the
// last one must end where the block ends.
void ExpectWellFormed(const Bytes& block, std::size_t base, int expectedSize) {
  ASSERT_EQ(block.size(), static_cast<std::size_t>(expectedSize));
  std::size_t pos = 0;
  while (pos < block.size()) {
    const int headLength = block[pos];
    // A head needs at least one 3-byte entry after its 4 fixed bytes.
    ASSERT_GE(headLength, 7);
    ASSERT_EQ((headLength - 4) % 3, 0);
    std::size_t next = pos + static_cast<std::size_t>(headLength);
    for (std::size_t e = pos + 4; e < pos + static_cast<std::size_t>(headLength); e += 3) {
      // Bytes 1 and 2 of an entry form the little-endian image address of its list.
      const std::size_t target = block[e + 1] | block[e + 2] << 8;
      ASSERT_EQ(target, base + next) << "entry at " << e;
      ASSERT_LT(next, block.size());
      // Skips over the list: one count byte and two bytes per detector.
      next += 1 + 2 * static_cast<std::size_t>(block[next]);
    }
    pos = next;
  }
  EXPECT_EQ(pos, block.size());
}

TEST_F(AdaptiveImageBlocksTest, SizeAndBytesAgreeWhateverTheDetectorsAreBoundTo) {
  const std::vector<std::pair<std::string, std::function<void()>>> layouts = {
      {"empty", [] {}},
      {"every algorithm, every target",
       [&] {
         stg.Call2Phases().SetCallActive(true);
         for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
           Add(a, 10 + a, TDetectorPhase::Of(f1), 100);
           Add(a, 20 + a, TDetectorPhase::Of(f2), 100);
           Add(a, 30 + a, TDetectorPhase::Call1(), 100);
           Add(a, 40 + a, {}, 100);
         }
         // Moves every detector added so far onto the gap search. The ТВП2 call detector added
         // afterwards is then the only one under the call algorithm.
         settings.SetAllAlgorithms(aaGapSearch);
         Add(aaCall, 50, TDetectorPhase::Call2(), 100);
       }},
      {"a phase numbered 32",
       [&] {
         // A work phase whose number is the one used as the ТВП2 call row, written in the same
         // block as a ТВП2 target.
         f3->SetNumber(32);
         Add(aaGapSearch, 1, TDetectorPhase::Of(f3), 100);
         Add(aaGapSearch, 2, TDetectorPhase::Of(f1), 100);
         Add(aaCall, 3, TDetectorPhase::Call2(), 100);
       }},
      {"two phases with one number",
       [&] {
         // Ф2 and Ф3 now share the number 2 but remain distinct targets.
         f3->SetNumber(2);
         Add(aaGapSearchKeepCycle, 1, TDetectorPhase::Of(f2), 100);
         Add(aaGapSearchKeepCycle, 2, TDetectorPhase::Of(f3), 100);
         Add(aaGapSearchKeepCycle, 3, TDetectorPhase::Of(f3), 100);
       }},
      {"128 detectors",
       [&] {
         // Fills the 128-detector limit, spread over four algorithms and three phases.
         for (int i = 0; i < TAdaptiveSettings::kMaxDetectors; ++i) {
           Add(i % 4, 1 + i, TDetectorPhase::Of(i % 3 == 0 ? f1 : i % 3 == 1 ? f2 : f3), 100);
         }
       }},
  };
  for (const auto& [name, build] : layouts) {
    SCOPED_TRACE(name);
    settings.Clear();
    build();
    ExpectWellFormed(Block2(0x4000), 0x4000, settings.ImageBlock2Size());
  }
}

TEST_F(AdaptiveImageBlocksTest, OffsetsBeyondSixtyFourKilobytesAreRefused) {
  Add(aaGapSearch, 1, TDetectorPhase::Of(f1), 100);
  // At 0xFFFE the first list address, 0xFFFE + 7, does not fit in 16 bits, so writing throws.
  EXPECT_THROW(Block2(0xFFFE), EAdaptiveError);
  // Block 2's offset is stored in 16 bits: 0xFFFF fits, 0x10000 does not.
  EXPECT_THROW(Block1(0x10000), EAdaptiveError);
  EXPECT_NO_THROW(Block1(0xFFFF));
}

}  // namespace
}  // namespace lir
