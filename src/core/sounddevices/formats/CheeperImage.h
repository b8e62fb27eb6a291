#pragma once
// The configuration image that an audible-signal device runs on: a header,
// the day plans, week plans, for the newer kinds the year plan and the
// holidays, for the sound informer the sound table and the two program
// tables. BCD times and dates, 8-bit sums closing every block, no names but
// the sounds'. It is kept in ".w0" and ".v0" files and goes to the device
// through the transfer library.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/sounddevices/formats/CheeperProjectFile.h"

namespace lir {

// The image of the device. Sounds remember the offset of their record (the
// program tables refer to sounds by it) and the programs are normalised
// first. A device whose image would exceed 512 bytes is refused with the
// capacity text and nothing built; otherwise the text is empty and the image
// holds exactly CheeperImageSize bytes.
std::string BuildCheeperImage(TCheeperDevice& device, std::vector<std::uint8_t>& image);

// A new device from an image; its kind comes from the signature. The sounds
// of a sound informer come without data (ReadSoundStream brings them).
TCheeperReadResult ReadCheeperImage(std::span<const std::uint8_t> image);

}  // namespace lir
