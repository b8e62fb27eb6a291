#pragma once
// What the link object needs of a transport: open, close and write, and two
// callbacks for what comes back. The callbacks are always made on the thread
// that owns the link object (the user-interface thread), never from a worker.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace lir {

struct TProviderSink {
  // A chunk of received bytes (1 to 1024 for USB).
  std::function<void(std::span<const std::uint8_t>)> Received;
  // The device went away; told once per connection.
  std::function<void()> Lost;
};

class TprDataProvider {
 public:
  virtual ~TprDataProvider() = default;

  // Answers true when the transport is open and receiving; otherwise false,
  // with errorText set to why (or left empty when there is nothing to say).
  virtual bool Open(std::string& errorText) = 0;
  // Stops receiving and closes; harmless when nothing is open.
  virtual void Close() = 0;
  // Queues a copy of the bytes for sending and returns at once.
  virtual void Write(std::span<const std::uint8_t> data) = 0;

  void SetSink(TProviderSink sink) { sink_ = std::move(sink); }

 protected:
  TProviderSink sink_;
};

using TProviderFactory = std::function<std::unique_ptr<TprDataProvider>()>;

}  // namespace lir
