/*
 * Reads a project file into a TProject. LoadProjectFile checks the trailing CRC-16/Kermit
 * checksum, then a TReader visits the sections at the positions the header records, in a fixed
 * order, and every failure becomes the result's error text. The order matters: controllers come
 * before the groups that use their outputs, groups before the phases that refer to them, and
 * phases before cycles and programs. Every phase number has to be known before next-phase links
 * and masks are applied. The header size and the version decide which sections and record forms
 * exist. In restore mode the reader asks nothing, warns nothing and skips the conversions for old
 * files.
 */
#include "core/projectfiles/ProjectFileReader.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/projectfiles/OutputBlockRecord.h"
#include "core/projectfiles/ProjectFileError.h"
#include "core/projectfiles/ProjectFileHeader.h"
#include "core/projectfiles/ProjectFileLayout.h"
#include "core/projectfiles/ProjectFileRules.h"
#include "core/projectfiles/ProjectFileScheme.h"

namespace lir {

namespace pf = project_file;

// Read passes the stored name converted to UTF-8 but not cleaned the way the project name is.
std::string RenumberQuestion(const std::string& rawName) {
  return sformat("Проект «%s» создан в старой версии конфигуратора.\r\nИсправить таблицу выходов?", rawName.c_str());
}

namespace {

// Section names for the failure texts.
constexpr const char* kControllersSection = "Контроллеры";
constexpr const char* kGroupsSection = "Сигнальные группы";
constexpr const char* kWorkPhasesSection = "Рабочие фазы";
constexpr const char* kCall1Section = "Фазы ТВП1";
constexpr const char* kCall2Section = "Фазы ТВП2";
constexpr const char* kSpecialSection = "Спецфазы";
constexpr const char* kNumbersSection = "Номера фаз";
constexpr const char* kCyclesSection = "Рабочие циклы";
constexpr const char* kProgramsSection = "Программы";
constexpr const char* kDayPlansSection = "Суточные планы";
constexpr const char* kWeekPlansSection = "Недельные планы";
constexpr const char* kYearPlanSection = "Годовой план";
constexpr const char* kUnivTimesSection = "Универсальные промтакты";
constexpr const char* kSchemeSection = "Схема";
constexpr const char* kStepSetsSection = "Пропуск шагов";
constexpr const char* kOutputBlocksSection = "Выносные блоки";
constexpr const char* kAdaptiveSection = "Адаптивное управление";
constexpr const char* kStreetLightsSection = "Светильники";
constexpr const char* kSmartSection = "Умные светофоры";

// EProjectFileError derives from std::runtime_error, so LoadProjectFile puts this text into the
// result unchanged.
[[noreturn]] void fail(const std::string& text) { throw EProjectFileError(text); }

[[noreturn]] void failIndex(const char* section, const char* what, int index) {
  fail(sformat("Раздел «%s»: %s с индексом %d не существует.", section, what, index));
}

// Holds one read: in_ jumps from section to section, section_ names the current section for
// failure texts, and pendingNext_ keeps the next-phase numbers until every phase has its number.
class TReader {
 public:
  // The header is parsed in the initializer list. A header size past the payload therefore throws
  // before Read starts, inside LoadProjectFile's try block.
  TReader(std::span<const std::uint8_t> payload, TProject& project, const TLIRModelList& models,
          TProjectFilePrompts& prompts, const TProjectFileLoadOptions& options)
      : payload_(payload),
        in_(payload),
        header_(payload),
        project_(project),
        phases_(project.Phases()),
        models_(models),
        prompts_(prompts),
        options_(options) {}

  void Read(TProjectFileLoadResult& result);
  // LoadProjectFile takes this when a byte read runs past the end, so the error names the section.
  const char* Section() const { return section_; }

 private:
  // Conversions for old or foreign files run only outside restore mode.
  bool Converting() const { return !options_.Restore; }
  void Warn(const std::string& text) {
    if (!options_.Restore) prompts_.Warn(text);
  }

  // Places the reader at the section's recorded position.
  void Enter(const char* section, pf::THeaderField field) { Enter(section, header_.U32(field)); }
  void Enter(const char* section, std::uint32_t pos);
  // Where a section without a size of its own ends: at the next position the
  // header records, or at the checksum.
  std::size_t SectionEnd(std::size_t pos) const;

  TTrendGroup& Group(int index) const;
  TTrend& Direction(const TTrendGroup& group, int index) const;

  void ReadControllers(TProjectFileLoadResult& result);
  void ReadGroups();
  TControllerOutput* SlotOutput(std::uint8_t controller, std::uint8_t output) const;
  void ReadPhase(TPhase& phase, bool longHead, bool stateEntries);
  void ReadWorkPhases();
  void ReadCallPhases(TPhaseList& list, const char* section, pf::THeaderField field);
  void ReadCycles();
  void ReadDayPlans();
  void ReadWeekPlans();
  void ReadYearPlan();
  void ReadScheme();
  void LinkCallGroups();
  void ApplyOptions();
  void ReadSpecialPhasesAndNumbers();
  void ResolveNextPhases();
  void ReadUnivTimes();
  void ReadStepSets(TPhaseList& list, pf::THeaderField field);
  void ReadOutputBlocks();
  void ApplyMasks();
  void AutoLinkCallGroups();
  void NormalizeNumbers();
  void ReadPrograms();
  void ReadAdaptive();
  void ReadStreetLights();
  void ReadSmartSignals();

  std::span<const std::uint8_t> payload_;
  ByteReader in_;
  pf::TProjectFileHeader header_;
  TProject& project_;
  TPhaseStg& phases_;
  const TLIRModelList& models_;
  TProjectFilePrompts& prompts_;
  const TProjectFileLoadOptions& options_;
  // Empty until the first section is entered, so a failure before then names no section.
  const char* section_ = "";
  int version_ = 0;
  // Set once in Read for headers below kSinceSpecialPhases; from then on SlotOutput maps every
  // output through renumberedOutput.
  bool renumber_ = false;
  // Set when the controller just added is the project's only one and its notLamps byte is zero.
  // ApplyOptions then adds poLampsHeating.
  bool lampFlag_ = false;
  // Phases read with a next-phase number, linked once every number is known.
  std::vector<std::pair<TPhase*, int>> pendingNext_;
};

void TReader::Enter(const char* section, std::uint32_t pos) {
  section_ = section;
  // A position at or past the payload end fails before any byte is read.
  if (pos >= payload_.size()) fail(sformat("Раздел «%s» указывает за конец файла.", section));
  in_.seek(pos);
}

std::size_t TReader::SectionEnd(std::size_t pos) const {
  std::size_t end = payload_.size();
  for (std::uint32_t recorded : header_.RecordedPositions()) {
    // Example: pos 500, recorded positions 300, 640 and 900, a 1000-byte payload: the end is 640.
    // Positions of 0 and absent ones stored as -1 (0xFFFFFFFF as unsigned) fall outside the range
    // and never count.
    if (recorded > pos && recorded < end) end = recorded;
  }
  return end;
}

TTrendGroup& TReader::Group(int index) const {
  // Only the upper bound is checked; every caller passes a byte value or a loop counter, which is
  // never negative.
  if (index >= project_.GroupCount()) failIndex(section_, "сигнальная группа", index);
  return *project_.Groups().Items(index);
}

TTrend& TReader::Direction(const TTrendGroup& group, int index) const {
  const auto& directions = pf::StoredDirections(group);
  // The file cannot add directions: an index at or past what StoredDirections holds fails the
  // read.
  if (index >= directions.Count()) failIndex(section_, "направление", index);
  return *directions.Items(index);
}

void TReader::Read(TProjectFileLoadResult& result) {
  // The signature is checked before the version, so a foreign file reports a bad signature rather
  // than an unknown version.
  if (!header_.SignatureOk()) fail(kSignatureErrorText);
  version_ = header_.Version();
  if (version_ > pf::kVersion) fail(NewerVersionText(version_));
  // Asked once for the whole file. NoAskAboutFix means Yes without asking; otherwise restore mode
  // means No; only when neither applies is the user asked.
  if (!header_.Has(pf::kSinceSpecialPhases)) {
    renumber_ = options_.NoAskAboutFix ||
                (!options_.Restore && prompts_.AskRenumberOutputs(RenumberQuestion(cp1251ToUtf8(header_.RawName()))));
  }
  result.OutputsRenumbered = renumber_;

  // Options start cleared; a header below kSinceOptions never reaches ApplyOptions, so they stay
  // off.
  project_.Options = 0;
  project_.Name = pf::normalizedFileText(header_.RawName());
  project_.SystemNumber = header_.SystemId();

  // Groups, times and states arrive one by one; transitions are computed
  // once they are all in.
  TPhaseStg::TRecomputeBatch batch(phases_);
  // Controllers go first because SlotOutput looks them up by index while the groups are read.
  ReadControllers(result);
  ReadGroups();
  ReadWorkPhases();
  ReadCallPhases(phases_.Call1Phases(), kCall1Section, pf::hfCall1Phases);
  if (header_.Has(pf::kSinceCall2)) ReadCallPhases(phases_.Call2Phases(), kCall2Section, pf::hfCall2Phases);
  // Closed once every group time and phase state is in, before cycles, plans and the scheme are
  // read.
  batch.Close();
  ReadCycles();
  ReadDayPlans();
  ReadWeekPlans();
  ReadYearPlan();
  ReadScheme();
  if (header_.Has(pf::kSinceCall2)) LinkCallGroups();
  if (header_.Has(pf::kSinceOptions)) ApplyOptions();
  if (header_.Has(pf::kSinceSpecialPhases)) ReadSpecialPhasesAndNumbers();
  // Must follow the special phases and the numbers section, since a next-phase number may name any
  // phase.
  ResolveNextPhases();
  if (header_.Has(pf::kSinceUnivTimes)) ReadUnivTimes();
  if (header_.Has(pf::kSinceWorkSteps)) ReadStepSets(phases_.WorkPhases(), pf::hfWorkSteps);
  if (header_.Has(pf::kSinceCallSteps)) {
    ReadStepSets(phases_.Call1Phases(), pf::hfCall1Steps);
    ReadStepSets(phases_.Call2Phases(), pf::hfCall2Steps);
  }
  // A zero position means the file has no output-block section.
  if (header_.U32(pf::hfOutputBlocks) > 0) ReadOutputBlocks();
  // Runs after the numbers are known, because both masks are indexed by phase number.
  ApplyMasks();
  // In restore mode the file's call-group links and phase numbering stay exactly as written, so a
  // new save gives the same bytes.
  if (Converting()) {
    AutoLinkCallGroups();
    NormalizeNumbers();
  }
  phases_.RefreshStartPhases();
  // Programs are read only when the options word enables poExpandYearPlan, which ApplyOptions has
  // set by now.
  if (header_.U32(pf::hfPrograms) > 0 && project_.HasOption(poExpandYearPlan)) ReadPrograms();
  if (version_ >= pf::kSinceAdaptive && header_.U32(pf::hfAdaptive) > 0) ReadAdaptive();
  // Both sections need their version and their option. Their positions are signed with -1 for
  // absent, so only a positive position is read.
  if (version_ >= pf::kSinceStreetLights && project_.HasOption(poLedLight) && header_.I32(pf::hfStreetLights) > 0) {
    ReadStreetLights();
  }
  if (version_ >= pf::kSinceSmartSignals && project_.HasOption(poSmartSO) && header_.I32(pf::hfSmartSignals) > 0) {
    ReadSmartSignals();
  }
  // Recounted last, after programs and the other sections have found phases by their file numbers.
  phases_.RecountNumbers();
  if (renumber_) Warn(kCheckOutputsWarning);
}

void TReader::ReadControllers(TProjectFileLoadResult& result) {
  Enter(kControllersSection, pf::hfControllers);
  const int n = in_.u8();
  for (int c = 0; c < n; ++c) {
    // Each record is a 4-byte model internal ID followed by the notLamps byte.
    const std::int32_t id = in_.i32();
    const std::uint8_t notLamps = in_.u8();
    TLIRModel* model = models_.FindModelByInternalID(id);
    if (model == nullptr) fail(sformat(kMissingModelText, id));
    // Only a kind other than MainController overwrites result.Kind, so the last such controller in
    // the file decides it.
    if (const DeviceKind kind = deviceKindForModel(id); kind != DeviceKind::MainController) result.Kind = kind;
    project_.AddController(*model, TModelOrigin::ProjectFile);
    if (project_.ControllerCount() == 1 && notLamps == 0) lampFlag_ = true;
  }
}

TControllerOutput* TReader::SlotOutput(std::uint8_t controller, std::uint8_t output) const {
  // 0xFF marks an empty slot; its output byte is then ignored.
  if (controller == pf::kNoController) return nullptr;
  if (controller >= project_.ControllerCount()) failIndex(section_, "контроллер", controller);
  const TController& owner = *project_.Controllers().Items(controller);
  int index = output;
  if (renumber_) {
    const auto renumbered = pf::renumberedOutput(owner.Model().InternalID(), output);
    // An old index without a new place leaves the slot empty instead of failing the read.
    if (!renumbered) return nullptr;
    index = *renumbered;
  }
  // The bound is checked after renumbering, against the new index.
  if (index >= owner.Outputs().Count()) failIndex(section_, "выход", index);
  return owner.Outputs().Items(index);
}

void TReader::ReadGroups() {
  Enter(kGroupsSection, pf::hfGroups);
  const int n = in_.u8();
  for (int g = 0; g < n; ++g) {
    // Record: kind byte; kSlotCount pairs of controller and output bytes; direction count; then,
    // per direction, kSignalStateCount time bytes, red and green control bytes and six ignored
    // bytes.
    const int kind = in_.u8();
    if (!IsTrendKind(kind)) fail(sformat("Раздел «%s»: неизвестный тип направления %d.", section_, kind));
    TTrendGroup* group = project_.AddGroupOfClass(kTrendKinds[static_cast<std::size_t>(kind)].Class, false);
    if (group == nullptr) fail(sformat("Раздел «%s»: слишком много сигнальных групп.", section_));
    std::array<TControllerOutput*, kSlotCount> slots{};
    for (auto& slot : slots) {
      const std::uint8_t controller = in_.u8();
      const std::uint8_t output = in_.u8();
      slot = SlotOutput(controller, output);
    }
    // Every slot is cleared before any is set, so no slot is assigned while another slot of the
    // group still holds its earlier output.
    for (int slot = 0; slot < kSlotCount; ++slot) group->SetOutput(slot, nullptr);
    for (int slot = 0; slot < kSlotCount; ++slot) group->SetOutput(slot, slots[static_cast<std::size_t>(slot)]);
    const int m = in_.u8();
    for (int d = 0; d < m; ++d) {
      TTrend& trend = Direction(*group, d);
      std::array<std::uint8_t, kSignalStateCount> times{};
      // The whole direction record is read before the trend changes, so a read past the end leaves
      // this direction as it was.
      for (auto& time : times) time = in_.u8();
      const bool red = in_.u8() != 0;
      const bool green = in_.u8() != 0;
      in_.skip(6);
      trend.SetRedControl(red);
      trend.SetGreenControl(green);
      for (int state = 0; state < kSignalStateCount; ++state) trend.SetTime(state, times[static_cast<std::size_t>(state)]);
    }
  }
}

void TReader::ReadPhase(TPhase& phase, bool longHead, bool stateEntries) {
  // Record: minimum duration; entry count k; on a long head, the next-phase number; then k entries
  // of group and direction bytes, each followed by a state byte when stateEntries is true.
  phase.SetMinDuration(in_.u8());
  const int k = in_.u8();
  // Kept aside because the phase this number names may not be read yet; ResolveNextPhases links it
  // later.
  if (longHead) pendingNext_.emplace_back(&phase, in_.u8());
  for (int e = 0; e < k; ++e) {
    const int g = in_.u8();
    const int d = in_.u8();
    TTrend& trend = Direction(Group(g), d);
    int state = 0;
    if (stateEntries) {
      state = in_.u8();
    } else {
      // Old files list the open directions only.
      state = trend.Kind() == 2 || trend.Kind() == 9 ? psGreenBlinking : psGreen;
    }
    phase.SetState(trend, state);
  }
}

void TReader::ReadWorkPhases() {
  Enter(kWorkPhasesSection, pf::hfWorkPhases);
  TPhaseList& list = phases_.WorkPhases();
  const int n = in_.u8();
  // From version 10, a phase stores both the next-phase number and a state byte per entry; earlier
  // files store neither.
  const bool current = version_ >= pf::kSinceNextPhaseHead;
  for (int i = 0; i < n; ++i) {
    // Phases the list already holds are filled in order; only the remaining ones are appended.
    TPhase* phase = i < list.Count() ? list.Item(i) : list.AddPhase();
    if (phase == nullptr) fail(sformat("Раздел «%s»: слишком много фаз.", section_));
    ReadPhase(*phase, current, current);
  }
}

void TReader::ReadCallPhases(TPhaseList& list, const char* section, pf::THeaderField field) {
  Enter(section, field);
  const int n = in_.u8();
  const bool current = version_ >= pf::kSinceNextPhaseHead;
  for (int i = 0; i < n; ++i) {
    // Inserting before the last item keeps the list's first and last phases at its ends, with the
    // file's phases between them. ReadSpecialPhasesAndNumbers and AutoLinkCallGroups count on that
    // layout.
    TPhase* phase = list.InsertPhase(list.Count() - 1);
    if (phase == nullptr) fail(sformat("Раздел «%s»: слишком много фаз.", section_));
    ReadPhase(*phase, current, current);
  }
}

void TReader::ReadCycles() {
  Enter(kCyclesSection, pf::hfCycles);
  const TPhaseList& work = phases_.WorkPhases();
  const int n = in_.u8();
  for (int c = 0; c < n; ++c) {
    TProgram* cycle = project_.Cycles().AddCycle();
    if (cycle == nullptr) fail(sformat("Раздел «%s»: циклов больше, чем допускает модель контроллера.", section_));
    cycle->SetName(pf::normalizedFileText(in_.text(pf::kPlanNameSize)));
    // A cycle record is a 41-byte name followed by one duration byte per work phase in list order;
    // the cycle's index picks the duration slot each phase fills.
    const int index = project_.Cycles().IndexOf(cycle);
    for (int i = 0; i < work.Count(); ++i) work.Item(i)->SetDuration(index, in_.u8());
  }
}

void TReader::ReadDayPlans() {
  Enter(kDayPlansSection, pf::hfDayPlans);
  TDayPlans& plans = project_.DayPlans();
  const int n = in_.u8();
  for (int p = 0; p < n; ++p) {
    // The first plan and its first item already exist and are filled in place; later ones are
    // appended.
    TDayPlan* plan = p == 0 ? plans.Plan(0) : plans.NewDayPlan();
    if (plan == nullptr) fail(sformat("Раздел «%s»: слишком много планов.", section_));
    plan->SetName(pf::normalizedFileText(in_.text(pf::kPlanNameSize)));
    const int k = in_.u8();
    if (k == 0) fail(sformat("Суточный план %d не содержит ни одного пункта.", p + 1));
    for (int i = 0; i < k; ++i) {
      const double value = in_.f64();
      const int code = in_.u8();
      const auto minutes = minutesOfDayFraction(value);
      if (!minutes) fail(sformat("Суточный план %d: неверное время пункта %d.", p + 1, i + 1));
      TCycle* cycle = nullptr;
      // The codes 255 and 254 refer to the two fixed programs; any other code must be an index
      // below the cycle count.
      if (code == pf::kFileYellowFlashingCycle) {
        cycle = &project_.Cycles().YellowFlashing();
      } else if (code == pf::kFileOffCycle) {
        cycle = &project_.Cycles().Off();
      } else if (code < project_.Cycles().Count()) {
        cycle = project_.Cycles().Cycle(code);
      } else {
        failIndex(section_, "цикл", code);
      }
      TDayPlanItem* item =
          i == 0 ? plan->DayItem(0) : static_cast<TDayPlanItem*>(plan->AddItem(plan->Count() - 1, nullptr, cycle));
      if (item == nullptr) fail(sformat("Суточный план %d: пункт %d не может быть добавлен.", p + 1, i + 1));
      item->SetLink(cycle);
      item->SetTime(*minutes);
      // Only a value below 1.0 marks the time absolute: 0.5 is absolute, 1.5 is not.
      item->AbsoluteTime = value < 1.0;
    }
  }
}

void TReader::ReadWeekPlans() {
  Enter(kWeekPlansSection, pf::hfWeekPlans);
  TWeekPlans& plans = project_.WeekPlans();
  const int n = in_.u8();
  for (int p = 0; p < n; ++p) {
    TWeekPlan* plan = p == 0 ? plans.Plan(0) : plans.NewWeekPlan();
    if (plan == nullptr) fail(sformat("Раздел «%s»: недельных планов больше, чем допускает модель.", section_));
    plan->SetName(pf::normalizedFileText(in_.text(pf::kPlanNameSize)));
    const int k = in_.u8();
    if (k == 0) fail(sformat("Недельный план %d не содержит ни одного пункта.", p + 1));
    for (int i = 0; i < k; ++i) {
      // Each item is a day byte, at most TWeekPlan::kSunday, followed by a day-plan index checked
      // against the complete list read before.
      const std::uint8_t day = in_.u8();
      const int index = in_.u8();
      if (day > TWeekPlan::kSunday) fail(sformat("Недельный план %d: неверный день недели %d.", p + 1, day));
      if (index >= project_.DayPlans().Count()) failIndex(section_, "суточный план", index);
      TDayPlan* dayPlan = project_.DayPlans().Plan(index);
      TWeekPlanItem* item =
          i == 0 ? plan->WeekItem(0) : static_cast<TWeekPlanItem*>(plan->AddItem(plan->Count() - 1, &day, dayPlan));
      if (item == nullptr) fail(sformat("Недельный план %d: пункт %d не может быть добавлен.", p + 1, i + 1));
      item->SetDay(day);
      item->SetLink(dayPlan);
    }
  }
}

void TReader::ReadYearPlan() {
  Enter(kYearPlanSection, pf::hfYearPlan);
  TYearPlan& plan = project_.YearPlan();
  const int k = in_.u8();
  if (k == 0) fail("Годовой план не содержит ни одного пункта.");
  for (int i = 0; i < k; ++i) {
    const double value = in_.f64();
    const int index = in_.u8();
    // Each item is an 8-byte date value, turned into a day index, followed by a week-plan index.
    const auto day = dayIndexOfDateValue(value);
    if (!day) fail(sformat("Годовой план: неверная дата пункта %d.", i + 1));
    if (index >= project_.WeekPlans().Count()) failIndex(section_, "недельный план", index);
    TWeekPlan* weekPlan = project_.WeekPlans().Plan(index);
    TYearPlanItem* item =
        i == 0 ? plan.YearItem(0) : static_cast<TYearPlanItem*>(plan.AddItem(plan.Count() - 1, nullptr, weekPlan));
    if (item == nullptr) fail(sformat("Годовой план: пункт %d не может быть добавлен.", i + 1));
    item->SetDay(*day);
    item->SetLink(weekPlan);
  }
}

void TReader::ReadScheme() {
  // Set before the checks, so section_ names the scheme even when neither part is entered.
  section_ = kSchemeSection;
  const std::uint32_t size = header_.U32(pf::hfBackgroundSize);
  // The background has its own size field. The scheme objects have none, so their view runs up to
  // the next recorded position, or to the payload end.
  if (header_.Has(pf::kSinceBackground) && size > 0) {
    Enter(kSchemeSection, pf::hfBackground);
    ReadSchemeBackground(in_.view(size), project_);
  }
  const std::uint32_t objects = header_.U32(pf::hfSchemeObjects);
  if (header_.Has(pf::kSinceSchemeObjects) && objects > 0) {
    Enter(kSchemeSection, objects);
    ReadSchemeObjects(in_.view(SectionEnd(objects) - objects), project_);
  }
}

void TReader::LinkCallGroups() {
  for (auto [list, field, section] : {std::tuple{&phases_.Call1Phases(), pf::hfCall1Group, kCall1Section},
                                      std::tuple{&phases_.Call2Phases(), pf::hfCall2Group, kCall2Section}}) {
    section_ = section;
    const std::int32_t index = header_.I32(field);
    // -1 in the header leaves this list without a call group.
    if (index == -1) continue;
    // The header value is signed, so here the lower bound is checked as well.
    if (index < 0 || index >= project_.GroupCount()) failIndex(section, "сигнальная группа", index);
    auto* call = dynamic_cast<TCall*>(project_.Groups().Items(index));
    if (call == nullptr) fail(sformat("Раздел «%s»: группа %d не является группой ТВП.", section, index + 1));
    list->SetCallGroup(call);
  }
}

void TReader::ApplyOptions() {
  // The options are taken as stored: what a click on their boxes would
  // convert is in the file already.
  TProjectOptions options = pf::projectOptionsOf(header_.U16(pf::hfOptions));
  // The lamp flag from ReadControllers is added on top of the stored word.
  if (lampFlag_) options = static_cast<TProjectOptions>(options | poLampsHeating);
  project_.Options = options;
  project_.SetAllRedTime(header_.U8(pf::hfAllRedTime));
  phases_.RefreshStartPhases();
}

void TReader::ReadSpecialPhasesAndNumbers() {
  Enter(kSpecialSection, pf::hfSpecialPhases);
  TPhaseList& special = phases_.SpecialPhases();
  const int n = in_.u8();
  for (int i = 0; i < n; ++i) {
    TPhase* phase = special.AddPhase();
    if (phase == nullptr) fail(sformat("Раздел «%s»: слишком много фаз.", section_));
    // Long heads come from version 5 and state bytes from version 10, so a version 5 to 9 file has
    // next-phase numbers but entries without states.
    ReadPhase(*phase, version_ >= pf::kSinceSpecialNextPhaseHead, version_ >= pf::kSinceNextPhaseHead);
  }
  // Outside restore mode, any special phase turns on poCalcTProm and poSpecPhases, whatever the
  // stored options word says.
  if (special.Count() > 0 && Converting()) {
    project_.SetOption(poCalcTProm, true);
    project_.SetOption(poSpecPhases, true);
  }

  Enter(kNumbersSection, pf::hfPhaseNumbers);
  // The first byte of the numbers section is skipped.
  in_.skip(1);
  std::vector<TPhase*> numbered;
  const auto add = [&](const TPhaseList& list, int first, int end) {
    for (int i = first; i < end; ++i) numbered.push_back(list.Item(i));
  };
  add(phases_.WorkPhases(), 0, phases_.WorkPhases().Count());
  // The lists hold inner phases only when their section stored some.
  for (const TPhaseList* list : {&phases_.Call1Phases(), &phases_.Call2Phases()}) {
    if (list->Count() >= 3) add(*list, 1, list->Count() - 1);
  }
  add(special, 0, special.Count());
  // One number byte per phase in this order: every work phase, the inner phases of call list 1,
  // then those of call list 2, then every special phase. Example: 4 work phases, call lists of 4
  // and 2 items and 1 special phase read 4+2+0+1 = 7 bytes.
  for (TPhase* phase : numbered) phase->SetNumber(in_.u8());
}

void TReader::ResolveNextPhases() {
  for (const auto& [phase, number] : pendingNext_) {
    // Number 0 and a number that no phase carries both link the phase to the start all-red phase.
    TPhase* next = number != 0 ? phases_.FindByNumber(number) : nullptr;
    phase->SetNextPhase(next != nullptr ? next : phases_.StartAllRed());
  }
  pendingNext_.clear();
}

void TReader::ReadUnivTimes() {
  Enter(kUnivTimesSection, pf::hfUnivTimes);
  const int n = in_.u8();
  // Groups are taken from index 0 in order, so a group count larger than the project's fails the
  // read.
  for (int g = 0; g < n; ++g) {
    const TTrendGroup& group = Group(g);
    const int m = in_.u8();
    for (int d = 0; d < m; ++d) {
      TTrend& trend = Direction(group, d);
      for (int state = 0; state < kSignalStateCount; ++state) trend.SetUnivTime(state, in_.u8());
    }
  }
}

void TReader::ReadStepSets(TPhaseList& list, pf::THeaderField field) {
  Enter(kStepSetsSection, field);
  const int n = in_.u8();
  // A count that differs from the list's phase count makes the whole section ignored, not a
  // failure.
  if (n == 0 || n != list.Count()) return;
  for (int i = 0; i < n; ++i) {
    TPhase& phase = *list.Item(i);
    const std::uint32_t steps = in_.u32();
    // A step the phase does not have cannot be shown or edited, so it is not
    // taken from a file either.
    const int existing = std::min(phase.TPromTimes().Count() + 1, TPhase::kSkipStepCount);
    for (int step = 0; step < TPhase::kSkipStepCount; ++step) {
      phase.SetSkipStep(step, step < existing && (steps >> step & 1u) != 0);
    }
  }
}

void TReader::ReadOutputBlocks() {
  Enter(kOutputBlocksSection, pf::hfOutputBlocks);
  std::string warning;
  // An error text stops the read; a warning reaches the user only outside restore mode.
  const std::string error = ReadOutputBlockRecord(in_, project_, warning);
  if (!error.empty()) fail(error);
  if (!warning.empty()) Warn(warning);
}

void TReader::ApplyMasks() {
  const std::uint32_t yellowFlashing = header_.U32(pf::hfYellowFlashingMask);
  const std::uint32_t off = header_.U32(pf::hfOffMask);
  // Bit n of each mask belongs to phase number n, so bit 0 is never read. Yellow flashing wins
  // when both bits are set, and a phase in neither mask becomes normal unless it is an all-red
  // phase. Example: a yellow-flashing mask of 0x6 affects phases 1 and 2.
  for (int number = 1; number <= TPhaseNumbers::kHighestGiven; ++number) {
    TPhase* phase = phases_.FindByNumber(number);
    if (phase == nullptr) continue;
    if ((yellowFlashing >> number & 1u) != 0) {
      phase->SetPhaseType(ptYellowFlashing);
    } else if ((off >> number & 1u) != 0) {
      phase->SetPhaseType(ptOff);
    } else if (phase->PhaseType() != ptAllRed) {
      phase->SetPhaseType(ptNormal);
    }
  }
}

void TReader::AutoLinkCallGroups() {
  TPhaseList& call1 = phases_.Call1Phases();
  TPhaseList& call2 = phases_.Call2Phases();
  for (int g = 0; g < project_.GroupCount(); ++g) {
    auto* call = dynamic_cast<TCall*>(project_.Groups().Items(g));
    // Call groups already linked are skipped. Each other one goes to the first list that has no
    // group and at least three items; once both lists have a group, further call groups stay
    // unlinked.
    if (call == nullptr || call == call1.CallGroup() || call == call2.CallGroup()) continue;
    if (call1.CallGroup() == nullptr && call1.Count() >= 3) {
      call1.SetCallGroup(call);
    } else if (call2.CallGroup() == nullptr && call2.Count() > 2) {
      call2.SetCallGroup(call);
    }
  }
}

void TReader::NormalizeNumbers() {
  // Warns only when the numbers were not already normal.
  if (phases_.NumbersNormal()) return;
  phases_.NormalizeNumbers();
  Warn(kNormalizedNumbersWarning);
}

void TReader::ReadPrograms() {
  Enter(kProgramsSection, pf::hfPrograms);
  TWorkCycles& cycles = project_.Cycles();
  const int n = in_.u8();
  // An empty section leaves the cycles as read; any other count that differs from the cycle count
  // fails.
  if (n == 0) return;
  if (n != cycles.Count()) fail(kProgramCountText);
  std::vector<std::uint32_t> positions;
  // The section starts with one 32-bit position per program; each program is entered at its own
  // position afterwards.
  for (int i = 0; i < n; ++i) positions.push_back(in_.u32());
  for (int i = 0; i < n; ++i) {
    Enter(kProgramsSection, positions[static_cast<std::size_t>(i)]);
    TProgram& program = *cycles.Cycle(i);
    program.Clear();
    // Program record: step count k, a signed 16-bit offset, then k steps of a signed 16-bit
    // duration and a phase number that must belong to a phase already read.
    const int k = in_.u8();
    program.SetOffset(in_.i16());
    for (int s = 0; s < k; ++s) {
      const int duration = in_.i16();
      const int number = in_.u8();
      TPhase* phase = phases_.FindByNumber(number);
      if (phase == nullptr) fail(sformat(kProgramPhaseText, number, i));
      program.AppendPhase(*phase, duration);
    }
  }
  if (!Converting()) return;
  // Outside restore mode, a reserve cycle is inserted when the cycle at kReserveCycle does not run
  // every work phase or the file is older than version 9, and the reserve cycle is aligned in
  // every case.
  if (!cycles.RunsAllWorkPhases(*cycles.Cycle(TWorkCycles::kReserveCycle)) || version_ < pf::kSinceReserveCycle) {
    cycles.InsertReserveCycle();
  }
  cycles.AlignReserveCycle();
}

void TReader::ReadAdaptive() {
  Enter(kAdaptiveSection, pf::hfAdaptive);
  // The adaptive data reads itself from in_ at the section's position and returns its own error
  // text.
  const std::string error = project_.Adaptive().LoadFromStream(in_);
  if (!error.empty()) fail(error);
}

void TReader::ReadStreetLights() {
  // Read calls this only for a positive value, so the cast keeps the position unchanged.
  const auto pos = static_cast<std::uint32_t>(header_.I32(pf::hfStreetLights));
  Enter(kStreetLightsSection, pos);
  TStreetLights& lights = project_.StreetLights();
  lights.Rebuild(project_);
  // The writers before ours gave rows only to the lights that had one; take
  // as many as the section holds.
  const std::size_t end = SectionEnd(pos);
  // Stops at the light count or when fewer than kStreetLightFlagCount bytes remain before the
  // section's end. Example: rows for 3 of 5 lights leave the last 2 as Rebuild set them.
  for (int row = 0; row < lights.Count() && in_.position() + kStreetLightFlagCount <= end; ++row) {
    TStreetLightFlags flags{};
    for (bool& flag : flags) flag = in_.u8() != 0;
    lights.SetFlags(row, flags);
  }
}

void TReader::ReadSmartSignals() {
  Enter(kSmartSection, static_cast<std::uint32_t>(header_.I32(pf::hfSmartSignals)));
  const int n = in_.u8();
  for (int g = 0; g < n; ++g) {
    const TTrendGroup& group = Group(g);
    const int m = in_.u8();
    for (int d = 0; d < m; ++d) {
      TTrend& trend = Direction(group, d);
      trend.SetSmart(in_.u8() != 0);
      // After the smart flag, one byte per address, counted from 1 to kSmartAddressCount.
      for (int address = 1; address <= TTrend::kSmartAddressCount; ++address) trend.SetSmartAddress(address, in_.u8() != 0);
    }
  }
}

}  // namespace

TProjectFileLoadResult LoadProjectFile(std::span<const std::uint8_t> file, TProject& project,
                                       const TLIRModelList& models, TProjectFilePrompts& prompts,
                                       const TProjectFileLoadOptions& options) {
  TProjectFileLoadResult result;
  // Starts as the unknown-error text and is cleared only after a complete read, so every early
  // exit carries a message.
  result.Error = kUnknownErrorText;
  if (file.size() < pf::kChecksumSize) {
    result.Error = kChecksumErrorText;
    return result;
  }
  // The checksum covers every byte but the last two, and the reader never sees those two.
  const std::span<const std::uint8_t> payload = file.first(file.size() - pf::kChecksumSize);
  ByteReader trailer(file.last(pf::kChecksumSize));
  if (trailer.u16() != crc16Kermit(payload)) {
    result.Error = kChecksumErrorText;
    return result;
  }
  const char* section = "";
  try {
    TReader reader(payload, project, models, prompts, options);
    // The inner handler copies the section name while reader still exists; by the time the outer
    // handler runs, reader is out of scope.
    try {
      reader.Read(result);
    } catch (const EReadError&) {
      section = reader.Section();
      throw;
    }
    result.Error.clear();
  } catch (const EReadError&) {
    // A byte read past the payload ends here as an "out of the file" text naming the section, or
    // an empty name when none was entered.
    result.Error = sformat("Раздел «%s» выходит за конец файла.", section);
  } catch (const std::exception& e) {
    // Any other exception, EProjectFileError included, gives its own text; an empty text becomes
    // the unknown-error text.
    result.Error = *e.what() != '\0' ? e.what() : kUnknownErrorText;
  } catch (...) {
    result.Error = kUnknownErrorText;
  }
  return result;
}

}  // namespace lir
