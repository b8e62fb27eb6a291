/*
 * Builds fully populated module devices for the tests of the device files and of lirconf. fillHrz
 * fills an HRZ project and a sensors settings object in place, filledPel returns a new PEL device
 * by value, and fillYrs fills YRS settings in place. Values are chosen away from the defaults, so
 * a write and read that drops or resets a field shows up as a difference. The functions share no
 * state.
 */
#pragma once
// Module devices with every value away from its default, each passing the
// checks its pages run before writing, for the tests of the files and of
// lirconf.

#include <cstdint>

#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir::test {

// Every module on, both links used with registration servers, and the
// sensors module with two directions and two blocks.
inline void fillHrz(THRZProject& p, TSensorsSettings& sensors) {
  THRZSettings& s = p.Settings;
  s.Set(&THRZValues::TamperSensor, true);
  s.Set(&THRZValues::Title, "Перекрёсток Ленина");
  s.Set(&THRZValues::SID, "sid-1");
  s.Set(&THRZValues::OID, "oid-7");
  s.Set(&THRZValues::MainProtocol, kHRZMainGPRS);
  // All three modules are turned on, so every module-specific field below is live rather than
  // ignored.
  for (const int module : {hmSO, hmNAV, hmCD}) s.SetModule(module, true);
  s.Set(&THRZValues::TimeSource, std::uint8_t{htsCD});
  s.Set(&THRZValues::MinConnectionTime, std::uint16_t{100});
  s.Set(&THRZValues::MaxConnectionTime, std::uint16_t{600});
  s.Set(&THRZValues::RetentionTime, std::uint16_t{30});
  s.Set(&THRZValues::TimeCorrectionInterval, std::uint16_t{60});
  s.Set(&THRZValues::MaxPackageSize, std::uint16_t{1024});
  // Own identifiers run 10, 11, … up to kHRZModuleCount modules. Because each value differs, two
  // modules swapped in storage would be caught.
  for (int m = 0; m < kHRZModuleCount; ++m) s.SetOwnId(m, static_cast<std::uint16_t>(10 + m));
  s.Set(&THRZValues::AppIdSO, std::uint16_t{21});
  s.Set(&THRZValues::AppIdNAV, std::uint16_t{22});
  s.Set(&THRZValues::AppIdCD, std::uint16_t{23});
  s.Set(&THRZValues::SendPhaseChanges, true);

  p.Ethernet.SetMAC("02-1a-2b-3c-4d-5e");
  p.Ethernet.SetSelfIP("10.0.0.2");
  p.Ethernet.SetGateIP("10.0.0.1");
  p.Ethernet.SetMask("255.255.255.0");
  p.Ethernet.SetCanPing(true);
  p.Ethernet.Server().SetIP("10.0.0.9");
  p.Ethernet.Server().SetPort("8080");
  p.Ethernet.Server().SetFixed(true);
  // The count rises to 3 but only item 2 gets values. Items 0 and 1 keep whatever SetCount gives
  // them, so the last entry is the only one that differs.
  p.Ethernet.RegServers().SetCount(3);
  p.Ethernet.RegServers().Item(2).SetIP("10.9.9.9");
  p.Ethernet.RegServers().Item(2).SetRequest("/reg");

  p.GPRS.SetPIN("1234");
  p.GPRS.SetAPN("internet");
  p.GPRS.SetLogin("gprs");
  p.GPRS.SetPassword("secret");
  // The GPRS server differs from the Ethernet one, so values crossed between the two links would
  // show.
  p.GPRS.Server().SetIP("192.0.2.99");
  p.GPRS.Server().SetPort("10002");

  sensors.SetPeriod(120);
  sensors.SetFlagA(true);
  sensors.AddTrend()->SetName("Север");
  // The trend is kept by reference so that sensor 0 of block a can point at it. The writer then
  // has to record which trend a sensor belongs to.
  TSensorTrend& south = *sensors.AddTrend();
  south.SetName("Юг");
  TZIN& a = *sensors.AddZin();
  a.SetName("ЗИН у школы");
  a.SetZinId(5);
  // A negative distance exercises signed storage.
  a.SetDistance(-150);
  // Sensor(0) is used before any AddSensor, so this relies on a new ZIN already holding a first
  // sensor.
  a.Sensor(0).SetTrend(&south);
  a.AddSensor()->SetSensorId(3);
  // Block b has no name and keeps its default sensors, a partly default block beside a fully set
  // one.
  TZIN& b = *sensors.AddZin();
  b.SetZinId(2);
  b.SetDistance(1000);
}

inline TPELDevice filledPel() {
  TPELDevice d;
  d.Title = "Объект «Север»";
  d.SID = "pel-sid";
  d.OID = "pel-oid";
  d.ServerIP = "192.0.2.77";
  d.ServerPort = 10005;
  d.RequestInterval = 60;
  d.LocalID = 254;
  d.GlobalID = 4321;
  d.RatioNumerator = 300;
  d.RatioDenominator = 1;
  d.Flag = true;
  // These are appended to the constructor's lists. A new device holds one SIM card and two
  // servers, so the result holds two SIM cards and three servers.
  d.SIMCards.push_back({"9876", "apn.example", "login", "password"});
  d.Servers.push_back({"192.0.2.5", 8080, "/cgi-bin/third"});
  return d;
}

inline void fillYrs(TYRSSettings& s) {
  s.Set(&TYRSValues::Title, "Счётчики подстанции");
  s.Set(&TYRSValues::Password, "Пароль1");
  s.Set(&TYRSValues::DefaultPassword, true);
  s.SetModule(kYRSMeterModule, true);
  s.Set(&TYRSValues::OwnId, std::uint16_t{300});
  // Both identifiers need their high byte, so a byte-order mistake would show.
  s.Set(&TYRSValues::AppId, std::uint16_t{0xBEEF});
}

}  // namespace lir::test
