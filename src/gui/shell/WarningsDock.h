#pragma once
// The dock «Предупреждения» under the pages: the project's warnings, found
// again after every change, one line each; activating a line (a click, Enter)
// asks the window to show the page and the row it names. A label for the
// status bar keeps the count.

#include <QDockWidget>
#include <vector>

#include "core/projectfiles/ProjectWarnings.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace lir {
class TProject;
}  // namespace lir

namespace lir::gui {

class TWarningsDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit TWarningsDock(QWidget* parent = nullptr);

  // The warnings of the project; null (a device that is no main controller)
  // lists none.
  void showWarnings(const TProject* project);
  // Warnings found elsewhere (the check of an audible-signal device); deviceKind
  // names the pages in the tooltips.
  void showWarnings(std::vector<TProjectWarning> warnings, int deviceKind);

  const std::vector<TProjectWarning>& warnings() const { return warnings_; }
  int count() const { return static_cast<int>(warnings_.size()); }
  QListWidget* list() const { return list_; }
  // "Предупреждений: N", for the window's status bar, which takes it over.
  QLabel* countLabel() const { return countLabel_; }

 signals:
  void countChanged(int count);
  void warningActivated(const lir::TProjectWarning& warning);

 private:
  void activate(QListWidgetItem* item);

  QListWidget* list_;
  QLabel* countLabel_;
  std::vector<TProjectWarning> warnings_;
};

}  // namespace lir::gui
