#pragma once
// A device found by the enumeration, as the programming window lists it.

#include <usb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lir {

struct TUSBDevice {
  // The device descriptor as the enumeration read it.
  usb_device_descriptor Descriptor{};
  // Where the library found it. The library frees its device records when it
  // enumerates again, so the record is looked up afresh by these names when
  // the device is opened rather than kept.
  std::string BusName;
  std::string FileName;
  // "%s - %s [%s]" of the manufacturer, product and serial strings.
  std::string Name;
  // Empty when the device has none; finds the same device again after it
  // restarted.
  std::string Serial;
  // Why the device cannot be used (no write access), empty when it can. Such
  // a device is listed under its bus and device numbers with this reason, so
  // the user learns why the device cannot be connected.
  std::string Unusable;
};

class TUsbLibrary;

// The devices with the vendor and product ID, in bus order. A device that
// cannot be opened or lacks its manufacturer or product string is not listed;
// one the library could open only for reading (its requests refused with
// EPERM or EACCES) is listed with Unusable set.
// Throws EUSBModuleException "Find busses error." / "Find devices error.".
std::vector<TUSBDevice> EnumerateUSBDevices(const TUsbLibrary& library, std::uint16_t vendorId,
                                            std::uint16_t productId);

// The library's present record of the device, or null when it is gone.
struct usb_device* findLiveUsbDevice(const TUsbLibrary& library, const TUSBDevice& device);

}  // namespace lir
