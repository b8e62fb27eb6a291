#pragma once
// A vehicle group green in Ф1 and a pedestrian group green in Ф2, one cycle
// with Ф1 10 s and Ф2 20 s; the transitions between them take 10 s in all.
// The documents of a project are checked against it.

#include <gtest/gtest.h>

#include "core/model/Project.h"
#include "core/model/groups/Trends.h"
#include "core/model/phases/Phases.h"

namespace lir::test {

struct TwoPhaseCrossing : ::testing::Test {
  TProject project;
  TPhaseList& work = project.Phases().WorkPhases();

  void SetUp() override {
    work.AddPhase();
    TPhase& f1 = *work.Item(0);
    TPhase& f2 = *work.Item(1);
    f1.SetMinDuration(5);
    f2.SetMinDuration(7);
    TTrend& v = *project.AddGroupOfClass(TGroupClass::Transport, false)->Trends().First();
    TTrend& p = *project.AddGroupOfClass(TGroupClass::Walkman, false)->Trends().First();
    f1.SetState(v, psGreen);
    f2.SetState(p, psGreen);
    v.SetTime(ssGreenBlinking, 6);
    v.SetTime(ssYellow, 3);
    v.SetTime(ssRedYellow, 2);
    p.SetTime(ssGreenBlinking, 4);
    p.SetTime(ssAdvanceGreen, 1);
    project.Cycles().AddCycle();
    f1.SetDuration(0, 10);
    f2.SetDuration(0, 20);
  }
};

}  // namespace lir::test
