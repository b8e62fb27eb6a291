/*
 * Names message codes and implements the integer parameters and a message's recipients and
 * parameter bytes. A parameter value goes to bytes through WriteValue and comes back through
 * ReadValue, which clamps it into the parameter's range. TNAVMessage::WriteParams and ReadParams
 * walk Params in list order, so bytes written by one side read back correctly only when both sides
 * have the same parameters, in the same order, with the same ValueSize. Recipients are compared as
 * pointers, so two phones with equal numbers are still distinct recipients.
 */
#include "core/moduledevices/nav/NAVMessages.h"

#include <algorithm>
#include <limits>

namespace lir {

// Codes 0 and 32 share the name "Ошибка".
std::string navMessageName(int code) {
  switch (code) {
    case 0:
    case 32:
      return "Ошибка";
    case 1:
      return "Температура";
    case 2:
      return "Контроль напряжения";
    case 3:
      return "Изменение тока";
    case 4:
      return "Статус";
    case 16:
      return "Потеря связи";
    case 17:
      return "Авария";
    case 18:
      return "Аварийный ОС";
    case 19:
      return "Аварийный ЖМ";
    default:
      return "unknown";
  }
}

// ---- TIntMesParam ----

TIntMesParam::TIntMesParam(std::string name, std::uint8_t valueType, std::int64_t minValue, std::int64_t maxValue,
                           std::int64_t value, std::string unitText, std::string comment)
    : TMessageParameter(std::move(name), std::move(comment)),
      valueType_(valueType),
      minValue_(minValue),
      maxValue_(maxValue),
      value_(value),
      unitText_(std::move(unitText)) {}

// Clamps to the maximum first, then to the minimum: with the range -30..80, 100 becomes 80 and -50
// becomes -30.
void TIntMesParam::SetValue(std::int64_t value) { value_ = std::max(std::min(value, maxValue_), minValue_); }

std::size_t TIntMesParam::ValueSize() const {
  switch (valueType_) {
    case 0:
    case 1:
      return 1;
    case 2:
    case 3:
      return 2;
    case 4:
    case 5:
      return 4;
    default:
      return 0;
  }
}

std::string TIntMesParam::ValueText() const { return std::to_string(value_) + unitText_; }

void TIntMesParam::WriteValue(ByteWriter& out) const {
  // Two's complement, the low ValueSize bytes.
  const auto bits = static_cast<std::uint64_t>(value_);
  // For example, -30 in a one-byte type is written as 0xE2; a value type outside 0-5 writes
  // nothing.
  for (std::size_t i = 0; i < ValueSize(); ++i) out.u8(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void TIntMesParam::ReadValue(std::span<const std::uint8_t> bytes) {
  const std::size_t count = std::min<std::size_t>(bytes.size(), 8);
  // Empty bytes leave the value as it was.
  if (count == 0) return;
  std::uint64_t bits = 0;
  // Runs from the last byte down, so the first byte ends up least significant.
  for (std::size_t i = count; i-- > 0;) bits = (bits << 8) | bytes[i];
  // A negative range stores the value with its sign: widen the top bit.
  if (minValue_ < 0 && count < 8 && (bits >> (8 * count - 1)) != 0) bits |= ~std::uint64_t{0} << (8 * count);
  // Unsigned values above the signed range are kept at the top of the range.
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  // The top-of-range case is reached only with 8 bytes whose top bit is set, in a range that
  // starts at 0 or above; SetValue then brings kTop down to the maximum.
  const std::int64_t read =
      minValue_ >= 0 && bits > static_cast<std::uint64_t>(kTop) ? kTop : static_cast<std::int64_t>(bits);
  SetValue(read);
}

std::string TTemperatureMesParam::ValueText() const {
  std::string text = TIntMesParam::ValueText();
  // "0°" becomes "+0°"; a negative text already carries its sign.
  if (text.empty() || text.front() != '-') text.insert(text.begin(), '+');
  return text;
}

// ---- TNAVMessage ----

bool TNAVMessage::HasRecipient(const TPhoneListItem* phone) const {
  return std::find(Recipients.begin(), Recipients.end(), phone) != Recipients.end();
}

void TNAVMessage::AddRecipient(TPhoneListItem* phone) {
  // Appends at the end, so the list keeps the order in which phones were added.
  if (!HasRecipient(phone)) Recipients.push_back(phone);
}

bool TNAVMessage::RemoveRecipient(const TPhoneListItem* phone) {
  const auto it = std::find(Recipients.begin(), Recipients.end(), phone);
  // Only the first match is erased.
  if (it == Recipients.end()) return false;
  Recipients.erase(it);
  return true;
}

std::size_t TNAVMessage::ParamBytes() const {
  std::size_t n = 0;
  for (const auto& param : Params) n += param->ValueSize();
  return n;
}

void TNAVMessage::WriteParams(ByteWriter& out) const {
  for (const auto& param : Params) param->WriteValue(out);
}

void TNAVMessage::ReadParams(std::span<const std::uint8_t> bytes) {
  for (const auto& param : Params) {
    const std::size_t n = std::min(param->ValueSize(), bytes.size());
    // Each parameter gets its ValueSize bytes or fewer. A zero-size parameter gets an empty span,
    // and ReadValue leaves its value unchanged. Bytes left after the last parameter are ignored.
    param->ReadValue(bytes.first(n));
    bytes = bytes.subspan(n);
  }
}

}  // namespace lir
