#pragma once
// The editor pages of a main-controller project (signal groups, phases, cycles,
// plans...) share one shape: the window (the host) gives them the project and
// hears from them after every accepted change; the toolbar's add and delete
// actions act on the page on screen through addItem and deleteItem.

#include <QPoint>
#include <QWidget>

#include "core/shell/NavigationPages.h"

namespace lir {
class TProject;
class TPhase;
}  // namespace lir

namespace lir::gui {

class TEditorPage;

// What a page may ask of the window that shows it.
class TPageHost {
 public:
  virtual ~TPageHost() = default;

  virtual TProject& project() = 0;
  // The setting "Certified": phase numbers, skipped steps and the extra
  // outputs of call groups become editable.
  virtual bool expertMode() const = 0;
  // After every accepted change of the project: the project is marked
  // modified, the navigation buttons, the other pages and the timing diagram
  // follow. The origin refreshes itself as it sees fit (an open in-place
  // editor must survive), the others get refresh().
  virtual void projectChanged(TEditorPage* origin) = 0;
  // The page's selection changed: the add and delete actions and the timing
  // diagram follow.
  virtual void selectionChanged(TEditorPage* page) = 0;
  // The scheme window highlights the phase; null highlights none.
  virtual void highlightPhase(const TPhase* phase) = 0;
  // Where a menu dropped by the add action opens (below the add button), in
  // global coordinates.
  virtual QPoint addMenuPosition() const = 0;
};

class TEditorPage : public QWidget {
  Q_OBJECT

 public:
  TEditorPage(TNavigationPage id, TPageHost& host, QWidget* parent = nullptr);

  TNavigationPage pageId() const { return id_; }
  TPageHost& host() const { return *host_; }
  TProject& project() const { return host_->project(); }

  // The project changed elsewhere (or was replaced): show it again, keeping
  // the selection where it still exists.
  virtual void refresh() = 0;

  // The toolbar's add (Ctrl+Insert) and delete (Ctrl+Delete) on this page.
  virtual bool canAdd() const { return false; }
  virtual bool canDelete() const { return false; }
  virtual void addItem() {}
  virtual void deleteItem() {}
  // Why add or delete cannot act on the selection, for the action's tooltip
  // and the status bar ("Цикл используется в суточном плане «Утро (#1)»");
  // asked only while it cannot.
  virtual QString addBlockedReason() const { return {}; }
  virtual QString deleteBlockedReason() const { return {}; }

  // The work cycle the timing diagram shows while this page is on screen:
  // an index of the project's cycles, -1 for the minimal work cycle, or
  // kNoDiagram. The call-list and program pages are handled by the window.
  static constexpr int kNoDiagram = -2;
  virtual int diagramCycle() const { return kNoDiagram; }

  // The table on screen as a picture (actCopyTable); null when the page has
  // none.
  virtual QWidget* tableWidget() const { return nullptr; }

 protected:
  // Short forms for the pages.
  void changed() { host_->projectChanged(this); }
  void selectionMoved() { host_->selectionChanged(this); }

 private:
  TNavigationPage id_;
  TPageHost* host_;
};

}  // namespace lir::gui
