#pragma once
// The messages the configurator offers, in two catalogues:
//   - the НАВ device's: three categories (the module's own messages, the road
//     controller's alarms, the ЛИР controller's error) with ten messages,
//     listed by ascending code, which is the order the files store them in;
//   - the ХРЗ monitoring module's: the module's status, temperature, voltage
//     and current messages, in that order, with empty texts.
// Every message starts with the period of one day, no recipients and its
// parameters at their initial values.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/moduledevices/nav/NAVMessages.h"

namespace lir {

// Which catalogue: the НАВ device or the ХРЗ monitoring module.
inline constexpr std::uint8_t kNAVModeDevice = 0;
inline constexpr std::uint8_t kNAVModeHRZ = 1;

// Message codes that carry parameters or sections of their own.
inline constexpr std::uint8_t kNAVTemperatureCode = 1;
inline constexpr std::uint8_t kNAVVoltageCode = 2;
inline constexpr std::uint8_t kNAVCurrentCode = 3;
inline constexpr std::uint8_t kNAVStatusCode = 4;
inline constexpr int kNAVCurrentChannels = 13;

struct TNAVCatalogue {
  std::vector<std::unique_ptr<TMessageCategory>> Categories;
  std::vector<std::unique_ptr<TNAVMessage>> Messages;  // list order
};

TNAVCatalogue makeNavCatalogue(std::uint8_t mode);

}  // namespace lir
