#pragma once
// The ПЕЛ device: it polls a monitoring server over GPRS at a fixed
// interval, registers through up to two registration servers and measures
// lamp current through a current transformer.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lir {

struct TSIMCard {
  std::string PIN;  // exactly 4 characters when written
  std::string APN;
  std::string Login;
  std::string Password;

  bool operator==(const TSIMCard&) const = default;
};

struct TServerRec {
  std::string IP;
  std::uint16_t Port = 0;
  std::string Request;

  bool operator==(const TServerRec&) const = default;
};

using TServers = std::vector<TServerRec>;

// The values of one project; a new one holds the defaults. The page shows the
// first SIM card and the first two servers.
struct TPELDevice {
  TPELDevice();

  std::vector<TSIMCard> SIMCards;
  std::string SID = "Demo";
  std::string OID = "Vuvovev";
  std::string ServerIP;
  std::uint16_t ServerPort;
  TServers Servers;
  std::uint16_t RequestInterval = 300;  // s
  std::string Title = "Новый объект";
  bool Flag = false;  // no control: read from an image and written back
  std::uint8_t LocalID = 1;
  std::uint16_t GlobalID = 1;
  std::uint16_t RatioNumerator = 150;
  std::uint16_t RatioDenominator = 5;

  bool operator==(const TPELDevice&) const = default;
};

// The ratios the page offers.
inline constexpr std::uint16_t kPELRatioNumerators[] = {50, 75, 80, 100, 150, 200, 300, 400, 500};
inline constexpr std::uint16_t kPELRatioDenominators[] = {1, 2, 5, 100};

// The entries a ratio list shows for the current value: the offered values,
// with a value read from an image that is not among them added in its
// place by size, so the page shows what the device holds.
std::vector<std::uint16_t> pelRatioEntries(std::span<const std::uint16_t> offered, std::uint16_t current);

// A port as typed on the page: the number, or 80 when the text is not one.
std::uint16_t pelPortFromText(std::string_view text);

}  // namespace lir
