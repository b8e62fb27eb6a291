#pragma once
// Sound programs of the sound informer. A program belongs to one signal (green
// or red) and applies to the phases of that signal that last at least its
// start and less than the next program's start; its items say which sound
// starts at which second of the phase, counted from its start or back from
// its end.

#include <cstdint>
#include <string>

#include "core/common/ObjList.h"
#include "core/sounddevices/sounds/Sounds.h"

namespace lir {

enum class TSoundSignal : std::uint8_t { Green = 0, Red = 1 };

enum class TCountType : std::uint8_t {
  FromStart = 0,  // "от начала фазы"
  FromEnd = 1,    // "c конца фазы" (a Latin c)
};

const char* countTypeText(TCountType type);

class TVN5ProgItem : public TObject {
  LIR_CLASS(TVN5ProgItem, TObject)

  TVN5ProgItem() = default;
  TVN5ProgItem(TCountType countType, int time, TSound* sound) : CountType(countType), Time(time), Sound(sound) {}

  TCountType CountType = TCountType::FromStart;
  // Seconds, 0..255.
  int Time = 0;
  // A sound of the device's list, not owned; null for none.
  TSound* Sound = nullptr;
};

class TVN5Prog : public TObjList<TVN5ProgItem> {
  LIR_CLASS(TVN5Prog, TObjList<TVN5ProgItem>)

  // Items are counted in one byte in the file and the image.
  static constexpr int kMaxItems = 255;

  explicit TVN5Prog(TSoundSignal signal = TSoundSignal::Green, int start = 0)
      : TObjList<TVN5ProgItem>(true), Start(start), Signal(signal) {}

  // Seconds: the shortest phase the program applies to.
  int Start = 0;
  // Seconds: the start of the next program of the same signal, 0 for none
  // (derived by Normalise).
  int UpperBound = 0;
  TSoundSignal Signal = TSoundSignal::Green;
  bool Active = false;

  TVN5ProgItem& AddItem(TCountType countType = TCountType::FromStart, int time = 0, TSound* sound = nullptr);
  // The sum of the durations of the items' sounds.
  std::int64_t TotalDurationMs() const;
  // "c %d c.", "до %d c." or "c %d до %d c." (Latin c).
  std::string RangeText() const;
};

class TVN5ProgList : public TObjList<TVN5Prog> {
 public:
  // The programs are counted in one byte in the project file.
  static constexpr int kMaxPrograms = 255;

  TVN5ProgList() : TObjList<TVN5Prog>(true) {}

  // Green programs first, each signal's programs by start, every program's
  // items from the start by time ascending and then from the end by time
  // descending, and every upper bound set.
  void Normalise();
  int CountOf(TSoundSignal signal) const;
  // The number of items over all programs of a signal.
  int ItemCountOf(TSoundSignal signal) const;
  int TotalItemCount() const;
  void RemoveSignal(TSoundSignal signal);
  // Every item that plays the sound plays none from now on.
  void ForgetSound(const TSound* sound);
  // Makes prog the only active program of its signal.
  void SetActive(const TVN5Prog* prog);
  TVN5Prog* ActiveOf(TSoundSignal signal) const;
};

}  // namespace lir
