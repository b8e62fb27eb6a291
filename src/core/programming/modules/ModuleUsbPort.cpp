/*
 * Opens the programmer's device through libusb 0.1, loaded at run time, and moves bytes with
 * control transfers on endpoint 0. Each entry point is fetched from the library by name through
 * Entry when it is used, so a library lacking one fails only the call that needs it, by throwing.
 * Open picks the device and Close drops the handle. While no handle is held, Send and Receive do
 * nothing and answer -1.
 */
#include "core/programming/modules/ModuleUsbPort.h"

#include <usb.h>

#include <climits>

#include "core/common/Format.h"
#include "core/programming/UsbLibrary.h"
#include "core/programming/UsbModuleException.h"

namespace lir {
namespace {

// One Send or Receive can hold its caller for up to five seconds.
constexpr int kTimeoutMs = 5000;
constexpr int kRequestTypeOut = 0x40;
constexpr int kRequestTypeIn = 0xC0;

std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TModuleLibUsbPort::TModuleLibUsbPort() : TModuleLibUsbPort(defaultUsbLibraryPath()) {}

TModuleLibUsbPort::TModuleLibUsbPort(const std::string& path) : library_(path), name_(baseName(path)) {
  if (!library_.isLoaded()) return;
  // A library without usb_init is loaded but useless; the first call says so.
  if (const auto init = library_.function<decltype(&::usb_init)>("usb_init")) init();
}

TModuleLibUsbPort::~TModuleLibUsbPort() {
  try {
    Close();
  } catch (const EUSBModuleException&) {
    // Nothing to close with: the handle goes with the library.
  }
}

template <typename Fn>
Fn TModuleLibUsbPort::Entry(const char* name) const {
  const Fn entry = library_.function<Fn>(name);
  if (entry == nullptr) {
    throw EUSBModuleException(sformat("Function %s not found in %s. Please, update drivers.", name, name_.c_str()));
  }
  return entry;
}

TModuleOpenResult TModuleLibUsbPort::Open() {
  // Closing first means a second Open never leaks the earlier handle.
  Close();
  if (Entry<decltype(&::usb_find_busses)>("usb_find_busses")() < 0 ||
      Entry<decltype(&::usb_find_devices)>("usb_find_devices")() < 0) {
    return TModuleOpenResult::BusError;
  }
  // The search stops at the first device with the module's vendor and product IDs. If that one
  // cannot be opened the answer is OpenFailed, and later matches are not tried.
  for (usb_bus* bus = Entry<decltype(&::usb_get_busses)>("usb_get_busses")(); bus != nullptr; bus = bus->next) {
    for (struct usb_device* device = bus->devices; device != nullptr; device = device->next) {
      if (device->descriptor.idVendor != kModuleVendorId || device->descriptor.idProduct != kModuleProductId) continue;
      handle_ = Entry<decltype(&::usb_open)>("usb_open")(device);
      return handle_ != nullptr ? TModuleOpenResult::Opened : TModuleOpenResult::OpenFailed;
    }
  }
  return TModuleOpenResult::Absent;
}

bool TModuleLibUsbPort::Close() {
  if (handle_ == nullptr) return true;
  // The handle is cleared before usb_close is looked up. Even if the lookup throws or the library
  // refuses, IsOpen turns false and the destructor does not try again.
  void* handle = handle_;
  handle_ = nullptr;
  return Entry<decltype(&::usb_close)>("usb_close")(static_cast<usb_dev_handle*>(handle)) >= 0;
}

int TModuleLibUsbPort::Send(std::span<const std::uint8_t> bytes) {
  if (handle_ == nullptr) return -1;
  // The library takes a writable pointer for both directions but does not
  // write through it on an OUT transfer.
  auto* data = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  // Request, value and index are all 0. The library's byte count, or its negative error, is passed
  // on as is.
  return Entry<decltype(&::usb_control_msg)>("usb_control_msg")(static_cast<usb_dev_handle*>(handle_), kRequestTypeOut,
                                                                0, 0, 0, data, static_cast<int>(bytes.size()),
                                                                kTimeoutMs);
}

int TModuleLibUsbPort::Receive(std::span<std::uint8_t> buffer) {
  if (handle_ == nullptr) return -1;
  const int received = Entry<decltype(&::usb_control_msg)>("usb_control_msg")(
      static_cast<usb_dev_handle*>(handle_), kRequestTypeIn, 0, 0, 0, reinterpret_cast<char*>(buffer.data()),
      static_cast<int>(buffer.size()), kTimeoutMs);
  // A library that reports more than the buffer holds is not believed.
  return received > static_cast<int>(buffer.size()) ? -1 : received;
}

}  // namespace lir
