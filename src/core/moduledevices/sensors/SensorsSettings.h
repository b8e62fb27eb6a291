#pragma once
// The sensor controller module (КД) of a ХРЗ controller: the traffic
// directions its detectors watch, and the detector processing blocks (ЗИН)
// with their detectors, each detector serving one direction or none.
//
// Every object fires OnChange on a real change of its own values, and passes
// the changes of its parts up to its owner. Directions are shared by
// reference, so a direction that a detector serves cannot be deleted.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/moduledevices/SettingsObject.h"

namespace lir {

inline constexpr int kMaxSensorTrends = 32;
inline constexpr int kMaxZins = 32;
inline constexpr int kMaxZinSensors = 8;
inline constexpr int kMaxZinId = 31;
inline constexpr int kMaxSensorId = 7;  // shown one higher
inline constexpr int kMinZinDistance = -1000;
inline constexpr int kMaxZinDistance = 1000;  // metres

inline constexpr const char* kNewSensorTrendName = "Новое направление";
inline constexpr const char* kNewZinName = "ЗИН";
inline constexpr std::uint16_t kDefaultSensorsPeriod = 300;

inline constexpr const char* kSensorsUniqueIdsText =
    "Идентификаторы ЗИНов и датчиков в рамках каждого ЗИНа должны быть уникальны";

// A traffic direction.
class TSensorTrend : public TSettingsObject {
 public:
  explicit TSensorTrend(std::string_view name = {}) : name_(name) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { Change(name_, name); }

  void Reset() override { name_.clear(); }

 private:
  std::string name_;
};

// A detector.
class TSensor : public TSettingsObject {
 public:
  TSensor(int sensorId, TSensorTrend* trend);

  int SensorId() const { return sensorId_; }
  // Clamped to 0..7.
  void SetSensorId(int id);
  // The direction it serves, one of its settings' directions, or none.
  TSensorTrend* Trend() const { return trend_; }
  void SetTrend(TSensorTrend* trend) { Change(trend_, trend); }

  void Reset() override;

 private:
  int sensorId_ = 0;
  TSensorTrend* trend_ = nullptr;
};

// A detector processing block with its detectors.
class TZIN : public TSettingsObject {
 public:
  TZIN() { TZIN::Reset(); }

  int ZinId() const { return zinId_; }
  void SetZinId(int id);  // clamped to 0..31
  int Distance() const { return distance_; }
  void SetDistance(int metres);  // clamped to -1000..1000
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { Change(name_, name); }

  int SensorCount() const { return static_cast<int>(sensors_.size()); }
  // Throw EListError for an index outside the list.
  TSensor& Sensor(int index);
  const TSensor& Sensor(int index) const;

  // A detector with the lowest free number and no direction; none when the
  // block holds eight.
  TSensor* AddSensor();
  // Refused (false) for the block's last detector.
  bool DeleteSensor(int index);
  // The lowest number no detector of the block has, 0 when all are taken.
  int NextSensorId() const;
  // Another detector of the block has the same number.
  bool SensorIdDuplicated(int index) const;
  // A detector as read; throws std::length_error beyond eight.
  TSensor& AppendSensor(int sensorId, TSensorTrend* trend);

  // Identifier 0, distance 0, the name "ЗИН", no detectors.
  void Reset() override;

 private:
  friend class TSensorsSettings;

  int zinId_ = 0;
  int distance_ = 0;
  std::string name_;
  std::vector<std::unique_ptr<TSensor>> sensors_;
};

class TSensorsSettings : public TSettingsObject {
 public:
  TSensorsSettings() { TSensorsSettings::Reset(); }

  int ZinCount() const { return static_cast<int>(zins_.size()); }
  TZIN& Zin(int index);
  const TZIN& Zin(int index) const;
  int TrendCount() const { return static_cast<int>(trends_.size()); }
  TSensorTrend& Trend(int index);
  const TSensorTrend& Trend(int index) const;
  // The position of a direction of these settings, -1 for none.
  int IndexOfTrend(const TSensorTrend* trend) const;

  // Kept from the image that was read for the next one; no page edits them.
  bool FlagA() const { return flagA_; }
  bool FlagB() const { return flagB_; }
  bool FlagC() const { return flagC_; }
  std::uint16_t Period() const { return period_; }
  void SetFlagA(bool v) { Change(flagA_, v); }
  void SetFlagB(bool v) { Change(flagB_, v); }
  void SetFlagC(bool v) { Change(flagC_, v); }
  void SetPeriod(std::uint16_t v) { Change(period_, v); }

  // The user's additions: a block with the lowest free identifier, distance
  // 0, the name "ЗИН" and one detector; a direction named "Новое
  // направление". None beyond 32.
  TZIN* AddZin();
  TSensorTrend* AddTrend();
  // A block goes with its detectors.
  void DeleteZin(int index);
  // Refused (false) while a detector serves the direction.
  bool DeleteTrend(int index);
  // Both lists emptied.
  void Clear();

  // A detector of any block serves the direction.
  bool TrendUsed(const TSensorTrend& trend) const;
  // The lowest identifier no block has, 0 when all 32 are taken.
  int NextZinId() const;
  // Another block has the same identifier.
  bool ZinIdDuplicated(int index) const;
  // Block identifiers differ, and detector numbers within each block.
  bool Check(std::string& message) const;

  // As read: a direction or a bare block (no detectors) with its name;
  // throw std::length_error beyond 32.
  TSensorTrend& AppendTrend(std::string_view name);
  TZIN& AppendZin(std::string_view name);

  // Empty lists, flags A off, B and C on, period 300.
  void Reset() override;
  // Copies every value and list, the detectors' directions included; no
  // change callback fires.
  void Assign(const TSensorsSettings& other);

 private:
  TZIN& Adopt(std::unique_ptr<TZIN> zin);
  TSensorTrend& Adopt(std::unique_ptr<TSensorTrend> trend);

  std::vector<std::unique_ptr<TZIN>> zins_;
  std::vector<std::unique_ptr<TSensorTrend>> trends_;
  bool flagA_ = false;
  bool flagB_ = true;
  bool flagC_ = true;
  std::uint16_t period_ = kDefaultSensorsPeriod;
};

}  // namespace lir
