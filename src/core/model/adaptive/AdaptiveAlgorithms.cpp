/*
 * Holds one info row per algorithm, in TAdaptiveAlgorithm order, so the algorithm value indexes
 * the table directly. Lookups check the index first.
 */
#include "core/model/adaptive/AdaptiveAlgorithms.h"

#include <cstddef>

#include "core/model/adaptive/AdaptiveError.h"

namespace lir {

namespace {

constexpr TAdaptiveAlgorithmInfo kAlgorithms[kAdaptiveAlgorithmCount] = {
    {"Поиск разрывов", "T.экипажное", "", 1, 4, true, 14, 22, 100, 100},
    {"Поиск разрывов с сохранением времени цикла", "T.экипажное", "", 1, 4, true, 14, 22, 100, 100},
    {"Вызов ТВП или фазы", "Задержка вызова", "Задержка вызова для накопления очереди", 0, 0, true, 2, 22, 100,
     100},
    {"Пересчет времени фаз", "T фазы", "", 1, 4, false, 14, 22, 200, 1},
};

constexpr TAdaptiveParams kDefaultParams = [] {
  TAdaptiveParams params{};
  // Copies each row's ParamDefault, relying on the table and the array both having
  // kAdaptiveAlgorithmCount entries.
  for (std::size_t a = 0; a < params.size(); ++a) params[a] = kAlgorithms[a].ParamDefault;
  return params;
}();

}  // namespace

const TAdaptiveParams& DefaultAdaptiveParams() { return kDefaultParams; }

const TAdaptiveAlgorithmInfo& AdaptiveAlgorithmInfo(int algorithm) {
  if (!IsAdaptiveAlgorithm(algorithm)) throw EAdaptiveError(kUnknownAlgorithm);
  return kAlgorithms[algorithm];
}

int AcceptedWeight(int algorithm, int value) {
  if (!IsAdaptiveAlgorithm(algorithm)) return -1;
  const TAdaptiveAlgorithmInfo& info = kAlgorithms[algorithm];
  if (value < 0 || value > info.MaxWeight) return -1;
  // Truncates to the step. With step 100, 70 gives 0; with step 1, 150 stays 150.
  return value - value % info.WeightStep;
}

int RoundedWeightSum(int sum) {
  int hundreds = sum / 100;
  const int rest = sum % 100;
  // Halves go to the even hundred: 150 gives hundreds 1, odd, so 200; 250 keeps hundreds 2, so
  // 200.
  if (rest > 50 || (rest == 50 && hundreds % 2 != 0)) ++hundreds;
  return hundreds * 100;
}

}  // namespace lir
