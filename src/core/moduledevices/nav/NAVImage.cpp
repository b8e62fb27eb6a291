/*
 * Converts a НАВ device project to its binary image and back. The builder writes the header texts,
 * then the phone table, then the messages. Phones must come before messages because recipient
 * lists refer to phones by the offsets of their table records, which records_ collects. The reader
 * fills a fresh device in the same order and swaps it into the caller's device only after
 * everything was read. Failures are thrown as EModuleImageError, and the public functions answer
 * through moduleImageResult. navUsedMessages reads only the message table, to learn which codes
 * have a recipient list.
 */
#include "core/moduledevices/nav/NAVImage.h"

#include <algorithm>
#include <map>

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/ModuleImageWriter.h"
#include "core/moduledevices/nav/PhoneNumberRecord.h"

namespace lir {

namespace {

// Header fields.
constexpr std::size_t kTitleField = 10;
constexpr std::size_t kPasswordField = 12;
constexpr std::size_t kOwnNumberField = 14;
constexpr std::size_t kSMSCenterField = 28;
constexpr std::size_t kOperatorField = 42;
constexpr std::size_t kPinField = 44;
constexpr std::size_t kFlagsField = 48;
constexpr std::size_t kMessageTableField = 52;
constexpr std::size_t kPhoneTableField = 54;

constexpr std::uint8_t kByte8 = 1;
constexpr std::uint8_t kVersion = 0;
// Only SysNumber 2 sets this bit, and every other value writes 0, which reads back as 1.
constexpr std::uint32_t kFlagSysNumber2 = 0x01;

// Each phone table entry holds the digits, then the offset of the number's text, then the offset
// of the name's text.
constexpr std::size_t kPhoneEntrySize = 16;
// Each message record is code (1), period (2), text offset (2), parameters offset (2) and
// recipients offset (2).
constexpr std::size_t kMessageRecordSize = 9;

// ---- building ----

// The phone record at pos: its digits, and the reference of the text, which
// is written now.
void putPhoneRecord(TModuleImageWriter& image, std::size_t pos, const std::string& number) {
  // The digits go into the header at pos, and the number's text is appended inline, with its
  // offset written right after the digits. ReadSettings reads back only that text offset.
  const auto digits = phoneNumberDigits(number);
  image.Out().putBytesAt(pos, digits);
  image.PutU16At(pos + kPhoneDigitBytes, image.InlineAnsi(number));
}

class TNAVImageBuilder {
 public:
  explicit TNAVImageBuilder(const TNAVDevice& device)
      : device_(device), image_(kNAVImageFormat.Signature, kNAVImageFormat.HeaderSize, kByte8, kVersion) {}

  // The order is required: WritePhones fills records_, which RecipientList needs when
  // WriteMessages runs.
  std::vector<std::uint8_t> Build() {
    WriteHeaderTexts();
    WritePhones();
    WriteMessages();
    return image_.Finish(kNAVImageMaxSize);
  }

 private:
  void WriteHeaderTexts() {
    const TNAVValues& v = device_.Settings.Values();
    image_.PutU16At(kTitleField, image_.InlineWide(v.Title));
    image_.PutU16At(kPasswordField, image_.InlineWide(v.Password));
    putPhoneRecord(image_, kOwnNumberField, v.DevicePhoneNumber);
    putPhoneRecord(image_, kSMSCenterField, v.SMSCenter);
    image_.PutU16At(kOperatorField, image_.InlineWide(v.Operator));
    const std::string pin = utf8ToCp1251(v.PIN);
    // At most four CP1251 bytes are written. A shorter PIN leaves the rest of the field untouched,
    // and the reader stops at the first zero byte.
    for (std::size_t i = 0; i < pin.size() && i < 4; ++i) {
      image_.PutU8At(kPinField + i, static_cast<std::uint8_t>(pin[i]));
    }
    image_.PutU32At(kFlagsField, v.SysNumber == 2 ? kFlagSysNumber2 : 0);
  }

  void WritePhones() {
    const TPhoneList& phones = device_.Phones;
    std::vector<std::uint16_t> numbers;
    std::vector<std::uint16_t> names;
    // All phone texts are inlined first, so the table that follows is contiguous: a count byte,
    // then one 16-byte entry per phone.
    for (int i = 0; i < phones.Count(); ++i) {
      numbers.push_back(image_.InlineAnsi(phones.Item(i).Number));
      names.push_back(image_.InlineWide(phones.Item(i).Name));
    }
    const std::size_t table = image_.Position();
    image_.PutOffsetAt(kPhoneTableField, table);
    ByteWriter& out = image_.Out();
    out.u8(static_cast<std::uint8_t>(phones.Count()));
    for (int i = 0; i < phones.Count(); ++i) {
      // Each offset is taken just before its entry is written. For a table at T the entries sit at
      // T+1, T+17 and so on, the same values ReadPhones computes as table + 1 + i × 16.
      records_.push_back(image_.Offset16());
      out.bytes(phoneNumberDigits(phones.Item(i).Number));
      out.u16(numbers[static_cast<std::size_t>(i)]);
      out.u16(names[static_cast<std::size_t>(i)]);
    }
  }

  std::uint16_t RecipientList(const TNAVMessage& message) {
    std::vector<std::uint16_t> list;
    for (const TPhoneListItem* phone : message.Recipients) {
      const int index = device_.Phones.IndexOf(phone);
      // A recipient that is not in the device's phone list makes building fail.
      if (index < 0) throw EModuleImageError(kNAVPhoneMissingText);
      list.push_back(records_[static_cast<std::size_t>(index)]);
    }
    // Lists are shared: messages with the same recipients in the same order get one list. The key
    // is the ordered sequence, so a different order writes a new list.
    if (const auto it = lists_.find(list); it != lists_.end()) return it->second;
    const std::uint16_t at = image_.Offset16();
    // A list is a count byte followed by the 16-bit offsets of the phones' records.
    image_.Out().u8(static_cast<std::uint8_t>(list.size()));
    for (const std::uint16_t record : list) image_.Out().u16(record);
    lists_.emplace(std::move(list), at);
    return at;
  }

  void WriteMessages() {
    const TNAVMessagesModel& messages = device_.Messages;
    struct TRecord {
      std::uint16_t Text = 0;
      std::uint16_t Params = 0;
      std::uint16_t Recipients = 0;
    };
    std::vector<TRecord> records;
    for (int i = 0; i < messages.MessageCount(); ++i) {
      const TNAVMessage& message = messages.Message(i);
      TRecord record;
      // Each message's text, parameter block and recipient list are appended before the table. The
      // table is only written once every offset is known.
      record.Text = image_.InlineWide(message.Text);
      if (!message.Params.empty()) {
        record.Params = image_.Offset16();
        message.WriteParams(image_.Out());
      }
      // An inactive message keeps a recipients offset of 0, which the reader treats as no list.
      if (message.Active()) record.Recipients = RecipientList(message);
      records.push_back(record);
    }

    image_.PutOffsetAt(kMessageTableField, image_.Position());
    ByteWriter& out = image_.Out();
    out.u8(static_cast<std::uint8_t>(records.size()));
    // Records follow the model's list order, and their number matches the count byte written
    // above.
    for (int i = 0; i < messages.MessageCount(); ++i) {
      const TRecord& record = records[static_cast<std::size_t>(i)];
      out.u8(messages.Message(i).Code);
      out.u16(messages.Message(i).Period);
      out.u16(record.Text);
      out.u16(record.Params);
      out.u16(record.Recipients);
    }
  }

  const TNAVDevice& device_;
  TModuleImageWriter image_;
  std::vector<std::uint16_t> records_;  // the offset of each phone's record
  std::map<std::vector<std::uint16_t>, std::uint16_t> lists_;
};

// ---- reading ----

class TNAVImageReader {
 public:
  TNAVImageReader(const TModuleImageReader& image, TNAVDevice& device) : image_(image), device_(device) {}

  void Read() {
    ReadSettings();
    ReadPhones();
    ReadMessages();
  }

 private:
  void ReadSettings() {
    TNAVSettings& s = device_.Settings;
    s.Set(&TNAVValues::Title, image_.WideText(image_.HeaderU16(kTitleField)));
    s.Set(&TNAVValues::Password, image_.WideText(image_.HeaderU16(kPasswordField)));
    // For phone fields in the header, only the text offset after the digits is read; the digits
    // themselves are ignored.
    s.Set(&TNAVValues::DevicePhoneNumber, image_.AnsiText(image_.HeaderU16(kOwnNumberField + kPhoneDigitBytes)));
    s.Set(&TNAVValues::SMSCenter, image_.AnsiText(image_.HeaderU16(kSMSCenterField + kPhoneDigitBytes)));
    s.Set(&TNAVValues::Operator, image_.WideText(image_.HeaderU16(kOperatorField)));
    std::string pin;
    for (std::size_t i = 0; i < 4 && image_.HeaderU8(kPinField + i) != 0; ++i) {
      pin.push_back(static_cast<char>(image_.HeaderU8(kPinField + i)));
    }
    s.Set(&TNAVValues::PIN, cp1251ToUtf8(pin));
    // Only bit 0 of the flags matters: a set bit gives 2, and anything else gives 1.
    const bool second = (image_.HeaderU32(kFlagsField) & kFlagSysNumber2) != 0;
    s.Set(&TNAVValues::SysNumber, static_cast<std::uint8_t>(second ? 2 : 1));
  }

  void ReadPhones() {
    const std::size_t table = image_.HeaderU16(kPhoneTableField);
    // The count byte is checked before the table is walked, so more than ten phones fails. The
    // message gives the table offset and the count.
    if (table != 0 && image_.Block(table, 1).u8() > TPhoneList::kMaxCount) {
      throw EModuleImageError(
          sformat(kNAVPhoneCountText, static_cast<int>(table), static_cast<int>(image_.Block(table, 1).u8())));
    }
    std::size_t count = 0;
    ByteReader entries = image_.Table(table, kPhoneEntrySize, count);
    for (std::size_t i = 0; i < count; ++i) {
      // This is the same offset the builder recorded for this entry, so a list entry can be
      // matched back to a phone index.
      records_.push_back(table + 1 + i * kPhoneEntrySize);
      entries.skip(kPhoneDigitBytes);
      std::string number = image_.AnsiText(entries.u16());
      device_.LoadPhone(std::move(number), image_.WideText(entries.u16()));
    }
  }

  void ReadRecipients(TNAVMessage& message, std::size_t at) {
    const std::size_t size = image_.DataSize();
    // The list's count byte and entries must fit inside the data, which 2 × count < size − at
    // ensures. With size 100 and at 90, a count of 4 (8 bytes) fits, while a count of 5 (10 bytes)
    // fails.
    if (at >= size) throw EModuleImageError(sformat(kNAVUserListRangeText, static_cast<int>(at)));
    const std::size_t count = image_.Block(at, 1).u8();
    if (2 * count >= size - at) throw EModuleImageError(sformat(kNAVUserListRangeText, static_cast<int>(at)));
    ByteReader list = image_.Block(at + 1, 2 * count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = list.u16();
      // Each list entry must equal the offset of one of the phone records; anything else is an
      // error.
      const auto it = std::find(records_.begin(), records_.end(), entry);
      if (it == records_.end()) {
        throw EModuleImageError(sformat(kNAVUnknownUserText, static_cast<int>(entry), static_cast<int>(at)));
      }
      message.AddRecipient(&device_.Phones.Item(static_cast<int>(it - records_.begin())));
    }
  }

  void ReadMessages() {
    std::size_t count = 0;
    ByteReader records = image_.Table(image_.HeaderU16(kMessageTableField), kMessageRecordSize, count);
    for (std::size_t i = 0; i < count; ++i) {
      // The fresh device already has every catalogue message, so the record overwrites the period,
      // text, parameters and recipients of the message with that code.
      TNAVMessage& message = device_.Messages.FindMessage(records.u8());
      message.Period = records.u16();
      message.Text = image_.WideText(records.u16());
      if (const std::size_t params = records.u16()) {
        // How many bytes the parameter block has comes from the message's own parameters.
        message.ReadParams(image_.Block(params, message.ParamBytes()).data());
      }
      if (const std::size_t recipients = records.u16()) ReadRecipients(message, recipients);
    }
  }

  const TModuleImageReader& image_;
  TNAVDevice& device_;
  std::vector<std::size_t> records_;  // the offset of each phone's record
};

}  // namespace

std::string buildNavImage(const TNAVDevice& device, std::vector<std::uint8_t>& image) {
  // The image is assigned only when Build finishes, so a failure leaves the caller's vector as it
  // was.
  return moduleImageResult([&] { image = TNAVImageBuilder(device).Build(); });
}

std::string readNavImage(std::span<const std::uint8_t> image, TNAVDevice& device) {
  return moduleImageResult([&] {
    const TModuleImageReader reader = TModuleImageReader::Open(image, kNAVImageFormat);
    TNAVDevice fresh;
    TNAVImageReader(reader, fresh).Read();
    // The swap is reached only if reading raised nothing, so on a failure the caller's device is
    // unchanged.
    device.Swap(fresh);
  });
}

TNAVMessageSet navUsedMessages(std::span<const std::uint8_t> image) {
  // This is one bit per code: code 17 is byte 2, bit 1.
  TNAVMessageSet used{};
  const std::string error = moduleImageResult([&] {
    const TModuleImageReader reader = TModuleImageReader::Open(image, kNAVImageFormat);
    std::size_t count = 0;
    ByteReader records = reader.Table(reader.HeaderU16(kMessageTableField), kMessageRecordSize, count);
    TNAVMessageSet found{};
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t code = records.u8();
      // This skips the period, the text offset and the parameters offset (2 + 2 + 2 bytes) to
      // reach the recipients offset.
      records.skip(6);
      if (records.u16() != 0) found[code / 8] = static_cast<std::uint8_t>(found[code / 8] | 1u << (code % 8));
    }
    used = found;
  });
  // Any error answers an empty set, so a partly read table marks no code.
  return error.empty() ? used : TNAVMessageSet{};
}

}  // namespace lir
