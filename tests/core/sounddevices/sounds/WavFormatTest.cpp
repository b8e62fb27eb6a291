// Sound files: our WAV header reader, the validation texts of a sound and
// the CRC its data carry.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/sounddevices/sounds/Sounds.h"
#include "core/sounddevices/sounds/WavFormat.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Describes a WAV file for wav() to build. The defaults give mono, 16 bit, 44100 Hz PCM with 100
// samples, and each test case changes only the fields it names.
struct TWavSpec {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
  std::optional<std::uint16_t> blockAlign;  // channels * bits / 8 when not given
  std::uint32_t samples = 100;
  std::uint32_t fmtSize = 16;      // 40 for WAVE_FORMAT_EXTENSIBLE
  std::uint16_t subFormat = 1;     // of WAVE_FORMAT_EXTENSIBLE
  bool oddChunkFirst = false;      // a 3-byte "LIST" chunk with its pad byte before "fmt "
  std::uint32_t dataSizeExtra = 0; // the "data" size says this much more than follows
};

// Block align defaults to channels * bits / 8, the data size is samples * align and the byte rate
// is rate * align. For the defaults that is 2, 200 and 88200.
Bytes wav(const TWavSpec& spec) {
  const std::uint16_t align = spec.blockAlign.value_or(static_cast<std::uint16_t>(spec.channels * spec.bits / 8));
  const std::uint32_t dataSize = spec.samples * align;
  ByteWriter out;
  out.bytes("RIFF");
  out.u32(0);  // patched below
  out.bytes("WAVE");
  // The LIST chunk has the odd size 3, so a pad byte follows it to keep "fmt " on an even offset.
  // A reader has to skip 3 + 1 bytes.
  if (spec.oddChunkFirst) {
    out.bytes("LIST");
    out.u32(3);
    out.bytes("abc");
    out.u8(0);  // pad
  }
  out.bytes("fmt ");
  out.u32(spec.fmtSize);
  out.u16(spec.tag);
  out.u16(spec.channels);
  out.u32(spec.rate);
  out.u32(spec.rate * align);
  out.u16(align);
  // A fmtSize below 16 leaves out the bits field. With 14, the fmt body is exactly tag, channels,
  // rate, byte rate and align, which is the "short fmt" case.
  if (spec.fmtSize >= 16) out.u16(spec.bits);
  // The extension carries its size 22, the valid bits, a channel mask and the sub-format, followed
  // by 14 more bytes that complete the 16-byte sub-format field. With tag 0xFFFE but fmtSize 16
  // the extension is left out, which is the "extensible too short" case.
  if (spec.fmtSize >= 40) {
    out.u16(22);  // extension size
    out.u16(spec.bits);
    out.u32(4);  // channel mask
    out.u16(spec.subFormat);
    out.bytes(std::string_view("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14));
  }
  out.bytes("data");
  out.u32(dataSize + spec.dataSizeExtra);
  // The data bytes count upward modulo 256, so truncation and byte flips in the tests below always
  // hit known content.
  for (std::uint32_t i = 0; i < dataSize; ++i) out.u8(static_cast<std::uint8_t>(i));
  // The RIFF size is patched only after every chunk is written: it is the file length minus the 8
  // bytes of "RIFF" and the size field itself.
  out.putU32At(4, static_cast<std::uint32_t>(out.size() - 8));
  return out.take();
}

// Returns the text that Validate writes. The EXPECT checks that Validate answers true exactly when
// that text is empty.
std::string validation(const Bytes& data) {
  TSound sound;
  sound.LoadFromBytes(data, "x.wav");
  std::string text;
  const bool valid = sound.Validate(text);
  EXPECT_EQ(valid, text.empty());
  return text;
}

TEST(WavFormatTest, TheValidationTextsOfSoundFiles) {
  // These bytes have no RIFF header, so they must be refused as a wrong format.
  const Bytes mp3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0};
  const struct {
    const char* name;
    Bytes data;
    std::string text;
  } cases[] = {
      {"mono 16 bit 44100", wav({}), ""},
      {"mono 8 bit 11025", wav({.rate = 11025, .bits = 8}), ""},
      {"mono 16 bit 48000", wav({.rate = 48000}), ""},
      {"extensible PCM", wav({.tag = 0xFFFE, .rate = 22050, .fmtSize = 40}), ""},
      {"odd chunk first", wav({.oddChunkFirst = true}), ""},
      {"no data", {}, "Файл не загружен"},
      {"stereo", wav({.channels = 2}), "Файл не в Mono режиме"},
      {"24 bit", wav({.bits = 24}), "Неверная разрядность WAV файла. Допустимая разрядность: 8, 16 бит"},
      {"32000 Hz", wav({.rate = 32000}),
       "Неверная частота дискретизации. Допустимые частоты: 11025, 22050, 44100, 48000 Гц"},
      {"MP3", mp3, "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
      {"float", wav({.tag = 3, .bits = 32}), "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
      {"extensible float", wav({.tag = 0xFFFE, .fmtSize = 40, .subFormat = 3}),
       "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
      {"extensible too short", wav({.tag = 0xFFFE, .fmtSize = 16}),
       "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
      {"short fmt", wav({.fmtSize = 14}), "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
      {"zero block align", wav({.blockAlign = 0}), "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
      {"zero rate", wav({.rate = 0}), "Файл имеет неверный формат. Требуемый формат файла: WAV PCM"},
  };
  for (const auto& c : cases) EXPECT_EQ(validation(c.data), c.text) << c.name;
}

// A valid WAV is still refused when CrcValid is false, and the CRC text wins over any format
// check.
TEST(WavFormatTest, AFailedCrcCheckComesFirst) {
  TSound sound;
  sound.LoadFromBytes(wav({}));
  sound.CrcValid = false;
  std::string text;
  EXPECT_FALSE(sound.Validate(text));
  EXPECT_EQ(text, "Ошибка CRC");
}

TEST(WavFormatTest, TheHeaderGivesTheSamplesAndThePlayingTime) {
  const Bytes file = wav({.rate = 22050, .samples = 33075, .oddChunkFirst = true});
  const std::optional<TWavInfo> info = ParseWav(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Channels, 1);
  EXPECT_EQ(info->BitsPerSample, 16);
  EXPECT_EQ(info->SampleRate, 22050);
  // The offset is 12 for the RIFF header, 12 for the LIST chunk (an 8-byte header plus 3 bytes and
  // a pad), 8 + 16 for the fmt chunk and 8 for the data header: 56 in all.
  EXPECT_EQ(info->DataOffset, 12u + 12 + 8 + 16 + 8);
  // 33075 samples * 2 bytes = 66150 bytes, and 33075 / 22050 gives the 1500 ms below.
  EXPECT_EQ(info->DataSize, 66150u);
  // 1.5 seconds.
  EXPECT_EQ(info->DurationMs(), 1500);

  TSound sound;
  sound.LoadFromBytes(file, "a.wav");
  EXPECT_EQ(sound.InfoText(), "WAV PCM Mono: 16bit, 22050 KHz");
  EXPECT_EQ(sound.DurationMs(), 1500);
}

// The header claims 20 + 1000 data bytes, but only 10 samples * 2 bytes follow. ParseWav keeps 20,
// so the data end exactly at the end of the file.
TEST(WavFormatTest, DataThatRunPastTheFileAreCutAtItsEnd) {
  const Bytes file = wav({.samples = 10, .dataSizeExtra = 1000});
  const std::optional<TWavInfo> info = ParseWav(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->DataSize, 20u);
  EXPECT_EQ(info->DataOffset + info->DataSize, file.size());
}

// Every prefix of two valid files, every byte flipped with three masks and every 4-byte window
// overwritten is parsed. Each result must either be refused or keep its data inside the file with
// a nonzero block align and sample rate.
TEST(WavFormatTest, ACutOrDamagedFileIsNeverReadOutside) {
  const std::vector<Bytes> files = {wav({.samples = 9, .oddChunkFirst = true}),
                                    wav({.tag = 0xFFFE, .samples = 5, .fmtSize = 40})};
  const auto check = [](const Bytes& file) {
    const std::optional<TWavInfo> info = ParseWav(file);
    if (info) {
      ASSERT_LE(info->DataOffset + info->DataSize, file.size());
      ASSERT_GT(info->BlockAlign, 0);
      ASSERT_GT(info->SampleRate, 0);
    }
  };
  for (const Bytes& good : files) {
    for (std::size_t length = 0; length < good.size(); ++length) {
      check(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
        Bytes flipped = good;
        flipped[at] ^= mask;
        check(flipped);
      }
    }
    // Every size field at 0, 1 and the maximum.
    for (std::size_t at = 4; at + 4 <= good.size(); ++at) {
      // The window moves one byte at a time from offset 4, so besides each real size field it also
      // covers every misaligned position.
      for (std::uint32_t value : {0u, 1u, 0xFFFFu, 0xFFFFFFFFu}) {
        Bytes patched = good;
        ByteWriter patch;
        patch.u32(value);
        std::copy(patch.data().begin(), patch.data().end(), patched.begin() + static_cast<std::ptrdiff_t>(at));
        check(patched);
      }
    }
  }
}

TEST(WavFormatTest, SoundDataCarryTheCommonCrc32) {
  // Not the variant of the verify command (start 0, no final XOR).
  TSound sound;
  // 0xCBF43926 is the standard CRC-32 check value of "123456789". A sound loaded without a name
  // gets the default name that is checked below.
  sound.LoadFromBytes({'1', '2', '3', '4', '5', '6', '7', '8', '9'});
  EXPECT_EQ(sound.Crc(), 0xCBF43926u);
  EXPECT_NE(sound.Crc(), crc32Zero(std::string_view("123456789")));
  EXPECT_EQ(sound.Name, "Звуковой файл");
  // Clear empties the data, after which the CRC is 0 and the name is empty.
  sound.Clear();
  EXPECT_EQ(sound.Crc(), 0u);
  EXPECT_EQ(sound.Name, "");
}

TEST(WavFormatTest, ASoundComesFromAFileAndGoesBackUnchanged) {
  test::TempFolder folder;
  ASSERT_TRUE(folder.ok());
  const Bytes file = wav({.samples = 7});
  test::TempFolder::put(folder.file("in.wav"), std::string(file.begin(), file.end()));
  TSound sound;
  // LoadFromFile and SaveToFile answer an empty string on success and an error text otherwise, as
  // the missing file shows below. The name kept is the file name without its folder.
  ASSERT_EQ(sound.LoadFromFile(folder.file("in.wav")), "");
  EXPECT_EQ(sound.Name, "in.wav");
  ASSERT_EQ(sound.SaveToFile(folder.file("out.wav")), "");
  EXPECT_EQ(test::TempFolder::contents(folder.file("out.wav")), std::string(file.begin(), file.end()));
  EXPECT_NE(sound.LoadFromFile(folder.file("missing.wav")), "");
}

// FitsDeviceMemory is checked against the sum of all sound sizes: exactly 0x420000 bytes fits, one
// byte more does not. Reloading b replaces its data rather than adding to them.
TEST(WavFormatTest, TheDeviceMemoryHoldsExactly0x420000Bytes) {
  TSoundList sounds;
  TSound& a = sounds.Add(std::make_unique<TSound>());
  a.LoadFromBytes(Bytes(0x420000 - 10, 0));
  TSound& b = sounds.Add(std::make_unique<TSound>());
  b.LoadFromBytes(Bytes(10, 0));
  EXPECT_TRUE(sounds.FitsDeviceMemory());
  b.LoadFromBytes(Bytes(11, 0));
  EXPECT_FALSE(sounds.FitsDeviceMemory());
  EXPECT_EQ(sounds.CountWithData(), 2);
}

}  // namespace
}  // namespace lir
