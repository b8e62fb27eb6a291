#include "gui/configuration/CheckBoxes.h"

#include <QString>

#include "gui/common/MessageBoxes.h"

namespace lir::gui {

bool TCheckBoxes::AskYesNo(const std::string& question) {
  return warnYesNo(QString::fromStdString(question), parent_);
}

void TCheckBoxes::Warn(const std::string& text) { showWarning(QString::fromStdString(text), parent_); }

void TCheckBoxes::Request(TCheckRequest request) {
  if (requests_) requests_(request);
}

}  // namespace lir::gui
