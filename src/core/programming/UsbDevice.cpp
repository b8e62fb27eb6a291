/*
 * Lists the connected devices with a given vendor and product ID, and later finds one of them
 * again in the library's device list. EnumerateUSBDevices rescans the buses and opens each match
 * just long enough for describe to read its string descriptors through readString. It closes the
 * device before keeping it. findLiveUsbDevice makes no new scan: it walks the records the library
 * holds now and matches them by bus name, file name and IDs, so it relies on an enumeration having
 * run first.
 */
#include "core/programming/UsbDevice.h"

#include <array>
#include <optional>

#include "core/common/Format.h"
#include "core/programming/UsbLibrary.h"
#include "core/programming/UsbModuleException.h"

namespace lir {

namespace {

// The buffer holds this many characters plus a terminating zero.
constexpr int kStringLength = 255;

// libusb 0.1 answers -errno. On Linux it opens a device it may not write
// read-only, and the kernel then refuses every request with EPERM.
constexpr int kNotPermitted = -1;   // -EPERM
constexpr int kAccessDenied = -13;  // -EACCES

struct TStringRead {
  std::optional<std::string> text;
  int code = 0;  // the library's answer when there is no text
};

// A string descriptor, or nothing when the index is 0 or the device does not
// give it.
TStringRead readString(const TUsbApi& api, usb_dev_handle* handle, std::uint8_t index) {
  // Index 0 means the descriptor names no string; the result then has no text and code 0, which
  // describe treats as a plain absence.
  if (index == 0) return {};
  std::array<char, kStringLength + 1> text{};
  const int length = api.GetStringSimple(handle, index, text.data(), kStringLength);
  // A zero or negative length is kept as the code, so -13 from the library comes back as {nullopt,
  // -13}.
  if (length <= 0) return {std::nullopt, length};
  // The length is capped at the buffer size so a larger answer never reads past it.
  return {std::string(text.data(), static_cast<std::size_t>(std::min(length, kStringLength))), 0};
}

bool refusedForAccess(int code) { return code == kNotPermitted || code == kAccessDenied; }

// Reads the strings of an open device; answers false when it is not to be
// listed.
bool describe(const TUsbApi& api, usb_dev_handle* handle, TUSBDevice& device) {
  const TStringRead manufacturer = readString(api, handle, device.Descriptor.iManufacturer);
  if (!manufacturer.text) {
    // Any other failure, including code 0 from a missing string index, drops the device from the
    // list.
    if (!refusedForAccess(manufacturer.code)) return false;
    device.Unusable = "нет прав на запись в устройство: установите правило udev 70-lir-usb.rules "
                      "и подключите устройство заново";
    // Such a device has no strings to show, so it is named by its bus and file names followed by
    // the reason.
    device.Name = sformat("USB %s:%s - %s", device.BusName.c_str(), device.FileName.c_str(), device.Unusable.c_str());
    return true;
  }
  const TStringRead product = readString(api, handle, device.Descriptor.iProduct);
  if (!product.text) return false;
  // A missing serial leaves Serial empty and the device is still listed.
  device.Serial = readString(api, handle, device.Descriptor.iSerialNumber).text.value_or("");
  device.Name = sformat("%s - %s [%s]", manufacturer.text->c_str(), product.text->c_str(), device.Serial.c_str());
  return true;
}

}  // namespace

std::vector<TUSBDevice> EnumerateUSBDevices(const TUsbLibrary& library, std::uint16_t vendorId,
                                            std::uint16_t productId) {
  const TUsbApi& api = library.Api();
  // Both scans must succeed before GetBusses gives a current list.
  if (api.FindBusses() < 0) throw EUSBModuleException("Find busses error.");
  if (api.FindDevices() < 0) throw EUSBModuleException("Find devices error.");
  std::vector<TUSBDevice> devices;
  for (usb_bus* bus = api.GetBusses(); bus != nullptr; bus = bus->next) {
    for (struct usb_device* record = bus->devices; record != nullptr; record = record->next) {
      if (record->descriptor.idVendor != vendorId || record->descriptor.idProduct != productId) continue;
      usb_dev_handle* handle = api.Open(record);
      if (handle == nullptr) continue;
      TUSBDevice device;
      device.Descriptor = record->descriptor;
      device.BusName = bus->dirname;
      device.FileName = record->filename;
      const bool listed = describe(api, handle, device);
      // The handle is closed before the device is kept; the device is opened again later through
      // findLiveUsbDevice.
      api.Close(handle);
      if (listed) devices.push_back(std::move(device));
    }
  }
  return devices;
}

struct usb_device* findLiveUsbDevice(const TUsbLibrary& library, const TUSBDevice& device) {
  for (usb_bus* bus = library.Api().GetBusses(); bus != nullptr; bus = bus->next) {
    // Serial is not compared, so a device that now has another bus or file name is not found.
    if (device.BusName != bus->dirname) continue;
    for (struct usb_device* record = bus->devices; record != nullptr; record = record->next) {
      if (device.FileName == record->filename && record->descriptor.idVendor == device.Descriptor.idVendor &&
          record->descriptor.idProduct == device.Descriptor.idProduct) {
        return record;
      }
    }
  }
  return nullptr;
}

}  // namespace lir
