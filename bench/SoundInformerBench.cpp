// The sound informer filled to its flash limit (0x420000 bytes of sounds):
// building its image and sound stream for a write into the device, and
// opening its project file, each beside a plain copy of as many bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlainCopy.h"
#include "core/common/ByteStream.h"
#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "core/sounddevices/formats/SoundStream.h"

namespace {

// Both floors are in milliseconds; they sit beside `copy_us`, a plain copy of the same number of
// bytes.
constexpr double kBuildFloorMs = 20.0;
constexpr double kOpenFloorMs = 20.0;
// The device memory is split evenly over this many sounds, each with its own program.
constexpr int kSounds = 10;

// A mono 16-bit WAV file of `size` bytes in all.
std::vector<std::uint8_t> wavOf(std::size_t size) {
  lir::ByteWriter wav;
  // A 44-byte header precedes the samples (RIFF 12, fmt chunk 24, data chunk header 8), so `size`
  // must be at least 44; the RIFF size `data + 36` counts every byte after its first 8.
  const auto data = static_cast<std::uint32_t>(size - 44);
  wav.bytes("RIFF");
  wav.u32(data + 36);
  wav.bytes("WAVEfmt ");
  wav.u32(16);
  wav.u16(1);
  wav.u16(1);
  wav.u32(22050);
  // Byte rate is 22050 samples × 2 bytes per mono 16-bit frame; block align below is those 2
  // bytes.
  wav.u32(44100);
  wav.u16(2);
  wav.u16(16);
  wav.bytes("data");
  wav.u32(data);
  for (std::uint32_t i = 0; i < data; ++i) wav.u8(static_cast<std::uint8_t>(i * 31));
  return wav.take();
}

lir::TCheeperDevice& fullInformer() {
  static const std::unique_ptr<lir::TCheeperDevice> device = [] {
    auto informer = lir::NewCheeperDevice(lir::TCheeperKind::SoundInformer);
    informer->ClearSounds();
    // Integer division: each WAV, header included, gets a tenth of the memory, and up to 9 bytes
    // stay unused.
    const std::size_t each = lir::TSoundList::kDeviceMemory / kSounds;
    for (int i = 0; i < kSounds; ++i) {
      lir::TSound& sound = informer->AddSound();
      informer->LoadSound(sound, wavOf(each), std::to_string(i) + ".wav");
      // Programs alternate Green and Red, and item 0 of each plays its own sound.
      lir::TVN5Prog& prog = informer->AddProgram(i % 2 == 0 ? lir::TSoundSignal::Green : lir::TSoundSignal::Red);
      prog.Items(0)->Sound = &sound;
    }
    return informer;
  }();
  return *device;
}

void report(benchmark::State& state, double floorMs, std::size_t bytes) {
  state.counters["floor_ms"] = floorMs;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["copy_us"] = lir::bench::plainCopyMicros(bytes);
}

void BM_BuildFullSoundInformer(benchmark::State& state) {
  lir::TCheeperDevice& device = fullInformer();
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> stream;
  for (auto _ : state) {
    // A non-empty result is an error text; the `||` skips the stream whenever the image already
    // failed.
    if (!lir::BuildCheeperImage(device, image).empty() || !lir::WriteSoundStream(device, stream).empty()) {
      state.SkipWithError("the informer does not fit its image");
    }
    benchmark::DoNotOptimize(stream.data());
  }
  // The sizes come from the last iteration's image and stream.
  report(state, kBuildFloorMs, image.size() + stream.size());
}
BENCHMARK(BM_BuildFullSoundInformer)->Unit(benchmark::kMillisecond);

void BM_OpenFullSoundInformerProject(benchmark::State& state) {
  std::vector<std::uint8_t> file;
  // The file is written once, so only reading is timed.
  if (!lir::WriteCheeperProject(fullInformer(), file).empty()) state.SkipWithError("the informer does not fit its file");
  for (auto _ : state) {
    const lir::TCheeperReadResult read = lir::ReadCheeperProject(file);
    if (!read.Ok()) state.SkipWithError("the file does not open");
    benchmark::DoNotOptimize(read.Device.get());
  }
  report(state, kOpenFloorMs, file.size());
}
BENCHMARK(BM_OpenFullSoundInformerProject)->Unit(benchmark::kMillisecond);

}  // namespace
