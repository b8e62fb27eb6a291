#pragma once
// The pages of the main window by their tags.

namespace lir {

// The tag of each page; the add and delete actions and the timing diagram
// dispatch on it, so the numbers of pages 1 to 18 never change.
enum class TNavigationPage : int {
  Controllers = 1,
  SignalGroups = 2,
  WorkPhases = 3,
  WorkCycles = 4,
  DayPlans = 5,
  WeekPlans = 6,
  YearPlan = 7,
  SpecialPhases = 8,
  Call1 = 9,
  Call2 = 10,
  // The audible-signal devices.
  Device = 11,
  DeviceDayPlans = 12,
  DeviceWeekPlans = 13,
  DeviceYearPlan = 14,
  DeviceHolidays = 15,
  OutputBlocks = 16,
  Programs = 17,  // the work cycles while the extended year plan is on
  Adaptive = 18,
  // The sound informer and the module devices.
  Sounds = 19,
  SoundProgramsGreen = 20,
  SoundProgramsRed = 21,
  Nav = 22,
  NavMessages = 23,
  Pel = 24,
  Hrz = 25,
  Identifiers = 26,  // ХРЗ and ЯРС
  Ethernet = 27,
  Gprs = 28,
  Zin = 29,
  Zhlm = 30,
  Yrs = 31,
  Relz = 32,
  HrzSO = 33,        // the ХРЗ's traffic-light-object module
  HrzSensors = 34,   // the ХРЗ's sensor controller module
  YrsPassword = 35,  // the ЯРС meters' password
  // Further pages of a main-controller project.
  StreetLight = 39,
  SmartLights = 40,
};

}  // namespace lir
