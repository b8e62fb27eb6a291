#pragma once
// Builds a module-device image. Every module image has the same frame:
//
//   bytes 0-3  signature ("HRZ1", "PEL1", ...)
//   bytes 4-5  image size, the check byte included
//   bytes 6-7  header size
//   byte  8    a format byte of its own (0 or 1)
//   byte  9    format version
//   ...        the rest of the header, the sections, tables and texts
//   last byte  CRC-8 of every byte before it
//
// Texts are referred to by their 16-bit offset from the start of the image.
// They are placed either inline (written where they are met) or in the pools
// written after the sections: a byte pool with each distinct text once, then a
// wide pool with one UTF-16 entry per reference. In both ways every empty text
// of a kind shares one slot.
//
// The bytes grow as they are written and references are patched by position,
// so nothing pending ever points into a moved buffer; an image that would not
// fit its 16-bit sizes and offsets is refused instead of wrapping them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/ByteStream.h"

namespace lir {

class TModuleImageWriter {
 public:
  static constexpr std::size_t kMaxImageSize = 0xFFFF;

  // The header of headerSize zero bytes with the signature, the header size
  // and bytes 8 and 9 in place; the size is filled in by Finish.
  TModuleImageWriter(std::string_view signature, std::uint16_t headerSize, std::uint8_t byte8,
                     std::uint8_t version);

  // Appending at the end of the image.
  ByteWriter& Out() { return out_; }
  std::size_t Position() const { return out_.position(); }
  // Appends n zero bytes and answers where they start.
  std::size_t Reserve(std::size_t n);

  void PutU8At(std::size_t pos, std::uint8_t v) { out_.putU8At(pos, v); }
  void PutU16At(std::size_t pos, std::uint16_t v) { out_.putU16At(pos, v); }
  void PutU32At(std::size_t pos, std::uint32_t v) { out_.putU32At(pos, v); }
  // Stores an offset into the 16-bit field at pos; an offset above 65535 makes
  // the image too large.
  void PutOffsetAt(std::size_t pos, std::size_t offset);
  // The current position as a 16-bit offset, refused above 65535.
  std::uint16_t Offset16() const { return Offset16(Position()); }
  static std::uint16_t Offset16(std::size_t offset);

  // Inline texts: written at the end now (Windows-1251 with a zero byte, or
  // UTF-16LE with a zero unit); answers the offset. Every empty text of a kind
  // shares the slot written for the first one.
  std::uint16_t InlineAnsi(std::string_view utf8);
  std::uint16_t InlineWide(std::string_view utf8);

  // Pooled texts: the 2-byte reference at refPos is filled in by WritePools.
  // Byte-pool texts match exactly, letter case included, so "Admin" and
  // "admin" keep an entry each.
  void PoolAnsi(std::size_t refPos, std::string_view utf8);
  void PoolWide(std::size_t refPos, std::string_view utf8);
  // Writes the byte pool, then the wide pool, and fills every queued reference.
  void WritePools();

  // Stores the size and appends the check byte. An image (check byte
  // included) above maxSize throws kModuleImageTooLargeText.
  std::vector<std::uint8_t> Finish(std::size_t maxSize = kMaxImageSize);

 private:
  struct TPooled {
    std::size_t refPos;
    std::string text;  // Windows-1251 bytes for the byte pool, UTF-8 for the wide pool
  };

  void AppendWide(std::string_view utf8);

  ByteWriter out_;
  std::optional<std::uint16_t> emptyAnsi_;
  std::optional<std::uint16_t> emptyWide_;
  std::vector<TPooled> ansiRefs_;
  std::vector<TPooled> wideRefs_;
};

}  // namespace lir
