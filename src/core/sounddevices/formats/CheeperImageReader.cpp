// Reading the configuration image of an audible-signal device. The header
// must be whole and name its own length; every offset, count, BCD byte,
// date, weekday and plan number is checked before it is used, and every
// block's sum is compared. A failure hands back its text and no device.
#include <algorithm>

#include "core/common/Bcd.h"
#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/DayTime.h"
#include "core/sounddevices/CheeperError.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperImageLayout.h"
#include "core/sounddevices/formats/CheeperReadGuard.h"

namespace lir {

namespace ci = cheeper_image;

namespace {

// Every structural refusal in the reader throws from here, so each bad image is reported with
// kCheeperCorruptText.
[[noreturn]] void corrupt() { throw ECheeperError(kCheeperCorruptText); }

// The writer clamps volumes to kMaxStoredValue, so that byte reads back as 100. Every lower byte
// is taken unchanged.
int storedValue(std::uint8_t value) { return value == ci::kMaxStoredValue ? 100 : value; }

// Times and dates are BCD in the image, so 0x45 gives 45. A byte that fromBcd rejects stops the
// read instead of yielding a number.
int decimal(std::uint8_t bcd) {
  const std::optional<std::uint8_t> value = fromBcd(bcd);
  if (!value) corrupt();
  return *value;
}

// The reader walks the image with one cursor. Header fields are read by seeking to fixed offsets,
// and each block by seeking to the 16-bit offset its header field holds, then reading its count,
// items and checksum. kind_ decides which fields and item bytes exist, and device_ points into the
// device that Read builds and returns.
class TCheeperImageReader {
 public:
  explicit TCheeperImageReader(std::span<const std::uint8_t> image) : in_(image) {}

  std::unique_ptr<TCheeperDevice> Read() {
    kind_ = kindOfSignature();
    const std::size_t length = static_cast<std::size_t>(ImageHeaderSize(kind_));
    // The header must fit in the image, and its length byte must equal the header length of the
    // signature's kind. A mismatched header is refused before any offset in it is used.
    if (in_.size() < length || in_.data()[ci::kHeaderLength] != length) corrupt();
    // The last header byte is the 8-bit sum of all header bytes before it. The writer stores it
    // only after every block offset has been filled in.
    if (sum8(in_.data().first(length - 1)) != in_.data()[length - 1]) {
      throw ECheeperError(CheeperChecksumText("header"));
    }
    auto device = std::make_unique<TCheeperDevice>(kind_);
    device_ = device.get();
    // Each later list links to an earlier one by 1-based number, which fixes the order: day plans
    // first, then week plans, then the year plan.
    ReadGeneral();
    ReadDayPlans();
    ReadWeekPlans();
    if (HasPlanLists(kind_)) {
      ReadYearPlan();
      ReadHolidays();
    }
    if (HasSounds(kind_)) {
      // Sounds are read before the program tables because those tables find their sounds by the
      // image offset recorded while reading sounds.
      ReadSoundTable();
      ReadProgramTable(ci::kRedTable, TSoundSignal::Red, "RedTable");
      ReadProgramTable(ci::kGreenTable, TSoundSignal::Green, "GreenTable");
      device_->Programs().Normalise();
    }
    return device;
  }

 private:
  TCheeperKind kindOfSignature() {
    in_.seek(ci::kSignature);
    // Four signature bytes are matched against each kind's signature. No match gives the signature
    // text, not the corrupt text.
    const auto kind = cheeperKindWithSignature(in_.view(4), ci::signatureOf);
    if (!kind) throw ECheeperError(kCheeperSignatureText);
    return *kind;
  }

  std::uint8_t byteAt(std::size_t field) {
    in_.seek(field);
    return in_.u8();
  }

  // Moves to the block whose offset the header field holds.
  void seekBlock(std::size_t field) {
    in_.seek(field);
    const std::size_t offset = in_.u16();
    // An offset that points inside the header or past the end is refused, which also catches a
    // field left at zero.
    if (offset < static_cast<std::size_t>(ImageHeaderSize(kind_)) || offset >= in_.size()) corrupt();
    in_.seek(offset);
  }

  // Compares the block's sum (from start to here) with the next byte.
  void checkBlock(std::size_t start, const char* part) {
    // The sum covers the count byte and the items. Reading the checksum byte leaves the cursor at
    // the next block, which is how consecutive day plans and week plans are found.
    const std::uint8_t sum = sum8(in_.data().subspan(start, in_.position() - start));
    if (in_.u8() != sum) throw ECheeperError(CheeperChecksumText(part));
  }

  // A 1-based plan number of a list of `count`.
  static int planIndex(std::uint8_t number, int count) {
    // For example, number 3 of count 5 gives index 2, while 0 and 6 are refused, so a link never
    // points past the list read so far.
    if (number == 0 || number > count) corrupt();
    return number - 1;
  }

  int date() {
    const int day = decimal(in_.u8());
    const int month = decimal(in_.u8());
    const std::optional<int> index = dayIndexOf(day, month);
    if (!index) corrupt();
    return *index;
  }

  void ReadGeneral() {
    const std::uint8_t flags = byteAt(ci::kFlags);
    device_->SeasonTimeOff = (flags & ci::kSeasonTimeOff) != 0;
    device_->Study = (flags & ci::kStudy) != 0;
    device_->FactoryRestored = (flags & ci::kFactoryRestored) != 0;
    device_->SetGeneralVolume(storedValue(byteAt(ci::kVolume)));
    device_->SetQuickPulseTime(byteAt(ci::kQuickPulse));
    // The bit means stabilisation is off, so a clear bit switches it on. Kinds without plan lists
    // keep the device's own value.
    if (HasPlanLists(kind_)) device_->VolumeStabilisation = (flags & ci::kStabilisationOff) == 0;
    if (HasSoundType(kind_)) {
      const int soundType = byteAt(ci::kSoundType);
      if (soundType >= kSoundTypeCount) corrupt();
      device_->SetSoundType(soundType);
    }
  }

  void ReadDayPlans() {
    // The day plan count is kept in the header, not in the block. Each plan is its own checksummed
    // block that directly follows the previous one.
    const int count = byteAt(ci::kDayPlanCount);
    seekBlock(ci::kDayPlans);
    for (int p = 0; p < count; ++p) {
      const std::size_t start = in_.position();
      const int items = in_.u8();
      TCheeperDayPlan& plan = device_->DayPlans().Add(std::make_unique<TCheeperDayPlan>());
      for (int i = 0; i < items; ++i) {
        const int hour = decimal(in_.u8());
        const int minute = decimal(in_.u8());
        // decimal accepts up to 99, so minutes 60 to 99 need this check. For example, 0x07 0x30
        // gives 7:30.
        if (minute >= 60) corrupt();
        TCheeperDayPlanItem& item = *plan.AppendItem(minutesOf(hour, minute));
        item.SetSignalVolume(storedValue(in_.u8()));
        // Which item bytes exist depends on the kind: the signal volume always, brightness and the
        // red and speech volumes only where the kind has them, in the writer's order.
        if (HasBrightness(kind_)) item.SetBrightness(storedValue(in_.u8()));
        if (HasSounds(kind_)) {
          item.SetRedVolume(storedValue(in_.u8()));
          item.SetSpeechVolume(storedValue(in_.u8()));
        }
      }
      checkBlock(start, "dayplan");
      // The sum is checked first, so a damaged block reports its checksum text. Only an intact
      // plan whose items are out of order gets the corrupt text.
      if (!plan.IsOrdered()) corrupt();
    }
  }

  void ReadWeekPlan(TCheeperWeekPlan& plan) {
    const std::size_t start = in_.position();
    const int items = in_.u8();
    if (items > TCheeperWeekPlan::kMaxItems) corrupt();
    for (int i = 0; i < items; ++i) {
      const int stored = in_.u8();
      const int index = planIndex(in_.u8(), device_->DayPlans().Count());
      // Weekdays are stored as 1 to 7 and kept as 0 to 6. A weekday repeated within one plan is
      // refused.
      if (stored < 1 || stored > 7 || plan.FindDay(stored - 1) != nullptr) corrupt();
      plan.AppendWeekday(stored - 1, device_->DayPlans().Items(index));
    }
    checkBlock(start, "weekplan");
  }

  void ReadWeekPlans() {
    // Older kinds store no week plan count. Their one week plan block is read into the device's
    // built-in plan.
    const int count = HasPlanLists(kind_) ? byteAt(ci::kWeekPlanCount) : 1;
    seekBlock(ci::kWeekPlans);
    for (int p = 0; p < count; ++p) {
      TCheeperWeekPlan* plan = device_->WeekPlan();
      if (HasPlanLists(kind_)) plan = &device_->WeekPlans().Add(std::make_unique<TCheeperWeekPlan>());
      ReadWeekPlan(*plan);
    }
  }

  void ReadYearPlan() {
    seekBlock(ci::kYearPlan);
    const std::size_t start = in_.position();
    const int count = in_.u8();
    for (int i = 0; i < count; ++i) {
      const int day = date();
      const int index = planIndex(in_.u8(), device_->WeekPlans().Count());
      device_->YearPlan().AppendItem(day, device_->WeekPlans().Items(index));
    }
    checkBlock(start, "yearplan");
  }

  void ReadHolidays() {
    seekBlock(ci::kHolidays);
    const std::size_t start = in_.position();
    const int count = in_.u8();
    for (int i = 0; i < count; ++i) {
      const int day = date();
      const int index = planIndex(in_.u8(), device_->DayPlans().Count());
      // The image carries no holiday names, so each holiday gets THoliday::kNewName. Every stored
      // holiday has a day plan.
      device_->Holidays().AppendHoliday(day, THoliday::kNewName, device_->DayPlans().Items(index));
    }
    checkBlock(start, "yearplan");
  }

  void ReadSoundTable() {
    seekBlock(ci::kSoundTable);
    const std::size_t start = in_.position();
    const int count = in_.u8();
    if (count > TSoundList::kMaxSounds) corrupt();
    for (int i = 0; i < count; ++i) {
      const std::size_t record = in_.position();
      const std::uint32_t address = in_.u32();
      in_.skip(4 + 1 + 4);  // length, 0, CRC: the sound stream carries them with the data
      const int kind = in_.u8();
      const int number = in_.u8();
      const std::size_t nameOffset = in_.u16();
      const std::size_t nameLength = in_.u16();
      if (kind >= kSoundKindCount || number == 0 || number > TSoundList::kMaxSounds) corrupt();
      // The writer stores the position just past this field and the length field, so a name always
      // starts right behind its own record.
      if (nameOffset != record + ci::kSoundRecord) corrupt();
      const std::span<const std::uint8_t> name = in_.view(nameLength);
      TSound& sound = device_->Sounds().Add(std::make_unique<TSound>(static_cast<TSoundKind>(kind), number));
      sound.FlashAddress = address;
      // The record's start becomes ImageOffset, the value that program table items store to name
      // their sound.
      sound.ImageOffset = static_cast<int>(record);
      sound.Name = cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    }
    checkBlock(start, "SoundTable");
  }

  void ReadProgramTable(std::size_t field, TSoundSignal signal, const char* part) {
    seekBlock(field);
    const std::size_t start = in_.position();
    const int count = in_.u8();
    TVN5ProgList& programs = device_->Programs();
    // Each program has a start byte, an active byte and an item count, then 4 bytes per item:
    // count type, time and a 16-bit sound offset.
    for (int p = 0; p < count; ++p) {
      const int startTime = in_.u8();
      const bool active = in_.u8() != 0;
      const int items = in_.u8();
      TVN5Prog& prog = programs.Add(std::make_unique<TVN5Prog>(signal, startTime));
      for (int i = 0; i < items; ++i) {
        const int countType = in_.u8();
        const int time = in_.u8();
        const std::uint16_t offset = in_.u16();
        if (countType > static_cast<int>(TCountType::FromEnd)) corrupt();
        // An offset that matches no sound record leaves the item silent.
        TSound* sound = offset == ci::kNoSoundOffset ? nullptr : device_->Sounds().FindByImageOffset(offset);
        prog.AddItem(static_cast<TCountType>(countType), time, sound);
      }
      if (active) programs.SetActive(&prog);
    }
    checkBlock(start, part);
  }

  ByteReader in_;
  TCheeperKind kind_ = TCheeperKind::AudibleSignal;
  TCheeperDevice* device_ = nullptr;
};

}  // namespace

// An image shorter than kMinimumLength gets the corrupt text before the reader sees it.
TCheeperReadResult ReadCheeperImage(std::span<const std::uint8_t> image) {
  TCheeperReadResult result;
  if (image.size() < ci::kMinimumLength) {
    result.Error = kCheeperCorruptText;
    return result;
  }
  // Each refusal in the reader is a thrown ECheeperError, and the read runs inside
  // guardedCheeperRead. A device comes back only from a read that reached its end.
  return guardedCheeperRead([&] { return TCheeperImageReader(image).Read(); });
}

}  // namespace lir
