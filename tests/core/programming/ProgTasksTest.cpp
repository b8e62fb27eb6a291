// The request data and reply judgement of each task kind. Requests are
// compared with bytes written out from the command table; replies are
// written out the same way.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/programming/ProtocolCommands.h"
#include "core/programming/ReadConfigTask.h"
#include "core/programming/SetExecutionPointTask.h"
#include "core/programming/SimpleTasks.h"
#include "core/programming/VerifyTask.h"
#include "core/programming/WriteTask.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns only the data part of the task's next request, with no framing or command byte. Some
// tests call it just for its effect on the task, because a read task judges the reply against the
// offset and count set up by the last request.
Bytes requestOf(TProgTask& task) {
  ByteWriter out;
  task.BuildData(out);
  return out.data();
}

// Little-endian, as every multi-byte field in these requests and replies is: 0x08000000 gives 00
// 00 00 08.
Bytes u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// address u32, count u32, status i8
Bytes writeReply(std::uint32_t address, std::uint32_t count, std::int8_t status) {
  // The status goes through uint8_t, so -6 is sent as the byte 0xFA and -1 as 0xFF.
  return cat({u32(address), u32(count), {static_cast<std::uint8_t>(status)}});
}

TEST(WriteTask, ThousandBytesInPiecesOf256) {
  Bytes data(1000);
  // Each byte holds the low byte of its own index, so a piece's first and last bytes show which
  // offsets it was copied from.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> progress;
  TWriteTask task(command::kWriteConfig, [&](TProgTask&, int kind, std::uint32_t done, std::uint32_t total) {
    EXPECT_EQ(kind, 0);
    progress.emplace_back(done, total);
  }, "запись", 256, 0, data);

  // 1000 bytes in pieces of 256 make three full pieces and a last one of 1000 - 768 = 232.
  const std::uint32_t offsets[] = {0, 256, 512, 768};
  const std::uint32_t sizes[] = {256, 256, 256, 232};
  for (int piece = 0; piece < 4; ++piece) {
    const Bytes request = requestOf(task);
    // The 8 bytes are the address and count fields, followed by the piece itself.
    ASSERT_EQ(request.size(), 8 + sizes[piece]);
    // address, count, then the piece's bytes from the data at that offset
    EXPECT_EQ(Bytes(request.begin(), request.begin() + 8), cat({u32(offsets[piece]), u32(sizes[piece])}));
    // For the last piece, offset 768 gives a first byte of 0x00, and 768 + 232 - 1 = 999 gives a
    // last byte of 0xE7.
    EXPECT_EQ(request[8], static_cast<std::uint8_t>(offsets[piece]));
    EXPECT_EQ(request.back(), static_cast<std::uint8_t>(offsets[piece] + sizes[piece] - 1));
    std::string error;
    // The request is marked as sent before its reply is judged, as the collector would do. An
    // accepted piece then sets the attempt count back to zero.
    task.MarkSent();
    const TTaskState state = task.ParseReply(writeReply(offsets[piece], sizes[piece], 0), error);
    // Replies to the first three pieces leave the task waiting for its next request. Only the
    // reply to the last piece ends it.
    EXPECT_EQ(state, piece < 3 ? TTaskState::tsWaiting : TTaskState::tsDone) << error;
    if (piece < 3) {
      EXPECT_EQ(task.Attempts(), 0) << "progress counts the attempts anew";
    }
  }
  // There are four reports, one per piece, carrying the piece offsets 0 to 768 against a total of
  // 1000. No report carries 1000 itself.
  EXPECT_EQ(progress, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                          {0, 1000}, {256, 1000}, {512, 1000}, {768, 1000}}));
}

TEST(WriteTask, StartAddressIsAddedToEveryPiece) {
  // The piece size of 4 splits the six bytes into 1 2 3 4 and then 5 6.
  TWriteTask task(command::kWriteBuffer, {}, "блок", 4, 0x08000000, Bytes{1, 2, 3, 4, 5, 6});
  EXPECT_EQ(requestOf(task), cat({u32(0x08000000), u32(4), {1, 2, 3, 4}}));
  std::string error;
  task.ParseReply(writeReply(0x08000000, 4, 0), error);
  // Once the reply for 0x08000000 and 4 bytes is accepted, the next request starts 4 bytes further
  // on and holds only the 2 bytes that remain.
  EXPECT_EQ(requestOf(task), cat({u32(0x08000004), u32(2), {5, 6}}));
}

TEST(WriteTask, PieceSizeIsBoundedToOneRequest) {
  const Bytes big(40000);
  // A piece size of 0 is raised to 1.
  EXPECT_EQ(TWriteTask(command::kWriteConfig, {}, "", 0, 0, big).ChunkSize(), 1u);
  // 16375 is 16393 less 18 bytes: 9 of framing, 1 of command, and 4 each for address and count.
  EXPECT_EQ(TWriteTask(command::kWriteConfig, {}, "", 16393, 0, big).ChunkSize(), 16375u);
  // A piece is never longer than the data, so 512 is cut down to the 100 bytes there are.
  EXPECT_EQ(TWriteTask(command::kWriteConfig, {}, "", 512, 0, Bytes(100)).ChunkSize(), 100u);
}

// One reply to judge, with the state and the exact error text it must produce.
struct TReplyCase {
  const char* name;
  Bytes reply;
  TTaskState state;
  std::string error;
};

TEST(WriteTask, RepliesAreCheckedInOrder) {
  // The task writes 8 bytes at address 16 in pieces of 4, so the first reply must name address 16
  // and count 4. The cases show that status is checked before address, and address before count.
  // The 8-byte reply has no status byte, so it is not judged yet and the error stays empty.
  const TReplyCase cases[] = {
      {"not switched off", writeReply(1, 9, -6), TTaskState::tsFailed,
       "для записи переведите устройство в режим ОС (отключенное состояние)"},
      {"other status wins over a wrong address", writeReply(5, 9, -1), TTaskState::tsFailed,
       "ошибка записи (-1): запись 4 байт в адрес 16"},
      {"address", writeReply(20, 4, 0), TTaskState::tsFailed, "на команду записи вернулся другой адрес: 20 вместо 16"},
      {"size", writeReply(16, 3, 0), TTaskState::tsFailed, "на команду записи вернулся другой размер: 3 вместо 4"},
      {"too short to judge", Bytes{0x10, 0, 0, 0, 4, 0, 0, 0}, TTaskState::tsWaiting, ""},
  };
  for (const TReplyCase& c : cases) {
    // A fresh task for each case, so one case's outcome cannot change the next.
    TWriteTask task(command::kWriteConfig, {}, "", 4, 16, Bytes(8));
    std::string error;
    EXPECT_EQ(task.ParseReply(c.reply, error), c.state) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(VerifyTask, RequestAndReplies) {
  // The request carries address, count and then the third constructor value as a u32, in that
  // order.
  TVerifyTask task(command::kVerifyConfig, "верификация", 0, 300, 0x2DFD2D88);
  EXPECT_EQ(requestOf(task), cat({u32(0), u32(300), u32(0x2DFD2D88)}));
  const TReplyCase cases[] = {
      {"equal", writeReply(0, 300, 0), TTaskState::tsDone, ""},
      {"mismatch", writeReply(0, 300, 1), TTaskState::tsFailed, "ошибка верификации (1) [300 байт в адрес 0]"},
      {"address", writeReply(4, 300, 0), TTaskState::tsFailed,
       "на команду верификации вернулся другой адрес: 4 вместо 0"},
      {"size", writeReply(0, 200, 0), TTaskState::tsFailed,
       "на команду верификации вернулся другой размер: 200 вместо 300"},
      {"too short to judge", Bytes{0, 0, 0}, TTaskState::tsWaiting, ""},
  };
  // One task is judged against every reply in turn, so each case's result depends only on the
  // reply given.
  for (const TReplyCase& c : cases) {
    std::string error;
    EXPECT_EQ(task.ParseReply(c.reply, error), c.state) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(SetExecutionPointTask, RequestAndReplies) {
  // The request is only the entry address. The reply is a single signed status byte.
  TSetExecutionPointTask task(0x08004000);
  EXPECT_EQ(task.Command(), 0x14);
  EXPECT_EQ(task.TaskName(), "запись точки входа в программу");
  EXPECT_EQ(requestOf(task), u32(0x08004000));
  std::string error;
  // 0xFA read as a signed byte is -6, which is the number shown in the message.
  EXPECT_EQ(task.ParseReply(Bytes{0xFA}, error), TTaskState::tsFailed);
  EXPECT_EQ(error, "ошибка записи точки входа в программу (-6)");
  EXPECT_EQ(task.ParseReply(Bytes{}, error), TTaskState::tsWaiting);
  EXPECT_EQ(task.ParseReply(Bytes{0}, error), TTaskState::tsDone);
}

TEST(SimpleTasks, SizeQueries) {
  // The request has no data. The reply's first four bytes are the size, little-endian.
  TGetPackMaxSizeTask size;
  EXPECT_EQ(size.Command(), 0x13);
  EXPECT_EQ(size.TaskName(), "запрос максимального размера пакета");
  EXPECT_TRUE(requestOf(size).empty());
  std::string error;
  EXPECT_EQ(size.ParseReply(Bytes{0x00, 0x04, 0x00}, error), TTaskState::tsWaiting) << "three bytes are no size";
  // A fifth byte after the size is ignored, and 00 04 00 00 reads as 1024.
  EXPECT_EQ(size.ParseReply(Bytes{0x00, 0x04, 0x00, 0x00, 0x99}, error), TTaskState::tsDone);
  EXPECT_EQ(size.Value(), 1024u);

  TGetPackMaxSizeTask zero;
  // A size of zero is refused with an error rather than taken as a value.
  EXPECT_EQ(zero.ParseReply(u32(0), error), TTaskState::tsFailed);
  EXPECT_FALSE(error.empty());

  // The task takes its command from the constructor and keeps the same name as the packet-size
  // query.
  TGetMaxConfigSize config(command::kHrzGetMaxConfigSize);
  EXPECT_EQ(config.Command(), 0x1C);
  EXPECT_EQ(config.TaskName(), "запрос максимального размера пакета");

  TCommandTask restart(command::kRestart, "перезагрузка устройства");
  // A plain command needs no reply data to count as done.
  EXPECT_EQ(restart.ParseReply(Bytes{}, error), TTaskState::tsDone);
}

// offset u32, count u32, then count bytes
Bytes readReply(std::uint32_t offset, const Bytes& piece) { return cat({u32(offset), u32(static_cast<std::uint32_t>(piece.size())), piece}); }

// The start of a main-controller image: byte 0, "LIR", byte 4, length u16 at 5.
Bytes lirHeader(std::uint16_t length) {
  // For a length of 300 (0x012C), byte 5 is 0x2C (44) and byte 6 is 0x01.
  return {0x01, 'L', 'I', 'R', 0x00, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0x00};
}

TEST(ReadConfigTask, HeaderLengthEndsTheRead) {
  std::vector<std::uint32_t> progress;
  TReadConfigTask task(command::kReadConfig, [&](TProgTask&, int, std::uint32_t done, std::uint32_t total) {
    progress.push_back(done);
    EXPECT_EQ(total, 300u);  // the header is read before the first report
  }, "чтение конфигурации", 256, 2048);
  EXPECT_EQ(requestOf(task), cat({u32(0), u32(256)}));
  Bytes first = lirHeader(300);
  first.resize(256, 0xAB);
  std::string error;
  // tsRunning rather than tsDone, because 44 of the 300 bytes are still to come.
  EXPECT_EQ(task.ParseReply(readReply(0, first), error), TTaskState::tsRunning) << error;
  EXPECT_EQ(task.Expected(), 300u);
  // The second request asks only for the rest: 300 - 256 = 44 bytes from offset 256.
  EXPECT_EQ(requestOf(task), cat({u32(256), u32(44)}));
  EXPECT_EQ(task.ParseReply(readReply(256, Bytes(44, 0xCD)), error), TTaskState::tsDone) << error;
  EXPECT_EQ(progress, (std::vector<std::uint32_t>{256, 300}));
  // The header bytes stay in the buffer along with the data.
  EXPECT_EQ(task.Buffer()[5], 44);  // 300 = 0x012C
  EXPECT_EQ(task.Buffer()[299], 0xCD);
}

TEST(ReadConfigTask, HrzHeaderAndUnknownHeader) {
  TReadConfigTask hrz(command::kHrzReadConfig, {}, "", 1024, 2048);
  requestOf(hrz);
  std::string error;
  // A header starting with the bytes H R Z 1, with length 16 at offset 4, makes this one 16-byte
  // piece the whole read.
  Bytes head = {'H', 'R', 'Z', '1', 0x10, 0x00, 0x00, 0x02};  // length 16 at offset 4
  head.resize(16);
  EXPECT_EQ(hrz.ParseReply(readReply(0, head), error), TTaskState::tsDone) << error;

  TReadConfigTask unknown(command::kReadConfig, {}, "", 1024, 2048);
  requestOf(unknown);
  // A header that is neither kind sets no length, so the read goes on to the upper bound of 2048,
  // here in two pieces of 1024.
  EXPECT_EQ(unknown.ParseReply(readReply(0, Bytes(1024, 0x11)), error), TTaskState::tsRunning);
  requestOf(unknown);
  EXPECT_EQ(unknown.ParseReply(readReply(1024, Bytes(1024, 0x22)), error), TTaskState::tsDone);
  EXPECT_EQ(unknown.Offset(), 2048u);
}

TEST(ReadConfigTask, RepliesAreCheckedInOrder) {
  // The task asks for 16 bytes at offset 0. A reply needs its 8-byte offset and count head before
  // it can be judged. The count field must match the bytes that follow it, and a count near 2^32
  // is refused with the same message. A reply larger than asked, or an empty one, fails with its
  // own message.
  const TReplyCase cases[] = {
      {"offset", readReply(8, Bytes(4)), TTaskState::tsFailed,
       "адрес прочитанного блока (8) не соответствует запрошенному (0)"},
      {"count against length", cat({u32(0), u32(5), Bytes(4)}), TTaskState::tsFailed,
       "размер пакета не сходится с рассчетным"},
      {"count huge", cat({u32(0), u32(0xFFFFFFF8), Bytes(4)}), TTaskState::tsFailed,
       "размер пакета не сходится с рассчетным"},
      {"more than asked", readReply(0, Bytes(17)), TTaskState::tsFailed, "пришло данных (17) больше запрошенного (16)"},
      {"nothing", readReply(0, Bytes{}), TTaskState::tsFailed,
       "пришло 0 байт (возможно, выход за границу области чтения)"},
      {"too short to judge", Bytes{0, 0, 0, 0, 0}, TTaskState::tsWaiting, ""},
  };
  for (const TReplyCase& c : cases) {
    // A fresh task for each case. The request is built first so that there is an offset and count
    // to check against.
    TReadConfigTask task(command::kReadConfig, {}, "", 16, 64);
    requestOf(task);
    std::string error;
    EXPECT_EQ(task.ParseReply(c.reply, error), c.state) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(ReadConfigTask, PieceSizeIsBoundedToOneReply) {
  // A piece size of 0 is raised to 1.
  EXPECT_EQ(TReadConfigTask(command::kReadConfig, {}, "", 0, 100).MaxChunk(), 1u);
  // 16366 leaves room for 18 bytes of framing, command, offset and count within 16384, the bound
  // on a read reply. That is smaller than the 16393 asked for.
  EXPECT_EQ(TReadConfigTask(command::kReadConfig, {}, "", 16393, 100).MaxChunk(), 16366u);
}

}  // namespace
}  // namespace lir
