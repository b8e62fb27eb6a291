#pragma once
// The timeline of a sound program («Линия времени»), as segments for the
// window to draw: one row per item, each row covering 0..T with the silence
// before the item's start, its sound repeated to the end of its window, the
// cut-off part of the last repetition, and the rest.

#include <cstdint>
#include <string>
#include <vector>

#include "core/sounddevices/sounds/SoundPrograms.h"

namespace lir {

enum class TTimelinePart : std::uint8_t {
  Silence,   // red: before the start, and after the sound up to T
  Sound,     // green, labelled with the sound's name
  Overflow,  // yellow: the part of the last repetition beyond its window
  Idle,      // grey: an item without sound (or one shorter than 1 ms) from its start
};

struct TTimelineSegment {
  std::int64_t FromMs = 0;
  std::int64_t ToMs = 0;
  TTimelinePart Part = TTimelinePart::Silence;
  std::string Label;  // the sound's name on Sound segments

  bool operator==(const TTimelineSegment&) const = default;
};

using TTimelineRow = std::vector<TTimelineSegment>;

// T in milliseconds: the program's upper bound when it is 1..60 seconds,
// else 60 seconds.
std::int64_t TimelineLengthMs(const TVN5Prog& prog);
// Where item index starts: its time from the start, or T minus its time
// from the end, kept within 0..T.
std::int64_t TimelineStartMs(const TVN5Prog& prog, int index);
// One row per item, in the program's order; the segments of a row are
// adjacent, in order and end at T.
std::vector<TTimelineRow> ProgramTimeline(const TVN5Prog& prog);

}  // namespace lir
