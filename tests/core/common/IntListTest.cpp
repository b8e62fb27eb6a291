/*
 * Tests TIntList, a list of int32 values that checks every stored value against an inclusive
 * min/max range, a duplicates policy (Accept, Ignore or Error) and a sorted flag. Filled builds
 * fixtures by adding values under the defaults and only then applying policies, so a fixture can
 * hold repeats or disorder that its final policy would refuse. The AddCase table checks where Add
 * places a value and which index it answers. The plain tests cover bounds, Put, positional changes
 * on sorted and unsorted lists, Find, AddList, and Assign, which must either fully succeed or
 * leave the target untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/common/ProLists.h"

namespace lir {
namespace {

using Ints = std::vector<int32_t>;

// A list holding the values (added in order under Accept), then given its policies.
struct Filled : TIntList {
  // Values go in while the list is still Accept and unsorted, and the policies are set afterwards.
  // SetSorted(true) reorders the values already held, as SortedListRefusesPositionalChanges shows.
  // Switching to Error later keeps repeats that are already present, and
  // FailedAssignLeavesTargetUnchanged relies on that.
  explicit Filled(const Ints& values, TDuplicates duplicates = TDuplicates::Accept, bool sorted = false) {
    for (const int32_t v : values) Add(v);
    SetDuplicates(duplicates);
    SetSorted(sorted);
  }
};

TEST(IntListTest, Defaults) {
  TIntList list;
  // The default min is one above the lowest int32, so Add at 31 is refused even though its
  // argument fits in int32_t.
  EXPECT_EQ(list.Min(), -2147483647);
  EXPECT_EQ(list.Max(), 2147483647);
  EXPECT_EQ(list.Duplicates(), TDuplicates::Accept);
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(list.Add(-2147483647 - 1), EIntegerListError);
}

// One Add scenario: the fixture's order and policy, its starting values, the value offered, the
// expected answer and the expected contents afterwards.
struct AddCase {
  const char* name;
  bool sorted;
  TDuplicates duplicates;
  Ints before;
  int32_t value;
  int index;  // -1: raises "Integer list duplicates error"
  Ints after;
};

class IntListAdd : public testing::TestWithParam<AddCase> {};

TEST_P(IntListAdd, PlacesOrRefusesValue) {
  const AddCase& c = GetParam();
  Filled list(c.before, c.duplicates, c.sorted);
  // A negative index means Add must throw. FAIL returns from the test body, so the contents check
  // at 59 only runs if the throw happened.
  if (c.index < 0) {
    try {
      list.Add(c.value);
      FAIL() << "no error";
    } catch (const EIntegerListError& e) {
      EXPECT_STREQ(e.what(), "Integer list duplicates error");
    }
  } else {
    EXPECT_EQ(list.Add(c.value), c.index);
  }
  // This check runs in both branches, so a refused Add must leave the list exactly as it was.
  EXPECT_EQ(list.Values(), c.after);
}

// The names become test names through the lambda below, so each must be unique and a valid
// identifier. In a sorted Accept list an equal value goes after the last equal, so 5 into
// {1,5,5,9} answers 3. Ignore answers the index already holding the value and adds nothing. In an
// unsorted list that is the last occurrence, so 9 in {9,1,9} answers 2.
INSTANTIATE_TEST_SUITE_P(
    IntList, IntListAdd,
    testing::Values(
        AddCase{"SortedIgnoreKeepsPresent", true, TDuplicates::Ignore, {1, 5, 9}, 5, 1, {1, 5, 9}},
        AddCase{"SortedAcceptAfterEqual", true, TDuplicates::Accept, {1, 5, 9}, 5, 2, {1, 5, 5, 9}},
        AddCase{"SortedAcceptAfterLastEqual", true, TDuplicates::Accept, {1, 5, 5, 9}, 5, 3, {1, 5, 5, 5, 9}},
        AddCase{"SortedErrorRefuses", true, TDuplicates::Error, {1, 5, 9}, 5, -1, {1, 5, 9}},
        AddCase{"SortedSmallestAtFront", true, TDuplicates::Error, {1, 5, 9}, 0, 0, {0, 1, 5, 9}},
        AddCase{"SortedLargestAtEnd", true, TDuplicates::Ignore, {1, 5, 9}, 10, 3, {1, 5, 9, 10}},
        AddCase{"SortedIntoEmpty", true, TDuplicates::Ignore, {}, 4, 0, {4}},
        AddCase{"UnsortedAcceptAppends", false, TDuplicates::Accept, {9, 1, 9}, 9, 3, {9, 1, 9, 9}},
        AddCase{"UnsortedIgnoreAnswersLastPresent", false, TDuplicates::Ignore, {9, 1, 9}, 9, 2, {9, 1, 9}},
        AddCase{"UnsortedErrorRefuses", false, TDuplicates::Error, {9, 1}, 1, -1, {9, 1}},
        AddCase{"UnsortedNewValueAppends", false, TDuplicates::Error, {9, 1}, 4, 2, {9, 1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds are inclusive: 1 and 255 are stored, while 0 and 256 are refused by Add, Put and
// Insert alike, all with the same message.
TEST(IntListTest, ValuesOutsideBoundsAreRefused) {
  TIntList list;
  list.SetMin(1);
  list.SetMax(255);
  EXPECT_EQ(list.Add(1), 0);
  EXPECT_EQ(list.Add(255), 1);
  // ADD_FAILURE, unlike FAIL, lets the loop go on, so each of the four stores is checked even if
  // one wrongly succeeds.
  const std::vector<std::function<void()>> stores = {
      [&] { list.Add(0); }, [&] { list.Add(256); }, [&] { list.Put(0, 0); }, [&] { list.Insert(0, 256); }};
  for (const auto& store : stores) {
    try {
      store();
      ADD_FAILURE() << "no error";
    } catch (const EIntegerListError& e) {
      EXPECT_STREQ(e.what(), "Value out of range [min, max]");
    }
  }
  EXPECT_EQ(list.Values(), (Ints{1, 255}));
}

// A bound may not be moved past a value already held. With {2,7}, min 3 and max 6 are refused,
// while exactly 2 and 7 are allowed. On an empty list the bounds may meet at 10 but may not cross.
TEST(IntListTest, BoundsCannotExcludeElementsOrCross) {
  Filled list({2, 7});
  struct Case {
    bool setMin;
    int32_t value;
    const char* text;
  };
  const Case refused[] = {
      {true, 3, "Set int list min value error"},   // 2 is below
      {false, 6, "Set int list max value error"},  // 7 is above
  };
  for (const Case& c : refused) {
    try {
      c.setMin ? list.SetMin(c.value) : list.SetMax(c.value);
      ADD_FAILURE() << c.text;
    } catch (const EIntegerListError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  list.SetMin(2);
  list.SetMax(7);
  EXPECT_EQ(list.Min(), 2);
  EXPECT_EQ(list.Max(), 7);

  TIntList empty;
  empty.SetMin(10);
  EXPECT_THROW(empty.SetMax(9), EIntegerListError);
  empty.SetMax(10);
  EXPECT_THROW(empty.SetMin(11), EIntegerListError);
  EXPECT_EQ(empty.Min(), 10);
  EXPECT_EQ(empty.Max(), 10);
}

// Put follows the duplicates policy like Add. Under Ignore, writing a present value is silently
// dropped. Under Error, writing a slot's own value back does not count as a repeat. A sorted list
// re-sorts after Put: 1 at index 0 becomes 7, giving {5,7,9}, then 9 at index 2 becomes 5, giving
// {5,5,7}. Index 3 is past the end and throws.
TEST(IntListTest, PutFollowsDuplicatesPolicyAndOrder) {
  Filled ignore({1, 5, 9}, TDuplicates::Ignore);
  ignore.Put(0, 9);
  EXPECT_EQ(ignore.Values(), (Ints{1, 5, 9}));

  Filled error({1, 5, 9}, TDuplicates::Error);
  error.Put(1, 5);  // unchanged value: not a repeat
  EXPECT_THROW(error.Put(0, 9), EIntegerListError);
  EXPECT_EQ(error.Values(), (Ints{1, 5, 9}));

  Filled sorted({1, 5, 9}, TDuplicates::Accept, true);
  sorted.Put(0, 7);
  EXPECT_EQ(sorted.Values(), (Ints{5, 7, 9}));
  sorted.Put(2, 5);
  EXPECT_EQ(sorted.Values(), (Ints{5, 5, 7}));
  EXPECT_THROW(sorted.Put(3, 1), EIntegerListError);
}

// Insert, Exchange and Move are refused on a sorted list, each with its own message, and nothing
// moves. Exchanging two equal values is let through. After SetSorted(false) the list is not
// re-sorted, so Exchange(0,2) turns {1,5,9} into {9,5,1}.
TEST(IntListTest, SortedListRefusesPositionalChanges) {
  Filled list({9, 1, 5});
  list.SetSorted(true);
  EXPECT_EQ(list.Values(), (Ints{1, 5, 9}));
  const std::pair<std::function<void()>, const char*> refused[] = {
      {[&] { list.Insert(0, 3); }, "Can't insert item in sorted list"},
      {[&] { list.Exchange(0, 2); }, "Can't exchange items in sorted list"},
      {[&] { list.Move(0, 2); }, "Can't move item in sorted list"},
  };
  for (const auto& [change, text] : refused) {
    try {
      change();
      ADD_FAILURE() << text;
    } catch (const EIntegerListError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
  EXPECT_EQ(list.Values(), (Ints{1, 5, 9}));

  Filled equal({4, 4}, TDuplicates::Accept, true);
  equal.Exchange(0, 1);  // equal elements: nothing to do, so no error
  list.SetSorted(false);
  list.Exchange(0, 2);
  EXPECT_EQ(list.Values(), (Ints{9, 5, 1}));
}

// Move(0,2) lifts the item at 0 and puts it at 2, so {1,2,3} becomes {2,3,1}. Insert at Count
// appends, and one past Count throws. Get and Delete accept only 0..Count-1. Insert also follows
// the duplicates policy: Ignore drops the repeat and Error throws.
TEST(IntListTest, UnsortedPositionalChanges) {
  Filled list({1, 2, 3});
  list.Move(0, 2);
  EXPECT_EQ(list.Values(), (Ints{2, 3, 1}));
  list.Insert(3, 8);
  list.Insert(0, 7);
  EXPECT_EQ(list.Values(), (Ints{7, 2, 3, 1, 8}));
  list.Delete(1);
  EXPECT_EQ(list.Values(), (Ints{7, 3, 1, 8}));
  EXPECT_THROW(list.Insert(5, 0), EIntegerListError);
  EXPECT_THROW(list.Get(4), EIntegerListError);
  EXPECT_THROW(list.Delete(-1), EIntegerListError);
  list.Sort();
  EXPECT_EQ(list.Values(), (Ints{1, 3, 7, 8}));

  Filled ignore({1, 2}, TDuplicates::Ignore);
  ignore.Insert(0, 2);
  EXPECT_EQ(ignore.Values(), (Ints{1, 2}));
  Filled error({1, 2}, TDuplicates::Error);
  EXPECT_THROW(error.Insert(0, 2), EIntegerListError);
  EXPECT_EQ(error.Values(), (Ints{1, 2}));
}

// Find answers the highest index holding the value, which is 2 for 4 in {4,6,4,8}. On a miss it
// overwrites index with -1 rather than leaving 99.
TEST(IntListTest, FindAnswersHighestIndex) {
  const Filled list({4, 6, 4, 8});
  int index = 99;
  EXPECT_TRUE(list.Find(4, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find(5, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(list.IndexOf(8), 3);
  EXPECT_EQ(list.IndexOf(0), -1);
}

// AddList is all or nothing. Offering {1,2,3,4} to an Error list holding 3 throws, and even 1 and
// 2 are not kept. Appending a list to itself appends its original contents once.
TEST(IntListTest, AddListIsAllOrNothing) {
  Filled target({3}, TDuplicates::Error);
  const Filled source({1, 2, 3, 4});
  EXPECT_THROW(target.AddList(source), EIntegerListError);
  EXPECT_EQ(target.Values(), (Ints{3}));

  Filled self({1, 2});
  self.AddList(self);
  EXPECT_EQ(self.Values(), (Ints{1, 2, 1, 2}));
}

// Assign takes min, max, duplicates and sorted from the source, then its values under the copied
// policy, so {7,3,3} with Ignore arrives as {7,3}. The target's old 100 does not block the copied
// max of 10. With sorted copied too, the result is {3,7}.
TEST(IntListTest, AssignTakesBoundsPoliciesAndValues) {
  Filled source({7, 3, 3});
  source.SetMin(1);
  source.SetMax(10);
  source.SetDuplicates(TDuplicates::Ignore);

  Filled target({100});
  target.Assign(&source);
  EXPECT_EQ(target.Min(), 1);
  EXPECT_EQ(target.Max(), 10);
  EXPECT_EQ(target.Duplicates(), TDuplicates::Ignore);
  EXPECT_EQ(target.Values(), (Ints{7, 3}));  // the repeat follows the copied policy

  source.SetSorted(true);
  target.Assign(&source);
  EXPECT_TRUE(target.Sorted());
  EXPECT_EQ(target.Values(), (Ints{3, 7}));
}

// Each refused Assign leaves everything in place: a source whose repeat its own Error policy would
// reject, a source that is not a TIntList, a null source (reported as nil), and self-assignment,
// which is accepted and changes nothing.
TEST(IntListTest, FailedAssignLeavesTargetUnchanged) {
  Filled source({5, 5});
  source.SetDuplicates(TDuplicates::Error);  // holds a repeat it would now refuse
  Filled target({100, 200}, TDuplicates::Ignore);
  target.SetMax(300);

  EXPECT_THROW(target.Assign(&source), EIntegerListError);
  TSafeObjList notIntegers(classOf<TObject>(), false);
  try {
    target.Assign(&notIntegers);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TSafeObjList to a TIntList");
  }
  try {
    target.Assign(nullptr);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TIntList");
  }
  target.Assign(&target);

  EXPECT_EQ(target.Values(), (Ints{100, 200}));
  EXPECT_EQ(target.Max(), 300);
  // The min was never set on the target, so it is still the default; nothing from the refused
  // sources leaked in.
  EXPECT_EQ(target.Min(), TIntList::kDefaultMin);
  EXPECT_EQ(target.Duplicates(), TDuplicates::Ignore);
  EXPECT_FALSE(target.Sorted());
}

}  // namespace
}  // namespace lir
