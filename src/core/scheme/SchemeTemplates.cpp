#include "core/scheme/SchemeTemplates.h"

namespace lir {

namespace {

constexpr TTemplatePoint kUp[] = {{10, 140}, {10, 10}};
constexpr TTemplatePoint kRight[] = {{10, 10}, {140, 10}};
constexpr TTemplatePoint kDown[] = {{10, 10}, {10, 140}};
constexpr TTemplatePoint kLeft[] = {{140, 10}, {10, 10}};
constexpr TTemplatePoint kRight5[] = {{50, 50}, {10, 50, 20}, {10, 10}};
constexpr TTemplatePoint kRight6[] = {{10, 50}, {10, 10, 20}, {50, 10}};
constexpr TTemplatePoint kRight7[] = {{10, 10}, {50, 10, 20}, {50, 50}};
constexpr TTemplatePoint kRight8[] = {{50, 10}, {50, 50, 20}, {10, 50}};
constexpr TTemplatePoint kLeft9[] = {{10, 50}, {50, 50, 90}, {50, 10}};
constexpr TTemplatePoint kLeft10[] = {{10, 10}, {10, 50, 90}, {50, 50}};
constexpr TTemplatePoint kLeft11[] = {{50, 10}, {10, 10, 90}, {10, 50}};
constexpr TTemplatePoint kLeft12[] = {{50, 50}, {50, 10, 90}, {10, 10}};
constexpr TTemplatePoint kWalkUp[] = {{20, 100}, {20, 10}};
constexpr TTemplatePoint kWalkLeft[] = {{100, 20}, {10, 20}};

constexpr const char* kStraight = "Прямо";
constexpr const char* kTurnRight = "Направо";
constexpr const char* kTurnLeft = "Налево";
constexpr const char* kPedestrians = "Пешеходы";

const TTrajectoryTemplate kTemplates[] = {
    {1, kStraight, kUp, false},          {2, kStraight, kRight, false},      {3, kStraight, kDown, false},
    {4, kStraight, kLeft, false},        {5, kTurnRight, kRight5, false},    {6, kTurnRight, kRight6, false},
    {7, kTurnRight, kRight7, false},     {8, kTurnRight, kRight8, false},    {9, kTurnLeft, kLeft9, false},
    {10, kTurnLeft, kLeft10, false},     {11, kTurnLeft, kLeft11, false},    {12, kTurnLeft, kLeft12, false},
    {13, kPedestrians, kWalkUp, true},   {14, kPedestrians, kWalkLeft, true},
};

const TPictogramEntry kPictograms[] = {
    {"П1.П2", 1}, {"Т1", 0}, {"Т1 с креплением", 2}, {"Т2", 3},  {"Т4", 8},
    {"Т5", 5},    {"Т6", 10}, {"Т7", 11},            {"Т10", 12},
};

}  // namespace

std::span<const TTrajectoryTemplate> trajectoryTemplates() { return kTemplates; }

const TTrajectoryTemplate* trajectoryTemplate(int tag) {
  for (const TTrajectoryTemplate& t : kTemplates) {
    if (t.tag == tag) return &t;
  }
  return nullptr;
}

std::span<const TPictogramEntry> pictogramMenu() { return kPictograms; }

}  // namespace lir
