/*
 * Implements the sensors model. Detectors belong to blocks, and blocks and directions belong to
 * the settings, each held by unique_ptr; a detector refers to its direction by a plain pointer.
 * Each child's OnChange is wired to its owner's Changed, so an edit to a detector reaches the
 * block and then the settings. Indexed access throws the list index error for a bad index. At the
 * limits, the Add methods answer nullptr while the Append methods throw length_error. Reset and
 * Assign never call the settings' Changed.
 */
#include "core/moduledevices/sensors/SensorsSettings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/common/ObjectBase.h"

namespace lir {

namespace {

// The first number of 0..last that no element has; 0 when all are taken.
template <class List, class Number>
int lowestFree(const List& list, int last, Number number) {
  // Numbers outside 0..last are ignored, and last must stay below 256. Example: ids 0, 1 and 3
  // with last 7 give 2.
  std::array<bool, 256> taken{};
  for (const auto& item : list) {
    const int n = number(*item);
    if (n >= 0 && n <= last) taken[static_cast<std::size_t>(n)] = true;
  }
  for (int n = 0; n <= last; ++n) {
    if (!taken[static_cast<std::size_t>(n)]) return n;
  }
  // When every number is taken, the answer 0 repeats an existing number, which duplicated then
  // reports.
  return 0;
}

template <class List, class Number>
bool duplicated(const List& list, int index, Number number) {
  if (index < 0 || index >= static_cast<int>(list.size())) ThrowListIndexError(index);
  const int n = number(*list[static_cast<std::size_t>(index)]);
  // True when the element's number occurs more than once, the element itself included.
  return std::count_if(list.begin(), list.end(), [&](const auto& item) { return number(*item) == n; }) > 1;
}

template <class List>
auto& itemAt(List& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) ThrowListIndexError(index);
  return *list[static_cast<std::size_t>(index)];
}

int sensorIdOf(const TSensor& sensor) { return sensor.SensorId(); }
int zinIdOf(const TZIN& zin) { return zin.ZinId(); }

}  // namespace

// ---- TSensor ----

TSensor::TSensor(int sensorId, TSensorTrend* trend)
    : sensorId_(std::clamp(sensorId, 0, kMaxSensorId)), trend_(trend) {}

// An out-of-range id is clamped to 0..kMaxSensorId rather than refused.
void TSensor::SetSensorId(int id) { Change(sensorId_, std::clamp(id, 0, kMaxSensorId)); }

void TSensor::Reset() {
  sensorId_ = 0;
  trend_ = nullptr;
}

// ---- TZIN ----

void TZIN::SetZinId(int id) { Change(zinId_, std::clamp(id, 0, kMaxZinId)); }

void TZIN::SetDistance(int metres) { Change(distance_, std::clamp(metres, kMinZinDistance, kMaxZinDistance)); }

TSensor& TZIN::Sensor(int index) { return itemAt(sensors_, index); }
const TSensor& TZIN::Sensor(int index) const { return itemAt(sensors_, index); }

TSensor* TZIN::AddSensor() {
  // At the limit this answers nullptr, unlike AppendSensor, which throws.
  if (SensorCount() >= kMaxZinSensors) return nullptr;
  return &AppendSensor(NextSensorId(), nullptr);
}

bool TZIN::DeleteSensor(int index) {
  // The index is validated first, so a bad index throws even for a block with one detector.
  itemAt(sensors_, index);
  // This method never deletes the last detector, so a block made by AddZin keeps at least one.
  if (SensorCount() <= 1) return false;
  sensors_.erase(sensors_.begin() + index);
  Changed();
  return true;
}

int TZIN::NextSensorId() const { return lowestFree(sensors_, kMaxSensorId, sensorIdOf); }

bool TZIN::SensorIdDuplicated(int index) const { return duplicated(sensors_, index, sensorIdOf); }

TSensor& TZIN::AppendSensor(int sensorId, TSensorTrend* trend) {
  if (SensorCount() >= kMaxZinSensors) throw std::length_error("At most 8 detectors in a block");
  auto sensor = std::make_unique<TSensor>(sensorId, trend);
  // The detector's changes are forwarded to the block, which owns the detector and so outlives the
  // callback.
  sensor->OnChange = [this](TSettingsObject&) { Changed(); };
  sensors_.push_back(std::move(sensor));
  Changed();
  return *sensors_.back();
}

void TZIN::Reset() {
  zinId_ = 0;
  distance_ = 0;
  name_ = kNewZinName;
  sensors_.clear();
}

// ---- TSensorsSettings ----

TZIN& TSensorsSettings::Zin(int index) { return itemAt(zins_, index); }
const TZIN& TSensorsSettings::Zin(int index) const { return itemAt(zins_, index); }
TSensorTrend& TSensorsSettings::Trend(int index) { return itemAt(trends_, index); }
const TSensorTrend& TSensorsSettings::Trend(int index) const { return itemAt(trends_, index); }

int TSensorsSettings::IndexOfTrend(const TSensorTrend* trend) const {
  const auto it = std::find_if(trends_.begin(), trends_.end(), [&](const auto& t) { return t.get() == trend; });
  // Answers -1 for null, or for a direction these settings do not hold.
  return trend != nullptr && it != trends_.end() ? static_cast<int>(it - trends_.begin()) : -1;
}

TZIN& TSensorsSettings::Adopt(std::unique_ptr<TZIN> zin) {
  zin->OnChange = [this](TSettingsObject&) { Changed(); };
  zins_.push_back(std::move(zin));
  Changed();
  return *zins_.back();
}

TSensorTrend& TSensorsSettings::Adopt(std::unique_ptr<TSensorTrend> trend) {
  trend->OnChange = [this](TSettingsObject&) { Changed(); };
  trends_.push_back(std::move(trend));
  Changed();
  return *trends_.back();
}

TZIN* TSensorsSettings::AddZin() {
  if (ZinCount() >= kMaxZins) return nullptr;
  auto zin = std::make_unique<TZIN>();
  // The id is set on the field directly, before the block is wired, so no change fires for it. The
  // block's first detector gets id 0 and no direction.
  zin->zinId_ = NextZinId();
  zin->AppendSensor(0, nullptr);
  return &Adopt(std::move(zin));
}

TSensorTrend* TSensorsSettings::AddTrend() {
  if (TrendCount() >= kMaxSensorTrends) return nullptr;
  return &Adopt(std::make_unique<TSensorTrend>(kNewSensorTrendName));
}

void TSensorsSettings::DeleteZin(int index) {
  itemAt(zins_, index);
  zins_.erase(zins_.begin() + index);
  Changed();
}

bool TSensorsSettings::DeleteTrend(int index) {
  // A direction that a detector still points at is kept, so no detector is left pointing at a
  // deleted direction.
  if (TrendUsed(itemAt(trends_, index))) return false;
  trends_.erase(trends_.begin() + index);
  Changed();
  return true;
}

void TSensorsSettings::Clear() {
  if (zins_.empty() && trends_.empty()) return;
  // Blocks first: their detectors refer to the directions.
  zins_.clear();
  trends_.clear();
  Changed();
}

bool TSensorsSettings::TrendUsed(const TSensorTrend& trend) const {
  // Matches by address: a different object with the same name does not count as used.
  return std::any_of(zins_.begin(), zins_.end(), [&](const auto& zin) {
    return std::any_of(zin->sensors_.begin(), zin->sensors_.end(),
                       [&](const auto& sensor) { return sensor->Trend() == &trend; });
  });
}

int TSensorsSettings::NextZinId() const { return lowestFree(zins_, kMaxZinId, zinIdOf); }

bool TSensorsSettings::ZinIdDuplicated(int index) const { return duplicated(zins_, index, zinIdOf); }

bool TSensorsSettings::Check(std::string& message) const {
  for (int i = 0; i < ZinCount(); ++i) {
    const TZIN& zin = Zin(i);
    bool unique = !ZinIdDuplicated(i);
    // Stops at the first block whose id or detector ids repeat; message is written only on
    // failure.
    for (int s = 0; unique && s < zin.SensorCount(); ++s) unique = !zin.SensorIdDuplicated(s);
    if (!unique) {
      message = kSensorsUniqueIdsText;
      return false;
    }
  }
  return true;
}

TSensorTrend& TSensorsSettings::AppendTrend(std::string_view name) {
  if (TrendCount() >= kMaxSensorTrends) throw std::length_error("At most 32 directions");
  return Adopt(std::make_unique<TSensorTrend>(name));
}

TZIN& TSensorsSettings::AppendZin(std::string_view name) {
  if (ZinCount() >= kMaxZins) throw std::length_error("At most 32 blocks");
  auto zin = std::make_unique<TZIN>();
  zin->name_ = name;
  return Adopt(std::move(zin));
}

void TSensorsSettings::Reset() {
  zins_.clear();
  trends_.clear();
  flagA_ = false;
  // A reset object has flags B and C on, flag A off and the default period, with no blocks or
  // directions.
  flagB_ = true;
  flagC_ = true;
  period_ = kDefaultSensorsPeriod;
}

void TSensorsSettings::Assign(const TSensorsSettings& other) {
  if (&other == this) return;
  // Built aside so that no callback fires while the lists are filled.
  std::vector<std::unique_ptr<TSensorTrend>> trends;
  for (const auto& source : other.trends_) {
    trends.push_back(std::make_unique<TSensorTrend>(source->Name()));
    trends.back()->OnChange = [this](TSettingsObject&) { Changed(); };
  }
  std::vector<std::unique_ptr<TZIN>> zins;
  for (const auto& source : other.zins_) {
    auto zin = std::make_unique<TZIN>();
    zin->zinId_ = source->zinId_;
    zin->distance_ = source->distance_;
    zin->name_ = source->name_;
    for (const auto& sensor : source->sensors_) {
      // Detectors are relinked by index: the source direction's place in other picks the new copy
      // at the same place.
      const int trend = other.IndexOfTrend(sensor->Trend());
      zin->AppendSensor(sensor->SensorId(), trend >= 0 ? trends[static_cast<std::size_t>(trend)].get() : nullptr);
    }
    // The block is wired after its detectors are appended, so their appends do not reach these
    // settings.
    zin->OnChange = [this](TSettingsObject&) { Changed(); };
    zins.push_back(std::move(zin));
  }
  // The old blocks are dropped before the directions they point at are replaced, as in Clear.
  zins_.clear();
  trends_ = std::move(trends);
  zins_ = std::move(zins);
  flagA_ = other.flagA_;
  flagB_ = other.flagB_;
  flagC_ = other.flagC_;
  period_ = other.period_;
}

}  // namespace lir
