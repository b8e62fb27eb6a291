/*
 * Loads the USB library by path at run time, binds its entry points into a TUsbApi table and
 * initialises it, all at most once per TUsbLibrary. Load runs Bind, Init and SetDebug under a once
 * flag and records either success or the failure text. Api and Version are meaningful only after a
 * successful Load. sharedUsbLibrary gives the single instance the program uses.
 */
#include "core/programming/UsbLibrary.h"

#include <cerrno>
#include <cstdlib>
#include <span>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/programming/UsbModuleException.h"

namespace lir {

std::string defaultUsbLibraryPath() {
  const char* named = std::getenv(kUsbLibraryVariable);
  return named != nullptr && *named != '\0' ? std::string(named) : std::string(kUsbLibraryFileName);
}

TUsbLibrary::TUsbLibrary(std::string path) : path_(std::move(path)) {}

std::string TUsbLibrary::FileName() const {
  const auto slash = path_.find_last_of('/');
  // For "/opt/lib/libusb.so" this gives "libusb.so"; a path without a slash is returned whole.
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void TUsbLibrary::Load() {
  // The body runs on the first call only; concurrent callers wait for it, and later callers see
  // loaded_ or failure_ as it left them.
  std::call_once(once_, [this] {
    try {
      Bind();
      api_.Init();
      api_.SetDebug(0);
      loaded_ = true;
    } catch (const EUSBModuleException& e) {
      failure_ = e.what();
    }
  });
  if (!loaded_) throw EUSBModuleException(failure_);
}

void TUsbLibrary::Bind() {
  // Cleared so the code reported below comes from this load attempt.
  errno = 0;
  library_ = SharedLibrary(path_);
  if (!library_.isLoaded()) {
    const int code = errno;
    throw EUSBModuleException(
        sformat("Library %s wasn't loaded.\r\nLast error %xh: %s.\r\nНеобходимо установить драйвер Lib-USB "
                "(Velmira_ARM_interface).",
                path_.c_str(), static_cast<unsigned>(code), library_.errorText().c_str()));
  }
  std::string missing;
  // The pointer type comes from the table field, so each name is looked up with the signature it
  // is stored as; missing required names are joined, e.g. "usb_open, usb_close".
  const auto bind = [&](const char* name, auto& entry, bool required) {
    entry = library_.function<std::remove_reference_t<decltype(entry)>>(name);
    if (entry == nullptr && required) missing += (missing.empty() ? "" : ", ") + std::string(name);
  };
  bind("usb_get_version", api_.GetVersion, false);
  bind("usb_init", api_.Init, true);
  bind("usb_open", api_.Open, true);
  bind("usb_close", api_.Close, true);
  bind("usb_find_busses", api_.FindBusses, true);
  bind("usb_find_devices", api_.FindDevices, true);
  bind("usb_get_busses", api_.GetBusses, true);
  bind("usb_control_msg", api_.ControlMsg, true);
  bind("usb_get_string_simple", api_.GetStringSimple, true);
  bind("usb_bulk_write", api_.BulkWrite, true);
  bind("usb_bulk_read", api_.BulkRead, true);
  bind("usb_claim_interface", api_.ClaimInterface, true);
  bind("usb_release_interface", api_.ReleaseInterface, true);
  bind("usb_strerror", api_.StrError, true);
  bind("usb_set_configuration", api_.SetConfiguration, true);
  bind("usb_set_debug", api_.SetDebug, true);
  if (!missing.empty()) {
    // The table is reset and the library unloaded so no pointer into an unloaded library remains.
    api_ = {};
    library_.unload();
    throw EUSBModuleException("Some function not found in " + FileName() + ": " + missing);
  }
}

std::optional<TUsbVersion> TUsbLibrary::Version() const {
  if (!loaded_ || api_.GetVersion == nullptr) return std::nullopt;
  const void* record = api_.GetVersion();
  if (record == nullptr) return std::nullopt;
  // The record is read as four 32-bit integers in Major, Minor, Micro, Nano order.
  ByteReader in(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(record), 16));
  TUsbVersion version;
  version.Major = in.i32();
  version.Minor = in.i32();
  version.Micro = in.i32();
  version.Nano = in.i32();
  return version;
}

TUsbLibrary& sharedUsbLibrary() {
  // Built on first use with the default path; it is not loaded until Load is called.
  static TUsbLibrary library;
  return library;
}

}  // namespace lir
