/*
 * Turns the start of a project file into a zeroed 384-byte image in the version-14 layout, so
 * every field is read at its version-14 offset whatever the file's version. The constructor copies
 * no more than the stored header size. For a file below version 14, the fields after the 41-byte
 * name move forward by kOldShift, and the rest of the name area stays zero. The accessors only
 * read slices of that image, so a field beyond the stored size reads as zero.
 */
#include "core/projectfiles/ProjectFileHeader.h"

#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/projectfiles/ProjectFileError.h"

namespace lir::project_file {

TProjectFileHeader::TProjectFileHeader(std::span<const std::uint8_t> payload) {
  ByteReader in(payload);
  // The version byte decides the layout; a file too short to hold it reads
  // it as 0 and fails on its signature.
  const bool old = payload.size() <= 7 || payload[7] < kVersion;
  const std::size_t layoutSize = old ? kOldHeaderSize : kHeaderSize;
  // A payload under four bytes gets size 0, so every Has() threshold fails and the signature is
  // compared against zeros.
  size_ = payload.size() >= 4 ? in.u32() : 0;
  if (size_ > payload.size()) {
    throw EProjectFileError(sformat("Размер заголовка (%u) больше размера файла.", static_cast<unsigned>(size_)));
  }
  // Bytes past the layout's own size are dropped: an old file claiming a 200-byte header copies
  // only 169.
  const std::size_t stored = std::min<std::size_t>(size_, layoutSize);
  if (!old) {
    std::copy_n(payload.begin(), stored, bytes_.begin());
    return;
  }
  nameSize_ = kOldNameSize;
  // The old fields move to their version-14 places.
  const std::size_t fieldsStart = kNameOffset + kOldNameSize;
  std::copy_n(payload.begin(), std::min(stored, fieldsStart), bytes_.begin());
  // Example: with 169 bytes stored, bytes 50..168 (after the 9-byte start and the 41-byte name)
  // land at 265..383.
  if (stored > fieldsStart) {
    std::copy(payload.begin() + static_cast<std::ptrdiff_t>(fieldsStart),
              payload.begin() + static_cast<std::ptrdiff_t>(stored),
              bytes_.begin() + static_cast<std::ptrdiff_t>(fieldsStart + kOldShift));
  }
}

bool TProjectFileHeader::SignatureOk() const {
  return std::equal(kSignature.begin(), kSignature.end(), bytes_.begin() + 4);
}

std::string TProjectFileHeader::RawName() const {
  ByteReader in(std::span<const std::uint8_t>(bytes_).subspan(kNameOffset, nameSize_));
  return in.text(nameSize_);
}

std::uint16_t TProjectFileHeader::U16(THeaderField field) const {
  ByteReader in(std::span<const std::uint8_t>(bytes_).subspan(field, 2));
  return in.u16();
}

std::uint32_t TProjectFileHeader::U32(THeaderField field) const {
  ByteReader in(std::span<const std::uint8_t>(bytes_).subspan(field, 4));
  return in.u32();
}

std::array<std::uint32_t, 22> TProjectFileHeader::RecordedPositions() const {
  return {U32(hfControllers), U32(hfGroups),        U32(hfWorkPhases),     U32(hfCall1Phases),
          U32(hfCycles),      U32(hfDayPlans),      U32(hfWeekPlans),      U32(hfYearPlan),
          U32(hfBackground),  U32(hfSchemeObjects), U32(hfSpecialPhases),  U32(hfPhaseNumbers),
          U32(hfCall2Phases), U32(hfUnivTimes),     U32(hfWorkSteps),      U32(hfCall1Steps),
          U32(hfCall2Steps),  U32(hfOutputBlocks),  U32(hfPrograms),       U32(hfAdaptive),
          U32(hfStreetLights), U32(hfSmartSignals)};
}

}  // namespace lir::project_file
