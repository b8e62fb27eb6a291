#pragma once
// Our own reader of RIFF/WAVE headers: what the sound informer needs to know
// about a sound file (format, channels, resolution, rate, where the samples
// lie and how long they play). It reads nothing outside the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lir {

struct TWavInfo {
  int Channels = 0;
  int BitsPerSample = 0;
  int SampleRate = 0;
  int BlockAlign = 0;
  // The samples: the "data" chunk, cut at the end of the file when its size
  // says more than the file holds.
  std::size_t DataOffset = 0;
  std::size_t DataSize = 0;

  // Playing time in whole milliseconds.
  std::int64_t DurationMs() const;
};

// The header of a WAV PCM file: format 1, or WAVE_FORMAT_EXTENSIBLE with the
// PCM subformat. nullopt for anything else: no RIFF/WAVE signature, another
// format, a "fmt " chunk shorter than its 16 bytes or running past the file,
// no "data" chunk, no channels, a zero block align or sample rate. Chunks of
// odd size are followed by their pad byte.
std::optional<TWavInfo> ParseWav(std::span<const std::uint8_t> file);

}  // namespace lir
