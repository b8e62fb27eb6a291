#pragma once
// What the passport tells about a project, gathered once as plain values:
// the data script the help pages read and the PDF document are both written
// from it, so the two can never tell different things. Positions count from
// 0; a position of -1 means "none". Texts are UTF-8 as the project holds
// them (trimmed and numbered where the passport says so), not yet escaped.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/documents/PassportText.h"

namespace lir {

class TLIRModelList;
class TProject;

struct TPassportScriptInput {
  // The models the program has loaded: a controller model is told under its
  // position in this list. Without a list no model is told and the
  // controllers name model -1.
  const TLIRModelList* Models = nullptr;
  // The program's version text.
  std::string Version;
  // When the passport is made.
  TPassportTime Created;
};

// The settings of the management system, told only for a model that
// supports one.
struct TPassportSystem {
  std::string Name;     // "АСС-УД (Омск)" or "Велмира АСУДД-ВМ"
  int Id = 0;           // the project's system identifier
  std::string Filter;   // "Отключен" / "Включен"
  std::string BitDU;    // "Да" / "Нет"
};

struct TPassportHeader {
  std::string Description;  // the project name
  std::string CreationDate;
  std::string Version;
  // Everything below is told only for a project with a controller.
  bool HasController = false;
  int AllRedTime = 0;
  // The summer-time text, when the first model tells one.
  std::optional<std::string> SeasonTime;
  // The time zone offset in minutes: models with output blocks only.
  std::optional<int> TimeZoneOffset;
  bool CalcTimes = false;
  bool ExtYearPlan = false;
  std::optional<TPassportSystem> System;
};

struct TPassportModel {
  int Position = 0;  // in the list of loaded models
  std::string Description;  // with "(%d вых.)" when it names no outputs
  bool Composite = false;
  int Code = 2;  // of the first controller's model name
  int OutputCount = 0;
  // Per output: 3 green and red monitored, 0 red only, 2 green only, 1 none.
  std::vector<int> OutputControls;
};

struct TPassportControllerOutput {
  int Output = 0;  // position among the controller's outputs
  int Group = 0;   // position in the signal-group list
  int Slot = 0;    // the group's slot that holds the output
};

struct TPassportController {
  int Model = -1;  // position in the list of loaded models
  bool LampsOnly = false;  // every signal head of the project has lamps (no LEDs)
  std::vector<TPassportControllerOutput> Outputs;
};

struct TPassportOutputRef {
  int Controller = -1;
  int Output = -1;
};

struct TPassportStateTime {
  int State = 0;
  int Time = 0;
};

struct TPassportTrend {
  int Kind = 0;
  bool RedControl = false;
  bool GreenControl = false;
  // Slot and output, for the slots that hold one.
  std::vector<std::pair<int, TPassportOutputRef>> Outputs;
  std::vector<TPassportStateTime> Times;
  std::vector<TPassportStateTime> CalcTimes;
};

struct TPassportGroup {
  int TypeId = 0;
  std::vector<TPassportTrend> Trends;  // the trends the grids show
};

struct TPassportWorkPhase {
  int Number = 0;
  std::vector<int> Durations;  // one per work cycle
};

struct TPassportSpecialPhase {
  int Number = 0;
  int Next = 0;  // 0: none
};

struct TPassportPhases {
  std::vector<TPassportWorkPhase> Work;
  std::vector<TPassportSpecialPhase> Special;
  std::vector<int> Call1;
  std::vector<int> Call2;
};

struct TPassportStep {
  int Number = 0;  // signed: -1 for a transition step
  int Index = 0;
  int Duration = 0;
  int MinDuration = 0;
  std::string Label;  // ">>", "КК" or "Ф" and the number
  std::vector<int> States;  // one signal state per grid trend
};

struct TPassportProgram {
  std::string Variable;  // "WorkProgs[%d]", "Call1Prog", "Call2Prog"
  int Prefix = 0;        // of the step names
  int Total = 0;
  int TotalMin = 0;
  std::string Name;
  int Offset = 0;
  std::vector<TPassportStep> Steps;
};

struct TPassportDayItem {
  std::string Start;  // "hh:mm"
  int Cycle = 0;      // -1 yellow flashing, -2 off, else the cycle's position
  bool Absolute = false;
};

struct TPassportDayPlan {
  std::string Name;
  std::vector<TPassportDayItem> Items;
};

struct TPassportWeekItem {
  int Day = 0;  // 0 Monday .. 6 Sunday
  int DayPlan = -1;
};

struct TPassportWeekPlan {
  std::string Name;
  std::vector<TPassportWeekItem> Items;
};

struct TPassportYearItem {
  std::string Date;  // "01 мая"
  int WeekPlan = -1;
};

struct TPassportDetector {
  int Position = 0;  // in the detector list
  int Number = 0;
  int Phase = -1;  // phase number, 0 for the first call list, 32 for the second
  int Weight = 0;
  std::string Comment;
};

struct TPassportAlgorithm {
  std::string Name;
  std::string ParamName;
  std::string ParamCaption;  // with the pages' own markup
  int Param = 0;             // seconds
  std::vector<TPassportDetector> Detectors;
};

struct TPassportAdaptive {
  bool Enabled = false;
  std::vector<TPassportAlgorithm> Algorithms;
  bool UseDetectors1to8 = false;
  bool UseDetectors9to16 = false;
  bool Detectors16 = false;  // not the microcycle swap
};

struct TPassportData {
  TPassportHeader Header;
  std::vector<TPassportModel> Models;
  std::vector<TPassportController> Controllers;
  std::vector<TPassportGroup> Groups;
  TPassportPhases Phases;
  std::vector<TPassportProgram> Programs;
  std::vector<TPassportDayPlan> DayPlans;
  std::vector<TPassportWeekPlan> WeekPlans;
  std::vector<TPassportYearItem> YearPlan;
  // Told only for a first model with output blocks; per block its channels.
  std::vector<std::vector<TPassportOutputRef>> OutputBlocks;
  TPassportAdaptive Adaptive;
};

// Gathers the passport of the project. Refreshes both call lists first, as
// the editors do. Throws what the model throws for a project it cannot tell
// (ETrendGroupError "Incorrect output!", "Unknown error in GetTPromState").
TPassportData gatherPassportData(TProject& project, const TPassportScriptInput& input);

}  // namespace lir
