// Binding the USB library by name: the texts of its failures, and that a
// failed binding is never tried again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/programming/UsbLibrary.h"
#include "core/programming/UsbModuleException.h"

namespace lir {
namespace {

// Returns the text of the EUSBModuleException that Load throws, or an empty string when loading
// succeeds. Any other exception passes through to the test.
std::string loadError(TUsbLibrary& library) {
  try {
    library.Load();
  } catch (const EUSBModuleException& e) {
    return e.what();
  }
  return {};
}

TEST(UsbLibrary, MissingFileSaysSoAndIsNotTriedAgain) {
  TUsbLibrary library("/nonexistent/libusb-0.1.so.4");
  const std::string first = loadError(library);
  // rfind with position 0 checks that the text starts with the prefix. "2h" is the error number 2
  // in hex, which is the number whose system text "No such file or directory" is checked next.
  EXPECT_EQ(first.rfind("Library /nonexistent/libusb-0.1.so.4 wasn't loaded.\r\nLast error 2h: ", 0), 0u) << first;
  EXPECT_NE(first.find("No such file or directory"), std::string::npos) << first;
  EXPECT_TRUE(first.ends_with(".\r\nНеобходимо установить драйвер Lib-USB (Velmira_ARM_interface).")) << first;
  // A second Load gives back the same text and does not try the file again.
  EXPECT_EQ(loadError(library), first);
  EXPECT_FALSE(library.IsLoaded());
}

TEST(UsbLibrary, MissingEntryPointsAreListedInTheirOrder) {
  // Any library without the USB exports will do: the transfer-library stand-in.
  TUsbLibrary library(std::string(LIR_STANDIN_DIR) + "/DataExp.so");
  // The missing functions are named in one line, in the fixed order the binding looks them up, not
  // in alphabetical order.
  EXPECT_EQ(loadError(library),
            "Some function not found in DataExp.so: usb_init, usb_open, usb_close, usb_find_busses, "
            "usb_find_devices, usb_get_busses, usb_control_msg, usb_get_string_simple, usb_bulk_write, "
            "usb_bulk_read, usb_claim_interface, usb_release_interface, usb_strerror, usb_set_configuration, "
            "usb_set_debug");
  EXPECT_FALSE(library.IsLoaded());
  // A failed binding leaves the function pointers null.
  EXPECT_EQ(library.Api().Init, nullptr) << "nothing that failed to bind can be called";
}

TEST(UsbLibrary, TheSystemLibraryBindsWithoutAVersion) {
  // Debian's libusb 0.1 has no usb_get_version; the binding does without.
  if (!std::filesystem::exists("/usr/lib/x86_64-linux-gnu/libusb-0.1.so.4")) GTEST_SKIP() << "no libusb 0.1";
  TUsbLibrary library(kUsbLibraryFileName);
  EXPECT_EQ(loadError(library), "");
  EXPECT_TRUE(library.IsLoaded());
  // Loading succeeds even though there is no version entry point; Version() then has no value.
  EXPECT_FALSE(library.Version().has_value());
}

TEST(UsbLibrary, TheEnvironmentNamesAnotherLibrary) {
  ::setenv(kUsbLibraryVariable, "/opt/x/libusbsim.so", 1);
  EXPECT_EQ(defaultUsbLibraryPath(), "/opt/x/libusbsim.so");
  ::setenv(kUsbLibraryVariable, "", 1);
  EXPECT_EQ(defaultUsbLibraryPath(), "libusb-0.1.so.4");
  ::unsetenv(kUsbLibraryVariable);
}

}  // namespace
}  // namespace lir
