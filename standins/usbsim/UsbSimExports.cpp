// The libusb 0.1 API over simulated devices, and the simulator's control
// interface (UsbSimControl.h). One bus, "001", holds the devices that are
// present; each (re)appearance gets a new device number, as on a real bus.
//
// The simulator is strict where a real driver or device would be, or where
// misuse would crash a real program: a transfer on a closed handle, closing a
// handle while a transfer on it is still running, a bulk write that was not
// announced by its vendor request or is larger than the endpoint takes,
// releasing an interface that was never claimed. Each is counted as a
// violation and refused.

#include <usb.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "standins/usbsim/SimDevice.h"
#include "standins/usbsim/SimStateFile.h"
#include "standins/usbsim/UsbSimControl.h"

// Gives the libusb 0.1 entry points C linkage and default visibility, so a program linked against
// that API finds them in this library.
#define USBSIM_EXPORT extern "C" __attribute__((visibility("default")))

// usb.h also names a function usb_device, so the record's type needs its tag.
using TDeviceRecord = struct usb_device;

// Records which device (by id) and which of its appearances the handle was opened on, so a handle
// from before an unplug or restart keeps failing with kNoDevice even after the device is back.
struct usb_dev_handle {
  int Device = 0;
  std::uint64_t Appearance = 0;
  bool Claimed = false;
  bool Closed = false;
  int Active = 0;      // transfers in progress on the handle
  // Set by the vendor request 0x40/3/2 and cleared by the next bulk write, whose size must equal
  // it; -1 means no announcement is pending.
  int Announced = -1;  // the length the last vendor request announced
};

// The libusb 0.1 global bus list; it stays null until usb_find_busses points it at the single bus.
__attribute__((visibility("default"))) usb_bus* usb_busses = nullptr;

namespace lir::usbsim {
namespace {

constexpr int kNoDevice = -19;
constexpr int kBadHandle = -9;
constexpr int kStall = -32;
constexpr int kInvalid = -22;
constexpr int kTimedOut = -110;
constexpr int kBusy = -16;
constexpr int kNotPermitted = -1;  // -EPERM: the handle was opened read-only

// All simulator state, guarded by one mutex that every export holds for its whole run.
// usb_bulk_read waits on Changed, which is notified by close, bulk write, plug, unplug, fault
// injection and reset.
struct TState {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::vector<std::unique_ptr<TSimDevice>> Devices;
  bool Controlled = false;  // the control interface took over: no scenario
  // loadScenario runs at most once, and never once a control call has set Controlled.
  bool ScenarioLoaded = false;
  usb_bus Bus{};
  bool BusFound = false;
  // Bus records of the present devices, keyed by device id so they list in the order devices were
  // added; RecordAppearance notes the appearance each record was made for.
  std::map<int, struct usb_device*> Records;
  std::map<int, std::uint64_t> RecordAppearance;
  // Handles are never freed, even after close, so checkHandle can recognise a stale pointer and
  // count its use as a violation.
  std::vector<std::unique_ptr<usb_dev_handle>> Handles;
  int NextDeviceNumber = 1;
  int Violations = 0;
  std::string LastViolation;
  std::string StatePath;
  TStoredDevices Stored;
};

// A function-local static, so the state is built on first use by any export.
TState& state() {
  static TState s;
  return s;
}

// Called with the mutex held; it counts the misuse, keeps its text for usbsim_last_violation and
// prints it to stderr.
void violation(const std::string& what) {
  ++state().Violations;
  state().LastViolation = what;
  std::fprintf(stderr, "usbsim: violation: %s\n", what.c_str());
}

// Ids are 1-based positions in Devices; 0 or an id out of range gives null, which is what a handle
// detached by usbsim_reset (Device 0) runs into.
TSimDevice* deviceById(int id) {
  auto& devices = state().Devices;
  return id >= 1 && static_cast<std::size_t>(id) <= devices.size() ? devices[static_cast<std::size_t>(id) - 1].get()
                                                                    : nullptr;
}

// The id is the device's position in Devices, so ids stay meaningful only until usbsim_reset
// clears the list. A serial found in the state file restores the configuration and entry point,
// and its program is resized to ProgramSize, trimmed or padded with 0xFF.
int addDevice(const TSimDescription& description) {
  TState& s = state();
  const int id = static_cast<int>(s.Devices.size()) + 1;
  auto device = std::make_unique<TSimDevice>(id, description);
  if (const auto stored = s.Stored.find(description.Serial); stored != s.Stored.end()) {
    device->RestoreConfig(stored->second.Config);
    Bytes program = stored->second.Program;
    program.resize(description.ProgramSize, 0xFF);
    device->ProgramMemory() = program;
    device->SetEntryPoint(stored->second.EntryPoint);
  }
  s.Devices.push_back(std::move(device));
  return id;
}

// Without LIR_USBSIM_SCENARIO it adds one default device. Otherwise each non-empty line not
// starting with '#' is a description; a bad line is reported and skipped, and a file that cannot
// be read leaves the bus empty.
void loadScenario() {
  TState& s = state();
  if (s.ScenarioLoaded || s.Controlled) return;
  s.ScenarioLoaded = true;
  s.StatePath = stateFilePath();
  s.Stored = loadStateFile(s.StatePath);
  const char* scenario = std::getenv("LIR_USBSIM_SCENARIO");
  if (scenario == nullptr || *scenario == '\0') {
    addDevice(TSimDescription{});
    return;
  }
  std::ifstream in(scenario);
  if (!in) std::fprintf(stderr, "usbsim: cannot read the scenario %s\n", scenario);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (const auto description = parseDescription(line)) {
      addDevice(*description);
    } else {
      std::fprintf(stderr, "usbsim: bad device line: %s\n", line.c_str());
    }
  }
}

// Copies every dirty device into Stored and writes the file only when at least one device changed.
// Records of serials not added this run stay in Stored and are written back as they were.
void saveDirty() {
  TState& s = state();
  bool any = false;
  for (const auto& device : s.Devices) {
    if (!device->Dirty()) continue;
    TStoredDevice& stored = s.Stored[device->Serial()];
    stored.EntryPoint = static_cast<std::int32_t>(device->EntryPoint());
    stored.Config = device->StoredConfig();
    stored.Program = device->ProgramMemory();
    device->Saved();
    any = true;
  }
  if (!any) return;
  if (const std::string error = saveStateFile(s.StatePath, s.Stored); !error.empty()) {
    std::fprintf(stderr, "usbsim: state file %s: %s\n", s.StatePath.c_str(), error.c_str());
  }
}

// Frees what makeRecord allocated; a record made with no_config has a null config, and only the
// record itself is deleted.
void freeRecord(struct usb_device* record) {
  if (record->config != nullptr) {
    usb_interface_descriptor* setting = record->config->interface->altsetting;
    delete[] setting->endpoint;
    delete setting;
    delete record->config->interface;
    delete record->config;
  }
  delete record;
}

// Each call takes the next device number, so a device that reappears is listed under a new file
// name. String indexes 1, 2 and 3 match stringOf, and an empty string gets index 0.
struct usb_device* makeRecord(const TSimDevice& device) {
  const TSimDescription& d = device.Description();
  auto* record = new TDeviceRecord{};
  std::snprintf(record->filename, sizeof record->filename, "%03d", state().NextDeviceNumber);
  record->devnum = static_cast<std::uint8_t>(state().NextDeviceNumber++);
  record->bus = &state().Bus;
  usb_device_descriptor& descriptor = record->descriptor;
  descriptor.bLength = USB_DT_DEVICE_SIZE;
  descriptor.bDescriptorType = USB_DT_DEVICE;
  descriptor.bcdUSB = 0x0200;
  descriptor.bMaxPacketSize0 = 64;
  descriptor.idVendor = d.VendorId;
  descriptor.idProduct = d.ProductId;
  descriptor.iManufacturer = d.Manufacturer.empty() ? 0 : 1;
  descriptor.iProduct = d.Product.empty() ? 0 : 2;
  descriptor.iSerialNumber = device.Serial().empty() ? 0 : 3;
  descriptor.bNumConfigurations = 1;
  if (d.NoConfigTree) return record;

  const int endpoints = (d.EndpointIn ? 1 : 0) + (d.EndpointOut ? 1 : 0);
  auto* setting = new usb_interface_descriptor{};
  setting->bLength = USB_DT_INTERFACE_SIZE;
  setting->bDescriptorType = USB_DT_INTERFACE;
  setting->bNumEndpoints = static_cast<std::uint8_t>(endpoints);
  setting->bInterfaceClass = d.InterfaceClass;
  // At least one element is allocated even with no endpoints, so endpoint is never null and the
  // delete[] in freeRecord always has an array to free.
  setting->endpoint = new usb_endpoint_descriptor[static_cast<std::size_t>(std::max(endpoints, 1))]{};
  int e = 0;
  if (d.EndpointIn) {
    setting->endpoint[e].bEndpointAddress = 0x81;
    setting->endpoint[e].bmAttributes = USB_ENDPOINT_TYPE_BULK;
    setting->endpoint[e++].wMaxPacketSize = 64;
  }
  if (d.EndpointOut) {
    setting->endpoint[e].bEndpointAddress = 0x02;
    setting->endpoint[e].bmAttributes = USB_ENDPOINT_TYPE_BULK;
    setting->endpoint[e].wMaxPacketSize = d.OutPacket;
  }
  auto* interface = new usb_interface{};
  interface->altsetting = setting;
  interface->num_altsetting = 1;
  auto* config = new usb_config_descriptor{};
  config->bLength = USB_DT_CONFIG_SIZE;
  config->bDescriptorType = USB_DT_CONFIG;
  config->bNumInterfaces = 1;
  config->bConfigurationValue = 1;
  config->interface = interface;
  record->config = config;
  return record;
}

// Brings the bus's device list up to date; answers the number of changes.
int refreshDevices() {
  TState& s = state();
  const Clock::time_point now = Clock::now();
  int changes = 0;
  for (const auto& device : s.Devices) {
    const int id = device->Id();
    const bool present = device->Present(now);
    const auto record = s.Records.find(id);
    // A record made for an earlier appearance, as after a restart or re-plug, is freed and rebuilt
    // below under a new device number, which counts as two changes.
    const bool current = record != s.Records.end() && s.RecordAppearance[id] == device->Appearance();
    if (record != s.Records.end() && (!present || !current)) {
      freeRecord(record->second);
      s.Records.erase(record);
      ++changes;
    }
    // A device that is absent now gets no record; when it comes back, a later refresh adds one.
    if (present && s.Records.find(id) == s.Records.end()) {
      s.Records[id] = makeRecord(*device);
      s.RecordAppearance[id] = device->Appearance();
      ++changes;
    }
  }
  // The list in the order the devices were added, as a bus lists its ports.
  struct usb_device* previous = nullptr;
  // The list is relinked from scratch on every call, since records may have been freed or added
  // anywhere in it.
  s.Bus.devices = nullptr;
  for (const auto& [id, record] : s.Records) {
    record->prev = previous;
    record->next = nullptr;
    if (previous != nullptr) {
      previous->next = record;
    } else {
      s.Bus.devices = record;
    }
    previous = record;
  }
  return changes;
}

// Whether the handle may be used now; answers 0, or the code to give back.
int checkHandle(usb_dev_handle* handle, const char* call, TSimDevice*& device, bool needsClaim) {
  TState& s = state();
  // The pointer is dereferenced only after it is found among the handles this library gave out.
  const bool known = std::any_of(s.Handles.begin(), s.Handles.end(),
                                 [handle](const auto& h) { return h.get() == handle; });
  if (!known) {
    violation(std::string(call) + " with a handle the library never gave");
    return kBadHandle;
  }
  if (handle->Closed) {
    violation(std::string(call) + " on a closed handle");
    return kBadHandle;
  }
  device = deviceById(handle->Device);
  // Misuse of the handle is a violation, while a missing, absent or reappeared device only answers
  // a code, as a real unplug would.
  if (device == nullptr) return kNoDevice;
  // An absent device answers the code it was lost with (-19 unless its unplug gave another).
  if (!device->Present(Clock::now())) return device->LostCode();
  if (device->Appearance() != handle->Appearance) return kNoDevice;
  // A read-only device still opens; every request on the handle is then refused here.
  if (device->Description().ReadOnly) return kNotPermitted;
  if (needsClaim && !handle->Claimed) {
    violation(std::string(call) + " without a claimed interface");
    return kInvalid;
  }
  return 0;
}

// The indexes match those makeRecord writes into the descriptor; any other index answers null,
// which the caller turns into kStall.
const char* stringOf(const TSimDevice& device, int index) {
  switch (index) {
    case 1: return device.Description().Manufacturer.c_str();
    case 2: return device.Description().Product.c_str();
    case 3: return device.Serial().c_str();
    default: return nullptr;
  }
}

}  // namespace
}  // namespace lir::usbsim

using namespace lir::usbsim;

// ---- libusb 0.1 ---------------------------------------------------------

USBSIM_EXPORT void usb_init(void) {
  std::lock_guard lock(state().Mutex);
  loadScenario();
}

USBSIM_EXPORT void usb_set_debug(int) {}

USBSIM_EXPORT int usb_find_busses(void) {
  std::lock_guard lock(state().Mutex);
  loadScenario();
  TState& s = state();
  // Only the first call reports the bus as new (1); later calls find no change and answer 0.
  if (s.BusFound) return 0;
  s.BusFound = true;
  std::snprintf(s.Bus.dirname, sizeof s.Bus.dirname, "001");
  usb_busses = &s.Bus;
  return 1;
}

USBSIM_EXPORT int usb_find_devices(void) {
  std::lock_guard lock(state().Mutex);
  // Before usb_find_busses there is no bus, so nothing is listed and no change is reported.
  if (!state().BusFound) return 0;
  return refreshDevices();
}

USBSIM_EXPORT struct usb_bus* usb_get_busses(void) {
  std::lock_guard lock(state().Mutex);
  return state().BusFound ? &state().Bus : nullptr;
}

// The device must be present, and the record must be for its current appearance; an active
// open_fail uses one count and answers null.
USBSIM_EXPORT usb_dev_handle* usb_open(struct usb_device* dev) {
  std::lock_guard lock(state().Mutex);
  TState& s = state();
  if (dev == nullptr) return nullptr;
  // Found by its file name, as the real library opens the device's node.
  for (const auto& [id, record] : s.Records) {
    if (std::strcmp(record->filename, dev->filename) != 0) continue;
    TSimDevice* device = deviceById(id);
    if (!device->Present(Clock::now()) || s.RecordAppearance[id] != device->Appearance()) return nullptr;
    if (device->TakeFault("open_fail")) return nullptr;
    ++device->Counters()["opens"];
    auto handle = std::make_unique<usb_dev_handle>();
    handle->Device = id;
    handle->Appearance = device->Appearance();
    s.Handles.push_back(std::move(handle));
    return s.Handles.back().get();
  }
  return nullptr;
}

// Closing during a read is a violation but still closes the handle; the notify wakes the waiting
// read, which then fails its own handle check with kBadHandle.
USBSIM_EXPORT int usb_close(usb_dev_handle* dev) {
  std::lock_guard lock(state().Mutex);
  TState& s = state();
  const bool known = std::any_of(s.Handles.begin(), s.Handles.end(), [dev](const auto& h) { return h.get() == dev; });
  if (!known || dev->Closed) {
    violation("usb_close of a handle that is not open");
    return kBadHandle;
  }
  if (dev->Active > 0) violation("usb_close while a transfer on the handle is in progress");
  // Closing without releasing is allowed, but it is counted under closed_while_claimed.
  if (dev->Claimed) ++deviceById(dev->Device)->Counters()["closed_while_claimed"];
  dev->Closed = true;
  s.Changed.notify_all();
  return 0;
}

// Copies at most buflen - 1 bytes and always ends them with a zero; an empty string, an unknown
// index or no buffer answers kStall.
USBSIM_EXPORT int usb_get_string_simple(usb_dev_handle* dev, int index, char* buf, size_t buflen) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = nullptr;
  if (const int code = checkHandle(dev, "usb_get_string_simple", device, false); code != 0) return code;
  const char* text = stringOf(*device, index);
  if (text == nullptr || *text == '\0' || buf == nullptr || buflen == 0) return kStall;
  const std::size_t length = std::min(std::strlen(text), buflen - 1);
  std::memcpy(buf, text, length);
  buf[length] = '\0';
  return static_cast<int>(length);
}

// The language argument is ignored; the text is the same as from the simple form.
USBSIM_EXPORT int usb_get_string(usb_dev_handle* dev, int index, int, char* buf, size_t buflen) {
  return usb_get_string_simple(dev, index, buf, buflen);
}

USBSIM_EXPORT int usb_set_configuration(usb_dev_handle* dev, int configuration) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = nullptr;
  if (const int code = checkHandle(dev, "usb_set_configuration", device, false); code != 0) return code;
  // Only configuration 1 exists.
  return configuration == 1 ? 0 : kInvalid;
}

USBSIM_EXPORT int usb_claim_interface(usb_dev_handle* dev, int interface) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = nullptr;
  if (const int code = checkHandle(dev, "usb_claim_interface", device, false); code != 0) return code;
  // claim_fail is checked before the interface number, so it uses a count even on a request for
  // the wrong interface.
  if (device->TakeFault("claim_fail")) return kBusy;
  if (interface != 0) return -2;
  dev->Claimed = true;
  ++device->Counters()["claims"];
  return 0;
}

// Uses its own check rather than checkHandle, so an interface can still be released after the
// device was unplugged or reappeared.
USBSIM_EXPORT int usb_release_interface(usb_dev_handle* dev, int interface) {
  std::lock_guard lock(state().Mutex);
  TState& s = state();
  const bool known = std::any_of(s.Handles.begin(), s.Handles.end(), [dev](const auto& h) { return h.get() == dev; });
  if (!known || dev->Closed) {
    violation("usb_release_interface on a handle that is not open");
    return kBadHandle;
  }
  if (!dev->Claimed || interface != 0) {
    violation("usb_release_interface of an interface that was not claimed");
    return kInvalid;
  }
  dev->Claimed = false;
  return 0;
}

// Four cases: a module's frame transfer, the announcement of the next bulk write's length (type
// 0x40, request 3, value 2, length in index), one zero-length 0xC0 request 2 that is accepted and
// does nothing, and everything else, which is counted as unknown and stalls.
USBSIM_EXPORT int usb_control_msg(usb_dev_handle* dev, int requesttype, int request, int value, int index,
                                  char* bytes, int size, int) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = nullptr;
  if (const int code = checkHandle(dev, "usb_control_msg", device, false); code != 0) return code;
  // A module device's frames: vendor request 0 both ways, value and index 0.
  if (device->Description().Kind == TSimKind::Module && request == 0 && value == 0 && index == 0 &&
      (requesttype == 0x40 || requesttype == 0xC0)) {
    if (size < 0 || (size > 0 && bytes == nullptr)) return kInvalid;
    int code = 0;
    if (requesttype == 0x40) {
      if (device->TakeFault("write_error", &code)) return code;
      device->ModuleReceive(std::span(reinterpret_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(size)));
      // Saved after each write transfer, so a frame that changed memory reaches the state file
      // even if the program never closes the handle.
      saveDirty();
      return size;
    }
    if (device->TakeFault("read_error", &code)) return code;
    // With nothing queued the read answers 0, which tells the host the module has nothing to say
    // yet.
    const Bytes out = device->ModuleSend(static_cast<std::size_t>(size));
    if (!out.empty()) std::memcpy(bytes, out.data(), out.size());
    return static_cast<int>(out.size());
  }
  if (requesttype == 0x40 && request == 3 && value == 2 && size == 0) {
    // The announcement is only remembered here; the next usb_bulk_write checks it and clears it.
    dev->Announced = index;
    return 0;
  }
  if (requesttype == 0xC0 && request == 2 && value == 0x81 && index == 0x400 && size == 0) return 0;
  ++device->Counters()["unknown_requests"];
  return kStall;
}

USBSIM_EXPORT int usb_bulk_write(usb_dev_handle* dev, int ep, const char* bytes, int size, int) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = nullptr;
  if (const int code = checkHandle(dev, "usb_bulk_write", device, true); code != 0) return code;
  // The announcement is cleared before any check, so even a refused write needs a fresh one:
  // announcing 64 and writing 63 is a violation, and the following write is compared with -1.
  const int announced = std::exchange(dev->Announced, -1);
  if (ep != 0x02 || !device->Description().EndpointOut || bytes == nullptr || size < 0) return kInvalid;
  if (announced != size) {
    violation("a bulk write of " + std::to_string(size) + " bytes announced as " + std::to_string(announced));
    return kStall;
  }
  // A write may not exceed the endpoint's wMaxPacketSize (out_packet), so the host must split a
  // larger packet into separately announced writes.
  if (size > device->Description().OutPacket) {
    violation("a bulk write of " + std::to_string(size) + " bytes to an endpoint of " +
              std::to_string(device->Description().OutPacket));
    return kStall;
  }
  int code = 0;
  if (device->TakeFault("write_error", &code)) return code;
  // short_writes reports one byte fewer than asked (0 for an empty write) and passes nothing to
  // the device.
  if (device->TakeFault("short_writes")) return std::max(size - 1, 0);
  device->Receive(std::span(reinterpret_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(size)),
                  Clock::now());
  saveDirty();
  state().Changed.notify_all();
  return size;
}

// Waits until the device has output, the handle or device goes away, or the timeout passes; a
// timeout of 0 or less waits 1 ms. Active marks the read as in progress for usb_close, and every
// return after the increment takes it back.
USBSIM_EXPORT int usb_bulk_read(usb_dev_handle* dev, int ep, char* bytes, int size, int timeout) {
  std::unique_lock lock(state().Mutex);
  TSimDevice* device = nullptr;
  if (const int code = checkHandle(dev, "usb_bulk_read", device, true); code != 0) return code;
  if (ep != 0x81 || !device->Description().EndpointIn || bytes == nullptr || size <= 0) return kInvalid;
  int code = 0;
  if (device->TakeFault("read_error", &code)) return code;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout, 1));
  ++dev->Active;
  for (;;) {
    TSimDevice* now = nullptr;
    // Checked again on each pass because the mutex is released while waiting: a close, unplug or
    // reset during the wait ends the read with this check's code.
    if (const int gone = checkHandle(dev, "usb_bulk_read", now, true); gone != 0) {
      --dev->Active;
      return gone;
    }
    const Clock::time_point at = Clock::now();
    // The current time is passed in because polls and late replies come due only when the device
    // is asked.
    if (device->HasOutput(at)) {
      const Bytes out = device->Send(static_cast<std::size_t>(size), at);
      --dev->Active;
      std::memcpy(bytes, out.data(), out.size());
      return static_cast<int>(out.size());
    }
    if (at >= deadline) {
      --dev->Active;
      return kTimedOut;
    }
    // Wakes at the deadline or at the device's next timed event, whichever comes first, or sooner
    // when another call notifies Changed.
    state().Changed.wait_until(lock, std::min(deadline, device->NextEvent(at)));
  }
}

USBSIM_EXPORT char* usb_strerror(void) {
  static char text[] = "usbsim: see the simulator's messages on stderr";
  return text;
}

// Looks up the record by the handle's device id without checking the handle; it answers null once
// the device has no record on the bus.
USBSIM_EXPORT struct usb_device* usb_device(usb_dev_handle* dev) {
  std::lock_guard lock(state().Mutex);
  if (dev == nullptr) return nullptr;
  const auto record = state().Records.find(dev->Device);
  return record == state().Records.end() ? nullptr : record->second;
}

// The version record of the Windows library: the library's version, then the
// driver's, four 32-bit numbers each.
USBSIM_EXPORT const void* usb_get_version(void) {
  static const std::int32_t version[8] = {0, 1, 12, 2, 0, 1, 12, 2};
  return version;
}

// The rest of the API: nothing the programming protocol uses.
USBSIM_EXPORT int usb_get_descriptor_by_endpoint(usb_dev_handle*, int, unsigned char, unsigned char, void*, int) {
  return kStall;
}
USBSIM_EXPORT int usb_get_descriptor(usb_dev_handle*, unsigned char, unsigned char, void*, int) { return kStall; }
USBSIM_EXPORT int usb_interrupt_write(usb_dev_handle*, int, const char*, int, int) { return kStall; }
USBSIM_EXPORT int usb_interrupt_read(usb_dev_handle*, int, char*, int, int) { return kStall; }
USBSIM_EXPORT int usb_set_altinterface(usb_dev_handle*, int) { return 0; }
USBSIM_EXPORT int usb_resetep(usb_dev_handle*, unsigned int) { return 0; }
USBSIM_EXPORT int usb_clear_halt(usb_dev_handle*, unsigned int) { return 0; }
USBSIM_EXPORT int usb_reset(usb_dev_handle*) { return 0; }
USBSIM_EXPORT int usb_get_driver_np(usb_dev_handle*, int, char*, unsigned int) { return -61; }
USBSIM_EXPORT int usb_detach_kernel_driver_np(usb_dev_handle*, int) { return 0; }

// ---- control ------------------------------------------------------------

USBSIM_EXPORT int usbsim_reset(void) {
  std::lock_guard lock(state().Mutex);
  TState& s = state();
  s.Controlled = true;
  for (const auto& [id, record] : s.Records) freeRecord(record);
  s.Records.clear();
  s.RecordAppearance.clear();
  s.Bus.devices = nullptr;
  // Handles given out stay allocated, so a late call with one is seen as a
  // violation rather than a crash; they belong to no device any more.
  for (const auto& handle : s.Handles) {
    handle->Closed = true;
    handle->Device = 0;
  }
  s.Devices.clear();
  s.Violations = 0;
  s.LastViolation.clear();
  s.StatePath = stateFilePath();
  s.Stored = loadStateFile(s.StatePath);
  s.Changed.notify_all();
  return 0;
}

// Controlled is set before parsing, so even a rejected description keeps the scenario from
// loading.
USBSIM_EXPORT int usbsim_add_device(const char* description) {
  std::lock_guard lock(state().Mutex);
  state().Controlled = true;
  const auto parsed = parseDescription(description != nullptr ? description : "");
  return parsed ? addDevice(*parsed) : -1;
}

// The return delay -1 keeps the device away until usbsim_plug.
USBSIM_EXPORT int usbsim_unplug(int id, int code) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  if (device == nullptr) return -1;
  device->Unplug(code, -1);
  state().Changed.notify_all();
  return 0;
}

USBSIM_EXPORT int usbsim_plug(int id) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  if (device == nullptr) return -1;
  device->Plug();
  state().Changed.notify_all();
  return 0;
}

// Only the listed names are accepted. A new call replaces the count and argument instead of adding
// to them, and a count of 0 clears the fault.
USBSIM_EXPORT int usbsim_inject(int id, const char* fault, int count, int arg) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  if (device == nullptr || fault == nullptr) return -1;
  static const char* const kFaults[] = {
      "drop_replies", "duplicate_replies", "late_replies", "bad_crc", "junk", "split", "merge", "exact_1024",
      "zero_length", "wrong_command", "wrong_address", "wrong_size", "bad_status", "oversized_count",
      "verify_mismatch", "boot_loader", "stop_polls", "short_writes", "read_error", "write_error",
      "unplug_at_piece", "never_back", "new_serial", "open_fail", "claim_fail", "foreign_wake", "zero_count",
      "zero_size", "short_size", "no_description", "long_description"};
  if (std::none_of(std::begin(kFaults), std::end(kFaults), [fault](const char* f) { return std::strcmp(f, fault) == 0; })) {
    return -1;
  }
  device->Fault(fault) = {count, arg};
  state().Changed.notify_all();
  return 0;
}

// An offset equal to the size answers 0 bytes and one beyond it answers -1; otherwise the copy is
// clipped at the end, so 100 bytes from offset 2000 of a 2048-byte memory gives 48.
USBSIM_EXPORT int usbsim_read_memory(int id, int area, unsigned offset, unsigned char* out, unsigned size) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  if (device == nullptr || out == nullptr || area < 0 || area > 3) return -1;
  const Bytes& memory = device->Memory(area);
  if (offset > memory.size()) return -1;
  const std::size_t n = std::min<std::size_t>(size, memory.size() - offset);
  std::memcpy(out, memory.data() + offset, n);
  return static_cast<int>(n);
}

// A write must fit entirely and is never clipped; the sum is formed in 64 bits, so offset + size
// cannot wrap.
USBSIM_EXPORT int usbsim_write_memory(int id, int area, unsigned offset, const unsigned char* bytes, unsigned size) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  if (device == nullptr || bytes == nullptr || area < 0 || area > 3) return -1;
  Bytes& memory = device->Memory(area);
  if (std::uint64_t{offset} + size > memory.size()) return -1;
  std::memcpy(memory.data() + offset, bytes, size);
  return static_cast<int>(size);
}

// "violations" is global only for id 0. "open_handles" is counted from the handle list, and any
// other name answers 0 when it was never counted.
USBSIM_EXPORT int usbsim_counter(int id, const char* name) {
  std::lock_guard lock(state().Mutex);
  if (name == nullptr) return -1;
  if (std::strcmp(name, "violations") == 0 && id == 0) return state().Violations;
  TSimDevice* device = deviceById(id);
  if (device == nullptr) return -1;
  if (std::strcmp(name, "open_handles") == 0) {
    return static_cast<int>(std::count_if(state().Handles.begin(), state().Handles.end(),
                                          [id](const auto& h) { return h->Device == id && !h->Closed; }));
  }
  const auto it = device->Counters().find(name);
  return it == device->Counters().end() ? 0 : it->second;
}

// The pointer stays valid only until the next violation or reset changes the text.
USBSIM_EXPORT const char* usbsim_last_violation(void) {
  std::lock_guard lock(state().Mutex);
  return state().LastViolation.c_str();
}

USBSIM_EXPORT long usbsim_entry_point(int id) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  return device == nullptr ? -1 : device->EntryPoint();
}

USBSIM_EXPORT const char* usbsim_serial(int id) {
  std::lock_guard lock(state().Mutex);
  TSimDevice* device = deviceById(id);
  // The pointer stays valid only until the device's serial changes or usbsim_reset removes the
  // device.
  return device == nullptr ? "" : device->Serial().c_str();
}
