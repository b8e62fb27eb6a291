/*
 * Checks how the adaptive settings are written to a project-file block and read back, and that a
 * bad block is refused. The fixture saves behind three zero bytes and loads after seeking past
 * them, so the stored detector and algorithm positions count from the start of the stream.
 * kOneDetectorBlock spells the layout out byte by byte: a 16-byte header, one length-prefixed
 * detector record ending in a length-prefixed comment, and four 4-byte algorithm records.
 * LoadFromStream returns an empty text on success and an error text otherwise. A refused load must
 * leave the target settings as they were.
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

// Work phases Ф1 and Ф2; the block is written behind three bytes of something
// else, so its positions are not its offsets.
struct AdaptiveFileBlockTest : ::testing::Test {
  TProject project;
  TAdaptiveSettings& settings = project.Adaptive();
  // Adds Ф2, the second work phase, which the sample block's phase byte 2 names. Each loading
  // project adds the same phase so that the stored number resolves to one of its own phases.
  TPhase* f2 = project.Phases().WorkPhases().AddPhase();
  // Save writes these zero bytes before the block and Load skips them. The header's positions are
  // therefore absolute: the detectors start at 3 + 16 = 19, not at 16.
  static constexpr std::size_t kLead = 3;

  Bytes Save() const {
    ByteWriter out;
    out.zeros(kLead);
    settings.SaveToStream(out);
    return out.take();
  }
  // Loads into a fresh project with the same phases.
  static std::string Load(const Bytes& file, TProject& into) {
    ByteReader in{std::span<const std::uint8_t>(file)};
    in.seek(kLead);
    // The returned text is what the tests compare: empty means the load succeeded.
    return into.Adaptive().LoadFromStream(in);
  }
};

// One detector: number 5, gap search keeping the cycle, Ф2, weight 100,
// comment "Вход"; detectors 1..8 used, microcycles swapped.
const Bytes kOneDetectorBlock = {
    0,    0,    0,                                            // something before the block
    16,   0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04,           // length, flags, 1 detector, 4 algorithms
    0x13, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00,           // detectors at 3 + 16, algorithms at 19 + 15
    0x0F, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x02, 0x64,     // 11 + 4, algorithm 1, number 5 - 1, Ф2, 100
    0x04, 0x00, 0xC2, 0xF5, 0xEE, 0xE4,                       // "Вход" in Windows-1251
    0x04, 0x00, 0x00, 0x04, 0x04, 0x00, 0x01, 0x04,           // algorithm 0: 4, algorithm 1: 4
    0x04, 0x00, 0x02, 0x00, 0x04, 0x00, 0x03, 0x04,           // algorithm 2: 0, algorithm 3: 4
};

TEST_F(AdaptiveFileBlockTest, TheBlockIsWrittenAsLaidOut) {
  // Row 2 binds the detector to Ф2. It starts as number 1 with weight 100; the weight is kept and
  // the number becomes 5, stored as 4.
  TDetector& d = *settings.AddDetector(aaGapSearchKeepCycle, 2);
  settings.SetDetectorNumber(d, 5);
  settings.SetComment(d, "Вход");
  settings.SetUseDetectors1to8(true);
  settings.SetMicrocycleSwap(true);
  EXPECT_EQ(Save(), kOneDetectorBlock);
}

TEST_F(AdaptiveFileBlockTest, TheBlockReadsBackAsWritten) {
  TProject other;
  other.Phases().WorkPhases().AddPhase();
  ASSERT_EQ(Load(kOneDetectorBlock, other), "");
  const TAdaptiveSettings& read = other.Adaptive();
  ASSERT_EQ(read.DetectorCount(), 1);
  const TDetector& d = *read.Detector(0);
  EXPECT_EQ(d.Number(), 5);
  EXPECT_EQ(d.Algorithm(), aaGapSearchKeepCycle);
  // Item(1) is the second work phase, so the stored byte 2 resolves to Ф2 of the loading project,
  // not to the saving project's object.
  EXPECT_EQ(d.Phase().Phase(), other.Phases().WorkPhases().Item(1));
  EXPECT_EQ(d.Weight(), 100);
  EXPECT_EQ(d.Comment(), "Вход");
  EXPECT_TRUE(read.UseDetectors1to8());
  EXPECT_FALSE(read.UseDetectors9to16());
  EXPECT_TRUE(read.MicrocycleSwap());
}

TEST_F(AdaptiveFileBlockTest, EverySettingSurvivesARoundTrip) {
  // Activating ТВП2 lets row 32 bind detector a to the ТВП2 call. The loading project never
  // activates its own list, yet the kind is read back below.
  project.Phases().Call2Phases().SetCallActive(true);
  TDetector& a = *settings.AddDetector(aaCall, 32);
  TDetector& b = *settings.AddDetector(aaPhaseRecalculation, 2);
  settings.AddDetector(aaPhaseRecalculation, 2);
  settings.AddDetector(aaGapSearch, -1);
  settings.SetComment(a, "Кнопка ТВП");
  // 128 is the highest number; it is stored as 127.
  settings.SetDetectorNumber(b, 128);
  settings.SetUseDetectors9to16(true);
  // Each algorithm gets a distinct parameter, 200..203, so an index mix-up on load would show.
  for (int alg = 0; alg < kAdaptiveAlgorithmCount; ++alg) settings.SetAlgParam(alg, 200 + alg);

  TProject other;
  other.Phases().WorkPhases().AddPhase();
  ASSERT_EQ(Load(Save(), other), "");
  const TAdaptiveSettings& read = other.Adaptive();
  ASSERT_EQ(read.DetectorCount(), settings.DetectorCount());
  for (int i = 0; i < read.DetectorCount(); ++i) {
    const TDetector& x = *settings.Detector(i);
    const TDetector& y = *read.Detector(i);
    EXPECT_EQ(y.Number(), x.Number());
    EXPECT_EQ(y.Algorithm(), x.Algorithm());
    EXPECT_EQ(y.PhaseNumber(), x.PhaseNumber());
    EXPECT_EQ(y.Weight(), x.Weight());
    EXPECT_EQ(y.Comment(), x.Comment());
  }
  EXPECT_EQ(read.Detector(0)->Phase().Kind(), TDetectorPhase::dpCall2);
  EXPECT_EQ(read.UseDetectors9to16(), true);
  for (int alg = 0; alg < kAdaptiveAlgorithmCount; ++alg) EXPECT_EQ(read.AlgParam(alg), 200 + alg);
}

TEST_F(AdaptiveFileBlockTest, AHeaderShorterThanSixteenBytesLeavesTheMissingFieldsZero) {
  // Only the length and the flags: no detectors, no algorithm records.
  const Bytes block = {0, 0, 0, 5, 0x03, 0, 0, 0};
  TProject other;
  // A header length of 5 covers only the length byte and the flag bytes, and 0x03 turns on both
  // detector groups. The counts and positions are then taken as zero, so nothing else is read and
  // aaGapSearch keeps its default of 4.
  ASSERT_EQ(Load(block, other), "");
  EXPECT_TRUE(other.Adaptive().UseDetectors1to8());
  EXPECT_TRUE(other.Adaptive().UseDetectors9to16());
  EXPECT_EQ(other.Adaptive().DetectorCount(), 0);
  EXPECT_EQ(other.Adaptive().AlgParam(aaGapSearch), 4);
}

TEST_F(AdaptiveFileBlockTest, ACommentTooLongForItsRecordIsCut) {
  TDetector& d = *settings.AddDetector(aaGapSearch, -1);
  settings.SetComment(d, std::string(70000, 'x'));
  const Bytes file = Save();
  const std::size_t record = kLead + 16;
  // The record's 16-bit length saturates at 0xFFFF. The loader therefore keeps only 0xFFFF - 11 =
  // 65524 characters, because the record's 11 fixed bytes come first.
  EXPECT_EQ(file[record] | file[record + 1] << 8, 0xFFFF);
  TProject other;
  ASSERT_EQ(Load(file, other), "");
  EXPECT_EQ(other.Adaptive().Detector(0)->Comment(), std::string(0xFFFF - 11, 'x'));
}

TEST_F(AdaptiveFileBlockTest, BadFieldsAreRefusedWithATextAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* error;  // empty: any text
  };
  // These are offsets into kOneDetectorBlock: the header at 3, the single detector record right
  // after the 16-byte header at 19, and the algorithm records after its 15 bytes at 34.
  const std::size_t header = kLead;
  const std::size_t record = kLead + 16;
  const std::size_t algorithms = record + 15;
  // Each case spoils one field. The cases cover a count above 128, an algorithm index of 4, and
  // stored numbers that give 0, 129 or a value at the top of the 32-bit range. Others give lengths
  // too short for their contents, and positions or counts that reach past the 50-byte input.
  const Case cases[] = {
      {"129 detectors", [&](Bytes& b) { b[header + 5] = 129; }, ""},
      {"detector algorithm 4", [&](Bytes& b) { b[record + 2] = 4; }, "Unknown algorithm"},
      {"detector number 0", [&](Bytes& b) { b[record + 3] = 0xFF, b[record + 4] = 0xFF, b[record + 5] = 0xFF,
                                            b[record + 6] = 0xFF; }, ""},
      {"detector number 129", [&](Bytes& b) { b[record + 3] = 128; }, ""},
      {"largest stored number",
       [&](Bytes& b) { b[record + 3] = b[record + 4] = b[record + 5] = 0xFF, b[record + 6] = 0x7F; }, ""},
      {"comment longer than its record", [&](Bytes& b) { b[record] = 14; }, ""},
      {"comment beyond the input", [&](Bytes& b) { b[record + 9] = 0xFF, b[record] = 0xFF, b[record + 1] = 0xFF; },
       ""},
      {"detectors beyond the input", [&](Bytes& b) { b[header + 8] = 0xF0; }, ""},
      {"detector position near 4 GB", [&](Bytes& b) { b[header + 11] = 0xFF; }, ""},
      {"algorithm index 4", [&](Bytes& b) { b[algorithms + 2] = 4; }, "Unknown algorithm"},
      {"algorithm record of 3 bytes", [&](Bytes& b) { b[algorithms] = 3; }, ""},
      {"algorithms beyond the input", [&](Bytes& b) { b[header + 12] = 0xFF; }, ""},
      {"many algorithm records", [&](Bytes& b) { b[header + 7] = 0xFF; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes block = kOneDetectorBlock;
    c.spoil(block);
    TProject other;
    // This non-default parameter shows that a refused load applied no part of the block, not even
    // the algorithm records.
    other.Adaptive().SetAlgParam(aaGapSearch, 9);
    const std::string error = Load(block, other);
    EXPECT_NE(error, "");
    // An empty expected text accepts any error.
    if (*c.error != '\0') {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(other.Adaptive().DetectorCount(), 0);
    EXPECT_EQ(other.Adaptive().AlgParam(aaGapSearch), 9);
  }
}

// After a load that succeeded the settings must be usable as any others.
void ExpectConsistent(const TAdaptiveSettings& s) {
  // Settings that loaded successfully must keep every invariant the editor keeps: at most 128
  // detectors, numbers in 1..128 and known algorithms.
  ASSERT_LE(s.DetectorCount(), TAdaptiveSettings::kMaxDetectors);
  for (int i = 0; i < s.DetectorCount(); ++i) {
    const TDetector& d = *s.Detector(i);
    EXPECT_GE(d.Number(), 1);
    EXPECT_LE(d.Number(), 128);
    EXPECT_TRUE(IsAdaptiveAlgorithm(d.Algorithm()));
  }
  ByteWriter image;
  s.WriteImageBlock2(image, 0);
  // Image block 2 must come out exactly as long as planned, whatever values were loaded.
  EXPECT_EQ(image.size(), static_cast<std::size_t>(s.ImageBlock2Size()));
  ByteWriter file;
  // Saving the loaded settings must also finish without throwing.
  s.SaveToStream(file);
}

TEST_F(AdaptiveFileBlockTest, TruncatedOrSpoiledBlocksNeverReadOutsideTheirInput) {
  // Uses three detectors on algorithms 0, 1 and 2 in row 2, each with a comment, so the file holds
  // several full records.
  for (int i = 0; i < 3; ++i) {
    TDetector& d = *settings.AddDetector(i, 2);
    settings.SetComment(d, "Датчик " + std::to_string(i));
  }
  const Bytes file = Save();
  // Every prefix that ends inside the block must be refused and must leave no detectors.
  for (std::size_t n = kLead; n < file.size(); ++n) {
    // A copy of exactly n bytes, so a read beyond them is a read outside the input.
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    TProject other;
    ByteReader in{std::span<const std::uint8_t>(cut)};
    in.seek(kLead);
    EXPECT_NE(other.Adaptive().LoadFromStream(in), "") << "cut at " << n;
    EXPECT_EQ(other.Adaptive().DetectorCount(), 0);
  }
  // Flips one bit, four bits or all eight at each position. A refused load is fine, but a load
  // that succeeds must yield consistent settings.
  for (std::size_t pos = kLead; pos < file.size(); ++pos) {
    for (std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
      Bytes spoiled = file;
      spoiled[pos] ^= mask;
      TProject other;
      other.Phases().WorkPhases().AddPhase();
      if (Load(spoiled, other).empty()) ExpectConsistent(other.Adaptive());
    }
  }
}

}  // namespace
}  // namespace lir
