#pragma once
// The USB transport of the programming protocol: opens the device chosen in
// the programming window, claims its vendor interface and runs two workers, a
// reader that hands every received chunk to the user-interface thread and one
// writer that sends the queued packets in order, each in pieces of the out
// endpoint's packet size announced by a vendor request.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/programming/DataProvider.h"
#include "core/programming/UiThread.h"
#include "core/programming/UsbDevice.h"

namespace lir {

class TUsbLibrary;

// Every transfer and vendor request waits at most this long.
inline constexpr int kUsbTimeoutMs = 2000;
inline constexpr int kUsbReadSize = 1024;
// Packets waiting for the writer; more are dropped (the protocol sends its
// request again at the device's next poll).
inline constexpr std::size_t kMaxQueuedWrites = 16;
// The codes the library gives for a device that is gone (ENODEV, EIO).
inline constexpr int kUsbNoDevice = -19;
inline constexpr int kUsbIoError = -5;

class TUSBProvider final : public TprDataProvider {
 public:
  // The device chosen in the programming window, or nothing.
  using TDeviceSelector = std::function<std::optional<TUSBDevice>()>;

  // The library must be loaded and outlive the provider.
  TUSBProvider(const TUsbLibrary& library, TDeviceSelector selectedDevice, TPostToUiThread postToUiThread);
  ~TUSBProvider() override;

  bool Open(std::string& errorText) override;
  void Close() override;
  void Write(std::span<const std::uint8_t> data) override;

  int InterfaceNumber() const { return interfaceNumber_; }
  int OutPacketSize() const { return outPacketSize_; }

 private:
  // What the workers hand over; it outlives the provider, so a chunk posted
  // just before Close finds its connection gone instead of a freed object.
  struct TDelivery {
    TProviderSink Sink;
    std::uint64_t Generation = 0;  // changed on the user-interface thread only
  };
  struct TQueuedWrite {
    std::vector<std::uint8_t> Bytes;
    int ChunkSize;
  };

  bool OpenHandle(struct usb_device& record, std::string& errorText);
  void ReadLoop(std::uint64_t generation);
  void WriteLoop(std::uint64_t generation);
  // Sends one packet; answers the last library result.
  int SendPacket(const TQueuedWrite& write);
  // Codes of a gone device are told once per connection; the rest are not
  // told (a timeout only means there was nothing to read).
  void TakeError(int code, std::uint64_t generation);
  void PostChunk(std::vector<std::uint8_t> chunk, std::uint64_t generation);
  // Sleeps unless the workers are told to stop first.
  void Pause(std::chrono::milliseconds time);

  const TUsbLibrary& library_;
  TDeviceSelector selectedDevice_;
  TPostToUiThread postToUiThread_;
  std::shared_ptr<TDelivery> delivery_;

  usb_dev_handle* handle_ = nullptr;
  bool claimed_ = false;
  int interfaceNumber_ = -1;
  int outPacketSize_ = -1;

  std::thread reader_;
  std::thread writer_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> lostTold_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TQueuedWrite> writes_;
};

}  // namespace lir
