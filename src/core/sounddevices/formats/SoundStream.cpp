/*
 * Builds the sound-data stream, reproduces what the device keeps and returns, and loads a returned
 * stream into a device's sounds. All three walk one layout: a count byte, then per sound a 19-byte
 * record and the data. The record holds a u32 offset or address, a u32 length, a zero byte, a u32
 * CRC, kind, number and two u16 fields of 0xFFFF. WriteSoundStream puts each data offset in the
 * first field, DeviceSoundStream replaces it with a running flash address, and ReadSoundStream
 * matches sounds by that address. Failures come back as text, with the output empty or the device
 * unchanged.
 */
#include "core/sounddevices/formats/SoundStream.h"

#include <algorithm>
#include <limits>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "core/sounddevices/sounds/SoundFlash.h"

namespace lir {

namespace {

constexpr const char* kStreamTooLongText = "Размер выбранного набор файлов превышает максимальную память устройства";

}  // namespace

std::string WriteSoundStream(const TCheeperDevice& device, std::vector<std::uint8_t>& stream) {
  stream.clear();
  const TSoundList& sounds = device.Sounds();
  ByteWriter out;
  // Only sounds with data get a record, and the count byte counts just those.
  out.u8(static_cast<std::uint8_t>(sounds.CountWithData()));
  for (int i = 0; i < sounds.Count(); ++i) {
    const TSound& sound = *sounds.Items(i);
    if (!sound.HasData()) continue;
    // Computed in 64 bits so the size check cannot wrap. The first record starts at 1, so its data
    // offset is 1 + 19 = 20.
    const std::uint64_t dataOffset = out.position() + kSoundStreamRecord;
    if (dataOffset + sound.DataSize() > std::numeric_limits<std::uint32_t>::max()) return kStreamTooLongText;
    out.u32(static_cast<std::uint32_t>(dataOffset));
    out.u32(static_cast<std::uint32_t>(sound.DataSize()));
    out.u8(0);
    out.u32(sound.Crc());
    out.u8(static_cast<std::uint8_t>(sound.Kind));
    out.u8(static_cast<std::uint8_t>(sound.Number));
    out.u16(0xFFFF);
    out.u16(0xFFFF);
    out.bytes(sound.Data());
  }
  stream = out.take();
  return {};
}

// Reads from written and patches a copy, so a damaged stream leaves readBack empty.
std::string DeviceSoundStream(std::span<const std::uint8_t> written, std::vector<std::uint8_t>& readBack) {
  readBack.clear();
  std::vector<std::uint8_t> stream(written.begin(), written.end());
  try {
    ByteReader in(written);
    const int count = in.u8();
    std::uint64_t address = 0;
    for (int i = 0; i < count; ++i) {
      const std::size_t record = in.position();
      in.skip(4);
      const std::uint32_t length = in.u32();
      // After the first 8 record bytes, this skips the other 11 and then the data. Each skip
      // throws on a cut stream.
      in.skip(kSoundStreamRecord - 8);
      in.skip(length);
      if (address > std::numeric_limits<std::uint32_t>::max()) return kCheeperCorruptText;
      ByteWriter field;
      field.u32(static_cast<std::uint32_t>(address));
      std::copy(field.data().begin(), field.data().end(), stream.begin() + static_cast<std::ptrdiff_t>(record));
      // The next sound's address follows this one's flash span, not its raw length.
      address += flashSpan(length);
    }
  } catch (const EReadError&) {
    return kCheeperCorruptText;
  }
  readBack = std::move(stream);
  return {};
}

// Works in two passes. The first only reads and matches; the second changes sounds. An EReadError
// anywhere therefore leaves the device untouched.
std::string ReadSoundStream(std::span<const std::uint8_t> stream, TCheeperDevice& device) {
  struct TLoad {
    TSound* sound;
    std::span<const std::uint8_t> data;
    bool crcMatches;
  };
  std::vector<TLoad> loads;
  try {
    ByteReader in(stream);
    const int count = in.u8();
    for (int i = 0; i < count; ++i) {
      const std::uint32_t address = in.u32();
      const std::uint32_t length = in.u32();
      in.skip(1);
      const std::uint32_t crc = in.u32();
      in.skip(1 + 1 + 2 + 2);
      // A zero-length record has no data bytes to read and is matched to no sound.
      if (length == 0) continue;
      // view() refuses a length beyond the stream before anything is copied.
      const std::span<const std::uint8_t> data = in.view(length);
      if (TSound* sound = device.Sounds().FindByFlashAddress(address); sound != nullptr) {
        loads.push_back({sound, data, crc32(data) == crc});
      }
    }
  } catch (const EReadError&) {
    return kCheeperCorruptText;
  }
  for (const TLoad& load : loads) {
    // Data with a matching CRC replaces the sound's data. Data with a wrong CRC is dropped, and
    // only the sound's check flag is cleared.
    if (load.crcMatches) {
      // Loading clears the sound; its name and address came from the image.
      std::string name = load.sound->Name;
      const std::uint32_t address = load.sound->FlashAddress;
      load.sound->LoadFromBytes({load.data.begin(), load.data.end()}, std::move(name));
      load.sound->FlashAddress = address;
    } else {
      load.sound->CrcValid = false;
    }
  }
  return {};
}

}  // namespace lir
