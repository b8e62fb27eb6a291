#pragma once
// The floor a benchmark of bytes is printed beside: a plain copy of as many
// bytes, in microseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lir::bench {

inline double plainCopyMicros(std::size_t size) {
  std::vector<std::uint8_t> from(size, 0x5A);
  std::vector<std::uint8_t> to(size);
  const auto start = std::chrono::steady_clock::now();
  std::memcpy(to.data(), from.data(), size);
  benchmark::DoNotOptimize(to.data());
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace lir::bench
