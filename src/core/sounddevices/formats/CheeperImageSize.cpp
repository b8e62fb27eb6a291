/*
 * Computes the image length from the device alone, by adding the same pieces the writer emits: the
 * header, one block per day plan and week plan, the year plan, holidays, sound records and both
 * program tables. Older kinds stop after their single week plan block, and kinds without sounds
 * stop after the holidays.
 */
#include "core/sounddevices/formats/CheeperImageSize.h"

#include "core/common/Cp1251.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir {

namespace {

// A block is its count byte, its items and its checksum byte.
int blockSize(int items, int itemSize) { return 1 + items * itemSize + 1; }

// Each program has a count byte and a checksum, plus 3 bytes per program (start, active, item
// count) and 4 per item (count type, time, 16-bit offset).
int programTableSize(const TVN5ProgList& programs, TSoundSignal signal) {
  return 1 + 3 * programs.CountOf(signal) + 4 * programs.ItemCountOf(signal) + 1;
}

}  // namespace

int CheeperImageSize(const TCheeperDevice& device) {
  const TCheeperKind kind = device.Kind();
  int size = ImageHeaderSize(kind);
  const int itemSize = ImageDayItemSize(kind);
  for (int i = 0; i < device.DayPlans().Count(); ++i) size += blockSize(device.DayPlans().Items(i)->Count(), itemSize);
  if (!HasPlanLists(kind)) {
    // The one week plan of the older kinds is written even when missing.
    const TCheeperWeekPlan* week = device.WeekPlan();
    return size + blockSize(week != nullptr ? week->Count() : 0, 2);
  }
  for (int i = 0; i < device.WeekPlans().Count(); ++i) size += blockSize(device.WeekPlans().Items(i)->Count(), 2);
  size += blockSize(device.YearPlan().Count(), 3);
  size += blockSize(device.Holidays().CountWithDayPlan(), 3);
  if (!HasSounds(kind)) return size;
  // This adds the sound table's count byte and checksum byte.
  size += 2;
  for (int i = 0; i < device.Sounds().Count(); ++i) {
    const TSound& sound = *device.Sounds().Items(i);
    // A record is 4+4+1+4+1+1+2+2 = 19 bytes plus its single-byte name. Sounds without data get no
    // record.
    if (sound.HasData()) size += 19 + static_cast<int>(utf8ToCp1251(sound.Name).size());
  }
  size += programTableSize(device.Programs(), TSoundSignal::Red);
  size += programTableSize(device.Programs(), TSoundSignal::Green);
  return size;
}

}  // namespace lir
