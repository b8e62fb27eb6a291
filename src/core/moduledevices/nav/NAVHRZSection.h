#pragma once
// The НАВ monitoring section of the ХРЗ image "HRZ1", and the ХРЗ image with
// every module's section. Little-endian; offsets 16-bit from the start of the
// image.
//
// Section record, 22 bytes:
//   bytes 0-3    active messages: bit 0 status, 1 temperature, 2 voltage,
//                3 current
//   bytes 4-5    period of the status message
//   bytes 6-7    period of the temperature message
//   byte  8      temperature minimum (signed)
//   byte  9      temperature maximum (signed)
//   bytes 10-11  period of the voltage message
//   bytes 12-13  voltage minimum
//   bytes 14-15  voltage maximum
//   bytes 16-17  offset of the current block
//   bytes 18-19  size of the packed channel-names document (0 when absent)
//   bytes 20-21  offset of the packed channel-names document
// followed by
//   the current block: the current message's period (2), the number of
//     channels (1, 13), one threshold per channel in percent;
//   the channel-names document (the channels' comments, with the status
//     period as "SPeriod"), packed in a BZX container.
//
// On reading, a channel-names document that cannot be read, that was written
// for another status period or that names another number of channels is
// passed over: the channels keep their names.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/ModuleImageWriter.h"
#include "core/moduledevices/nav/NAVMessagesModel.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir {

inline constexpr std::size_t kNAVSectionSize = 22;
// A current block that counts more channels than the message has.
inline constexpr const char* kNAVTooManyChannelsText = "Неожиданно мало каналов тока.";

// Makes messages the ХРЗ monitoring module's catalogue (mode 1) of a new
// project: the four messages active, at their initial values.
void resetHrzMessages(TNAVMessagesModel& messages);

// Appends the section with its current block and names document, from the
// monitoring module's messages (mode 1); answers the record's offset.
std::size_t writeNavHrzSection(TModuleImageWriter& image, const TNAVMessagesModel& messages);

// Reads the section whose record is at offset into messages, which must be a
// fresh catalogue of mode 1. Throws with the first failure's text.
void readNavHrzSection(const TModuleImageReader& image, std::size_t offset, TNAVMessagesModel& messages);

// The whole ХРЗ image: the settings, the sensors section and the НАВ
// section. Answers an error text, empty on success.
std::string buildHrzImage(const THRZProject& project, const TSensorsSettings& sensors,
                          const TNAVMessagesModel& messages, std::vector<std::uint8_t>& image);

// Reads into fresh objects; project, sensors and messages change only when
// all of the image was read. The messages are then the monitoring module's
// catalogue (mode 1) with what the image holds, or its initial state when
// the image has no НАВ section. Answers an error text, empty on success.
std::string readHrzImage(std::span<const std::uint8_t> image, THRZProject& project, TSensorsSettings& sensors,
                         TNAVMessagesModel& messages);

}  // namespace lir
