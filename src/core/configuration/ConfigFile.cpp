#include "core/configuration/ConfigFile.h"

#include <algorithm>
#include <array>
#include <exception>

#include "core/common/AtomicFile.h"
#include "core/common/ByteStream.h"

namespace lir {
namespace {

// The divisor of the filler's restart position for each step length 1..7.
constexpr std::array<std::int64_t, 8> kRestartDivisor = {0, 4, 5, 3, 7, 6, 9, 3};

}  // namespace

std::vector<std::uint8_t> configFillerBlock(std::span<const std::uint8_t> image) {
  std::vector<std::uint8_t> filler;
  filler.reserve(kConfigFillerSize + 8);
  const auto n = static_cast<std::int64_t>(image.size());
  if (n == 0) {
    // Nothing to copy from: the filler would never grow.
    filler.assign(kConfigFillerSize, 0);
  }
  std::int64_t s = 0;
  std::int64_t k = 4;
  // The position s is inside the image at the top of every round: it starts at
  // 0, it only moves on while it stays below n - 17, and a restart puts it at
  // n div f(k) - k, which is below n (and raised to 0 for short images, where
  // it would go negative).
  while (filler.size() < kConfigFillerSize) {
    const std::int64_t copied = std::min(k, n - s);
    const auto from = image.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(copied));
    filler.insert(filler.end(), from.begin(), from.end());
    s += copied;
    // A short image can end before the byte that follows; 0 stands in for it.
    const std::uint8_t b = s < n ? image[static_cast<std::size_t>(s)] : 0;
    s += 1;
    k = static_cast<std::int64_t>((filler.size() ^ b) % 7) + 1;
    s += k;
    if (s >= n - 17) s = std::max<std::int64_t>(n / kRestartDivisor[static_cast<std::size_t>(k)] - k, 0);
  }
  filler.resize(kConfigFillerSize);
  filler[0] = static_cast<std::uint8_t>((filler[0] + 1) ^ filler[0]);
  return filler;
}

std::string encodeConfigFile(std::span<const std::uint8_t> image, std::size_t limit,
                             std::vector<std::uint8_t>& file) {
  file.clear();
  if (image.size() > limit) return kConfigTooLargeMessage;
  try {
    ByteWriter out;
    if (limit <= kConfigFillerSize) {
      out.bytes(image);
    } else {
      const std::size_t size = std::min(image.size() + kConfigFillerSize, limit);
      const std::vector<std::uint8_t> filler = configFillerBlock(image);
      out.bytes(std::span(filler).first(std::min(size, kConfigFillerSize)));
      // What does not fit behind the filler goes over its start; the image is
      // no longer than the limit, so that part is never longer than the filler.
      const std::size_t behind = std::min(image.size(), limit - kConfigFillerSize);
      out.bytes(image.first(behind));
      out.putBytesAt(0, image.subspan(behind));
    }
    file = out.take();
  } catch (const std::exception& e) {
    file.clear();
    return e.what();
  }
  return {};
}

std::string WriteConfigFile(const std::string& path, std::span<const std::uint8_t> image, std::size_t limit) {
  std::vector<std::uint8_t> file;
  if (std::string error = encodeConfigFile(image, limit, file); !error.empty()) return error;
  return saveFileAtomically(path, file);
}

std::string decodeConfigFile(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& image) {
  image.clear();
  if (file.size() > kConfigFileMaxSize) return kConfigTooLargeMessage;
  if (file.size() < kConfigImageMinSize) return kConfigTooSmallMessage;
  try {
    ByteReader in(file);
    if (file.size() <= kConfigFillerSize) {
      image = in.bytes(file.size());
    } else {
      const auto front = in.view(kConfigFillerSize);
      image = in.bytes(in.remaining());
      image.insert(image.end(), front.begin(), front.end());
    }
  } catch (const std::exception& e) {
    image.clear();
    return e.what();
  }
  return {};
}

std::string ReadConfigFile(const std::string& path, std::vector<std::uint8_t>& image) {
  image.clear();
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return error;
  return decodeConfigFile(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), image);
}

}  // namespace lir
