#include "tests/examples/ExampleModules.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVMessagesModel.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir::examples {

namespace {

// A registration server's row as its page edits it.
void setRegServer(TRegServer& server, const char* ip, const char* port, const char* request) {
  server.SetIP(ip);
  server.SetPort(port);
  server.SetRequest(request);
}

// A parameter's value as its spin editor sets it.
void setValue(TNAVMessagesModel& messages, int code, std::size_t param, std::int64_t value) {
  messages.SetValue(static_cast<TIntMesParam&>(*messages.FindMessage(code).Params.at(param)), value);
}

// A ХРЗ-1 in the cabinet of a city crossing: Ethernet to the traffic centre
// with GPRS behind it, the СО, НАВ and КД modules on, the clock corrected from
// the СО application, the sensors module with the three approaches its
// detector blocks watch, and the НАВ monitoring: a status every hour, the
// cabinet's own temperature range, no voltage messages (the supply cabinet's
// meters report it), and the current channels named after their signal heads.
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

  TNAVMessagesModel& messages = window.HRZMessages;
  messages.SetPeriod(messages.FindMessage(kNAVStatusCode), 60);
  setValue(messages, kNAVTemperatureCode, 0, -25);
  setValue(messages, kNAVTemperatureCode, 1, 70);
  messages.ToggleRecipient(messages.FindMessage(kNAVVoltageCode), kNAVFirstRecipientColumn);
  TNAVMessage& current = messages.FindMessage(kNAVCurrentCode);
  messages.SetPeriod(current, 30);
  const char* const heads[] = {"Ленина С, красный", "Ленина С, зелёный", "Ленина Ю, красный", "Ленина Ю, зелёный",
                               "Мира, красный", "Мира, зелёный"};
  for (std::size_t i = 0; i < std::size(heads); ++i) {
    messages.SetComment(*current.Params[i], heads[i]);
    setValue(messages, kNAVCurrentCode, i, 25);
  }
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

// A НАВ-1 watching a crossing over GSM for three phones: the duty engineer
// gets every alarm, the electrician the supply and lamp messages, the
// district office only the daily status.
void buildCrossingGsmMonitor(const TModuleFileContext& window) {
  TNAVDevice& d = window.NAV;
  d.Settings.Set(&TNAVValues::Title, "Ленина и Мира, НАВ");
  d.Settings.Set(&TNAVValues::Password, "nav2417");
  d.Settings.Set(&TNAVValues::DevicePhoneNumber, "+7 (912) 345-67-80");
  d.Settings.Set(&TNAVValues::Operator, "Оператор связи");
  d.Settings.Set(&TNAVValues::SMSCenter, "+7 900 000-00-01");
  d.Settings.Set(&TNAVValues::PIN, "2417");
  d.Settings.Set(&TNAVValues::SysNumber, std::uint8_t{2});
  const char* const phones[][2] = {
      {"Дежурный инженер", "+7 912 000-11-22"}, {"Электрик", "8-912-000-33-44"}, {"Районный отдел", "+79120005566"}};
  for (int i = 0; i < 3; ++i) {
    d.AddPhone();
    d.SetPhoneName(i, phones[i][0]);
    d.SetPhoneNumber(i, phones[i][1]);
  }
  // Every message starts with every phone; each phone leaves what is not its own.
  TNAVMessagesModel& m = d.Messages;
  const int engineer = kNAVFirstRecipientColumn;
  const int electrician = engineer + 1;
  const int office = engineer + 2;
  for (int i = 0; i < m.MessageCount(); ++i) {
    TNAVMessage& message = m.Message(i);
    if (message.Code != kNAVStatusCode) m.ToggleRecipient(message, office);
    if (message.Code != kNAVVoltageCode && message.Code != kNAVCurrentCode) m.ToggleRecipient(message, electrician);
  }
  m.ToggleRecipient(m.FindMessage(kNAVStatusCode), engineer);
  m.SetText(m.FindMessage(kNAVStatusCode), "Ленина-Мира: %1°C %2В фаза %3");
  m.SetPeriod(m.FindMessage(kNAVTemperatureCode), 120);
  m.SetPeriod(m.FindMessage(kNAVCurrentCode), 10080);
  m.SetPeriod(m.FindMessage(16), 0);  // the device's own repeat
  setValue(m, kNAVTemperatureCode, 0, -35);
  setValue(m, kNAVVoltageCode, 0, 180);
  setValue(m, kNAVVoltageCode, 1, 250);
  for (std::size_t i = 0; i < 6; ++i) setValue(m, kNAVCurrentCode, i, 30);
}

}  // namespace

std::span<const TExampleModule> exampleModules() {
  static constexpr TExampleModule kModules[] = {
      {"crossing-comm-controller.hrz", DeviceKind::CommController, buildCrossingCommController},
      {"suburban-lamp-monitor.pel", DeviceKind::GprsModule, buildSuburbanLampMonitor},
      {"supply-cabinet-meters.yrs", DeviceKind::MeterController, buildSupplyCabinetMeters},
      {"crossing-gsm-monitor.nav", DeviceKind::GsmModule, buildCrossingGsmMonitor},
  };
  return kModules;
}

}  // namespace lir::examples
