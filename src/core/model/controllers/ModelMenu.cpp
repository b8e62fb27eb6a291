/*
 * Builds the models menu from the model list alone. Each model gets a caption from its description
 * and output count. Consecutive models of one family fold into a single entry, which becomes a
 * submenu captioned with the family name once a second model joins.
 */
#include "core/model/controllers/ModelMenu.h"

#include "core/common/Format.h"
#include "core/model/controllers/LIRModelList.h"

namespace lir {

std::string ModelMenuCaption(const TLIRModel& model) {
  const std::string& description = model.Description();
  // The composite markers are tested before the generic "вых" test, so a composite gets its fixed
  // caption even when its description names outputs.
  if (description.find(TLIRModel::kComposite48) != std::string::npos) return "ЛИР-3.4Н (48 вых.)";
  if (description.find(TLIRModel::kComposite64) != std::string::npos) return "ЛИР-3.6Н (64 вых.)";
  if (description.find("вых") != std::string::npos) return description;
  return sformat("%s (%d вых.)", description.c_str(), model.OutputCount());
}

std::vector<TModelMenuEntry> BuildModelMenu(const TLIRModelList& models) {
  std::vector<TModelMenuEntry> menu;
  for (const auto& model : models) {
    TModelMenuItem item{ModelMenuCaption(*model), model.get()};
    // Only the last entry is compared, so a family split by another model's entry yields two
    // separate entries.
    if (!menu.empty() && menu.back().Family == model->Family()) {
      TModelMenuEntry& entry = menu.back();
      if (!entry.Submenu) {
        entry.Submenu = true;
        entry.Caption = entry.Items.front().Model->FamilyName();
      }
      entry.Items.push_back(std::move(item));
      continue;
    }
    TModelMenuEntry entry;
    entry.Caption = item.Caption;
    entry.Family = model->Family();
    entry.Items.push_back(std::move(item));
    menu.push_back(std::move(entry));
  }
  return menu;
}

}  // namespace lir
