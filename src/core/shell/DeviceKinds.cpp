#include "core/shell/DeviceKinds.h"

#include <array>

#include "core/model/controllers/ModelCapabilities.h"

namespace lir {
namespace {

using F = TDeviceFamily;
using N = TSaveAsNameRule;
using P = TNavigationPage;
using S = TFileState;
using R = TReaderRole;

constexpr std::string_view kControllerTitle = "Конфигуратор ЛИР";
constexpr std::string_view kControllerFilter = "Проекты ЛИР-3 (*.lir)|*.lir";
constexpr std::string_view kWezFilter = "Проекты ВЕЗ и ВТЛГ (*.wez)|*.wez";

// "ЛИР" in Windows-1251 at bytes 4..6 of a project file.
constexpr TFileType kControllerFiles[] = {
    {.state = S::ControllerProject, .extension = ".lir", .signatureOffset = 4, .signature = "\xCB\xC8\xD0"},
    {.state = S::ControllerConfig,
     .extension = ".l0",
     .refusal = "Невозможно восстановить проект из файла конфигурации контроллера."},
};
// An audible-signal image is read into the open device; it is neither the
// path Save writes to nor a recent project.
constexpr TFileType kAudibleFiles[] = {
    {.state = S::AudibleProject, .signature = "WEZ"},
    {.state = S::AudibleImage, .role = R::Image, .signatureOffset = 1, .signature = "WEZs", .keepsPath = false,
     .joinsRecentList = false},
};
constexpr TFileType kPedestrianFiles[] = {
    {.state = S::PedestrianProject, .signature = "WE2"},
    {.state = S::PedestrianImage, .role = R::Image, .signatureOffset = 1, .signature = "PEDs", .keepsPath = false,
     .joinsRecentList = false},
};
constexpr TFileType kAudibleMFiles[] = {
    {.state = S::AudibleMProject, .signature = "WEM"},
    {.state = S::AudibleMImage, .role = R::Image, .signatureOffset = 1, .signature = "WEZm", .keepsPath = false,
     .joinsRecentList = false},
};
// A НАВ image is still a recent file (it opens again the same way), but not
// the path that Save writes the project to.
constexpr TFileType kGsmFiles[] = {
    {.state = S::GsmProject, .extension = ".nav", .signature = "nav"},
    {.state = S::GsmImage, .role = R::Image, .extension = ".n0", .signature = "NAV1", .keepsPath = false},
};
constexpr TFileType kGprsFiles[] = {{.state = S::GprsProject, .extension = ".pel", .signature = "PEL1"}};
constexpr TFileType kCommFiles[] = {{.state = S::CommProject, .extension = ".hrz", .signature = "HRZ1"}};
constexpr TFileType kMeterFiles[] = {{.state = S::MeterProject, .extension = ".yrs"}};
// The sound informer's configuration file opens like the other audible
// images; it holds no sound stream, so its sounds come without data.
constexpr TFileType kInformerFiles[] = {
    {.state = S::SoundInformerProject, .signature = "VN5"},
    {.state = S::SoundInformerImage, .role = R::Image, .signatureOffset = 1, .signature = "VNF0", .keepsPath = false,
     .joinsRecentList = false},
};

// The older kinds' one week plan has its page too: it says which day plan
// runs from which weekday on, and weekdays are added to it.
constexpr P kAudiblePages[] = {P::Device, P::DeviceDayPlans, P::DeviceWeekPlans};
constexpr P kAudibleWithPlansPages[] = {P::Device, P::DeviceDayPlans, P::DeviceWeekPlans, P::DeviceYearPlan,
                                        P::DeviceHolidays};
constexpr P kInformerPages[] = {P::Device,          P::DeviceDayPlans, P::DeviceWeekPlans,   P::DeviceYearPlan,
                                P::DeviceHolidays,  P::Sounds,         P::SoundProgramsGreen, P::SoundProgramsRed};
constexpr P kGsmPages[] = {P::Nav, P::NavMessages};
constexpr P kGprsPages[] = {P::Pel};
constexpr P kCommPages[] = {P::Hrz, P::Identifiers, P::Ethernet, P::Gprs, P::HrzSO, P::HrzSensors, P::NavMessages};
constexpr P kDetectorPages[] = {P::Zin};
constexpr P kStartLightsPages[] = {P::Zhlm};
constexpr P kMeterPages[] = {P::Yrs, P::Identifiers, P::YrsPassword};
constexpr P kUpsPages[] = {P::Relz};

constexpr std::array<TDeviceKindInfo, kDeviceKindCount> kKinds = {{
    {.kind = DeviceKind::MainController, .titleWord = kControllerTitle, .extension = ".lir",
     .saveFilter = kControllerFilter, .family = F::MainController, .saveAsName = N::ProjectName,
     .files = kControllerFiles, .smartSignals = true, .crashList = true},
    {.kind = DeviceKind::AudibleSignal, .menuEntry = "ВЕЗ-1", .titleWord = "Конфигуратор ВЕЗ", .deviceWord = "ВЕЗ",
     .extension = ".wez", .saveFilter = kWezFilter, .family = F::AudibleSignal, .saveAsName = N::FixedName,
     .fixedFileName = "ВЕЗ. Светофорный объект", .files = kAudibleFiles, .pages = kAudiblePages},
    {.kind = DeviceKind::PedestrianSound, .menuEntry = "ВТЛГ-1", .titleWord = "Конфигуратор ВТЛГ",
     .deviceWord = "ВТЛГ", .extension = ".wez", .saveFilter = kWezFilter, .family = F::AudibleSignal,
     .saveAsName = N::FixedName, .fixedFileName = "ВТЛГ. Светофорный объект", .files = kPedestrianFiles,
     .pages = kAudiblePages},
    {.kind = DeviceKind::GsmModule, .menuEntry = "НАВ-1", .titleWord = "Конфигуратор НАВ", .extension = ".nav",
     .saveFilter = "Проекты НАВ (*.nav)|*.nav", .family = F::Module, .saveAsName = N::ObjectName,
     .files = kGsmFiles, .pages = kGsmPages},
    {.kind = DeviceKind::GprsModule, .menuEntry = "ПЕЛ-1", .titleWord = "Конфигуратор ПЕЛ", .extension = ".pel",
     .saveFilter = "Проекты ПЕЛ (*.pel)|*.pel", .family = F::Module, .saveAsName = N::ObjectName,
     .files = kGprsFiles, .pages = kGprsPages},
    {.kind = DeviceKind::CommController, .menuEntry = "ХРЗ-1", .titleWord = "Конфигуратор ХРЗ", .extension = ".hrz",
     .saveFilter = "Проекты ХРЗ (*.hrz)|*.hrz", .family = F::Module, .saveAsName = N::ObjectNameAlways,
     .files = kCommFiles, .pages = kCommPages},
    {.kind = DeviceKind::DetectorBlock, .menuEntry = "ЗИН-2", .titleWord = "Конфигуратор ЗИН", .family = F::Module,
     .fileOperationsDisabled = true, .pages = kDetectorPages},
    {.kind = DeviceKind::StartLights, .menuEntry = "ЖЛМ-1", .titleWord = "Конфигуратор ЖЛМ", .family = F::Module,
     .fileOperationsDisabled = true, .pages = kStartLightsPages},
    {.kind = DeviceKind::AudibleSignalM, .menuEntry = "ВЕЗ-1М", .titleWord = "Конфигуратор ВЕЗ",
     .deviceWord = "ВЕЗМ", .extension = ".wez", .saveFilter = kWezFilter, .family = F::AudibleSignal,
     .saveAsName = N::FixedName, .fixedFileName = "ВЕЗМ. Светофорный объект", .files = kAudibleMFiles,
     .pages = kAudibleWithPlansPages},
    {.kind = DeviceKind::TransportDisplay, .menuEntry = "ФЕК-1", .menuEntryHidden = true, .deviceWord = "ФЕК",
     .extension = ".feq", .saveFilter = "Проекты FEQ-1 (*.feq)|*.feq", .family = F::AudibleSignal,
     .saveAsName = N::FixedName, .fixedFileName = "ФЕК. Светофорный объект", .pages = kAudibleWithPlansPages},
    {.kind = DeviceKind::MeterController, .menuEntry = "ЯРС-1", .titleWord = "Конфигуратор ЯРС", .extension = ".yrs",
     .saveFilter = "Проекты ЯРС (*.yrs)|*.yrs", .family = F::Module, .saveAsName = N::ObjectNameAlways,
     .files = kMeterFiles, .pages = kMeterPages},
    {.kind = DeviceKind::UpsController, .menuEntry = "РЕЛЗ-1", .titleWord = "Конфигуратор РЕЛЗ", .family = F::Module,
     .fileOperationsDisabled = true, .pages = kUpsPages},
    // The two kinds a model brings with it open from the same ".lir" files
    // as kind 0: the project file tells its model, and the model the kind.
    {.kind = DeviceKind::MainControllerLov, .titleWord = kControllerTitle, .extension = ".lir",
     .saveFilter = kControllerFilter, .family = F::MainController, .saveAsName = N::ProjectName,
     .takesModel = IsLovModel, .specialPhases = TSpecialPhasesRule::WithUniversalTransitions},
    {.kind = DeviceKind::MainController19, .titleWord = kControllerTitle, .extension = ".lir",
     .saveFilter = kControllerFilter, .family = F::MainController, .saveAsName = N::ProjectName,
     .takesModel = UsesSecondWindowVariant, .smartSignals = true, .crashList = true},
    {.kind = DeviceKind::SoundInformer, .menuEntry = "ВЕН-5", .titleWord = "Конфигуратор ВЕН-5",
     .deviceWord = "ВЕН-5", .extension = ".vn5", .saveFilter = "Проекты ВЕН-5 (*.vn5)|*.vn5",
     .family = F::AudibleSignal, .saveAsName = N::FixedName, .fixedFileName = "ВЕН-5. Речевой информатор",
     .files = kInformerFiles, .pages = kInformerPages},
}};

// The lookup indexes the table by value; a row out of place would silently
// give one kind another kind's texts.
constexpr bool tableInOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(tableInOrder());

constexpr bool signaturesFit() {
  for (const TDeviceKindInfo& info : kKinds) {
    for (const TFileType& type : info.files) {
      if (type.signatureOffset + type.signature.size() > kSignatureLength) return false;
    }
  }
  return true;
}
static_assert(signaturesFit());

// The open dialog's filter is a text of its own: it names the formats as the
// users know them, not one entry per row above.
constexpr std::string_view kOpenFilter =
    "Доступные форматы (*.lir;*.yrs;*.ups;*.wez;*.w0;*.feq;*.f0;*.pel;*.hrz;*.nav;*.n0)"
    "|*.lir;*.yrs;*.ups;*.wez;*.w0;*.feq;*.f0;*.vn5;*.v0;*.pel;*.hrz;*.nav;*.n0"
    "|Проекты ЛИР-3 (*.lir)|*.lir|Проекты ЯРС (*.yrs)|*.yrs|Проекты РЕЛЗ (*.yrs)|*.yrs"
    "|Проекты ВЕЗ и ВТЛГ (*.wez)|*.wez|Конфигурации ВЕЗ и ВТЛГ (*.w0)|*.w0"
    "|Проекты FEQ-1 (*.feq)|*.feq|Конфигурации FEQ-1 (*.f0)|*.f0|Проекты ПЕЛ (*.pel)|*.pel"
    "|Проекты ХРЗ (*.hrz)|*.hrz|Проекты НАВ (*.nav)|*.nav|Конфигурации НАВ (*.n0)|*.n0"
    "|Все файлы (*.*)|*.*";

}  // namespace

std::span<const TDeviceKindInfo> deviceKinds() { return kKinds; }

bool isDeviceKind(int value) { return value >= 0 && value < kDeviceKindCount; }

const TDeviceKindInfo& deviceKindInfo(DeviceKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  // A value cast from outside the enum falls back to the main controller
  // rather than reading past the table.
  return index < kKinds.size() ? kKinds[index] : kKinds[0];
}

std::string_view applicationTitle(DeviceKind kind) {
  if (isMainControllerKind(kind)) return "Конфигуратор контроллеров ЛИР";
  return deviceKindInfo(kind).titleWord;
}

DeviceKind deviceKindForModel(int internalId) {
  for (const TDeviceKindInfo& info : kKinds) {
    if (info.takesModel != nullptr && info.takesModel(internalId)) return info.kind;
  }
  return DeviceKind::MainController;
}

std::string_view openDialogFilter() { return kOpenFilter; }

}  // namespace lir
