#include "core/moduledevices/HRZImage.h"

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/moduledevices/ConnectionConversions.h"
#include "core/moduledevices/ModuleImageError.h"

namespace lir {

namespace {

constexpr std::uint8_t kVersion = 2;

// Header fields.
constexpr std::size_t kFlagsField = 10;
constexpr std::size_t kGeneralField = 14;
constexpr std::size_t kEthernetField = 16;
constexpr std::size_t kGPRSField = 18;
constexpr std::size_t kNAVField = 20;
constexpr std::size_t kSensorsField = 22;

// Header flags.
constexpr std::uint32_t kFlagEthernet = 0x01;
constexpr std::uint32_t kFlagGPRS = 0x02;
constexpr std::uint32_t kFlagMainEthernet = 0x04;
constexpr std::uint32_t kFlagPhaseChanges = 0x08;
constexpr std::uint32_t kFlagCD = 0x10;
constexpr std::uint32_t kFlagSO = 0x20;
constexpr std::uint32_t kFlagNAV = 0x40;
constexpr std::uint32_t kFlagTamper = 0x80;

// Section and record sizes.
constexpr std::size_t kGeneralSize = 31;
constexpr std::size_t kEthernetSize = 30;
constexpr std::size_t kGPRSSize = 14;
constexpr std::size_t kSimRecordSize = 10;
constexpr std::size_t kRegServerSize = 6;
constexpr std::size_t kPinSize = 4;

// Link flags.
constexpr std::uint32_t kLinkFixed = 0x01;
constexpr std::uint32_t kLinkCanPing = 0x02;

constexpr const char* kRegServerCountText = "Reg Server table from %d holds %d entries";

std::uint32_t ipNumber(const std::string& text) { return ipTextToNumber(trimmedSetting(text)).value_or(0); }

// ---- building ----

void writeRegServers(TModuleImageWriter& image, const TRegServerList& servers) {
  ByteWriter& out = image.Out();
  out.u8(static_cast<std::uint8_t>(servers.Count()));
  for (int i = 0; i < servers.Count(); ++i) {
    const TRegServer& server = servers.Item(i);
    image.PoolAnsi(image.Position(), server.IP());
    out.u16(0);
    out.u16(portNumber(server.Port(), 0));
    image.PoolAnsi(image.Position(), server.Request());
    out.u16(0);
  }
}

std::uint32_t headerFlags(const THRZSettings& settings) {
  const THRZValues& v = settings.Values();
  std::uint32_t flags = 0;
  if (settings.UsesEthernet()) flags |= kFlagEthernet;
  if (settings.UsesGPRS()) flags |= kFlagGPRS;
  if (v.MainProtocol == kHRZMainEthernet) flags |= kFlagMainEthernet;
  if (v.SendPhaseChanges) flags |= kFlagPhaseChanges;
  if (settings.ModuleOn(hmCD)) flags |= kFlagCD;
  if (settings.ModuleOn(hmSO)) flags |= kFlagSO;
  if (settings.ModuleOn(hmNAV)) flags |= kFlagNAV;
  if (v.TamperSensor) flags |= kFlagTamper;
  return flags;
}

void writeGeneral(TModuleImageWriter& image, const THRZValues& v) {
  ByteWriter& out = image.Out();
  image.PutOffsetAt(kGeneralField, image.Position());
  image.PoolWide(image.Position(), v.Title);
  out.u16(0);
  image.PoolAnsi(image.Position(), v.SID);
  out.u16(0);
  image.PoolAnsi(image.Position(), v.OID);
  out.u16(0);
  for (const std::uint16_t value : {v.OwnIdNode, v.OwnIdSO, v.OwnIdNAV, v.OwnIdCD, v.AppIdSO, v.AppIdNAV, v.AppIdCD,
                                    v.MinConnectionTime, v.MaxConnectionTime, v.MaxPackageSize, v.RetentionTime,
                                    v.TimeCorrectionInterval}) {
    out.u16(value);
  }
  out.u8(v.TimeSource);
}

void writeEthernet(TModuleImageWriter& image, const TEthernetSettings& ethernet) {
  ByteWriter& out = image.Out();
  const std::size_t section = image.Position();
  image.PutOffsetAt(kEthernetField, section);
  out.bytes(macTextToBytes(ethernet.MAC()));
  for (const std::string* ip : {&ethernet.SelfIP(), &ethernet.GateIP(), &ethernet.Mask(), &ethernet.Server().IP()}) {
    out.u32(ipNumber(*ip));
  }
  out.u16(portNumber(ethernet.Server().Port(), 0));
  const std::size_t tableField = image.Position();
  out.u16(0);
  out.u32((ethernet.Server().Fixed() ? kLinkFixed : 0) | (ethernet.CanPing() ? kLinkCanPing : 0));
  image.PutOffsetAt(tableField, image.Position());
  writeRegServers(image, ethernet.RegServers());
}

void writeGPRS(TModuleImageWriter& image, const TGPRSSettings& gprs) {
  ByteWriter& out = image.Out();
  image.PutOffsetAt(kGPRSField, image.Position());
  const std::size_t simField = image.Position();
  out.u16(0);
  out.u32(ipNumber(gprs.Server().IP()));
  out.u16(portNumber(gprs.Server().Port(), 0));
  const std::size_t tableField = image.Position();
  out.u16(0);
  out.u32(gprs.Server().Fixed() ? kLinkFixed : 0);

  image.PutOffsetAt(simField, image.Position());
  out.u8(1);
  out.text(utf8ToCp1251(gprs.PIN()), kPinSize);
  for (const std::string* text : {&gprs.APN(), &gprs.Login(), &gprs.Password()}) {
    image.PoolAnsi(image.Position(), *text);
    out.u16(0);
  }
  image.PutOffsetAt(tableField, image.Position());
  writeRegServers(image, gprs.RegServers());
}

void writeSection(TModuleImageWriter& image, const THRZSectionCodec& codec, std::size_t field) {
  if (codec.Write) image.PutOffsetAt(field, codec.Write(image));
}

// ---- reading ----

class THRZReader {
 public:
  THRZReader(const TModuleImageReader& image, THRZProject& project) : image_(image), project_(project) {}

  void Read(const THRZImageSections& sections) {
    ReadFlags();
    if (const std::size_t at = image_.HeaderU16(kGeneralField)) ReadGeneral(at);
    if (const std::size_t at = image_.HeaderU16(kEthernetField)) ReadEthernet(at);
    if (const std::size_t at = image_.HeaderU16(kGPRSField)) ReadGPRS(at);
    const std::size_t nav = image_.HeaderU16(kNAVField);
    if (nav != 0 && image_.Version() >= 1 && sections.NAV.Read) sections.NAV.Read(image_, nav);
    const std::size_t sensors = image_.HeaderU16(kSensorsField);
    if (sensors != 0 && sections.Sensors.Read) sections.Sensors.Read(image_, sensors);
  }

 private:
  THRZSettings& Settings() { return project_.Settings; }

  void ReadFlags() {
    const std::uint32_t flags = image_.HeaderU32(kFlagsField);
    Settings().Set(&THRZValues::Protocols, static_cast<std::uint8_t>(flags & (kFlagEthernet | kFlagGPRS)));
    Settings().Set(&THRZValues::MainProtocol, (flags & kFlagMainEthernet) != 0 ? kHRZMainEthernet : kHRZMainGPRS);
    Settings().Set(&THRZValues::SendPhaseChanges, (flags & kFlagPhaseChanges) != 0);
    Settings().Set(&THRZValues::TamperSensor, (flags & kFlagTamper) != 0);
    const bool old = image_.Version() == 0;
    Settings().SetModule(hmCD, old || (flags & kFlagCD) != 0);
    Settings().SetModule(hmSO, old || (flags & kFlagSO) != 0);
    Settings().SetModule(hmNAV, !old && (flags & kFlagNAV) != 0);
  }

  void ReadGeneral(std::size_t at) {
    ByteReader in = image_.Block(at, kGeneralSize);
    const std::size_t title = in.u16();
    Settings().Set(&THRZValues::Title, image_.Version() >= 1 ? image_.WideText(title) : image_.AnsiText(title));
    Settings().Set(&THRZValues::SID, image_.AnsiText(in.u16()));
    Settings().Set(&THRZValues::OID, image_.AnsiText(in.u16()));
    for (auto field : {&THRZValues::OwnIdNode, &THRZValues::OwnIdSO, &THRZValues::OwnIdNAV, &THRZValues::OwnIdCD,
                       &THRZValues::AppIdSO, &THRZValues::AppIdNAV, &THRZValues::AppIdCD,
                       &THRZValues::MinConnectionTime, &THRZValues::MaxConnectionTime, &THRZValues::MaxPackageSize,
                       &THRZValues::RetentionTime, &THRZValues::TimeCorrectionInterval}) {
      Settings().Set(field, in.u16());
    }
    std::uint8_t source = in.u8();
    if (image_.Version() == 0 && source == 2) source = htsCD;
    Settings().Set(&THRZValues::TimeSource, source);
  }

  void ReadRegServers(std::size_t at, TRegServerList& servers) {
    std::size_t count = 0;
    ByteReader in = image_.Table(at, kRegServerSize, count);
    if (count > TRegServerList::kMaxCount) {
      throw EModuleImageError(sformat(kRegServerCountText, static_cast<int>(at), static_cast<int>(count)));
    }
    servers.SetCount(0);
    for (std::size_t i = 0; i < count; ++i) {
      const std::string ip = image_.AnsiText(in.u16());
      const std::uint16_t port = in.u16();
      servers.Append(ip, std::to_string(port), image_.AnsiText(in.u16()));
    }
  }

  void ReadEthernet(std::size_t at) {
    TEthernetSettings& ethernet = project_.Ethernet;
    ByteReader in = image_.Block(at, kEthernetSize);
    TMacBytes mac{};
    for (std::uint8_t& b : mac) b = in.u8();
    ethernet.SetMAC(macBytesToText(mac));
    ethernet.SetSelfIP(ipNumberToText(in.u32()));
    ethernet.SetGateIP(ipNumberToText(in.u32()));
    ethernet.SetMask(ipNumberToText(in.u32()));
    ethernet.Server().SetIP(ipNumberToText(in.u32()));
    ethernet.Server().SetPort(std::to_string(in.u16()));
    const std::size_t table = in.u16();
    const std::uint32_t flags = in.u32();
    ethernet.Server().SetFixed((flags & kLinkFixed) != 0);
    ethernet.SetCanPing((flags & kLinkCanPing) != 0);
    ReadRegServers(table, ethernet.RegServers());
  }

  void ReadGPRS(std::size_t at) {
    TGPRSSettings& gprs = project_.GPRS;
    ByteReader in = image_.Block(at, kGPRSSize);
    const std::size_t sim = in.u16();
    gprs.Server().SetIP(ipNumberToText(in.u32()));
    gprs.Server().SetPort(std::to_string(in.u16()));
    const std::size_t table = in.u16();
    gprs.Server().SetFixed((in.u32() & kLinkFixed) != 0);

    std::size_t count = 0;
    ByteReader record = image_.Table(sim, kSimRecordSize, count);
    if (count > 0) {
      gprs.SetPIN(cp1251ToUtf8(record.text(kPinSize)));
      gprs.SetAPN(image_.AnsiText(record.u16()));
      gprs.SetLogin(image_.AnsiText(record.u16()));
      gprs.SetPassword(image_.AnsiText(record.u16()));
    }
    ReadRegServers(table, gprs.RegServers());
  }

  const TModuleImageReader& image_;
  THRZProject& project_;
};

}  // namespace

std::string buildHrzImage(const THRZProject& project, std::vector<std::uint8_t>& image,
                          const THRZImageSections& sections) {
  return moduleImageResult([&] {
    TModuleImageWriter writer(kHRZImageFormat.Signature, kHRZImageFormat.HeaderSize, 0, kVersion);
    writer.PutU32At(kFlagsField, headerFlags(project.Settings));
    writeGeneral(writer, project.Settings.Values());
    writeEthernet(writer, project.Ethernet);
    writeGPRS(writer, project.GPRS);
    writeSection(writer, sections.NAV, kNAVField);
    writeSection(writer, sections.Sensors, kSensorsField);
    writer.WritePools();
    image = writer.Finish();
  });
}

std::string readHrzImage(std::span<const std::uint8_t> image, THRZProject& project,
                         const THRZImageSections& sections) {
  return moduleImageResult([&] {
    const TModuleImageReader reader = TModuleImageReader::Open(image, kHRZImageFormat);
    THRZProject fresh;
    THRZReader(reader, fresh).Read(sections);
    project.Assign(fresh);
  });
}

}  // namespace lir
