#pragma once
// Configuration files (.l0, .l1, .l2): a main controller's image as kept on
// disk. The file does not hold the image plainly: a 1024-byte filler block
// computed from the image comes first and the image follows it; when both do
// not fit the controller's memory, the end of the image is written over the
// start of the filler. Reading rotates the file left by 1024 bytes, so the
// image comes first, followed by what is left of the filler.
//
// Every function answers an error text, empty on success, and never throws.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lir {

inline constexpr std::size_t kConfigFillerSize = 1024;
// The largest configuration file a controller takes, and the smallest image.
inline constexpr std::size_t kConfigFileMaxSize = 2048;
inline constexpr std::size_t kConfigImageMinSize = 36;

inline constexpr const char* kConfigTooLargeMessage = "Размер данных превышает вместимость устройства!";
inline constexpr const char* kConfigTooSmallMessage = "Размер слишком мал.";

// The 1024 filler bytes for an image. They carry nothing a reader needs, but
// the file format fixes how they are computed from the image, so that every
// writer of these files produces the same bytes.
std::vector<std::uint8_t> configFillerBlock(std::span<const std::uint8_t> image);

// The file's bytes for an image and a memory size (limit). A limit of 1024 or
// less leaves no room for the filler: the file is the image itself. An image
// larger than the limit does not fit the controller and is refused.
std::string encodeConfigFile(std::span<const std::uint8_t> image, std::size_t limit,
                             std::vector<std::uint8_t>& file);

// Encodes and saves through a temporary file, so a failed save leaves the old
// file whole.
std::string WriteConfigFile(const std::string& path, std::span<const std::uint8_t> image, std::size_t limit);

// The image in a file's bytes: over 2048 bytes or under 36 is refused, up to
// 1024 is a plain image, 1025..2048 is rotated left by 1024.
std::string decodeConfigFile(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& image);

// Loads a file and decodes it; a file that cannot be read answers the
// system's reason.
std::string ReadConfigFile(const std::string& path, std::vector<std::uint8_t>& image);

}  // namespace lir
