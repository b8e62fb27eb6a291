#pragma once
// What the three phase pages share: one phase list shown in a phase grid,
// the selected phase, and adding and deleting phases through the phase
// storage with the refusals of the pages.

#include "gui/common/EditorPage.h"
#include "gui/model/phases/PhaseGrid.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace lir::gui {

class TPhaseListPage : public TEditorPage {
  Q_OBJECT

 public:
  TPhase* selectedPhase() const;
  // Null selects none; phases the list cannot select are ignored.
  void selectPhase(TPhase* phase);

  TPhaseGrid& grid() const { return *grid_; }
  TPhaseList& list() const { return *list_; }

  // Transition steps shown one by one, or folded into one column. The window
  // has one such flag for all its phase grids, so the phase pages beside this
  // one (children of the same parent) follow.
  bool expanded() const { return grid_->gridModel().expanded(); }
  void setExpanded(bool expanded);

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;
  QWidget* tableWidget() const override { return grid_; }

 protected:
  TPhaseListPage(TNavigationPage id, TPageHost& host, TPhaseList& list, TPhaseGridLayout layout,
                 const QString& gridName, QWidget* parent);

  QVBoxLayout* pageLayout() const { return layout_; }
  // The button «Развернуть промтакты» / «Свернуть промтакты» above the grid.
  void addDetailButton();

  // Where a new phase goes in the list.
  virtual int insertIndex() const;
  // Before a phase is added: false refuses it.
  virtual bool prepareAdd() { return true; }
  // After the selected phase was deleted.
  virtual void afterDelete() {}
  // The work and special phases are numbered 1, 2, ... again after every
  // addition and deletion, so that a new phase never leaves a gap behind.
  virtual bool renumbers() const { return false; }

 private:
  void phaseClicked(TPhase* phase);
  void gridEdited();
  void showDetailCaption();
  void applyExpanded(bool expanded);
  QList<TPhaseListPage*> siblingPages() const;

  TPhaseList* list_;
  TPhaseGrid* grid_;
  QVBoxLayout* layout_;
  QPushButton* detailButton_ = nullptr;
};

class TWorkPhasesPage : public TPhaseListPage {
  Q_OBJECT

 public:
  explicit TWorkPhasesPage(TPageHost& host, QWidget* parent = nullptr);
  void addItem() override;
  // The minimal work cycle.
  int diagramCycle() const override { return -1; }

 protected:
  bool renumbers() const override { return true; }
};

class TSpecialPhasesPage : public TPhaseListPage {
  Q_OBJECT

 public:
  explicit TSpecialPhasesPage(TPageHost& host, QWidget* parent = nullptr);

  // "КК", the work phases, the inner phases of the call lists in use (while
  // calls are allowed) and the special phases; choosing one makes it the
  // phase that follows `phase`.
  void fillNextPhaseMenu(QMenu& menu, TPhase& phase);

 protected:
  bool renumbers() const override { return true; }
};

class TCallPhasesPage : public TPhaseListPage {
  Q_OBJECT

 public:
  // callList 1 or 2: the ТВП1 or ТВП2 list.
  TCallPhasesPage(TPageHost& host, int callList, QWidget* parent = nullptr);

  void refresh() override;
  bool canAdd() const override;

 protected:
  int insertIndex() const override;
  bool prepareAdd() override;
  void afterDelete() override;

 private:
  void quickCallToggled(bool on);

  QCheckBox* quickCall_;
};

}  // namespace lir::gui
