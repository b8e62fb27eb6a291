// The НАВ project file ".nav": a small file written out from the layout,
// round trips, old and newer versions, and damaged files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/common/AtomicFile.h"
#include "core/common/Checksums.h"
#include "core/common/NewerVersionText.h"
#include "core/moduledevices/nav/NAVProjectFile.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"
#include "tests/core/moduledevices/nav/NAVTestSupport.h"

namespace lir {
namespace {

using test::Bytes;

Bytes built(const TNAVDevice& device) {
  Bytes bytes;
  EXPECT_EQ(buildNavProject(device, bytes), "");
  return bytes;
}

// The body with its CRC-16/KERMIT appended.
Bytes withChecksum(Bytes body) {
  const std::uint16_t crc = crc16Kermit(body);
  body.push_back(static_cast<std::uint8_t>(crc));
  body.push_back(static_cast<std::uint8_t>(crc >> 8));
  return body;
}

Bytes withoutChecksum(const Bytes& file) { return Bytes(file.begin(), file.end() - 2); }

// The small device with only the status message sent to its phone.
void fillStatusOnly(TNAVDevice& device) {
  test::fillSmallNavDevice(device);
  for (int i = 0; i < device.Messages.MessageCount(); ++i) {
    TNAVMessage& message = device.Messages.Message(i);
    if (message.Code != 4) message.Recipients.clear();
  }
}

TEST(NAVProjectFileTest, ASmallProjectIsTheBytesOfTheLayout) {
  TNAVDevice device;
  fillStatusOnly(device);
  const Bytes body = {
      'n', 'a', 'v',
      0x32, 0x00,              // header size 50
      0x01,                    // version 1
      0x00, 0x00, 0x00, 0x00,  // flags: object number 1
      0x00, 0x00, 0x02, 0x00,  // title "T": at 0, 2 bytes
      0x00, 0x00, 0x00, 0x00,  // password: empty
      0x00, 0x00, 0x00, 0x00,  // own number: empty
      0x00, 0x00, 0x00, 0x00,  // operator: empty
      0x02, 0x00, 0x04, 0x00,  // SMS centre "12": at 2, 4 bytes
      0x06, 0x00, 0x08, 0x00,  // PIN "1234": at 6, 8 bytes
      0xAC, 0x00, 0x00, 0x00,  // string area at 172
      0x32, 0x00, 0x00, 0x00,  // phone table at 50
      0x3B, 0x00, 0x00, 0x00,  // message table at 59
      0xA9, 0x00, 0x00, 0x00,  // recipient table at 169
      // 50: phone table: name "A" at 14, number "5" at 16.
      0x01, 0x0E, 0x00, 0x02, 0x00, 0x10, 0x00, 0x02, 0x00,
      // 59: message table: record size, code, period 1440, empty text, values.
      0x0A,
      0x09, 0x00, 0x00, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      0x0B, 0x00, 0x01, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00, 0xE2, 0x50,
      0x0D, 0x00, 0x02, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xF2, 0x00,
      0x16, 0x00, 0x03, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x09, 0x00, 0x04, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      0x09, 0x00, 0x10, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      0x09, 0x00, 0x11, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      0x09, 0x00, 0x12, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      0x09, 0x00, 0x13, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      0x09, 0x00, 0x20, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00,
      // 169: recipient table: message 4 to phone 0.
      0x01, 0x04, 0x00,
      // 172: string area: "T", "12", "1234", "A", "5".
      0x54, 0x00, 0x31, 0x00, 0x32, 0x00, 0x31, 0x00, 0x32, 0x00, 0x33, 0x00, 0x34, 0x00, 0x41, 0x00, 0x35, 0x00,
  };
  ASSERT_EQ(body.size(), 190u);
  const Bytes expected = withChecksum(body);
  EXPECT_EQ(built(device), expected);
  TNAVDevice read;
  ASSERT_EQ(readNavProject(expected, read), "");
  test::expectSameNavDevice(read, device);
}

TEST(NAVProjectFileTest, DevicesComeBackAsTheyWereSaved) {
  for (const test::TNavCase& c : test::navDeviceCases()) {
    TNAVDevice device;
    c.fill(device);
    const Bytes file = built(device);
    TNAVDevice read;
    read.AddPhone();
    int changes = 0;
    read.OnChange = [&] { ++changes; };
    ASSERT_EQ(readNavProject(file, read), "") << c.name;
    EXPECT_EQ(changes, 0) << c.name;  // loading is no edit
    test::expectSameNavDevice(read, device);
    EXPECT_EQ(built(read), file) << c.name;
  }
}

TEST(NAVProjectFileTest, AnOlderShorterHeaderReadsItsMissingBytesAsZero) {
  // A header of 34 bytes: no string area, tables or recipients, so only the
  // version, the flags and empty texts.
  Bytes body(34, 0);
  body[0] = 'n';
  body[1] = 'a';
  body[2] = 'v';
  body[3] = 34;
  body[5] = 1;
  body[6] = 1;  // object number 2
  TNAVDevice read;
  // Tables at offset 0 meet the signature's bytes: 'n' (110 phones) is too
  // many, so the file answers that text rather than reading garbage.
  EXPECT_EQ(readNavProject(withChecksum(body), read), "Phone table from 0 holds 110 entries");
}

TEST(NAVProjectFileTest, BrokenFilesAnswerTheirTextsAndLeaveTheDeviceAlone) {
  TNAVDevice device;
  fillStatusOnly(device);
  const Bytes good = built(device);
  const auto changed = [&](std::function<void(Bytes&)> change) {
    Bytes body = withoutChecksum(good);
    change(body);
    return withChecksum(body);
  };
  const struct {
    const char* name;
    Bytes file;
    std::string error;
  } cases[] = {
      {"empty", {}, "Размер слишком мал."},
      {"only a checksum", withChecksum({}), "Размер слишком мал."},
      {"shorter than its header", withChecksum(Bytes(good.begin(), good.begin() + 49)), "Размер слишком мал."},
      {"a changed byte", [&] { Bytes b = good; b[100] ^= 1; return b; }(),
       "Данные повреждены - check sum error at [file]."},
      {"signature", changed([](Bytes& b) { b[0] = 'N'; }), "неверная сигнатура."},
      {"version 2", changed([](Bytes& b) { b[5] = 2; }), NewerVersionText(2)},
      {"string past the end", changed([](Bytes& b) { b[12] = 19; }), "String ptr out of stream."},
      {"string area past the end", changed([](Bytes& b) { b[37] = 0x80; }), "String ptr out of stream."},
      {"unknown code", changed([](Bytes& b) { b[62] = 7; }), "unknown message code 7"},
      {"short message record", changed([](Bytes& b) { b[60] = 8; }), "Message record at 60 is too short"},
      {"recipient out of range", changed([](Bytes& b) { b[171] = 1; }), "Recipient 1 of message 4 out of range"},
      {"recipient of an unknown code", changed([](Bytes& b) { b[170] = 33; }), "unknown message code 33"},
  };
  for (const auto& c : cases) {
    TNAVDevice read;
    read.AddPhone();
    read.Settings.Set(&TNAVValues::Title, "mine");
    EXPECT_EQ(readNavProject(c.file, read), c.error) << c.name;
    EXPECT_EQ(read.Settings.Values().Title, "mine") << c.name;
    EXPECT_EQ(read.Phones.Count(), 1) << c.name;
    EXPECT_EQ(read.Messages.FindMessage(0).Recipients.size(), 1u) << c.name;
  }
}

TEST(NAVProjectFileTest, HostileCopiesAnswerTexts) {
  TNAVDevice device;
  test::navDeviceCases().back().fill(device);
  const Bytes good = built(device);
  const auto read = [](const Bytes& bytes) {
    TNAVDevice device;
    return readNavProject(bytes, device);
  };
  for (std::size_t length = 0; length < good.size(); ++length) {
    const std::string error = read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    ASSERT_NE(error, "") << length;
    // Cut and given a checksum again, the file meets the reader's checks.
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(std::min(length, good.size() - 2)));
    ASSERT_NE(read(withChecksum(cut)), kModuleImageUnknownErrorText) << length;
  }
  for (std::size_t i = 0; i + 2 < good.size(); ++i) {
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes body = withoutChecksum(good);
      body[i] ^= mask;
      ASSERT_NE(read(withChecksum(body)), kModuleImageUnknownErrorText) << i << " ^ " << int(mask);
      Bytes stored = good;
      stored[i] ^= mask;
      ASSERT_EQ(read(stored), "Данные повреждены - check sum error at [file].") << i;
    }
  }
  // The header size and every offset at their extremes.
  for (const std::size_t field : {std::size_t{3}, std::size_t{34}, std::size_t{38}, std::size_t{42}, std::size_t{46}}) {
    for (const std::uint32_t value : {0u, 1u, 0xFFFFu, 0xFFFFFFFFu}) {
      Bytes body = withoutChecksum(good);
      const std::size_t width = field == 3 ? 2 : 4;
      for (std::size_t k = 0; k < width; ++k) body[field + k] = static_cast<std::uint8_t>(value >> (8 * k));
      ASSERT_NE(read(withChecksum(body)), kModuleImageUnknownErrorText) << field << " = " << value;
    }
  }
}

TEST(NAVProjectFileTest, SavingWritesTheFileWhole) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lir-nav-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string path = (dir / "Перекрёсток.nav").string();
  TNAVDevice device;
  test::navDeviceCases().back().fill(device);
  ASSERT_EQ(writeNavProject(path, device), "");
  std::string bytes;
  std::string error;
  ASSERT_TRUE(readWholeFile(path, bytes, error)) << error;
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), built(device));
  EXPECT_NE(writeNavProject((dir / "missing" / "x.nav").string(), device), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lir
