#pragma once
// The link object: owns the transport, keeps the link state and cuts the
// incoming bytes into checked packets.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/programming/DataProvider.h"
#include "core/programming/PacketFramer.h"

namespace lir {

enum class TLinkState : std::uint8_t { lsOpening = 0, lsOnline = 1, lsClosing = 2, lsClosed = 3 };

class TDAO {
 public:
  explicit TDAO(const TProviderFactory& createProvider);
  ~TDAO();
  TDAO(const TDAO&) = delete;
  TDAO& operator=(const TDAO&) = delete;

  // True when the link is open or opening (also when it already was).
  bool Connect();
  void Disconnect();
  void Send(std::span<const std::uint8_t> packet);
  // The transport's received bytes, on the user-interface thread.
  void Receive(std::span<const std::uint8_t> data);

  TLinkState State() const { return state_; }
  TprDataProvider& Provider() { return *provider_; }

  // A whole validated packet, in place; valid only during the call.
  std::function<void(const TPacketView&)> OnPacket;
  std::function<void(const std::string&)> OnError;
  std::function<void(TLinkState)> OnState;
  // The transport lost the device (once per connection).
  std::function<void()> OnDeviceLost;

 private:
  void SetState(TLinkState state);

  std::unique_ptr<TprDataProvider> provider_;
  TPacketFramer framer_;
  TLinkState state_ = TLinkState::lsClosed;
};

}  // namespace lir
