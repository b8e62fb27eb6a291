#pragma once
// The header of a project file as the reader sees it: whichever layout the
// file has, its fields are asked by their version-14 offsets, and a field
// beyond the stored header size reads as 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/projectfiles/ProjectFileLayout.h"

namespace lir::project_file {

class TProjectFileHeader {
 public:
  // payload: the file without its checksum. Throws EProjectFileError when the
  // header size points past the payload.
  explicit TProjectFileHeader(std::span<const std::uint8_t> payload);

  std::uint32_t Size() const { return size_; }
  int Version() const { return bytes_[7]; }
  bool SignatureOk() const;
  // Whether the stored header reaches a threshold of ProjectFileLayout.h.
  bool Has(std::uint32_t since) const { return size_ >= since; }

  std::uint8_t SystemId() const { return bytes_[8]; }
  // The name field as stored, up to its first zero (Windows-1251).
  std::string RawName() const;

  std::uint8_t U8(THeaderField field) const { return bytes_[field]; }
  std::uint16_t U16(THeaderField field) const;
  std::uint32_t U32(THeaderField field) const;
  std::int32_t I32(THeaderField field) const { return static_cast<std::int32_t>(U32(field)); }

  // Every position the header records (sections, the background), for
  // finding where a section without its own size ends.
  std::array<std::uint32_t, 22> RecordedPositions() const;

 private:
  std::uint32_t size_ = 0;
  std::size_t nameSize_ = kNameSize;
  std::array<std::uint8_t, kHeaderSize> bytes_{};
};

}  // namespace lir::project_file
