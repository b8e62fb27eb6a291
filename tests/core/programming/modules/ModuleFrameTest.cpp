/*
 * Checks the module frame format and the receive buffer that cuts frames out of a byte stream. A
 * frame is a 4-byte wake word, then a 16-bit little-endian length L that counts the command byte
 * and the payload, then the command, the payload and a one-byte sum of all earlier bytes modulo
 * 256. TModuleReceiveBuffer is built for one wake word. Add takes any slice of the stream, returns
 * the whole frames it completed and keeps the rest, which Pending counts. The tests feed it byte
 * by byte, after junk and in random-sized reads, and they also check the per-kind table behind
 * moduleKind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/programming/UsbModuleException.h"
#include "core/programming/modules/ModuleFrame.h"
#include "core/programming/modules/ModuleKinds.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The fourth wake-word byte tells device kinds apart; these two match kinds 3 and 4 in the table
// below.
constexpr TWakeWord kNav = {'S', 'R', 'Q', 0x02};
constexpr TWakeWord kPel = {'S', 'R', 'Q', 0x03};

// A read reply of a ПЕЛ device: 3 bytes from address 0x10.
const Bytes kPelReadReply = {
    0x53, 0x52, 0x51, 0x03,  // wake word "SRQ" 03
    0x0A, 0x00,              // L = command + address + count + 3 bytes
    0x23,                    // EEPROM read
    0x10, 0x00, 0x00, 0x00,  // address
    0x03, 0x00,              // count
    0xAA, 0xBB, 0xCC,        // the bytes
    0x6A,                    // sum of the 16 bytes before, modulo 256
};

// For the link check the sum is 0x53 + 0x52 + 0x51 + 0x02 + 0x01 = 249 = 0xF9.
TEST(ModuleFrame, FramesAreLaidOutByTheTable) {
  // НАВ link check: no payload, L = 1.
  EXPECT_EQ(buildModuleFrame(kNav, 0x00), (Bytes{0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x00, 0xF9}));
  // ПЕЛ EEPROM read of 256 bytes from 0.
  const Bytes request = {0, 0, 0, 0, 0x00, 0x01};
  // L = 7 counts the command plus the 6 request bytes; the sum 0x53 + 0x52 + 0x51 + 0x03 + 0x07 +
  // 0x23 + 0x01 = 292 leaves 0x24 modulo 256.
  EXPECT_EQ(buildModuleFrame(kPel, 0x23, request),
            (Bytes{0x53, 0x52, 0x51, 0x03, 0x07, 0x00, 0x23, 0, 0, 0, 0, 0x00, 0x01, 0x24}));
  // A ЗИН block 5 asks for its description under "TRQ" and its identifier.
  EXPECT_EQ(buildModuleFrame(moduleKind(6, 5).WakeWord, 0x01), (Bytes{0x54, 0x52, 0x51, 0x05, 0x01, 0x00, 0x01, 0xFE}));
}

TEST(ModuleFrame, AReplyIsCutOutOfWhatArrivesInPieces) {
  TModuleReceiveBuffer buffer(kPel);
  std::vector<TModuleFrame> frames;
  // One byte per Add shows that the buffer keeps a partial frame across calls and yields it only
  // when the sum byte arrives.
  for (const std::uint8_t byte : kPelReadReply) {
    for (TModuleFrame& frame : buffer.Add(std::span(&byte, 1))) frames.push_back(std::move(frame));
  }
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].Command, 0x23);
  // The payload is everything between the command and the sum: the address, the count and the
  // three data bytes.
  EXPECT_EQ(frames[0].Payload, (Bytes{0x10, 0, 0, 0, 0x03, 0x00, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(buffer.Pending(), 0u);
}

TEST(ModuleFrame, WhatIsNoFrameIsPassedOver) {
  Bytes badSum = kPelReadReply;
  badSum.back() ^= 1;
  // L = 0 leaves no command: the wake word, 00 00 and a sum that fits.
  const Bytes zeroLength = {0x53, 0x52, 0x51, 0x03, 0x00, 0x00, 0xF9};
  // The same command and payload under the kind-3 wake word, so the wake word alone makes this
  // frame foreign to a ПЕЛ buffer.
  const Bytes foreign = buildModuleFrame(kNav, 0x23, std::span(kPelReadReply).subspan(7, 9));
  // Each kind of junk is followed by the valid reply, which must still come out alone with nothing
  // left over; the last junk is "SRQ" cut short just before the reply's own "SRQ" 03.
  for (const Bytes& before : {badSum, zeroLength, foreign, Bytes{0x53, 0x52, 0x51}}) {
    TModuleReceiveBuffer buffer(kPel);
    Bytes stream = before;
    stream.insert(stream.end(), kPelReadReply.begin(), kPelReadReply.end());
    const auto frames = buffer.Add(stream);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Payload.size(), 9u);
    EXPECT_EQ(buffer.Pending(), 0u);
  }
}

TEST(ModuleFrame, JunkNeverFillsTheBuffer) {
  TModuleReceiveBuffer buffer(kPel);
  // A device of another kind talking for long, and a start of a frame whose
  // length would never fit the buffer.
  const Bytes foreign = buildModuleFrame(kNav, 0x33, Bytes(200, 0x55));
  // Pending stays under 4 bytes, never a whole wake word, so foreign traffic is dropped as it
  // comes in.
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(buffer.Add(foreign).empty());
    EXPECT_LT(buffer.Pending(), 4u);
  }
  // L = 0xFFFF cannot fit the buffer, so the started frame is dropped at once.
  EXPECT_TRUE(buffer.Add(Bytes{0x53, 0x52, 0x51, 0x03, 0xFF, 0xFF, 0x23}).empty());
  EXPECT_EQ(buffer.Pending(), 0u);
  // A start that claims a long frame waits, but a whole frame after it wins.
  EXPECT_TRUE(buffer.Add(Bytes{0x53, 0x52, 0x51, 0x03, 0x00, 0x10, 0x23}).empty());
  // L = 0x1000 is waited for and all 7 bytes stay, yet the whole reply that arrives next is still
  // found and the stale start is dropped.
  EXPECT_EQ(buffer.Pending(), 7u);
  EXPECT_EQ(buffer.Add(kPelReadReply).size(), 1u);
  EXPECT_EQ(buffer.Pending(), 0u);
}

TEST(ModuleFrame, FramesAmongNoiseComeOutWholeAndInOrder) {
  TModuleReceiveBuffer buffer(kPel);
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed gives the same noise and payloads on every
  // run, using bits 16-23 of its state.
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  Bytes stream;
  std::vector<Bytes> payloads;
  for (int i = 0; i < 300; ++i) {
    // 0-39 noise bytes, then a frame with 0-199 payload bytes.
    const int noise = next() % 40;
    for (int k = 0; k < noise; ++k) stream.push_back(next());
    Bytes payload(next() % 200, 0);
    for (std::uint8_t& b : payload) b = next();
    const Bytes frame = buildModuleFrame(kPel, 0x23, payload);
    stream.insert(stream.end(), frame.begin(), frame.end());
    payloads.push_back(payload);
  }
  std::vector<Bytes> received;
  // In reads of every size from 1 to 64 bytes.
  for (std::size_t pos = 0, step = 1; pos < stream.size(); pos += step, step = step % 64 + 1) {
    // The steps run 1, 2, ... 64, then 1 again; the last piece is clipped to what remains.
    const auto piece = std::span(stream).subspan(pos, std::min(step, stream.size() - pos));
    for (TModuleFrame& frame : buffer.Add(piece)) received.push_back(std::move(frame.Payload));
    // After every piece the buffer must stay below its capacity, whatever the noise.
    ASSERT_LT(buffer.Pending(), TModuleReceiveBuffer::kCapacity);
  }
  // Every payload must come out once and in sending order, so no frame is lost and none is made up
  // from noise.
  EXPECT_EQ(received, payloads);
}

TEST(ModuleKinds, EveryServedKindAndNoOther) {
  struct TRow {
    int Kind;
    std::uint8_t Wake3;
    const char* VersionMark;
    const char* ConfigMark;
    std::uint8_t Format;
    TModuleMemory Memory;
    std::uint32_t Address;
  };
  // The columns are kind, fourth wake byte, version and config marks, format version, config
  // memory and config address; kinds 0 and 12 share their wake word and marks.
  const TRow rows[] = {
      {0, 0x06, "lov1", "", 0, TModuleMemory::Table, 256},      {12, 0x06, "lov1", "", 0, TModuleMemory::Table, 256},
      {3, 0x02, "NAVP", "NAV1", 0, TModuleMemory::Table, 256},  {4, 0x03, "pel1", "PEL1", 0, TModuleMemory::Eeprom, 0},
      {5, 0x04, "hrz1", "HRZ1", 2, TModuleMemory::Eeprom, 0},   {7, 0x05, "qlm1", "QLM1", 0, TModuleMemory::None, 0},
      {10, 0x07, "yrs1", "YRS1", 1, TModuleMemory::Eeprom, 0},  {11, 0x08, "ups1", "UPS1", 0, TModuleMemory::None, 0},
      {13, 0x0A, "lir3", "LIR3", 2, TModuleMemory::Eeprom, 0},  {14, 0x0B, "vn-5", "VN-5", 0, TModuleMemory::Eeprom, 0},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Kind);
    const TModuleKind kind = moduleKind(row.Kind);
    EXPECT_EQ(kind.WakeWord, (TWakeWord{'S', 'R', 'Q', row.Wake3}));
    EXPECT_EQ(kind.VersionMark, row.VersionMark);
    EXPECT_EQ(kind.ConfigMark, row.ConfigMark);
    EXPECT_EQ(kind.FormatVersion, row.Format);
    EXPECT_EQ(kind.ConfigMemory, row.Memory);
    EXPECT_EQ(kind.ConfigAddress, row.Address);
    EXPECT_EQ(kind.PieceSize(), 256u);
    // Reading needs a config memory, and it is also denied to kinds 0 and 12.
    EXPECT_EQ(kind.CanRead(), row.Memory != TModuleMemory::None && row.Kind != 0 && row.Kind != 12);
  }
  // Kind 6 takes a block number: its wake word is "TRQ" plus the block, its pieces are 64 bytes, a
  // reply may take 20000 ms and writing is not offered.
  const TModuleKind zin = moduleKind(6, 0x21);
  EXPECT_EQ(zin.WakeWord, (TWakeWord{'T', 'R', 'Q', 0x21}));
  EXPECT_EQ(zin.PieceSize(), 64u);
  EXPECT_EQ(zin.ReplyLimitMs(), 20000);
  EXPECT_FALSE(zin.CanWrite());
  for (const int other : {1, 2, 8, 9, 15, -1}) {
    // The inner try checks the message, then rethrows so that EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        {
          try {
            moduleKind(other);
          } catch (const EUSBModuleException& e) {
            EXPECT_STREQ(e.what(), "Unknown device type");
            throw;
          }
        },
        EUSBModuleException);
  }
}

}  // namespace
}  // namespace lir
