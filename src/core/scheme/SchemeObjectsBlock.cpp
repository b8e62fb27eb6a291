#include "core/scheme/SchemeObjectsBlock.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/SchemeObject.h"
#include "core/scheme/SchemeObjectStream.h"

namespace lir {

namespace {

using TRows = std::vector<std::vector<std::unique_ptr<TvxSchemeObject>>>;

const std::string_view kTag(kAllowedPairsTag, sizeof kAllowedPairsTag);

void writeAllowedPairs(ByteWriter& out, const TSchemeModel& scheme) {
  const std::vector<SchemeGroupPair> pairs = scheme.AllowedPairs();
  if (pairs.empty()) return;
  out.bytes(kTag);
  out.u8(kAllowedPairsVersion);
  out.u32(static_cast<std::uint32_t>(2 + 4 * pairs.size()));
  out.u16(static_cast<std::uint16_t>(pairs.size()));
  for (const SchemeGroupPair& p : pairs) {
    out.u16(static_cast<std::uint16_t>(p.first));
    out.u16(static_cast<std::uint16_t>(p.second));
  }
}

// One stored group: its row (not used: groups are read in row order) and
// its objects.
void readGroup(ByteReader& in, std::vector<std::unique_ptr<TvxSchemeObject>>* into) {
  in.i32();
  const std::int32_t count = in.i32();
  if (count < 0) throw ESchemeError(sformat("Группа схемы хранит отрицательное число объектов (%d).", count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TvxSchemeObject> object = ReadSchemeObject(in);
    if (object != nullptr && into != nullptr) into->push_back(std::move(object));
  }
}

// The trailer when the bytes at the reader are one; no pairs otherwise.
std::vector<SchemeGroupPair> readAllowedPairs(ByteReader& in) {
  std::vector<SchemeGroupPair> pairs;
  if (in.remaining() < kTag.size() + 5) return pairs;
  const auto tag = in.view(kTag.size());
  if (!std::equal(tag.begin(), tag.end(), kTag.begin(), kTag.end(),
                  [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
    return pairs;
  }
  const std::uint8_t version = in.u8();
  const std::uint32_t length = in.u32();
  if (version < 1 || length < 2 || length > in.remaining()) return pairs;
  ByteReader body(in.view(length));
  const std::uint16_t count = body.u16();
  // A later version may carry more after the pairs; what is not there is not read.
  const std::size_t stored = std::min<std::size_t>(count, body.remaining() / 4);
  for (std::size_t i = 0; i < stored; ++i) {
    const int first = body.u16();
    const int second = body.u16();
    pairs.push_back({first, second});
  }
  return pairs;
}

}  // namespace

void WriteSchemeObjectsBlock(ByteWriter& out, const TSchemeModel& scheme) {
  out.i32(scheme.RowCount());
  for (int r = 0; r < scheme.RowCount(); ++r) {
    const auto objects = scheme.RowObjects(r);
    out.i32(r);
    out.i32(static_cast<std::int32_t>(objects.size()));
    for (const TvxSchemeObject* object : objects) object->SaveToStream(out);
  }
  writeAllowedPairs(out, scheme);
}

void ReadSchemeObjectsBlock(std::span<const std::uint8_t> block, TSchemeModel& scheme) {
  ByteReader in(block);
  const std::int32_t stored = in.i32();
  const int rows = scheme.RowCount();
  TRows objects(static_cast<std::size_t>(rows));
  const int read = std::clamp(stored, 0, rows);
  for (int r = 0; r < read; ++r) readGroup(in, &objects[static_cast<std::size_t>(r)]);
  // The groups of rows the project no longer has hide the trailer; they are
  // passed over when they can be, and otherwise there is nothing more to read.
  std::vector<SchemeGroupPair> allowed;
  try {
    for (int r = read; r < stored; ++r) readGroup(in, nullptr);
    allowed = readAllowedPairs(in);
  } catch (const EReadError&) {
    allowed.clear();
  } catch (const ESchemeError&) {
    allowed.clear();
  }
  // The pairs first: whoever hears of the new objects finds them allowed.
  scheme.SetAllowedPairs(allowed);
  scheme.ReplaceObjects(std::move(objects));
}

}  // namespace lir
