/*
 * Runs the tool window that edits the movement scheme: a toolbar, then a tree of directions with
 * property pages and a list of crossing conflicts on the left, and the scheme panel on the right.
 * The tree, the panel and the spin boxes keep each other in step through signals. The refreshing_
 * flag marks the form's own updates so that the signals they fire are not taken as the user's
 * edits. Each real edit ends in modified(), which refreshes the actions and emits changed. The
 * form subscribes to the project's scheme model and renders GIF pictures of the scheme and of each
 * phase by recolouring the panel for one paint and then restoring the view the window shows.
 */
#include "gui/scheme/SchemeForm.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string_view>

#include "core/model/Project.h"
#include "core/model/groups/SchemeRows.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeTemplates.h"
#include "core/scheme/TrendLabel.h"
#include "core/shell/AppSettings.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/scheme/GifEncoding.h"
#include "gui/scheme/Pictograms.h"
#include "gui/scheme/SchemeBackgroundPainter.h"
#include "gui/scheme/SchemePainter.h"
#include "gui/scheme/SchemePanel.h"

namespace lir::gui {

namespace {

// Side in pixels of the square pictures that picture() renders and renderSchemePicture and
// renderPhasePicture encode as GIF.
constexpr int kPictureSide = 200;
// The tree's column while the editor is hidden: the names of the directions.
constexpr int kNarrowTreeWidth = 120;
// The caption of a ЖМ or ОС phase picture: its colour in the scheme's 0x00BBGGRR.
const QColor kOverlayColour(0x8F, 0x84, 0x87);

// The hint serves as the action's text, tooltip and status tip alike; with no shortcut given, the
// action has an empty key sequence.
QAction* newAction(QObject* owner, const char* name, const QString& hint, const QKeySequence& shortcut = {}) {
  auto* action = new QAction(hint, owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(hint);
  action->setStatusTip(hint);
  action->setShortcut(shortcut);
  return action;
}

// A template's trajectory drawn small for its menu item.
QIcon templateIcon(const TTrajectoryTemplate& t, const TSchemePainter& painter) {
  // The arrow is built from the template's points, line colour and arrowheads in the same way as
  // createTrajectory builds the real one, so each icon previews what its menu item adds.
  TvxArrow arrow;
  for (const TTemplatePoint& p : t.points) arrow.Points().Add(p.x, p.y, p.radius);
  arrow.Points().SetEndArrowhead(true);
  arrow.Points().SetStartArrowhead(t.startArrowhead);
  arrow.Points().SetLineColor(kActiveLineColor);
  QPixmap pixmap(40, 40);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Scene units are shrunk by 40/150, so a template point at 150,150 lands on the icon's far
  // corner at 40,40 and points beyond 150 fall outside the pixmap.
  p.scale(40.0 / 150, 40.0 / 150);
  painter.paintObject(p, arrow);
  return QIcon(pixmap);
}

// Keyboard tracking off means valueChanged fires only when a typed value is committed (Enter,
// focus loss or the arrows), so the edit handlers run once per value and not once per digit.
QSpinBox* spin(const char* name, int low, int high) {
  auto* box = new QSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(low, high);
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

// Order matters here: the panel and tree must exist before createActions attaches actions to the
// panel, and createLayout places both of them.
TSchemeForm::TSchemeForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName(QStringLiteral("SchemeForm"));
  setWindowTitle(QStringLiteral("Схема движения"));
  panel_ = new TvxCRScheme(this);
  panel_->SetEditable(true);
  tree_ = new TSchemeTree(this);
  createActions();
  createMenus();
  createLayout();
  // Changes made while refreshing_ is set come from the form itself and are not treated as user
  // edits.
  connect(panel_, &TvxCRScheme::changed, this, [this](TvxSchemeObject* object) {
    if (!refreshing_) guarded(this, [&] { schemeEdited(object); });
  });
  connect(panel_, &TvxCRScheme::selectionChanged, this, [this] { guarded(this, [&] { panelSelectionChanged(); }); });
  connect(panel_, &TvxCRScheme::reordered, this, [this] {
    guarded(this, [&] {
      tree_->rebuild();
      modified();
    });
  });
  connect(panel_, &TvxCRScheme::backgroundChanged, this, [this] { modified(); });
  connect(tree_, &TSchemeTree::nodeFocused, this, [this](const TSchemeNode& node) {
    guarded(this, [&] { nodeFocused(node); });
  });
  connect(tree_, &TSchemeTree::trajectoryDropped, this, [this](TvxSchemeObject* object, int row, int place) {
    guarded(this, [&] { trajectoryDropped(object, row, place); });
  });
  // Moving, sending back and copying need the panel to be the focused control.
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this, [this] { updateActions(); });
  // A click may make another point current without changing the scheme.
  panel_->installEventFilter(this);
  // The window starts at least 640 by 480, or larger if its layout asks for more.
  resize(minimumSizeHint().expandedTo(QSize(640, 480)));
  refreshPages();
  updateActions();
}

// Ends this form's link to its model: it unsubscribes through setProject(nullptr) and stops
// listening to application focus and to the panel's events.
TSchemeForm::~TSchemeForm() {
  // The children go after this object's own part: the focus moving among
  // them must not reach a form that is no longer one.
  disconnect(focusConnection_);
  panel_->removeEventFilter(this);
  setProject(nullptr);
}

// --- Layout --------------------------------------------------------------

void TSchemeForm::createActions() {
  auto& a = actions_;
  a.actSchemeEdit = newAction(this, "actSchemeEdit", QStringLiteral("Скрыть редактор"), QKeySequence(Qt::CTRL | Qt::Key_E));
  a.actLoadScheme = newAction(this, "actLoadScheme", QStringLiteral("Загрузить план перекрестка"));
  a.actClearScheme = newAction(this, "actClearScheme", QStringLiteral("Очистить план перекрестка"));
  a.actPlusCurve = newAction(this, "actPlusCurve", QStringLiteral("Новая траектория"));
  a.actMinusCurve = newAction(this, "actMinusCurve", QStringLiteral("Удалить траекторию"), QKeySequence::Delete);
  a.actHideScheme = newAction(this, "actHideScheme", QStringLiteral("Закрыть"));
  a.actAddObj = newAction(this, "actAddObj", QStringLiteral("Добавить объект"));
  a.actDelObj = newAction(this, "actDelObj", QStringLiteral("Удалить объект"));
  // These two are added to the form itself with a window context, so Ctrl+E and Delete work
  // wherever the focus is inside this window.
  for (QAction* action : {a.actSchemeEdit, a.actMinusCurve}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }
  connect(a.actSchemeEdit, &QAction::triggered, this, guard(this, [this] { toggleEditor(); }));
  connect(a.actLoadScheme, &QAction::triggered, this, guard(this, [this] { loadPicture(); }));
  // Clearing an empty background or one with no project does nothing and does not mark the project
  // modified.
  connect(a.actClearScheme, &QAction::triggered, this, guard(this, [this] {
            if (scheme() == nullptr || scheme()->Background().empty()) return;
            scheme()->SetBackground({});
            modified();
          }));
  connect(a.actHideScheme, &QAction::triggered, this, &QWidget::hide);
  connect(a.actMinusCurve, &QAction::triggered, this, guard(this, [this] { deleteFocusedObject(); }));
  connect(a.actDelObj, &QAction::triggered, this, guard(this, [this] { deleteFocusedObject(); }));

  // The panel's own: they act while the panel has the focus.
  a.actInsertPoint = newAction(this, "actInsertPoint", QStringLiteral("Вставить точку"),
                               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Insert));
  a.actDeletePoint = newAction(this, "actDeletePoint", QStringLiteral("Удалить точку"),
                               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Delete));
  a.actCurveToFront = newAction(this, "actCurveToFront", QStringLiteral("На передний план"), QKeySequence(Qt::Key_Home));
  a.actCurveToEnd = newAction(this, "actCurveToEnd", QStringLiteral("На задний план"), QKeySequence(Qt::Key_End));
  a.actInsertCopy = newAction(this, "actInsertCopy", QStringLiteral("Вставить копию"), QKeySequence(Qt::Key_Insert));
  a.actReverse = newAction(this, "actReverse", QStringLiteral("Реверс"), QKeySequence(Qt::Key_F5));
  a.actFlipVertical = newAction(this, "actFlipVertical", QStringLiteral("Отразить вертикально"),
                                QKeySequence(Qt::Key_PageUp));
  a.actFlipHorizontal = newAction(this, "actFlipHorizontal", QStringLiteral("Отразить горизонтально"),
                                  QKeySequence(Qt::Key_PageDown));
  // A widget context ties these keys (Insert, Home, End, F5, PageUp and PageDown among them) to
  // the panel, so they do not act while the tree or a spin box has the focus.
  for (QAction* action : {a.actInsertPoint, a.actDeletePoint, a.actCurveToFront, a.actCurveToEnd, a.actInsertCopy,
                          a.actReverse, a.actFlipVertical, a.actFlipHorizontal}) {
    action->setShortcutContext(Qt::WidgetShortcut);
    panel_->addAction(action);
  }
  // The selection is re-read and cast on each trigger; a selected object that is not an arrow
  // gives null, and the point actions then do nothing.
  const auto arrow = [this] { return dynamic_cast<TvxArrow*>(panel_->Selected()); };
  connect(a.actInsertPoint, &QAction::triggered, this, guard(this, [this, arrow] {
            // InsertPoint and DeleteCurrentPoint report refusal by returning false, which is
            // answered with a beep.
            if (arrow() != nullptr && !arrow()->InsertPoint()) QApplication::beep();
          }));
  connect(a.actDeletePoint, &QAction::triggered, this, guard(this, [this, arrow] {
            if (arrow() != nullptr && !arrow()->DeleteCurrentPoint()) QApplication::beep();
          }));
  connect(a.actCurveToFront, &QAction::triggered, this, guard(this, [this] { panel_->ObjectToFront(panel_->Selected()); }));
  connect(a.actCurveToEnd, &QAction::triggered, this, guard(this, [this] { panel_->ObjectToBack(panel_->Selected()); }));
  connect(a.actInsertCopy, &QAction::triggered, this, guard(this, [this] {
            if (panel_->Selected() == nullptr) return;
            // The copy is shifted by 10,10 scheme units so that it does not lie exactly over its
            // original.
            panel_->InsertCopy(panel_->Selected());
            panel_->MoveSelectedBy(10, 10);
            panel_->ApplyChange();
          }));
  connect(a.actReverse, &QAction::triggered, this, guard(this, [arrow] {
            if (arrow() != nullptr) arrow()->Reverse();
          }));
  connect(a.actFlipVertical, &QAction::triggered, this, guard(this, [arrow] {
            if (arrow() != nullptr) arrow()->FlipVertical();
          }));
  connect(a.actFlipHorizontal, &QAction::triggered, this, guard(this, [arrow] {
            if (arrow() != nullptr) arrow()->FlipHorizontal();
          }));
}

// The painter is built from the form's font and palette only to draw the template icons.
void TSchemeForm::createMenus() {
  const TSchemePainter painter(font(), palette());
  popupCurves_ = new QMenu(this);
  popupCurves_->setObjectName(QStringLiteral("PopupCurves"));
  QMenu* sub = nullptr;
  const char* subName = nullptr;
  for (const TTrajectoryTemplate& t : trajectoryTemplates()) {
    // A new submenu opens whenever a template's menu name differs from the previous one, so
    // templates of one menu must be adjacent in trajectoryTemplates(): a name that comes back
    // later opens a second submenu with the same caption. The null test comes first so that no
    // string_view is ever built from a null subName.
    if (sub == nullptr || std::string_view(subName) != t.menu) {
      sub = popupCurves_->addMenu(QString::fromUtf8(t.menu));
      subName = t.menu;
    }
    // The items show only an icon; the template's tag is stored as the action's data and is also
    // captured by the lambda.
    QAction* item = sub->addAction(templateIcon(t, painter), QString());
    item->setData(t.tag);
    const int tag = t.tag;
    connect(item, &QAction::triggered, this, guard(this, [this, tag] { createTrajectory(tag); }));
  }
  QAction* label = popupCurves_->addAction(QStringLiteral("Ярлычок"));
  label->setData(kLabelTemplateTag);
  connect(label, &QAction::triggered, this, guard(this, [this] { createTrajectory(kLabelTemplateTag); }));

  objPopup_ = new QMenu(this);
  objPopup_->setObjectName(QStringLiteral("ObjPopup"));
  for (const TPictogramEntry& entry : pictogramMenu()) {
    QAction* item = objPopup_->addAction(pictogramIcon(entry.index), QString::fromUtf8(entry.caption));
    item->setData(entry.index);
    const int index = entry.index;
    connect(item, &QAction::triggered, this, guard(this, [this, index] { createPictogram(index); }));
  }

  schemePopup_ = new QMenu(this);
  schemePopup_->setObjectName(QStringLiteral("SchemePopup"));
  const auto& a = actions_;
  schemePopup_->addActions({a.actInsertPoint, a.actDeletePoint});
  schemePopup_->addSeparator();
  schemePopup_->addActions({a.actCurveToFront, a.actCurveToEnd, a.actInsertCopy});
  schemePopup_->addSeparator();
  schemePopup_->addActions({a.actReverse, a.actFlipVertical, a.actFlipHorizontal});
  schemePopup_->addSeparator();
  QAction* remove = schemePopup_->addAction(QStringLiteral("Удалить объект"));
  remove->setToolTip(QStringLiteral("Удалить траекторию/ярлычок"));
  connect(remove, &QAction::triggered, a.actMinusCurve, &QAction::trigger);
  QMenu* rotate = schemePopup_->addMenu(QStringLiteral("Повернуть фон"));
  // Tags 1 to 3 give turns of 90, 180 and 270 degrees.
  for (int tag = 1; tag <= 3; ++tag) {
    QAction* item = rotate->addAction(QStringLiteral("Повернуть фон на %1").arg(tag * 90));
    item->setData(tag);
    connect(item, &QAction::triggered, this, guard(this, [this, tag] { panel_->RotateBackground(tag * 90); }));
  }
  panel_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The panel takes the focus and the actions are refreshed before the popup opens, since the
  // panel's actions are shown only while the window is active and the panel has the focus.
  connect(panel_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    panel_->setFocus();
    updateActions();
    schemePopup_->exec(panel_->mapToGlobal(at));
  });

  connect(actions_.actPlusCurve, &QAction::triggered, this, [this] {
    QWidget* button = buttons_->widgetForAction(actions_.actPlusCurve);
    // The popup opens just under the toolbar button; the cursor position is used only when the
    // toolbar has no widget for the action.
    popupCurves_->popup(button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
  });
  connect(actions_.actAddObj, &QAction::triggered, this, [this] {
    QWidget* button = buttons_->widgetForAction(actions_.actAddObj);
    objPopup_->popup(button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
  });
}

// Builds three pages: nothing selected, a phase shown, and a direction with its object's boxes;
// refreshPages chooses among them with setCurrentWidget, not by index.
QWidget* TSchemeForm::createPropertyPages() {
  pages_ = new QStackedWidget;
  pages_->setObjectName(QStringLiteral("PageControl1"));

  tsNone_ = new QLabel(QStringLiteral("Ничего не выделено"));
  tsNone_->setObjectName(QStringLiteral("tsNone"));

  tsPhase_ = new QWidget;
  tsPhase_->setObjectName(QStringLiteral("tsPhase"));
  auto* phaseLayout = new QVBoxLayout(tsPhase_);
  phaseLayout->addWidget(new QLabel(QStringLiteral("Выделена фаза")));
  stPhase_ = new QLabel;
  stPhase_->setObjectName(QStringLiteral("stPhase"));
  phaseLayout->addWidget(stPhase_);
  phaseLayout->addStretch();

  tsTrend_ = new QWidget;
  tsTrend_->setObjectName(QStringLiteral("tsTrend"));
  auto* trendLayout = new QVBoxLayout(tsTrend_);
  trendLayout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("Выделено направление"));
  stTrend_ = new QLabel;
  stTrend_->setObjectName(QStringLiteral("stTrend"));
  auto* head = new QHBoxLayout;
  head->addWidget(caption);
  head->addWidget(stTrend_, 1);
  trendLayout->addLayout(head);

  const auto box = [](const char* name, std::initializer_list<std::pair<const char*, QSpinBox*>> rows) {
    auto* group = new QGroupBox;
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QGridLayout(group);
    int r = 0;
    for (const auto& [text, spinBox] : rows) {
      auto* label = new QLabel(QString::fromUtf8(text));
      layout->addWidget(label, r / 2, (r % 2) * 2);
      layout->addWidget(spinBox, r / 2, (r % 2) * 2 + 1);
      ++r;
    }
    return group;
  };
  // Coordinates take the signed 16-bit range, sizes and radius its non-negative half.
  seCurveX_ = spin("seCurveX", -32768, 32767);
  seCurveY_ = spin("seCurveY", -32768, 32767);
  seWidth_ = spin("seWidth", 0, 32767);
  seHeight_ = spin("seHeight", 0, 32767);
  gbArrow_ = box("gbArrow", {{"X", seCurveX_}, {"Y", seCurveY_}, {"Ширина", seWidth_}, {"Высота", seHeight_}});
  sePointX_ = spin("sePointX", -32768, 32767);
  sePointY_ = spin("sePointY", -32768, 32767);
  sePointR_ = spin("sePointR", 0, 32767);
  gbPoint_ = box("gbPoint", {{"X", sePointX_}, {"Y", sePointY_}, {"Радиус", sePointR_}});
  seAngle_ = spin("seAngle", 0, 360);
  seAddress_ = spin("seAddress", 1, 7);
  gbImage_ = box("gbImage", {{"Угол ", seAngle_}, {"Адрес ", seAddress_}});
  gbImage_->setTitle(QStringLiteral(" Значок  "));
  // findChildren returns the box's labels in creation order, so the last one is the address
  // caption made after the angle's; refreshPages hides it together with its box.
  lblAddress_ = gbImage_->findChildren<QLabel*>().last();
  trendLayout->addWidget(gbArrow_);
  trendLayout->addWidget(gbPoint_);
  trendLayout->addWidget(gbImage_);
  trendLayout->addStretch();

  pages_->addWidget(tsNone_);
  pages_->addWidget(tsPhase_);
  pages_->addWidget(tsTrend_);

  // Each edit repaints the panel and marks the project modified.
  const auto edit = [this](QSpinBox* box, auto apply) {
    // refreshing_ is set while refreshPages writes values into these boxes, so the signals those
    // writes fire are dropped here and do not write back into the object.
    connect(box, &QSpinBox::valueChanged, this, [this, apply](int value) {
      if (refreshing_) return;
      guarded(this, [&] {
        TvxSchemeObject* object = panel_->Selected();
        if (object == nullptr) return;
        // After the change, the object's relative bounds are updated in the model, the panel is
        // redrawn through a Begin/EndUpdate pair, the pages reread the object, and the conflicts
        // are recounted because moved geometry can change which trajectories cross.
        apply(*object, value);
        if (scheme() != nullptr) scheme()->UpdateRelBounds(*object);
        panel_->BeginUpdate();
        panel_->EndUpdate();
        refreshPages();
        refreshConflicts();
        modified();
      });
    });
  };
  // The object moves by the difference and keeps its width: left 30 with 50 typed gives an offset
  // of 20, so left and right both grow by 20.
  edit(seCurveX_, [](TvxSchemeObject& o, int v) { o.SetBounds(o.GetBounds().offset(v - o.GetBounds().left, 0)); });
  edit(seCurveY_, [](TvxSchemeObject& o, int v) { o.SetBounds(o.GetBounds().offset(0, v - o.GetBounds().top)); });
  // Width and height move only the right or bottom edge; the left and top stay where they are.
  edit(seWidth_, [](TvxSchemeObject& o, int v) {
    SchemeRect b = o.GetBounds();
    b.right = b.left + v;
    o.SetBounds(b);
  });
  edit(seHeight_, [](TvxSchemeObject& o, int v) {
    SchemeRect b = o.GetBounds();
    b.bottom = b.top + v;
    o.SetBounds(b);
  });
  // Point edits apply to the arrow's current point only; for any other object, or an arrow with no
  // current point, they do nothing.
  const auto point = [](TvxSchemeObject& o) {
    auto* arrow = dynamic_cast<TvxArrow*>(&o);
    return arrow != nullptr ? arrow->Points().CurrentPoint() : nullptr;
  };
  edit(sePointX_, [point](TvxSchemeObject& o, int v) {
    if (TvxArrowPoint* p = point(o)) p->SetX(v);
  });
  edit(sePointY_, [point](TvxSchemeObject& o, int v) {
    if (TvxArrowPoint* p = point(o)) p->SetY(v);
  });
  edit(sePointR_, [point](TvxSchemeObject& o, int v) {
    if (TvxArrowPoint* p = point(o)) p->SetRadius(v);
  });
  edit(seAngle_, [](TvxSchemeObject& o, int v) {
    if (auto* image = dynamic_cast<TvxImage*>(&o)) image->SetAngle(static_cast<float>(v));
  });
  edit(seAddress_, [](TvxSchemeObject& o, int v) {
    if (auto* image = dynamic_cast<TvxImage*>(&o)) image->SetAddress(static_cast<std::uint8_t>(v));
  });
  return pages_;
}

void TSchemeForm::createLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  buttons_ = new QToolBar(this);
  buttons_->setObjectName(QStringLiteral("BtnsPanel"));
  buttons_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto& a = actions_;
  buttons_->addActions({a.actSchemeEdit, a.actLoadScheme, a.actClearScheme, a.actPlusCurve, a.actMinusCurve,
                        a.actAddObj, a.actDelObj, a.actHideScheme});
  root->addWidget(buttons_);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  QSplitter* splitter = splitter_;
  editorArea_ = new QWidget;
  editorArea_->setObjectName(QStringLiteral("Panel1"));
  auto* left = new QVBoxLayout(editorArea_);
  left->setContentsMargins(0, 0, 0, 0);
  // The tree takes three parts of the column's spare height and the conflicts box one part; the
  // property pages keep their natural height.
  left->addWidget(tree_, 3);
  left->addWidget(createPropertyPages());
  conflictsBox_ = new QGroupBox(QStringLiteral("Конфликты направлений"));
  conflictsBox_->setObjectName(QStringLiteral("gbConflicts"));
  auto* conflictsLayout = new QVBoxLayout(conflictsBox_);
  conflicts_ = new QListWidget;
  conflicts_->setObjectName(QStringLiteral("lbConflicts"));
  conflicts_->setToolTip(QStringLiteral("Направления, траектории которых пересекаются. Отмеченная пара разрешена "
                                        "(например, поворот налево с пропуском встречных) и не даёт предупреждения."));
  conflictsLayout->addWidget(conflicts_);
  left->addWidget(conflictsBox_, 1);
  connect(conflicts_, &QListWidget::currentRowChanged, this, [this] { guarded(this, [&] { conflictChosen(); }); });
  // The two rows of the pair come from the data roles set in refreshConflicts. Refreshes of the
  // list run under refreshing_, so only the user's tick reaches SetAllowed.
  connect(conflicts_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (refreshing_ || scheme() == nullptr) return;
    scheme()->SetAllowed(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt(),
                         item->checkState() == Qt::Checked);
    modified();
  });

  auto* right = new QWidget;
  right->setObjectName(QStringLiteral("Panel3"));
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(panel_);
  splitter->addWidget(editorArea_);
  splitter->addWidget(right);
  // Only the scheme side grows with the window; the editor column keeps its width, starting at 250
  // against 500.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({250, 500});
  root->addWidget(splitter, 1);
}

// --- The project ---------------------------------------------------------

void TSchemeForm::setProject(TProject* project) {
  // Setting the same project again leaves the subscriptions and views as they are.
  if (project == project_) return;
  // The old model is unsubscribed before project_ changes, because scheme() reads project_ to find
  // the model.
  if (project_ != nullptr) project_->Scheme().Unsubscribe(*this);
  project_ = project;
  TSchemeModel* model = scheme();
  panel_->setScheme(model);
  tree_->setScheme(model);
  if (model != nullptr) model->Subscribe(*this);
  knownRows_.clear();
  if (model != nullptr) {
    // knownRows_ records the row identities at this point, so refresh can later tell which rows
    // are new.
    for (int r = 0; r < model->RowCount(); ++r) knownRows_.push_back(model->RowId(r));
  }
  tree_->rebuild();
  refreshConflicts();
  refreshPages();
  updateActions();
}

// Null while no project is set; nearly every handler returns early on that.
TSchemeModel* TSchemeForm::scheme() const { return project_ != nullptr ? &project_->Scheme() : nullptr; }

// -1 when no tree node has the focus; any focused node, whether a row, an object or a point, gives
// its row.
int TSchemeForm::focusedRow() const { return tree_->hasFocusedNode() ? tree_->focusedNode().row : -1; }

void TSchemeForm::modified() {
  updateActions();
  emit changed();
}

// Drops the shown phase, the selection and the tree focus, so the pages fall back to the empty
// one.
void TSchemeForm::clearScheme() {
  shownPhase_ = nullptr;
  panel_->Select(nullptr);
  tree_->focusNode({});
  if (scheme() != nullptr) {
    // Nothing looked at: every direction in silver.
    panel_->BeginUpdate();
    scheme()->ColourAllInactive();
    panel_->EndUpdate();
  }
  tree_->refreshLooks();
  refreshConflicts();
  refreshPages();
  updateActions();
}

void TSchemeForm::refresh() {
  TSchemeModel* model = scheme();
  if (model == nullptr) return;
  // firstNew is the first row whose identity was not known before: with known rows {A,B} and now
  // {A,C,B}, it is 1. Removing B gives {A}, which counts as changed but leaves firstNew at -1.
  std::vector<const void*> rows;
  int firstNew = -1;
  for (int r = 0; r < model->RowCount(); ++r) {
    rows.push_back(model->RowId(r));
    if (firstNew < 0 && std::find(knownRows_.begin(), knownRows_.end(), model->RowId(r)) == knownRows_.end()) {
      firstNew = r;
    }
  }
  const bool rowsChanged = rows != knownRows_;
  knownRows_ = std::move(rows);
  // Tree rows are rebuilt with the panel's current selection marked.
  tree_->setSelectedObject(panel_->Selected());
  tree_->rebuild();
  // A new group's first direction takes the focus.
  if (rowsChanged && firstNew >= 0 && !knownRows_.empty() && firstNew < model->RowCount()) {
    panel_->Select(nullptr);
    tree_->focusNode({firstNew});
  }
  // A shown phase keeps its own colouring; only without one are the rows coloured by the tree
  // focus.
  if (shownPhase_ == nullptr) applyFocusColouring();
  refreshConflicts();
  refreshPages();
  updateActions();
}

void TSchemeForm::ObjectRemoving(TvxSchemeObject&) {}

void TSchemeForm::SchemeChanged() {
  // Groups came or went, or the project was read: the phase shown may be gone.
  shownPhase_ = nullptr;
  // The refresh is skipped while the form is updating itself.
  if (!refreshing_) guarded(this, [this] { refresh(); });
}

// Forgets a model that is being destroyed without unsubscribing from it, and empties the tree.
void TSchemeForm::SchemeGone() {
  project_ = nullptr;
  tree_->setScheme(nullptr);
  tree_->rebuild();
  knownRows_.clear();
}

// --- Editing -------------------------------------------------------------

void TSchemeForm::createTrajectory(int tag) {
  // New objects go into the focused row; with no focused row, nothing is created.
  const int row = focusedRow();
  if (row < 0 || scheme() == nullptr) return;
  TvxSchemeObject* added = nullptr;
  panel_->BeginUpdate();
  // A label takes its row's name as text and is added at place 0 of the row; an arrow is added at
  // the row's default place.
  if (tag == kLabelTemplateTag) {
    auto label = std::make_unique<TvxTrendLabel>();
    label->SetText(scheme()->RowName(row));
    added = &panel_->AddObject(std::move(label), row, 0);
  } else if (const TTrajectoryTemplate* t = trajectoryTemplate(tag)) {
    auto arrow = std::make_unique<TvxArrow>();
    for (const TTemplatePoint& p : t->points) arrow->Points().Add(p.x, p.y, p.radius);
    arrow->Points().SetLineColor(kActiveLineColor);
    arrow->Points().SetEndArrowhead(true);
    arrow->Points().SetStartArrowhead(t->startArrowhead);
    added = &panel_->AddObject(std::move(arrow), row);
  }
  // An unknown tag adds nothing, but EndUpdate still closes the update begun above before the
  // early return.
  if (added != nullptr) panel_->Select(added);
  panel_->EndUpdate();
  if (added == nullptr) return;
  schemeEdited(added);
  // The panel takes the focus so its keys and actions work on the new object at once.
  panel_->setFocus();
}

void TSchemeForm::createPictogram(int index) {
  const int row = focusedRow();
  if (row < 0 || scheme() == nullptr) return;
  auto image = std::make_unique<TvxImage>();
  image->SetPictogram(index);
  panel_->BeginUpdate();
  TvxSchemeObject& added = panel_->AddObject(std::move(image), row, 0);
  panel_->Select(&added);
  panel_->EndUpdate();
  schemeEdited(&added);
  panel_->setFocus();
}

void TSchemeForm::deleteFocusedObject() {
  const TSchemeNode node = tree_->focusedNode();
  // Level 0 is a row node, which has no object to delete.
  if (node.level() < 1 || scheme() == nullptr) return;
  // The next object of the row takes the focus, else the previous, else the row.
  const auto objects = scheme()->RowObjects(node.row);
  const int place = scheme()->PlaceInRow(node.object);
  TSchemeNode next{node.row};
  if (place + 1 < static_cast<int>(objects.size())) {
    next.object = objects[static_cast<std::size_t>(place + 1)];
  } else if (place > 0) {
    next.object = objects[static_cast<std::size_t>(place - 1)];
  }
  // refreshing_ is held around the delete so the changed and selection signals it may fire are
  // ignored by schemeEdited and panelSelectionChanged, and the form then sets the tree, selection
  // and pages once.
  refreshing_ = true;
  panel_->DeleteObject(node.object);
  refreshing_ = false;
  tree_->rebuild();
  tree_->focusNode(next);
  panel_->Select(next.object);
  nodeFocused(next);
  refreshConflicts();
  modified();
}

// Makes the tree follow the panel after an edit, focusing the selected object and, for an arrow,
// its current point by index.
void TSchemeForm::schemeEdited(TvxSchemeObject*) {
  TvxSchemeObject* selected = panel_->Selected();
  tree_->setSelectedObject(selected);
  tree_->rebuild();
  if (selected != nullptr && scheme() != nullptr) {
    TSchemeNode node{scheme()->RowOf(selected), selected};
    if (const auto* arrow = dynamic_cast<const TvxArrow*>(selected); arrow != nullptr && arrow->Points().CurrentPoint()) {
      node.point = arrow->Points().CurrentPoint()->Index();
    }
    tree_->focusNode(node);
  }
  refreshConflicts();
  refreshPages();
  modified();
}

void TSchemeForm::panelSelectionChanged() {
  TvxSchemeObject* selected = panel_->Selected();
  tree_->setSelectedObject(selected);
  if (refreshing_ || scheme() == nullptr) return;
  // The tree is moved only when its focus differs from the panel's selection, so a selection made
  // from the tree in nodeFocused does not come back here. Choosing an object on the panel ends any
  // phase view.
  if (selected != nullptr && tree_->focusedNode().object != selected) {
    tree_->focusNode({scheme()->RowOf(selected), selected});
    shownPhase_ = nullptr;
    applyFocusColouring();
  }
  tree_->refreshLooks();
  refreshPages();
  updateActions();
}

void TSchemeForm::nodeFocused(const TSchemeNode& node) {
  // The panel is selected under refreshing_ so its selection signal does not move the tree focus
  // back.
  refreshing_ = true;
  panel_->Select(node.object);
  if (auto* arrow = dynamic_cast<TvxArrow*>(node.object); arrow != nullptr && node.point >= 0) {
    // A point index at or beyond the arrow's point count is ignored, leaving the current point as
    // it was.
    if (node.point < arrow->Points().Count()) arrow->Points().SetCurrentPoint(&arrow->Points().Items(node.point));
  }
  refreshing_ = false;
  shownPhase_ = nullptr;
  tree_->setSelectedObject(panel_->Selected());
  applyFocusColouring();
  tree_->refreshLooks();
  refreshPages();
  updateActions();
}

void TSchemeForm::applyFocusColouring() {
  if (scheme() == nullptr || !tree_->hasFocusedNode()) return;
  panel_->BeginUpdate();
  scheme()->ColourForRow(focusedRow());
  panel_->EndUpdate();
}

// A null phase returns to colouring by the tree focus; otherwise the selection is dropped and only
// the rows the phase opens are coloured.
void TSchemeForm::showPhase(const TPhase* phase) {
  if (scheme() == nullptr || project_ == nullptr) return;
  shownPhase_ = phase;
  if (phase == nullptr) {
    applyFocusColouring();
    refreshPages();
    return;
  }
  panel_->BeginUpdate();
  panel_->Select(nullptr);
  scheme()->ColourForOpenRows(phaseOpenRows(*project_, *phase));
  panel_->EndUpdate();
  tree_->refreshLooks();
  refreshPages();
}

void TSchemeForm::trajectoryDropped(TvxSchemeObject* object, int row, int place) {
  // A move that MoveToRow refuses leaves the tree, the focus and the modified state untouched.
  if (scheme() == nullptr || !scheme()->MoveToRow(object, row, place)) return;
  tree_->rebuild();
  const TSchemeNode node{row, object};
  tree_->focusNode(node);
  nodeFocused(node);
  refreshConflicts();
  modified();
}

// Either may be null: loadPicture then uses the platform dialog and starts from no folder, and
// remembers no folder.
void TSchemeForm::setPictureDialogs(TAppSettings* settings, TFileDialogs* dialogs) {
  settings_ = settings;
  dialogs_ = dialogs;
}

void TSchemeForm::loadPicture() {
  if (scheme() == nullptr) return;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Загрузить план перекрестка");
  request.folder = settings_ != nullptr ? QString::fromStdString(settings_->SchemeDir) : QString();
  request.filter = QStringLiteral("Рисунки (*.bmp *.jpg *.jpeg *.gif *.png *.emf *.wmf);;Все файлы (*)");
  TQtFileDialogs platform;
  // The platform dialog lives on the stack and is used only when no dialogs object was given.
  const QString path = (dialogs_ != nullptr ? *dialogs_ : static_cast<TFileDialogs&>(platform)).openFile(this, request);
  if (path.isEmpty()) return;
  // The chosen file's folder is remembered only when the DefLastSchemeDir setting asks for that.
  if (settings_ != nullptr && settings_->DefLastSchemeDir)
    settings_->SchemeDir = QFileInfo(path).absolutePath().toStdString();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    showError(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, file.errorString()), this);
    return;
  }
  // A picture that cannot be read throws with the text for the user and
  // leaves the background as it was.
  const TSchemeBackground background = BackgroundFromImageFile(file.readAll());
  // An empty result sets nothing and leaves the project unmodified.
  if (background.empty()) return;
  scheme()->SetBackground(background.bytes());
  modified();
}

void TSchemeForm::toggleEditor() {
  // The tree stays: it is how a direction is chosen. Its column narrows to
  // the tree and the window gives up that width at its left edge, so the
  // scheme keeps its place and size.
  const bool hide = pages_->isVisible();
  pages_->setVisible(!hide);
  conflictsBox_->setVisible(!hide);
  const QList<int> sizes = splitter_->sizes();
  // Geometry is adjusted only for a visible window that is neither maximised nor full screen and
  // has both splitter sides; otherwise only the boxes are shown or hidden and hiddenWidth_ is
  // kept.
  const bool placed = isVisible() && !isMaximized() && !isFullScreen() && sizes.size() == 2;
  if (placed && hide) {
    // Worked case: sizes {250,500} with a tree hint under 120 give treeWidth 120 and hiddenWidth_
    // 130; the column becomes 120 and the window's left edge moves right by 130, so the scheme
    // keeps its place and size on screen. Showing the editor again moves the edge back by 130 and
    // widens the column to 250.
    const int treeWidth = std::max(tree_->minimumSizeHint().width(), kNarrowTreeWidth);
    hiddenWidth_ = std::max(0, sizes[0] - treeWidth);
    splitter_->setSizes({sizes[0] - hiddenWidth_, sizes[1]});
    setGeometry(geometry().adjusted(hiddenWidth_, 0, 0, 0));
  } else if (placed) {
    setGeometry(geometry().adjusted(-hiddenWidth_, 0, 0, 0));
    splitter_->setSizes({sizes[0] + hiddenWidth_, sizes[1]});
    hiddenWidth_ = 0;
  }
  actions_.actSchemeEdit->setText(hide ? QStringLiteral("Показать редактор") : QStringLiteral("Скрыть редактор"));
  actions_.actSchemeEdit->setToolTip(actions_.actSchemeEdit->text());
}

void TSchemeForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The panel's actions exist only while this window is the active one.
  if (event->type() == QEvent::ActivationChange) updateActions();
}

// Mouse and key releases on the panel can change its current point without a changed signal, so
// the actions are recounted then; the event itself passes on unchanged.
bool TSchemeForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease))
    updateActions();
  return QWidget::eventFilter(watched, event);
}

// Right clicks outside the panel get the toolbar's actions; the panel has its own menu through
// customContextMenuRequested.
void TSchemeForm::contextMenuEvent(QContextMenuEvent* event) {
  updateActions();
  QMenu menu(this);
  menu.addActions(buttons_->actions());
  menu.exec(event->globalPos());
}

// --- Pages, actions, conflicts --------------------------------------------

QString TSchemeForm::currentPage() const { return pages_->currentWidget()->objectName(); }

// The previous refreshing_ value is restored at the end, not cleared, so a call from inside
// another refreshing section keeps that section's guard.
void TSchemeForm::refreshPages() {
  const bool was = refreshing_;
  refreshing_ = true;
  // A shown phase takes the page before any tree focus.
  if (shownPhase_ != nullptr) {
    stPhase_->setText(QString::fromStdString(shownPhase_->Caption()));
    pages_->setCurrentWidget(tsPhase_);
  } else if (!tree_->hasFocusedNode() || scheme() == nullptr) {
    pages_->setCurrentWidget(tsNone_);
  } else {
    const TSchemeNode node = tree_->focusedNode();
    stTrend_->setText(QString::fromStdString(scheme()->RowName(node.row)));
    TvxSchemeObject* object = panel_->Selected();
    gbArrow_->setVisible(object != nullptr);
    if (object != nullptr) {
      const char* kind = dynamic_cast<TvxArrow*>(object) != nullptr       ? "Траектория #%1"
                         : dynamic_cast<TvxTrendLabel*>(object) != nullptr ? "Ярлычок #%1"
                                                                           : "Светофорный объект #%1";
      // Numbers are 1-based: the first object of a row is shown as #1.
      gbArrow_->setTitle(QString::fromUtf8(kind).arg(scheme()->PlaceInRow(object) + 1));
      const SchemeRect b = object->GetBounds();
      seCurveX_->setValue(b.left);
      seCurveY_->setValue(b.top);
      seWidth_->setValue(b.width());
      seHeight_->setValue(b.height());
    }
    const auto* arrow = dynamic_cast<const TvxArrow*>(object);
    const TvxArrowPoint* point = arrow != nullptr ? arrow->Points().CurrentPoint() : nullptr;
    gbPoint_->setVisible(point != nullptr);
    if (point != nullptr) {
      gbPoint_->setTitle(QStringLiteral("Точка #%1").arg(point->Index() + 1));
      sePointX_->setValue(point->X());
      sePointY_->setValue(point->Y());
      sePointR_->setValue(point->Radius());
    }
    const auto* image = dynamic_cast<const TvxImage*>(object);
    gbImage_->setVisible(image != nullptr);
    if (image != nullptr) {
      seAngle_->setValue(static_cast<int>(image->Angle()));
      seAddress_->setValue(image->Address());
      // Addresses matter only to signals that have them.
      const bool smart = project_ != nullptr && project_->HasOption(poSmartSO);
      seAddress_->setVisible(smart);
      lblAddress_->setVisible(smart);
    }
    pages_->setCurrentWidget(tsTrend_);
  }
  refreshing_ = was;
}

// Toolbar actions follow the tree focus; the panel's actions follow the window's activity, the
// panel's focus and its selection.
void TSchemeForm::updateActions() {
  const TSchemeNode node = tree_->focusedNode();
  const bool focused = tree_->hasFocusedNode();
  const auto& a = actions_;
  a.actPlusCurve->setEnabled(focused);
  a.actAddObj->setEnabled(focused);
  a.actMinusCurve->setEnabled(focused && node.level() >= 1);
  a.actDelObj->setEnabled(focused && node.level() >= 1);
  const auto* arrow = dynamic_cast<const TvxArrow*>(panel_->Selected());
  const bool active = isActiveWindow();
  const bool point = active && arrow != nullptr && arrow->Points().CurrentPoint() != nullptr;
  const bool selected = active && focusWidget() == panel_ && panel_->Selected() != nullptr;
  // The panel's actions are hidden as well as disabled, so the panel's popup lists only those that
  // apply.
  const auto offer = [](QAction* action, bool on) {
    action->setVisible(on);
    action->setEnabled(on);
  };
  offer(a.actInsertPoint, point);
  // Deleting a point needs more than two points, so an arrow always keeps at least two; arrow is
  // non-null here because point is true only for an arrow.
  offer(a.actDeletePoint, point && arrow->Points().Count() > 2);
  for (QAction* action : {a.actCurveToFront, a.actCurveToEnd, a.actInsertCopy}) offer(action, selected);
  for (QAction* action : {a.actReverse, a.actFlipVertical, a.actFlipHorizontal}) offer(action, point);
}

// Rebuilds the list under refreshing_, so the check states set here do not reach the itemChanged
// handler that writes SetAllowed.
void TSchemeForm::refreshConflicts() {
  const bool was = refreshing_;
  refreshing_ = true;
  conflicts_->clear();
  if (TSchemeModel* model = scheme()) {
    for (const SchemeGroupPair& pair : model->Conflicts()) {
      auto* item = new QListWidgetItem(QString::fromStdString(model->RowName(pair.first) + " × " +
                                                              model->RowName(pair.second)),
                                       conflicts_);
      // Each item carries its two rows in UserRole and UserRole+1, where conflictChosen and the
      // itemChanged handler read them.
      item->setData(Qt::UserRole, pair.first);
      item->setData(Qt::UserRole + 1, pair.second);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(model->IsAllowed(pair.first, pair.second) ? Qt::Checked : Qt::Unchecked);
      item->setToolTip(QStringLiteral("Отметьте, если одновременное движение разрешено"));
    }
  }
  refreshing_ = was;
}

void TSchemeForm::conflictChosen() {
  QListWidgetItem* item = conflicts_->currentItem();
  if (refreshing_ || item == nullptr || scheme() == nullptr) return;
  // The pair in green over the others in silver.
  std::vector<bool> pair(static_cast<std::size_t>(scheme()->RowCount()), false);
  for (const int role : {int(Qt::UserRole), int(Qt::UserRole) + 1}) {
    const int row = item->data(role).toInt();
    if (row >= 0 && row < scheme()->RowCount()) pair[static_cast<std::size_t>(row)] = true;
  }
  panel_->BeginUpdate();
  panel_->Select(nullptr);
  scheme()->ColourRows(pair, false);
  panel_->EndUpdate();
  tree_->refreshLooks();
}

// --- Pictures ------------------------------------------------------------

QImage TSchemeForm::picture() const {
  // Renders the panel into a 200 by 200 white RGB32 image.
  QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  panel_->PaintTo(painter, image.rect(), false);
  return image;
}

// Renders the whole scheme with every direction inactive and no selection, then restores the
// selection; showPhase(shownPhase_) restores the phase or focus colouring the window showed.
// Without a project, the result is an empty vector.
std::vector<std::uint8_t> TSchemeForm::renderSchemePicture() {
  if (scheme() == nullptr) return {};
  TvxSchemeObject* selected = panel_->Selected();
  panel_->BeginUpdate();
  panel_->Select(nullptr);
  scheme()->ColourAllInactive();
  const QImage image = picture();
  panel_->Select(selected);
  panel_->EndUpdate();
  showPhase(shownPhase_);
  return encodeGif(image);
}

std::vector<std::uint8_t> TSchemeForm::renderPhasePicture(int number) {
  if (scheme() == nullptr || project_ == nullptr) return {};
  const TPhaseStg& phases = project_->Phases();
  // The four lists are searched in this order; the inner loop stops at the first phase with the
  // number, so a number found in an earlier list wins. No match gives an empty vector.
  const TPhase* phase = nullptr;
  for (const TPhaseList* list : {&phases.WorkPhases(), &phases.SpecialPhases(), &phases.Call1Phases(),
                                 &phases.Call2Phases()}) {
    for (int p = 0; p < list->Count() && phase == nullptr; ++p) {
      if (list->Item(p)->Number() == number) phase = list->Item(p);
    }
  }
  if (phase == nullptr) return {};
  TvxSchemeObject* selected = panel_->Selected();
  panel_->BeginUpdate();
  panel_->Select(nullptr);
  scheme()->ColourForOpenRows(phaseOpenRows(*project_, *phase));
  QImage image = picture();
  panel_->Select(selected);
  panel_->EndUpdate();
  showPhase(shownPhase_);
  // Only yellow-flashing and off phases get a caption over the picture.
  const QString overlay = phase->PhaseType() == ptYellowFlashing ? QStringLiteral("ЖМ (желтое мигание)")
                          : phase->PhaseType() == ptOff         ? QStringLiteral("ОС (отключенное состояние)")
                                                                : QString();
  if (!overlay.isEmpty()) {
    QPainter painter(&image);
    // Plain pixels keep the caption's colour in the GIF.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Placed by the extent in the default font, written in the caption's.
    const QSize extent = QFontMetrics(painter.font()).size(Qt::TextSingleLine, overlay);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(22);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(kOverlayColour);
    painter.drawText(QPoint((kPictureSide - extent.width()) / 2 - 9,
                            (kPictureSide - extent.height()) / 2 - 5 + QFontMetrics(font).ascent()),
                     overlay);
  }
  return encodeGif(image);
}

}  // namespace lir::gui
