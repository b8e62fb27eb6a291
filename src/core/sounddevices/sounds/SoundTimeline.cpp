#include "core/sounddevices/sounds/SoundTimeline.h"

#include <algorithm>

namespace lir {

namespace {

constexpr std::int64_t kLongestTimelineMs = 60000;

void add(TTimelineRow& row, std::int64_t from, std::int64_t to, TTimelinePart part, const std::string& label = {}) {
  if (to > from) row.push_back({from, to, part, label});
}

}  // namespace

std::int64_t TimelineLengthMs(const TVN5Prog& prog) {
  const std::int64_t bound = std::int64_t{prog.UpperBound} * 1000;
  return bound >= 1000 && bound <= kLongestTimelineMs ? bound : kLongestTimelineMs;
}

std::int64_t TimelineStartMs(const TVN5Prog& prog, int index) {
  const TVN5ProgItem& item = *prog.Items(index);
  const std::int64_t length = TimelineLengthMs(prog);
  const std::int64_t time = std::int64_t{item.Time} * 1000;
  return std::clamp(item.CountType == TCountType::FromStart ? time : length - time, std::int64_t{0}, length);
}

std::vector<TTimelineRow> ProgramTimeline(const TVN5Prog& prog) {
  const std::int64_t length = TimelineLengthMs(prog);
  std::vector<TTimelineRow> rows;
  for (int i = 0; i < prog.Count(); ++i) {
    TTimelineRow row;
    const std::int64_t start = TimelineStartMs(prog, i);
    const std::int64_t windowEnd = std::max(start, i + 1 < prog.Count() ? TimelineStartMs(prog, i + 1) : length);
    add(row, 0, start, TTimelinePart::Silence);
    const TSound* sound = prog.Items(i)->Sound;
    const std::int64_t duration = sound != nullptr ? sound->DurationMs() : 0;
    if (duration < 1) {
      add(row, start, length, TTimelinePart::Idle);
      rows.push_back(std::move(row));
      continue;
    }
    std::int64_t at = start;
    while (at < windowEnd) {
      const std::int64_t end = at + duration;
      add(row, at, std::min(end, windowEnd), TTimelinePart::Sound, sound->Name);
      if (end > windowEnd) {
        add(row, windowEnd, std::min(end, length), TTimelinePart::Overflow);
        at = std::min(end, length);
        break;
      }
      at = end;
    }
    add(row, at, length, TTimelinePart::Silence);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace lir
