/*
 * Writes and reads the sensors section of the ХРЗ image. Writing reserves the fixed record, then
 * appends the used-direction table, the detector lists, the block table and the packed names,
 * patching each one's offset into the record as it goes. Reading works the other way round: it
 * first creates directions and blocks from the names document, then fills them from the tables. It
 * checks every count and value, and throws EModuleImageError or the list index error on the first
 * failure.
 */
#include "core/moduledevices/sensors/SensorsSection.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/common/ObjectBase.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/documents/NameDocuments.h"

namespace lir {

namespace {

constexpr std::uint32_t kFlagA = 0x01;
constexpr std::uint32_t kFlagB = 0x02;
constexpr std::uint32_t kFlagC = 0x04;

// Record fields.
constexpr std::size_t kFlagsField = 0;
constexpr std::size_t kPeriodField = 4;
constexpr std::size_t kUsedTableField = 6;
constexpr std::size_t kBlockTableField = 8;
constexpr std::size_t kDocumentSizeField = 10;
constexpr std::size_t kDocumentField = 12;

constexpr std::size_t kSensorRecordSize = 2;
constexpr std::size_t kBlockRecordSize = 5;

// ---- writing ----

TSensorsNames namesOf(const TSensorsSettings& settings) {
  TSensorsNames names;
  for (int i = 0; i < settings.TrendCount(); ++i) names.Trends.push_back(settings.Trend(i).Name());
  for (int i = 0; i < settings.ZinCount(); ++i) names.Zins.push_back(settings.Zin(i).Name());
  return names;
}

// ---- reading ----

ByteReader countedTable(const TModuleImageReader& image, std::size_t offset, std::size_t recordSize, int limit,
                        std::size_t& count) {
  // The count is checked against the limit here, so a damaged count fails with its own text before
  // anything is built from it.
  ByteReader records = image.Table(offset, recordSize, count);
  if (count > static_cast<std::size_t>(limit)) {
    throw EModuleImageError(sformat(kSensorsTableCountText, static_cast<int>(offset), static_cast<int>(count)));
  }
  return records;
}

// Returns the value unchanged; at is only where the value sits in the image, for the message.
int inRange(int value, int low, int high, std::size_t at) {
  if (value < low || value > high) {
    throw EModuleImageError(sformat(kSensorsValueRangeText, value, static_cast<int>(at)));
  }
  return value;
}

// The names document, or no names when it is absent or cannot be read (its
// failure is not reported). A read document that holds an empty list where
// the table needs entries held one empty name.
TSensorsNames readNames(const TModuleImageReader& image, std::size_t offset, std::size_t size, bool& read) {
  TSensorsNames names;
  read = false;
  // An offset or size of 0 means the writer stored no document.
  if (offset == 0 || size == 0) return names;
  const ByteReader packed = image.Block(offset, size);
  read = unpackSensorsNames(packed.data(), names).empty();
  // A document that unpacks but lists more directions or blocks than the model allows is treated
  // as unread, giving empty names.
  if (!read || names.Trends.size() > std::size_t{kMaxSensorTrends} || names.Zins.size() > std::size_t{kMaxZins}) {
    read = false;
    return {};
  }
  return names;
}

}  // namespace

std::size_t writeSensorsSection(TModuleImageWriter& image, const TSensorsSettings& settings) {
  ByteWriter& out = image.Out();
  const std::size_t section = image.Reserve(kSensorsSectionSize);
  image.PutU32At(section + kFlagsField, (settings.FlagA() ? kFlagA : 0) | (settings.FlagB() ? kFlagB : 0) |
                                            (settings.FlagC() ? kFlagC : 0));
  image.PutU16At(section + kPeriodField, settings.Period());

  // The directions that detectors serve; detectors name them by their place
  // in this table.
  image.PutOffsetAt(section + kUsedTableField, image.Position());
  // Only the directions that some detector points at are listed, in direction order, so the
  // detector bytes index this shorter table.
  std::vector<const TSensorTrend*> used;
  for (int i = 0; i < settings.TrendCount(); ++i) {
    if (settings.TrendUsed(settings.Trend(i))) used.push_back(&settings.Trend(i));
  }
  out.u8(static_cast<std::uint8_t>(used.size()));
  for (const TSensorTrend* trend : used) out.u8(static_cast<std::uint8_t>(settings.IndexOfTrend(trend)));

  std::vector<std::uint16_t> lists;
  for (int z = 0; z < settings.ZinCount(); ++z) {
    const TZIN& zin = settings.Zin(z);
    // Each block's detector list is written before the block table, so that the table can carry
    // the list offsets.
    lists.push_back(image.Offset16());
    out.u8(static_cast<std::uint8_t>(zin.SensorCount()));
    for (int s = 0; s < zin.SensorCount(); ++s) {
      const TSensor& sensor = zin.Sensor(s);
      out.u8(static_cast<std::uint8_t>(sensor.SensorId()));
      const auto at = std::find(used.begin(), used.end(), sensor.Trend());
      // 255 marks a detector with no direction, or one whose direction is not in the used table.
      out.u8(at != used.end() ? static_cast<std::uint8_t>(at - used.begin()) : kNoSensorTrend);
    }
  }

  image.PutOffsetAt(section + kBlockTableField, image.Position());
  out.u8(static_cast<std::uint8_t>(settings.ZinCount()));
  for (int z = 0; z < settings.ZinCount(); ++z) {
    out.u8(static_cast<std::uint8_t>(settings.Zin(z).ZinId()));
    out.i16(static_cast<std::int16_t>(settings.Zin(z).Distance()));
    out.u16(lists[static_cast<std::size_t>(z)]);
  }

  const std::vector<std::uint8_t> document = packSensorsNames(namesOf(settings));
  image.PutU16At(section + kDocumentSizeField, TModuleImageWriter::Offset16(document.size()));
  image.PutOffsetAt(section + kDocumentField, image.Position());
  out.bytes(document);
  return section;
}

void readSensorsSection(const TModuleImageReader& image, std::size_t offset, TSensorsSettings& settings) {
  ByteReader record = image.Block(offset, kSensorsSectionSize);
  const std::uint32_t flags = record.u32();
  settings.SetFlagA((flags & kFlagA) != 0);
  settings.SetFlagB((flags & kFlagB) != 0);
  settings.SetFlagC((flags & kFlagC) != 0);
  settings.SetPeriod(record.u16());
  const std::size_t usedTable = record.u16();
  const std::size_t blockTable = record.u16();
  const std::size_t documentSize = record.u16();
  const std::size_t document = record.u16();

  bool namesRead = false;
  // Names come first, because the tables only give values to directions and blocks that the names
  // have already created.
  TSensorsNames names = readNames(image, document, documentSize, namesRead);

  std::size_t usedCount = 0;
  ByteReader usedRecords = countedTable(image, usedTable, 1, kMaxSensorTrends, usedCount);
  std::size_t zinCount = 0;
  ByteReader blocks = countedTable(image, blockTable, kBlockRecordSize, kMaxZins, zinCount);
  // Example: a single direction with an empty name is packed as an empty list; with a used count
  // of 1, this line restores that one empty name.
  if (namesRead && names.Trends.empty() && usedCount > 0) names.Trends.emplace_back();
  if (namesRead && names.Zins.empty() && zinCount > 0) names.Zins.emplace_back();
  for (const std::string& name : names.Trends) settings.AppendTrend(name);
  for (const std::string& name : names.Zins) settings.AppendZin(name);

  std::vector<TSensorTrend*> used;
  // A stored position past the created directions throws the list index error from Trend.
  for (std::size_t i = 0; i < usedCount; ++i) used.push_back(&settings.Trend(usedRecords.u8()));

  std::vector<std::size_t> lists;
  for (std::size_t z = 0; z < zinCount; ++z) {
    TZIN& zin = settings.Zin(static_cast<int>(z));
    // Example: with the block table at 100, block 2's record starts at 111 and its distance at
    // 112; these offsets go into the range messages.
    const std::size_t at = blockTable + 1 + z * kBlockRecordSize;
    zin.SetZinId(inRange(blocks.u8(), 0, kMaxZinId, at));
    zin.SetDistance(inRange(blocks.i16(), kMinZinDistance, kMaxZinDistance, at + 1));
    lists.push_back(blocks.u16());
  }

  // Detector lists are read after all block records, from the offsets collected in lists.
  for (std::size_t z = 0; z < zinCount; ++z) {
    TZIN& zin = settings.Zin(static_cast<int>(z));
    std::size_t count = 0;
    ByteReader sensors = countedTable(image, lists[z], kSensorRecordSize, kMaxZinSensors, count);
    for (std::size_t s = 0; s < count; ++s) {
      const int id = inRange(sensors.u8(), 0, kMaxSensorId, lists[z] + 1 + s * kSensorRecordSize);
      const std::uint8_t trend = sensors.u8();
      // Index 255 means no direction; any other index must fall inside the used table.
      if (trend != kNoSensorTrend && trend >= used.size()) ThrowListIndexError(trend);
      zin.AppendSensor(id, trend != kNoSensorTrend ? used[trend] : nullptr);
    }
  }
}

}  // namespace lir
