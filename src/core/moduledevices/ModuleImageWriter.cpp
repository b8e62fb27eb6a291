/*
 * Builds an image by appending to a growing buffer: the constructor lays out the header, callers
 * append sections and patch fields by position, pooled texts are queued with the position of their
 * reference until WritePools, and Finish stores the size and appends the CRC. Offsets are checked
 * against 16 bits as they are taken.
 */
#include "core/moduledevices/ModuleImageWriter.h"

#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/Utf16.h"
#include "core/moduledevices/ModuleImageError.h"

namespace lir {

namespace {
constexpr std::size_t kSizeField = 4;
}  // namespace

TModuleImageWriter::TModuleImageWriter(std::string_view signature, std::uint16_t headerSize, std::uint8_t byte8,
                                       std::uint8_t version) {
  // The header is zeroed first so bytes the caller never sets, the size field among them, hold 0
  // until Finish.
  out_.zeros(headerSize);
  out_.putBytesAt(0, std::span(reinterpret_cast<const std::uint8_t*>(signature.data()), signature.size()));
  out_.putU16At(6, headerSize);
  out_.putU8At(8, byte8);
  out_.putU8At(9, version);
}

std::size_t TModuleImageWriter::Reserve(std::size_t n) {
  const std::size_t at = Position();
  out_.zeros(n);
  return at;
}

std::uint16_t TModuleImageWriter::Offset16(std::size_t offset) {
  if (offset > kMaxImageSize) throw EModuleImageError(kModuleImageTooLargeText);
  return static_cast<std::uint16_t>(offset);
}

void TModuleImageWriter::PutOffsetAt(std::size_t pos, std::size_t offset) { out_.putU16At(pos, Offset16(offset)); }

std::uint16_t TModuleImageWriter::InlineAnsi(std::string_view utf8) {
  if (utf8.empty() && emptyAnsi_) return *emptyAnsi_;
  // The offset is taken before the text is written, so it points at the text's first byte and an
  // image already past 65535 is refused.
  const std::uint16_t at = Offset16();
  out_.bytes(utf8ToCp1251(utf8));
  out_.u8(0);
  if (utf8.empty()) emptyAnsi_ = at;
  return at;
}

std::uint16_t TModuleImageWriter::InlineWide(std::string_view utf8) {
  if (utf8.empty() && emptyWide_) return *emptyWide_;
  const std::uint16_t at = Offset16();
  AppendWide(utf8);
  if (utf8.empty()) emptyWide_ = at;
  return at;
}

void TModuleImageWriter::AppendWide(std::string_view utf8) {
  for (const char16_t unit : utf8ToUtf16(utf8)) out_.u16(unit);
  out_.u16(0);
}

void TModuleImageWriter::PoolAnsi(std::size_t refPos, std::string_view utf8) {
  ansiRefs_.push_back({refPos, utf8ToCp1251(utf8)});
}

void TModuleImageWriter::PoolWide(std::size_t refPos, std::string_view utf8) {
  wideRefs_.push_back({refPos, std::string(utf8)});
}

void TModuleImageWriter::WritePools() {
  // Byte pool: each distinct text once, in the order of first reference.
  std::map<std::string, std::uint16_t> placed;
  for (const TPooled& ref : ansiRefs_) {
    auto it = placed.find(ref.text);
    if (it == placed.end()) {
      // Keys are the converted Windows-1251 bytes, so two UTF-8 texts that convert alike share one
      // entry.
      it = placed.emplace(ref.text, Offset16()).first;
      out_.bytes(ref.text);
      out_.u8(0);
    }
    out_.putU16At(ref.refPos, it->second);
  }
  // Wide pool: one entry per reference; the empty ones share the first.
  std::optional<std::uint16_t> emptyWide;
  for (const TPooled& ref : wideRefs_) {
    if (ref.text.empty() && emptyWide) {
      out_.putU16At(ref.refPos, *emptyWide);
      continue;
    }
    const std::uint16_t at = Offset16();
    AppendWide(ref.text);
    if (ref.text.empty()) emptyWide = at;
    out_.putU16At(ref.refPos, at);
  }
  // Cleared so a second call writes nothing again and patches no reference twice.
  ansiRefs_.clear();
  wideRefs_.clear();
}

std::vector<std::uint8_t> TModuleImageWriter::Finish(std::size_t maxSize) {
  const std::size_t size = Position() + 1;
  if (size > maxSize || size > kMaxImageSize) throw EModuleImageError(kModuleImageTooLargeText);
  // The size is stored before the CRC is taken, since the CRC covers the size field too.
  out_.putU16At(kSizeField, static_cast<std::uint16_t>(size));
  out_.u8(crc8(out_.data()));
  return out_.take();
}

}  // namespace lir
