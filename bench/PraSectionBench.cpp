// Building the output-block section of a configuration image with the most
// ПРА blocks a project may have, against a plain copy of as many bytes, so the
// ratio shows what the plan, the checksums and the bounds checks cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/configuration/PraSection.h"
#include "core/model/controllers/Controller.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/outputblocks/PraSettings.h"

namespace {

// The section is built with every image; beyond this a write to the device
// starts to feel slow on the oldest machines it runs on.
constexpr double kFloorUs = 50.0;
constexpr int kPRAInternalID = 10;
constexpr int kOutputs = 32;

// A ПРА controller whose 125 blocks have every channel wired.
struct TFullPRAProject {
  TFullPRAProject() {
    lir::TLIRModelData data;
    data.Description = "ПРА";
    data.Family = 9;
    data.InternalID = kPRAInternalID;
    for (int i = 0; i < kOutputs; ++i) data.Outputs.push_back({lir::sformat("Выход %d", i + 1), 1u << i, 0});
    model = std::make_unique<lir::TLIRModel>(data);
    controller = std::make_unique<lir::TController>(*model);
    settings.ResetForModel(lir::kPRAChannelsPerBlock);
    while (settings.CanAddBlock()) settings.AddBlock();
    for (int b = 0; b < settings.BlockCount(); ++b) {
      for (int c = 0; c < settings.ChannelsPerBlock(); ++c) {
        settings.SetChannel(b, c, controller->Outputs().Items((b * settings.ChannelsPerBlock() + c) % kOutputs));
      }
    }
  }

  std::unique_ptr<lir::TLIRModel> model;
  std::unique_ptr<lir::TController> controller;
  lir::TPRASettings settings;
};

const TFullPRAProject& fullProject() {
  static const TFullPRAProject project;
  return project;
}

std::size_t sectionSize() {
  return lir::planPRASection(fullProject().settings, kPRAInternalID).Size;
}

void BM_BuildPRASection125Blocks(benchmark::State& state) {
  const TFullPRAProject& project = fullProject();
  const lir::TPRASectionInput input{kPRAInternalID, project.controller.get(), 0, 0};
  std::size_t written = 0;
  for (auto _ : state) {
    lir::ByteWriter image;
    lir::writePRASection(image, project.settings, input);
    written = image.size();
    benchmark::DoNotOptimize(image.data().data());
  }
  if (project.settings.BlockCount() != lir::TPRASettings::kMaxPRABlocks) state.SkipWithError("not all blocks");
  state.counters["blocks"] = project.settings.BlockCount();
  state.counters["bytes"] = static_cast<double>(written);
  state.counters["floor_us"] = kFloorUs;
  state.SetLabel("floor 50 us");
}
BENCHMARK(BM_BuildPRASection125Blocks)->Unit(benchmark::kMicrosecond);

// The same number of bytes copied into a new buffer: the least any writer of
// the section could cost.
void BM_CopyPRASectionBytesPlain(benchmark::State& state) {
  const std::vector<std::uint8_t> source(sectionSize(), 0x5A);
  for (auto _ : state) {
    std::vector<std::uint8_t> copy(source.begin(), source.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["bytes"] = static_cast<double>(source.size());
}
BENCHMARK(BM_CopyPRASectionBytesPlain)->Unit(benchmark::kMicrosecond);

}  // namespace
