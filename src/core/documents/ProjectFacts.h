#pragma once
// A project told as facts, one per line, so that text tools and people can
// read and compare it: "group 2: direction 1 times = 3 3 0 ...". Each fact
// belongs to a thing of the project (the project itself, a controller, a
// signal group, a phase, a cycle, a plan ...) and names one property of it.
// The comparison of two projects works on the same facts, thing by thing.

#include <string>
#include <vector>

namespace lir {

class TProject;

struct TProjectFact {
  std::string thing;     // "group 2", "phase 5", "day plan 1"
  std::string property;  // "direction 1 times"
  std::string value;

  bool operator==(const TProjectFact&) const = default;
};

// Collects facts in the order they are told.
class TFactList {
 public:
  void add(std::string thing, std::string property, std::string value) {
    facts_.push_back({std::move(thing), std::move(property), std::move(value)});
  }
  std::vector<TProjectFact> take() { return std::move(facts_); }

 private:
  std::vector<TProjectFact> facts_;
};

// Every fact of the project, in a stable order: the project, options,
// controllers, groups, phases, cycles, programs, plans, street lights,
// adaptive control, output blocks, the scheme. Texts are UTF-8.
std::vector<TProjectFact> projectFacts(const TProject& project);

// "thing: property = value"
std::string factLine(const TProjectFact& fact);

// The differences of b against a, one line each, in the order of a's things
// and then b's new ones: "+ thing" for a thing only b has, "- thing" for one
// only a has, and "~ thing: property: old -> new" (or "+ thing: property =
// value" / "- thing: property = value") for a property of a thing both have.
// Empty when the projects say the same.
std::vector<std::string> factDifferences(const std::vector<TProjectFact>& a, const std::vector<TProjectFact>& b);

}  // namespace lir
