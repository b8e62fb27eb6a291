#pragma once
// Shared pieces of the module-image tests: framing hand-written bytes and the
// hostile-input loop every image reader goes through.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/Checksums.h"
#include "core/moduledevices/ModuleImageError.h"

namespace lir::test {

using Bytes = std::vector<std::uint8_t>;

// The bytes with the size at offset 4 set to their length + 1 and the CRC-8
// check byte appended: a hand-written body becomes a well-framed image.
inline Bytes framed(Bytes body) {
  const std::size_t size = body.size() + 1;
  body[4] = static_cast<std::uint8_t>(size);
  body[5] = static_cast<std::uint8_t>(size >> 8);
  body.push_back(crc8(body));
  return body;
}

// The image without its check byte, for changing and framing again.
inline Bytes unframed(const Bytes& image) { return Bytes(image.begin(), image.end() - 1); }

// Reads an image and answers the error text (empty on success).
using TImageRead = std::function<std::string(const Bytes&)>;

// A reader's answers to damaged images: cut at every length, every byte
// flipped (as stored, so the check byte catches it, and framed again, so the
// reader meets it), and the size and header-size fields set to 0, 1 and the
// maximum. The reader must answer a text of its own where the image is broken
// and must never crash or read outside (the suite also runs under the
// sanitizers). Changed bytes that the framing makes well-formed may read.
inline void expectHostileImagesAnswerTexts(const Bytes& good, const TImageRead& read) {
  ASSERT_EQ(read(good), "");
  for (std::size_t length = 0; length < good.size(); ++length) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    const std::string error = read(cut);
    ASSERT_NE(error, "") << "cut at " << length;
    ASSERT_NE(error, kModuleImageUnknownErrorText) << "cut at " << length;
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes changed = good;
      changed[i] ^= mask;
      if (i != 4 && i != 5) {
        ASSERT_EQ(read(changed), kModuleImageChecksumText) << "byte " << i << " ^ " << int(mask);
      } else {
        // A smaller size may by chance meet a byte that checks the shorter
        // image: that image is well-formed and may read.
        ASSERT_NE(read(changed), kModuleImageUnknownErrorText) << "byte " << i << " ^ " << int(mask);
      }
      if (i + 1 == good.size() || i == 4 || i == 5) continue;
      const std::string error = read(framed(unframed(changed)));
      ASSERT_NE(error, kModuleImageUnknownErrorText) << "framed byte " << i << " ^ " << int(mask);
    }
  }
  // The size and header-size fields at their extremes, framed or not.
  for (const std::size_t field : {std::size_t{4}, std::size_t{6}}) {
    for (const std::uint16_t value : {0, 1, 0xFFFF}) {
      Bytes changed = good;
      changed[field] = static_cast<std::uint8_t>(value);
      changed[field + 1] = static_cast<std::uint8_t>(value >> 8);
      ASSERT_NE(read(changed), kModuleImageUnknownErrorText) << "field " << field << " = " << value;
      if (field == 6) {
        ASSERT_NE(read(framed(unframed(changed))), kModuleImageUnknownErrorText) << value;
      }
    }
  }
}

}  // namespace lir::test
