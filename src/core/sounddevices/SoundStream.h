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

namespace lir {

class TCheeperDevice;

inline constexpr std::size_t kSoundStreamRecord = 19;

// The stream of the device's sounds with data, in list order (the order of
// the image's sound table). Empty text on success; a stream whose offsets
// would not fit their 32 bits is refused.
std::string WriteSoundStream(const TCheeperDevice& device, std::vector<std::uint8_t>& stream);

// Loads the data of a stream read back from the device into the sounds of
// a device just read from its image: each record goes to the first sound
// with its flash address; data whose CRC-32 differs from the record's mark
// that sound as failing its check, a record that matches no sound is passed
// over. Nothing changes unless the whole stream reads; a cut or damaged
// stream gives "Данные повреждены и не могут быть загружены.".
std::string ReadSoundStream(std::span<const std::uint8_t> stream, TCheeperDevice& device);

}  // namespace lir
