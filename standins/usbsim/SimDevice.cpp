/*
 * Simulates a USB device: parseDescription turns a line of key=value words into a TSimDescription,
 * and TSimDevice plays that device's side of the packet protocol. Receive gathers host bytes, cuts
 * out framed, checksummed packets and hands each to HandlePacket, which writes, verifies or reads
 * the config, program and buffer memories and queues replies. Send hands queued bytes back and
 * builds a poll packet when nothing waits and a poll is due. Named faults in faults_ are used up
 * one firing at a time to corrupt, delay, drop, split or merge replies, and Unplug and Plug model
 * the device leaving and returning.
 */
#include "standins/usbsim/SimDevice.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"

namespace lir::usbsim {

namespace {

constexpr std::uint32_t kMagic = 0xAA55A55A;
constexpr std::uint32_t kLargestLength = 16384;
// Statuses of the replies: out of the memory, a piece larger than the device
// takes, and "switch the lights off first".
constexpr std::int8_t kStatusBadRange = -3;
constexpr std::int8_t kStatusTooLarge = -4;
constexpr std::int8_t kStatusNotSwitchedOff = -6;
constexpr std::int8_t kStatusMismatch = 1;

// Frame layout is magic, a u32 length counting the command byte plus data, the command, the data,
// then a CRC-8 over all bytes before it. For 3 data bytes the length field is 4 and the packet is
// 4+4+1+3+1 = 13 bytes, which is why Receive takes length + 9.
Bytes packetOf(std::uint8_t command, std::span<const std::uint8_t> data) {
  ByteWriter out;
  out.u32(kMagic);
  out.u32(static_cast<std::uint32_t>(data.size() + 1));
  out.u8(command);
  out.bytes(data);
  out.u8(crc8(out.data()));
  return out.take();
}

// Base 0 accepts decimal, 0x hex or leading-zero octal; the text must be used up whole, and an
// empty string fails.
bool number(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 0);
  return !text.empty() && *end == '\0';
}

// Words are split on whitespace, so underscores stand for spaces inside text values.
std::string spaced(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

}  // namespace

std::optional<TSimDescription> parseDescription(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> words;
  std::istringstream in(text);
  // A word without '=' refuses the whole description; an empty value after '=' is kept.
  for (std::string word; in >> word;) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) return std::nullopt;
    words.emplace_back(word.substr(0, eq), word.substr(eq + 1));
  }
  TSimDescription d;
  // The kind first: it chooses the defaults the other words change.
  for (const auto& [key, value] : words) {
    // Several kind words all apply in their order, so a later one changes only the fields it sets
    // itself.
    if (key != "kind") continue;
    if (value == "controller") {
      d.Kind = TSimKind::Controller;
    } else if (value == "hrz") {
      d.Kind = TSimKind::Hrz;
      d.Product = "HRZ monitoring device";
    } else if (value == "module") {
      d.Kind = TSimKind::Module;
      d.VendorId = 0x1000;
      d.Product = "module device";
      d.EndpointIn = d.EndpointOut = false;
      d.ConfigSize = 2048;
      d.ProgramSize = 131072;
    } else {
      return std::nullopt;
    }
  }
  for (const auto& [key, value] : words) {
    long n = 0;
    const bool isNumber = number(value, n);
    if (key == "kind") continue;
    if (key == "serial") {
      d.Serial = spaced(value);
    } else if (key == "manufacturer") {
      d.Manufacturer = spaced(value);
    } else if (key == "product") {
      d.Product = spaced(value);
    } else if (key == "endpoints") {
      if (value != "both" && value != "in" && value != "out" && value != "none") return std::nullopt;
      d.EndpointIn = value == "both" || value == "in";
      d.EndpointOut = value == "both" || value == "out";
    } else if (key == "mark") {
      // The mark must be exactly four characters long.
      if (value.size() != 4) return std::nullopt;
      d.VersionMark = value;
    } else if (!isNumber || n < 0) {
      return std::nullopt;
    } else if (key == "vid") {
      d.VendorId = static_cast<std::uint16_t>(n);
    } else if (key == "pid") {
      d.ProductId = static_cast<std::uint16_t>(n);
    } else if (key == "class") {
      d.InterfaceClass = static_cast<std::uint8_t>(n);
    } else if (key == "out_packet") {
      d.OutPacket = static_cast<std::uint16_t>(n);
    } else if (key == "packet_size") {
      d.PacketSize = static_cast<std::uint32_t>(n);
    } else if (key == "module") {
      d.ModuleKind = static_cast<int>(n);
    } else if (key == "table_size") {
      d.TableSize = static_cast<std::uint32_t>(n);
    } else if (key == "eeprom_size") {
      // Both eeprom_size and config_size set ConfigSize, so whichever comes later in the text
      // wins.
      d.ConfigSize = static_cast<std::uint32_t>(n);
    } else if (key == "major") {
      d.Major = static_cast<int>(n);
    } else if (key == "minor") {
      d.Minor = static_cast<int>(n);
    } else if (key == "block") {
      d.Block = static_cast<std::uint8_t>(n);
    } else if (key == "nav_missing") {
      // nav_missing may repeat; each use appends one number.
      d.NavMissing.push_back(static_cast<int>(n));
    } else if (key == "config_size") {
      d.ConfigSize = static_cast<std::uint32_t>(n);
    } else if (key == "program_size") {
      d.ProgramSize = static_cast<std::uint32_t>(n);
    } else if (key == "poll_ms") {
      d.PollMs = static_cast<int>(n);
    } else if (key == "restart_ms") {
      d.RestartMs = static_cast<int>(n);
    } else if (key == "switched_off") {
      d.SwitchedOff = n != 0;
    } else if (key == "no_config") {
      d.NoConfigTree = n != 0;
    } else if (key == "read_only") {
      d.ReadOnly = n != 0;
    } else {
      return std::nullopt;
    }
  }
  // A module description is refused unless knownModuleKind accepts its module number.
  if (d.Kind == TSimKind::Module && !knownModuleKind(d.ModuleKind)) return std::nullopt;
  return d;
}

// config_ and program_ start erased with 0xFF at their described sizes; buffer_ is sized like the
// program so a whole program can be staged before command 0x15 copies it across.
TSimDevice::TSimDevice(int id, TSimDescription description)
    : id_(id),
      description_(std::move(description)),
      serial_(description_.Serial),
      config_(description_.ConfigSize, 0xFF),
      program_(description_.ProgramSize, 0xFF),
      buffer_(description_.ProgramSize, 0xFF) {
  // Only modules get a table, filled with 0xFF before WriteVersionTable writes into it.
  if (description_.Kind == TSimKind::Module) {
    table_.assign(description_.TableSize, 0xFF);
    WriteVersionTable();
  }
}

// A fault fires while its count is positive and each firing uses one; arg, when given, receives
// the fault's argument. Names never armed never fire and are not added to the map.
bool TSimDevice::TakeFault(const std::string& name, int* arg) {
  const auto it = faults_.find(name);
  if (it == faults_.end() || it->second.Count <= 0) return false;
  --it->second.Count;
  if (arg != nullptr) *arg = it->second.Arg;
  return true;
}

// Area 0 is the config, 1 the program, 3 the module table, and any other number the staging
// buffer.
Bytes& TSimDevice::Memory(int area) {
  switch (area) {
    case 0: return config_;
    case 3: return table_;
    case 1: return program_;
    default: return buffer_;
  }
}

// A device unplugged with a return time comes back on the first query at or after that time;
// without backAt_ it stays away.
bool TSimDevice::Present(Clock::time_point now) {
  if (!present_ && backAt_ && now >= *backAt_) Plug();
  return present_;
}

// appearance_ counts every change of presence. Everything in flight is dropped: partial input,
// queued, late and merged replies, a pending split, an unanswered poll and a restart waiting for
// the output to drain. A negative backAfterMs means it never returns by itself.
void TSimDevice::Unplug(int code, int backAfterMs) {
  present_ = false;
  ++appearance_;
  lostCode_ = code;
  backAt_.reset();
  if (backAfterMs >= 0) backAt_ = Clock::now() + std::chrono::milliseconds(backAfterMs);
  input_.clear();
  output_.clear();
  pollUnansweredSince_.reset();
  late_.clear();
  merged_.clear();
  splitLeft_ = 0;
  restartAfterDrain_ = false;
}

// nextPoll_ at the clock's epoch makes a poll due at once, and the write-piece count used by
// unplug_at_piece starts over.
void TSimDevice::Plug() {
  if (present_) return;
  present_ = true;
  ++appearance_;
  backAt_.reset();
  nextPoll_ = {};
  writePieces_ = 0;
}

// The restart is counted and the device drops off with code -19, returning after RestartMs unless
// never_back fires; new_serial makes it return under a changed serial.
void TSimDevice::Restart(Clock::time_point) {
  ++counters_["restarts"];
  if (TakeFault("new_serial")) serial_ += "-NEW";
  Unplug(-19, TakeFault("never_back") ? -1 : description_.RestartMs);
}

void TSimDevice::Receive(std::span<const std::uint8_t> bytes, Clock::time_point now) {
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  std::size_t pos = 0;
  // Ten bytes is the smallest frame, with length 1: magic, length, command and CRC. Anything that
  // is not a valid frame start is passed one byte at a time, so junk before a packet is skipped.
  while (input_.size() - pos >= 10) {
    ByteReader head(std::span<const std::uint8_t>(input_).subspan(pos));
    if (head.u32() != kMagic) {
      ++pos;
      continue;
    }
    const std::uint32_t length = head.u32();
    // A zero length or one above kLargestLength cannot start a frame; the scan goes on one byte
    // later.
    if (length == 0 || length > kLargestLength) {
      ++pos;
      continue;
    }
    const std::size_t size = std::size_t{length} + 9;
    if (input_.size() - pos < size) break;  // the rest comes with the next write
    const auto packet = std::span<const std::uint8_t>(input_).subspan(pos, size);
    // A bad CRC counts the packet and skips only one byte, so a real packet starting inside it is
    // still found.
    if (crc8(packet.first(size - 1)) != packet[size - 1]) {
      ++counters_["bad_packets"];
      ++pos;
      continue;
    }
    const Bytes data(packet.begin() + 9, packet.end() - 1);
    const std::uint8_t command = packet[8];
    pos += size;
    HandlePacket(command, data, now);
    // Unplug has cleared input_, so the erase below must not run on it.
    if (!present_) return;  // unplugged while handling it
  }
  // Consumed packets and skipped junk go; an incomplete packet stays for the next call.
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(pos));
}

// Controller and HRZ devices use different codes for the same config operation; this is true only
// when the command matches the code of this device's kind, so modules never match.
bool TSimDevice::ConfigCommand(std::uint8_t command, std::uint8_t controllerCode, std::uint8_t hrzCode) const {
  return (description_.Kind == TSimKind::Controller && command == controllerCode) ||
         (description_.Kind == TSimKind::Hrz && command == hrzCode);
}

void TSimDevice::HandlePacket(std::uint8_t command, std::span<const std::uint8_t> data, Clock::time_point now) {
  if (description_.Kind == TSimKind::Module) return;  // it speaks over control transfers only
  // Any packet from the host counts as the answer to an outstanding poll and schedules the next
  // one PollMs later.
  if (pollUnansweredSince_) {
    pollUnansweredSince_.reset();
    nextPoll_ = now + std::chrono::milliseconds(description_.PollMs);
  }
  if (command == 0x10) {
    ++counters_["echoes"];
    return;
  }
  ++counters_["requests"];
  ByteReader in(data);
  const auto field = [&]() -> std::optional<std::uint32_t> {
    if (in.remaining() < 4) return std::nullopt;
    return in.u32();
  };
  // 0x11 writes into the staging buffer; the kind's config write command writes into the config.
  const bool write = command == 0x11 || ConfigCommand(command, 0x19, 0x1E);
  if (write) {
    ++writePieces_;
    // The count of unplug_at_piece names the write piece at which the device drops off without
    // answering, and its arg is the return delay. With count 3 the third piece since the last Plug
    // fires it, and the count is then set to 0.
    TSimFault& unplug = faults_["unplug_at_piece"];
    if (unplug.Count > 0 && writePieces_ == unplug.Count) {
      unplug.Count = 0;
      Unplug(-19, unplug.Arg);
      return;
    }
  }
  // 0x13 answers the largest piece the device takes.
  if (command == 0x13) {
    ByteWriter out;
    out.u32(description_.PacketSize);
    Reply(command, out.data(), now);
  } else if (write) {
    const auto address = field();
    const auto count = field();
    if (!address || !count) return;  // too short to answer
    // Config writes need the device switched off; buffer writes do not.
    Reply(command, WriteInto(command == 0x11 ? buffer_ : config_, *address, *count, in.view(in.remaining()),
                             command != 0x11),
          now);
  } else if (command == 0x12 || command == 0x16 || ConfigCommand(command, 0x1A, 0x1F)) {
    const auto address = field();
    const auto size = field();
    const auto crc = field();
    if (!address || !size || !crc) return;
    // 0x12 verifies the buffer, 0x16 the program, and the kind's config verify command the config.
    Reply(command, VerifyIn(command == 0x12 ? buffer_ : command == 0x16 ? program_ : config_, *address, *size, *crc),
          now);
  } else if (command == 0x14) {
    const auto address = field();
    if (!address) return;
    // Sets the entry point and answers one zero byte.
    entryPoint_ = *address;
    dirty_ = true;
    Reply(command, Bytes{0}, now);
  } else if (command == 0x15) {
    // Commits the staged buffer as the program; the restart waits until Send has passed the reply
    // out.
    program_ = buffer_;
    dirty_ = true;
    Reply(command, {}, now);
    restartAfterDrain_ = true;
  } else if (ConfigCommand(command, 0x17, 0x1C)) {
    ByteWriter out;
    out.u32(description_.ConfigSize);
    Reply(command, out.data(), now);
  } else if (ConfigCommand(command, 0x18, 0x1D)) {
    const auto offset = field();
    const auto count = field();
    if (!offset || !count) return;
    Reply(command, ReadFrom(config_, *offset, *count), now);
  } else if (ConfigCommand(command, 0x1B, 0x20)) {
    // The config restart command also restarts only once the reply has drained.
    Reply(command, {}, now);
    restartAfterDrain_ = true;
  } else {
    // Unknown commands are counted and get no reply.
    ++counters_["unknown_commands"];
  }
}

// The checks run in order: switched off when needed, then count equal to the data given and the
// range inside memory, then the piece size; the first failing check sets the status. The sum is
// widened to 64 bits so it cannot wrap. For a 4096-byte memory, address 4000 and count 200 give
// 4200 > 4096, status -3, nothing written.
Bytes TSimDevice::WriteInto(Bytes& memory, std::uint32_t address, std::uint32_t count,
                            std::span<const std::uint8_t> bytes, bool needsSwitchedOff) {
  std::int8_t status = 0;
  if (needsSwitchedOff && !description_.SwitchedOff) {
    status = kStatusNotSwitchedOff;
  } else if (count != bytes.size() || std::uint64_t{address} + count > memory.size()) {
    status = kStatusBadRange;
  } else if (count > description_.PacketSize) {
    status = kStatusTooLarge;
  } else {
    std::copy(bytes.begin(), bytes.end(), memory.begin() + address);
    dirty_ = true;
  }
  int arg = 0;
  // Faults act after the checks, so they change only what the reply says, never what was written.
  if (TakeFault("bad_status", &arg)) status = static_cast<std::int8_t>(arg);
  if (TakeFault("wrong_address")) ++address;
  if (TakeFault("wrong_size")) ++count;
  ByteWriter out;
  out.u32(address);
  out.u32(count);
  out.i8(status);
  return out.take();
}

// The range test is done in 64 bits so address plus size cannot wrap; the CRC is compared with
// crc32Zero over exactly that range.
Bytes TSimDevice::VerifyIn(const Bytes& memory, std::uint32_t address, std::uint32_t size, std::uint32_t crc) {
  std::int8_t status = 0;
  if (std::uint64_t{address} + size > memory.size()) {
    status = kStatusBadRange;
  } else if (crc32Zero(std::span<const std::uint8_t>(memory).subspan(address, size)) != crc) {
    status = kStatusMismatch;
  }
  // verify_mismatch forces a mismatch, which bad_status can still replace.
  if (TakeFault("verify_mismatch")) status = kStatusMismatch;
  int arg = 0;
  if (TakeFault("bad_status", &arg)) status = static_cast<std::int8_t>(arg);
  if (TakeFault("wrong_address")) ++address;
  if (TakeFault("wrong_size")) ++size;
  ByteWriter out;
  out.u32(address);
  out.u32(size);
  out.i8(status);
  return out.take();
}

// Gives at most count bytes, no more than PacketSize and no more than lie past offset; an offset
// at or past the end gives an empty piece. A 2048-byte config with PacketSize 512, offset 1800 and
// count 1000 gives 248 bytes.
Bytes TSimDevice::ReadFrom(const Bytes& memory, std::uint32_t offset, std::uint32_t count) {
  std::uint32_t n = 0;
  if (offset < memory.size()) {
    n = std::min({count, description_.PacketSize, static_cast<std::uint32_t>(memory.size() - offset)});
  }
  // Clamping the start keeps the iterator inside memory when offset lies past the end.
  const auto from = memory.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(offset, memory.size()));
  Bytes piece(from, from + n);
  if (TakeFault("oversized_count")) piece.push_back(0xFF);
  std::uint32_t replyOffset = offset;
  if (TakeFault("wrong_address")) ++replyOffset;
  ByteWriter out;
  out.u32(replyOffset);
  // The length field counts the piece, including a byte added by oversized_count, plus one when
  // wrong_size fires.
  out.u32(static_cast<std::uint32_t>(piece.size()) + (TakeFault("wrong_size") ? 1u : 0u));
  out.bytes(piece);
  return out.take();
}

// Faults are tried in this order; a dropped, late or merged reply returns before the later faults
// are used up.
void TSimDevice::Reply(std::uint8_t command, const Bytes& data, Clock::time_point now) {
  if (TakeFault("drop_replies")) return;
  if (TakeFault("wrong_command")) command = 0x77;
  Bytes packet = packetOf(command, data);
  // zero_length replaces the reply with a frame whose length field is 0 and that has no command
  // byte.
  if (TakeFault("zero_length")) {
    ByteWriter empty;
    empty.u32(kMagic);
    empty.u32(0);
    empty.u8(crc8(empty.data()));
    packet = empty.take();
  }
  // Flipping bits in the last byte makes the frame fail its checksum.
  if (TakeFault("bad_crc")) packet.back() ^= 0x5A;
  int delay = 0;
  if (TakeFault("late_replies", &delay)) {
    // Held until its due time; MoveDueLateReplies queues it then.
    late_.emplace_back(now + std::chrono::milliseconds(delay), packet);
    return;
  }
  if (TakeFault("merge")) {
    // Merged bytes go in front of the next poll packet that Send builds.
    merged_.insert(merged_.end(), packet.begin(), packet.end());
    return;
  }
  const bool twice = TakeFault("duplicate_replies");
  Queue(packet, now);
  if (twice) Queue(packet, now);
}

// junk puts the argument's count of 0x33 bytes in front, a negative count meaning none; exact_1024
// pads so the output holds exactly 1024 bytes, e.g. 300 queued plus a 20-byte packet pads it to
// 724. split makes Send hand out everything now queued in chunks no bigger than the argument.
void TSimDevice::Queue(Bytes packet, Clock::time_point) {
  int junk = 0;
  if (TakeFault("junk", &junk)) packet.insert(packet.begin(), static_cast<std::size_t>(std::max(junk, 0)), 0x33);
  if (TakeFault("exact_1024") && output_.size() + packet.size() < 1024) {
    packet.resize(1024 - output_.size(), 0x33);
  }
  int split = 0;
  if (TakeFault("split", &split) && split > 0) {
    splitSize_ = split;
    splitLeft_ = output_.size() + packet.size();
  }
  output_.insert(output_.end(), packet.begin(), packet.end());
}

void TSimDevice::MoveDueLateReplies(Clock::time_point now) {
  for (auto it = late_.begin(); it != late_.end();) {
    if (it->first <= now) {
      Queue(it->second, now);
      it = late_.erase(it);
    } else {
      ++it;
    }
  }
}

Clock::time_point TSimDevice::PollDue() const {
  const auto stop = faults_.find("stop_polls");
  // A module, or stop_polls with any nonzero count, never polls.
  if ((stop != faults_.end() && stop->second.Count != 0) || description_.Kind == TSimKind::Module) {
    return Clock::time_point::max();
  }
  // An answer that never came (lost, or the host reconnected) holds the polls
  // up only for a while.
  if (pollUnansweredSince_) {
    // With PollMs 50 an unanswered poll holds the next one back 250 ms; with PollMs 10 the 100 ms
    // floor applies.
    return *pollUnansweredSince_ + std::max(std::chrono::milliseconds(100), 5 * std::chrono::milliseconds(description_.PollMs));
  }
  return nextPoll_;
}

bool TSimDevice::HasOutput(Clock::time_point now) {
  MoveDueLateReplies(now);
  return !output_.empty() || now >= PollDue();
}

Clock::time_point TSimDevice::NextEvent(Clock::time_point now) const {
  // The earliest of a due poll and any late reply, capped at an hour from now.
  Clock::time_point next = std::min(now + std::chrono::hours(1), PollDue());
  for (const auto& late : late_) next = std::min(next, late.first);
  return next;
}

Bytes TSimDevice::Send(std::size_t size, Clock::time_point now) {
  MoveDueLateReplies(now);
  // A poll is built only when nothing else waits; it starts the unanswered-poll timer and carries
  // any merged replies in front of it, and boot_loader makes it command 0x00 instead of 0x10.
  if (output_.empty() && now >= PollDue()) {
    nextPoll_ = now + std::chrono::milliseconds(description_.PollMs);
    pollUnansweredSince_ = now;
    ++counters_["polls"];
    Bytes poll = TakeFault("boot_loader") ? packetOf(0x00, {}) : packetOf(0x10, {});
    poll.insert(poll.begin(), merged_.begin(), merged_.end());
    merged_.clear();
    Queue(poll, now);
  }
  std::size_t n = std::min(size, output_.size());
  // During a split each call gives at most splitSize_ bytes, until the bytes counted when split
  // fired are all gone.
  if (splitLeft_ > 0) {
    n = std::min({n, static_cast<std::size_t>(splitSize_), splitLeft_});
    splitLeft_ -= n;
  }
  Bytes out(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(n));
  output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(n));
  // A pending restart waits for the last queued byte to leave, so the host receives the reply
  // first.
  if (restartAfterDrain_ && output_.empty()) Restart(now);
  return out;
}

}  // namespace lir::usbsim
