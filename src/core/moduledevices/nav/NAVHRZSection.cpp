/*
 * Writes and reads the НАВ section of the ХРЗ image from the monitoring catalogue's four messages.
 * Writing lays down the fixed record with zeros in its three pointer fields, appends the current
 * block and the packed channel-names document, then patches those fields with their offsets and
 * size. Reading fills a catalogue that resetHrzMessages has just prepared and swaps it into the
 * caller's model only when the whole image was read without error. A message's active state is
 * kept as recipients: an active message carries the model's ActiveMark, and an inactive one has
 * none.
 */
#include "core/moduledevices/nav/NAVHRZSection.h"

#include <charconv>

#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/documents/NameDocuments.h"
#include "core/moduledevices/sensors/HRZSensors.h"

namespace lir {

namespace {

// Active bits.
constexpr std::uint32_t kStatusBit = 0x01;
constexpr std::uint32_t kTemperatureBit = 0x02;
constexpr std::uint32_t kVoltageBit = 0x04;
constexpr std::uint32_t kCurrentBit = 0x08;

// Record fields read after the fixed part.
constexpr std::size_t kCurrentBlockField = 16;
// These are byte offsets within the 22-byte record, matching its layout: current block at 16,
// document size at 18, document offset at 20.
constexpr std::size_t kDocumentSizeField = 18;
constexpr std::size_t kDocumentField = 20;

// The head of the current block is the period (2 bytes) plus the channel count (1 byte).
constexpr std::size_t kCurrentHeadSize = 3;

std::uint32_t activeBits(const TNAVMessagesModel& messages) {
  std::uint32_t bits = 0;
  if (messages.FindMessage(kNAVStatusCode).Active()) bits |= kStatusBit;
  if (messages.FindMessage(kNAVTemperatureCode).Active()) bits |= kTemperatureBit;
  if (messages.FindMessage(kNAVVoltageCode).Active()) bits |= kVoltageBit;
  if (messages.FindMessage(kNAVCurrentCode).Active()) bits |= kCurrentBit;
  return bits;
}

// There is no separate flag for activity. Adding ActiveMark as a recipient makes the message
// active, and clearing every recipient makes it inactive.
void setActive(TNAVMessagesModel& messages, TNAVMessage& message, bool active) {
  if (active) {
    message.AddRecipient(&messages.ActiveMark());
  } else {
    message.Recipients.clear();
  }
}

// "SPeriod" as the document holds it: a decimal number of no sign.
bool periodMatches(const std::string& text, std::uint16_t period) {
  // from_chars rejects a leading sign or space, and the ptr == end test rejects trailing
  // characters. With period 120, "120" matches, while "+120", "120 " and an out-of-range number do
  // not.
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value == period;
}

void readChannelNames(const TModuleImageReader& image, std::size_t offset, std::size_t size,
                      TNAVMessagesModel& messages) {
  // A zero offset or size means the image has no document, so the channels keep their current
  // names.
  if (offset == 0 || size == 0) return;
  const ByteReader packed = image.Block(offset, size);
  TChannelNames names;
  // A non-empty answer from unpacking stops here, and every channel name stays as it was.
  if (!unpackChannelNames(packed.data(), names).empty()) return;
  TNAVMessage& current = messages.FindMessage(kNAVCurrentCode);
  // This needs the status period already read, which readNavHrzSection does before calling in
  // here.
  if (!periodMatches(names.Period, messages.FindMessage(kNAVStatusCode).Period)) return;
  if (names.Channels.size() != current.Params.size()) return;
  // Comments are replaced only when the counts match, for example 13 names for 13 channels.
  for (std::size_t i = 0; i < names.Channels.size(); ++i) current.Params[i]->Comment = names.Channels[i];
}

}  // namespace

void resetHrzMessages(TNAVMessagesModel& messages) {
  messages.SetMode(kNAVModeHRZ);
  messages.Rebuild();
}

std::size_t writeNavHrzSection(TModuleImageWriter& image, const TNAVMessagesModel& messages) {
  const TNAVMessage& status = messages.FindMessage(kNAVStatusCode);
  const TNAVMessage& temperature = messages.FindMessage(kNAVTemperatureCode);
  const TNAVMessage& voltage = messages.FindMessage(kNAVVoltageCode);
  const TNAVMessage& current = messages.FindMessage(kNAVCurrentCode);

  ByteWriter& out = image.Out();
  const std::size_t section = image.Position();
  // The writes follow the record layout byte for byte, so changing their order moves every field
  // after it.
  out.u32(activeBits(messages));
  out.u16(status.Period);
  out.u16(temperature.Period);
  temperature.WriteParams(out);  // minimum and maximum, a byte each
  out.u16(voltage.Period);
  voltage.WriteParams(out);  // minimum and maximum, two bytes each
  // These are placeholders. The three PutAt calls below overwrite them once the offsets and the
  // document size are known.
  out.u16(0);                // the current block, filled in below
  out.u16(0);                // the document's size and offset
  out.u16(0);

  // The current block starts right after the record, at section + 22.
  image.PutOffsetAt(section + kCurrentBlockField, image.Position());
  out.u16(current.Period);
  out.u8(static_cast<std::uint8_t>(current.Params.size()));
  current.WriteParams(out);

  TChannelNames names;
  // The status period is stored as decimal text, so a reader can pass over a document written for
  // a different status period.
  names.Period = std::to_string(status.Period);
  for (const auto& param : current.Params) names.Channels.push_back(param->Comment);
  const std::vector<std::uint8_t> document = packChannelNames(names);
  // The document size is stored as a 16-bit value in the record.
  image.PutU16At(section + kDocumentSizeField, TModuleImageWriter::Offset16(document.size()));
  image.PutOffsetAt(section + kDocumentField, image.Position());
  out.bytes(document);
  return section;
}

void readNavHrzSection(const TModuleImageReader& image, std::size_t offset, TNAVMessagesModel& messages) {
  ByteReader record = image.Block(offset, kNAVSectionSize);
  TNAVMessage& status = messages.FindMessage(kNAVStatusCode);
  TNAVMessage& temperature = messages.FindMessage(kNAVTemperatureCode);
  TNAVMessage& voltage = messages.FindMessage(kNAVVoltageCode);
  TNAVMessage& current = messages.FindMessage(kNAVCurrentCode);

  const std::uint32_t bits = record.u32();
  setActive(messages, status, (bits & kStatusBit) != 0);
  setActive(messages, temperature, (bits & kTemperatureBit) != 0);
  setActive(messages, voltage, (bits & kVoltageBit) != 0);
  setActive(messages, current, (bits & kCurrentBit) != 0);

  status.Period = record.u16();
  temperature.Period = record.u16();
  // Temperature thresholds are two signed bytes, and voltage thresholds are two 16-bit values,
  // hence the views of 2 and 4 bytes.
  temperature.ReadParams(record.view(2));
  voltage.Period = record.u16();
  voltage.ReadParams(record.view(4));
  const std::size_t currentBlock = record.u16();
  const std::size_t documentSize = record.u16();
  const std::size_t document = record.u16();

  // A zero offset means there is no current block, so the current message keeps its initial period
  // and thresholds.
  if (currentBlock != 0) {
    ByteReader head = image.Block(currentBlock, kCurrentHeadSize);
    current.Period = head.u16();
    const std::size_t count = head.u8();
    // More than 13 channels is an error. With fewer, only the first count thresholds are read and
    // the rest keep their initial values.
    if (count > current.Params.size()) throw EModuleImageError(kNAVTooManyChannelsText);
    ByteReader thresholds = image.Block(currentBlock + kCurrentHeadSize, count);
    for (std::size_t i = 0; i < count; ++i) current.Params[i]->ReadValue(thresholds.view(1));
  }
  readChannelNames(image, document, documentSize, messages);
}

std::string buildHrzImage(const THRZProject& project, const TSensorsSettings& sensors,
                          const TNAVMessagesModel& messages, std::vector<std::uint8_t>& image) {
  THRZImageSections nav;
  // The lambda captures messages by reference. It runs inside buildHrzImage, when the НАВ
  // section's turn comes.
  nav.NAV.Write = [&](TModuleImageWriter& writer) { return writeNavHrzSection(writer, messages); };
  return buildHrzImage(project, sensors, image, nav);
}

std::string readHrzImage(std::span<const std::uint8_t> image, THRZProject& project, TSensorsSettings& sensors,
                         TNAVMessagesModel& messages) {
  // The caller's messages are not touched while reading. If the image has no НАВ section, Read is
  // never called and the fresh catalogue keeps its initial state.
  TNAVMessagesModel fresh;
  resetHrzMessages(fresh);
  THRZImageSections nav;
  nav.NAV.Read = [&](const TModuleImageReader& reader, std::size_t offset) {
    readNavHrzSection(reader, offset, fresh);
  };
  const std::string error = readHrzImage(image, project, sensors, nav);
  if (error.empty()) messages.Swap(fresh);
  return error;
}

}  // namespace lir
