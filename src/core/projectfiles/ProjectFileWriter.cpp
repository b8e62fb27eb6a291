/*
 * Turns a project into the bytes of a project file. TWriter first reserves a fixed-size header,
 * then appends each section in a fixed order, and Mark patches the section's start offset into its
 * header field. Optional sections are written only when the project has the matching option or
 * data. A CRC16 Kermit of every byte written so far is appended last. SaveProjectFile first
 * rejects projects whose lists exceed the file's per-list limit, then refreshes start phases and
 * runs the writer.
 */
#include "core/projectfiles/ProjectFileWriter.h"

#include <algorithm>
#include <string_view>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/projectfiles/OutputBlockRecord.h"
#include "core/projectfiles/ProjectFileLayout.h"
#include "core/projectfiles/ProjectFileRules.h"
#include "core/projectfiles/ProjectFileScheme.h"

namespace lir {

namespace pf = project_file;

namespace {

// Zero bytes closing every direction record in the groups section, after the two control flags.
constexpr std::size_t kDirectionRecordPadding = 6;

// Clamps to one byte instead of wrapping: 300 is stored as 255 and -5 as 0.
std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Total number of stored directions over all groups. Every phase record holds one entry per such
// direction, and the limit check tests this same total.
int storedDirectionCount(const TProject& project) {
  int count = 0;
  for (int g = 0; g < project.GroupCount(); ++g) count += pf::StoredDirections(*project.Groups().Items(g)).Count();
  return count;
}

// Builds the whole file in out_, patching header fields through absolute offsets as sections are
// appended, and hands the bytes out at the end of Write.
class TWriter {
 public:
  explicit TWriter(TProject& project) : project_(project), phases_(project.Phases()) {}

  std::vector<std::uint8_t> Write();

 private:
  // The section starts here: its header field records the position.
  void Mark(pf::THeaderField field) { out_.putU32At(field, static_cast<std::uint32_t>(out_.position())); }
  // Keeps only the low byte, so counts above 255 would wrap; ProjectFileLimitProblem is checked
  // before any writing.
  void Count(int n) { out_.u8(static_cast<std::uint8_t>(n)); }
  // Names are stored as CP1251 text in a field of fixed size.
  void Name(const std::string& utf8, std::size_t size) { out_.text(utf8ToCp1251(utf8), size); }

  void WriteHeader();
  void WriteControllers();
  void WriteGroups();
  void WriteSlots(const TTrendGroup& group);
  void WritePhase(const TPhase& phase);
  void WritePhaseList(const TPhaseList& list);
  void WriteCallPhases(const TPhaseList& list);
  void WritePhaseNumbers();
  void WriteCycles();
  void WritePrograms();
  void WriteDayPlans();
  void WriteWeekPlans();
  void WriteYearPlan();
  void WriteUnivTimes();
  void WriteStepSets(const TPhaseList& list);
  void WriteMasks();
  void WriteStreetLights();
  void WriteSmartSignals();

  TProject& project_;
  TPhaseStg& phases_;
  ByteWriter out_;
};

// The order of sections here is the file's layout. Each Mark runs just before its section, so the
// header field receives the offset of the section's first byte.
std::vector<std::uint8_t> TWriter::Write() {
  WriteHeader();
  Mark(pf::hfControllers);
  WriteControllers();
  Mark(pf::hfGroups);
  WriteGroups();
  Mark(pf::hfWorkPhases);
  WritePhaseList(phases_.WorkPhases());
  Mark(pf::hfCall1Phases);
  WriteCallPhases(phases_.Call1Phases());
  Mark(pf::hfCall2Phases);
  WriteCallPhases(phases_.Call2Phases());
  Mark(pf::hfSpecialPhases);
  WritePhaseList(phases_.SpecialPhases());
  Mark(pf::hfPhaseNumbers);
  WritePhaseNumbers();
  Mark(pf::hfCycles);
  WriteCycles();
  // Programs exist only with the expanded year plan; otherwise their header field keeps the value
  // WriteHeader left there.
  if (project_.HasOption(poExpandYearPlan)) {
    Mark(pf::hfPrograms);
    WritePrograms();
  }
  Mark(pf::hfDayPlans);
  WriteDayPlans();
  Mark(pf::hfWeekPlans);
  WriteWeekPlans();
  Mark(pf::hfYearPlan);
  WriteYearPlan();
  Mark(pf::hfUnivTimes);
  WriteUnivTimes();
  if (HasSchemeBackground(project_)) {
    Mark(pf::hfBackground);
    // The background's length is recorded in its own header field: for example, a start of 5000
    // and an end of 17000 store 12000.
    const std::size_t start = out_.position();
    WriteSchemeBackground(out_, project_);
    out_.putU32At(pf::hfBackgroundSize, static_cast<std::uint32_t>(out_.position() - start));
  }
  if (HasSchemeObjects(project_)) {
    Mark(pf::hfSchemeObjects);
    WriteSchemeObjects(out_, project_);
  }
  Mark(pf::hfWorkSteps);
  WriteStepSets(phases_.WorkPhases());
  Mark(pf::hfCall1Steps);
  WriteStepSets(phases_.Call1Phases());
  Mark(pf::hfCall2Steps);
  WriteStepSets(phases_.Call2Phases());
  // Output blocks depend on the first controller's model; a project with no controller writes
  // none.
  const TLIRModel* model = project_.FirstModel();
  if (model != nullptr && HasOutputBlocks(*model)) {
    Mark(pf::hfOutputBlocks);
    WriteOutputBlockRecord(out_, project_);
  }
  // No Mark here: the masks go only into header fields and add no bytes to the body.
  WriteMasks();
  if (project_.Adaptive().HasSettings()) {
    Mark(pf::hfAdaptive);
    project_.Adaptive().SaveToStream(out_);
  }
  if (project_.HasOption(poLedLight)) {
    Mark(pf::hfStreetLights);
    WriteStreetLights();
  }
  if (project_.HasOption(poSmartSO)) {
    Mark(pf::hfSmartSignals);
    WriteSmartSignals();
  }
  // The checksum covers the finished header, including every patched field, plus all sections, and
  // forms the file's last two bytes.
  out_.u16(crc16Kermit(out_.data()));
  return out_.take();
}

// Writes size, signature, version, system number and name, then zero-fills up to kHeaderSize so
// that every later putU32At lands in bytes that already exist.
void TWriter::WriteHeader() {
  out_.u32(static_cast<std::uint32_t>(pf::kHeaderSize));
  out_.bytes(pf::kSignature);
  out_.u8(pf::kVersion);
  out_.u8(project_.SystemNumber);
  Name(project_.Name, pf::kNameSize);
  out_.zeros(pf::kHeaderSize - out_.position());
  // Sections that are always written record their place below; the two
  // optional sections with signed positions keep -1 when absent.
  for (pf::THeaderField field : {pf::hfControllers, pf::hfGroups, pf::hfUnivTimes, pf::hfStreetLights,
                                 pf::hfSmartSignals, pf::hfReserved2}) {
    out_.putU32At(field, 0xFFFFFFFFu);
  }
  out_.putU16At(pf::hfOptions, pf::fileOptionsOf(project_.Options));
  out_.putU8At(pf::hfAllRedTime, byteOf(project_.AllRedTime()));
  // Without a call group, -1 becomes 0xFFFFFFFF once cast to the unsigned field.
  const auto callGroupIndex = [&](const TPhaseList& list) {
    return static_cast<std::uint32_t>(list.CallGroup() != nullptr ? project_.Groups().IndexOf(list.CallGroup()) : -1);
  };
  out_.putU32At(pf::hfCall1Group, callGroupIndex(phases_.Call1Phases()));
  out_.putU32At(pf::hfCall2Group, callGroupIndex(phases_.Call2Phases()));
}

void TWriter::WriteControllers() {
  Count(project_.ControllerCount());
  const bool lamps = project_.HasOption(poLampsHeating);
  for (int c = 0; c < project_.ControllerCount(); ++c) {
    out_.i32(project_.Controllers().Items(c)->Model().InternalID());
    // The stored byte is the inverse of the option: 0 when lamp heating is on, 1 when it is off.
    out_.u8(lamps ? 0 : 1);
  }
}

// Two bytes per slot: the controller's index in the project and the output's index within that
// controller. An empty slot, or an output whose controller is not in the project's list, writes
// kNoController twice.
void TWriter::WriteSlots(const TTrendGroup& group) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const TControllerOutput* output = group.SlotOutput(slot);
    const int controller = output != nullptr ? project_.Controllers().IndexOf(&output->Controller()) : -1;
    if (controller < 0) {
      out_.u8(pf::kNoController);
      out_.u8(pf::kNoController);
      continue;
    }
    out_.u8(static_cast<std::uint8_t>(controller));
    out_.u8(static_cast<std::uint8_t>(output->Controller().Outputs().IndexOf(output)));
  }
}

// Per group: the kind of its first direction (0 if it has none), the slots, the direction count,
// then for each direction one time byte per signal state, the red and green control flags and the
// padding.
void TWriter::WriteGroups() {
  Count(project_.GroupCount());
  for (int g = 0; g < project_.GroupCount(); ++g) {
    const TTrendGroup& group = *project_.Groups().Items(g);
    const auto& directions = pf::StoredDirections(group);
    out_.u8(static_cast<std::uint8_t>(directions.Count() > 0 ? directions.Items(0)->Kind() : 0));
    WriteSlots(group);
    Count(directions.Count());
    for (int d = 0; d < directions.Count(); ++d) {
      const TTrend& trend = *directions.Items(d);
      for (int state = 0; state < kSignalStateCount; ++state) out_.u8(byteOf(trend.GetTime(state)));
      out_.u8(trend.RedControl() ? 1 : 0);
      out_.u8(trend.GreenControl() ? 1 : 0);
      out_.zeros(kDirectionRecordPadding);
    }
  }
}

// Each phase stores every direction of the whole project. With two groups of 3 and 2 directions,
// the count byte is 5, followed by five triples (group, direction, state), and hint runs from 0 to
// 4 across groups. A phase without a next phase stores 0.
void TWriter::WritePhase(const TPhase& phase) {
  out_.u8(byteOf(phase.MinDuration()));
  Count(storedDirectionCount(project_));
  const TPhase* next = phase.NextPhase();
  out_.u8(next != nullptr ? byteOf(next->Number()) : 0);
  int hint = 0;
  for (int g = 0; g < project_.GroupCount(); ++g) {
    const auto& directions = pf::StoredDirections(*project_.Groups().Items(g));
    for (int d = 0; d < directions.Count(); ++d) {
      out_.u8(static_cast<std::uint8_t>(g));
      out_.u8(static_cast<std::uint8_t>(d));
      out_.u8(static_cast<std::uint8_t>(phase.GetStateAt(*directions.Items(d), hint++)));
    }
  }
}

void TWriter::WritePhaseList(const TPhaseList& list) {
  Count(list.Count());
  for (int i = 0; i < list.Count(); ++i) WritePhase(*list.Item(i));
}

// Only the inner phases are stored. A list of 5 writes count 3 and items 1 to 3, leaving out the
// entry and exit phases. The test matches the one WritePhaseNumbers uses, so both sections agree.
void TWriter::WriteCallPhases(const TPhaseList& list) {
  if (!pf::StoresInnerCallPhases(list)) {
    Count(0);
    return;
  }
  Count(list.Count() - 2);
  for (int i = 1; i < list.Count() - 1; ++i) WritePhase(*list.Item(i));
}

// Numbers follow the order of the phase sections: work, the inner phases of call list 1, then call
// list 2, then special phases.
void TWriter::WritePhaseNumbers() {
  std::vector<std::uint8_t> numbers;
  const auto add = [&](const TPhaseList& list, int first, int end) {
    for (int i = first; i < end; ++i) numbers.push_back(byteOf(list.Item(i)->Number()));
  };
  add(phases_.WorkPhases(), 0, phases_.WorkPhases().Count());
  for (const TPhaseList* list : {&phases_.Call1Phases(), &phases_.Call2Phases()}) {
    if (pf::StoresInnerCallPhases(*list)) add(*list, 1, list->Count() - 1);
  }
  add(phases_.SpecialPhases(), 0, phases_.SpecialPhases().Count());
  // Only a total: the reader counts the phases itself.
  Count(static_cast<int>(numbers.size() & 0xFF));
  out_.bytes(numbers);
}

// One byte per work phase for each cycle. A phase with fewer durations than the cycle index falls
// back to its minimum duration; for example, cycle 2 with a phase holding 2 durations writes
// MinDuration.
void TWriter::WriteCycles() {
  const TWorkCycles& cycles = project_.Cycles();
  const TPhaseList& work = phases_.WorkPhases();
  Count(cycles.Count());
  for (int c = 0; c < cycles.Count(); ++c) {
    Name(cycles.Cycle(c)->Name(), pf::kPlanNameSize);
    for (int i = 0; i < work.Count(); ++i) {
      const TPhase& phase = *work.Item(i);
      out_.u8(byteOf(c < phase.Durations().Count() ? phase.Durations().Get(c) : phase.MinDuration()));
    }
  }
}

// Writes a table of 4-byte absolute offsets, one per program, first as zeros. Each entry is
// patched with the position where its program starts. A program is its step count, a 16-bit
// offset, then for each step a 16-bit duration and a phase number (0 if the step has no phase).
void TWriter::WritePrograms() {
  const TWorkCycles& cycles = project_.Cycles();
  Count(cycles.Count());
  const std::size_t table = out_.position();
  out_.zeros(4 * static_cast<std::size_t>(cycles.Count()));
  for (int c = 0; c < cycles.Count(); ++c) {
    out_.putU32At(table + 4 * static_cast<std::size_t>(c), static_cast<std::uint32_t>(out_.position()));
    const TProgram& program = *cycles.Cycle(c);
    Count(program.Count());
    out_.i16(static_cast<std::int16_t>(program.Offset()));
    for (int s = 0; s < program.Count(); ++s) {
      const TProgramPhase& step = *program.Phase(s);
      out_.i16(static_cast<std::int16_t>(step.Duration()));
      out_.u8(step.Phase() != nullptr ? byteOf(step.Phase()->Number()) : 0);
    }
  }
}

void TWriter::WriteDayPlans() {
  const TDayPlans& plans = project_.DayPlans();
  Count(plans.Count());
  for (int p = 0; p < plans.Count(); ++p) {
    const TDayPlan& plan = *plans.Plan(p);
    Name(plan.Name(), pf::kPlanNameSize);
    Count(plan.Count());
    for (int i = 0; i < plan.Count(); ++i) {
      const TDayPlanItem& item = *plan.DayItem(i);
      // The time is a fraction of a day, plus 1.0 for a relative item, so absolute times fall in
      // [0, 1) and relative ones in [1, 2).
      out_.f64(dayFractionOf(std::clamp(item.Time(), 0, kLastMinuteOfDay)) + (item.AbsoluteTime ? 0.0 : 1.0));
      const TCycle* cycle = item.Cycle();
      // A cycle that is neither yellow flashing nor found in the cycle list, including none at
      // all, is written as the off cycle.
      std::uint8_t code = pf::kFileOffCycle;
      if (cycle == &project_.Cycles().YellowFlashing()) {
        code = pf::kFileYellowFlashingCycle;
      } else if (const int index = project_.Cycles().IndexOf(cycle); index >= 0) {
        code = static_cast<std::uint8_t>(index);
      }
      out_.u8(code);
    }
  }
}

void TWriter::WriteWeekPlans() {
  const TWeekPlans& plans = project_.WeekPlans();
  Count(plans.Count());
  for (int p = 0; p < plans.Count(); ++p) {
    const TWeekPlan& plan = *plans.Plan(p);
    Name(plan.Name(), pf::kPlanNameSize);
    Count(plan.Count());
    for (int i = 0; i < plan.Count(); ++i) {
      const TWeekPlanItem& item = *plan.WeekItem(i);
      out_.u8(static_cast<std::uint8_t>(item.Day()));
      // A day plan not found in the list is stored as index 0.
      out_.u8(static_cast<std::uint8_t>(std::max(0, project_.DayPlans().IndexOf(item.DayPlan()))));
    }
  }
}

void TWriter::WriteYearPlan() {
  const TYearPlan& plan = project_.YearPlan();
  Count(plan.Count());
  for (int i = 0; i < plan.Count(); ++i) {
    const TYearPlanItem& item = *plan.YearItem(i);
    // The record is the date value itself.
    out_.bytes(item.Data());
    // As for week items: a week plan that cannot be found is stored as index 0.
    out_.u8(static_cast<std::uint8_t>(std::max(0, project_.WeekPlans().IndexOf(item.WeekPlan()))));
  }
}

// Mirrors the layout of the groups section: group count, then per group its direction count and
// one byte per signal state.
void TWriter::WriteUnivTimes() {
  Count(project_.GroupCount());
  for (int g = 0; g < project_.GroupCount(); ++g) {
    const auto& directions = pf::StoredDirections(*project_.Groups().Items(g));
    Count(directions.Count());
    for (int d = 0; d < directions.Count(); ++d) {
      for (int state = 0; state < kSignalStateCount; ++state) out_.u8(byteOf(directions.Items(d)->GetUnivTime(state)));
    }
  }
}

// Each phase's skip steps are stored as a full 32-bit value after the list's count.
void TWriter::WriteStepSets(const TPhaseList& list) {
  Count(list.Count());
  for (int i = 0; i < list.Count(); ++i) out_.u32(list.Item(i)->SkipSteps());
}

// Bit n is set when phase number n exists and has that type; for example, a yellow-flashing phase
// 3 sets 0x8. Bit 0 is never set, because numbering starts at 1.
void TWriter::WriteMasks() {
  std::uint32_t yellowFlashing = 0;
  std::uint32_t off = 0;
  for (int number = 1; number <= TPhaseNumbers::kHighestGiven; ++number) {
    const TPhase* phase = phases_.FindByNumber(number);
    if (phase == nullptr) continue;
    if (phase->PhaseType() == ptYellowFlashing) yellowFlashing |= 1u << number;
    if (phase->PhaseType() == ptOff) off |= 1u << number;
  }
  out_.putU32At(pf::hfYellowFlashingMask, yellowFlashing);
  out_.putU32At(pf::hfOffMask, off);
}

void TWriter::WriteStreetLights() {
  // One row per street-light group, so the reader can count them.
  const TStreetLights& lights = project_.StreetLights();
  for (int g = 0; g < project_.GroupCount(); ++g) {
    const TTrendGroup& group = *project_.Groups().Items(g);
    if (!TStreetLights::IsStreetLight(group)) continue;
    // A street-light group with no row still writes a record of default flags. The section carries
    // no count byte.
    const int row = lights.RowOf(group);
    const TStreetLightFlags flags = row >= 0 ? lights.Flags(row) : TStreetLightFlags{};
    for (bool flag : flags) out_.u8(flag ? 1 : 0);
  }
}

// Per direction: the smart flag, then one byte for each address from 1 to kSmartAddressCount.
void TWriter::WriteSmartSignals() {
  Count(project_.GroupCount());
  for (int g = 0; g < project_.GroupCount(); ++g) {
    const auto& directions = pf::StoredDirections(*project_.Groups().Items(g));
    Count(directions.Count());
    for (int d = 0; d < directions.Count(); ++d) {
      const TTrend& trend = *directions.Items(d);
      out_.u8(trend.Smart() ? 1 : 0);
      for (int address = 1; address <= TTrend::kSmartAddressCount; ++address) out_.u8(trend.SmartAddress(address) ? 1 : 0);
    }
  }
}

}  // namespace

// Returns a message naming the first list that exceeds kMaxListEntries, or an empty string.
// Program steps count only with the expanded year plan, because programs are written only then.
std::string ProjectFileLimitProblem(const TProject& project) {
  const TPhaseStg& phases = project.Phases();
  struct TList {
    const char* name;
    int count;
  };
  std::vector<TList> lists = {
      {"Контроллеры", project.ControllerCount()},
      {"Сигнальные группы", project.GroupCount()},
      {"Направления фазы", storedDirectionCount(project)},
      {"Рабочие фазы", phases.WorkPhases().Count()},
      {"Фазы ТВП1", phases.Call1Phases().Count()},
      {"Фазы ТВП2", phases.Call2Phases().Count()},
      {"Спецфазы", phases.SpecialPhases().Count()},
      {"Рабочие циклы", project.Cycles().Count()},
      {"Суточные планы", project.DayPlans().Count()},
      {"Недельные планы", project.WeekPlans().Count()},
      {"Годовой план", project.YearPlan().Count()},
  };
  for (int p = 0; p < project.DayPlans().Count(); ++p) lists.push_back({"Пункты суточного плана", project.DayPlans().Plan(p)->Count()});
  for (int p = 0; p < project.WeekPlans().Count(); ++p) lists.push_back({"Пункты недельного плана", project.WeekPlans().Plan(p)->Count()});
  if (project.HasOption(poExpandYearPlan)) {
    for (int c = 0; c < project.Cycles().Count(); ++c) lists.push_back({"Шаги программы", project.Cycles().Cycle(c)->Count()});
  }
  for (const TList& list : lists) {
    if (list.count > pf::kMaxListEntries) {
      return sformat("Проект не может быть сохранён: в списке «%s» %d элементов, файл вмещает не более %d.", list.name,
                     list.count, pf::kMaxListEntries);
    }
  }
  return {};
}

// On a limit problem, bytes is left untouched. Start phases are refreshed in the project itself
// before writing, which is why the project is taken as non-const.
std::string SaveProjectFile(TProject& project, std::vector<std::uint8_t>& bytes) {
  if (std::string problem = ProjectFileLimitProblem(project); !problem.empty()) return problem;
  project.Phases().RefreshStartPhases();
  bytes = TWriter(project).Write();
  return {};
}

}  // namespace lir
