// The НАВ monitoring section of the ХРЗ image: its record and current block
// written out from the layout, the image with every module coming back and
// resaving identically, and the section's own failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/common/ByteStream.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/documents/NameDocuments.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"

namespace lir {
namespace {

using test::Bytes;
using test::framed;
using test::unframed;

// The unframed body's 16-bit little-endian offset of the НАВ section starts at this position. Zero
// means the image has no section.
constexpr std::size_t kNavField = 20;

// Params.at throws on a bad index. The cast assumes the parameter is an integer one.
TIntMesParam& param(TNAVMessagesModel& m, int code, std::size_t i) {
  return static_cast<TIntMesParam&>(*m.FindMessage(code).Params.at(i));
}

class NAVHRZSectionTest : public ::testing::Test {
 protected:
  // In ХРЗ mode the model has four messages. The image also carries one trend and one block, and
  // the round-trip test checks the trend comes back.
  void SetUp() override {
    messages.SetMode(kNAVModeHRZ);
    messages.Rebuild();
    sensors.AppendTrend("Север");
    sensors.AppendZin("Блок 1");
  }

  // The monitoring module with every value away from its default and the
  // voltage message off.
  void FillMessages() {
    TNAVMessagesModel& m = messages;
    // Status is code 4 and temperature code 1 (periods 60 and 30 in the layout). Voltage is code 2
    // and current code 3, with 13 channel parameters.
    m.SetPeriod(m.FindMessage(4), 60);
    m.SetPeriod(m.FindMessage(1), 30);
    m.SetPeriod(m.FindMessage(3), 0);
    m.SetValue(param(m, 1, 0), -40);
    m.SetValue(param(m, 1, 1), 127);
    m.SetValue(param(m, 2, 0), 100);
    m.SetValue(param(m, 2, 1), 1000);
    for (std::size_t i = 0; i < 13; ++i) {
      m.SetValue(param(m, 3, i), static_cast<std::int64_t>(i + 1));
      m.SetComment(*m.FindMessage(3).Params[i], "Ф" + std::to_string(i + 1));
    }
    // Toggling column 3 on voltage turns it off. That leaves bit 2 clear in the active byte 0x0B.
    m.ToggleRecipient(m.FindMessage(2), 3);
  }

  Bytes Built() {
    Bytes image;
    EXPECT_EQ(buildHrzImage(project, sensors, messages, image), "");
    return image;
  }

  static std::size_t NavOffset(const Bytes& image) { return image[kNavField] | image[kNavField + 1] << 8; }

  std::string Read(const Bytes& image, TNAVMessagesModel& into) {
    THRZProject p;
    TSensorsSettings s;
    return readHrzImage(image, p, s, into);
  }

  THRZProject project;
  TSensorsSettings sensors;
  TNAVMessagesModel messages;
};

TEST_F(NAVHRZSectionTest, TheRecordAndCurrentBlockAreTheBytesOfTheLayout) {
  FillMessages();
  // The writer starts with 24 bytes, so the section, and the offset writeNavHrzSection returns,
  // begin at 24.
  TModuleImageWriter image("HRZ1", 24, 0, 2);
  ASSERT_EQ(writeNavHrzSection(image, messages), 24u);
  const Bytes& bytes = image.Out().data();
  const Bytes expected = {
      0x0B, 0x00, 0x00, 0x00,  // active: status, temperature, current
      0x3C, 0x00,              // status period 60
      0x1E, 0x00,              // temperature period 30
      0xD8,                    // temperature minimum -40
      0x7F,                    // temperature maximum 127
      0xA0, 0x05,              // voltage period 1440
      0x64, 0x00,              // voltage minimum 100
      0xE8, 0x03,              // voltage maximum 1000
      0x2E, 0x00,              // current block at 46
  };
  // The record is 22 bytes: the 18 shown, then the document size and document offset. So the
  // current block starts at 24+22=46, and being 16 bytes it puts the document at 62.
  ASSERT_GE(bytes.size(), 24u + 22 + 16);
  EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 42), expected);
  const std::size_t documentSize = bytes[42] | bytes[43] << 8;
  EXPECT_EQ(bytes[44] | bytes[45] << 8, 62);  // the document after the block
  // Byte 2 of the block is the channel count, 13. One byte per channel follows, with values 1 to
  // 13.
  const Bytes block = {0x00, 0x00, 0x0D, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  EXPECT_EQ(Bytes(bytes.begin() + 46, bytes.begin() + 62), block);
  ASSERT_EQ(bytes.size(), 62 + documentSize);

  // The document records the status period as text, "60", beside the channel names. A period or
  // count that no longer matches makes the reader drop the names.
  TChannelNames names;
  ASSERT_EQ(unpackChannelNames(std::span(bytes).subspan(62), names), "");
  EXPECT_EQ(names.Period, "60");
  EXPECT_EQ(names.Channels.front(), "Ф1");
  EXPECT_EQ(names.Channels.size(), 13u);
}

TEST_F(NAVHRZSectionTest, AnImageWithEveryModuleComesBackAndResavesIdentically) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"new project", [] {}},
      {"every value set", [this] { FillMessages(); }},
      {"everything off",
       [this] {
         // Toggling column 3 of every message turns all four off.
         for (int i = 0; i < messages.MessageCount(); ++i) messages.ToggleRecipient(messages.Message(i), 3);
       }},
  };
  for (const auto& [name, fill] : cases) {
    // The fixture's messages are reused, so each case starts from Rebuild.
    messages.Rebuild();
    fill();
    const Bytes image = Built();
    THRZProject p;
    TSensorsSettings s;
    TNAVMessagesModel read;
    ASSERT_EQ(readHrzImage(image, p, s, read), "") << name;
    EXPECT_EQ(read.Mode(), kNAVModeHRZ);
    ASSERT_EQ(read.MessageCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const TNAVMessage& a = read.Message(i);
      const TNAVMessage& b = messages.Message(i);
      EXPECT_EQ(a.Active(), b.Active()) << name << " " << int(b.Code);
      EXPECT_EQ(a.Period, b.Period) << name << " " << int(b.Code);
      for (std::size_t k = 0; k < b.Params.size(); ++k) {
        EXPECT_EQ(a.Params[k]->ValueText(), b.Params[k]->ValueText()) << name;
        EXPECT_EQ(a.Params[k]->Comment, b.Params[k]->Comment) << name;
      }
    }
    EXPECT_EQ(s.TrendCount(), 1) << name;
    // The bytes written from what was read must equal the original image. Anything the reader
    // drops, names included, would show here.
    Bytes again;
    ASSERT_EQ(buildHrzImage(p, s, read, again), "");
    EXPECT_EQ(again, image) << name;
  }
}

// A zero active byte is not an error. All four messages read as inactive and greyed.
TEST_F(NAVHRZSectionTest, ActiveBitsZeroReadAsFourInactiveGreyMessages) {
  Bytes body = unframed(Built());
  const std::size_t nav = NavOffset(body);
  body[nav] = 0;
  TNAVMessagesModel read;
  ASSERT_EQ(Read(framed(body), read), "");
  for (int i = 0; i < read.MessageCount(); ++i) {
    EXPECT_FALSE(read.Message(i).Active());
    EXPECT_TRUE(read.Greyed(read.Message(i)));
  }
}

TEST_F(NAVHRZSectionTest, FourteenChannelsFailAndLeaveTheMessagesAlone) {
  Bytes body = unframed(Built());
  // The block's offset sits at section bytes 16–17. Its count byte is set to 14, one more than the
  // 13 channels.
  const std::size_t block = body[NavOffset(body) + 16] | body[NavOffset(body) + 17] << 8;
  body[block + 2] = 14;
  // The period is set to 7 just before the failing read. The check after it proves a failed read
  // writes nothing into the model.
  messages.SetPeriod(messages.FindMessage(4), 7);
  EXPECT_EQ(Read(framed(body), messages), "Неожиданно мало каналов тока.");
  EXPECT_EQ(messages.FindMessage(4).Period, 7);
  // Fewer channels read into the first ones; the others keep their values.
  FillMessages();
  body = unframed(Built());
  // With a count of 2, only channels 1 and 2 are read. Index 1 gets 2, and index 2 keeps the new
  // model's 0.
  body[block + 2] = 2;
  TNAVMessagesModel read;
  ASSERT_EQ(Read(framed(body), read), "");
  EXPECT_EQ(param(read, 3, 1).Value(), 2);
  EXPECT_EQ(param(read, 3, 2).Value(), 0);
}

TEST_F(NAVHRZSectionTest, ADocumentForAnotherPeriodOrChannelCountLeavesTheChannelNames) {
  FillMessages();
  // The status period changed after the document was written.
  Bytes body = unframed(Built());
  // Record byte 4 is the status period's low byte, changed here from 60 to 61. The document no
  // longer matches, so names fall back to "Канал N" while the channel values are still read.
  body[NavOffset(body) + 4] = 61;
  TNAVMessagesModel read;
  ASSERT_EQ(Read(framed(body), read), "");
  EXPECT_EQ(read.FindMessage(4).Period, 61);
  EXPECT_EQ(read.FindMessage(3).Params[0]->Comment, "Канал 1");
  EXPECT_EQ(param(read, 3, 0).Value(), 1);

  // A section whose document names twelve channels, or cannot be unpacked.
  for (const bool unreadable : {false, true}) {
    // The hook writes the section, then appends its own twelve-channel document. It patches the
    // document size and offset into record bytes 18–21. In the unreadable variant one byte of the
    // document is flipped. In both cases the read succeeds with the default names.
    THRZImageSections sections;
    sections.NAV.Write = [&](TModuleImageWriter& image) {
      const std::size_t at = writeNavHrzSection(image, messages);
      TChannelNames names{"60", std::vector<std::string>(12, "x")};
      Bytes document = packChannelNames(names);
      if (unreadable) document[20] ^= 0xFF;
      image.PutU16At(at + 18, static_cast<std::uint16_t>(document.size()));
      image.PutU16At(at + 20, image.Offset16());
      image.Out().bytes(document);
      return at;
    };
    Bytes image;
    ASSERT_EQ(buildHrzImage(project, sensors, image, sections), "");
    ASSERT_EQ(Read(image, read), "");
    EXPECT_EQ(read.FindMessage(3).Params[5]->Comment, "Канал 6") << unreadable;
  }
}

TEST_F(NAVHRZSectionTest, OffsetsZeroAreAbsentBlocks) {
  FillMessages();
  Bytes body = unframed(Built());
  const std::size_t nav = NavOffset(body);
  // Bytes 16–21 hold the block offset, the document size and the document offset. Zeroed, they
  // mean absent blocks, so current keeps its default period and names while the record's status
  // period 60 is still read.
  for (std::size_t field = 16; field < 22; ++field) body[nav + field] = 0;
  TNAVMessagesModel read;
  ASSERT_EQ(Read(framed(body), read), "");
  EXPECT_EQ(read.FindMessage(3).Period, 1440);  // the block was not read
  EXPECT_EQ(read.FindMessage(3).Params[0]->Comment, "Канал 1");
  EXPECT_EQ(read.FindMessage(4).Period, 60);
  // Without a НАВ section the monitoring module is as new.
  body = unframed(Built());
  // With the section offset zero, the messages are those of a new project: status period 1440 and
  // voltage active.
  body[kNavField] = body[kNavField + 1] = 0;
  ASSERT_EQ(Read(framed(body), read), "");
  EXPECT_EQ(read.FindMessage(4).Period, 1440);
  EXPECT_TRUE(read.FindMessage(2).Active());
}

TEST_F(NAVHRZSectionTest, HostileCopiesAnswerTexts) {
  FillMessages();
  // Each call reads into a fresh model, so one damaged copy cannot affect the next.
  test::expectHostileImagesAnswerTexts(Built(), [this](const Bytes& bytes) {
    TNAVMessagesModel read;
    return Read(bytes, read);
  });
}

}  // namespace
}  // namespace lir
