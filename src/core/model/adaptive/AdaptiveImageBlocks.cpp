// The two adaptive-control blocks of the configuration image.
//
// Block 1, 13 bytes: its length, "RCD2", version 1, the microcycles in which
// the management system reports detectors 1..8 and 9..16 (0: not used), the
// number of algorithms in use, the image offset of block 2 and a 16-bit sum of
// the bytes before it.
//
// Block 2: per algorithm with bound detectors a head (its length with the
// entry table, algorithm + 1, 0, the parameter), one entry per target (phase
// code and image offset of its detector list) and the detector lists (count,
// then number - 1 and weight per detector, by ascending number). The size and
// the bytes come from one plan of the block, so they cannot disagree.

#include <algorithm>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"

namespace lir {

namespace {

constexpr std::uint8_t kBlock1Version = 1;
constexpr int kMicrocycleA = 6;
constexpr int kMicrocycleB = 7;
// The calls of the ТВП lists as the controller knows them.
constexpr int kCall1Code = 253;
constexpr int kCall2Code = 252;
constexpr std::size_t kMaxImageOffset = 0xFFFF;

// One target of an algorithm: its phase code and its detectors by number.
struct TEntryPlan {
  int Code;
  std::vector<const TDetector*> Detectors;

  int ListSize() const { return 1 + 2 * static_cast<int>(Detectors.size()); }
};

struct TAlgorithmPlan {
  int Algorithm;
  int Param;
  std::vector<TEntryPlan> Entries;

  int HeadSize() const { return 4 + 3 * static_cast<int>(Entries.size()); }
  int Size() const {
    int size = HeadSize();
    for (const TEntryPlan& e : Entries) size += e.ListSize();
    return size;
  }
};

// A phase of a call list calls its list; a phase numbered 32 is the ТВП2 call.
int PhaseCode(const TDetectorPhase& target) {
  switch (target.Kind()) {
    case TDetectorPhase::dpCall1:
      return kCall1Code;
    case TDetectorPhase::dpCall2:
      return kCall2Code;
    default:
      break;
  }
  const TPhase& phase = *target.Phase();
  if (phase.Owner().ListType() == pltCall1) return kCall1Code;
  if (phase.Owner().ListType() == pltCall2) return kCall2Code;
  return phase.Number() == TDetectorPhase::kCall2Number ? kCall2Code : phase.Number();
}

// Targets in ascending phase number (the ТВП1 call, 0, first); targets with
// the same number in the order their first detector comes in the list.
std::vector<TAlgorithmPlan> PlanBlock2(const TAdaptiveSettings& settings) {
  std::vector<TAlgorithmPlan> plan;
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
    std::vector<TDetectorPhase> targets;
    for (int i = 0; i < settings.DetectorCount(); ++i) {
      const TDetector& d = *settings.Detector(i);
      if (d.Algorithm() != a || d.Phase().IsNone()) continue;
      if (std::find(targets.begin(), targets.end(), d.Phase()) == targets.end()) targets.push_back(d.Phase());
    }
    if (targets.empty()) continue;
    std::stable_sort(targets.begin(), targets.end(),
                     [](const TDetectorPhase& x, const TDetectorPhase& y) { return x.Number() < y.Number(); });
    TAlgorithmPlan algorithm{a, settings.AlgParam(a), {}};
    for (const TDetectorPhase& target : targets) {
      TEntryPlan entry{PhaseCode(target), {}};
      for (int i = 0; i < settings.DetectorCount(); ++i) {
        const TDetector& d = *settings.Detector(i);
        if (d.Algorithm() == a && d.Phase() == target) entry.Detectors.push_back(&d);
      }
      std::stable_sort(entry.Detectors.begin(), entry.Detectors.end(),
                       [](const TDetector* x, const TDetector* y) { return x->Number() < y->Number(); });
      algorithm.Entries.push_back(std::move(entry));
    }
    if (algorithm.HeadSize() > 0xFF) throw EAdaptiveError("Too many phases for one algorithm");
    plan.push_back(std::move(algorithm));
  }
  return plan;
}

std::uint16_t ImageOffset(std::size_t offset) {
  if (offset > kMaxImageOffset) throw EAdaptiveError("Adaptive block beyond 64 KB of the image");
  return static_cast<std::uint16_t>(offset);
}

}  // namespace

int TAdaptiveSettings::ImageBlock2Size() const {
  int size = 0;
  for (const TAlgorithmPlan& algorithm : PlanBlock2(*this)) size += algorithm.Size();
  return size;
}

void TAdaptiveSettings::WriteImageBlock1(ByteWriter& out, int block2Offset) const {
  if (block2Offset < 0) throw EAdaptiveError("Adaptive block beyond 64 KB of the image");
  const auto microcycle = [&](bool used, bool first) -> std::uint8_t {
    if (!used) return 0;
    return static_cast<std::uint8_t>(first != microcycleSwap_ ? kMicrocycleA : kMicrocycleB);
  };
  int algorithms = 0;
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) algorithms += AlgorithmUsed(a) ? 1 : 0;

  ByteWriter block;
  block.u8(kImageBlock1Size);
  block.bytes("RCD2");
  block.u8(kBlock1Version);
  block.u8(microcycle(useDetectors1to8_, true));
  block.u8(microcycle(useDetectors9to16_, false));
  block.u8(static_cast<std::uint8_t>(algorithms));
  block.u16(ImageOffset(static_cast<std::size_t>(block2Offset)));
  block.u16(sum16(block.data()));
  out.bytes(block.data());
}

void TAdaptiveSettings::WriteImageBlock2(ByteWriter& out) const { WriteImageBlock2(out, out.position()); }

void TAdaptiveSettings::WriteImageBlock2(ByteWriter& out, std::size_t imageOffset) const {
  std::size_t offset = imageOffset;
  for (const TAlgorithmPlan& algorithm : PlanBlock2(*this)) {
    out.u8(static_cast<std::uint8_t>(algorithm.HeadSize()));
    out.u8(static_cast<std::uint8_t>(algorithm.Algorithm + 1));
    out.u8(0);
    out.u8(static_cast<std::uint8_t>(algorithm.Param));
    std::size_t list = offset + static_cast<std::size_t>(algorithm.HeadSize());
    for (const TEntryPlan& entry : algorithm.Entries) {
      out.u8(static_cast<std::uint8_t>(entry.Code));
      out.u16(ImageOffset(list));
      list += static_cast<std::size_t>(entry.ListSize());
    }
    for (const TEntryPlan& entry : algorithm.Entries) {
      out.u8(static_cast<std::uint8_t>(entry.Detectors.size()));
      for (const TDetector* d : entry.Detectors) {
        // Equal numbers carry the weight of the first detector with the number.
        const auto first = std::find_if(entry.Detectors.begin(), entry.Detectors.end(),
                                        [&](const TDetector* x) { return x->Number() == d->Number(); });
        out.u8(static_cast<std::uint8_t>(d->Number() - 1));
        out.u8(static_cast<std::uint8_t>((*first)->Weight()));
      }
    }
    offset += static_cast<std::size_t>(algorithm.Size());
  }
}

}  // namespace lir
