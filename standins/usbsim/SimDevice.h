#pragma once
// One simulated device: its description, its memories and its side of the
// programming protocol. It answers the host's packets with packets of its
// own and polls while it has nothing else to say; faults bend what it sends.
// Time is only looked at when the host transfers something, so no thread of
// the simulator runs on its own.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lir::usbsim {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

enum class TSimKind { Controller, Hrz, Module };

struct TSimDescription {
  TSimKind Kind = TSimKind::Controller;
  std::uint16_t VendorId = 0x1002;
  std::uint16_t ProductId = 0x6666;
  std::string Serial = "SIM-0001";
  std::string Manufacturer = "Velmira";
  std::string Product = "LIR-3 controller";
  bool EndpointIn = true;
  bool EndpointOut = true;
  std::uint8_t InterfaceClass = 0xFF;
  std::uint16_t OutPacket = 64;
  std::uint32_t PacketSize = 1024;
  std::uint32_t ConfigSize = 2048;
  std::uint32_t ProgramSize = 262144;
  int PollMs = 100;
  int RestartMs = 1000;
  bool SwitchedOff = true;
  bool NoConfigTree = false;
  // Opened without write access, as the library does when the user may not
  // write the device node: every request on a handle is refused (-EPERM).
  bool ReadOnly = false;

  // The module profile (kind=module): the device kind it answers as, its
  // table memory (ConfigSize is its EEPROM), the version in its version
  // table, a ЗИН block's identifier, the НАВ message codes its firmware does
  // not handle, and a version-table mark in place of the kind's own.
  int ModuleKind = 3;
  std::uint32_t TableSize = 8192;
  int Major = -1;  // the kind's configuration format version
  int Minor = 1;
  std::uint8_t Block = 0;
  std::vector<int> NavMissing;
  std::string VersionMark;
};

// Whether the module profile knows the device kind.
bool knownModuleKind(int kind);

// Parses "key=value" words; answers nothing for an unknown key or a bad value.
std::optional<TSimDescription> parseDescription(const std::string& text);

struct TSimFault {
  int Count = 0;
  int Arg = 0;
};

class TSimDevice {
 public:
  TSimDevice(int id, TSimDescription description);

  int Id() const { return id_; }
  const TSimDescription& Description() const { return description_; }
  const std::string& Serial() const { return serial_; }

  // Present on the bus now (after a restart or an unplug it comes back later).
  bool Present(Clock::time_point now);
  // Counts appearances on the bus; a handle opened before the last change is dead.
  std::uint64_t Appearance() const { return appearance_; }
  int LostCode() const { return lostCode_; }
  void Unplug(int code, int backAfterMs);
  void Plug();

  // The host's bytes of one bulk write.
  void Receive(std::span<const std::uint8_t> bytes, Clock::time_point now);
  // Up to size bytes of what the device says, or nothing yet.
  Bytes Send(std::size_t size, Clock::time_point now);
  // When Send may next have something without the host writing.
  Clock::time_point NextEvent(Clock::time_point now) const;
  bool HasOutput(Clock::time_point now);

  TSimFault& Fault(const std::string& name) { return faults_[name]; }
  // Takes one use of a fault; answers whether it was active.
  bool TakeFault(const std::string& name, int* arg = nullptr);

  // Areas: 0 configuration (a module's EEPROM), 1 program memory, 2 firmware
  // buffer, 3 a module's table memory.
  Bytes& Memory(int area);
  long EntryPoint() const { return entryPoint_; }
  void SetEntryPoint(long address) { entryPoint_ = address; }
  void SetSerial(std::string serial) { serial_ = std::move(serial); }
  std::map<std::string, int>& Counters() { return counters_; }

  // The memories kept in the state file.
  Bytes& ConfigMemory() { return config_; }
  Bytes& ProgramMemory() { return program_; }
  bool Dirty() const { return dirty_; }
  // The configuration as the state file keeps it: a module's EEPROM and
  // table memory one after the other.
  Bytes StoredConfig() const;
  void RestoreConfig(const Bytes& stored);

  // The module profile: the host's control OUT transfer, and up to size bytes
  // for its control IN transfer (none while the device has nothing to say).
  void ModuleReceive(std::span<const std::uint8_t> bytes);
  Bytes ModuleSend(std::size_t size);
  void Saved() { dirty_ = false; }

 private:
  void HandlePacket(std::uint8_t command, std::span<const std::uint8_t> data, Clock::time_point now);
  void Reply(std::uint8_t command, const Bytes& data, Clock::time_point now);
  void Queue(Bytes packet, Clock::time_point now);
  void MoveDueLateReplies(Clock::time_point now);
  // When the next poll is due (never while polls are stopped).
  Clock::time_point PollDue() const;
  void Restart(Clock::time_point now);
  bool ConfigCommand(std::uint8_t command, std::uint8_t controllerCode, std::uint8_t hrzCode) const;

  Bytes WriteInto(Bytes& memory, std::uint32_t address, std::uint32_t count, std::span<const std::uint8_t> bytes,
                  bool needsSwitchedOff);
  Bytes VerifyIn(const Bytes& memory, std::uint32_t address, std::uint32_t size, std::uint32_t crc);
  Bytes ReadFrom(const Bytes& memory, std::uint32_t offset, std::uint32_t count);

  // The module profile, in SimModule.cpp.
  void ModuleFrame(std::uint8_t command, std::span<const std::uint8_t> payload);
  void ModuleReply(std::uint8_t command, const Bytes& payload);
  void WriteVersionTable();

  int id_;
  TSimDescription description_;
  std::string serial_;
  Bytes config_;
  Bytes program_;
  Bytes buffer_;
  Bytes table_;              // a module's table memory
  bool awake_ = false;       // a module woke on its plus signs
  long entryPoint_ = -1;
  bool dirty_ = false;

  Bytes input_;                 // the host's bytes not yet formed into packets
  std::deque<std::uint8_t> output_;
  std::size_t splitLeft_ = 0;   // bytes still to go out in small reads
  int splitSize_ = 0;
  std::vector<std::pair<Clock::time_point, Bytes>> late_;
  Bytes merged_;                // replies held for the next poll
  Clock::time_point nextPoll_{};
  // A poll waits for the host's answer (its request or the echo) before the
  // next one goes out, unless the answer is long overdue.
  std::optional<Clock::time_point> pollUnansweredSince_;
  int writePieces_ = 0;

  bool present_ = true;
  std::optional<Clock::time_point> backAt_;
  bool restartAfterDrain_ = false;
  std::uint64_t appearance_ = 1;
  int lostCode_ = -19;

  std::map<std::string, TSimFault> faults_;
  std::map<std::string, int> counters_;
};

}  // namespace lir::usbsim
