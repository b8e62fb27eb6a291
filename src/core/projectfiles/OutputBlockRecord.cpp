/*
 * Writes and reads the project's output block settings as one binary record: a tag and version
 * byte, the channel and block counts, three bytes per channel, then clock, location, brightness
 * and city fields. Writing clamps each value to its field's width. Reading gathers the whole
 * record into TReadRecord first and only then builds a new TPRASettings and swaps it into the
 * project. An error returned midway therefore leaves the project's settings as they were.
 */
#include "core/projectfiles/OutputBlockRecord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/projectfiles/ProjectFileLayout.h"

namespace lir {

namespace {

constexpr std::string_view kTag = "PRA1";
constexpr std::uint8_t kRecordVersion = 1;
constexpr std::size_t kMaxCityBytes = 255;

struct TChannelRecord {
  TControllerOutput* Output = nullptr;
  int Brightness = 0;
};

// Everything of the record before it reaches the project.
struct TReadRecord {
  int ChannelsPerBlock = 0;
  std::vector<std::vector<TChannelRecord>> Blocks;
  int TimeZoneOffset = 0;
  std::uint8_t SummerTimeType = 0;
  int MaxBrokenBlocks = 0;
  int Longitude = 0;
  int Latitude = 0;
  int Horizon = 0;
  int BrightnessNight = 0;
  int BrightnessDay = 0;
  std::string City;
};

// Out-of-range values are clamped, not wrapped. A brightness of 300 is written as 255 and -5 as 0,
// and shortOf turns 40000 into 32767.
std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }
std::int16_t shortOf(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// A channel is written as the controller index, the output's index within that controller, then
// the brightness. A channel with no output, or whose controller is not in the project, gets
// kNoController in both index bytes.
void writeChannel(ByteWriter& out, const TProject& project, const TPRABlock& block, int channel) {
  const TControllerOutput* output = block.Channel(channel);
  const int controller = output != nullptr ? project.Controllers().IndexOf(&output->Controller()) : -1;
  if (controller < 0) {
    out.u8(project_file::kNoController);
    out.u8(project_file::kNoController);
  } else {
    out.u8(static_cast<std::uint8_t>(controller));
    out.u8(static_cast<std::uint8_t>(output->Controller().Outputs().IndexOf(output)));
  }
  out.u8(byteOf(block.Brightness(channel)));
}

// Answers nullptr both for an empty channel and on error. Only the error string tells them apart,
// so the caller checks it after each call.
TControllerOutput* readChannelOutput(std::uint8_t controller, std::uint8_t output, const TProject& project,
                                     std::string& error) {
  if (controller == project_file::kNoController) return nullptr;
  if (controller >= project.ControllerCount()) {
    error = sformat("Раздел «Выносные блоки»: контроллер с индексом %d не существует.", controller);
    return nullptr;
  }
  const auto& outputs = project.Controllers().Items(controller)->Outputs();
  if (output >= outputs.Count()) {
    error = sformat("Раздел «Выносные блоки»: выход с индексом %d не существует.", output);
    return nullptr;
  }
  return outputs.Items(output);
}

}  // namespace

void WriteOutputBlockRecord(ByteWriter& out, const TProject& project) {
  const TPRASettings& pra = project.Pra();
  // Example: 2 channels per block and 3 blocks give 7 header bytes, 3 × 2 × 3 = 18 channel bytes
  // and 12 bytes of settings. Then come the length byte and the city, for 38 bytes plus the city.
  out.bytes(kTag);
  out.u8(kRecordVersion);
  out.u8(byteOf(pra.ChannelsPerBlock()));
  out.u8(byteOf(pra.BlockCount()));
  for (const TPRABlock& block : pra.Blocks()) {
    for (int c = 0; c < block.ChannelCount(); ++c) writeChannel(out, project, block, c);
  }
  out.i16(shortOf(pra.TimeZoneOffset()));
  out.u8(byteOf(pra.SummerTimeType()));
  out.u8(byteOf(pra.MaxBrokenBlocks()));
  out.i16(shortOf(pra.Longitude()));
  out.i16(shortOf(pra.Latitude()));
  out.i16(shortOf(pra.Horizon()));
  out.u8(byteOf(pra.BrightnessNight()));
  out.u8(byteOf(pra.BrightnessDay()));
  // The cut to 255 bytes is made after conversion to cp1251, which has one byte per character, so
  // the length fits its single byte.
  const std::string city = utf8ToCp1251(pra.City()).substr(0, kMaxCityBytes);
  out.u8(static_cast<std::uint8_t>(city.size()));
  out.bytes(city);
}

std::string ReadOutputBlockRecord(ByteReader& in, TProject& project, std::string& warning) {
  const std::size_t start = in.position();
  // A missing or different tag is not an error. The reader is put back where it was, the warning
  // is set and the project is left alone.
  if (in.remaining() < kTag.size() + 1 || std::string_view(reinterpret_cast<const char*>(in.view(kTag.size()).data()),
                                                           kTag.size()) != kTag) {
    in.seek(start);
    warning = kOutputBlocksUnknownWarning;
    return {};
  }
  // Version 0 is refused with the same warning but without rewinding. Any version from 1 up is
  // read with this layout.
  if (in.u8() < kRecordVersion) {
    warning = kOutputBlocksUnknownWarning;
    return {};
  }
  TReadRecord record;
  record.ChannelsPerBlock = in.u8();
  if (record.ChannelsPerBlock < 1 || record.ChannelsPerBlock > TPRASettings::kMaxChannelsPerBlock) {
    return sformat("Раздел «Выносные блоки»: %d каналов в блоке.", record.ChannelsPerBlock);
  }
  const int blocks = in.u8();
  std::string error;
  for (int b = 0; b < blocks; ++b) {
    auto& channels = record.Blocks.emplace_back(static_cast<std::size_t>(record.ChannelsPerBlock));
    for (TChannelRecord& channel : channels) {
      const std::uint8_t controller = in.u8();
      const std::uint8_t output = in.u8();
      channel.Brightness = in.u8();
      channel.Output = readChannelOutput(controller, output, project, error);
      if (!error.empty()) return error;
    }
  }
  record.TimeZoneOffset = in.i16();
  record.SummerTimeType = in.u8();
  record.MaxBrokenBlocks = in.u8();
  record.Longitude = in.i16();
  record.Latitude = in.i16();
  record.Horizon = in.i16();
  record.BrightnessNight = in.u8();
  record.BrightnessDay = in.u8();
  const std::uint8_t cityLength = in.u8();
  record.City = cp1251ToUtf8(in.text(cityLength));

  TPRASettings pra;
  pra.SetChannelsPerBlock(record.ChannelsPerBlock);
  for (std::size_t b = 0; b < record.Blocks.size(); ++b) {
    const int block = pra.AddBlock();
    // AddBlock answers a negative index once the block limit is reached, and that fails the whole
    // read.
    if (block < 0) return sformat("Раздел «Выносные блоки»: блоков больше %d.", pra.MaxBlocks());
    for (std::size_t c = 0; c < record.Blocks[b].size(); ++c) {
      const TChannelRecord& channel = record.Blocks[b][c];
      pra.SetChannel(block, static_cast<int>(c), channel.Output);
      pra.SetBrightness(block, static_cast<int>(c), channel.Brightness);
    }
  }
  pra.SetTimeZoneOffset(record.TimeZoneOffset);
  pra.SetSummerTimeType(record.SummerTimeType);
  pra.SetMaxBrokenBlocks(record.MaxBrokenBlocks);
  pra.SetLongitude(record.Longitude);
  pra.SetLatitude(record.Latitude);
  pra.SetHorizon(record.Horizon);
  pra.SetBrightnessNight(record.BrightnessNight);
  pra.SetBrightnessDay(record.BrightnessDay);
  pra.SetCity(record.City);
  // The settings are replaced as a whole, so nothing of the old block list survives a successful
  // read.
  project.Pra() = std::move(pra);
  return {};
}

}  // namespace lir
