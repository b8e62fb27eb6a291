/*
 * Builds and reads the PEL configuration image. buildPelImage fills the fixed header with values
 * and text references, then writeSIMCards and writeServers each inline their records' texts before
 * laying out their table and patching the table's offset into the header, so every text comes
 * before the table that refers to it. readPelImage opens the image and reads it into a fresh
 * device through readDevice. The caller's device is replaced only after the whole read has
 * finished. Both functions run their work inside moduleImageResult, whose string is their answer.
 */
#include "core/moduledevices/PELImage.h"

#include "core/common/Cp1251.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/ModuleImageWriter.h"

namespace lir {

namespace {

// Bytes 8 and 9 of the header's version word; little-endian, 1 then 0 make 0x0001.
constexpr std::uint8_t kByte8 = 1;
constexpr std::uint8_t kVersion = 0;

// Header fields.
constexpr std::size_t kTitleField = 10;
constexpr std::size_t kSIDField = 12;
constexpr std::size_t kOIDField = 14;
constexpr std::size_t kServerIPField = 16;
constexpr std::size_t kServerPortField = 18;
constexpr std::size_t kIntervalField = 20;
// LocalID is the only one-byte field, which shifts GlobalID and every later field to an odd
// offset; the 4-byte flags at 33 end the header at 37.
constexpr std::size_t kLocalIDField = 22;
constexpr std::size_t kGlobalIDField = 23;
constexpr std::size_t kNumeratorField = 25;
constexpr std::size_t kDenominatorField = 27;
constexpr std::size_t kSIMTableField = 29;
constexpr std::size_t kServerTableField = 31;
constexpr std::size_t kFlagsField = 33;

constexpr std::uint32_t kFlagBit = 0x01;
constexpr std::size_t kPinSize = 4;
// A SIM record is the 4-byte PIN plus three 16-bit references (4 + 3 × 2 = 10); a server record is
// three 16-bit words.
constexpr std::size_t kSIMRecordSize = 10;
constexpr std::size_t kServerRecordSize = 6;
// A table's count is stored in one byte.
constexpr std::size_t kMaxTableCount = 255;

// Counts code points, not bytes: nextCodePoint advances pos past one whole character, so a
// Cyrillic PIN of four letters (8 UTF-8 bytes) counts as 4.
std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) nextCodePoint(utf8, pos);
  return count;
}

void writeCount(ByteWriter& out, std::size_t count) {
  // More than 255 records cannot be stored in the count byte, so the build fails rather than
  // wrapping.
  if (count > kMaxTableCount) throw EModuleImageError(kModuleImageTooLargeText);
  out.u8(static_cast<std::uint8_t>(count));
}

void writeSIMCards(TModuleImageWriter& image, const std::vector<TSIMCard>& cards) {
  struct TRefs {
    std::uint16_t apn, login, password;
  };
  std::vector<TRefs> refs;
  // Each card's texts are inlined first and their references kept, because the table that follows
  // must hold those offsets.
  for (const TSIMCard& card : cards) {
    if (characterCount(card.PIN) != kPinSize) throw EModuleImageError(kPELPinText);
    const std::uint16_t apn = image.InlineAnsi(card.APN);
    const std::uint16_t login = image.InlineAnsi(card.Login);
    refs.push_back({apn, login, image.InlineAnsi(card.Password)});
  }
  // The table starts where the texts ended; its offset goes back into the header.
  image.PutOffsetAt(kSIMTableField, image.Position());
  ByteWriter& out = image.Out();
  writeCount(out, cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Exactly kPinSize bytes are written; the check above lets only four-character PINs reach
    // this.
    out.text(utf8ToCp1251(cards[i].PIN), kPinSize);
    out.u16(refs[i].apn);
    out.u16(refs[i].login);
    out.u16(refs[i].password);
  }
}

void writeServers(TModuleImageWriter& image, const TServers& servers) {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> refs;
  for (const TServerRec& server : servers) {
    const std::uint16_t ip = image.InlineAnsi(server.IP);
    refs.emplace_back(ip, image.InlineAnsi(server.Request));
  }
  image.PutOffsetAt(kServerTableField, image.Position());
  ByteWriter& out = image.Out();
  writeCount(out, servers.size());
  for (std::size_t i = 0; i < servers.size(); ++i) {
    out.u16(refs[i].first);
    // The port sits between the two references, matching kServerRecordSize of 6.
    out.u16(servers[i].Port);
    out.u16(refs[i].second);
  }
}

void readDevice(const TModuleImageReader& image, TPELDevice& device) {
  device.Title = image.AnsiText(image.HeaderU16(kTitleField));
  device.SID = image.AnsiText(image.HeaderU16(kSIDField));
  device.OID = image.AnsiText(image.HeaderU16(kOIDField));
  device.ServerIP = image.AnsiText(image.HeaderU16(kServerIPField));
  device.ServerPort = image.HeaderU16(kServerPortField);
  device.RequestInterval = image.HeaderU16(kIntervalField);
  device.LocalID = image.HeaderU8(kLocalIDField);
  device.GlobalID = image.HeaderU16(kGlobalIDField);
  device.RatioNumerator = image.HeaderU16(kNumeratorField);
  device.RatioDenominator = image.HeaderU16(kDenominatorField);
  // Only bit 0 of the four flag bytes is kept; other bits are dropped.
  device.Flag = (image.HeaderU32(kFlagsField) & kFlagBit) != 0;

  std::size_t count = 0;
  // Table fills count with the record count; the same variable is reused for the server table.
  ByteReader sims = image.Table(image.HeaderU16(kSIMTableField), kSIMRecordSize, count);
  device.SIMCards.assign(count, {});
  for (TSIMCard& card : device.SIMCards) {
    // The PIN as stored, all four bytes.
    const auto pin = sims.view(kPinSize);
    // All four stored bytes become the PIN, converted from Windows-1251 back to UTF-8.
    card.PIN = cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(pin.data()), pin.size()));
    card.APN = image.AnsiText(sims.u16());
    card.Login = image.AnsiText(sims.u16());
    card.Password = image.AnsiText(sims.u16());
  }

  ByteReader servers = image.Table(image.HeaderU16(kServerTableField), kServerRecordSize, count);
  device.Servers.assign(count, {});
  for (TServerRec& server : device.Servers) {
    server.IP = image.AnsiText(servers.u16());
    server.Port = servers.u16();
    server.Request = image.AnsiText(servers.u16());
  }
}

}  // namespace

std::string buildPelImage(const TPELDevice& device, std::vector<std::uint8_t>& image) {
  return moduleImageResult([&] {
    TModuleImageWriter writer(kPELImageFormat.Signature, kPELImageFormat.HeaderSize, kByte8, kVersion);
    writer.PutU16At(kTitleField, writer.InlineAnsi(device.Title));
    writer.PutU16At(kSIDField, writer.InlineAnsi(device.SID));
    writer.PutU16At(kOIDField, writer.InlineAnsi(device.OID));
    writer.PutU16At(kServerIPField, writer.InlineAnsi(device.ServerIP));
    writer.PutU16At(kServerPortField, device.ServerPort);
    writer.PutU16At(kIntervalField, device.RequestInterval);
    writer.PutU8At(kLocalIDField, device.LocalID);
    writer.PutU16At(kGlobalIDField, device.GlobalID);
    writer.PutU16At(kNumeratorField, device.RatioNumerator);
    writer.PutU16At(kDenominatorField, device.RatioDenominator);
    // Only bit 0 is ever set, so the other flag bits are written as zero.
    writer.PutU32At(kFlagsField, device.Flag ? kFlagBit : 0);
    // SIM texts and table, then server texts and table, follow the header texts in this order,
    // which fixes the layout readDevice expects.
    writeSIMCards(writer, device.SIMCards);
    writeServers(writer, device.Servers);
    // image is assigned only when nothing above threw, so on failure it keeps its old content.
    image = writer.Finish();
  });
}

std::string readPelImage(std::span<const std::uint8_t> image, TPELDevice& device) {
  return moduleImageResult([&] {
    const TModuleImageReader reader = TModuleImageReader::Open(image, kPELImageFormat);
    TPELDevice fresh;
    readDevice(reader, fresh);
    // Copied only after readDevice returned, so a failure partway leaves the caller's device
    // unchanged.
    device = fresh;
  });
}

}  // namespace lir
