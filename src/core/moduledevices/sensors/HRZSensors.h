#pragma once
// The ХРЗ image and project check together with the sensors module: the
// sensors section rides in the image beside the sections of the other
// modules, is read aside and taken over only when the whole image was read.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/HRZImage.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir {

// Builds the image with the sensors section (others may carry the НАВ
// section). Answers an error text, empty on success.
std::string buildHrzImage(const THRZProject& project, const TSensorsSettings& sensors, std::vector<std::uint8_t>& image,
                          THRZImageSections others = {});

// Reads the image into fresh objects; project and sensors change only when
// all of it was read, and then without firing their callbacks. An image
// without a sensors section gives the sensors of a new project. Answers an
// error text, empty on success.
std::string readHrzImage(std::span<const std::uint8_t> image, THRZProject& project, TSensorsSettings& sensors,
                         THRZImageSections others = {});

// The check the project runs with its sensors module.
THRZSensorsCheck sensorsCheck(const TSensorsSettings& sensors);
THRZCheckResult checkHrzProject(const THRZProject& project, const TSensorsSettings& sensors);

}  // namespace lir
