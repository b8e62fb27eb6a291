/*
 * Tests TSafeObjList, a list of TObject pointers restricted to an item class and its descendants,
 * described by LIR_CLASS class references. An owning list takes objects as std::unique_ptr,
 * destroys what leaves it unless it is taken back, and refuses null by default. A viewing list
 * takes plain pointers and accepts null. Plain-pointer offers answer an index or -1, while
 * unique_ptr offers throw on refusal, and the refused object goes with the offer. The gLiveAnimals
 * and gLiveCars counters, reset at the start of each test, show leaks and double deletes. Pool
 * owns the objects offered to views and lets an owning list become their only deleter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/ProLists.h"

namespace lir {
namespace {

// Raised in the constructors and lowered in the destructors; TDog counts as an animal through
// TAnimal.
int gLiveAnimals = 0;
int gLiveCars = 0;

class TAnimal : public TObject {
  LIR_CLASS(TAnimal, TObject)
  TAnimal() { ++gLiveAnimals; }
  ~TAnimal() override { --gLiveAnimals; }
};

class TDog : public TAnimal {
  LIR_CLASS(TDog, TAnimal)
};

class TCar : public TObject {
  LIR_CLASS(TCar, TObject)
  TCar() { ++gLiveCars; }
  ~TCar() override { --gLiveCars; }
};

// Objects offered to a view; the pool frees them, so a second delete shows up
// (under the sanitizers as an error, otherwise in the live count).
class Pool {
 public:
  // An unknown token such as '0' yields null, and nothing is stored.
  TObject* Make(char token) {
    switch (token) {
      case 'A': objects_.push_back(std::make_unique<TAnimal>()); break;
      case 'D': objects_.push_back(std::make_unique<TDog>()); break;
      case 'C': objects_.push_back(std::make_unique<TCar>()); break;
      default: return nullptr;
    }
    return objects_.back().get();
  }
  // Releases the unique_ptr without deleting, so that after an owning list accepts the object only
  // the list frees it.
  void HandOver(const TObject* obj) {
    for (auto& o : objects_) {
      if (o.get() == obj) o.release();
    }
  }

 private:
  std::vector<std::unique_ptr<TObject>> objects_;
};

// Takes a snapshot through Items(i), so tests can compare the contents before and after a refused
// change.
std::vector<const TObject*> Contents(const TSafeObjList& list) {
  std::vector<const TObject*> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Items(i));
  return out;
}

// InheritsFrom follows the whole chain, from TDog up to TObject, but never downward. isInstance of
// null is false, and ClassNameOf(nullptr) gives "nil".
TEST(SafeObjListTest, ClassReferencesKnowTheirAncestry) {
  EXPECT_TRUE(classOf<TDog>().InheritsFrom(classOf<TAnimal>()));
  EXPECT_TRUE(classOf<TDog>().InheritsFrom(classOf<TObject>()));
  EXPECT_FALSE(classOf<TAnimal>().InheritsFrom(classOf<TDog>()));
  EXPECT_FALSE(classOf<TCar>().InheritsFrom(classOf<TAnimal>()));
  TDog dog;
  const TObject* asObject = &dog;
  EXPECT_STREQ(asObject->ClassName(), "TDog");
  EXPECT_STREQ(classOf<TDog>().name, "TDog");
  EXPECT_TRUE(classOf<TAnimal>().isInstance(&dog));
  EXPECT_FALSE(classOf<TAnimal>().isInstance(nullptr));
  EXPECT_STREQ(ClassNameOf(nullptr), "nil");
}

// AllowNil defaults to true only for viewing lists, while both kinds start out allowing
// duplicates.
TEST(SafeObjListTest, PoliciesFollowOwnership) {
  TSafeObjList owning(classOf<TAnimal>(), true);
  TSafeObjList viewing(classOf<TAnimal>(), false);
  EXPECT_FALSE(owning.AllowNil());
  EXPECT_TRUE(viewing.AllowNil());
  EXPECT_TRUE(owning.AllowDuplicates());
  EXPECT_TRUE(viewing.AllowDuplicates());
}

// Plain pointers offered to a list. Objects are named by a letter and a digit;
// a repeated name offers the same object again. 0_ is null.
struct AdmissionCase {
  const char* name;
  bool owns;
  bool allowDuplicates;
  const char* offers;       // e.g. "A1A1" = animal #1 twice
  std::vector<int> results;  // Add's answers in order
};

class SafeObjListAdmission : public testing::TestWithParam<AdmissionCase> {};

// Offers are read two characters at a time. A key seen before reuses its pointer, so the same
// object is offered again, and a key starting with '0' offers null. Count must grow by one exactly
// when Add answers an index. gLiveAnimals at zero afterwards shows that each animal was freed
// exactly once, by either the pool or the list.
TEST_P(SafeObjListAdmission, AddAnswersIndexOrMinusOne) {
  const AdmissionCase& c = GetParam();
  gLiveAnimals = 0;
  {
    Pool pool;
    TSafeObjList list(classOf<TAnimal>(), c.owns);
    list.SetAllowDuplicates(c.allowDuplicates);
    std::vector<std::pair<std::string, TObject*>> named;
    std::vector<int> results;
    const std::string offers = c.offers;
    // The i + 1 bound ignores a trailing odd character.
    for (std::size_t i = 0; i + 1 < offers.size(); i += 2) {
      const std::string key = offers.substr(i, 2);
      TObject* obj = nullptr;
      bool found = false;
      for (auto& [k, o] : named) {
        if (k == key) obj = o, found = true;
      }
      if (!found) named.emplace_back(key, obj = pool.Make(key[0]));
      const int before = list.Count();
      const int index = list.Add(obj);
      results.push_back(index);
      EXPECT_EQ(list.Count(), before + (index >= 0 ? 1 : 0));
      if (index >= 0) {
        EXPECT_EQ(list.Items(index), obj);
        // Without this hand-over, both the pool and the owning list would delete the accepted
        // object.
        if (c.owns) pool.HandOver(obj);
      }
    }
    EXPECT_EQ(results, c.results);
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// Nulls are never counted as repeats, so a view that forbids duplicates still accepts three nulls.
// A car is refused with -1, while a dog is admitted as an animal. A1 and D1 are different objects,
// so under the ban only their second offers are refused.
INSTANTIATE_TEST_SUITE_P(
    SafeObjList, SafeObjListAdmission,
    testing::Values(
        AdmissionCase{"OwningRejectsNull", true, true, "0_0_", {-1, -1}},
        AdmissionCase{"ViewAcceptsManyNullsWithoutDuplicates", false, false, "0_0_A10_", {0, 1, 2, 3}},
        AdmissionCase{"WrongClassRejected", false, true, "A1C1D1", {0, -1, 1}},
        AdmissionCase{"ViewAcceptsRepeatWhenAllowed", false, true, "A1A1", {0, 1}},
        AdmissionCase{"ViewRejectsRepeatWhenForbidden", false, false, "A1D1A1D1", {0, 1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Objects handed to an owning list, one letter each: A an animal, D a dog, C a
// car, 0 null, R the list's first entry offered again by a second owner.
struct OwningCase {
  const char* name;
  const char* offers;
  const char* answers;  // per offer: + taken, I std::invalid_argument, L std::logic_error
};

// 'R' wraps the list's first entry in a second unique_ptr, so the list is offered an object it
// already holds.
std::unique_ptr<TObject> Offer(char token, const TSafeObjList& list) {
  switch (token) {
    case 'A': return std::make_unique<TAnimal>();
    case 'D': return std::make_unique<TDog>();
    case 'C': return std::make_unique<TCar>();
    case 'R': return std::unique_ptr<TObject>(list.First());
    default: return nullptr;
  }
}

class OwningListAdmission : public testing::TestWithParam<OwningCase> {};

// The snapshot before each offer proves that a refusal leaves the contents as they were. answers
// gets one character per offer.
TEST_P(OwningListAdmission, TakesOrRefusesWithoutLeaking) {
  const OwningCase& c = GetParam();
  gLiveAnimals = 0;
  gLiveCars = 0;
  {
    TSafeObjList list(classOf<TAnimal>(), true);
    std::string answers;
    for (const char* token = c.offers; *token != '\0'; ++token) {
      std::unique_ptr<TObject> obj = Offer(*token, list);
      const TObject* offered = obj.get();
      const auto before = Contents(list);
      try {
        TObject& taken = list.Add(std::move(obj));
        answers += '+';
        EXPECT_EQ(&taken, offered);
        EXPECT_EQ(list.Last(), offered);
        EXPECT_EQ(list.Count(), static_cast<int>(before.size()) + 1);
      } catch (const std::invalid_argument&) {
        answers += 'I';
        EXPECT_EQ(Contents(list), before);
      } catch (const std::logic_error&) {
        answers += 'L';
        EXPECT_EQ(Contents(list), before);
      }
      // A refused object went with the offer; an owned one is never destroyed.
      EXPECT_EQ(gLiveAnimals, list.Count()) << "after offer " << *token;
      EXPECT_EQ(gLiveCars, 0) << "after offer " << *token;
    }
    EXPECT_EQ(answers, c.answers);
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// In "ARDR" each 'R' offers the first animal again and gets std::logic_error, while the new dog in
// between is taken.
INSTANTIATE_TEST_SUITE_P(SafeObjList, OwningListAdmission,
                         testing::Values(OwningCase{"TakesItsClassAndDerived", "AD", "++"},
                                         OwningCase{"RefusesOtherClassesAndNull", "AC0D", "+II+"},
                                         OwningCase{"KeepsAnObjectOfferedTwice", "ARDR", "+L+L"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inserting twice at 0 puts the dog before the animal. A car throws std::invalid_argument, a
// re-offered owned object throws std::logic_error, and null gives a false result.
TEST(SafeObjListTest, InsertAppliesTheSameAdmission) {
  gLiveAnimals = 0;
  gLiveCars = 0;
  {
    TSafeObjList list(classOf<TAnimal>(), true);
    TObject& a = list.Insert(0, std::make_unique<TAnimal>());
    TObject& b = list.Insert(0, std::make_unique<TDog>());
    EXPECT_THROW(list.Insert(1, std::make_unique<TCar>()), std::invalid_argument);
    EXPECT_THROW(list.Insert(1, std::unique_ptr<TObject>(&a)), std::logic_error);  // already owned
    // The result is checked as false, so a refused null puts nothing in the list.
    EXPECT_FALSE(list.Insert(2, nullptr));
    EXPECT_EQ(Contents(list), (std::vector<const TObject*>{&b, &a}));
    // A bad position is refused before the object is looked at; the object
    // goes with the refused offer.
    EXPECT_THROW(list.Insert(3, std::make_unique<TAnimal>()), EListError);
    // EListError comes before the class check, which is why the car here is refused for its
    // position and not for its class.
    EXPECT_THROW(list.Insert(-1, std::make_unique<TCar>()), EListError);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(gLiveAnimals, 2);
    EXPECT_EQ(gLiveCars, 0);
    // Index 2 equals Count, so this Insert appends.
    const TObject& last = list.Insert(2, std::make_unique<TAnimal>());
    EXPECT_EQ(&last, list.Last());
    EXPECT_EQ(gLiveAnimals, 3);

    TAnimal x;
    TCar car;
    TSafeObjList view(classOf<TAnimal>(), false);
    // For a view, Insert answers whether it took the pointer: the car is refused, null is
    // accepted, and index 4 on two items throws.
    EXPECT_TRUE(view.Insert(0, &x));
    EXPECT_FALSE(view.Insert(0, &car));
    EXPECT_TRUE(view.Insert(0, nullptr));
    EXPECT_THROW(view.Insert(4, &x), EListError);
    EXPECT_EQ(Contents(view), (std::vector<const TObject*>{nullptr, &x}));
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// Plain pointers carry no ownership and std::unique_ptr always does, so each
// kind of list takes only its own kind of offer.
TEST(SafeObjListTest, EachListTakesOnlyItsKindOfOffer) {
  // An owning list refuses plain pointers with std::logic_error, even through Insert, and answers
  // -1 to null until AllowNil is set. A view refuses unique_ptr offers and Take, and each refused
  // unique_ptr object is destroyed with its offer.
  gLiveAnimals = 0;
  {
    TAnimal mine;
    TSafeObjList owning(classOf<TAnimal>(), true);
    EXPECT_THROW(owning.Add(&mine), std::logic_error);
    EXPECT_THROW(owning.Insert(0, &mine), std::logic_error);
    EXPECT_EQ(owning.Add(nullptr), -1);
    owning.SetAllowNil(true);
    EXPECT_EQ(owning.Add(nullptr), 0);  // null owns nothing
    TObject& owned = owning.Add(std::make_unique<TAnimal>());
    EXPECT_THROW(owning.Extract(&owned), std::logic_error);
    EXPECT_EQ(owning.Count(), 2);

    TSafeObjList view(classOf<TAnimal>(), false);
    view.Add(&mine);
    EXPECT_THROW(view.Add(std::make_unique<TAnimal>()), std::logic_error);
    EXPECT_THROW(view.Insert(0, std::make_unique<TAnimal>()), std::logic_error);
    EXPECT_THROW(view.Take(&mine), std::logic_error);
    EXPECT_EQ(view.Count(), 1);
    EXPECT_EQ(gLiveAnimals, 2) << "mine and the owned one; the refused offers are gone";
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// Turning duplicates off keeps the first occurrence of each object in order, so {a,b,a,a,b}
// becomes {a,b}. Nulls are not treated as repeats and all stay.
TEST(SafeObjListTest, ForbiddingDuplicatesKeepsFirstOccurrences) {
  TAnimal a, b;
  TSafeObjList list(classOf<TAnimal>(), false);
  for (TObject* o : {&a, &b, &a, &a, &b}) list.Add(o);
  list.SetAllowDuplicates(false);
  EXPECT_EQ(Contents(list), (std::vector<const TObject*>{&a, &b}));

  TSafeObjList withNulls(classOf<TAnimal>(), false);
  for (TObject* o : {static_cast<TObject*>(nullptr), static_cast<TObject*>(&a), static_cast<TObject*>(nullptr),
                     static_cast<TObject*>(&a), static_cast<TObject*>(&b)}) {
    withNulls.Add(o);
  }
  withNulls.SetAllowDuplicates(false);
  EXPECT_EQ(Contents(withNulls), (std::vector<const TObject*>{nullptr, &a, nullptr, &b}));
}

// An owning list cannot hold one object twice, so forbidding duplicates finds nothing to drop and
// destroys nothing.
TEST(SafeObjListTest, ForbiddingDuplicatesOnOwningListDestroysNothing) {
  gLiveAnimals = 0;
  {
    TSafeObjList list(classOf<TAnimal>(), true);
    TObject& a = list.Add(std::make_unique<TAnimal>());
    list.Add(std::make_unique<TAnimal>());
    list.SetAllowDuplicates(false);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(gLiveAnimals, 2);
    EXPECT_EQ(list.Items(0), &a);
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// Remove answers the former index and destroys the object, and it answers -1 once the object is
// gone. Take hands the object back alive and answers null the second time. Delete and Clear
// destroy, and bad indexes throw EListError.
TEST(SafeObjListTest, OwningListDestroysWhatLeavesExceptTaken) {
  gLiveAnimals = 0;
  {
    TSafeObjList list(classOf<TAnimal>(), true);
    TObject* a = &list.Add(std::make_unique<TAnimal>());
    TObject* b = &list.Add(std::make_unique<TAnimal>());
    TObject* c = &list.Add(std::make_unique<TAnimal>());
    TObject* d = &list.Add(std::make_unique<TAnimal>());

    EXPECT_EQ(list.Remove(b), 1);
    EXPECT_EQ(gLiveAnimals, 3);
    EXPECT_EQ(list.Remove(b), -1);

    std::unique_ptr<TObject> taken = list.Take(c);
    EXPECT_EQ(taken.get(), c);
    EXPECT_EQ(gLiveAnimals, 3);
    EXPECT_EQ(list.Take(c), nullptr);
    EXPECT_EQ(Contents(list), (std::vector<const TObject*>{a, d}));
    taken.reset();
    EXPECT_EQ(gLiveAnimals, 2);

    list.Delete(0);
    EXPECT_EQ(gLiveAnimals, 1);
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    list.Add(std::make_unique<TAnimal>());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(gLiveAnimals, 0);
    list.Add(std::make_unique<TAnimal>());
  }
  EXPECT_EQ(gLiveAnimals, 0);  // the destructor frees the rest
}

// SwapItems exchanges the contents of two owning lists of the same class, so each object is later
// destroyed only by the list now holding it. A viewing list or a list of another class is refused
// with std::logic_error, and the target is unchanged.
TEST(SafeObjListTest, SwappingItemsMovesOwnershipAndRefusesOtherLists) {
  gLiveAnimals = 0;
  {
    TSafeObjList target(classOf<TAnimal>(), true);
    TSafeObjList built(classOf<TAnimal>(), true);
    const TObject* old = &target.Add(std::make_unique<TAnimal>());
    const TObject* a = &built.Add(std::make_unique<TAnimal>());
    const TObject* b = &built.Add(std::make_unique<TAnimal>());

    target.SwapItems(built);
    EXPECT_EQ(Contents(target), (std::vector<const TObject*>{a, b}));
    EXPECT_EQ(Contents(built), (std::vector<const TObject*>{old}));
    built.Clear();
    EXPECT_EQ(gLiveAnimals, 2) << "each object destroyed once, by the list that holds it";

    TSafeObjList viewing(classOf<TAnimal>(), false);
    TSafeObjList cars(classOf<TCar>(), true);
    EXPECT_THROW(target.SwapItems(viewing), std::logic_error);
    EXPECT_THROW(target.SwapItems(cars), std::logic_error);
    EXPECT_EQ(target.Count(), 2);
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// Remove takes out the first occurrence of a, at index 0, and Delete(0) then drops b, yet neither
// object is destroyed.
TEST(SafeObjListTest, ViewingListNeverDestroys) {
  gLiveAnimals = 0;
  TAnimal a, b;
  {
    TSafeObjList list(classOf<TAnimal>(), false);
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(list.Remove(&a), 0);
    list.Delete(0);
    EXPECT_EQ(Contents(list), (std::vector<const TObject*>{&a}));
  }
  EXPECT_EQ(gLiveAnimals, 2);
}

// Move(0,2) turns {a,b,c} into {b,c,a}, and Exchange then swaps the two ends. Indexes outside
// 0..Count-1 throw EListError.
TEST(SafeObjListTest, MoveAndExchangeReorder) {
  TAnimal a, b, c;
  TSafeObjList list(classOf<TAnimal>(), false);
  for (TObject* o : {&a, &b, &c}) list.Add(o);
  list.Move(0, 2);
  EXPECT_EQ(Contents(list), (std::vector<const TObject*>{&b, &c, &a}));
  list.Exchange(0, 2);
  EXPECT_EQ(Contents(list), (std::vector<const TObject*>{&a, &c, &b}));
  EXPECT_THROW(list.Move(0, 3), EListError);
  EXPECT_THROW(list.Exchange(-1, 0), EListError);
}

// Between views, Assign copies the references, including null, along with the item class and the
// duplicates policy. Afterwards a is refused because it is not a TCar, and car is refused as a
// repeat.
TEST(SafeObjListTest, AssignCopiesReferencesAndPolicies) {
  TAnimal a;
  TCar car;
  TSafeObjList source(classOf<TCar>(), false);
  source.SetAllowDuplicates(false);
  source.Add(&car);
  source.Add(nullptr);

  TSafeObjList target(classOf<TAnimal>(), false);
  target.Add(&a);
  target.Assign(&source);
  EXPECT_EQ(Contents(target), (std::vector<const TObject*>{&car, nullptr}));
  EXPECT_EQ(&target.ItemClass(), &classOf<TCar>());
  EXPECT_FALSE(target.AllowDuplicates());
  EXPECT_EQ(target.Add(&a), -1);  // the item class came along
  EXPECT_EQ(target.Add(&car), -1);
}

// Each refusal reports the source's class, or nil for null, and leaves the target's contents as
// they were. Self-assignment is accepted and changes nothing.
TEST(SafeObjListTest, AssignRefusalsLeaveTargetUnchanged) {
  gLiveAnimals = 0;
  {
    TAnimal a;
    TCar car;
    TSafeObjList view(classOf<TAnimal>(), false);
    view.Add(&a);
    TSafeObjList owning(classOf<TAnimal>(), true);
    const TObject* owned = &owning.Add(std::make_unique<TAnimal>());

    struct Refusal {
      TSafeObjList* target;
      const TObject* source;
      const char* text;
    };
    const Refusal refusals[] = {
        {&view, &car, "Cannot assign a TCar to a TSafeObjList"},
        {&view, nullptr, "Cannot assign a nil to a TSafeObjList"},
        // the owning list would destroy an object that another holds
        {&owning, &view, "Cannot assign a TSafeObjList to a TSafeObjList"},
    };
    for (const Refusal& r : refusals) {
      const auto before = Contents(*r.target);
      try {
        r.target->Assign(r.source);
        ADD_FAILURE() << r.text;
      } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), r.text);
      }
      EXPECT_EQ(Contents(*r.target), before);
    }

    owning.Assign(&owning);
    view.Assign(&view);
    EXPECT_EQ(Contents(owning), (std::vector<const TObject*>{owned}));
    EXPECT_EQ(Contents(view), (std::vector<const TObject*>{&a}));

    // An owning list may take the policies of a list without objects.
    TSafeObjList empty(classOf<TDog>(), false);
    empty.Add(nullptr);
    // The owned animal is destroyed by this Assign, and the null that replaces it is kept even
    // though owning lists refuse null by default.
    owning.Assign(&empty);
    EXPECT_EQ(Contents(owning), (std::vector<const TObject*>{nullptr}));
    EXPECT_EQ(gLiveAnimals, 1);  // only the local a
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

// TObjList<T> returns T* from Items and Last, while ClassName still reports TSafeObjList. Its item
// class may be narrower than T, as with TDog, but a class that is not a T throws
// std::invalid_argument. Assign accepts a source whose class fits T and refuses cars with
// EConvertError, leaving the count at 2. Take on an owning typed list gives back a
// unique_ptr<TAnimal>.
TEST(SafeObjListTest, TypedListKeepsItsElementType) {
  TAnimal a;
  TDog d;
  TObjList<TAnimal> animals(false);
  animals.Add(&a);
  animals.Add(&d);
  TAnimal* first = animals.Items(0);
  EXPECT_EQ(first, &a);
  EXPECT_EQ(animals.Last(), &d);
  EXPECT_STREQ(animals.ClassName(), "TSafeObjList");

  TObjList<TAnimal> dogsOnly(classOf<TDog>(), false);
  EXPECT_EQ(dogsOnly.Add(&a), -1);
  EXPECT_EQ(dogsOnly.Add(&d), 0);
  EXPECT_THROW(TObjList<TDog>(classOf<TAnimal>(), false), std::invalid_argument);

  TSafeObjList cars(classOf<TCar>(), false);
  EXPECT_THROW(animals.Assign(&cars), EConvertError);
  EXPECT_EQ(animals.Count(), 2);
  animals.Assign(&dogsOnly);  // a narrower class is fine
  EXPECT_EQ(animals.Count(), 1);
  EXPECT_EQ(animals.Items(0), &d);

  gLiveAnimals = 0;
  {
    TObjList<TAnimal> ownedDogs(classOf<TDog>(), true);
    TAnimal& dog = ownedDogs.Add(std::make_unique<TDog>());
    EXPECT_THROW(ownedDogs.Add(std::make_unique<TAnimal>()), std::invalid_argument);
    EXPECT_EQ(gLiveAnimals, 1);
    std::unique_ptr<TAnimal> back = ownedDogs.Take(&dog);
    EXPECT_EQ(back.get(), &dog);
    EXPECT_EQ(ownedDogs.Count(), 0);
  }
  EXPECT_EQ(gLiveAnimals, 0);
}

}  // namespace
}  // namespace lir
