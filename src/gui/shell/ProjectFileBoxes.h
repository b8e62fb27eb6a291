#pragma once
// The project-file reader's question and warnings as the program's message
// boxes over the main window.

#include "core/projectfiles/ProjectFilePrompts.h"

class QWidget;

namespace lir::gui {

class TProjectFileBoxes final : public TProjectFilePrompts {
 public:
  explicit TProjectFileBoxes(QWidget* parent) : parent_(parent) {}

  // Yes/No with the warning icon.
  bool AskRenumberOutputs(const std::string& question) override;
  void Warn(const std::string& text) override;

 private:
  QWidget* parent_;
};

}  // namespace lir::gui
