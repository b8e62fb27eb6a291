#pragma once
// The USB library (libusb, 0.1 API), bound at run time by name. The program
// is never linked against it: without it (or with a stand-in in its place) the
// rest of the program works, and programming over USB says what is missing.
// <usb.h> is used for the library's types only.

#include <usb.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "core/common/SharedLibrary.h"

namespace lir {

// The library the program looks for, unless the environment names another.
inline constexpr const char* kUsbLibraryFileName = "libusb-0.1.so.4";
inline constexpr const char* kUsbLibraryVariable = "LIR_LIBUSB";

// The file named by LIR_LIBUSB when it is set and not empty, else the usual
// library name (found by the system loader).
std::string defaultUsbLibraryPath();

// The entry points, in the order they are bound. Where a library lacks
// usb_get_version (Debian's does), GetVersion is null.
struct TUsbApi {
  // Answers a record whose first four 32-bit integers are the version.
  const void* (*GetVersion)() = nullptr;
  decltype(&::usb_init) Init = nullptr;
  decltype(&::usb_open) Open = nullptr;
  decltype(&::usb_close) Close = nullptr;
  decltype(&::usb_find_busses) FindBusses = nullptr;
  decltype(&::usb_find_devices) FindDevices = nullptr;
  decltype(&::usb_get_busses) GetBusses = nullptr;
  decltype(&::usb_control_msg) ControlMsg = nullptr;
  decltype(&::usb_get_string_simple) GetStringSimple = nullptr;
  decltype(&::usb_bulk_write) BulkWrite = nullptr;
  decltype(&::usb_bulk_read) BulkRead = nullptr;
  decltype(&::usb_claim_interface) ClaimInterface = nullptr;
  decltype(&::usb_release_interface) ReleaseInterface = nullptr;
  decltype(&::usb_strerror) StrError = nullptr;
  decltype(&::usb_set_configuration) SetConfiguration = nullptr;
  decltype(&::usb_set_debug) SetDebug = nullptr;
};

struct TUsbVersion {
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Micro = 0;
  std::int32_t Nano = 0;
};

class TUsbLibrary {
 public:
  explicit TUsbLibrary(std::string path = defaultUsbLibraryPath());
  TUsbLibrary(const TUsbLibrary&) = delete;
  TUsbLibrary& operator=(const TUsbLibrary&) = delete;

  // Loads and binds the library and initialises it; nothing when it already
  // is. Throws EUSBModuleException on failure, and once it failed it is not
  // tried again: every later call throws the same text, and no entry point
  // is ever called.
  void Load();
  bool IsLoaded() const { return loaded_; }

  // The bound entry points; only after a successful Load.
  const TUsbApi& Api() const { return api_; }
  // The library's version, when it reports one.
  std::optional<TUsbVersion> Version() const;

  const std::string& Path() const { return path_; }
  // The file's name without its folder, as messages name it.
  std::string FileName() const;

 private:
  void Bind();

  std::string path_;
  SharedLibrary library_;
  TUsbApi api_;
  std::once_flag once_;
  bool loaded_ = false;
  std::string failure_;
};

// The library the programming window uses, one for the whole run.
TUsbLibrary& sharedUsbLibrary();

}  // namespace lir
