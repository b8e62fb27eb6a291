/*
 * Turns each module device's settings into facts, each made of a group, a name and a value, added
 * to a TFactList in a fixed sequence and taken out at the end. moduleFacts picks the builder by
 * device kind. hrzFacts chains the general settings, both links, the sensors module and then the
 * НАВ messages from NAVFacts. Values go through small formatters, so flags read "да" or "нет",
 * empty texts read "(пусто)" and units are appended to numbers.
 */
#include "core/moduledevices/formats/ModuleFacts.h"

#include <string>

#include "core/common/Format.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/formats/NAVFacts.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir {

namespace {

const char* onOff(bool on) { return on ? "да" : "нет"; }

// For the unsigned settings that are shown with no unit.
std::string number(unsigned value) { return sformat("%u", value); }

// An identifier as its page shows it: decimal, then hexadecimal.
std::string identifier(unsigned value) { return sformat("%u (0x%x)", value, value); }

// A text as typed; a blank one would vanish from the line.
std::string text(const std::string& value) { return value.empty() ? "(пусто)" : value; }

// A module number with no case here gives an empty name, so its line reads "module " or "own ".
const char* moduleName(int module) {
  switch (module) {
    case hmNode: return "node";
    case hmSO: return "СО";
    case hmNAV: return "НАВ";
    case hmCD: return "КД";
  }
  return "";
}

void addHrzGeneral(const THRZSettings& settings, TFactList& facts) {
  const THRZValues& v = settings.Values();
  facts.add("device", "kind", "ХРЗ-1");
  facts.add("general", "title", text(v.Title));
  facts.add("general", "SID", text(v.SID));
  facts.add("general", "OID", text(v.OID));
  facts.add("general", "Ethernet used", onOff(settings.UsesEthernet()));
  facts.add("general", "GPRS used", onOff(settings.UsesGPRS()));
  // Any MainProtocol other than kHRZMainEthernet is shown as GPRS.
  facts.add("general", "main protocol", v.MainProtocol == kHRZMainEthernet ? "Ethernet" : "GPRS");
  // The on/off loop starts at hmSO, so the node module gets no line of its own here, while the
  // identifier loop below starts at hmNode and includes it.
  for (int m = hmSO; m < kHRZModuleCount; ++m) {
    facts.add("general", sformat("module %s", moduleName(m)), onOff(settings.ModuleOn(m)));
  }
  facts.add("general", "time source", timeSourceText(v.TimeSource));
  // The minimum connection time is in milliseconds and the maximum in seconds, so the units
  // differ.
  facts.add("general", "minimum connection time", sformat("%u ms", v.MinConnectionTime));
  facts.add("general", "maximum connection time", sformat("%u s", v.MaxConnectionTime));
  facts.add("general", "largest package", sformat("%u bytes", v.MaxPackageSize));
  facts.add("general", "clock correction interval", sformat("%u min", v.TimeCorrectionInterval));
  facts.add("general", "tamper sensor", onOff(v.TamperSensor));
  facts.add("СО", "phase changes sent", onOff(v.SendPhaseChanges));
  facts.add("СО", "retention time", sformat("%u s", v.RetentionTime));
  for (int m = hmNode; m < kHRZModuleCount; ++m) {
    facts.add("identifiers", sformat("own %s", moduleName(m)), identifier(settings.OwnId(m)));
  }
  facts.add("identifiers", "application СО", identifier(v.AppIdSO));
  facts.add("identifiers", "application НАВ", identifier(v.AppIdNAV));
  facts.add("identifiers", "application КД", identifier(v.AppIdCD));
}

// Ethernet and GPRS share this, since both are passed as a TCustomProtocol. Each registration
// server goes on one line under the link's group and is numbered from 1.
void addLink(const std::string& link, const TCustomProtocol& protocol, TFactList& facts) {
  const TSelfServer& server = protocol.Server();
  facts.add(link, "server address", text(server.IP()));
  facts.add(link, "server port", text(server.Port()));
  facts.add(link, "server address fixed", onOff(server.Fixed()));
  const TRegServerList& list = protocol.RegServers();
  for (int i = 0; i < list.Count(); ++i) {
    const TRegServer& reg = list.Item(i);
    facts.add(link, sformat("registration server %d", i + 1),
              sformat("%s, port %s, request %s", text(reg.IP()).c_str(), text(reg.Port()).c_str(),
                      text(reg.Request()).c_str()));
  }
}

// The Ethernet facts come before the GPRS facts, and each link's server facts follow its own
// settings.
void addHrzLinks(const THRZProject& project, TFactList& facts) {
  const TEthernetSettings& ethernet = project.Ethernet;
  facts.add("ethernet", "MAC", text(ethernet.MAC()));
  facts.add("ethernet", "own address", text(ethernet.SelfIP()));
  facts.add("ethernet", "gateway", text(ethernet.GateIP()));
  facts.add("ethernet", "mask", text(ethernet.Mask()));
  facts.add("ethernet", "answers ping", onOff(ethernet.CanPing()));
  addLink("ethernet", ethernet, facts);
  const TGPRSSettings& gprs = project.GPRS;
  facts.add("gprs", "PIN", text(gprs.PIN()));
  facts.add("gprs", "access point", text(gprs.APN()));
  facts.add("gprs", "login", text(gprs.Login()));
  facts.add("gprs", "password", text(gprs.Password()));
  addLink("gprs", gprs, facts);
}

// Directions and blocks are numbered from 1, so each block gets its own group, such as "block 2".
void addSensors(const TSensorsSettings& sensors, TFactList& facts) {
  facts.add("sensors", "period", sformat("%u s", sensors.Period()));
  facts.add("sensors", "flag A", onOff(sensors.FlagA()));
  facts.add("sensors", "flag B", onOff(sensors.FlagB()));
  facts.add("sensors", "flag C", onOff(sensors.FlagC()));
  for (int t = 0; t < sensors.TrendCount(); ++t) {
    facts.add(sformat("direction %d", t + 1), "name", text(sensors.Trend(t).Name()));
  }
  for (int z = 0; z < sensors.ZinCount(); ++z) {
    const TZIN& zin = sensors.Zin(z);
    const std::string thing = sformat("block %d", z + 1);
    facts.add(thing, "name", text(zin.Name()));
    facts.add(thing, "identifier", number(static_cast<unsigned>(zin.ZinId())));
    facts.add(thing, "distance", sformat("%d m", zin.Distance()));
    for (int s = 0; s < zin.SensorCount(); ++s) {
      const TSensor& sensor = zin.Sensor(s);
      // The detector's direction is found by its place in the direction list. A negative index
      // means it matches none and is shown as "no direction".
      const int trend = sensors.IndexOfTrend(sensor.Trend());
      // Detectors are numbered from 1 on the page.
      facts.add(thing, sformat("detector %d", s + 1),
                sformat("number %d, %s", sensor.SensorId() + 1,
                        trend < 0 ? "no direction"
                                  : sformat("direction %d (%s)", trend + 1, sensors.Trend(trend).Name().c_str()).c_str()));
    }
  }
}

}  // namespace

// The ХРЗ sections are added in the order general, links, sensors, then the НАВ messages.
std::vector<TProjectFact> hrzFacts(const THRZProject& project, const TSensorsSettings& sensors,
                                   const TNAVMessagesModel& messages) {
  TFactList facts;
  addHrzGeneral(project.Settings, facts);
  addHrzLinks(project, facts);
  addSensors(sensors, facts);
  addHrzNavFacts(messages, facts);
  return facts.take();
}

// Each SIM card and each registration server gets its own numbered group, starting at 1.
std::vector<TProjectFact> pelFacts(const TPELDevice& device) {
  TFactList facts;
  facts.add("device", "kind", "ПЕЛ-1");
  facts.add("object", "title", text(device.Title));
  facts.add("object", "SID", text(device.SID));
  facts.add("object", "OID", text(device.OID));
  facts.add("object", "server address", text(device.ServerIP));
  facts.add("object", "server port", number(device.ServerPort));
  facts.add("object", "local identifier", number(device.LocalID));
  facts.add("object", "global identifier", number(device.GlobalID));
  facts.add("object", "request interval", sformat("%u s", device.RequestInterval));
  facts.add("object", "current ratio", sformat("%u / %u", device.RatioNumerator, device.RatioDenominator));
  facts.add("object", "flag", onOff(device.Flag));
  for (std::size_t i = 0; i < device.SIMCards.size(); ++i) {
    const TSIMCard& card = device.SIMCards[i];
    const std::string thing = sformat("SIM card %zu", i + 1);
    facts.add(thing, "PIN", text(card.PIN));
    facts.add(thing, "access point", text(card.APN));
    facts.add(thing, "login", text(card.Login));
    facts.add(thing, "password", text(card.Password));
  }
  for (std::size_t i = 0; i < device.Servers.size(); ++i) {
    const TServerRec& server = device.Servers[i];
    const std::string thing = sformat("registration server %zu", i + 1);
    facts.add(thing, "address", text(server.IP));
    facts.add(thing, "port", number(server.Port));
    facts.add(thing, "request", text(server.Request));
  }
  return facts.take();
}

// Only the meter module's switch is shown, using the kYRSMeterModule number.
std::vector<TProjectFact> yrsFacts(const TYRSSettings& settings) {
  const TYRSValues& v = settings.Values();
  TFactList facts;
  facts.add("device", "kind", "ЯРС-1");
  facts.add("general", "title", text(v.Title));
  facts.add("general", "meter module", onOff(settings.ModuleOn(kYRSMeterModule)));
  facts.add("identifiers", "own", identifier(v.OwnId));
  facts.add("identifiers", "application", identifier(v.AppId));
  facts.add("password", "default password", onOff(v.DefaultPassword));
  facts.add("password", "password", text(v.Password));
  return facts.take();
}

// Any kind not listed here gets no facts.
std::vector<TProjectFact> moduleFacts(DeviceKind kind, const TModuleFileContext& context) {
  switch (kind) {
    case DeviceKind::CommController: return hrzFacts(context.HRZ, context.HRZSensors, context.HRZMessages);
    case DeviceKind::GsmModule: return navFacts(context.NAV);
    case DeviceKind::GprsModule: return pelFacts(context.PEL);
    case DeviceKind::MeterController: return yrsFacts(context.YRS);
    default: return {};
  }
}

}  // namespace lir
