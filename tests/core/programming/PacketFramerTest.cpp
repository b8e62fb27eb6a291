// The receive side of the packet layer, fed with packets written out by hand
// from the packet layout: magic 5A A5 55 AA, L (u32), command, data, CRC-8.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/programming/Packet.h"
#include "core/programming/PacketFramer.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A poll: L = 1, command 0x10, no data, CRC-8 0xC6.
const Bytes kPoll = {0x5A, 0xA5, 0x55, 0xAA, 0x01, 0x00, 0x00, 0x00, 0x10, 0xC6};
// The packet-size reply: L = 5, command 0x13, the size 1024 (00 04 00 00), CRC-8 0x30.
const Bytes kSizeReply = {0x5A, 0xA5, 0x55, 0xAA, 0x05, 0x00, 0x00, 0x00, 0x13, 0x00, 0x04, 0x00, 0x00, 0x30};
// L = 0: nothing but magic, length and a right CRC-8 of those eight bytes.
const Bytes kEmptyLength = {0x5A, 0xA5, 0x55, 0xAA, 0x00, 0x00, 0x00, 0x00, 0x9F};
// L = 0xFFFFFFF8, which a 32-bit L + 9 turns into 1.
const Bytes kWrappingLength = {0x5A, 0xA5, 0x55, 0xAA, 0xF8, 0xFF, 0xFF, 0xFF, 0x10, 0x00};

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes withBadCrc(Bytes packet) {
  packet.back() ^= 0x01;
  return packet;
}

struct TReceived {
  std::vector<Bytes> packets;  // whole packets as handed on
  std::vector<std::uint8_t> commands;
};

TReceived feed(TPacketFramer& framer, const std::vector<Bytes>& chunks) {
  TReceived got;
  for (const Bytes& chunk : chunks) {
    framer.Feed(chunk, [&](const TPacketView& packet) {
      got.packets.emplace_back(packet.Bytes.begin(), packet.Bytes.end());
      got.commands.push_back(packet.Command);
    });
  }
  return got;
}

TEST(Packet, BuildsTheBytesOfTheLayout) {
  EXPECT_EQ(buildPacket(0x10), kPoll);
  const Bytes size = {0x00, 0x04, 0x00, 0x00};
  EXPECT_EQ(buildPacket(0x13, size), kSizeReply);
}

TEST(Packet, PieceLimitsFitTheBuffers) {
  // A write request: 9 + command + address + count + piece must fit 16393;
  // a read reply the same into 16384.
  EXPECT_EQ(kLargestWritePiece, 16375u);
  EXPECT_EQ(kLargestReadPiece, 16366u);
}

struct TFramerCase {
  const char* name;
  std::vector<Bytes> chunks;
  std::vector<Bytes> expected;
};

class PacketFramerCases : public ::testing::TestWithParam<TFramerCase> {};

TEST_P(PacketFramerCases, DeliversExactlyTheValidPackets) {
  TPacketFramer framer;
  EXPECT_EQ(feed(framer, GetParam().chunks).packets, GetParam().expected);
}

const Bytes kJunk = {0x00, 0x5A, 0xA5, 0x13, 0xFF, 0x5A, 0xA5, 0x55};

INSTANTIATE_TEST_SUITE_P(
    Table, PacketFramerCases,
    ::testing::Values(
        TFramerCase{"OnePacket", {kPoll}, {kPoll}},
        TFramerCase{"JunkBefore", {join({kJunk, kPoll})}, {kPoll}},
        TFramerCase{"JunkBetween", {join({kPoll, kJunk, kSizeReply})}, {kPoll, kSizeReply}},
        TFramerCase{"TwoInOneChunk", {join({kSizeReply, kPoll})}, {kSizeReply, kPoll}},
        TFramerCase{"SplitInTwo", {Bytes(kSizeReply.begin(), kSizeReply.begin() + 6),
                                   Bytes(kSizeReply.begin() + 6, kSizeReply.end())}, {kSizeReply}},
        TFramerCase{"EndOfOneStartOfNext",
                    {join({kPoll, Bytes(kSizeReply.begin(), kSizeReply.begin() + 11)}),
                     Bytes(kSizeReply.begin() + 11, kSizeReply.end())},
                    {kPoll, kSizeReply}},
        TFramerCase{"BadCrcSkipped", {join({withBadCrc(kSizeReply), kPoll})}, {kPoll}},
        // The scan goes on one byte after a bad candidate, so a packet that
        // starts inside a damaged one's bytes is still found.
        TFramerCase{"PacketInsideBadOne", {join({Bytes(kSizeReply.begin(), kSizeReply.begin() + 9), kPoll})},
                    {kPoll}},
        TFramerCase{"ZeroLengthRefused", {join({kEmptyLength, kPoll})}, {kPoll}},
        TFramerCase{"WrappingLengthRefused", {join({kWrappingLength, kPoll})}, {kPoll}},
        TFramerCase{"HugeLengthRefused", {join({Bytes{0x5A, 0xA5, 0x55, 0xAA, 0x01, 0x40, 0x00, 0x00, 0x10}, kPoll})},
                    {kPoll}},
        TFramerCase{"UnderNineBytes", {Bytes(kPoll.begin(), kPoll.begin() + 8)}, {}},
        TFramerCase{"MagicOnly", {Bytes(kPoll.begin(), kPoll.begin() + 4)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketFramer, PacketSplitAtEveryPointIsDeliveredOnce) {
  const Bytes stream = join({kJunk, kSizeReply, kPoll});
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    TPacketFramer framer;
    const auto got = feed(framer, {Bytes(stream.begin(), stream.begin() + static_cast<long>(cut)),
                                   Bytes(stream.begin() + static_cast<long>(cut), stream.end())});
    EXPECT_EQ(got.packets, (std::vector<Bytes>{kSizeReply, kPoll})) << "cut at " << cut;
  }
}

TEST(PacketFramer, ByteByByteDeliversWhenTheLastByteArrives) {
  TPacketFramer framer;
  int delivered = 0;
  for (std::size_t i = 0; i < kPoll.size(); ++i) {
    framer.Feed(Bytes{kPoll[i]}, [&](const TPacketView&) { ++delivered; });
    EXPECT_EQ(delivered, i + 1 == kPoll.size() ? 1 : 0) << "after byte " << i;
  }
  EXPECT_EQ(framer.Pending(), 0u);
}

TEST(PacketFramer, ViewPointsAtCommandAndData) {
  TPacketFramer framer;
  framer.Feed(kSizeReply, [](const TPacketView& packet) {
    EXPECT_EQ(packet.Command, 0x13);
    EXPECT_EQ(Bytes(packet.Data.begin(), packet.Data.end()), (Bytes{0x00, 0x04, 0x00, 0x00}));
  });
}

TEST(PacketFramer, FullBufferOfJunkTakesNoMoreUntilReset) {
  TPacketFramer framer;
  const Bytes junk(kReceiveBufferSize, 0x77);
  EXPECT_TRUE(feed(framer, {junk, kPoll}).packets.empty());
  EXPECT_EQ(framer.Pending(), kReceiveBufferSize);
  framer.Reset();
  EXPECT_EQ(feed(framer, {kPoll}).packets, std::vector<Bytes>{kPoll});
}

TEST(PacketFramer, JunkBeforeAPacketLeavesRoomOnceThePacketIsTaken) {
  TPacketFramer framer;
  // The junk goes with the packet after it, so the buffer is empty again and
  // a stream longer than the buffer gets through.
  const Bytes junk(kReceiveBufferSize - kPoll.size(), 0x77);
  EXPECT_EQ(feed(framer, {junk, kPoll}).packets.size(), 1u);
  EXPECT_EQ(framer.Pending(), 0u);
  EXPECT_EQ(feed(framer, {junk, kPoll}).packets.size(), 1u);
}

TEST(PacketFramer, ResetFromTheHandlerEndsTheChunk) {
  TPacketFramer framer;
  int delivered = 0;
  framer.Feed(join({kPoll, kPoll}), [&](const TPacketView&) {
    ++delivered;
    framer.Reset();
  });
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(framer.Pending(), 0u);
}

}  // namespace
}  // namespace lir
