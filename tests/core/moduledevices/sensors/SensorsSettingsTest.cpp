// The sensors model: the user's additions and deletions with their limits,
// the lowest free numbers, the uniqueness check, change callbacks and copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/common/ObjectBase.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir {
namespace {

// Settings with blocks of the given identifiers.
void addZins(TSensorsSettings& s, const std::vector<int>& ids) {
  // An ASSERT here returns only from this helper, so a refused addition ends the helper, not the
  // test.
  for (const int id : ids) {
    TZIN* zin = s.AddZin();
    ASSERT_NE(zin, nullptr);
    zin->SetZinId(id);
  }
}

// A new settings object has flags B and C on, A off, and period 300; setting A on these defaults
// gives the layout test's flags word 0x05.
TEST(SensorsSettingsTest, ANewProjectAndTheUsersAdditionsHaveTheirDefaults) {
  TSensorsSettings s;
  EXPECT_EQ(s.ZinCount(), 0);
  EXPECT_EQ(s.TrendCount(), 0);
  EXPECT_FALSE(s.FlagA());
  EXPECT_TRUE(s.FlagB());
  EXPECT_TRUE(s.FlagC());
  EXPECT_EQ(s.Period(), 300);

  TSensorTrend* trend = s.AddTrend();
  ASSERT_NE(trend, nullptr);
  EXPECT_EQ(trend->Name(), "Новое направление");
  TZIN* zin = s.AddZin();
  ASSERT_NE(zin, nullptr);
  EXPECT_EQ(zin->ZinId(), 0);
  EXPECT_EQ(zin->Distance(), 0);
  EXPECT_EQ(zin->Name(), "ЗИН");
  // A new block starts with one detector, numbered 0 and serving no direction.
  ASSERT_EQ(zin->SensorCount(), 1);
  EXPECT_EQ(zin->Sensor(0).SensorId(), 0);
  EXPECT_EQ(zin->Sensor(0).Trend(), nullptr);
}

TEST(SensorsSettingsTest, NewBlocksAndDetectorsTakeTheLowestFreeNumber) {
  struct Case {
    std::vector<int> taken;
    int next;
  };
  // The next identifier is the lowest one not yet taken, whatever the order: {0, 1, 3} gives 2,
  // {5, 0} gives 1, and {31} gives 0.
  const Case cases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{5, 0}, 1}, {{31}, 0}};
  for (const Case& c : cases) {
    TSensorsSettings s;
    // Each AddZin takes the free number first, and addZins then overwrites it.
    addZins(s, c.taken);
    EXPECT_EQ(s.NextZinId(), c.next);
    EXPECT_EQ(s.AddZin()->ZinId(), c.next);
  }
  // With all 32 blocks the answer is 0, and no 33rd block comes.
  TSensorsSettings full;
  for (int i = 0; i < kMaxZins; ++i) ASSERT_EQ(full.AddZin()->ZinId(), i);
  // With every identifier taken, the answer falls back to 0, but AddZin then refuses to add a
  // block.
  EXPECT_EQ(full.NextZinId(), 0);
  EXPECT_EQ(full.AddZin(), nullptr);
  EXPECT_EQ(full.ZinCount(), 32);

  TSensorsSettings s;
  TZIN& zin = *s.AddZin();
  zin.AddSensor();
  // The new block holds 0 and the next addition takes 1. This one takes 2 before being renumbered
  // 3, so 2 is the lowest free number.
  zin.AddSensor()->SetSensorId(3);
  EXPECT_EQ(zin.NextSensorId(), 2);
  for (int i = zin.SensorCount(); i < kMaxZinSensors; ++i) ASSERT_NE(zin.AddSensor(), nullptr);
  EXPECT_EQ(zin.AddSensor(), nullptr);  // a block with 8 detectors takes no ninth
  EXPECT_EQ(zin.NextSensorId(), 0);
}

TEST(SensorsSettingsTest, DeletingKeepsABlocksLastDetectorAndAUsedDirection) {
  TSensorsSettings s;
  TSensorTrend* north = s.AddTrend();
  s.AddTrend()->SetName("Юг");
  TZIN& zin = *s.AddZin();
  zin.AddSensor()->SetTrend(north);
  EXPECT_TRUE(s.TrendUsed(*north));
  EXPECT_FALSE(s.TrendUsed(s.Trend(1)));

  // DeleteTrend refuses a direction that a detector serves and reports this with false rather than
  // by throwing.
  EXPECT_FALSE(s.DeleteTrend(0));
  EXPECT_TRUE(s.DeleteTrend(1));
  EXPECT_EQ(s.TrendCount(), 1);

  // Detector 1 was the one serving north.
  EXPECT_TRUE(zin.DeleteSensor(1));  // the detector that served the direction
  EXPECT_FALSE(s.TrendUsed(*north));
  EXPECT_FALSE(zin.DeleteSensor(0));  // the last one stays
  EXPECT_EQ(zin.SensorCount(), 1);
  EXPECT_TRUE(s.DeleteTrend(0));

  s.DeleteZin(0);
  EXPECT_EQ(s.ZinCount(), 0);
  // DeleteZin and Trend throw EListError when out of range, unlike DeleteTrend, which returns
  // false.
  EXPECT_THROW(s.DeleteZin(0), EListError);
  EXPECT_THROW(s.Trend(0), EListError);

  s.AddZin();
  s.AddTrend();
  s.Clear();
  EXPECT_EQ(s.ZinCount(), 0);
  EXPECT_EQ(s.TrendCount(), 0);
}

TEST(SensorsSettingsTest, IdentifiersMustBeUniqueAmongBlocksAndWithinEachBlock) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> blocks;  // first the block's identifier, then its detectors' numbers
    bool ok;
  };
  const Case cases[] = {
      {"no blocks", {}, true},
      {"distinct blocks, same detector numbers in different blocks", {{0, 0, 1}, {1, 0, 1}}, true},
      {"two blocks with identifier 4", {{4, 0}, {2, 0}, {4, 1}}, false},
      {"two detectors numbered 3 in one block", {{0, 0, 3, 3}}, false},
  };
  for (const Case& c : cases) {
    TSensorsSettings s;
    for (const auto& block : c.blocks) {
      // The append calls store the numbers they are given, so duplicates can be built for the
      // check.
      TZIN& zin = s.AppendZin("ЗИН");
      zin.SetZinId(block[0]);
      for (std::size_t i = 1; i < block.size(); ++i) zin.AppendSensor(block[i], nullptr);
    }
    std::string message;
    EXPECT_EQ(s.Check(message), c.ok) << c.name;
    // The message stays empty when the check passes.
    EXPECT_EQ(message, c.ok ? "" : kSensorsUniqueIdsText) << c.name;
  }
}

// Out-of-range values are clamped to the nearest bound rather than refused: 40 becomes 31, -5000
// becomes -1000, 1001 becomes 1000, 8 becomes 7, and -1 becomes 0.
TEST(SensorsSettingsTest, ValuesStayInTheirRanges) {
  TSensorsSettings s;
  TZIN& zin = *s.AddZin();
  zin.SetZinId(40);
  EXPECT_EQ(zin.ZinId(), 31);
  zin.SetDistance(-5000);
  EXPECT_EQ(zin.Distance(), -1000);
  zin.SetDistance(1001);
  EXPECT_EQ(zin.Distance(), 1000);
  zin.Sensor(0).SetSensorId(8);
  EXPECT_EQ(zin.Sensor(0).SensorId(), 7);
  zin.Sensor(0).SetSensorId(-1);
  EXPECT_EQ(zin.Sensor(0).SensorId(), 0);
}

TEST(SensorsSettingsTest, EveryRealChangeReachesTheSettingsCallback) {
  TSensorsSettings s;
  int changes = 0;
  s.OnChange = [&](TSettingsObject&) { ++changes; };
  TZIN& zin = *s.AddZin();
  TSensorTrend& trend = *s.AddTrend();
  // Each addition reports at least once.
  EXPECT_GE(changes, 2);

  struct Step {
    const char* name;
    std::function<void()> change;
    int expected;
  };
  // Setting a value the object already has, a refused deletion, and replacing everything with
  // Assign or Reset report nothing.
  const Step steps[] = {
      {"a detector's direction", [&] { zin.Sensor(0).SetTrend(&trend); }, 1},
      {"the same direction again", [&] { zin.Sensor(0).SetTrend(&trend); }, 0},
      {"a detector's number", [&] { zin.Sensor(0).SetSensorId(5); }, 1},
      {"a direction's name", [&] { trend.SetName("Север"); }, 1},
      {"a block's distance", [&] { zin.SetDistance(12); }, 1},
      {"a block's name, unchanged", [&] { zin.SetName("ЗИН"); }, 0},
      {"the period", [&] { s.SetPeriod(60); }, 1},
      {"a detector added", [&] { zin.AddSensor(); }, 1},
      {"a refused deletion", [&] { s.DeleteTrend(0); }, 0},
      {"a copy taken over", [&] { s.Assign(TSensorsSettings()); }, 0},
      {"defaults put back", [&] { s.Reset(); }, 0},
  };
  for (const Step& step : steps) {
    changes = 0;
    step.change();
    EXPECT_EQ(changes, step.expected) << step.name;
  }
}

TEST(SensorsSettingsTest, ACopyHasItsOwnDirectionsAndReportsToItsOwnCallback) {
  TSensorsSettings source;
  source.AddTrend()->SetName("Север");
  source.AddTrend()->SetName("Юг");
  TZIN& zin = *source.AddZin();
  zin.SetName("Первый");
  zin.SetDistance(-150);
  zin.Sensor(0).SetTrend(&source.Trend(1));
  zin.AddSensor();
  source.SetFlagA(true);
  source.SetPeriod(17);

  TSensorsSettings copy;
  int changes = 0;
  copy.OnChange = [&](TSettingsObject&) { ++changes; };
  // Taking over a copy reports no change.
  copy.Assign(source);
  EXPECT_EQ(changes, 0);
  ASSERT_EQ(copy.TrendCount(), 2);
  ASSERT_EQ(copy.ZinCount(), 1);
  EXPECT_EQ(copy.Zin(0).Name(), "Первый");
  EXPECT_EQ(copy.Zin(0).Distance(), -150);
  ASSERT_EQ(copy.Zin(0).SensorCount(), 2);
  // The copy's detector points at the copy's own direction, not the source's.
  EXPECT_EQ(copy.Zin(0).Sensor(0).Trend(), &copy.Trend(1));
  EXPECT_EQ(copy.Zin(0).Sensor(1).Trend(), nullptr);
  EXPECT_TRUE(copy.FlagA());
  EXPECT_EQ(copy.Period(), 17);
  EXPECT_FALSE(copy.DeleteTrend(1));  // used in the copy as well

  copy.Trend(1).SetName("Запад");
  copy.Zin(0).Sensor(1).SetSensorId(4);
  // Changes to the copy reach only the copy's callback, and the source keeps its name.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(source.Trend(1).Name(), "Юг");
}

}  // namespace
}  // namespace lir
