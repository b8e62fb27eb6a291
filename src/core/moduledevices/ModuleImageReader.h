#pragma once
// Reads a module-device image (the frame is described in ModuleImageWriter.h).
//
// Open runs the checks every module image passes before any field is
// believed, in this order:
//   1. fewer bytes than the format's header: "Размер слишком мал.";
//   2. the header is taken with the smaller of its stored size and the
//      format's size, missing bytes counting as 0;
//   3. a stored size below header + 1 or above the bytes at hand:
//      "Invalid config size";
//   4. the check byte: "Данные повреждены - check sum error at [all].";
//   5. the signature: "неверная сигнатура.";
//   6. a version above the newest the program knows: the newer-version text.
// Bytes after the stored size are ignored. Every later read is limited to
// the image before its check byte: an offset of 0 means absent, and a text,
// section or table that does not lie wholly inside fails with its text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/ByteStream.h"

namespace lir {

struct TModuleImageFormat {
  std::string_view Signature;  // four letters
  std::uint16_t HeaderSize;
  std::uint8_t NewestVersion;  // byte 9
};

class TModuleImageReader {
 public:
  // Throws EModuleImageError with the first failed check's text. The bytes
  // must outlive the reader.
  static TModuleImageReader Open(std::span<const std::uint8_t> bytes, const TModuleImageFormat& format);

  std::uint8_t Version() const { return header_[9]; }
  // Header fields, from the header as the format defines it.
  std::uint8_t HeaderU8(std::size_t offset) const;
  std::uint16_t HeaderU16(std::size_t offset) const;
  std::uint32_t HeaderU32(std::size_t offset) const;

  // The bytes before the check byte.
  std::size_t DataSize() const { return data_.size(); }

  // A reader over the length bytes at offset; throws "Block from %d out of
  // size" unless they lie wholly inside.
  ByteReader Block(std::size_t offset, std::size_t length) const;
  // A counted table at offset: one count byte, then count records of
  // recordSize bytes. Answers a reader over the records and sets count; an
  // offset of 0 is an empty table.
  ByteReader Table(std::size_t offset, std::size_t recordSize, std::size_t& count) const;

  // Referenced texts: offset 0 is empty; otherwise the Windows-1251 bytes (or
  // UTF-16LE units) up to the first zero, which must come before the end.
  std::string AnsiText(std::size_t offset) const;
  std::string WideText(std::size_t offset) const;

 private:
  TModuleImageReader(std::vector<std::uint8_t> header, std::span<const std::uint8_t> data)
      : header_(std::move(header)), data_(data) {}

  std::vector<std::uint8_t> header_;
  std::span<const std::uint8_t> data_;
};

}  // namespace lir
