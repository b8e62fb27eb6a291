/*
 * Moves the link through opening, online, closing and closed, and passes the transport's bytes
 * through the framer to OnPacket. Errors and state changes go out through callbacks. The state
 * becomes online only when the first bytes arrive after Open.
 */
#include "core/programming/Dao.h"

#include <stdexcept>

namespace lir {

TDAO::TDAO(const TProviderFactory& createProvider) : provider_(createProvider()) {
  if (!provider_) throw std::invalid_argument("TDAO: no data provider");
  // Both callbacks capture this, so the provider must stop calling them before this object goes;
  // the destructor's Close does that.
  provider_->SetSink({[this](std::span<const std::uint8_t> data) { Receive(data); },
                      [this] {
                        if (OnDeviceLost) OnDeviceLost();
                      }});
}

TDAO::~TDAO() {
  // The provider's threads must be gone before the sink's target is.
  provider_->Close();
}

void TDAO::SetState(TLinkState state) {
  // Only a real change notifies, so OnState never sees the same state twice in a row.
  if (state == state_) return;
  state_ = state;
  if (OnState) OnState(state);
}

bool TDAO::Connect() {
  if (state_ != TLinkState::lsClosed) return true;
  SetState(TLinkState::lsOpening);
  // A fresh framer keeps bytes left over from an earlier connection out of the new stream.
  framer_.Reset();
  std::string reason;
  if (provider_->Open(reason)) return true;
  // The state is closed again before OnError runs, so a handler that calls Connect starts over.
  SetState(TLinkState::lsClosed);
  if (OnError) {
    OnError(reason.empty() ? std::string("Не удалось подключиться к устройству")
                           : "Не удалось подключиться к устройству: " + reason);
  }
  return false;
}

void TDAO::Disconnect() {
  if (state_ != TLinkState::lsOpening && state_ != TLinkState::lsOnline) return;
  SetState(TLinkState::lsClosing);
  provider_->Close();
  framer_.Reset();
  SetState(TLinkState::lsClosed);
}

void TDAO::Send(std::span<const std::uint8_t> packet) { provider_->Write(packet); }

void TDAO::Receive(std::span<const std::uint8_t> data) {
  if (!OnPacket || data.empty()) return;
  // Bytes that reach a closed link were on their way before it closed.
  if (state_ != TLinkState::lsOpening && state_ != TLinkState::lsOnline) return;
  if (state_ == TLinkState::lsOpening) {
    SetState(TLinkState::lsOnline);
    if (state_ != TLinkState::lsOnline) return;  // a state handler closed the link
  }
  framer_.Feed(data, [this](const TPacketView& packet) { OnPacket(packet); });
}

}  // namespace lir
