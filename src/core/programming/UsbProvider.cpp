/*
 * Connects the programming protocol to a USB device and moves bytes both ways on two worker
 * threads. Open selects the device, reopens it by name, claims the vendor interface and starts
 * ReadLoop and WriteLoop. Write only queues packets for WriteLoop, which sends them through
 * SendPacket. Received chunks and loss of the device reach the user-interface thread through a
 * shared TDelivery tagged with a generation, so callbacks from an earlier connection are ignored.
 * Close must stop both workers before the handle is released.
 */
#include "core/programming/UsbProvider.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/programming/UsbEndpointWalk.h"
#include "core/programming/UsbLibrary.h"

namespace lir {

namespace {

// The vendor requests that precede every bulk transfer: "about to read from
// 0x81" and "about to write n bytes to 0x02".
constexpr int kRequestTypeIn = 0xC0;
constexpr int kRequestTypeOut = 0x40;
constexpr int kRequestBeforeRead = 2;
constexpr int kRequestBeforeWrite = 3;
// Goes in the index field of the read announcement, with the read endpoint as its value.
constexpr int kReadAnnounceIndex = 0x400;

constexpr std::chrono::milliseconds kIdlePause{10};
constexpr std::chrono::milliseconds kSettleAfterOpen{50};

}  // namespace

TUSBProvider::TUSBProvider(const TUsbLibrary& library, TDeviceSelector selectedDevice,
                           TPostToUiThread postToUiThread)
    : library_(library),
      selectedDevice_(std::move(selectedDevice)),
      postToUiThread_(std::move(postToUiThread)),
      delivery_(std::make_shared<TDelivery>()) {}

TUSBProvider::~TUSBProvider() { Close(); }

bool TUSBProvider::Open(std::string& errorText) {
  errorText.clear();
  // Any earlier connection is stopped first, so Open can be called again to reconnect.
  Close();
  const std::optional<TUSBDevice> device = selectedDevice_ ? selectedDevice_() : std::nullopt;
  if (!device) return false;
  if (!device->Unusable.empty()) {
    errorText = device->Unusable;
    return false;
  }
  struct usb_device* record = findLiveUsbDevice(library_, *device);
  // A device gone since the enumeration fails with errorText left empty.
  if (record == nullptr) return false;
  if (!OpenHandle(*record, errorText)) {
    // Nothing acquired stays held after a failure.
    if (handle_ != nullptr) library_.Api().Close(handle_);
    handle_ = nullptr;
    return false;
  }
  // The sink is copied before the generation changes; the workers' posts carry the new generation,
  // so only they reach this sink.
  delivery_->Sink = sink_;
  const std::uint64_t generation = ++delivery_->Generation;
  // Cleared before the threads start; if it were still set they would leave their loops at once.
  stopping_ = false;
  lostTold_ = false;
  reader_ = std::thread([this, generation] { ReadLoop(generation); });
  writer_ = std::thread([this, generation] { WriteLoop(generation); });
  return true;
}

bool TUSBProvider::OpenHandle(struct usb_device& record, std::string& errorText) {
  const TUsbApi& api = library_.Api();
  handle_ = api.Open(&record);
  if (handle_ == nullptr) return false;
  std::this_thread::sleep_for(kSettleAfterOpen);
  if (record.config == nullptr) {
    errorText = "не получен дескриптор USB";
    return false;
  }
  if (record.descriptor.bNumConfigurations == 0) {
    errorText = "количество конфигураций USB - 0";
    return false;
  }
  const TVendorInterface vendor = findVendorInterface(record);
  // Stored even when the search fails, so the accessors show what the walk found.
  interfaceNumber_ = vendor.InterfaceNumber;
  outPacketSize_ = vendor.OutPacketSize;
  if (!vendor.Found()) {
    errorText = sformat("подходящий интерфейс с конечными точками %.2xh и %.2xh не найден у данного устройства",
                        kReadEndpoint, kWriteEndpoint);
    return false;
  }
  // Its result is not checked; only a failed claim ends the opening.
  api.SetConfiguration(handle_, vendor.ConfigurationValue);
  if (api.ClaimInterface(handle_, interfaceNumber_) < 0) {
    errorText = "ошибка выбора конфигурации или интерфейса USB-устройства";
    return false;
  }
  // Set only after a good claim, so Close releases only an interface it holds.
  claimed_ = true;
  return true;
}

void TUSBProvider::Close() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the writer cannot miss it between its check and its wait; queued
    // packets are dropped.
    stopping_ = true;
    writes_.clear();
  }
  wake_.notify_all();
  // The workers use the handle; it is released only once both are gone. A
  // transfer in progress ends by its own time-out.
  if (reader_.joinable()) reader_.join();
  if (writer_.joinable()) writer_.join();
  // Chunks posted but not yet run on the user-interface thread now carry an old generation and are
  // discarded.
  ++delivery_->Generation;
  if (handle_ != nullptr) {
    if (claimed_) library_.Api().ReleaseInterface(handle_, interfaceNumber_);
    library_.Api().Close(handle_);
  }
  // A second Close finds nothing to release.
  handle_ = nullptr;
  claimed_ = false;
}

void TUSBProvider::Write(std::span<const std::uint8_t> data) {
  if (data.empty()) return;
  {
    std::lock_guard lock(mutex_);
    // A packet is dropped when no device is open, the provider is stopping or 16 packets already
    // wait.
    if (handle_ == nullptr || stopping_ || writes_.size() >= kMaxQueuedWrites) return;
    // The bytes are copied, and the piece size in force now goes with them.
    writes_.push_back({std::vector<std::uint8_t>(data.begin(), data.end()), outPacketSize_});
  }
  wake_.notify_all();
}

void TUSBProvider::Pause(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  // Returns early as soon as Close sets stopping_ and notifies.
  wake_.wait_for(lock, time, [this] { return stopping_.load(); });
}

void TUSBProvider::PostChunk(std::vector<std::uint8_t> chunk, std::uint64_t generation) {
  // The lambda holds its own share of delivery_, so it stays valid after the provider is
  // destroyed.
  postToUiThread_([delivery = delivery_, generation, chunk = std::move(chunk)] {
    if (delivery->Generation == generation && delivery->Sink.Received) delivery->Sink.Received(chunk);
  });
}

void TUSBProvider::TakeError(int code, std::uint64_t generation) {
  if (code != kUsbNoDevice && code != kUsbIoError) return;
  // Only the first gone-device code of a connection is told; Open resets lostTold_.
  if (lostTold_.exchange(true)) return;
  postToUiThread_([delivery = delivery_, generation] {
    if (delivery->Generation == generation && delivery->Sink.Lost) delivery->Sink.Lost();
  });
}

void TUSBProvider::ReadLoop(std::uint64_t generation) {
  const TUsbApi& api = library_.Api();
  std::vector<char> buffer(kUsbReadSize);
  while (!stopping_) {
    int result = 0;
    do {
      // Each read is announced by a vendor request first; a failed announcement skips the bulk
      // read, and its negative code ends the inner loop.
      result = api.ControlMsg(handle_, kRequestTypeIn, kRequestBeforeRead, kReadEndpoint, kReadAnnounceIndex,
                              nullptr, 0, kUsbTimeoutMs);
      if (result >= 0 && !stopping_) {
        result = api.BulkRead(handle_, kReadEndpoint, buffer.data(), kUsbReadSize, kUsbTimeoutMs);
        if (result > 0 && !stopping_) {
          // Example: a 1024-byte answer is posted and read again at once; a 300-byte one is posted
          // and the loop pauses 10 ms.
          const auto count = static_cast<std::size_t>(std::min(result, kUsbReadSize));
          const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
          PostChunk(std::vector<std::uint8_t>(bytes, bytes + count), generation);
        }
      }
      // A full read means more may be waiting: the next read follows at once.
    } while (!stopping_ && result == kUsbReadSize);
    if (stopping_) break;
    // Timeouts are negative too, but TakeError ignores every code except ENODEV and EIO.
    if (result < 0) TakeError(result, generation);
    Pause(kIdlePause);
  }
}

void TUSBProvider::WriteLoop(std::uint64_t generation) {
  for (;;) {
    TQueuedWrite write;
    {
      std::unique_lock lock(mutex_);
      // Wakes for a queued packet or a stop; a stop leaves even if packets remain.
      wake_.wait(lock, [this] { return stopping_ || !writes_.empty(); });
      if (stopping_) return;
      write = std::move(writes_.front());
      writes_.pop_front();
    }
    // Sent outside the lock so Write can queue while a transfer runs.
    const int result = SendPacket(write);
    // A failed packet is given up; the link watchdog finds a dead link.
    if (result < 0) TakeError(result, generation);
  }
}

int TUSBProvider::SendPacket(const TQueuedWrite& write) {
  const TUsbApi& api = library_.Api();
  const std::size_t count = write.Bytes.size();
  // Kept at 1 or more so each successful write moves sent forward.
  const auto chunkLimit = static_cast<std::size_t>(std::max(write.ChunkSize, 1));
  std::size_t sent = 0;
  int result = 0;
  // The loop ends on a negative library code, on a stop or once all bytes are sent; a stop midway
  // returns the last non-negative result, so nothing is told.
  while (!stopping_ && sent < count && result >= 0) {
    // Example: 150 bytes with a 64-byte packet size go as 64, 64 and 22, each announced with its
    // size as the request's value.
    const std::size_t chunk = std::min(count - sent, chunkLimit);
    const int chunkSize = static_cast<int>(chunk);
    result = api.ControlMsg(handle_, kRequestTypeOut, kRequestBeforeWrite, kWriteEndpoint, chunkSize, nullptr, 0,
                            kUsbTimeoutMs);
    if (stopping_ || result < 0) break;
    result = api.BulkWrite(handle_, kWriteEndpoint, reinterpret_cast<const char*>(write.Bytes.data() + sent),
                           chunkSize, kUsbTimeoutMs);
    // A short write sends the same chunk again.
    if (result == chunkSize) sent += chunk;
  }
  return result;
}

}  // namespace lir
