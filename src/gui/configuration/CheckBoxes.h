#pragma once
// The project checks' questions and warnings as the program's message boxes
// over the main window; what only the window can do goes to a callback.

#include <functional>
#include <utility>

#include "core/projectfiles/ProjectChecksPrompts.h"

class QWidget;

namespace lir::gui {

class TCheckBoxes final : public TCheckPrompts {
 public:
  TCheckBoxes(QWidget* parent, std::function<void(TCheckRequest)> requests)
      : parent_(parent), requests_(std::move(requests)) {}
  // Yes/No with the warning icon; No is the default.
  bool AskYesNo(const std::string& question) override;
  void Warn(const std::string& text) override;
  void Request(TCheckRequest request) override;

 private:
  QWidget* parent_;
  std::function<void(TCheckRequest)> requests_;
};

}  // namespace lir::gui
