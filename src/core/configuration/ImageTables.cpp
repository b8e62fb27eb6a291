/*
 * Writes three tables beside the state machine, each first checked against its planned position.
 * writeUnivTimes starts every entry empty. For each controller output it finds the group slot
 * whose lamp the output drives (slotUseOf) and fills the entry at the output's lowest mask bit
 * from the group's first trend. It then checksums each entry. writeSmartTables writes the trend
 * table and the smart-address section over the grid rows, each with a length byte and checksum.
 * writeStreetLights writes a count and then one fixed-size entry per light.
 */
#include "core/configuration/ImageTables.h"

#include <array>
#include <bit>
#include <span>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/ImageLayout.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

// The trend table keeps its length, 5 + 5 per trend, in one byte.
constexpr int kMaxSmartTrends = 50;

void closeRecord(ByteWriter& image, std::size_t start) {
  image.u16(sum16(std::span<const std::uint8_t>(image.data()).subspan(start)));
}

// ---- universal transition times ----

using TUnivEntry = std::array<std::uint8_t, kUnivTimesEntrySize>;

// No times, no paired yellow lamp.
constexpr TUnivEntry kEmptyUnivEntry = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0};

// A null Group with Slot -1 means no group slot drives the output.
struct TSlotUse {
  const TTrendGroup* Group = nullptr;
  int Slot = -1;
};

bool isCallYellow(const TSlotUse& use) {
  return use.Group->Class() == TGroupClass::Call && use.Slot == osYellow;
}

// The group and slot whose lamp the output drives. A call group's yellow lamp
// may share an output with another group (the ТВП signal on a vehicle
// head's yellow); the other group's times are the ones that lamp keeps.
TSlotUse slotUseOf(const TProject& project, const TControllerOutput& output) {
  // Groups are scanned in order. The first slot that is not a call group's yellow wins at once; a
  // call yellow is kept only as a fallback.
  TSlotUse first;
  const auto& groups = project.Groups();
  for (int g = 0; g < groups.Count(); ++g) {
    const TTrendGroup& group = *groups.Items(g);
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (group.SlotOutput(slot) != &output) continue;
      const TSlotUse use{&group, slot};
      if (!isCallYellow(use)) return use;
      if (first.Group == nullptr) first = use;
      // A group has at most one slot per output, so the rest of its slots are skipped.
      break;
    }
  }
  return first;
}

void fillUnivEntry(TUnivEntry& e, const TImageInput& input, const TSlotUse& use) {
  // Only the group's first trend supplies times; the caller skips groups without trends.
  const TTrend& trend = *use.Group->Trends().First();
  // GetUnivTime's value is cut to its low byte.
  const auto u = [&](int state) { return static_cast<std::uint8_t>(trend.GetUnivTime(state)); };
  switch (use.Slot) {
    case osRed:
      e[0] = u(ssAdvanceRed);
      e[4] = u(ssRedYellow);
      e[5] = u(ssAdvanceGreen);
      break;
    case osYellow:
      e[4] = u(ssYellow);
      e[5] = u(ssAdvanceRed);
      e[0] = u(ssRedYellow);
      e[1] = u(ssAdvanceGreen);
      break;
    case osGreen: {
      e[4] = u(ssGreenBlinking);
      e[5] = u(ssYellow);
      e[6] = u(ssGreenBlinking);
      e[7] = u(ssYellow);
      e[0] = u(ssAdvanceGreen);
      // Trend kinds 2 and 9 also repeat the advance-green time in byte 2.
      if (trend.Kind() == 2 || trend.Kind() == 9) e[2] = u(ssAdvanceGreen);
      // The green lamp names the bit of its group's yellow lamp, when this
      // controller drives that one too.
      const std::uint32_t yellow = input.MaskOf(use.Group->SlotOutput(osYellow));
      if (yellow != 0) {
        // The yellow lamp's lowest mask bit: mask 0x00000040 gives bit 6, so byte 8 is 6 and byte
        // 9 is 0.
        const auto bit = static_cast<std::uint16_t>(std::countr_zero(yellow));
        e[8] = static_cast<std::uint8_t>(bit & 0xFF);
        e[9] = static_cast<std::uint8_t>(bit >> 8);
      }
      break;
    }
    default:  // the tram lamps
      e[0] = u(ssGreenBlinking);
      e[1] = u(ssAdvanceRed);
      e[4] = u(ssRedYellow);
      e[5] = u(ssAdvanceGreen);
      break;
  }
}

}  // namespace

void writeUnivTimes(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  expectPlannedAt(image.position(), layout.UnivTimesAt);
  std::array<TUnivEntry, kUnivTimesEntries> entries;
  // Bits that no output fills keep the empty entry.
  entries.fill(kEmptyUnivEntry);
  const auto& outputs = input.Controller().Outputs();
  for (int o = 0; o < outputs.Count(); ++o) {
    const TControllerOutput& output = *outputs.Items(o);
    const std::uint32_t mask = output.ModelOutput().Mask();
    const TSlotUse use = slotUseOf(input.Project(), output);
    // Skipped: outputs no group uses, outputs without a mask bit, and groups with no trend.
    if (use.Group == nullptr || mask == 0 || use.Group->Trends().Count() == 0) continue;
    // Entry index is the lowest set bit, 0–31; a later output sharing that bit overwrites the
    // earlier entry.
    fillUnivEntry(entries[static_cast<std::size_t>(std::countr_zero(mask))], input, use);
  }
  for (TUnivEntry& e : entries) {
    // Bytes 0–9 are summed; the sum goes low byte first into bytes 10 and 11.
    const std::uint16_t sum = sum16(std::span<const std::uint8_t>(e.data(), 10));
    e[10] = static_cast<std::uint8_t>(sum & 0xFF);
    e[11] = static_cast<std::uint8_t>(sum >> 8);
    image.bytes(e);
  }
}

void writeSmartTables(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  const TProject& project = input.Project();
  const int count = project.GridRowCount();
  const std::uint8_t trends = imageByte(count, "число направлений в таблице «умных» светофоров", kMaxSmartTrends);

  expectPlannedAt(image.position(), layout.TrendTableAt);
  std::size_t start = image.position();
  // Header of length, 1 and count, plus a 2-byte checksum, makes 5; each row adds 5: group number,
  // kind + 1, and the red, yellow and green output numbers.
  image.u8(static_cast<std::uint8_t>(5 + 5 * trends));
  image.u8(1);
  image.u8(trends);
  for (int row = 0; row < count; ++row) {
    const TTrend& trend = *project.GridTrend(row);
    const TTrendGroup& group = trend.Group();
    // Group numbers are 1-based; a missing output is written as 0, others as their 1-based index.
    image.u8(imageByte(project.Groups().IndexOf(&group) + 1, "номер направления"));
    image.u8(static_cast<std::uint8_t>(trend.Kind() + 1));
    for (int slot : {osRed, osYellow, osGreen}) {
      const TControllerOutput* output = group.SlotOutput(slot);
      image.u8(output == nullptr ? 0 : imageByte(output->ModelOutput().Index() + 1, "номер выхода"));
    }
  }
  closeRecord(image, start);

  expectPlannedAt(image.position(), layout.SmartAt);
  start = image.position();
  // One smart-bits byte per trend plus the same 5 bytes of frame.
  image.u8(static_cast<std::uint8_t>(trends + 5));
  image.u8(1);
  image.u8(trends);
  for (int row = 0; row < count; ++row) image.u8(project.GridTrend(row)->SmartBits());
  closeRecord(image, start);
}

void writeStreetLights(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  expectPlannedAt(image.position(), layout.StreetLightsAt);
  const TStreetLights& lights = input.Project().StreetLights();
  image.u8(imageByte(lights.Count(), "число светильников"));
  for (int row = 0; row < lights.Count(); ++row) {
    image.u8(static_cast<std::uint8_t>(kStreetLightEntrySize));
    std::uint16_t flags = 0;
    for (int flag = 0; flag < kStreetLightFlagCount; ++flag) {
      // Flag f sets bit f of the 16-bit word.
      if (lights.Flag(row, flag)) flags = static_cast<std::uint16_t>(flags | (1u << flag));
    }
    image.u16(flags);
    const TTrendGroup* group = lights.Group(row);
    // The green lamp's mask bits, or 0 when no group is assigned.
    image.u32(group != nullptr ? input.MaskOf(group->SlotOutput(osGreen)) : 0);
  }
}

}  // namespace lir
