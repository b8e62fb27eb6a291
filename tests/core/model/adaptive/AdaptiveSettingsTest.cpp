/*
 * Checks the editing rules of TAdaptiveSettings in a project with the work phases Ф1 to Ф3. A
 * detector is added under a row, a phase number that binds it to a work phase, to a ТВП call or to
 * nothing, and it takes the smallest free number up to the limit of 128. Numbers, weights and
 * parameters are checked against their ranges, and the setters signal a refused value by returning
 * false. An algorithm index outside 0..3 throws EAdaptiveError. Further tests cover how phase
 * changes in the project reach the detectors, the limits of the phase menu, the rounding of weight
 * sums, and the warning and label texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

// A project with the work phases Ф1, Ф2 and Ф3.
struct AdaptiveSettingsTest : ::testing::Test {
  TProject project;
  TAdaptiveSettings& settings = project.Adaptive();
  TPhaseStg& stg = project.Phases();
  TPhase* f1 = stg.WorkPhases().First();
  TPhase* f2 = stg.WorkPhases().AddPhase();
  TPhase* f3 = stg.WorkPhases().AddPhase();

  // Collects the weights of one row's detectors in the order RowDetectors gives them.
  std::vector<int> Weights(int algorithm, int row) const {
    std::vector<int> weights;
    for (const TDetector* d : settings.RowDetectors(algorithm, row)) weights.push_back(d->Weight());
    return weights;
  }
};

TEST_F(AdaptiveSettingsTest, NewDetectorsTakeTheSmallestFreeNumber) {
  EXPECT_EQ(settings.FirstFreeNumber(), 1);
  TDetector* first = settings.AddDetector(aaGapSearch, -1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Number(), 1);
  EXPECT_EQ(first->Weight(), 100);
  EXPECT_EQ(first->Comment(), "");
  settings.AddDetector(aaGapSearch, -1);
  TDetector* third = settings.AddDetector(aaGapSearch, -1);
  // Numbers 1 and 2 are taken and the third detector moves to 4, so 3 is now the smallest free
  // number.
  ASSERT_TRUE(settings.SetDetectorNumber(*third, 4));
  EXPECT_EQ(settings.AddDetector(aaGapSearch, -1)->Number(), 3);
}

TEST_F(AdaptiveSettingsTest, TheHundredAndTwentyNinthDetectorIsRefused) {
  // Row 1 binds each detector to Ф1 while the detectors fill the limit of 128.
  for (int i = 0; i < TAdaptiveSettings::kMaxDetectors; ++i) ASSERT_NE(settings.AddDetector(aaGapSearch, 1), nullptr);
  EXPECT_FALSE(settings.CanAddDetector());
  // -1 means no number is free.
  EXPECT_EQ(settings.FirstFreeNumber(), -1);
  EXPECT_EQ(settings.AddDetector(aaGapSearch, 1), nullptr);
  EXPECT_EQ(settings.DetectorCount(), 128);
}

TEST_F(AdaptiveSettingsTest, TheRowANewDetectorComesUnderDecidesItsPhase) {
  struct Case {
    int row;
    TDetectorPhase::TKind kind;
    TPhase* phase;
  };
  // Row 0 is labelled ТВП1 elsewhere, but adding under it binds nothing. Row 32 binds the ТВП2
  // call, which has no phase object.
  const Case cases[] = {
      {-1, TDetectorPhase::dpNone, nullptr},   // no row or the row without phase
      {0, TDetectorPhase::dpNone, nullptr},    // the ТВП1 row gives no phase
      {2, TDetectorPhase::dpPhase, f2},
      {9, TDetectorPhase::dpNone, nullptr},    // no phase has the number
      {32, TDetectorPhase::dpCall2, nullptr},  // the ТВП2 call
  };
  for (const Case& c : cases) {
    const TDetector* d = settings.AddDetector(aaCall, c.row);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Phase().Kind(), c.kind) << "row " << c.row;
    EXPECT_EQ(d->Phase().Phase(), c.phase) << "row " << c.row;
  }
}

TEST_F(AdaptiveSettingsTest, RecalculationDetectorsOfOnePhaseShareAHundredPercent) {
  for (int i = 0; i < 3; ++i) settings.AddDetector(aaPhaseRecalculation, 2);
  // 100 is split three ways with truncation, giving 33 each and 99 in all; six detectors get 16
  // each.
  EXPECT_EQ(Weights(aaPhaseRecalculation, 2), (std::vector<int>{33, 33, 33}));
  for (int i = 0; i < 3; ++i) settings.AddDetector(aaPhaseRecalculation, 2);
  EXPECT_EQ(Weights(aaPhaseRecalculation, 2), std::vector<int>(6, 16));
  // Other rows and other algorithms keep theirs.
  TDetector* alone = settings.AddDetector(aaPhaseRecalculation, 3);
  TDetector* gap = settings.AddDetector(aaGapSearch, 2);
  EXPECT_EQ(alone->Weight(), 100);
  EXPECT_EQ(gap->Weight(), 100);

  // Deletes from the front until three detectors remain, then deletes the last. The two that are
  // left are rebalanced to 50 each.
  while (settings.RowDetectors(aaPhaseRecalculation, 2).size() > 3) {
    settings.DeleteDetector(*settings.RowDetectors(aaPhaseRecalculation, 2).front());
  }
  settings.DeleteDetector(*settings.RowDetectors(aaPhaseRecalculation, 2).back());
  EXPECT_EQ(Weights(aaPhaseRecalculation, 2), (std::vector<int>{50, 50}));
  // Deleting a detector of another row does not touch the gap-search weight.
  ASSERT_TRUE(settings.DeleteDetector(*alone));
  EXPECT_EQ(gap->Weight(), 100);
}

TEST_F(AdaptiveSettingsTest, WeightsFollowTheRuleOfTheAlgorithm) {
  struct Case {
    int algorithm;
    int entered;
    bool accepted;
    int stored;
  };
  // The gap searches and the call take 0..100; the recalculation accepts 150 and refuses 201. In
  // these cases the gap searches store any accepted value below 100 as 0, and a refused value
  // keeps the starting weight of 100.
  const Case cases[] = {
      {aaGapSearch, 50, true, 0},   {aaGapSearchKeepCycle, 99, true, 0}, {aaCall, 100, true, 100},
      {aaGapSearch, 0, true, 0},    {aaGapSearch, 101, false, 100},      {aaCall, -1, false, 100},
      {aaPhaseRecalculation, 150, true, 150}, {aaPhaseRecalculation, 0, true, 0},
      {aaPhaseRecalculation, 201, false, 100},
  };
  for (const Case& c : cases) {
    settings.Clear();
    TDetector& d = *settings.AddDetector(c.algorithm, -1);
    // The setter returns true only when the value is accepted and differs from the starting 100,
    // so the call at 100 gives false.
    EXPECT_EQ(settings.SetDetectorWeight(d, c.entered), c.accepted && c.stored != 100)
        << c.algorithm << " " << c.entered;
    EXPECT_EQ(d.Weight(), c.stored) << c.algorithm << " " << c.entered;
  }
}

TEST_F(AdaptiveSettingsTest, TheCallAlgorithmHasOneTargetForAllItsDetectors) {
  TDetector& a = *settings.AddDetector(aaCall, -1);
  TDetector& b = *settings.AddDetector(aaCall, 1);
  TDetector& gap = *settings.AddDetector(aaGapSearch, 1);
  // All detectors of the call algorithm share one target: a's new phase moves b as well, while the
  // gap-search detector stays on Ф1.
  ASSERT_TRUE(settings.SetDetectorPhase(a, TDetectorPhase::Of(f3)));
  EXPECT_EQ(a.Phase().Phase(), f3);
  EXPECT_EQ(b.Phase().Phase(), f3);
  EXPECT_EQ(gap.Phase().Phase(), f1);

  ASSERT_TRUE(settings.SetDetectorPhase(gap, TDetectorPhase::Of(f2)));
  EXPECT_EQ(a.Phase().Phase(), f3);

  ASSERT_TRUE(settings.SetDetectorPhase(b, TDetectorPhase::Call1()));
  EXPECT_TRUE(settings.UsesCall1Target());
  EXPECT_FALSE(settings.UsesCall2Target());
  // Only the call detectors are unbound; the gap search keeps Ф2.
  EXPECT_TRUE(settings.ClearCallTargets());
  EXPECT_TRUE(a.Phase().IsNone());
  EXPECT_EQ(gap.Phase().Phase(), f2);
}

TEST_F(AdaptiveSettingsTest, ANewNumberBringsTheCommentOfItsFirstCarrier) {
  TDetector& a = *settings.AddDetector(aaGapSearch, 1);
  TDetector& b = *settings.AddDetector(aaGapSearch, 1);
  settings.SetComment(a, "Въезд с севера");
  settings.SetComment(b, "Съезд");
  // b takes a's number 1 and, with it, a's comment.
  ASSERT_TRUE(settings.SetDetectorNumber(b, a.Number()));
  EXPECT_EQ(b.Comment(), "Въезд с севера");
  EXPECT_EQ(settings.NumberUseCount(1), 2);
  // A number nobody carries clears the comment.
  ASSERT_TRUE(settings.SetDetectorNumber(b, 77));
  EXPECT_EQ(b.Comment(), "");
  // Numbers outside 1..128 are refused, and the detector keeps 77.
  EXPECT_FALSE(settings.SetDetectorNumber(b, 0));
  EXPECT_FALSE(settings.SetDetectorNumber(b, 129));
  EXPECT_EQ(b.Number(), 77);
}

TEST_F(AdaptiveSettingsTest, RowsAreDeletedAndRebound) {
  settings.AddDetector(aaGapSearch, 2);
  settings.AddDetector(aaGapSearch, 2);
  settings.AddDetector(aaGapSearch, -1);
  TDetector& other = *settings.AddDetector(aaGapSearchKeepCycle, 2);
  // One entry per distinct row of the gap search: -1 and 2.
  EXPECT_EQ(settings.RowNumbers(aaGapSearch), (std::vector<int>{-1, 2}));

  // Rebinding row 2 moves the detectors of every algorithm in it, three here, including the
  // keep-cycle detector.
  EXPECT_EQ(settings.RebindPhaseNumber(2, TDetectorPhase::Of(f3)), 3);
  EXPECT_EQ(other.Phase().Phase(), f3);
  // DeleteRow touches only its own algorithm: the two gap-search detectors now on row 3 are
  // removed, and the keep-cycle detector stays.
  EXPECT_EQ(settings.DeleteRow(aaGapSearch, 3), 2);
  EXPECT_EQ(settings.DetectorCount(), 2);
  EXPECT_EQ(settings.RowNumbers(aaGapSearch), (std::vector<int>{-1}));
}

TEST_F(AdaptiveSettingsTest, OnlyTheTwoGapSearchesTakeAllDetectors) {
  settings.AddDetector(aaCall, -1);
  settings.AddDetector(aaPhaseRecalculation, -1);
  // The call algorithm cannot take all detectors.
  EXPECT_FALSE(settings.SetAllAlgorithms(aaCall));
  ASSERT_TRUE(settings.SetAllAlgorithms(aaGapSearchKeepCycle));
  EXPECT_EQ(settings.RowDetectors(aaGapSearchKeepCycle, -1).size(), 2u);
  // After the move, no detector is left on the call algorithm.
  EXPECT_FALSE(settings.AlgorithmUsed(aaCall));
}

TEST_F(AdaptiveSettingsTest, HasSettingsOnlyWhenSomethingDiffersFromTheClearedState) {
  // A fresh project is in the cleared state. A parameter, the microcycle swap, the second detector
  // group or a single detector each counts as a setting.
  EXPECT_FALSE(settings.HasSettings());
  ASSERT_TRUE(settings.SetAlgParam(aaGapSearch, 5));
  EXPECT_TRUE(settings.HasSettings());
  settings.Clear();
  settings.SetMicrocycleSwap(true);
  EXPECT_TRUE(settings.HasSettings());
  settings.Clear();
  settings.SetUseDetectors9to16(true);
  EXPECT_TRUE(settings.HasSettings());
  settings.Clear();
  settings.AddDetector(aaGapSearch, -1);
  EXPECT_TRUE(settings.HasSettings());
  settings.Clear();
  EXPECT_FALSE(settings.HasSettings());
  // Clear restores the parameter defaults: 0 for the call and 4 for the recalculation.
  EXPECT_EQ(settings.AlgParam(aaCall), 0);
  EXPECT_EQ(settings.AlgParam(aaPhaseRecalculation), 4);
}

TEST_F(AdaptiveSettingsTest, ParametersStayInTheirRanges) {
  // The gap search refuses 0, while the call accepts 0..255 and refuses 256.
  EXPECT_FALSE(settings.SetAlgParam(aaGapSearch, 0));
  EXPECT_TRUE(settings.SetAlgParam(aaCall, 7));
  EXPECT_TRUE(settings.SetAlgParam(aaCall, 0));
  EXPECT_FALSE(settings.SetAlgParam(aaCall, 256));
  EXPECT_TRUE(settings.SetAlgParam(aaGapSearchKeepCycle, 255));
  // An index outside 0..3 throws instead of returning false.
  EXPECT_THROW(settings.SetAlgParam(4, 5), EAdaptiveError);
  EXPECT_THROW(settings.AlgParam(-1), EAdaptiveError);
}

TEST_F(AdaptiveSettingsTest, ADestroyedPhaseLeavesItsDetectorsWithoutPhase) {
  stg.Call1Phases().SetCallActive(true);
  TPhase* call = stg.Call1Phases().AddPhase();
  TDetector& onF2 = *settings.AddDetector(aaGapSearch, 2);
  // The number of a phase in the ТВП1 list, used as a row, binds the detector to that phase
  // itself.
  TDetector& onCall = *settings.AddDetector(aaGapSearchKeepCycle, call->Number());
  TDetector& onF3 = *settings.AddDetector(aaGapSearch, 3);
  ASSERT_EQ(onCall.Phase().Phase(), call);
  EXPECT_FALSE(settings.IsPhaseFree(f2));
  EXPECT_TRUE(settings.IsPhaseFree(f1));
  // Null counts as a free phase.
  EXPECT_TRUE(settings.IsPhaseFree(nullptr));

  // Removing Ф2 and deactivating the ТВП1 list both unbind their detectors, while Ф3's detector
  // stays bound.
  ASSERT_TRUE(stg.WorkPhases().RemovePhase(*f2));
  EXPECT_TRUE(onF2.Phase().IsNone());
  ASSERT_TRUE(stg.Call1Phases().SetCallActive(false));
  EXPECT_TRUE(onCall.Phase().IsNone());
  EXPECT_EQ(onF3.Phase().Phase(), f3);
  // Nothing left points at a destroyed phase, so the image can be planned.
  EXPECT_GT(settings.ImageBlock2Size(), 0);

  // Reset drops every detector.
  project.Reset(3);
  EXPECT_EQ(settings.DetectorCount(), 0);
}

TEST_F(AdaptiveSettingsTest, ThePhaseMenuOffersPhasesWithinTheLimits) {
  // The call algorithm may use two phases.
  settings.AddDetector(aaCall, 1);
  // Row 1 bound the call detector to Ф1, and Ф2 is still offered as the call's second phase.
  EXPECT_TRUE(settings.OffersPhase(aaCall, *f1));
  EXPECT_TRUE(settings.OffersPhase(aaCall, *f2));
  TDetector& gap = *settings.AddDetector(aaGapSearch, 2);
  // The gap search now uses one distinct phase, Ф2. It does not stop the call from being offered
  // Ф2 as well.
  EXPECT_EQ(settings.DistinctPhases(aaGapSearch), 1);
  EXPECT_TRUE(settings.OffersPhase(aaCall, *f2));
  settings.SetDetectorPhase(gap, {});
  // A phase carrying 22 detectors takes no more.
  for (int i = 0; i < 21; ++i) settings.AddDetector(aaGapSearch, 3);
  // Twenty-one gap-search detectors on Ф3 still leave room for one more.
  EXPECT_TRUE(settings.OffersPhase(aaGapSearch, *f3));
  settings.AddDetector(aaGapSearchKeepCycle, 3);
  // The count covers every algorithm: 21 gap-search detectors plus one keep-cycle detector make
  // 22, and Ф3 is then refused even to the gap search.
  EXPECT_EQ(settings.DetectorsOnPhase(*f3), 22);
  EXPECT_FALSE(settings.OffersPhase(aaGapSearch, *f3));
}

TEST_F(AdaptiveSettingsTest, RowWeightSumsAreShownRoundedToHundredsHalvesToEven) {
  for (int i = 0; i < 3; ++i) settings.AddDetector(aaPhaseRecalculation, 1);
  // Three recalculation detectors at 33 each sum to 99.
  EXPECT_EQ(settings.RowWeightSum(aaPhaseRecalculation, 1), 99);
  // Beyond 255 the sum is not wrapped.
  for (TDetector* d : settings.RowDetectors(aaPhaseRecalculation, 1)) settings.SetDetectorWeight(*d, 150);
  // 3 * 150 = 450 is returned as it is.
  EXPECT_EQ(settings.RowWeightSum(aaPhaseRecalculation, 1), 450);
  // Sums are rounded to hundreds with halves going to even: 50 -> 0, 150 -> 200 and 250 -> 200,
  // while 251 goes up to 300.
  const std::pair<int, int> rounding[] = {{99, 100}, {50, 0}, {150, 200}, {250, 200}, {249, 200}, {251, 300},
                                          {450, 400}, {0, 0}};
  for (const auto& [sum, shown] : rounding) EXPECT_EQ(RoundedWeightSum(sum), shown) << sum;
}

TEST_F(AdaptiveSettingsTest, DetectorsKeepingTheCycleOnTheLastWorkPhaseAreWarnedOf) {
  EXPECT_EQ(settings.CycleEndWarning(), "");
  TDetector& a = *settings.AddDetector(aaGapSearchKeepCycle, 3);
  settings.AddDetector(aaGapSearchKeepCycle, 3);
  settings.AddDetector(aaGapSearchKeepCycle, 1);
  settings.AddDetector(aaGapSearch, 3);
  // Only keep-cycle detectors on the last work phase, Ф3, are listed, once per detector. The one
  // on Ф1 and the plain gap search on Ф3 are left out.
  EXPECT_EQ(settings.CycleEndWarning(),
            "Датчики для фазы 3, 3, указанные для поиска разрывов с сохранением цикла, работать не будут.\r\n"
            "Всё равно продолжить создание конфигурации?");
  settings.SetDetectorPhase(a, TDetectorPhase::Of(f2));
  // After a moves to Ф2, a single detector remains listed for Ф3.
  EXPECT_EQ(settings.CycleEndWarning().rfind("Датчики для фазы 3, указанные", 0), 0u);
}

TEST_F(AdaptiveSettingsTest, UnderTheExtendedYearPlanTheLastPhaseOfEveryCycleIsLookedAt) {
  // With the extended year plan, the last phase of each cycle is what counts. The first cycle ends
  // on Ф2, so the detector on Ф2 is listed and the one on Ф3 is not.
  project.SetOption(poExpandYearPlan, true);
  TProgram& first = *project.Cycles().AddCycle();
  first.AppendPhase(*f1, 5);
  first.AppendPhase(*f2, 5);
  project.Cycles().AddCycle();  // no items: nothing to look at
  settings.AddDetector(aaGapSearchKeepCycle, 2);
  settings.AddDetector(aaGapSearchKeepCycle, 3);
  // The text starts with phase 2 alone, so Ф3 is not listed.
  EXPECT_EQ(settings.CycleEndWarning().rfind("Датчики для фазы 2, указанные", 0), 0u);
}

TEST_F(AdaptiveSettingsTest, CallingTvp2NeedsTheTvp2List) {
  TDetector& d = *settings.AddDetector(aaCall, -1);
  // With no ТВП2 target there is no warning.
  EXPECT_EQ(settings.Call2Warning(), "");
  settings.SetDetectorPhase(d, TDetectorPhase::Call2());
  // The ТВП2 target warns while the ТВП2 list is inactive, and the warning clears once the list is
  // activated.
  EXPECT_EQ(settings.Call2Warning(),
            "Для датчиков алгоритма вызова ТВП или фазы выбран вызов ТВП2. Однако, чтобы контроллер мог вызывать ТВП2, "
            "в конфигурации должна быть хотя бы одна фаза ТВП2.");
  stg.Call2Phases().SetCallActive(true);
  EXPECT_EQ(settings.Call2Warning(), "");
}

TEST_F(AdaptiveSettingsTest, RowsAreLabelledByTheirPhaseNumber) {
  stg.Call1Phases().SetCallActive(true);
  const int call = stg.Call1Phases().AddPhase()->Number();
  // Rows -1 and 9 have no phase, rows 0 and any phase of the ТВП1 list read ТВП1, a work phase
  // reads as its Ф number, and 32 reads ТВП2.
  const std::pair<int, std::string> labels[] = {{-1, "[Нет]"}, {0, "ТВП1"}, {2, "Ф2"}, {call, "ТВП1"},
                                                {9, "[Нет]"}, {32, "ТВП2"}};
  for (const auto& [number, label] : labels) EXPECT_EQ(DetectorPhaseLabel(stg, number), label) << number;
}

}  // namespace
}  // namespace lir
