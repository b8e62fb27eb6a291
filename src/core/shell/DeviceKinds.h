#pragma once
// The device kinds the main window can hold: one project of the main controller
// family, or the settings of one of the side devices. Everything the window
// shows, proposes or opens per kind lives in one table, so adding a kind or
// changing a text never means hunting through branches.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/model/ProjectOptionRules.h"
#include "core/shell/FileTypes.h"
#include "core/shell/NavigationPage.h"

namespace lir {

// The value is stored as the settings key DevType, so the numbers never change.
enum class DeviceKind : std::uint8_t {
  MainController = 0,
  AudibleSignal = 1,
  PedestrianSound = 2,
  GsmModule = 3,
  GprsModule = 4,
  CommController = 5,
  DetectorBlock = 6,
  StartLights = 7,
  AudibleSignalM = 8,
  TransportDisplay = 9,
  MeterController = 10,
  UpsController = 11,
  MainControllerLov = 12,  // the ЛОВ models
  MainController19 = 13,   // the model with the second window variant
  SoundInformer = 14,
};

inline constexpr int kDeviceKindCount = 15;

enum class TDeviceFamily : std::uint8_t {
  MainController,  // a project of controllers and plans
  AudibleSignal,   // one audible-signal device object
  Module,          // one module device with its own pages
};

// What the Save As dialog proposes as the file name.
enum class TSaveAsNameRule : std::uint8_t {
  None,               // the kind saves nothing
  ProjectName,        // trimmed and cleaned project name, only without a current path
  FixedName,          // TDeviceKindInfo::fixedFileName, only without a current path
  ObjectName,         // cleaned device object name, only without a current path
  ObjectNameAlways,   // cleaned device object name, also over a current path
};

struct TDeviceKindInfo {
  DeviceKind kind = DeviceKind::MainController;
  std::string_view menuEntry;     // entry of the New menu; empty for the controller kinds (their models fill the menu)
  bool menuEntryHidden = false;   // the entry exists but is never shown
  std::string_view titleWord;     // empty for the hidden kind, whose window has no caption
  std::string_view deviceWord;    // the caption of an audible-signal device's own page
  std::string_view extension;     // project file extension with its dot; empty when the kind has no project file
  std::string_view saveFilter;    // save dialog filter; empty when the kind has no project file
  TDeviceFamily family = TDeviceFamily::MainController;
  bool fileOperationsDisabled = false;  // open, save, save as and the device operations
  TSaveAsNameRule saveAsName = TSaveAsNameRule::None;
  std::string_view fixedFileName;  // for TSaveAsNameRule::FixedName
  // The files that open as this kind, in the order their signatures are tried.
  std::span<const TFileType> files;
  // The navigation buttons of a side device, left to right; the main-controller
  // kinds compute theirs from the project (NavigationPages.h).
  std::span<const TNavigationPage> pages;
  // A main-controller kind that a model needs for itself: the window becomes
  // this kind when a project starts with such a model. Null for the others.
  bool (*takesModel)(int internalId) = nullptr;
  bool smartSignals = false;  // the page «Умные светофоры» while its option is on
  bool crashList = false;     // the device operation "Прочитать журнал аварий"
  TSpecialPhasesRule specialPhases = TSpecialPhasesRule::Optional;
};

// Every kind, in the order of its value.
std::span<const TDeviceKindInfo> deviceKinds();
const TDeviceKindInfo& deviceKindInfo(DeviceKind kind);

// False for any number outside 0..14 (e.g. a DevType edited by hand).
bool isDeviceKind(int value);

inline bool isMainControllerKind(DeviceKind kind) {
  return deviceKindInfo(kind).family == TDeviceFamily::MainController;
}
inline bool isAudibleSignalKind(DeviceKind kind) {
  return deviceKindInfo(kind).family == TDeviceFamily::AudibleSignal;
}
inline bool isModuleKind(DeviceKind kind) { return deviceKindInfo(kind).family == TDeviceFamily::Module; }

// The caption of the main window's message boxes.
std::string_view applicationTitle(DeviceKind kind);

// The kind a new project takes when the user picks a controller model: some
// models need their own variant of the main window.
DeviceKind deviceKindForModel(int internalId);

// The filter of the open dialog: every format the program reads, then one
// entry per format.
std::string_view openDialogFilter();

}  // namespace lir
