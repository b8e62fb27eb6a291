// The largest ХРЗ image: every module on, both links with all seven
// registration servers, the sensors module with every direction and every
// detector block at its limit, and the НАВ section with every channel named,
// so both name documents are compressed. Building and parsing it, each beside
// a plain copy of as many bytes; and the BZX container's compression of the
// sensors document beside libbz2's own one-call compression of the same
// bytes at the same block size.

#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/PlainCopy.h"
#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/documents/BzxContainer.h"
#include "core/moduledevices/documents/NameDocuments.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace {

constexpr double kBuildFloorMs = 5.0;
constexpr double kParseFloorMs = 5.0;
// Name lengths, in characters: the longest a page's edit shows in full.
constexpr int kNameLength = 60;
constexpr int kTextLength = 100;

// Cyrillic letters that vary as real names do, so that compression has the
// work it has with them.
std::string nameOf(int length, std::uint32_t seed) {
  std::string name;
  for (int i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    lir::appendUtf8(name, static_cast<char32_t>(U'а' + (seed >> 16) % 32));
  }
  return name;
}

void fillServers(lir::TRegServerList& servers, int link) {
  servers.SetCount(lir::TRegServerList::kMaxCount);
  for (int i = 0; i < servers.Count(); ++i) {
    servers.Item(i).SetIP(lir::sformat("10.%d.%d.1", link, i));
    servers.Item(i).SetPort("10002");
    servers.Item(i).SetRequest(lir::sformat("/cgi-bin/registration-%d-%d.cgi?object=", link, i) + std::string(30, 'x'));
  }
}

struct TLargestHrz {
  lir::THRZProject project;
  lir::TSensorsSettings sensors;
  lir::TNAVMessagesModel messages;

  TLargestHrz() {
    lir::THRZSettings& s = project.Settings;
    s.Set(&lir::THRZValues::Title, nameOf(kTextLength, 1));
    s.Set(&lir::THRZValues::SID, std::string(kNameLength, 's'));
    s.Set(&lir::THRZValues::OID, std::string(kNameLength, 'o'));
    for (int m = 0; m < lir::kHRZModuleCount; ++m) s.SetModule(m, true);
    for (int m = 0; m < lir::kHRZModuleCount; ++m) s.SetOwnId(m, static_cast<std::uint16_t>(m + 1));
    project.GPRS.SetPIN("1234");
    project.GPRS.SetAPN(std::string(kNameLength, 'a'));
    project.GPRS.SetLogin(std::string(kNameLength, 'l'));
    project.GPRS.SetPassword(std::string(kNameLength, 'p'));
    fillServers(project.Ethernet.RegServers(), 1);
    fillServers(project.GPRS.RegServers(), 2);

    for (int t = 0; t < lir::kMaxSensorTrends; ++t) {
      sensors.AddTrend()->SetName(nameOf(kNameLength, 100 + static_cast<std::uint32_t>(t)));
    }
    for (int z = 0; z < lir::kMaxZins; ++z) {
      lir::TZIN& zin = *sensors.AddZin();
      zin.SetZinId(z);
      zin.SetName(nameOf(kNameLength, 200 + static_cast<std::uint32_t>(z)));
      while (zin.SensorCount() < lir::kMaxZinSensors) zin.AddSensor();
      for (int d = 0; d < zin.SensorCount(); ++d) {
        zin.Sensor(d).SetSensorId(d);
        zin.Sensor(d).SetTrend(&sensors.Trend((z + d) % lir::kMaxSensorTrends));
      }
    }

    lir::resetHrzMessages(messages);
    lir::TNAVMessage& current = messages.FindMessage(lir::kNAVCurrentCode);
    for (std::size_t c = 0; c < current.Params.size(); ++c) {
      messages.SetComment(*current.Params[c], nameOf(kTextLength, 300 + static_cast<std::uint32_t>(c)));
    }
  }
};

const TLargestHrz& largestHrz() {
  static const TLargestHrz hrz;
  return hrz;
}

std::vector<std::uint8_t> largestImage() {
  const TLargestHrz& hrz = largestHrz();
  std::vector<std::uint8_t> image;
  lir::buildHrzImage(hrz.project, hrz.sensors, hrz.messages, image);
  return image;
}

void report(benchmark::State& state, double floorMs, std::size_t bytes) {
  state.counters["floor_ms"] = floorMs;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["copy_us"] = lir::bench::plainCopyMicros(bytes);
}

void BM_BuildLargestHRZImage(benchmark::State& state) {
  const TLargestHrz& hrz = largestHrz();
  std::vector<std::uint8_t> image;
  for (auto _ : state) {
    if (const std::string error = lir::buildHrzImage(hrz.project, hrz.sensors, hrz.messages, image); !error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(image.data());
  }
  report(state, kBuildFloorMs, image.size());
}
BENCHMARK(BM_BuildLargestHRZImage)->Unit(benchmark::kMillisecond);

void BM_ParseLargestHRZImage(benchmark::State& state) {
  const std::vector<std::uint8_t> image = largestImage();
  if (image.empty()) state.SkipWithError("the largest project builds no image");
  lir::THRZProject project;
  lir::TSensorsSettings sensors;
  lir::TNAVMessagesModel messages;
  for (auto _ : state) {
    if (const std::string error = lir::readHrzImage(image, project, sensors, messages); !error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(&messages);
  }
  report(state, kParseFloorMs, image.size());
}
BENCHMARK(BM_ParseLargestHRZImage)->Unit(benchmark::kMillisecond);

// The sensors document of the largest project, as it goes into its container.
std::vector<std::uint8_t> sensorsDocument() {
  const TLargestHrz& hrz = largestHrz();
  lir::TSensorsNames names;
  for (int t = 0; t < hrz.sensors.TrendCount(); ++t) names.Trends.push_back(hrz.sensors.Trend(t).Name());
  for (int z = 0; z < hrz.sensors.ZinCount(); ++z) names.Zins.push_back(hrz.sensors.Zin(z).Name());
  const std::string xml = lir::sensorsNamesXml(names);
  return {xml.begin(), xml.end()};
}

// libbz2's one-call compression at block size level 1, as the container
// compresses: MB/s over the input's bytes.
double libbz2MegabytesPerSecond(const std::vector<std::uint8_t>& input) {
  std::vector<char> source(input.begin(), input.end());
  std::vector<char> output(input.size() + input.size() / 100 + 600);
  constexpr int kRounds = 50;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    auto length = static_cast<unsigned>(output.size());
    if (BZ2_bzBuffToBuffCompress(output.data(), &length, source.data(), static_cast<unsigned>(source.size()), 1, 0,
                                 0) != BZ_OK) {
      return 0;
    }
    benchmark::DoNotOptimize(output.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return static_cast<double>(input.size()) * kRounds / seconds / 1e6;
}

// Both figures in MB/s, timed the same way over the same input.
void BM_BzxCompress(benchmark::State& state) {
  const std::vector<std::uint8_t> input = sensorsDocument();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::vector<std::uint8_t> packed = lir::compressBzx(input);
    benchmark::DoNotOptimize(packed.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["bytes"] = static_cast<double>(input.size());
  const double megabytes = static_cast<double>(input.size()) * static_cast<double>(state.iterations()) / 1e6;
  state.counters["bzx_MBps"] = megabytes / seconds;
  state.counters["libbz2_MBps"] = libbz2MegabytesPerSecond(input);
}
BENCHMARK(BM_BzxCompress)->Unit(benchmark::kMicrosecond);

}  // namespace
