/*
 * Searches a device's descriptor tree for the vendor-specific interface setting that carries both
 * programming endpoints, giving its configuration value, interface number and out packet size.
 */
#include "core/programming/UsbEndpointWalk.h"

namespace lir {

namespace {
constexpr std::uint8_t kVendorSpecificClass = 0xFF;
}

TVendorInterface findVendorInterface(const struct usb_device& device) {
  TVendorInterface found;
  if (device.config == nullptr) return found;
  for (int c = 0; c < device.descriptor.bNumConfigurations; ++c) {
    const usb_config_descriptor& configuration = device.config[c];
    if (configuration.interface == nullptr) continue;
    for (int i = 0; i < configuration.bNumInterfaces; ++i) {
      const usb_interface& interface = configuration.interface[i];
      if (interface.altsetting == nullptr) continue;
      for (int a = 0; a < interface.num_altsetting; ++a) {
        const usb_interface_descriptor& setting = interface.altsetting[a];
        if (setting.bInterfaceClass != kVendorSpecificClass) continue;
        // Cleared for each vendor setting so a packet size from an earlier setting never mixes
        // with this one's.
        found = {};
        for (int e = 0; setting.endpoint != nullptr && e < setting.bNumEndpoints; ++e) {
          const usb_endpoint_descriptor& endpoint = setting.endpoint[e];
          if (endpoint.bEndpointAddress == kWriteEndpoint) found.OutPacketSize = endpoint.wMaxPacketSize;
          if (endpoint.bEndpointAddress == kReadEndpoint) {
            found.ConfigurationValue = configuration.bConfigurationValue;
            found.InterfaceNumber = setting.bInterfaceNumber;
          }
        }
        // A setting with 0x81 but no 0x02 still ends the walk; its result then fails Found()
        // because OutPacketSize stays -1.
        if (found.ConfigurationValue >= 0) return found;
      }
    }
  }
  // With no setting holding 0x81, ConfigurationValue is still -1 here, so Found() is false.
  return found;
}

}  // namespace lir
