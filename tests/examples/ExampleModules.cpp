#include "tests/examples/ExampleModules.h"

#include <cstdint>

#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir::examples {

namespace {

// A registration server's row as its page edits it.
void setRegServer(TRegServer& server, const char* ip, const char* port, const char* request) {
  server.SetIP(ip);
  server.SetPort(port);
  server.SetRequest(request);
}

// A ХРЗ-1 in the cabinet of a city crossing: Ethernet to the traffic centre
// with GPRS behind it, the СО, НАВ and КД modules on, the clock corrected from
// the СО application, and the sensors module with the three approaches its
// detector blocks watch.
void buildCrossingCommController(const TModuleFileContext& window) {
  THRZSettings& s = window.HRZ.Settings;
  s.Set(&THRZValues::Title, "Перекрёсток Ленина и Мира");
  s.Set(&THRZValues::SID, "lenina-mira");
  s.Set(&THRZValues::OID, "so-0417");
  s.SetModule(hmNAV, true);
  s.SetModule(hmCD, true);
  s.Set(&THRZValues::TimeSource, std::uint8_t{htsSO});
  s.Set(&THRZValues::TamperSensor, true);
  s.Set(&THRZValues::MaxConnectionTime, std::uint16_t{300});
  s.Set(&THRZValues::TimeCorrectionInterval, std::uint16_t{60});
  s.Set(&THRZValues::MaxPackageSize, std::uint16_t{1400});
  s.Set(&THRZValues::SendPhaseChanges, true);
  s.Set(&THRZValues::RetentionTime, std::uint16_t{120});
  for (int m = 0; m < kHRZModuleCount; ++m) s.SetOwnId(m, static_cast<std::uint16_t>(0x410 + m));
  s.Set(&THRZValues::AppIdSO, std::uint16_t{0x20});
  s.Set(&THRZValues::AppIdNAV, std::uint16_t{0x21});
  s.Set(&THRZValues::AppIdCD, std::uint16_t{0x22});

  TEthernetSettings& ethernet = window.HRZ.Ethernet;
  ethernet.SetMAC("02-4c-49-52-04-17");
  ethernet.SetSelfIP("10.17.4.20");
  ethernet.SetGateIP("10.17.4.1");
  ethernet.SetMask("255.255.255.0");
  ethernet.SetCanPing(true);
  ethernet.Server().SetIP("10.17.0.5");
  ethernet.Server().SetPort("10002");
  ethernet.Server().SetFixed(true);
  ethernet.RegServers().SetCount(3);
  setRegServer(ethernet.RegServers().Item(2), "10.17.0.6", "8080", "/cgi-bin/svc.cgi");

  TGPRSSettings& gprs = window.HRZ.GPRS;
  gprs.SetPIN("4711");
  gprs.SetAPN("internet.operator.example");
  gprs.SetLogin("operator");
  gprs.SetPassword("operator");
  gprs.Server().SetIP("192.0.2.40");
  gprs.Server().SetPort("10002");

  TSensorsSettings& sensors = window.HRZSensors;
  sensors.SetPeriod(60);
  TSensorTrend& north = *sensors.AddTrend();
  north.SetName("С улицы Ленина, север");
  TSensorTrend& south = *sensors.AddTrend();
  south.SetName("С улицы Ленина, юг");
  TSensorTrend& east = *sensors.AddTrend();
  east.SetName("С проспекта Мира");
  TZIN& lenina = *sensors.AddZin();
  lenina.SetName("ЗИН Ленина");
  lenina.SetDistance(-80);
  lenina.Sensor(0).SetTrend(&north);
  lenina.AddSensor()->SetTrend(&south);
  TZIN& mira = *sensors.AddZin();
  mira.SetName("ЗИН Мира");
  mira.SetDistance(120);
  mira.Sensor(0).SetTrend(&east);
  mira.AddSensor();  // a spare detector, serving no direction yet
}

// A ПЕЛ-1 watching the lamps of a suburban crossing over GPRS.
void buildSuburbanLampMonitor(const TModuleFileContext& window) {
  TPELDevice& d = window.PEL;
  d.Title = "Окружная, съезд 12";
  d.SID = "okruzhnaya-12";
  d.OID = "pel-0012";
  d.LocalID = 12;
  d.GlobalID = 3012;
  d.RequestInterval = 120;
  d.RatioNumerator = 200;
  d.RatioDenominator = 5;
  d.SIMCards[0].PIN = "2468";
  d.Servers[1].Request = "/cgi-bin/svc.exe?object=12";
}

// A ЯРС-1 reading the meters of a crossing's supply cabinet, with its own
// password for the meters.
void buildSupplyCabinetMeters(const TModuleFileContext& window) {
  TYRSSettings& s = window.YRS;
  s.Set(&TYRSValues::Title, "Шкаф питания, Ленина и Мира");
  s.SetModule(kYRSMeterModule, true);
  s.Set(&TYRSValues::OwnId, std::uint16_t{0x430});
  s.Set(&TYRSValues::AppId, std::uint16_t{0x30});
  s.Set(&TYRSValues::Password, "Meter-2417");
}

}  // namespace

std::span<const TExampleModule> exampleModules() {
  static constexpr TExampleModule kModules[] = {
      {"crossing-comm-controller.hrz", DeviceKind::CommController, buildCrossingCommController},
      {"suburban-lamp-monitor.pel", DeviceKind::GprsModule, buildSuburbanLampMonitor},
      {"supply-cabinet-meters.yrs", DeviceKind::MeterController, buildSupplyCabinetMeters},
  };
  return kModules;
}

}  // namespace lir::examples
