// The adaptive-control block of the project file.
//
// Header, 16 bytes: its length, the flags (bit 0 detectors 1..8 used, bit 1
// detectors 9..16 used, bit 2 microcycles swapped), the number of detector
// records, the number of algorithm records and the file positions of the
// first record of each kind. A detector record: its length (11 + comment),
// algorithm, number - 1 (4 bytes), phase number (0xFF none), weight, the
// comment's length and the comment in Windows-1251. An algorithm record: its
// length (4), the algorithm and its parameter.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveSettings.h"

namespace lir {

namespace {

constexpr std::uint8_t kHeaderLength = 16;
constexpr std::size_t kDetectorRecordHead = 11;
constexpr std::size_t kAlgorithmRecordLength = 4;
// The record length is 16 bits, so a comment may hold this many bytes at most.
constexpr std::size_t kMaxCommentBytes = std::numeric_limits<std::uint16_t>::max() - kDetectorRecordHead;
constexpr std::uint8_t kNoPhase = 0xFF;

constexpr std::uint32_t hfDetectors1to8 = 1u << 0;
constexpr std::uint32_t hfDetectors9to16 = 1u << 1;
constexpr std::uint32_t hfMicrocycleSwap = 1u << 2;

// A block being read: nothing reaches the settings before all of it is sound.
struct TLoadedBlock {
  std::uint32_t Flags = 0;
  TAdaptiveParams Params = DefaultAdaptiveParams();
  TObjList<TDetector> Detectors{true};
};

std::string BlockError(const std::string& reason) { return "Adaptive-control block: " + reason; }

std::uint8_t FilePhaseNumber(const TDetectorPhase& phase) {
  const int number = phase.Number();
  return number < 0 || number > 0xFE ? kNoPhase : static_cast<std::uint8_t>(number);
}

// Answers an error text, empty when the detector records were sound.
std::string ReadDetectors(ByteReader& in, std::size_t position, int count, const TPhaseStg& phases,
                          TLoadedBlock& block) {
  std::size_t next = position;
  for (int i = 0; i < count; ++i) {
    in.seek(next);
    const std::size_t start = in.position();
    const std::uint16_t length = in.u16();
    const std::uint8_t algorithm = in.u8();
    const std::int64_t number = std::int64_t{in.i32()} + 1;
    const std::uint8_t phaseNumber = in.u8();
    const std::uint8_t weight = in.u8();
    const std::uint16_t commentLength = in.u16();
    if (length < kDetectorRecordHead + commentLength) {
      return BlockError(sformat("detector record %d is %d bytes long", i + 1, length));
    }
    if (!IsAdaptiveAlgorithm(algorithm)) return kUnknownAlgorithm;
    if (number < TDetector::kMinNumber || number > TDetector::kMaxNumber) {
      return BlockError(sformat("detector record %d has no detector number 1..128", i + 1));
    }
    TDetector& detector = block.Detectors.Add(std::make_unique<TDetector>(
        static_cast<int>(number), algorithm, TDetectorPhase::ByNumber(phases, phaseNumber), weight));
    if (commentLength > 0) {
      const auto raw = in.view(commentLength);
      detector.SetCommentFromFile(std::string(reinterpret_cast<const char*>(raw.data()), raw.size()));
    }
    next = start + length;
  }
  return {};
}

std::string ReadAlgorithms(ByteReader& in, std::size_t position, int count, TLoadedBlock& block) {
  std::size_t next = position;
  for (int i = 0; i < count; ++i) {
    in.seek(next);
    const std::size_t start = in.position();
    const std::uint16_t length = in.u16();
    const std::uint8_t algorithm = in.u8();
    const std::uint8_t param = in.u8();
    if (length < kAlgorithmRecordLength) {
      return BlockError(sformat("algorithm record %d is %d bytes long", i + 1, length));
    }
    if (!IsAdaptiveAlgorithm(algorithm)) return kUnknownAlgorithm;
    block.Params[std::size_t{algorithm}] = param;
    next = start + length;
  }
  return {};
}

}  // namespace

void TAdaptiveSettings::SaveToStream(ByteWriter& out) const {
  const auto commentOf = [](const TDetector& d) {
    const std::string& comment = d.FileComment();
    return std::string_view(comment).substr(0, kMaxCommentBytes);
  };
  std::size_t detectorBytes = 0;
  for (int i = 0; i < DetectorCount(); ++i) detectorBytes += kDetectorRecordHead + commentOf(*Detector(i)).size();

  const std::size_t start = out.position();
  const std::uint32_t flags = (useDetectors1to8_ ? hfDetectors1to8 : 0u) |
                              (useDetectors9to16_ ? hfDetectors9to16 : 0u) | (microcycleSwap_ ? hfMicrocycleSwap : 0u);
  out.u8(kHeaderLength);
  out.u32(flags);
  out.u16(static_cast<std::uint16_t>(DetectorCount()));
  out.u8(kAdaptiveAlgorithmCount);
  out.u32(static_cast<std::uint32_t>(start + kHeaderLength));
  out.u32(static_cast<std::uint32_t>(start + kHeaderLength + detectorBytes));

  for (int i = 0; i < DetectorCount(); ++i) {
    const TDetector& d = *Detector(i);
    const std::string_view comment = commentOf(d);
    out.u16(static_cast<std::uint16_t>(kDetectorRecordHead + comment.size()));
    out.u8(static_cast<std::uint8_t>(d.Algorithm()));
    out.i32(d.Number() - 1);
    out.u8(FilePhaseNumber(d.Phase()));
    out.u8(static_cast<std::uint8_t>(d.Weight()));
    out.u16(static_cast<std::uint16_t>(comment.size()));
    out.bytes(comment);
  }
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
    out.u16(kAlgorithmRecordLength);
    out.u8(static_cast<std::uint8_t>(a));
    out.u8(static_cast<std::uint8_t>(algParams_[static_cast<std::size_t>(a)]));
  }
}

std::string TAdaptiveSettings::LoadFromStream(ByteReader& in) {
  TLoadedBlock block;
  try {
    // An older, shorter header leaves the fields it lacks 0.
    const std::size_t start = in.position();
    const std::uint8_t headerLength = in.u8();
    in.seek(start);
    std::array<std::uint8_t, kHeaderLength> header{};
    const auto stored = in.view(std::min(headerLength, kHeaderLength));
    std::copy(stored.begin(), stored.end(), header.begin());

    ByteReader fields(header);
    fields.skip(1);
    block.Flags = fields.u32();
    const int detectorCount = fields.u16();
    const int algorithmCount = fields.u8();
    const std::size_t detectorPosition = fields.u32();
    const std::size_t algorithmPosition = fields.u32();
    if (detectorCount > kMaxDetectors) {
      return BlockError(sformat("%d detectors, at most %d are allowed", detectorCount, kMaxDetectors));
    }
    if (std::string error = ReadDetectors(in, detectorPosition, detectorCount, project_->Phases(), block);
        !error.empty()) {
      return error;
    }
    if (std::string error = ReadAlgorithms(in, algorithmPosition, algorithmCount, block); !error.empty()) {
      return error;
    }
  } catch (const EReadError& e) {
    return BlockError(e.what());
  }

  Clear();
  useDetectors1to8_ = (block.Flags & hfDetectors1to8) != 0;
  useDetectors9to16_ = (block.Flags & hfDetectors9to16) != 0;
  microcycleSwap_ = (block.Flags & hfMicrocycleSwap) != 0;
  algParams_ = block.Params;
  detectors_.SwapItems(block.Detectors);
  return {};
}

}  // namespace lir
