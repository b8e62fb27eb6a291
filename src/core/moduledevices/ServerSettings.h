#pragma once
// The servers a module device talks to: the server it reports to (with the
// choice to use its address as entered) and the registration servers through
// which it learns that address.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/moduledevices/SettingsObject.h"

namespace lir {

class TCustomServer : public TSettingsObject {
 public:
  TCustomServer() { TCustomServer::Reset(); }

  // Texts as typed.
  const std::string& Port() const { return port_; }
  const std::string& IP() const { return ip_; }
  void SetPort(std::string_view port) { Change(port_, port); }
  void SetIP(std::string_view ip) { Change(ip_, ip); }

  void Reset() override;
  // The port, then the address labelled "IP-адрес сервера".
  bool Check(std::string& message) const;

 protected:
  void AssignServer(const TCustomServer& other);

 private:
  std::string port_;
  std::string ip_;
};

class TRegServer : public TCustomServer {
 public:
  TRegServer() { TRegServer::Reset(); }
  TRegServer(std::string_view ip, std::string_view port, std::string_view request);

  const std::string& Request() const { return request_; }
  void SetRequest(std::string_view request) { Change(request_, request); }

  void Reset() override;
  void Assign(const TRegServer& other);

 private:
  std::string request_;
};

class TSelfServer : public TCustomServer {
 public:
  TSelfServer() { TSelfServer::Reset(); }

  // The device uses the address as entered and does not ask the registration
  // servers for it.
  bool Fixed() const { return fixed_; }
  void SetFixed(bool fixed) { Change(fixed_, fixed); }

  void Reset() override;
  void Assign(const TSelfServer& other);

 private:
  bool fixed_ = false;
};

// The registration servers of one link, at most seven. Any entry's change and
// any change of the count fire the list's OnChange.
class TRegServerList : public TSettingsObject {
 public:
  static constexpr int kMaxCount = 7;

  TRegServerList() { TRegServerList::Reset(); }

  int Count() const { return static_cast<int>(items_.size()); }
  TRegServer& Item(int index);
  const TRegServer& Item(int index) const;

  // The count as the spinner sets it (clamped to 0..7): raising appends the
  // first default entry while the list is empty, the second while it has one,
  // then entries with port "80" and nothing else; lowering drops entries from
  // the end.
  void SetCount(int count);
  // Clears the list and appends the two default entries.
  void SetDefaults();
  // Appends an entry as read; refused beyond seven entries.
  TRegServer& Append(std::string_view ip, std::string_view port, std::string_view request);

  // The two default entries.
  void Reset() override;
  void Assign(const TRegServerList& other);

 private:
  TRegServer& Add(std::unique_ptr<TRegServer> item);
  void Fill(int count);

  std::vector<std::unique_ptr<TRegServer>> items_;
};

}  // namespace lir
