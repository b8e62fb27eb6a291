#pragma once
// A transport that records what is written and lets the test hand bytes in,
// as the reader would on the user-interface thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/programming/DataProvider.h"

namespace lir::test {

class TFakeProvider final : public TprDataProvider {
 public:
  bool Open(std::string& errorText) override {
    ++opens;
    errorText = openError;
    open = openSucceeds;
    return openSucceeds;
  }
  void Close() override {
    ++closes;
    open = false;
  }
  void Write(std::span<const std::uint8_t> data) override { written.emplace_back(data.begin(), data.end()); }

  void Deliver(std::span<const std::uint8_t> bytes) { sink_.Received(bytes); }
  void LoseDevice() { sink_.Lost(); }

  bool openSucceeds = true;
  std::string openError;
  bool open = false;
  int opens = 0;
  int closes = 0;
  std::vector<std::vector<std::uint8_t>> written;
};

}  // namespace lir::test
