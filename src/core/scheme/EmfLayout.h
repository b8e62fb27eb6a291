#pragma once
// The few numbers of the enhanced-metafile layout that the background's writer
// and reader share: record types, fixed record sizes and the reference device
// the writer measures its pictures against.

#include <cstdint>

namespace lir::emf {

// Record types.
inline constexpr std::uint32_t kHeader = 1;
inline constexpr std::uint32_t kEof = 14;
inline constexpr std::uint32_t kBitBlt = 76;
inline constexpr std::uint32_t kStretchBlt = 77;
inline constexpr std::uint32_t kStretchDIBits = 81;

inline constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t kVersion = 0x00010000;
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kDibRgbColors = 0;

// Every record starts with its type and its size; a size is a multiple of 4.
inline constexpr std::uint32_t kRecordHead = 8;
// The header without extensions, and with both (pixel format, micrometres).
inline constexpr std::uint32_t kHeaderBase = 88;
inline constexpr std::uint32_t kHeaderFull = 108;
inline constexpr std::uint32_t kEofSize = 20;
// The fixed parts before a bitmap record's own bitmap info and bits.
inline constexpr std::uint32_t kStretchDIBitsFixed = 80;
inline constexpr std::uint32_t kBitBltFixed = 100;
inline constexpr std::uint32_t kStretchBltFixed = 108;
inline constexpr std::uint32_t kBitmapInfoHeader = 40;

// The writer's reference device: 96 pixels to the inch, on a 1920 × 1440
// screen of 508 × 381 mm, sizes that come out whole in every unit the header
// carries. One pixel is 2540/96 hundredths of a millimetre.
inline constexpr std::int32_t kDeviceWidth = 1920;
inline constexpr std::int32_t kDeviceHeight = 1440;
inline constexpr std::int32_t kDeviceWidthMm = 508;
inline constexpr std::int32_t kDeviceHeightMm = 381;
inline constexpr std::int32_t kPixelsPerInch = 96;
inline constexpr std::int32_t kHundredthMmPerInch = 2540;
inline constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dpi, as bitmaps store it

}  // namespace lir::emf
