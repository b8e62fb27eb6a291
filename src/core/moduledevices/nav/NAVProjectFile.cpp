/*
 * Turns a НАВ device into project-file bytes and reads such bytes back into a device. The file
 * holds a fixed header (signature, header size, version, flags and 32-bit fields), then a phone
 * table, a message table, a table of recipient pairs, a string area of UTF-16LE texts addressed by
 * descriptors, and a CRC-16 Kermit trailer. While writing, projectBytes collects every text into a
 * TStringArea, so the string area's position is known only at the end and is then patched into the
 * header. TNAVProjectReader's steps must run in the order Read calls them: the header first, for
 * the offsets and the string area, and the phones before the recipient pairs that refer to them by
 * index. Reading fills a fresh device, which is swapped in only on success.
 */
#include "core/moduledevices/nav/NAVProjectFile.h"

#include <algorithm>
#include <array>

#include "core/common/AtomicFile.h"
#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Format.h"
#include "core/common/NewerVersionText.h"
#include "core/common/Utf16.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/nav/NAVImage.h"

namespace lir {

namespace {

constexpr char kSignature[] = "nav";
constexpr std::size_t kSignatureSize = 3;
// The CRC-16 at the end of the file.
constexpr std::size_t kTrailerSize = 2;

// Header fields.
constexpr std::size_t kHeaderSizeField = 3;
constexpr std::size_t kVersionField = 5;
constexpr std::size_t kFlagsField = 6;
// From here on, each field is 32 bits. The text fields hold string descriptors, and the four
// fields from 34 on hold offsets counted from the start of the file.
constexpr std::size_t kTitleField = 10;
constexpr std::size_t kPasswordField = 14;
constexpr std::size_t kOwnNumberField = 18;
constexpr std::size_t kOperatorField = 22;
constexpr std::size_t kSMSCenterField = 26;
constexpr std::size_t kPinField = 30;
constexpr std::size_t kStringAreaField = 34;
constexpr std::size_t kPhoneTableField = 38;
constexpr std::size_t kMessageTableField = 42;
constexpr std::size_t kRecipientTableField = 46;
// Bytes 0-4 (signature and header size) are how the header is found.
constexpr std::size_t kFixedHeadBytes = 5;

constexpr std::uint32_t kFlagSysNumber2 = 0x01;
// A message record's fixed part: its size (2), code (1), period (2) and text descriptor (4). The
// size counts itself and the parameter bytes, so a message with two one-byte parameters has size
// 11.
constexpr std::size_t kMessageHeadSize = 9;

// ---- writing ----

class TStringArea {
 public:
  // Each non-empty text is appended without a terminator. Its descriptor holds the offset in the
  // low 16 bits and the byte length in the high 16 bits: a first text "ab" gives offset 0 and
  // length 4, so the descriptor is 0x00040000. Equal texts are stored twice. An empty text gives
  // 0, which reads back as a text of length 0.
  std::uint32_t Descriptor(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const std::size_t offset = area_.position();
    for (const char16_t unit : utf8ToUtf16(utf8)) area_.u16(unit);
    const std::size_t length = area_.position() - offset;
    // Both halves of a descriptor are 16 bits: an area offset past 65535, or a text longer than
    // that, refuses the whole build.
    if (offset > 0xFFFF || length > 0xFFFF) throw EModuleImageError(kModuleImageTooLargeText);
    return static_cast<std::uint32_t>(offset | length << 16);
  }
  const std::vector<std::uint8_t>& Bytes() const { return area_.data(); }

 private:
  ByteWriter area_;
};

std::vector<std::uint8_t> projectBytes(const TNAVDevice& device) {
  const TNAVValues& v = device.Settings.Values();
  TStringArea strings;
  ByteWriter out;
  // The header is reserved as zeros and patched field by field, since a table's offset is known
  // only once that table starts.
  out.zeros(kNAVProjectHeaderSize);
  out.putBytesAt(0, std::span(reinterpret_cast<const std::uint8_t*>(kSignature), kSignatureSize));
  out.putU16At(kHeaderSizeField, static_cast<std::uint16_t>(kNAVProjectHeaderSize));
  out.putU8At(kVersionField, kNAVProjectVersion);
  out.putU32At(kFlagsField, v.SysNumber == 2 ? kFlagSysNumber2 : 0);
  out.putU32At(kTitleField, strings.Descriptor(v.Title));
  out.putU32At(kPasswordField, strings.Descriptor(v.Password));
  out.putU32At(kOwnNumberField, strings.Descriptor(v.DevicePhoneNumber));
  out.putU32At(kOperatorField, strings.Descriptor(v.Operator));
  out.putU32At(kSMSCenterField, strings.Descriptor(v.SMSCenter));
  out.putU32At(kPinField, strings.Descriptor(v.PIN));

  const TPhoneList& phones = device.Phones;
  // The tables follow the header directly: phones, messages, recipient pairs, then the string
  // area. Each phone is its name's descriptor followed by its number's descriptor.
  out.putU32At(kPhoneTableField, static_cast<std::uint32_t>(out.position()));
  out.u8(static_cast<std::uint8_t>(phones.Count()));
  for (int i = 0; i < phones.Count(); ++i) {
    out.u32(strings.Descriptor(phones.Item(i).Name));
    out.u32(strings.Descriptor(phones.Item(i).Number));
  }

  const TNAVMessagesModel& messages = device.Messages;
  out.putU32At(kMessageTableField, static_cast<std::uint32_t>(out.position()));
  out.u8(static_cast<std::uint8_t>(messages.MessageCount()));
  struct TPair {
    std::uint8_t Code;
    std::uint8_t Phone;
  };
  std::vector<TPair> pairs;
  for (int i = 0; i < messages.MessageCount(); ++i) {
    const TNAVMessage& message = messages.Message(i);
    out.u16(static_cast<std::uint16_t>(kMessageHeadSize + message.ParamBytes()));
    out.u8(message.Code);
    out.u16(message.Period);
    out.u32(strings.Descriptor(message.Text));
    message.WriteParams(out);
    // Recipients are stored as (code, phone index) pairs, gathered over all messages and written
    // after the message table. A recipient that is not in the phone list refuses the build.
    for (const TPhoneListItem* phone : message.Recipients) {
      const int index = phones.IndexOf(phone);
      if (index < 0) throw EModuleImageError(kNAVPhoneMissingText);
      pairs.push_back({message.Code, static_cast<std::uint8_t>(index)});
    }
  }

  out.putU32At(kRecipientTableField, static_cast<std::uint32_t>(out.position()));
  out.u8(static_cast<std::uint8_t>(pairs.size()));
  for (const TPair& pair : pairs) {
    out.u8(pair.Code);
    out.u8(pair.Phone);
  }

  // The string area goes last because the texts of every table were collected into it while
  // writing.
  out.putU32At(kStringAreaField, static_cast<std::uint32_t>(out.position()));
  out.bytes(strings.Bytes());
  // The checksum covers every byte before it.
  out.u16(crc16Kermit(out.data()));
  return out.take();
}

// ---- reading ----

class TNAVProjectReader {
 public:
  TNAVProjectReader(std::span<const std::uint8_t> payload, TNAVDevice& device)
      : payload_(payload), in_(payload), device_(device) {}

  void Read() {
    ReadHeader();
    ReadSettings();
    ReadPhones();
    ReadMessages();
    ReadRecipients();
  }

 private:
  std::uint32_t Header32(std::size_t at) const {
    // The top byte is shifted as uint32, because an int shift by 24 of a byte of 0x80 or more
    // would overflow.
    return static_cast<std::uint32_t>(header_[at] | header_[at + 1] << 8 | header_[at + 2] << 16) |
           static_cast<std::uint32_t>(header_[at + 3]) << 24;
  }

  void ReadHeader() {
    if (payload_.size() < kFixedHeadBytes) throw EModuleImageError(kModuleImageTooSmallText);
    const std::size_t stored =
        static_cast<std::size_t>(payload_[kHeaderSizeField] | payload_[kHeaderSizeField + 1] << 8);
    // A stored size below 5 is taken as 5. With a header shorter than kNAVProjectHeaderSize, the
    // rest of header_ stays 0, so the missing fields read as descriptor 0 (an empty text) or
    // offset 0. A longer header has its extra bytes ignored.
    const std::size_t taken = std::clamp(stored, kFixedHeadBytes, kNAVProjectHeaderSize);
    if (payload_.size() < taken) throw EModuleImageError(kModuleImageTooSmallText);
    header_.fill(0);
    std::copy_n(payload_.begin(), taken, header_.begin());
    if (!std::equal(kSignature, kSignature + kSignatureSize, header_.begin())) {
      throw EModuleImageError(kModuleImageSignatureText);
    }
    if (header_[kVersionField] > kNAVProjectVersion) throw EModuleImageError(NewerVersionText(header_[kVersionField]));
    // Kept for Text, which resolves every descriptor against it.
    strings_ = Header32(kStringAreaField);
  }

  std::string Text(std::uint32_t descriptor) const {
    const std::size_t offset = descriptor & 0xFFFF;
    const std::size_t length = descriptor >> 16;
    // Compared against what is left, which cannot overflow.
    if (strings_ > payload_.size() || offset + length > payload_.size() - strings_) {
      throw EModuleImageError(kNAVStringRangeText);
    }
    std::u16string units;
    // Two bytes per unit; an odd length leaves its last byte unread.
    for (std::size_t at = strings_ + offset; at + 1 < strings_ + offset + length; at += 2) {
      units.push_back(static_cast<char16_t>(payload_[at] | payload_[at + 1] << 8));
    }
    return utf16ToUtf8(units);
  }

  void ReadSettings() {
    TNAVSettings& s = device_.Settings;
    // Bit 0 set gives object number 2, and clear gives 1, as the writer sets it.
    const bool second = (Header32(kFlagsField) & kFlagSysNumber2) != 0;
    s.Set(&TNAVValues::SysNumber, static_cast<std::uint8_t>(second ? 2 : 1));
    s.Set(&TNAVValues::Title, Text(Header32(kTitleField)));
    s.Set(&TNAVValues::Password, Text(Header32(kPasswordField)));
    s.Set(&TNAVValues::DevicePhoneNumber, Text(Header32(kOwnNumberField)));
    s.Set(&TNAVValues::Operator, Text(Header32(kOperatorField)));
    s.Set(&TNAVValues::SMSCenter, Text(Header32(kSMSCenterField)));
    s.Set(&TNAVValues::PIN, Text(Header32(kPinField)));
  }

  void ReadPhones() {
    const std::size_t table = Header32(kPhoneTableField);
    in_.seek(table);
    const std::size_t count = in_.u8();
    if (count > static_cast<std::size_t>(TPhoneList::kMaxCount)) {
      throw EModuleImageError(sformat(kNAVPhoneCountText, static_cast<int>(table), static_cast<int>(count)));
    }
    for (std::size_t i = 0; i < count; ++i) {
      // The name is read into a local first. The number's Text call sits in LoadPhone's argument
      // list, whose evaluation order is unspecified, so this keeps the stream order of name, then
      // number.
      std::string name = Text(in_.u32());
      device_.LoadPhone(Text(in_.u32()), std::move(name));
    }
  }

  void ReadMessages() {
    in_.seek(Header32(kMessageTableField));
    const std::size_t count = in_.u8();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = in_.position();
      const std::size_t size = in_.u16();
      // A size below 9 would leave a negative parameter length; at is the record's offset, used in
      // the error text.
      if (size < kMessageHeadSize) throw EModuleImageError(sformat(kNAVMessageRecordText, static_cast<int>(at)));
      // An unknown code throws from FindMessage. Messages the file does not list keep the fresh
      // catalogue's values.
      TNAVMessage& message = device_.Messages.FindMessage(in_.u8());
      message.Period = in_.u16();
      message.Text = Text(in_.u32());
      // The record's bytes after its 9-byte head go to ReadParams, which copes with fewer or more
      // bytes than the parameters take.
      message.ReadParams(in_.view(size - kMessageHeadSize));
    }
  }

  void ReadRecipients() {
    in_.seek(Header32(kRecipientTableField));
    const std::size_t count = in_.u8();
    for (std::size_t i = 0; i < count; ++i) {
      const int code = in_.u8();
      const int phone = in_.u8();
      TNAVMessage& message = device_.Messages.FindMessage(code);
      // The index is checked against the phones that ReadPhones loaded. AddRecipient ignores a
      // pair that appears twice.
      if (phone >= device_.Phones.Count()) throw EModuleImageError(sformat(kNAVRecipientRangeText, phone, code));
      message.AddRecipient(&device_.Phones.Item(phone));
    }
  }

  std::span<const std::uint8_t> payload_;
  ByteReader in_;
  TNAVDevice& device_;
  // A zero-filled copy of the header, padded to the current header size.
  std::array<std::uint8_t, kNAVProjectHeaderSize> header_{};
  std::size_t strings_ = 0;
};

}  // namespace

std::string buildNavProject(const TNAVDevice& device, std::vector<std::uint8_t>& bytes) {
  // bytes is assigned only after projectBytes returns, so on a throw it keeps its old contents.
  return moduleImageResult([&] { bytes = projectBytes(device); });
}

std::string writeNavProject(const std::string& fileName, const TNAVDevice& device) {
  std::vector<std::uint8_t> bytes;
  if (std::string error = buildNavProject(device, bytes); !error.empty()) return error;
  // The file is written only after the whole build has succeeded.
  return saveFileAtomically(fileName, bytes);
}

std::string readNavProject(std::span<const std::uint8_t> bytes, TNAVDevice& device) {
  return moduleImageResult([&] {
    if (bytes.size() < kTrailerSize) throw EModuleImageError(kModuleImageTooSmallText);
    const std::span<const std::uint8_t> payload = bytes.first(bytes.size() - kTrailerSize);
    const std::uint16_t stored = static_cast<std::uint16_t>(bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8);
    // The stored checksum is read low byte first and compared with the CRC over all the bytes
    // before it.
    if (crc16Kermit(payload) != stored) throw EModuleImageError(kNAVProjectChecksumText);
    TNAVDevice fresh;
    TNAVProjectReader(payload, fresh).Read();
    // The swap is the last step, so any throw during reading leaves the caller's device as it was.
    device.Swap(fresh);
  });
}

}  // namespace lir
