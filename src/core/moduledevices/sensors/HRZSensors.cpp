/*
 * Adapts the general ХРЗ image build, read and project check to the sensors module. It plugs
 * sensors callbacks into the section set that others passes by value, so the caller's set is left
 * unchanged.
 */
#include "core/moduledevices/sensors/HRZSensors.h"

#include "core/moduledevices/sensors/SensorsSection.h"

namespace lir {

std::string buildHrzImage(const THRZProject& project, const TSensorsSettings& sensors, std::vector<std::uint8_t>& image,
                          THRZImageSections others) {
  others.Sensors.Write = [&](TModuleImageWriter& writer) { return writeSensorsSection(writer, sensors); };
  others.Sensors.Read = nullptr;
  return buildHrzImage(project, image, others);
}

std::string readHrzImage(std::span<const std::uint8_t> image, THRZProject& project, TSensorsSettings& sensors,
                         THRZImageSections others) {
  // Reading goes into fresh settings, and sensors takes them over through Assign only when the
  // whole image read without error.
  TSensorsSettings fresh;
  others.Sensors.Write = nullptr;
  others.Sensors.Read = [&](const TModuleImageReader& reader, std::size_t offset) {
    readSensorsSection(reader, offset, fresh);
  };
  std::string error = readHrzImage(image, project, others);
  if (error.empty()) sensors.Assign(fresh);
  return error;
}

THRZSensorsCheck sensorsCheck(const TSensorsSettings& sensors) {
  // The returned check holds a reference to sensors, which must outlive it.
  return [&sensors](std::string& message) { return sensors.Check(message); };
}

THRZCheckResult checkHrzProject(const THRZProject& project, const TSensorsSettings& sensors) {
  return checkHrzProject(project, sensorsCheck(sensors));
}

}  // namespace lir
