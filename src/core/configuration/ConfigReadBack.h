#pragma once
// The bytes a main controller answers when it is read are its image as it
// lies in memory, followed by whatever else the memory holds. Before they are
// saved as a configuration file they are cut back to the image with its
// trailing fill, or with its extended block when a valid one follows.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lir {

class TLIRModelList;

struct TReadBackImage {
  std::vector<std::uint8_t> Data;
  // The bytes start like an image (header length above 35, "L" at byte 1, a
  // stored length that fits what was read); Revision is then byte 4.
  bool Recognised = false;
  std::uint8_t Revision = 0;
};

// Cuts the bytes read to the image and what belongs to it:
// - an extended block that follows the image (after zero padding to a
//   multiple of 16) and whose length and checksum hold is kept whole;
// - otherwise the image keeps the trailing fill of its builder (16 bytes
//   when its length is a multiple of 16, else up to the next multiple of 16
//   and 16 more), set to 0xFF, when that many bytes were read.
// Bytes that do not start like an image stay as they are. Only lengths that
// lie inside what was read are ever used.
TReadBackImage normaliseReadBack(std::span<const std::uint8_t> read);

// The file name suggested for a read-back image: the Description of the model
// with the image's Revision, empty when the bytes were not recognised or no
// model has it.
std::string readBackFileName(const TReadBackImage& image, const TLIRModelList& models);

}  // namespace lir
