// The task queue on virtual time, over a transport that records what is sent
// and hands in what the device "says".

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/programming/Packet.h"
#include "core/programming/ProtocolCommands.h"
#include "core/programming/SimpleTasks.h"
#include "core/programming/TaskCollector.h"
#include "core/programming/VerifyTask.h"
#include "core/programming/WriteTask.h"
#include "tests/core/programming/FakeProvider.h"
#include "tests/core/programming/VirtualTimers.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TFakeProvider;

Bytes u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

// The reply of writes and verifies: address u32, count u32, status i8.
Bytes ack(std::uint32_t address, std::uint32_t count, std::uint8_t status = 0) {
  // Nine bytes: address, count and the status byte.
  Bytes reply = u32(address);
  const Bytes size = u32(count);
  reply.insert(reply.end(), size.begin(), size.end());
  reply.push_back(status);
  return reply;
}

class TaskCollectorTest : public ::testing::Test {
 protected:
  // The factory stores a raw pointer to each provider it makes. AFailedOpenSaysWhy uses that
  // pointer before any Connect, so the collector must call the factory while it is being built.
  TaskCollectorTest()
      : collector(kConnectTypeUsb,
                  [this] {
                    auto made = std::make_unique<TFakeProvider>();
                    provider = made.get();
                    return made;
                  },
                  timers) {
    // The log lines and the queue start and end counts are what most tests check.
    collector.OnLog = [this](const std::string& line) { log.push_back(line); };
    collector.OnQueueStart = [this] { ++queueStarts; };
    collector.OnQueueEnd = [this] { ++queueEnds; };
  }

  // Connected, and online after the device's first poll.
  void GoOnline() {
    collector.Connect();
    // The link stays opening until the device sends its first packet.
    ASSERT_EQ(collector.LinkState(), TLinkState::lsOpening);
    Poll();
    ASSERT_EQ(collector.LinkState(), TLinkState::lsOnline);
  }
  // Hands the collector a poll packet as if it came from the device.
  void Poll() { provider->Deliver(buildPacket(command::kPoll)); }
  void Reply(std::uint8_t command, const Bytes& data = {}) { provider->Deliver(buildPacket(command, data)); }
  // The commands of the packets sent since the last call.
  std::vector<std::uint8_t> SentCommands() {
    std::vector<std::uint8_t> commands;
    // Byte 8 follows the 4 magic bytes and the 4-byte L, so it is the command. at() throws on a
    // shorter packet.
    for (const Bytes& packet : provider->written) commands.push_back(packet.at(8));
    // Clearing the list lets the next call see only the packets sent after this one.
    provider->written.clear();
    return commands;
  }
  TProgTask* Add(std::unique_ptr<TProgTask> task, TProgTask::TStateHandler handler = {}) {
    // The raw pointer is taken before ownership moves to the collector. It stays valid only while
    // the collector still holds the task.
    TProgTask* raw = task.get();
    collector.AddTask(std::move(task), std::move(handler));
    return raw;
  }

  test::TVirtualTimers timers;
  // Points into the provider the collector owns. It is declared before collector, so its nullptr
  // initializer runs before the factory stores the real pointer, and does not overwrite it.
  TFakeProvider* provider = nullptr;
  TTaskCollector collector;
  std::vector<std::string> log;
  int queueStarts = 0;
  int queueEnds = 0;
};

TEST(TaskCollector, OnlyUsbConnections) {
  test::TVirtualTimers timers;
  const TProviderFactory factory = [] { return std::make_unique<TFakeProvider>(); };
  // Connection type 1 is refused at construction.
  EXPECT_THROW(TTaskCollector(1, factory, timers), std::invalid_argument);
  EXPECT_NO_THROW(TTaskCollector(kConnectTypeUsb, factory, timers));
}

TEST_F(TaskCollectorTest, AFailedOpenSaysWhy) {
  provider->openSucceeds = false;
  provider->openError = "не получен дескриптор USB";
  collector.Connect();
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
  // The reason from the provider follows a colon. With an empty reason, the next line ends without
  // one.
  EXPECT_EQ(log, std::vector<std::string>{"Не удалось подключиться к устройству: не получен дескриптор USB"});
  provider->openError.clear();
  collector.Connect();
  EXPECT_EQ(log.back(), "Не удалось подключиться к устройству");
}

TEST_F(TaskCollectorTest, AnIdlePollIsEchoedUnchanged) {
  GoOnline();
  ASSERT_EQ(provider->written.size(), 1u);
  // These are the same ten bytes as a poll, so with no task queued the collector sends the
  // device's poll back unchanged.
  EXPECT_EQ(provider->written[0], (Bytes{0x5A, 0xA5, 0x55, 0xAA, 0x01, 0x00, 0x00, 0x00, 0x10, 0xC6}));
}

TEST_F(TaskCollectorTest, RequestGoesOut50msAfterTheStartAndAgainOnEveryPoll) {
  GoOnline();
  provider->written.clear();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  // The queue counts as started as soon as the task is added, before anything is sent.
  EXPECT_EQ(queueStarts, 1);
  // At 49 ms nothing is sent yet. The first request goes out at exactly 50 ms.
  timers.Advance(49);
  EXPECT_TRUE(SentCommands().empty());
  timers.Advance(1);
  // 0x13 with no data: magic, L = 1, command, CRC-8
  ASSERT_EQ(provider->written.size(), 1u);
  EXPECT_EQ(provider->written[0], (Bytes{0x5A, 0xA5, 0x55, 0xAA, 0x01, 0x00, 0x00, 0x00, 0x13, 0xCF}));
  SentCommands();
  Poll();
  Poll();
  // Each poll while the task waits brings the request again, not a poll echo.
  EXPECT_EQ(SentCommands(), (std::vector<std::uint8_t>{0x13, 0x13}));
  Reply(0x13, u32(512));
  EXPECT_EQ(log, (std::vector<std::string>{"Запуск: запрос максимального размера пакета...",
                                           "Готово: запрос максимального размера пакета."}));
  EXPECT_EQ(queueEnds, 1);
  EXPECT_EQ(collector.TaskCount(), 0u);
  Poll();
  // With the queue empty again, a poll is answered with a poll.
  EXPECT_EQ(SentCommands(), std::vector<std::uint8_t>{0x10});
}

TEST_F(TaskCollectorTest, NothingIsSentBeforeTheLinkIsOnline) {
  collector.Connect();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  // The 50 ms send comes while the link is only opening, so nothing goes out.
  timers.Advance(100);
  EXPECT_TRUE(provider->written.empty());
  Poll();  // online, and the poll asks for the request
  EXPECT_EQ(SentCommands(), std::vector<std::uint8_t>{0x13});
}

TEST_F(TaskCollectorTest, ForeignRepliesCountAgainstTheAttempts) {
  GoOnline();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  // The send at 50 ms is attempt 1, and each of the four polls after it adds one more, making 5.
  timers.Advance(50);  // attempt 1
  for (int attempt = 2; attempt <= 5; ++attempt) Poll();
  // At 5 attempts, a reply to another command leaves the task in place.
  Reply(0x18, u32(0));  // another command: neither finished nor failed at 5 attempts
  EXPECT_EQ(collector.TaskCount(), 1u);
  Poll();  // attempt 6
  // At 6 attempts, the same kind of reply fails the task.
  Reply(0x18, u32(0));
  EXPECT_EQ(collector.TaskCount(), 0u);
  EXPECT_EQ(log.back(), "Ошибка: истекло количество попыток выполнить команду (запрос максимального размера пакета).");
}

TEST_F(TaskCollectorTest, NoReplyIn10sFailsTheTaskAndTheQueueGoesOn) {
  GoOnline();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  Add(std::make_unique<TCommandTask>(command::kRestart, "перезагрузка устройства"));
  // Polls keep the link alive but bring no reply.
  for (int i = 0; i < 19; ++i) {
    timers.Advance(500);
    Reply(0x77);
  }
  EXPECT_EQ(collector.TaskCount(), 2u);
  // The task fails at 10000 ms after it was added. That is earlier than 10 s after its first
  // request, which went out at 50 ms.
  timers.Advance(500);
  // The next task starts straight after the failure, so the queue is not ended.
  EXPECT_EQ(log.back(), "Запуск: перезагрузка устройства...");
  EXPECT_EQ(log[log.size() - 2],
            "Ошибка: истекло время ожидания ответа на команду (запрос максимального размера пакета).");
  EXPECT_EQ(queueEnds, 0);
}

TEST_F(TaskCollectorTest, ProgressRestartsTheReplyTime) {
  GoOnline();
  Add(std::make_unique<TWriteTask>(command::kWriteConfig, nullptr, "запись конфигурации в устройство", 4, 0,
                                   Bytes(12, 0xEE)));
  timers.Advance(50);
  // Foreign packets keep the link alive without making progress.
  const auto quietFor9s = [&] {
    for (int i = 0; i < 3; ++i) {
      timers.Advance(3000);
      Reply(0x77);
    }
  };
  // Each piece's ack comes after 9 s of quiet, which is inside the limit only if every accepted
  // piece restarts the count.
  for (std::uint32_t address = 0; address < 8; address += 4) {
    quietFor9s();
    Reply(0x19, u32(address));  // too short to be judged
    Reply(0x19, ack(address, 4));
    Poll();
  }
  quietFor9s();
  // The last ack came at 18050 ms, so the task lives through 28049 ms and fails at 28050 ms, 10 s
  // after that ack.
  timers.Advance(999);
  EXPECT_EQ(collector.TaskCount(), 1u) << "each piece had its own 10 s";
  timers.Advance(1);
  EXPECT_EQ(collector.TaskCount(), 0u);
  EXPECT_EQ(log.back(), "Ошибка: истекло время ожидания ответа на команду (запись конфигурации в устройство).");
}

TEST_F(TaskCollectorTest, WriteGoesOutPieceByPieceAtThePolls) {
  GoOnline();
  std::vector<std::uint32_t> progress;
  Bytes data(1000, 0x5A);
  Add(std::make_unique<TWriteTask>(command::kWriteConfig,
                                   [&](TProgTask&, int, std::uint32_t done, std::uint32_t) { progress.push_back(done); },
                                   "запись конфигурации в устройство", 256, 0, data));
  provider->written.clear();
  timers.Advance(50);
  for (std::uint32_t address = 0; address < 1000; address += 256) {
    // Each piece goes out as one packet: at 50 ms for the first, and at the next poll after an ack
    // for the rest.
    ASSERT_EQ(provider->written.size(), 1u);
    const Bytes& request = provider->written[0];
    const std::uint32_t size = std::min<std::uint32_t>(256, 1000 - address);
    // 18 bytes of framing, command, address and count come before the piece.
    EXPECT_EQ(request.size(), 18 + size);
    // after magic, L and command: address u32, count u32
    const Bytes head = ack(address, size);
    EXPECT_EQ(Bytes(request.begin() + 9, request.begin() + 17), Bytes(head.begin(), head.begin() + 8));
    provider->written.clear();
    Reply(0x19, ack(address, size));
    if (address + 256 < 1000) {
      EXPECT_TRUE(provider->written.empty()) << "the next piece waits for the poll";
      Poll();
    }
  }
  // The progress values are the piece offsets. The last piece is 1000 - 768 = 232 bytes.
  EXPECT_EQ(progress, (std::vector<std::uint32_t>{0, 256, 512, 768}));
  EXPECT_EQ(log.back(), "Готово: запись конфигурации в устройство.");
}

TEST_F(TaskCollectorTest, WatchdogClosesASilentLink) {
  std::vector<TLinkState> states;
  collector.OnLinkState = [&](TLinkState state) { states.push_back(state); };
  GoOnline();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  // The task's request at 50 ms is outgoing and does not feed the watchdog. Only the poll at 6999
  // ms does.
  timers.Advance(6999);
  Poll();  // any packet but a boot-loader one feeds the watchdog
  timers.Advance(6999);
  // 6999 ms after the last packet the link is still online. One more millisecond, reaching 7000,
  // closes it.
  EXPECT_EQ(collector.LinkState(), TLinkState::lsOnline);
  timers.Advance(1);
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
  // Closing the link also empties the task queue.
  EXPECT_EQ(collector.TaskCount(), 0u);
  EXPECT_EQ(log.back(), "Timeout - нет связи либо поток данных неопознан");
  EXPECT_EQ(states, (std::vector<TLinkState>{TLinkState::lsOpening, TLinkState::lsOnline, TLinkState::lsClosing,
                                             TLinkState::lsClosed}));
  // The provider is closed exactly once.
  EXPECT_EQ(provider->closes, 1);
}

TEST_F(TaskCollectorTest, WatchdogUsesTheTimeoutSetting) {
  // The timeout setting also governs a link that is still opening.
  collector.SetLinkTimeout(std::chrono::milliseconds(3000));
  collector.Connect();  // opening: never a byte
  timers.Advance(2999);
  EXPECT_EQ(collector.LinkState(), TLinkState::lsOpening);
  timers.Advance(1);
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
}

TEST_F(TaskCollectorTest, BootLoaderPacketDisconnects) {
  GoOnline();
  // A boot-loader packet closes the link at once, without waiting for the watchdog.
  Reply(command::kBootLoader);
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
  EXPECT_EQ(log.back(),
            "Устройство в загрузочном режиме. Ждите запуска основной программы или воспользуйтесь базовым "
            "программатором.");
}

TEST_F(TaskCollectorTest, AbortOnAnEmptyQueueDoesNothing) {
  GoOnline();
  // An abort with nothing queued is not remembered, so a task added afterwards still runs to the
  // end.
  collector.Abort();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  timers.Advance(50);
  Reply(0x13, u32(64));
  EXPECT_EQ(log.back(), "Готово: запрос максимального размера пакета.");
}

TEST_F(TaskCollectorTest, ConnectAndDisconnectForgetAnAbort) {
  GoOnline();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  // An abort that drops a queued task is not carried over once the link is closed and opened
  // again.
  collector.Abort();
  collector.Disconnect();
  GoOnline();
  Add(std::make_unique<TGetPackMaxSizeTask>());
  timers.Advance(50);
  Reply(0x13, u32(64));
  EXPECT_EQ(log.back(), "Готово: запрос максимального размера пакета.");
}

TEST_F(TaskCollectorTest, AbortFromAFailureHandlerDropsTheRest) {
  GoOnline();
  int handled = 0;
  Add(std::make_unique<TVerifyTask>(command::kVerifyConfig, "верификация конфигурации", 0, 4, 0),
      [&](TProgTask&, TTaskState state, std::string& line) {
        // The handler is called for states other than failure too, so it filters them out.
        if (state != TTaskState::tsFailed) return;
        ++handled;
        // The handler gets the log line by reference. What it sets there is what gets logged.
        line = "Запись не выполнена. " + line;
        // Aborting inside the handler drops the restart task still queued behind this one, and the
        // queue ends once.
        collector.Abort();
      });
  Add(std::make_unique<TCommandTask>(command::kRestart, "перезагрузка устройства"));
  timers.Advance(50);
  // Status 1 in the verify reply fails the task.
  Reply(0x1A, ack(0, 4, 1));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(log.back(), "Запись не выполнена. Ошибка: ошибка верификации (1) [4 байт в адрес 0] (верификация конфигурации).");
  EXPECT_EQ(collector.TaskCount(), 0u);
  EXPECT_EQ(queueEnds, 1);
}

TEST_F(TaskCollectorTest, HandlerThatClearsTheQueueWhileItsTaskFinishes) {
  // Disconnecting from a state handler frees the queue under the finishing
  // task; the task must stay whole until its handler is done (the sanitizer
  // build sees any use after free).
  GoOnline();
  std::string seenName;
  Add(std::make_unique<TGetPackMaxSizeTask>(), [&](TProgTask& task, TTaskState state, std::string&) {
    if (state != TTaskState::tsDone) return;
    collector.Disconnect();
    seenName = task.TaskName();
  });
  // This second task is still queued when the handler disconnects, and it is dropped.
  Add(std::make_unique<TCommandTask>(command::kRestart, "перезагрузка устройства"));
  timers.Advance(50);
  Reply(0x13, u32(64));
  EXPECT_EQ(seenName, "запрос максимального размера пакета");
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
  EXPECT_EQ(collector.TaskCount(), 0u);
}

TEST_F(TaskCollectorTest, HandlerThatClearsTheQueueWhenItsTaskStarts) {
  GoOnline();
  Add(std::make_unique<TGetPackMaxSizeTask>(), [&](TProgTask&, TTaskState state, std::string&) {
    // Disconnects as the task starts, before its request is sent at 50 ms.
    if (state == TTaskState::tsRunning) collector.Disconnect();
  });
  // 100 ms passes the 50 ms send time, by which point the task has already been dropped.
  timers.Advance(100);
  EXPECT_EQ(collector.TaskCount(), 0u);
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
}

TEST_F(TaskCollectorTest, LostDeviceIsPassedOn) {
  int lost = 0;
  collector.OnDeviceLost = [&] { ++lost; };
  GoOnline();
  // Losing the device reaches OnDeviceLost exactly once.
  provider->LoseDevice();
  EXPECT_EQ(lost, 1);
}

TEST_F(TaskCollectorTest, MaxPacketSizeIsBounded) {
  // 1024 is the default.
  EXPECT_EQ(collector.MaxPacketSize(), 1024u);
  // Larger values are capped at 16393.
  collector.SetMaxPacketSize(100000);
  EXPECT_EQ(collector.MaxPacketSize(), 16393u);
}

}  // namespace
}  // namespace lir
