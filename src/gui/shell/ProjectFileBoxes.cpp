#include "gui/shell/ProjectFileBoxes.h"

#include <QString>

#include "gui/common/MessageBoxes.h"

namespace lir::gui {

bool TProjectFileBoxes::AskRenumberOutputs(const std::string& question) {
  return showMessage(TMessageKind::WarningYesNo, QString::fromStdString(question), parent_) == TMessageAnswer::Yes;
}

void TProjectFileBoxes::Warn(const std::string& text) {
  showMessage(TMessageKind::Warning, QString::fromStdString(text), parent_);
}

}  // namespace lir::gui
