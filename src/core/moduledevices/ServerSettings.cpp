/*
 * Implements the servers and the registration list. Each server resets to port "80" and no
 * address. The list owns its entries and, through Add, hooks each entry's OnChange to its own
 * Changed, so an edit inside any entry fires the list's callback. SetCount, SetDefaults and Append
 * fire Changed once after rebuilding; Reset and Assign do not fire it.
 */
#include "core/moduledevices/ServerSettings.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/ObjectBase.h"
#include "core/moduledevices/ConnectionChecks.h"
#include "core/moduledevices/DefaultServers.h"

namespace lir {

void TCustomServer::Reset() {
  port_ = "80";
  ip_.clear();
}

bool TCustomServer::Check(std::string& message) const {
  // checkPort answers the text of the failure, empty when the port is fine; the address is checked
  // only after a good port.
  message = checkPort(port_);
  if (!message.empty()) return false;
  return checkIP(ip_, kServerIPLabel, message);
}

void TCustomServer::AssignServer(const TCustomServer& other) {
  port_ = other.port_;
  ip_ = other.ip_;
}

TRegServer::TRegServer(std::string_view ip, std::string_view port, std::string_view request) {
  // The setters fire nothing here, since OnChange stays empty until Add wires the entry into a
  // list.
  TRegServer::Reset();
  SetIP(ip);
  SetPort(port);
  SetRequest(request);
}

void TRegServer::Reset() {
  TCustomServer::Reset();
  request_.clear();
}

void TRegServer::Assign(const TRegServer& other) {
  AssignServer(other);
  request_ = other.request_;
}

void TSelfServer::Reset() {
  TCustomServer::Reset();
  fixed_ = false;
}

void TSelfServer::Assign(const TSelfServer& other) {
  AssignServer(other);
  fixed_ = other.fixed_;
}

TRegServer& TRegServerList::Item(int index) {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return *items_[static_cast<std::size_t>(index)];
}

const TRegServer& TRegServerList::Item(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return *items_[static_cast<std::size_t>(index)];
}

TRegServer& TRegServerList::Add(std::unique_ptr<TRegServer> item) {
  // Every entry joins the list through here, so an edit to any entry marks the list as changed.
  item->OnChange = [this](TSettingsObject&) { Changed(); };
  items_.push_back(std::move(item));
  return *items_.back();
}

void TRegServerList::Fill(int count) {
  while (Count() < count) {
    // Growing an empty list to 4 adds the first default, then the second, then two entries with
    // port "80" and nothing else.
    if (Count() == 0) {
      Add(std::make_unique<TRegServer>(kRegServer1IP, kRegServerPort, kRegServer1Request));
    } else if (Count() == 1) {
      Add(std::make_unique<TRegServer>(kRegServer2IP, kRegServerPort, kRegServer2Request));
    } else {
      Add(std::make_unique<TRegServer>());
    }
  }
}

void TRegServerList::SetCount(int count) {
  // SetCount(9) becomes 7 and SetCount(-1) becomes 0; an unchanged count returns without firing.
  count = std::clamp(count, 0, kMaxCount);
  if (count == Count()) return;
  // Fill only grows and resize only shrinks, so exactly one of them acts; entries dropped from the
  // end are destroyed with their unique_ptr.
  Fill(count);
  items_.resize(static_cast<std::size_t>(count));
  Changed();
}

void TRegServerList::SetDefaults() {
  Reset();
  Changed();
}

TRegServer& TRegServerList::Append(std::string_view ip, std::string_view port, std::string_view request) {
  // Unlike SetCount, which clamps, an eighth append throws.
  if (Count() >= kMaxCount) throw std::length_error("At most 7 registration servers");
  TRegServer& item = Add(std::make_unique<TRegServer>(ip, port, request));
  Changed();
  return item;
}

void TRegServerList::Reset() {
  items_.clear();
  Fill(2);
}

void TRegServerList::Assign(const TRegServerList& other) {
  items_.clear();
  // New entries are made through Add so they are hooked to this list; TRegServer::Assign copies
  // values without firing.
  for (const auto& item : other.items_) Add(std::make_unique<TRegServer>()).Assign(*item);
}

}  // namespace lir
