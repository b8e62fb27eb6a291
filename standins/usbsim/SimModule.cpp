// The module profile of a simulated device (kind=module, 1000:6666): it
// speaks the module devices' framed protocol over control transfers. A frame
// is the kind's wake word, u16 L (command and payload), the command, the
// payload and the sum of everything before it modulo 256. The device answers
// only after it was woken by three plus signs (a ЗИН block: and its block
// identifier), and only frames under its own wake word.

#include <algorithm>
#include <array>
#include <cstring>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "standins/usbsim/SimDevice.h"

namespace lir::usbsim {
namespace {

// One row per module kind: the kind number, the four-byte wake word that opens every frame to and
// from it, the mark written at the start of its version table, and the format number used as the
// table's major version when the description sets none.
struct TModuleRow {
  int Kind;
  std::array<std::uint8_t, 4> Wake;
  const char* Mark;
  int Format;
};

// Written from the devices' own documentation, not from the programmer's
// table, so the two check each other.
constexpr TModuleRow kModules[] = {
    {0, {'S', 'R', 'Q', 0x06}, "lov1", 0},  {12, {'S', 'R', 'Q', 0x06}, "lov1", 0},
    {3, {'S', 'R', 'Q', 0x02}, "NAVP", 0},  {4, {'S', 'R', 'Q', 0x03}, "pel1", 0},
    {5, {'S', 'R', 'Q', 0x04}, "hrz1", 2},  {6, {'T', 'R', 'Q', 0x00}, "zin2", 0},
    {7, {'S', 'R', 'Q', 0x05}, "qlm1", 0},  {10, {'S', 'R', 'Q', 0x07}, "yrs1", 1},
    {11, {'S', 'R', 'Q', 0x08}, "ups1", 0}, {13, {'S', 'R', 'Q', 0x0A}, "lir3", 2},
    {14, {'S', 'R', 'Q', 0x0B}, "vn-5", 0},
};

constexpr int kZin = 6;
constexpr int kNav = 3;
constexpr std::size_t kLargestFrame = 4096;

// A linear search of kModules; a kind without a row answers null, which is how knownModuleKind
// tells known kinds from unknown ones.
const TModuleRow* rowOf(int kind) {
  for (const TModuleRow& row : kModules) {
    if (row.Kind == kind) return &row;
  }
  return nullptr;
}

// Expects a kind listed in kModules. For ЗИН (kZin) the last wake byte is replaced by the
// description's block identifier, so each ЗИН block answers only frames under its own block's wake
// word.
std::array<std::uint8_t, 4> wakeOf(const TSimDescription& d) {
  std::array<std::uint8_t, 4> wake = rowOf(d.ModuleKind)->Wake;
  if (d.ModuleKind == kZin) wake[3] = d.Block;
  return wake;
}

}  // namespace

bool knownModuleKind(int kind) { return rowOf(kind) != nullptr; }

// The table is the mark (the description's when set, else the row's), a zero byte, minor, major
// (the row's format while Major is negative), then 32 bytes of message bits. Only НАВ starts from
// all ones; each NavMissing code c clears bit c%8 of byte c/8, so code 13 clears bit 5 of byte 1,
// and codes outside 0..255 are ignored. Other kinds get 32 zero bytes.
void TSimDevice::WriteVersionTable() {
  const TModuleRow& row = *rowOf(description_.ModuleKind);
  ByteWriter out;
  out.bytes(description_.VersionMark.empty() ? std::string_view(row.Mark) : std::string_view(description_.VersionMark));
  out.u8(0);
  out.u8(static_cast<std::uint8_t>(description_.Minor));
  out.u8(static_cast<std::uint8_t>(description_.Major >= 0 ? description_.Major : row.Format));
  // The НАВ firmware's message set: every code but the missing ones.
  std::array<std::uint8_t, 32> messages{};
  if (description_.ModuleKind == kNav) {
    messages.fill(0xFF);
    for (const int code : description_.NavMissing) {
      if (code >= 0 && code < 256) messages[static_cast<std::size_t>(code / 8)] &= static_cast<std::uint8_t>(~(1u << (code % 8)));
    }
  }
  out.bytes(messages);
  const Bytes table = out.take();
  // Only as much as fits is copied, so a table memory smaller than the table keeps just its start.
  std::copy_n(table.begin(), std::min(table.size(), table_.size()), table_.begin());
}

// For a module the EEPROM is followed by the table memory, and RestoreConfig splits the stored
// bytes at config_'s size; other kinds store the configuration alone.
Bytes TSimDevice::StoredConfig() const {
  if (description_.Kind != TSimKind::Module) return config_;
  Bytes stored = config_;
  stored.insert(stored.end(), table_.begin(), table_.end());
  return stored;
}

void TSimDevice::RestoreConfig(const Bytes& stored) {
  // Takes at most config_'s size and pads a short record with 0xFF: a 1000-byte record restored
  // into a 2048-byte memory leaves bytes 1000 to 2047 at 0xFF.
  Bytes config(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(std::min(stored.size(), config_.size())));
  config.resize(config_.size(), 0xFF);
  config_ = std::move(config);
  if (description_.Kind != TSimKind::Module) return;
  // The table part starts where the EEPROM part ended; a record that held only an EEPROM leaves
  // the whole table at 0xFF before the version table is written over its start.
  const std::size_t tableFrom = std::min(stored.size(), config_.size());
  Bytes table(stored.begin() + static_cast<std::ptrdiff_t>(tableFrom),
              stored.begin() + static_cast<std::ptrdiff_t>(std::min(stored.size(), tableFrom + table_.size())));
  table.resize(table_.size(), 0xFF);
  table_ = std::move(table);
  WriteVersionTable();  // the firmware's, whatever was stored
}

// A transfer that is exactly the plus signs wakes the device and drops any partial frame collected
// so far. Any other transfer is appended to input_ and scanned for whole frames, which may be
// split over several transfers.
void TSimDevice::ModuleReceive(std::span<const std::uint8_t> bytes) {
  ++counters_["transfers_out"];
  const auto wake = wakeOf(description_);
  const std::size_t wakeBytes = description_.ModuleKind == kZin ? 4 : 3;
  // Only the first wakeBytes entries are compared, so the fourth byte (the block identifier)
  // matters only for ЗИН.
  const std::array<std::uint8_t, 4> plus = {'+', '+', '+', wake[3]};
  if (bytes.size() == wakeBytes && std::equal(bytes.begin(), bytes.end(), plus.begin())) {
    awake_ = true;
    input_.clear();
    ++counters_["wakes"];
    return;
  }
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  std::size_t pos = 0;
  // Eight bytes is the shortest frame: four wake bytes, two length bytes, the command and the sum.
  // Anything that is not a frame start is skipped one byte at a time until the scan lines up
  // again.
  while (input_.size() - pos >= 8) {
    if (!std::equal(wake.begin(), wake.end(), input_.begin() + static_cast<std::ptrdiff_t>(pos))) {
      ++pos;
      continue;
    }
    // L is little-endian and counts the command plus the payload; the frame adds four wake bytes,
    // two length bytes and the sum, hence size = L + 7. A size query with no payload has L = 1 and
    // is 8 bytes long.
    const std::size_t length = std::size_t{input_[pos + 4]} | std::size_t{input_[pos + 5]} << 8;
    // A wake word followed by L = 0 or L above kLargestFrame is treated as noise, rather than as a
    // frame start that would wait for bytes that may never come.
    if (length == 0 || length > kLargestFrame) {
      ++pos;
      continue;
    }
    const std::size_t size = length + 7;
    // An incomplete frame ends the scan and stays in input_ for the next transfer.
    if (input_.size() - pos < size) break;
    const auto frame = std::span<const std::uint8_t>(input_).subspan(pos, size);
    // A failed sum advances only one byte, so a real frame that starts inside the damaged one is
    // still found.
    if (sum8(frame.first(size - 1)) != frame[size - 1]) {
      ++counters_["bad_frames"];
      ++pos;
      continue;
    }
    const Bytes payload(frame.begin() + 7, frame.end() - 1);
    const std::uint8_t command = frame[6];
    pos += size;
    // Frames that arrive before the wake are consumed and counted, but get no reply.
    if (!awake_) {
      ++counters_["asleep_frames"];
      continue;
    }
    ModuleFrame(command, payload);
  }
  // Only the scanned prefix is dropped; an unfinished tail stays for the next transfer.
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(pos));
}

// Queued reply bytes go out in order, at most size at a time, so a reply longer than the host's
// read is spread over several reads; with nothing queued the read is empty.
Bytes TSimDevice::ModuleSend(std::size_t size) {
  const std::size_t n = std::min(size, output_.size());
  Bytes out(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(n));
  output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

// Frames a reply the way ModuleReceive parses a frame, with L = payload size + 1. Faults are
// checked in a fixed order and each active one uses up one count: drop_replies discards the reply,
// junk puts arg bytes ahead of it, zero_length replaces it, and foreign_wake, wrong_command and
// bad_crc each alter one field of it.
void TSimDevice::ModuleReply(std::uint8_t command, const Bytes& payload) {
  if (TakeFault("drop_replies")) return;
  int junk = 0;
  if (TakeFault("junk", &junk)) {
    for (int i = 0; i < junk; ++i) output_.push_back(static_cast<std::uint8_t>(i * 7 + 1));
  }
  ByteWriter out;
  if (TakeFault("zero_length")) {
    // A length of 0 leaves no room for a command: what follows is the sum.
    out.bytes(wakeOf(description_));
    out.u16(0);
    out.u8(sum8(out.data()));
    const Bytes frame = out.take();
    output_.insert(output_.end(), frame.begin(), frame.end());
    return;
  }
  auto wake = wakeOf(description_);
  if (TakeFault("foreign_wake")) wake = {'S', 'R', 'Q', static_cast<std::uint8_t>(wake[3] ^ 0x40)};
  out.bytes(wake);
  out.u16(static_cast<std::uint16_t>(payload.size() + 1));
  out.u8(TakeFault("wrong_command") ? std::uint8_t{0x7F} : command);
  out.bytes(payload);
  // The sum covers every byte before it (wake word, length, command, payload), which is the same
  // check ModuleReceive applies.
  std::uint8_t sum = sum8(out.data());
  if (TakeFault("bad_crc")) sum = static_cast<std::uint8_t>(sum + 1);
  out.u8(sum);
  const Bytes frame = out.take();
  output_.insert(output_.end(), frame.begin(), frame.end());
}

// Command 0x00 answers an empty reply, and 0x01 answers a length byte followed by the product
// text. Every other command carries the area in its high nibble (1 program, 2 EEPROM, 3 table) and
// the operation in its low nibble (0 size, 1 write, 2 verify, 3 read), so 0x23 reads the EEPROM.
// Area 0, areas above 3 and low nibbles above 3 get no reply at all.
void TSimDevice::ModuleFrame(std::uint8_t command, std::span<const std::uint8_t> payload) {
  ++counters_["requests"];
  ByteWriter out;
  if (command == 0x00) {
    ModuleReply(command, {});
    return;
  }
  if (command == 0x01) {
    if (TakeFault("no_description")) {
      ModuleReply(command, {});
      return;
    }
    const std::string& text = description_.Product;
    // A length byte that claims more than the text is a firmware's bug the
    // host must survive.
    out.u8(TakeFault("long_description") ? std::uint8_t{200} : static_cast<std::uint8_t>(text.size()));
    out.bytes(text);
    ModuleReply(command, out.take());
    return;
  }
  const int area = command >> 4;
  Bytes* memory = area == 1 ? &program_ : area == 2 ? &config_ : area == 3 ? &table_ : nullptr;
  if (memory == nullptr) return;  // not a command of this device: no answer
  ByteReader in(payload);
  switch (command & 0x0F) {
    case 0x00: {
      // The fault's argument picks the size query it spoils (0: any).
      bool zero = false;
      // zero_size is used up only when its argument is 0 or equals this command, so a fault aimed
      // at 0x30 leaves a 0x10 query untouched and stays pending.
      if (const auto fault = faults_.find("zero_size");
          fault != faults_.end() && (fault->second.Arg == 0 || fault->second.Arg == command)) {
        zero = TakeFault("zero_size");
      }
      out.u32(zero ? 0 : static_cast<std::uint32_t>(memory->size()));
      Bytes reply = out.take();
      if (TakeFault("short_size")) reply.resize(3);
      ModuleReply(command, reply);
      return;
    }
    case 0x01:
    case 0x02:
    case 0x03: break;
    default: return;
  }
  // Write, verify and read need at least a u32 address and a u16 count; a shorter payload is
  // ignored, with no reply.
  if (in.remaining() < 6) return;
  const std::uint32_t address = in.u32();
  const std::uint16_t count = in.u16();
  // The sum is formed in 64 bits, so address + count cannot wrap past the memory size.
  const bool inside = std::uint64_t{address} + count <= memory->size();
  const std::uint32_t replyAddress = TakeFault("wrong_address") ? address + 1 : address;
  out.u32(replyAddress);
  if ((command & 0x0F) == 0x03) {
    // A read that starts at or past the end answers count 0; otherwise the count is clipped at the
    // end, so asking for 100 bytes at 8150 of an 8192-byte table returns 42.
    if (TakeFault("zero_count") || address >= memory->size()) {
      out.u16(0);
      ModuleReply(command, out.take());
      return;
    }
    const std::uint32_t n = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(memory->size()) - address);
    out.u16(static_cast<std::uint16_t>(TakeFault("oversized_count") ? n + 1 : n));
    out.bytes(std::span<const std::uint8_t>(*memory).subspan(address, n));
    ModuleReply(command, out.take());
    return;
  }
  // A write or verify that runs past the end, or whose payload is shorter than count, answers
  // count 0; a verify also adds status 1.
  if (!inside || in.remaining() < count) {
    out.u16(0);
    if ((command & 0x0F) == 0x02) out.u8(1);
    ModuleReply(command, out.take());
    return;
  }
  const auto data = in.view(count);
  out.u16(count);
  // A write marks the device dirty, so the control transfer that carried it saves the state file.
  // A verify leaves memory unchanged and answers status 0 on a match, 1 otherwise.
  if ((command & 0x0F) == 0x01) {
    std::copy(data.begin(), data.end(), memory->begin() + static_cast<std::ptrdiff_t>(address));
    dirty_ = true;
  } else {
    const bool equal = std::equal(data.begin(), data.end(), memory->begin() + static_cast<std::ptrdiff_t>(address));
    out.u8(equal && !TakeFault("verify_mismatch") ? 0 : 1);
  }
  ModuleReply(command, out.take());
}

}  // namespace lir::usbsim
