// The project told as facts, and the differences between two such tellings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/documents/ProjectFacts.h"
#include "core/model/Project.h"
#include "core/model/groups/Trends.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

// Compares the rendered lines, so the test depends on factLine's "thing: property = value" form.
bool hasLine(const std::vector<TProjectFact>& facts, const std::string& line) {
  return std::any_of(facts.begin(), facts.end(), [&](const TProjectFact& f) { return factLine(f) == line; });
}

// A vehicle group green in Ф1, a pedestrian group green in Ф2, one cycle.
struct ProjectFactsTest : ::testing::Test {
  TProject project;

  // A default project has one work phase; AddPhase makes it two. The groups are added first so
  // that the phases can give them states.
  void SetUp() override {
    TPhaseList& work = project.Phases().WorkPhases();
    work.AddPhase();
    TTrend& v = *project.AddGroupOfClass(TGroupClass::Transport, false)->Trends().First();
    TTrend& p = *project.AddGroupOfClass(TGroupClass::Walkman, false)->Trends().First();
    work.Item(0)->SetState(v, psGreen);
    work.Item(1)->SetState(p, psGreen);
    work.Item(0)->SetMinDuration(5);
    // The duration is set for cycle index 0, which exists only after AddCycle; the result is
    // "cycle 1: phase 1 = 10 s".
    project.Cycles().AddCycle();
    work.Item(0)->SetDuration(0, 10);
  }
};

// Directions are named by group number and class letter, such as 1Т and 2П; the default all-red
// time is written as 3.
TEST_F(ProjectFactsTest, TellsTheProjectOneFactPerLine) {
  const std::vector<TProjectFact> facts = projectFacts(project);
  std::string all;
  for (const TProjectFact& fact : facts) all += factLine(fact) + "\n";
  for (const char* line : {
           "project: name = Новый перекресток",
           "project: all red = 3",
           "option: Отключить сезонный перевод времени = да",
           "option: Спецфазы = нет",
           "group 1: class = Транспортное",
           "group 2: direction 1 name = 2П",
           "phase 1: Tmin = 5",
           "phase 1: 1Т = Зеленый",
           "phase 2: 2П = Зеленый",
           "cycle 1: phase 1 = 10 s",
       }) {
    EXPECT_TRUE(hasLine(facts, line)) << line << " is not in\n" << all;
  }
  // A line break or " = " inside a property would make a rendered line ambiguous or split it, so
  // neither may appear.
  for (const TProjectFact& fact : facts) {
    EXPECT_EQ(factLine(fact).find('\n'), std::string::npos) << factLine(fact);
    EXPECT_EQ(fact.property.find(" = "), std::string::npos) << factLine(fact);
  }
}

// Two tellings of an unchanged project match, so the facts come out in the same order with the
// same values.
TEST_F(ProjectFactsTest, TheSameProjectHasNoDifferences) {
  EXPECT_TRUE(factDifferences(projectFacts(project), projectFacts(project)).empty());
}

// A changed value shows as "~ thing: property: old -> new". A new group shows only as "+ group 3",
// without its properties.
TEST_F(ProjectFactsTest, AnEditShowsAsTheChangedPropertyOfItsThing) {
  const std::vector<TProjectFact> before = projectFacts(project);
  project.Phases().WorkPhases().Item(0)->SetMinDuration(7);
  project.AddGroupOfClass(TGroupClass::Transport, false);
  const std::vector<std::string> lines = factDifferences(before, projectFacts(project));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "~ phase 1: Tmin: 5 -> 7"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "+ group 3"), lines.end());
}

// Differences of hand-made fact lists: things and properties that come, go
// or change, in the order of the first list and then the second one's new things.
TEST(ProjectFactDifferences, ThingsAndPropertiesThatComeGoOrChange) {
  const std::vector<TProjectFact> a = {
      {"group 1", "class", "Транспортная"},
      {"group 1", "output к", "1"},
      {"group 2", "class", "Пешеходная"},
      {"cycle 1", "name", "Цикл"},
  };
  const std::vector<TProjectFact> b = {
      {"cycle 1", "name", "Утро"},
      {"group 1", "class", "Транспортная"},
      {"group 1", "output з", "3"},
      {"day plan 2", "name", "Выходной"},
  };
  // Traces: group 1's class is equal, so it is left out. "output к" exists only in a, so it is
  // removed, and "output з" only in b, so it is added. Group 2 is gone, so only the thing is
  // listed. Cycle 1's name changed. Day plan 2 is new. Cycle 1 follows a's order, although b lists
  // it first.
  EXPECT_EQ(factDifferences(a, b), (std::vector<std::string>{
                                       "- group 1: output к = 1",
                                       "+ group 1: output з = 3",
                                       "- group 2",
                                       "~ cycle 1: name: Цикл -> Утро",
                                       "+ day plan 2",
                                   }));
}

}  // namespace
}  // namespace lir
