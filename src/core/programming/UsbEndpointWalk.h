#pragma once
// Which configuration and interface of a device carry the programming
// endpoints: a vendor-specific interface with the bulk endpoints 0x81 (in)
// and 0x02 (out).

#include <usb.h>

#include <cstdint>

namespace lir {

inline constexpr std::uint8_t kReadEndpoint = 0x81;
inline constexpr std::uint8_t kWriteEndpoint = 0x02;

struct TVendorInterface {
  int ConfigurationValue = -1;
  int InterfaceNumber = -1;
  int OutPacketSize = -1;  // wMaxPacketSize of endpoint 0x02

  bool Found() const { return ConfigurationValue >= 0 && InterfaceNumber >= 0 && OutPacketSize >= 1; }
};

// Walks the configurations, their interfaces and alternate settings in order;
// the first vendor-specific setting with endpoint 0x81 ends the walk. Missing
// parts of the tree (null pointers) are skipped.
TVendorInterface findVendorInterface(const struct usb_device& device);

}  // namespace lir
