// Reading the project file of an audible-signal device. Every offset, count,
// index and length is checked against the file before it is used, and the
// device is built aside: a failure hands back its text and no device.
#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/sounddevices/CheeperError.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "core/sounddevices/formats/CheeperProjectLayout.h"
#include "core/sounddevices/formats/CheeperReadGuard.h"

namespace lir {

namespace cf = cheeper_file;

namespace {

// This is formatted with the unknown sound type byte and shown instead of the corrupt text.
constexpr const char* kSoundTypeText = "Неизвестный тип звукового сигнала (%d). Необходимо обновить конфигуратор.";

std::string newerVersionText(int version) {
  return sformat("Версия файла - %d. Файл сохранён в более новой версии конфигуратора.\r\n"
                 "Последнюю версию можно скачать с сайта производителя.",
                 version);
}

[[noreturn]] void corrupt() { throw ECheeperError(kCheeperCorruptText); }

// The reader works on the file body, with the CRC trailer already removed, through one seeking
// cursor. Header fields hold 32-bit section offsets and pool_ holds the name pool. Names in
// sections are 1-based positions into that pool, so the pool is read before any section.
class TCheeperProjectReader {
 public:
  // body: the file without its checksum.
  explicit TCheeperProjectReader(std::span<const std::uint8_t> body) : in_(body) {}

  // The version is checked before the header length, so a file from a newer version gets the
  // version text rather than the corrupt text.
  std::unique_ptr<TCheeperDevice> Read() {
    kind_ = kindOfSignature();
    in_.seek(cf::kVersion);
    const int version = in_.u8();
    if (version > cf::versionOf(kind_)) throw ECheeperError(newerVersionText(version));
    in_.seek(cf::kHeaderLength);
    const std::size_t headerLength = in_.u16();
    // The header length is a 16-bit field at offset 3. It may exceed the kind's minimum but not
    // the body.
    if (headerLength < cf::headerLengthOf(kind_) || headerLength > in_.size()) corrupt();

    auto device = std::make_unique<TCheeperDevice>(kind_);
    device_ = device.get();
    ReadGeneral();
    ReadPool();
    // The new device's plan and sound lists are emptied before the file's lists are appended, so
    // they hold only what the file carries.
    device_->ClearPlans();
    ReadDayPlans();
    ReadWeekPlans();
    if (HasPlanLists(kind_)) {
      ReadYearPlan();
      ReadHolidays();
    }
    if (HasSounds(kind_)) {
      device_->ClearSounds();
      ReadSounds();
      ReadPrograms();
    }
    return device;
  }

 private:
  TCheeperKind kindOfSignature() {
    const auto kind = cheeperKindWithSignature(in_.view(3), cf::signatureOf);
    if (!kind) throw ECheeperError(kCheeperSignatureText);
    return *kind;
  }

  std::uint32_t u32At(std::size_t field) {
    in_.seek(field);
    return in_.u32();
  }

  // Moves to the section whose offset the header field holds.
  void seekSection(std::size_t field) {
    const std::uint32_t offset = u32At(field);
    if (offset >= in_.size()) corrupt();
    in_.seek(offset);
  }

  void ReadGeneral() {
    const std::uint32_t flags = u32At(cf::kFlags);
    device_->SeasonTimeOff = (flags & cf::kSeasonTimeOff) != 0;
    device_->Study = (flags & cf::kStudy) != 0;
    device_->FactoryRestored = (flags & cf::kFactoryRestored) != 0;
    device_->VolumeStabilisation = (flags & cf::kStabilisationOff) == 0;
    in_.seek(cf::kVolume);
    // Volume and quick pulse are consecutive 16-bit fields, at offsets 11 and 13.
    device_->SetGeneralVolume(in_.u16());
    device_->SetQuickPulseTime(in_.u16());
    if (HasSoundType(kind_)) {
      in_.seek(cf::kSoundType);
      const int soundType = in_.u8();
      if (soundType >= kSoundTypeCount) throw ECheeperError(sformat(kSoundTypeText, soundType));
      device_->SetSoundType(soundType);
    }
  }

  void ReadPool() {
    const std::uint64_t offset = u32At(cf::kPoolOffset);
    const std::uint64_t length = u32At(cf::kPoolLength);
    // Length is compared with size - offset rather than adding the two, so a huge length cannot
    // wrap. An offset equal to the size with length 0 gives an empty pool.
    if (offset > in_.size() || length > in_.size() - offset) corrupt();
    in_.seek(static_cast<std::size_t>(offset));
    pool_ = in_.view(static_cast<std::size_t>(length));
  }

  // [u16 position, 1-based][u16 length] into the pool.
  std::string name() {
    const std::size_t position = in_.u16();
    const std::size_t length = in_.u16();
    if (length == 0) return {};
    // For example, position 1 with length 3 takes pool bytes 0 to 2 and needs a pool of at least
    // 3. A zero length returns an empty name without checking the position.
    if (position == 0 || position - 1 + length > pool_.size()) corrupt();
    const auto* first = reinterpret_cast<const char*>(pool_.data()) + (position - 1);
    return cp1251ToUtf8(std::string_view(first, length));
  }

  // File indexes are 0-based, unlike the image's 1-based plan numbers.
  TCheeperDayPlan* dayPlanAt(std::size_t index) {
    if (index >= static_cast<std::size_t>(device_->DayPlans().Count())) corrupt();
    return device_->DayPlans().Items(static_cast<int>(index));
  }

  // Dates are plain bytes here, not BCD as in the image.
  int date() {
    const int day = in_.u8();
    const int month = in_.u8();
    const std::optional<int> index = dayIndexOf(day, month);
    if (!index) corrupt();
    return *index;
  }

  // Each plan is an item count, a name reference, then per item a 16-bit time and the volume bytes
  // the kind has. There are no checksums per section; the file CRC covers them.
  void ReadDayPlans() {
    seekSection(cf::kDayPlans);
    const int count = in_.u8();
    for (int p = 0; p < count; ++p) {
      const int items = in_.u8();
      TCheeperDayPlan& plan = device_->DayPlans().Add(std::make_unique<TCheeperDayPlan>(name()));
      for (int i = 0; i < items; ++i) {
        TCheeperDayPlanItem& item = *plan.AppendItem(in_.u16());
        item.SetSignalVolume(in_.u8());
        if (HasBrightness(kind_)) item.SetBrightness(in_.u8());
        if (HasSounds(kind_)) {
          item.SetRedVolume(in_.u8());
          item.SetSpeechVolume(in_.u8());
        }
      }
      // The editors keep a plan below 50 items with rising times; the
      // device runs on nothing else.
      if (!plan.IsOrdered()) corrupt();
    }
  }

  void ReadWeekPlans() {
    seekSection(cf::kWeekPlans);
    const int count = in_.u8();
    // Older kinds carry at most one week plan. Its record still has the 4-byte name field, which
    // is skipped.
    if (!HasPlanLists(kind_) && count > 1) corrupt();
    for (int p = 0; p < count; ++p) {
      const int items = in_.u8();
      if (items > TCheeperWeekPlan::kMaxItems) corrupt();
      TCheeperWeekPlan* plan = device_->WeekPlan();
      if (HasPlanLists(kind_)) {
        plan = &device_->WeekPlans().Add(std::make_unique<TCheeperWeekPlan>(name()));
      } else {
        in_.skip(4);  // the built-in plan has no name
      }
      for (int i = 0; i < items; ++i) {
        const int day = in_.u8();
        TCheeperDayPlan* dayPlan = dayPlanAt(in_.u8());
        // Weekdays are 0-based here, 0 to kSunday. A weekday repeated within one plan is refused.
        if (day > TCheeperWeekPlan::kSunday || plan->FindDay(day) != nullptr) corrupt();
        plan->AppendWeekday(day, dayPlan);
      }
    }
  }

  void ReadYearPlan() {
    seekSection(cf::kYearPlan);
    const int count = in_.u8();
    for (int i = 0; i < count; ++i) {
      const int day = date();
      const std::size_t index = in_.u8();
      if (index >= static_cast<std::size_t>(device_->WeekPlans().Count())) corrupt();
      device_->YearPlan().AppendItem(day, device_->WeekPlans().Items(static_cast<int>(index)));
    }
  }

  void ReadHolidays() {
    seekSection(cf::kHolidays);
    const int count = in_.u8();
    for (int i = 0; i < count; ++i) {
      const int day = date();
      const std::uint8_t index = in_.u8();
      // kNoDayPlan keeps a holiday without a day plan. The image writer leaves such holidays out.
      TCheeperDayPlan* dayPlan = index == cf::kNoDayPlan ? nullptr : dayPlanAt(index);
      device_->Holidays().AppendHoliday(day, name(), dayPlan);
    }
  }

  // Each record is kind, number, data offset, data length, name and CRC (1+4+4+4+4+4 = 21 bytes).
  // The data follows its record directly, and reading it moves the cursor to the next record.
  void ReadSounds() {
    seekSection(cf::kSounds);
    const int count = in_.u8();
    if (count > TSoundList::kMaxSounds) corrupt();
    for (int i = 0; i < count; ++i) {
      const std::size_t record = in_.position();
      const int kind = in_.u8();
      const std::uint32_t number = in_.u32();
      const std::uint32_t dataOffset = in_.u32();
      const std::uint32_t length = in_.u32();
      std::string soundName = name();
      in_.skip(4);  // the CRC: computed again from the data
      if (kind >= kSoundKindCount || number == 0 || number > TSoundList::kMaxSounds) corrupt();
      if (dataOffset != record + cf::kSoundRecord || length > in_.remaining()) corrupt();
      TSound& sound = device_->Sounds().Add(std::make_unique<TSound>(static_cast<TSoundKind>(kind), static_cast<int>(number)));
      // A zero length leaves the sound without data.
      if (length != 0) {
        const std::span<const std::uint8_t> data = in_.view(length);
        sound.LoadFromBytes(std::vector<std::uint8_t>(data.begin(), data.end()));
      }
      // An empty name keeps the name the sound was created with.
      if (!soundName.empty()) sound.Name = std::move(soundName);
    }
  }

  void ReadPrograms() {
    seekSection(cf::kPrograms);
    const int count = in_.u8();
    TVN5ProgList& programs = device_->Programs();
    for (int p = 0; p < count; ++p) {
      in_.skip(1);  // the list index: the file order is the list order
      const int start = in_.u8();
      const bool active = in_.u8() != 0;
      const int signal = in_.u8();
      const int items = in_.u8();
      // Signal values above Red are refused.
      if (signal > static_cast<int>(TSoundSignal::Red)) corrupt();
      TVN5Prog& prog = programs.Add(std::make_unique<TVN5Prog>(static_cast<TSoundSignal>(signal), start));
      for (int i = 0; i < items; ++i) {
        const int time = in_.u8();
        const int countType = in_.u8();
        const int number = in_.u8();
        if (countType > static_cast<int>(TCountType::FromEnd)) corrupt();
        // Sounds are linked by their number here, not by an image offset as in the device image.
        // kNoSound leaves the item silent.
        TSound* sound = number == cf::kNoSound ? nullptr : device_->Sounds().FindByNumber(number);
        prog.AddItem(static_cast<TCountType>(countType), time, sound);
      }
      if (active) programs.SetActive(&prog);
    }
  }

  // The cursor covers only the body, so no offset can reach into the CRC trailer.
  ByteReader in_;
  TCheeperKind kind_ = TCheeperKind::AudibleSignal;
  TCheeperDevice* device_ = nullptr;
  // This is a view into the body, set by ReadPool and read by name().
  std::span<const std::uint8_t> pool_;
};

}  // namespace

TCheeperReadResult ReadCheeperProject(std::span<const std::uint8_t> file) {
  TCheeperReadResult result;
  // The checksum is taken only over a file long enough to carry it.
  if (file.size() < cf::kTrailerLength) {
    result.Error = kCheeperCorruptText;
    return result;
  }
  const std::span<const std::uint8_t> body = file.first(file.size() - cf::kTrailerLength);
  ByteReader trailer(file.last(cf::kTrailerLength));
  // The CRC is checked before the minimum length. A short file with a wrong CRC therefore reports
  // the checksum text.
  if (crc16Kermit(body) != trailer.u16()) {
    result.Error = CheeperChecksumText("file");
    return result;
  }
  // For example, a 31-byte file with a correct CRC is still refused, while a 32-byte file goes on
  // to the reader.
  if (file.size() <= cf::kMinimumLength) {
    result.Error = kCheeperCorruptText;
    return result;
  }
  return guardedCheeperRead([&] { return TCheeperProjectReader(body).Read(); });
}

}  // namespace lir
