#pragma once
// How the module programmer reaches its device: the first USB device with
// vendor ID 0x1000 and product ID 0x6666, control transfers on the default
// endpoint only. The programmer's protocol engine talks to this interface,
// so it can be driven without a library.

#include <cstdint>
#include <span>
#include <string>

#include "core/common/SharedLibrary.h"

namespace lir {

inline constexpr std::uint16_t kModuleVendorId = 0x1000;
inline constexpr std::uint16_t kModuleProductId = 0x6666;

enum class TModuleOpenResult {
  Opened,
  BusError,    // the library could not list the buses or devices
  Absent,      // no such device on any bus
  OpenFailed,  // found, but it could not be opened
};

class TModuleUsbPort {
 public:
  virtual ~TModuleUsbPort() = default;

  virtual bool LibraryLoaded() const = 0;
  // The library's file name, as messages name it.
  virtual std::string LibraryName() const = 0;

  // Opens the first matching device (closing a handle still open first).
  virtual TModuleOpenResult Open() = 0;
  virtual bool IsOpen() const = 0;
  // Answers false when the library refused to close the handle; the handle
  // is forgotten either way.
  virtual bool Close() = 0;
  // A control OUT transfer of the bytes; answers the count sent or a
  // negative error.
  virtual int Send(std::span<const std::uint8_t> bytes) = 0;
  // A control IN transfer into the buffer; answers the count received (0:
  // nothing to say) or a negative error.
  virtual int Receive(std::span<std::uint8_t> buffer) = 0;
};

// The port over the libusb 0.1 library, loaded by path at construction and
// unloaded with the port. Entry points are looked up by name at each use; a
// missing one throws EUSBModuleException "Function %s not found in %s.
// Please, update drivers.".
class TModuleLibUsbPort final : public TModuleUsbPort {
 public:
  // The library named by LIR_LIBUSB, else the usual one.
  TModuleLibUsbPort();
  explicit TModuleLibUsbPort(const std::string& path);
  ~TModuleLibUsbPort() override;
  TModuleLibUsbPort(const TModuleLibUsbPort&) = delete;
  TModuleLibUsbPort& operator=(const TModuleLibUsbPort&) = delete;

  bool LibraryLoaded() const override { return library_.isLoaded(); }
  std::string LibraryName() const override { return name_; }
  TModuleOpenResult Open() override;
  bool IsOpen() const override { return handle_ != nullptr; }
  bool Close() override;
  int Send(std::span<const std::uint8_t> bytes) override;
  int Receive(std::span<std::uint8_t> buffer) override;

 private:
  template <typename Fn>
  Fn Entry(const char* name) const;

  SharedLibrary library_;
  std::string name_;
  void* handle_ = nullptr;  // usb_dev_handle*
};

}  // namespace lir
