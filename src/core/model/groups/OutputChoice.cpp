/*
 * Decides which controller outputs the editor may offer for a trend's slot and links the chosen
 * one through the project. OutputChoosable checks the slot first, then who uses the output.
 * LinkChosenOutput lets the project link the output and then hands a shared output back to its
 * earlier group.
 */
#include "core/model/groups/OutputChoice.h"

#include "core/model/Project.h"
#include "core/model/controllers/Controller.h"

namespace lir {

bool OutputChoosable(const TTrend& trend, int slot, const TControllerOutput& output, bool expert) {
  if (!trend.UsesSlot(slot)) return false;
  const TTrendGroup* user = output.Group();
  if (user == nullptr) return true;
  return expert && trend.Kind() == kCallKind && slot == osYellow && user != &trend.Group() &&
         trend.Output(slot) != &output;
}

void LinkChosenOutput(TProject& project, int row, int slot, TControllerOutput& output) {
  const TTrend* trend = project.GridTrend(row);
  if (trend == nullptr) return;
  // The owner is read before SetTrendOutput so it can be set back afterwards. An output already of
  // the trend's own group is left as linked.
  TTrendGroup* owner = output.Group();
  project.SetTrendOutput(row, slot, &output);
  if (owner != nullptr && owner != &trend->Group()) output.SetGroup(owner);
}

}  // namespace lir
