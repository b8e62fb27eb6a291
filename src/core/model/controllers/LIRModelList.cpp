/*
 * Builds a model from each plug-in file into a local list, passing refused files to the handler,
 * then orders them by ModelSortKey and appends them. Lookups scan in list order and return the
 * first match.
 */
#include "core/model/controllers/LIRModelList.h"

#include <algorithm>
#include <utility>

#include "core/common/MessageText.h"
#include "core/common/ProgramFolder.h"
#include "core/model/controllers/LIRModelException.h"
#include "core/model/controllers/LIRModelFiles.h"
#include "core/model/controllers/LIRModelOrder.h"

namespace lir {

std::string TLIRModelLoadFailure::Message() const {
  return "Ошибка при загрузке библиотеки " + FileName + "." + std::string(kLineBreak) + Reason;
}

void TLIRModelList::LoadModels(const std::string& folder, const FailureHandler& onFailure) {
  struct Loaded {
    std::string key;
    std::unique_ptr<TLIRModel> model;
  };
  // Models are gathered locally, so an exception leaving the loop leaves models_ as it was.
  std::vector<Loaded> loaded;
  for (const std::string& name : ListModelLibraryFiles(folder)) {
    try {
      auto model = TLIRModel::FromLibrary(joinPath(folder, name));
      std::string key = ModelSortKey(*model);
      loaded.push_back({std::move(key), std::move(model)});
    } catch (const ELIRModelException& e) {
      if (onFailure) onFailure({name, e.what()});
    }
  }
  // Stable, so models with equal keys keep the file order, which is already sorted by name.
  std::stable_sort(loaded.begin(), loaded.end(), [](const Loaded& a, const Loaded& b) { return a.key < b.key; });

  // After this reserve the moves below cannot reallocate, so appending cannot stop half done.
  models_.reserve(models_.size() + loaded.size());
  for (Loaded& entry : loaded) models_.push_back(std::move(entry.model));
}

void TLIRModelList::Add(std::unique_ptr<TLIRModel> model) {
  // A null model is ignored.
  if (model) models_.push_back(std::move(model));
}

TLIRModel* TLIRModelList::FindModelByInternalID(std::int32_t internalId) const {
  for (const auto& model : models_) {
    if (model->InternalID() == internalId) return model.get();
  }
  return nullptr;
}

TLIRModel* TLIRModelList::FindModelByRevision(std::uint8_t revision) const {
  for (const auto& model : models_) {
    if (model->Revision() == revision) return model.get();
  }
  return nullptr;
}

}  // namespace lir
