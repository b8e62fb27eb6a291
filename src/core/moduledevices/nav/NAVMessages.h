#pragma once
// The НАВ message model: the categories a message belongs to, the messages
// with their texts, repeat periods and recipients, and the numeric parameters
// a message carries (thresholds the device compares against).
//
// Parameter values are stored in the images little-endian and two's
// complement, in as many bytes as their type asks (ValueSize).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"

namespace lir {

// The message name every code is shown with (and the firmware check names).
// Any code the table does not know is "unknown".
std::string navMessageName(int code);

// One recipient of messages: a phone of the НАВ device (or, for the ХРЗ
// monitoring module, the single mark that makes a message active).
struct TPhoneListItem {
  std::string Number;  // as typed
  std::string Name;    // the subscriber
};

struct TMessageCategory {
  enum TKind : std::uint8_t { mcNAV = 0, mcRoadController = 1, mcLIR = 2 };

  std::string Name;
  std::uint8_t Kind = mcNAV;
};

class TMessageParameter {
 public:
  TMessageParameter(std::string name, std::string comment) : Name(std::move(name)), Comment(std::move(comment)) {}
  virtual ~TMessageParameter() = default;
  TMessageParameter(const TMessageParameter&) = delete;
  TMessageParameter& operator=(const TMessageParameter&) = delete;

  std::string Name;
  std::string Comment;

  // Bytes of the stored value.
  virtual std::size_t ValueSize() const = 0;
  // The value as the grid shows it.
  virtual std::string ValueText() const = 0;
  // Appends the value in ValueSize bytes.
  virtual void WriteValue(ByteWriter& out) const = 0;
  // Loads the value from these bytes (at most 8 are taken) and keeps it in
  // its range.
  virtual void ReadValue(std::span<const std::uint8_t> bytes) = 0;
};

class TIntMesParam : public TMessageParameter {
 public:
  // The value types: 0 and 1 one byte, 2 and 3 two, 4 and 5 four, any other
  // none.
  TIntMesParam(std::string name, std::uint8_t valueType, std::int64_t minValue, std::int64_t maxValue,
               std::int64_t value, std::string unitText, std::string comment = {});

  std::int64_t Value() const { return value_; }
  // Kept between MinValue and MaxValue.
  void SetValue(std::int64_t value);
  std::int64_t MinValue() const { return minValue_; }
  std::int64_t MaxValue() const { return maxValue_; }
  std::uint8_t ValueType() const { return valueType_; }
  // Shown after the value and as the spin editor's suffix.
  const std::string& UnitText() const { return unitText_; }

  std::size_t ValueSize() const override;
  std::string ValueText() const override;
  void WriteValue(ByteWriter& out) const override;
  // Signed bytes when the range reaches below 0, unsigned otherwise.
  void ReadValue(std::span<const std::uint8_t> bytes) override;

 private:
  std::uint8_t valueType_;
  std::int64_t minValue_;
  std::int64_t maxValue_;
  std::int64_t value_;
  std::string unitText_;
};

// A temperature shows its sign: +0°, +80°, -30°.
class TTemperatureMesParam : public TIntMesParam {
 public:
  using TIntMesParam::TIntMesParam;
  std::string ValueText() const override;
};

class TNAVMessage {
 public:
  static constexpr std::uint16_t kDefaultPeriod = 1440;  // minutes: one day

  TNAVMessage(std::uint8_t code, std::string text, const TMessageCategory* category)
      : Code(code), Name(navMessageName(code)), Text(std::move(text)), Category(category) {}
  TNAVMessage(const TNAVMessage&) = delete;
  TNAVMessage& operator=(const TNAVMessage&) = delete;

  std::uint8_t Code;
  std::string Name;
  std::uint16_t Period = kDefaultPeriod;  // minutes
  std::string Text;                       // the SMS template, %1...%9 filled in by the device
  const TMessageCategory* Category;       // not owned
  std::vector<TPhoneListItem*> Recipients;  // not owned
  std::vector<std::unique_ptr<TMessageParameter>> Params;

  // A message with a recipient is sent.
  bool Active() const { return !Recipients.empty(); }
  bool HasRecipient(const TPhoneListItem* phone) const;
  // Adds the phone unless it is there already.
  void AddRecipient(TPhoneListItem* phone);
  // Answers whether it was there.
  bool RemoveRecipient(const TPhoneListItem* phone);
  // The bytes of all parameter values together.
  std::size_t ParamBytes() const;
  void WriteParams(ByteWriter& out) const;
  // Hands each parameter its ValueSize bytes in turn; a parameter the bytes
  // no longer reach keeps its value, one they reach in part gets what is left.
  void ReadParams(std::span<const std::uint8_t> bytes);
};

}  // namespace lir
