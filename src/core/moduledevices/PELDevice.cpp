/*
 * Fills a new ПЕЛ project with the default SIM card and two registration servers, and builds the
 * ratio lists and ports the page shows.
 */
#include "core/moduledevices/PELDevice.h"

#include <algorithm>

#include "core/moduledevices/ConnectionConversions.h"
#include "core/moduledevices/DefaultServers.h"

namespace lir {

TPELDevice::TPELDevice()
    : SIMCards{{kPelSimPIN, kPelSimAPN, kPelSimLogin, kPelSimPassword}},
      ServerIP(kPelServerIP),
      ServerPort(kPelServerPort),
      Servers{{kPelRegServerIP, kPelRegServerPort, kPelRegServerRequest},
              {kPelServerIP, kPelRegServerPort, kPelSecondRegServerRequest}} {}

std::vector<std::uint16_t> pelRatioEntries(std::span<const std::uint16_t> offered, std::uint16_t current) {
  std::vector<std::uint16_t> entries(offered.begin(), offered.end());
  if (std::find(entries.begin(), entries.end(), current) == entries.end()) {
    // upper_bound relies on offered being ascending, as both ratio arrays are: denominators with
    // current 10 give {1, 2, 5, 10, 100}.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), current), current);
  }
  return entries;
}

std::uint16_t pelPortFromText(std::string_view text) { return portNumber(text, 80); }

}  // namespace lir
