// Writing the project file of an audible-signal device.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/common/AtomicFile.h"
#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "core/sounddevices/formats/CheeperProjectLayout.h"

namespace lir {

namespace cf = cheeper_file;

namespace {

// Texts of the refusals raised below. The first is filled with what is counted, the count and its
// limit. The third is filled with the item whose link is missing.
constexpr const char* kTooManyText = "Проект не может быть сохранён: %s (%d) больше %d.";
constexpr const char* kNamesTooLongText = "Проект не может быть сохранён: имена не помещаются в файл.";
constexpr const char* kBrokenLinkText = "Проект не может быть сохранён: %s без плана.";

// A device the file cannot hold; the text is for the user.
class EWriteRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks a count before it becomes one byte. For example, 60 day plans against a limit of 50
// throws a refusal naming "число суточных планов", 60 and 50. A count within the limit is written
// as it stands.
std::uint8_t countByte(int count, int limit, const char* what) {
  if (count > limit) throw EWriteRefused(sformat(kTooManyText, what, count, limit));
  return static_cast<std::uint8_t>(count);
}

// Squeezes a value into one byte by clamping instead of wrapping, so 300 is written as 255 and -5
// as 0.
std::uint8_t valueByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The name pool: day-plan and week-plan names are shared with any earlier
// occurrence (also inside a longer name); the others are always appended.
class TNamePool {
 public:
  // [u16 position, 1-based][u16 length].
  void Pooled(ByteWriter& out, const std::string& name) { put(out, name, true); }
  // Always adds a fresh copy, even when the same bytes are already in the pool.
  void Appended(ByteWriter& out, const std::string& name) { put(out, name, false); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  // Converts the name to CP1251 and writes only its reference into out; the bytes live in the
  // pool. With the pool holding "ABC", a pooled "BC" is found at index 1 and written as position
  // 2, length 2, without growing the pool. A name not found, or appended, goes at the end, so its
  // position is the old pool size + 1.
  void put(ByteWriter& out, const std::string& name, bool shared) {
    const std::string raw = utf8ToCp1251(name);
    std::size_t at = bytes_.size();
    // An empty name skips the search and adds nothing. It is written with the position just past
    // the pool's end and length 0.
    if (shared && !raw.empty()) {
      const auto found = std::search(bytes_.begin(), bytes_.end(), raw.begin(), raw.end(),
                                     [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
      at = static_cast<std::size_t>(found - bytes_.begin());
    }
    if (at == bytes_.size()) bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    // Positions and lengths are 16-bit fields, so a pool or name needing more turns the save into
    // a refusal.
    if (at + 1 > 0xFFFF || raw.size() > 0xFFFF) throw EWriteRefused(kNamesTooLongText);
    out.u16(static_cast<std::uint16_t>(at + 1));
    out.u16(static_cast<std::uint16_t>(raw.size()));
  }

  // The pool's bytes, written once after all sections.
  std::vector<std::uint8_t> bytes_;
};

// Builds the whole file in memory in four parts: a zeroed header whose fields are patched as
// values become known, the sections one after another, the name pool, and a trailing CRC. out_ and
// pool_ are never reset, so each writer serves a single Write.
class TCheeperProjectWriter {
 public:
  // The kind is read once and decides which fields and sections are written.
  explicit TCheeperProjectWriter(const TCheeperDevice& device) : device_(device), kind_(device.Kind()) {}

  std::vector<std::uint8_t> Write() {
    const std::size_t headerLength = cf::headerLengthOf(kind_);
    // The header is reserved as zeros first. Fields of sections a kind lacks therefore stay 0, and
    // every section offset can be filled in later by position.
    out_.zeros(headerLength);
    out_.putBytesAt(cf::kSignature, asBytes(cf::signatureOf(kind_)));
    out_.putU16At(cf::kHeaderLength, static_cast<std::uint16_t>(headerLength));
    out_.putU8At(cf::kVersion, cf::versionOf(kind_));
    out_.putU8At(cf::kVersionCopy, cf::versionOf(kind_));
    out_.putU32At(cf::kFlags, flags());
    out_.putU16At(cf::kVolume, static_cast<std::uint16_t>(device_.GeneralVolume()));
    out_.putU16At(cf::kQuickPulse, static_cast<std::uint16_t>(device_.QuickPulseTime()));

    // Each section's start offset goes into its header field just before its bytes are appended.
    section(cf::kDayPlans);
    WriteDayPlans();
    section(cf::kWeekPlans);
    WriteWeekPlans();
    // Only kinds with plan lists get the year plan, the holidays and the sound type. The sound
    // type byte is 0 when the kind has lists but no sound type.
    if (HasPlanLists(kind_)) {
      section(cf::kYearPlan);
      WriteYearPlan();
      section(cf::kHolidays);
      WriteHolidays();
      out_.putU8At(cf::kSoundType, static_cast<std::uint8_t>(HasSoundType(kind_) ? device_.SoundType() : 0));
    }
    if (HasSounds(kind_)) {
      section(cf::kSounds);
      WriteSounds();
      section(cf::kPrograms);
      WritePrograms();
    }
    // The pool goes last because every name reference above adds to it. Its length is patched into
    // the header once it is written.
    section(cf::kPoolOffset);
    out_.bytes(pool_.Bytes());
    out_.putU32At(cf::kPoolLength, static_cast<std::uint32_t>(pool_.Bytes().size()));
    // The CRC-16 (Kermit) covers every byte before it, header included, and is appended as the
    // file's last two bytes.
    out_.u16(crc16Kermit(out_.data()));
    return out_.take();
  }

 private:
  static std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }

  // Stabilisation is stored inverted, as a flag that is set when it is off.
  std::uint32_t flags() const {
    std::uint32_t flags = 0;
    if (device_.SeasonTimeOff) flags |= cf::kSeasonTimeOff;
    if (device_.Study) flags |= cf::kStudy;
    if (device_.FactoryRestored) flags |= cf::kFactoryRestored;
    if (!device_.VolumeStabilisation) flags |= cf::kStabilisationOff;
    return flags;
  }

  // Notes the section's offset in its header field.
  void section(std::size_t field) { out_.putU32At(field, static_cast<std::uint32_t>(out_.position())); }

  // Day plans are referred to by their index in the device's list. A linked plan not found there
  // makes the save a refusal naming the referring item.
  std::uint8_t dayPlanIndex(const TCheeperDayPlan* plan, const char* what) const {
    const int index = device_.DayPlans().IndexOf(plan);
    if (index < 0) throw EWriteRefused(sformat(kBrokenLinkText, what));
    return static_cast<std::uint8_t>(index);
  }

  // Each plan is written as its item count, its name reference, then per item the minute of the
  // day, the signal volume and, depending on kind, brightness and the red and speech volumes.
  void WriteDayPlans() {
    const auto& plans = device_.DayPlans();
    out_.u8(countByte(plans.Count(), TCheeperDevice::kMaxPlans, "число суточных планов"));
    for (int p = 0; p < plans.Count(); ++p) {
      const TCheeperDayPlan& plan = *plans.Items(p);
      out_.u8(countByte(plan.Count(), 255, "число элементов суточного плана"));
      pool_.Pooled(out_, plan.Name());
      for (int i = 0; i < plan.Count(); ++i) {
        const TCheeperDayPlanItem& item = *plan.DayItem(i);
        out_.u16(static_cast<std::uint16_t>(item.Time()));
        out_.u8(valueByte(item.SignalVolume()));
        if (HasBrightness(kind_)) out_.u8(valueByte(item.Brightness()));
        if (HasSounds(kind_)) {
          out_.u8(valueByte(item.RedVolume()));
          out_.u8(valueByte(item.SpeechVolume()));
        }
      }
    }
  }

  void WriteWeekPlans() {
    const auto& plans = device_.WeekPlans();
    // A kind without plan lists always gets exactly one week plan. It is the first in the list or,
    // when the list is empty, one with no days.
    const int count = HasPlanLists(kind_) ? plans.Count() : 1;
    out_.u8(countByte(count, TCheeperDevice::kMaxPlans, "число недельных планов"));
    for (int p = 0; p < count; ++p) {
      const TCheeperWeekPlan* plan = p < plans.Count() ? plans.Items(p) : nullptr;
      const int items = plan != nullptr ? plan->Count() : 0;
      out_.u8(countByte(items, TCheeperWeekPlan::kMaxItems, "число дней недельного плана"));
      if (HasPlanLists(kind_)) {
        pool_.Pooled(out_, plan->Name());
      } else {
        // The built-in week plan has no name.
        out_.u16(1);
        out_.u16(0);
      }
      for (int i = 0; i < items; ++i) {
        const TCheeperWeekPlanItem& item = *plan->WeekItem(i);
        out_.u8(static_cast<std::uint8_t>(item.Day()));
        // Each day is a weekday byte followed by the index of its day plan.
        out_.u8(dayPlanIndex(item.DayPlan(), "день недельного плана"));
      }
    }
  }

  // Each entry is a day and month followed by the index of its week plan in the device's list. An
  // unlisted week plan refuses the save.
  void WriteYearPlan() {
    const TCheeperYearPlan& year = device_.YearPlan();
    out_.u8(countByte(year.Count(), kMaxDatedItems, "число элементов годового плана"));
    for (int i = 0; i < year.Count(); ++i) {
      const TCheeperYearPlanItem& item = *year.YearItem(i);
      putDate(item.Day());
      const int index = device_.WeekPlans().IndexOf(item.WeekPlan());
      if (index < 0) throw EWriteRefused(sformat(kBrokenLinkText, "элемент годового плана"));
      out_.u8(static_cast<std::uint8_t>(index));
    }
  }

  void WriteHolidays() {
    const THolidayList& holidays = device_.Holidays();
    out_.u8(countByte(holidays.Count(), kMaxDatedItems, "число праздничных дней"));
    for (int i = 0; i < holidays.Count(); ++i) {
      const THoliday& holiday = *holidays.Holiday(i);
      putDate(holiday.Day());
      // A holiday without a day plan stores cf::kNoDayPlan instead of an index. Holiday names are
      // always appended, never shared.
      out_.u8(holiday.DayPlan() != nullptr ? dayPlanIndex(holiday.DayPlan(), "праздничный день") : cf::kNoDayPlan);
      pool_.Appended(out_, holiday.Name);
    }
  }

  void putDate(int dayIndex) {
    // A day index that dayMonthOf does not map is written as a default DayMonth rather than
    // refused.
    const DayMonth date = dayMonthOf(dayIndex).value_or(DayMonth{});
    out_.u8(static_cast<std::uint8_t>(date.day));
    out_.u8(static_cast<std::uint8_t>(date.month));
  }

  // Each sound's record stores the offset of its own data, and the data bytes follow the record.
  // The name goes to the pool.
  void WriteSounds() {
    const TSoundList& sounds = device_.Sounds();
    out_.u8(countByte(sounds.Count(), TSoundList::kMaxSounds, "число звуков"));
    for (int i = 0; i < sounds.Count(); ++i) {
      const TSound& sound = *sounds.Items(i);
      // Refuses a sound whose data would reach past what 32-bit offsets can address.
      if (sound.DataSize() > 0xFFFFFFFFu - out_.position()) throw EWriteRefused(kNamesTooLongText);
      out_.u8(static_cast<std::uint8_t>(sound.Kind));
      out_.u32(static_cast<std::uint32_t>(sound.Number));
      // Position minus 5 steps back over the kind byte and number just written to the record's
      // start. Adding cf::kSoundRecord gives the data offset stored here.
      out_.u32(static_cast<std::uint32_t>(out_.position() - 5 + cf::kSoundRecord));
      out_.u32(static_cast<std::uint32_t>(sound.DataSize()));
      pool_.Appended(out_, sound.Name);
      out_.u32(sound.Crc());
      out_.bytes(sound.Data());
    }
  }

  // Per program: its list index, start, active flag, signal and item count, then three bytes per
  // item.
  void WritePrograms() {
    const TVN5ProgList& programs = device_.Programs();
    out_.u8(countByte(programs.Count(), TVN5ProgList::kMaxPrograms, "число речевых программ"));
    for (int p = 0; p < programs.Count(); ++p) {
      const TVN5Prog& prog = *programs.Items(p);
      out_.u8(static_cast<std::uint8_t>(p));
      out_.u8(valueByte(prog.Start));
      out_.u8(prog.Active ? 1 : 0);
      out_.u8(static_cast<std::uint8_t>(prog.Signal));
      out_.u8(countByte(prog.Count(), TVN5Prog::kMaxItems, "число элементов речевой программы"));
      for (int i = 0; i < prog.Count(); ++i) {
        const TVN5ProgItem& item = *prog.Items(i);
        out_.u8(valueByte(item.Time));
        out_.u8(static_cast<std::uint8_t>(item.CountType));
        // Only a linked sound numbered 1..TSoundList::kMaxSounds is stored by number. A missing
        // link or an out-of-range number stores cf::kNoSound.
        const bool numbered = item.Sound != nullptr && item.Sound->Number >= 1 && item.Sound->Number <= TSoundList::kMaxSounds;
        out_.u8(numbered ? static_cast<std::uint8_t>(item.Sound->Number) : cf::kNoSound);
      }
    }
  }

  const TCheeperDevice& device_;
  TCheeperKind kind_;
  ByteWriter out_;
  TNamePool pool_;
};

// Compares byte by byte with tolower, so only ASCII letters match regardless of case; "Bell.VN5"
// ends with ".vn5".
bool endsWithNoCase(const std::string& text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

// The user's corrupt-data text with the failing part inserted.
std::string CheeperChecksumText(const char* part) {
  return sformat("Данные повреждены - check sum error at [%s].", part);
}

// Kinds with sounds save as .vn5, the others as .wez.
const char* CheeperProjectExtension(TCheeperKind kind) { return HasSounds(kind) ? ".vn5" : ".wez"; }

// Adds the kind's extension unless the name already ends with it: "plan" becomes "plan.wez", while
// "plan.WEZ" stays as it is.
std::string CheeperProjectFileName(const std::string& fileName, TCheeperKind kind) {
  const std::string extension = CheeperProjectExtension(kind);
  return endsWithNoCase(fileName, extension) ? fileName : fileName + extension;
}

// On success, returns empty text with the file in bytes. On a refusal, returns its text with bytes
// emptied. Other exceptions pass through.
std::string WriteCheeperProject(const TCheeperDevice& device, std::vector<std::uint8_t>& bytes) {
  try {
    bytes = TCheeperProjectWriter(device).Write();
  } catch (const EWriteRefused& e) {
    bytes.clear();
    return e.what();
  }
  return {};
}

// Nothing is written when the device is refused. savedAs receives the final path before saving, so
// it is set even if the save then fails. The result is the save's own text.
std::string SaveCheeperProject(const std::string& fileName, const TCheeperDevice& device, std::string* savedAs) {
  std::vector<std::uint8_t> bytes;
  if (std::string error = WriteCheeperProject(device, bytes); !error.empty()) return error;
  const std::string path = CheeperProjectFileName(fileName, device.Kind());
  if (savedAs != nullptr) *savedAs = path;
  return saveFileAtomically(path, bytes);
}

}  // namespace lir
