#pragma once
// Small projects for the configuration-image tests and the pieces expected
// images are written from: records as their bytes from the layout tables with
// the 16-bit sum the image puts behind each, summed here by a plain loop and
// not by the builder's code.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/common/Format.h"
#include "core/configuration/ImageBuilder.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/Trends.h"
#include "core/model/phases/Phases.h"
#include "tests/core/support/Require.h"

namespace lir::test {

using Bytes = std::vector<std::uint8_t>;

inline std::uint16_t plainSum(const Bytes& bytes) {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

// The bytes of a record followed by their 16-bit sum, low byte first.
inline Bytes rec(std::initializer_list<std::uint8_t> bytes) {
  Bytes out(bytes);
  const std::uint16_t sum = plainSum(out);
  out.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  out.push_back(static_cast<std::uint8_t>(sum >> 8));
  return out;
}

// Pieces in image order.
inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The image checksum over everything before it, then the fill.
inline Bytes closeImage(Bytes image, std::size_t fill, std::uint8_t fillByte = 0xFF) {
  const std::uint16_t sum = plainSum(image);
  image.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  image.push_back(static_cast<std::uint8_t>(sum >> 8));
  image.insert(image.end(), fill, fillByte);
  return image;
}

// A test model: revision 0x21, family 3 unless told, `outputs` outputs with
// mask 1 << index, each able to monitor red and green, two call inputs.
inline TLIRModelData imageTestModelData(int outputs = 8, std::uint8_t family = 3, int internalId = 3) {
  TLIRModelData data;
  data.Revision = 0x21;
  data.Family = family;
  data.InternalID = internalId;
  data.MaxRAMSize = 2048;
  data.Description = "ЛИР-Т";
  data.MaxWorkCycles = 16;
  data.MaxDayplanItems = 84;
  data.MaxYearplanItems = 63;
  for (int i = 0; i < outputs; ++i) data.Outputs.push_back({sformat("Выход %d", i + 1), 1u << (i % 32), 3});
  data.InputCount = 2;
  return data;
}

// A project of one controller of the test model, with the groups the test
// adds. Monitoring starts off on every trend the fixture adds, so the header
// masks show only what a test switches on.
class TImageProject {
 public:
  explicit TImageProject(const TLIRModelData& data = imageTestModelData())
      : model_(std::make_unique<TLIRModel>(data)) {
    controller_ = &project_.AddController(*model_);
  }

  TProject& project() { return project_; }
  TController& controller() { return *controller_; }
  TLIRModel& model() { return *model_; }
  TPhaseList& work() { return project_.Phases().WorkPhases(); }
  TPhase& phase(int index) { return require(work().Item(index), "work phase"); }
  TControllerOutput* out(int index) { return controller_->Outputs().Items(index); }

  // A group of the class with the outputs in the slots: {{slot, output}, ...}.
  TTrendGroup& addGroup(TGroupClass cls, std::initializer_list<std::pair<int, int>> slots) {
    TTrendGroup& group = require(project_.AddGroupOfClass(cls, false), "new group");
    for (const auto& [slot, output] : slots) group.SetOutput(slot, out(output));
    for (int t = 0; t < group.Trends().Count(); ++t) {
      group.Trends().Items(t)->SetRedControl(false);
      group.Trends().Items(t)->SetGreenControl(false);
    }
    return group;
  }
  TTrend& trendOf(TTrendGroup& group) { return require(group.Trends().First(), "trend"); }

  // The day plan's only item runs work cycle `cycle` (0-based).
  void runCycleAllDay(int cycle) {
    project_.DayPlans().Plan(0)->SetItemCycle(0, project_.Cycles().Cycle(cycle));
  }

  TImageBuild build(TProjectOptions options, bool certified = false) {
    return BuildImage(project_, *controller_, options, certified);
  }
  // The bytes of a build that must succeed.
  Bytes bytes(TProjectOptions options, bool certified = false) {
    TImageBuild result = build(options, certified);
    EXPECT_EQ(result.Error, "");
    return result.Bytes;
  }

 private:
  // Declared first: the project's controller points into the model.
  std::unique_ptr<TLIRModel> model_;
  TProject project_;
  TController* controller_ = nullptr;
};

// Byte-by-byte comparison that names the first differing offset.
inline ::testing::AssertionResult sameImage(const Bytes& actual, const Bytes& expected) {
  const std::size_t n = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      return ::testing::AssertionFailure()
             << sformat("first difference at offset %zu (0x%zX): got 0x%02X, expected 0x%02X", i, i, actual[i],
                        expected[i]);
    }
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "length " << actual.size() << ", expected " << expected.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lir::test
