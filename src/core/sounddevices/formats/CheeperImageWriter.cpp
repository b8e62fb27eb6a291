// Building the configuration image of an audible-signal device.
#include <algorithm>

#include "core/common/Bcd.h"
#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/DayTime.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperImageLayout.h"
#include "core/sounddevices/formats/CheeperImageSize.h"
#include "core/sounddevices/sounds/SoundFlash.h"

namespace lir {

namespace ci = cheeper_image;

namespace {

// For example, -5 becomes 0 and anything above kMaxStoredValue becomes kMaxStoredValue, which the
// reader turns back into 100.
std::uint8_t stored(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, ci::kMaxStoredValue)); }

// Two decimal digits; the model never holds more (times and dates).
std::uint8_t bcd(int value) { return toBcd(static_cast<unsigned>(value)).value_or(0); }

class TCheeperImageWriter {
 public:
  explicit TCheeperImageWriter(TCheeperDevice& device) : device_(device), kind_(device.Kind()) {}

  // The header is reserved as zeros first. Sections are then appended after it, and each section's
  // start is patched into its header field by here(). The header sum comes last because those
  // patches change header bytes.
  std::vector<std::uint8_t> Build() {
    const std::size_t length = static_cast<std::size_t>(ImageHeaderSize(kind_));
    out_.zeros(length);
    // The reader refuses an image whose length byte differs from the kind's header length.
    out_.putU8At(ci::kHeaderLength, static_cast<std::uint8_t>(length));
    const std::string_view signature = ci::signatureOf(kind_);
    out_.putBytesAt(ci::kSignature, {reinterpret_cast<const std::uint8_t*>(signature.data()), signature.size()});
    out_.putU8At(ci::kFlags, flags());
    out_.putU8At(ci::kVolume, stored(device_.GeneralVolume()));
    out_.putU8At(ci::kQuickPulse, static_cast<std::uint8_t>(device_.QuickPulseTime()));
    if (HasPlanLists(kind_)) out_.putU8At(ci::kSoundType, static_cast<std::uint8_t>(device_.SoundType()));

    // Each offset is recorded at the current end of the output, so it must be taken before that
    // section's first byte is written.
    here(ci::kDayPlans);
    out_.putU8At(ci::kDayPlanCount, static_cast<std::uint8_t>(device_.DayPlans().Count()));
    for (int i = 0; i < device_.DayPlans().Count(); ++i) WriteDayPlan(*device_.DayPlans().Items(i));
    here(ci::kWeekPlans);
    if (HasPlanLists(kind_)) {
      out_.putU8At(ci::kWeekPlanCount, static_cast<std::uint8_t>(device_.WeekPlans().Count()));
      for (int i = 0; i < device_.WeekPlans().Count(); ++i) WriteWeekPlan(device_.WeekPlans().Items(i));
      here(ci::kYearPlan);
      WriteYearPlan();
      here(ci::kHolidays);
      WriteHolidays();
    } else {
      // Older kinds always get exactly one week plan block, with a count of 0 when the device has
      // none. The reader expects one block there.
      WriteWeekPlan(device_.WeekPlan());
    }
    if (HasSounds(kind_)) {
      // Normalising before both tables fixes the program order that is written. The reader
      // normalises again after reading.
      device_.Programs().Normalise();
      here(ci::kSoundTable);
      WriteSoundTable();
      here(ci::kRedTable);
      WriteProgramTable(TSoundSignal::Red);
      here(ci::kGreenTable);
      WriteProgramTable(TSoundSignal::Green);
    }
    // For example, a 40-byte header sums bytes 0 to 38 into byte 39.
    out_.putU8At(length - 1, sum8(std::span(out_.data()).first(length - 1)));
    return out_.take();
  }

 private:
  std::uint8_t flags() const {
    std::uint8_t flags = 0;
    if (device_.SeasonTimeOff) flags |= ci::kSeasonTimeOff;
    if (device_.Study) flags |= ci::kStudy;
    if (device_.FactoryRestored) flags |= ci::kFactoryRestored;
    if (HasPlanLists(kind_) && !device_.VolumeStabilisation) flags |= ci::kStabilisationOff;
    return flags;
  }

  // Notes where the next section starts in its 16-bit header field.
  void here(std::size_t field) { out_.putU16At(field, static_cast<std::uint16_t>(out_.position())); }

  // The 8-bit sum of the block from its count byte on.
  void closeBlock(std::size_t start) { out_.u8(sum8(std::span(out_.data()).subspan(start))); }

  // A day index that dayMonthOf rejects is written as the default DayMonth.
  void putDate(int dayIndex) {
    const DayMonth date = dayMonthOf(dayIndex).value_or(DayMonth{});
    out_.u8(bcd(date.day));
    out_.u8(bcd(date.month));
  }

  // 1-based numbers of linked plans; 0 for a link outside the lists.
  static std::uint8_t numberOf(int index) { return static_cast<std::uint8_t>(index + 1); }

  // Time is in minutes since midnight. For example, 450 is written as BCD 07 and 30, followed by
  // the volume bytes the kind has.
  void WriteDayPlan(const TCheeperDayPlan& plan) {
    const std::size_t start = out_.position();
    out_.u8(static_cast<std::uint8_t>(plan.Count()));
    for (int i = 0; i < plan.Count(); ++i) {
      const TCheeperDayPlanItem& item = *plan.DayItem(i);
      out_.u8(bcd(item.Time() / 60));
      out_.u8(bcd(item.Time() % 60));
      out_.u8(stored(item.SignalVolume()));
      if (HasBrightness(kind_)) out_.u8(stored(item.Brightness()));
      if (HasSounds(kind_)) {
        out_.u8(stored(item.RedVolume()));
        out_.u8(stored(item.SpeechVolume()));
      }
    }
    closeBlock(start);
  }

  // A null plan produces just a count of 0 and its checksum, which matches blockSize(0, 2) in
  // CheeperImageSize.
  void WriteWeekPlan(const TCheeperWeekPlan* plan) {
    const std::size_t start = out_.position();
    const int count = plan != nullptr ? plan->Count() : 0;
    out_.u8(static_cast<std::uint8_t>(count));
    for (int i = 0; i < count; ++i) {
      // Weekdays 0 to 6 are written as 1 to 7, the range the reader accepts.
      out_.u8(static_cast<std::uint8_t>(plan->WeekItem(i)->Day() + 1));
      out_.u8(numberOf(device_.DayPlans().IndexOf(plan->WeekItem(i)->DayPlan())));
    }
    closeBlock(start);
  }

  void WriteYearPlan() {
    const std::size_t start = out_.position();
    const TCheeperYearPlan& year = device_.YearPlan();
    out_.u8(static_cast<std::uint8_t>(year.Count()));
    for (int i = 0; i < year.Count(); ++i) {
      putDate(year.YearItem(i)->Day());
      out_.u8(numberOf(device_.WeekPlans().IndexOf(year.YearItem(i)->WeekPlan())));
    }
    closeBlock(start);
  }

  void WriteHolidays() {
    const std::size_t start = out_.position();
    const THolidayList& holidays = device_.Holidays();
    // Only holidays with a day plan are counted, and the loop skips the rest, so the count byte
    // matches the records written.
    out_.u8(static_cast<std::uint8_t>(holidays.CountWithDayPlan()));
    for (int i = 0; i < holidays.Count(); ++i) {
      const THoliday& holiday = *holidays.Holiday(i);
      if (holiday.DayPlan() == nullptr) continue;
      putDate(holiday.Day());
      out_.u8(numberOf(device_.DayPlans().IndexOf(holiday.DayPlan())));
    }
    closeBlock(start);
  }

  // This must run before WriteProgramTable, which stores each sound's ImageOffset. Flash addresses
  // start at 0 and grow by flashSpan of each recorded sound's data size.
  void WriteSoundTable() {
    const std::size_t start = out_.position();
    TSoundList& sounds = device_.Sounds();
    out_.u8(static_cast<std::uint8_t>(sounds.CountWithData()));
    std::uint64_t address = 0;
    for (int i = 0; i < sounds.Count(); ++i) {
      TSound& sound = *sounds.Items(i);
      // A sound without a record keeps no offset from an earlier image.
      sound.ImageOffset = 0;
      if (!sound.HasData()) continue;
      sound.ImageOffset = static_cast<int>(out_.position());
      const std::string name = utf8ToCp1251(sound.Name);
      out_.u32(static_cast<std::uint32_t>(address));
      out_.u32(static_cast<std::uint32_t>(sound.DataSize()));
      out_.u8(0);
      out_.u32(sound.Crc());
      out_.u8(static_cast<std::uint8_t>(sound.Kind));
      out_.u8(static_cast<std::uint8_t>(sound.Number));
      // If this field sits at p, it stores p+4: the length field follows at p+2, and the name
      // bytes start at p+4.
      out_.u16(static_cast<std::uint16_t>(out_.position() + 4));
      out_.u16(static_cast<std::uint16_t>(name.size()));
      out_.bytes(name);
      address += flashSpan(sound.DataSize());
    }
    closeBlock(start);
  }

  void WriteProgramTable(TSoundSignal signal) {
    const std::size_t start = out_.position();
    const TVN5ProgList& programs = device_.Programs();
    out_.u8(static_cast<std::uint8_t>(programs.CountOf(signal)));
    for (int p = 0; p < programs.Count(); ++p) {
      const TVN5Prog& prog = *programs.Items(p);
      if (prog.Signal != signal) continue;
      out_.u8(static_cast<std::uint8_t>(std::clamp(prog.Start, 0, 255)));
      out_.u8(prog.Active ? 1 : 0);
      out_.u8(static_cast<std::uint8_t>(prog.Count()));
      for (int i = 0; i < prog.Count(); ++i) {
        const TVN5ProgItem& item = *prog.Items(i);
        out_.u8(static_cast<std::uint8_t>(item.CountType));
        out_.u8(static_cast<std::uint8_t>(std::clamp(item.Time, 0, 255)));
        // An item whose sound is gone from the list or has no data gets kNoSoundOffset. Otherwise
        // the offset points at a record written in this build.
        const bool recorded = item.Sound != nullptr && item.Sound->HasData() && device_.Sounds().IndexOf(item.Sound) >= 0;
        out_.u16(recorded ? static_cast<std::uint16_t>(item.Sound->ImageOffset) : ci::kNoSoundOffset);
      }
    }
    closeBlock(start);
  }

  TCheeperDevice& device_;
  TCheeperKind kind_;
  ByteWriter out_;
};

}  // namespace

// The image is emptied first, so a refused device leaves it empty and the returned text explains
// why. An empty return means the image was built.
std::string BuildCheeperImage(TCheeperDevice& device, std::vector<std::uint8_t>& image) {
  image.clear();
  if (std::string problem = device.CapacityProblem(0); !problem.empty()) return problem;
  image = TCheeperImageWriter(device).Build();
  return {};
}

}  // namespace lir
