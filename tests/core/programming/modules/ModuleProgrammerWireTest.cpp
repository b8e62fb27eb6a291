// The engine's bytes on the wire against a port that records them, and
// replies laid out by hand.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "core/programming/modules/ModuleErrors.h"
#include "core/programming/modules/ModuleProgrammer.h"
#include "tests/core/programming/VirtualTimers.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

class TRecordingPort final : public TModuleUsbPort {
 public:
  bool LibraryLoaded() const override { return true; }
  std::string LibraryName() const override { return "recording"; }
  TModuleOpenResult Open() override {
    open = true;
    return TModuleOpenResult::Opened;
  }
  bool IsOpen() const override { return open; }
  bool Close() override {
    open = false;
    return true;
  }
  int Send(std::span<const std::uint8_t> bytes) override {
    sent.emplace_back(bytes.begin(), bytes.end());
    return static_cast<int>(bytes.size());
  }
  int Receive(std::span<std::uint8_t> buffer) override {
    std::size_t n = 0;
    while (n < buffer.size() && !incoming.empty()) {
      buffer[n++] = incoming.front();
      incoming.pop_front();
    }
    return static_cast<int>(n);
  }
  void Reply(const Bytes& frame) { incoming.insert(incoming.end(), frame.begin(), frame.end()); }

  bool open = false;
  std::vector<Bytes> sent;
  std::deque<std::uint8_t> incoming;
};

class ModuleProgrammerWire : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Events.OnFinished = [this](const TModuleResult& r) { result = r; };
    engine.Activate();
  }
  // Answers what the engine sent since the last look.
  std::vector<Bytes> Sent() { return std::exchange(port.sent, {}); }
  // Up to the device's description: woken, linked, asked.
  void Link() {
    timers.Advance(100);
    ASSERT_EQ(Sent(), (std::vector<Bytes>{{0x2B, 0x2B, 0x2B}}));  // three plus signs
    timers.Advance(100);
    // НАВ link check: "SRQ" 02, L = 1, command 0, sum.
    ASSERT_EQ(Sent(), (std::vector<Bytes>{{0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x00, 0xF9}}));
    port.Reply({0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x00, 0xF9});
    timers.Advance(50);
    // The description request, command 1.
    ASSERT_EQ(Sent(), (std::vector<Bytes>{{0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x01, 0xFA}}));
  }
  // Through the size queries to the version-table read.
  void Identify() {
    Link();
    // Description: length 3, "NAV".
    port.Reply({0x53, 0x52, 0x51, 0x02, 0x05, 0x00, 0x01, 0x03, 0x4E, 0x41, 0x56, 0xE6});
    timers.Advance(50);
    ASSERT_EQ(Sent(), (std::vector<Bytes>{{0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x30, 0x29}}));
    // Table memory size 1024 (u32), then program memory 4096, EEPROM 512.
    port.Reply({0x53, 0x52, 0x51, 0x02, 0x05, 0x00, 0x30, 0x00, 0x04, 0x00, 0x00, 0x31});
    timers.Advance(50);
    ASSERT_EQ(Sent(), (std::vector<Bytes>{{0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x10, 0x09}}));
    port.Reply({0x53, 0x52, 0x51, 0x02, 0x05, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00, 0x1D});
    timers.Advance(50);
    ASSERT_EQ(Sent(), (std::vector<Bytes>{{0x53, 0x52, 0x51, 0x02, 0x01, 0x00, 0x20, 0x19}}));
    port.Reply({0x53, 0x52, 0x51, 0x02, 0x05, 0x00, 0x20, 0x00, 0x02, 0x00, 0x00, 0x1F});
    timers.Advance(50);
    // Table memory read (0x33) of 256 bytes from address 0.
    ASSERT_EQ(Sent(),
              (std::vector<Bytes>{{0x53, 0x52, 0x51, 0x02, 0x07, 0x00, 0x33, 0, 0, 0, 0, 0x00, 0x01, 0x33}}));
  }

  test::TVirtualTimers timers;
  TRecordingPort port;
  TModuleProgrammer engine{port, timers, 3};
  std::optional<TModuleResult> result;
};

TEST_F(ModuleProgrammerWire, IdentificationGoesOutAsLaidOut) {
  Identify();
  EXPECT_EQ(engine.Device().Description, "NAV");
  EXPECT_EQ(engine.Device().TableSize, 1024u);
  EXPECT_EQ(engine.Device().ProgramSize, 4096u);
  EXPECT_EQ(engine.Device().EepromSize, 512u);
}

TEST_F(ModuleProgrammerWire, AReadReplyLargerThanTheRequestIsABadReply) {
  engine.StartRead();
  // The first request goes out at once; the device wakes only after it.
  EXPECT_EQ(Sent().size(), 1u);
  Identify();
  // 257 bytes where 256 were asked: the count fits the payload, not the request.
  Bytes reply = {0x53, 0x52, 0x51, 0x02, 0x08, 0x01, 0x33, 0, 0, 0, 0, 0x01, 0x01};
  reply.resize(reply.size() + 257, 0);
  std::uint8_t sum = 0;
  for (const std::uint8_t b : reply) sum = static_cast<std::uint8_t>(sum + b);
  reply.push_back(sum);
  port.Reply(reply);
  timers.Advance(50);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->ErrorCode, kModuleErrTaskFailed);
}

}  // namespace
}  // namespace lir
