/*
 * Writes the image header in a fixed order. Byte 0 holds HL + 2 and the signature follows it. Next
 * come the revision, the layout's offsets, the counts, the two monitoring masks, the call-lamp
 * field and the flags. After these come the optional offsets that the header length allows, and
 * last the 16-bit sum of the first HL bytes. The layout must already be planned, because every
 * offset is read from it. expectPlannedAt checks the position at 0 and again at HL. Offsets pass
 * through imageOffset and small values through imageByte, each with a label.
 */
#include "core/configuration/ImageHeader.h"

#include <span>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/ImageLayout.h"
#include "core/configuration/ImageMasks.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

// Phase numbers 13 to 15 are kept free; once the count passes 12, those three numbers are counted
// as well.
constexpr int kPhasesBeforeReserved = 12;
constexpr int kReservedNumbers = 3;

// The outputs in the slot of every trend whose monitoring switch is on.
template <class Monitored>
std::uint32_t monitoringMask(const TImageInput& input, int slot, Monitored monitored) {
  // Trends in one group share the slot's output, so OR-ing keeps it once. Outputs of the project's
  // other controllers add 0 through MaskOf.
  std::uint32_t mask = 0;
  const auto& groups = input.Project().Groups();
  for (int g = 0; g < groups.Count(); ++g) {
    const TTrendGroup& group = *groups.Items(g);
    for (int t = 0; t < group.Trends().Count(); ++t) {
      if (monitored(*group.Trends().Items(t))) mask |= input.MaskOf(group.SlotOutput(slot));
    }
  }
  return mask;
}

const TControllerOutput* callYellow(const TPhaseList& list) {
  // Null when the list has no call group, which gives 0 both as a mask and as a number.
  return list.CallGroup() != nullptr ? list.CallGroup()->SlotOutput(osYellow) : nullptr;
}

// The ТВП variant names the call lamp by its output number, 0 for none.
std::uint8_t callYellowNumber(const TImageInput& input, const TPhaseList& list) {
  const TControllerOutput* output = callYellow(list);
  // Output indexes are 0-based, so adding 1 leaves 0 free to mean none or another controller's
  // output.
  if (output == nullptr || &output->Controller() != &input.Controller()) return 0;
  return imageByte(output->ModelOutput().Index() + 1, "номер выхода ТВП");
}

}  // namespace

int imagePhaseCount(const TImageInput& input) {
  const TPhaseStg& phases = input.Project().Phases();
  int count = phases.WorkPhases().Count();
  if (input.Call1()) count += middlePhaseCount(phases.Call1Phases());
  if (input.Call2()) count += middlePhaseCount(phases.Call2Phases());
  // Ten work phases and a used call list of five phases (three middle) give 13, written as 16;
  // exactly 12 stays 12.
  return count > kPhasesBeforeReserved ? count + kReservedNumbers : count;
}

std::uint8_t imageFlags(const TImageInput& input) {
  std::uint8_t flags = 0;
  // Bit 0 is inverted: it is set when lamp heating is off. Bits 0x04 and 0x80 are never set here.
  if (!input.Has(poLampsHeating)) flags |= 0x01;
  if (input.Has(poSmartSO)) flags |= 0x02;
  if (input.Has(poSeasonTimeOff)) flags |= 0x08;
  if (input.Has(poOffFilterASUDD)) flags |= 0x10;
  if (input.Has(poSaveBitDU)) flags |= 0x20;
  if (input.Has(poAssUdSystem)) flags |= 0x40;
  return flags;
}

void writeImageHeader(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  const TProject& project = input.Project();
  const TPhaseStg& phases = project.Phases();
  const int hl = layout.HeaderLength;
  expectPlannedAt(image.position(), 0);

  // The first byte counts the header with its own checksum.
  image.u8(static_cast<std::uint8_t>(hl + 2));
  image.bytes(input.Tvp2() ? "LIr" : "LIR");
  image.u8(input.Model().Revision());
  image.u16(imageOffset(layout.Length));
  image.u16(imageOffset(layout.YearPlanAt));
  image.u16(imageOffset(layout.StartStepsAt()));  // 9: after the work phases, the start-up steps too
  image.u16(imageOffset(layout.StartStepsAt()));
  // 13: the start record, wherever the adaptive blocks leave it.
  image.u16(imageOffset(layout.Start.At));
  // Byte 15; bytes 16, 17 and 18 follow with the system number (1 unless the system option is on),
  // the 0-based controller index and the controller count.
  image.u8(imageByte(imagePhaseCount(input), "число фаз"));
  image.u8(input.Has(poAssUdSystem) ? project.SystemNumber : 1);
  image.u8(imageByte(input.ControllerIndex(), "номер контроллера"));
  image.u8(imageByte(project.ControllerCount(), "число контроллеров"));
  // Green monitoring watches slot з only, the tram trends' lower lamp included.
  image.u32(monitoringMask(input, osGreen, [](const TTrend& t) { return t.GreenControl(); }));
  image.u32(monitoringMask(input, osRed, [](const TTrend& t) { return t.RedControl(); }));
  // Bytes 27..30 are written as zero.
  image.u32(0);
  // Both branches fill bytes 31..34, so the flags always land at byte 35 and a 36-byte header ends
  // there.
  if (input.Tvp2()) {
    image.u8(callYellowNumber(input, phases.Call1Phases()));
    image.u8(callYellowNumber(input, phases.Call2Phases()));
    image.u16(0);
  } else {
    image.u32(input.MaskOf(callYellow(phases.Call1Phases())));
  }
  image.u8(imageFlags(input));

  // Each larger header extends the previous one: 36..37 universal times and 38..39 phase table.
  // Then 40..43 hold either the smart and trend tables (HL 44) or the time zone, summer-time type
  // and output blocks (HL 45 and 47), with street lights at 45..46.
  if (hl >= 38) image.u16(imageOffset(layout.UnivTimesAt));
  if (hl >= 40) image.u16(imageOffset(layout.PhaseTableAt));
  if (hl == 44) {
    image.u16(imageOffset(layout.SmartAt));
    image.u16(imageOffset(layout.TrendTableAt));
  } else if (hl >= 45) {
    // Output blocks claim 40..44; with smart traffic lights on as well, their
    // tables are written but the header keeps the output-block values.
    const TPRASettings& pra = project.Pra();
    image.i16(static_cast<std::int16_t>(pra.TimeZoneOffset()));
    image.u8(imageByte(pra.SummerTimeType(), "тип перехода на летнее время"));
    image.u16(imageOffset(layout.OutputBlocksAt));
    if (hl >= 47) image.u16(imageOffset(layout.StreetLightsAt));
  }
  // Exactly HL bytes must be written before the checksum, or the build stops.
  expectPlannedAt(image.position(), static_cast<std::size_t>(hl));
  // The sum sits at HL..HL+1, which makes the header HL + 2 bytes long, as byte 0 states.
  image.u16(sum16(std::span<const std::uint8_t>(image.data()).first(static_cast<std::size_t>(hl))));
}

}  // namespace lir
