#pragma once
// The scheme window "Схема движения": the intersection drawn for every
// signal group. At the left the tree of directions, objects and points, the
// properties of what is focused and the conflicting directions; at the right
// the scheme panel. It colours the scheme for the direction or phase looked
// at, creates objects from the templates and pictograms, and renders the
// scheme and phase pictures for the passport.
//
// The scheme itself lives in the project (TSchemeModel); the window edits it
// and says changed() after every change the user made.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/scheme/SchemeModel.h"
#include "gui/scheme/SchemeTree.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QGroupBox;
class QToolBar;

namespace lir {
struct TAppSettings;
class TPhase;
class TProject;
}  // namespace lir

namespace lir::gui {

class TFileDialogs;
class TvxCRScheme;

class TSchemeForm : public QWidget, public TSchemeViewer {
  Q_OBJECT

 public:
  explicit TSchemeForm(QWidget* owner);
  ~TSchemeForm() override;

  // The project whose scheme the window shows; null shows none.
  void setProject(TProject* project);
  // Where the picture dialog opens (SchemeDir, followed when
  // DefLastSchemeDir is on) and which dialogs ask; the main window's own.
  // Without them the dialog opens in the working folder.
  void setPictureDialogs(TAppSettings* settings, TFileDialogs* dialogs);

  // Forgets what the editor looked at: no selection, no focus, page tsNone,
  // every trajectory silver. After a project was read or made new.
  void clearScheme();
  // The project's signal groups changed: the tree follows, a new group's
  // first direction is focused, a removed one's place goes to the next.
  void refresh();
  // Phase colouring: the directions the phase opens are shown green, the
  // others hidden. Null goes back to the focused direction's colouring.
  void showPhase(const TPhase* phase);

  // The pictures of the passport, 200 × 200 GIF: the whole scheme in silver,
  // and a phase with its open directions green (empty when no phase has the
  // number; ЖМ and ОС phases are captioned).
  std::vector<std::uint8_t> renderSchemePicture();
  std::vector<std::uint8_t> renderPhasePicture(int number);

  TvxCRScheme& panel() const { return *panel_; }
  TSchemeTree& tree() const { return *tree_; }
  QToolBar& buttons() const { return *buttons_; }
  QListWidget& conflictList() const { return *conflicts_; }

  // Creating objects as the menus do, under the focused direction.
  void createTrajectory(int tag);
  void createPictogram(int index);
  // Deletes the focused object (actMinusCurve, actDelObj).
  void deleteFocusedObject();

  // TSchemeViewer: a project read, groups created or destroyed.
  void ObjectRemoving(TvxSchemeObject& object) override;
  void SchemeChanged() override;
  void SchemeGone() override;

  struct TActions {
    QAction* actSchemeEdit;
    QAction* actLoadScheme;
    QAction* actClearScheme;
    QAction* actPlusCurve;
    QAction* actMinusCurve;
    QAction* actHideScheme;
    QAction* actAddObj;
    QAction* actDelObj;
    QAction* actInsertPoint;
    QAction* actDeletePoint;
    QAction* actCurveToFront;
    QAction* actCurveToEnd;
    QAction* actInsertCopy;
    QAction* actReverse;
    QAction* actFlipVertical;
    QAction* actFlipHorizontal;
  };
  const TActions& actions() const { return actions_; }
  QMenu& templatesMenu() const { return *popupCurves_; }
  QMenu& pictogramsMenu() const { return *objPopup_; }
  QMenu& schemeMenu() const { return *schemePopup_; }
  // Which property page is shown: tsNone, tsPhase or tsTrend.
  QString currentPage() const;

 signals:
  void changed();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createLayout();
  void createActions();
  void createMenus();
  QWidget* createPropertyPages();
  void updateActions();

  TSchemeModel* scheme() const;
  int focusedRow() const;
  void modified();
  // The tree follows the scheme: rebuilt, the focus on the selected object.
  void schemeEdited(TvxSchemeObject* object);
  void panelSelectionChanged();
  void nodeFocused(const TSchemeNode& node);
  void applyFocusColouring();
  void refreshPages();
  void refreshConflicts();
  void loadPicture();
  void toggleEditor();
  void trajectoryDropped(TvxSchemeObject* object, int row, int place);
  void conflictChosen();
  // The panel painted into a 200 × 200 picture, without antialiasing so the
  // GIF keeps the scheme's own colours.
  QImage picture() const;

  TProject* project_ = nullptr;
  TvxCRScheme* panel_ = nullptr;
  TSchemeTree* tree_ = nullptr;
  QToolBar* buttons_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* editorArea_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* tsNone_ = nullptr;
  QWidget* tsPhase_ = nullptr;
  QWidget* tsTrend_ = nullptr;
  QLabel* stPhase_ = nullptr;
  QLabel* stTrend_ = nullptr;
  QGroupBox* gbArrow_ = nullptr;
  QGroupBox* gbPoint_ = nullptr;
  QGroupBox* gbImage_ = nullptr;
  QSpinBox* seCurveX_ = nullptr;
  QSpinBox* seCurveY_ = nullptr;
  QSpinBox* seWidth_ = nullptr;
  QSpinBox* seHeight_ = nullptr;
  QSpinBox* sePointX_ = nullptr;
  QSpinBox* sePointY_ = nullptr;
  QSpinBox* sePointR_ = nullptr;
  QSpinBox* seAngle_ = nullptr;
  QSpinBox* seAddress_ = nullptr;
  QLabel* lblAddress_ = nullptr;
  QGroupBox* conflictsBox_ = nullptr;
  QListWidget* conflicts_ = nullptr;
  QMenu* popupCurves_ = nullptr;
  QMenu* objPopup_ = nullptr;
  QMenu* schemePopup_ = nullptr;
  TActions actions_{};
  std::vector<const void*> knownRows_;
  const TPhase* shownPhase_ = nullptr;
  bool refreshing_ = false;
  TAppSettings* settings_ = nullptr;
  TFileDialogs* dialogs_ = nullptr;
  int hiddenWidth_ = 0;
  QMetaObject::Connection focusConnection_;  // what Ctrl+E took from the window's left edge
};

}  // namespace lir::gui
