#pragma once
// The sound stream of the sound informer: the data of its sounds, which
// travel beside the configuration image to and from the device. A count
// byte, then per sound with data a 19-byte record and the data; no checksum.
//
// The stream written carries each sound's offset in the stream in the first
// field of its record; the stream the device gives back carries the sound's
// flash address there instead (the transfer library translates).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/sounddevices/sounds/Sounds.h"

namespace lir {

class TCheeperDevice;

inline constexpr std::size_t kSoundStreamRecord = 19;
// The longest stream a device can give back: its whole sound memory
// (0x420000 bytes of data) with the count byte and a record for each of the
// 254 sounds it can hold. A read buffer of this size loses no sound.
inline constexpr std::size_t kSoundStreamCapacity =
    1 + static_cast<std::size_t>(TSoundList::kMaxSounds) * kSoundStreamRecord + TSoundList::kDeviceMemory;

// The stream of the device's sounds with data, in list order (the order of
// the image's sound table). Empty text on success; a stream whose offsets
// would not fit their 32 bits is refused.
std::string WriteSoundStream(const TCheeperDevice& device, std::vector<std::uint8_t>& stream);

// What a device keeps of a written stream and gives back when read: the same
// records with the flash address of each sound's data in their first field,
// the data laid out from address 0 in whole 264-byte blocks, as the image's
// sound table allots them (the transfer library's stand-in answers with it).
// A cut or damaged stream gives "Данные повреждены и не могут быть
// загружены." and nothing.
std::string DeviceSoundStream(std::span<const std::uint8_t> written, std::vector<std::uint8_t>& readBack);

// Loads the data of a stream read back from the device into the sounds of
// a device just read from its image: each record goes to the first sound
// with its flash address; data whose CRC-32 differs from the record's mark
// that sound as failing its check, a record that matches no sound is passed
// over. Nothing changes unless the whole stream reads; a cut or damaged
// stream gives "Данные повреждены и не могут быть загружены.".
std::string ReadSoundStream(std::span<const std::uint8_t> stream, TCheeperDevice& device);

}  // namespace lir
