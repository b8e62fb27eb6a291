#include "gui/model/adaptive/AdaptiveFrame.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/model/adaptive/AdaptiveDelegate.h"
#include "gui/model/adaptive/AdaptiveTreeModel.h"

namespace lir::gui {

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TAdaptiveFrame::TAdaptiveFrame(TPageHost& host, QWidget* parent)
    : TEditorPage(TNavigationPage::Adaptive, host, parent),
      model_(new TAdaptiveTreeModel(host.project(), this)),
      algorithms_(new QListWidget),
      paramCaption_(new QLabel),
      param_(new TNumberSpinBox),
      tree_(new QTreeView) {
  tree_->setObjectName(QStringLiteral("vtDetectors"));
  tree_->setModel(model_);
  tree_->setItemDelegate(new TAdaptiveDelegate(tree_));
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree_->setAllColumnsShowFocus(true);
  tree_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  tree_->setDragEnabled(true);
  tree_->setAcceptDrops(true);
  tree_->setDropIndicatorShown(true);
  tree_->setDragDropMode(QAbstractItemView::DragDrop);
  tree_->setDefaultDropAction(Qt::CopyAction);
  tree_->setColumnHidden(TAdaptiveTreeModel::kCrewTimeColumn, true);
  tree_->header()->setStretchLastSection(true);
  connect(tree_, &QAbstractItemView::activated, this, guard(this, &TAdaptiveFrame::activateCell));
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, guard(this, [this] {
    if (!showing_) selectionMoved();
  }));
  connect(model_, &TAdaptiveTreeModel::edited, this, guard(this, [this] {
    showAlgorithms();
    changed();
  }));
  connect(model_, &TAdaptiveTreeModel::detectorRebound, this,
          guard(this, [this](const TDetector* detector) { applied(detector, TAdaptiveTreeModel::kNoRow); }));

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(createLeftPanel());
  layout->addWidget(tree_, 1);

  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  setCurrentAlgorithm(aaGapSearch);
}

TAdaptiveSettings& TAdaptiveFrame::settings() const { return project().Adaptive(); }

QWidget* TAdaptiveFrame::createLeftPanel() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("Аглоритм"));
  caption->setObjectName(QStringLiteral("lblAlgorithms"));
  column->addWidget(caption);
  algorithms_->setObjectName(QStringLiteral("vtAlgorithms"));
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) algorithms_->addItem(text(AdaptiveAlgorithmInfo(a).Name));
  algorithms_->setMaximumHeight(algorithms_->sizeHintForRow(0) * (kAdaptiveAlgorithmCount + 1));
  connect(algorithms_, &QListWidget::currentRowChanged, this, guard(this, [this](int row) {
    if (!showing_ && row >= 0) setCurrentAlgorithm(row);
  }));
  column->addWidget(algorithms_);

  auto* params = new QGroupBox(QStringLiteral("Параметры алгоритма"));
  params->setObjectName(QStringLiteral("grpParams"));
  auto* paramRow = new QHBoxLayout(params);
  paramCaption_->setObjectName(QStringLiteral("lblParam"));
  param_->setObjectName(QStringLiteral("intParam"));
  paramRow->addWidget(paramCaption_);
  paramRow->addWidget(param_);
  paramRow->addStretch(1);
  connect(param_, &QSpinBox::valueChanged, this, guard(this, [this](int value) {
    if (!showing_ && settings().SetAlgParam(currentAlgorithm(), value)) changed();
  }));
  column->addWidget(params);
  column->addWidget(createGroupsPanel());
  column->addStretch(1);
  return panel;
}

QCheckBox* TAdaptiveFrame::addMicrocycleBox(const char* name, const char* caption, bool swapWhenTicked) {
  auto* box = new QCheckBox(QString::fromUtf8(caption));
  box->setObjectName(QString::fromLatin1(name));
  connect(box, &QCheckBox::clicked, this, guard(this, [this, box, swapWhenTicked] { clickMicrocycle(box, swapWhenTicked); }));
  return box;
}

QWidget* TAdaptiveFrame::createGroupsPanel() {
  auto* panel = new QGroupBox(QStringLiteral("АСС-УД (г. Омск)"));
  panel->setObjectName(QStringLiteral("grpDetectorGroups"));
  auto* grid = new QGridLayout(panel);
  useGroup1_ = new QCheckBox(QStringLiteral("Используются датчики 1..8"));
  useGroup1_->setObjectName(QStringLiteral("cbUseDetect1"));
  useGroup2_ = new QCheckBox(QStringLiteral("Используются датчики 9..16"));
  useGroup2_->setObjectName(QStringLiteral("cbUseDetect2"));
  // Detectors 1..8 in microcycle 6 and 9..16 in 7, unless swapped.
  group1Mc6_ = addMicrocycleBox("cb16", "6", false);
  group1Mc7_ = addMicrocycleBox("cb17", "7", true);
  group2Mc6_ = addMicrocycleBox("cb26", "6", true);
  group2Mc7_ = addMicrocycleBox("cb27", "7", false);
  connect(useGroup1_, &QCheckBox::clicked, this, guard(this, [this](bool on) {
    if (settings().SetUseDetectors1to8(on)) changed();
    showGroups();
  }));
  connect(useGroup2_, &QCheckBox::clicked, this, guard(this, [this](bool on) {
    if (settings().SetUseDetectors9to16(on)) changed();
    showGroups();
  }));
  grid->addWidget(new QLabel(QStringLiteral("Микроцикл")), 0, 1, 1, 2);
  grid->addWidget(useGroup1_, 1, 0);
  grid->addWidget(group1Mc6_, 1, 1);
  grid->addWidget(group1Mc7_, 1, 2);
  grid->addWidget(useGroup2_, 2, 0);
  grid->addWidget(group2Mc6_, 2, 1);
  grid->addWidget(group2Mc7_, 2, 2);
  return panel;
}

void TAdaptiveFrame::clickMicrocycle(QCheckBox* box, bool swapWhenTicked) {
  // Every box shows the one swap state; the clicked one decides it.
  if (settings().SetMicrocycleSwap(box->isChecked() ? swapWhenTicked : !swapWhenTicked)) changed();
  showGroups();
}

void TAdaptiveFrame::showGroups() {
  const TAdaptiveSettings& s = settings();
  useGroup1_->setChecked(s.UseDetectors1to8());
  useGroup2_->setChecked(s.UseDetectors9to16());
  group1Mc6_->setChecked(!s.MicrocycleSwap());
  group1Mc7_->setChecked(s.MicrocycleSwap());
  group2Mc6_->setChecked(s.MicrocycleSwap());
  group2Mc7_->setChecked(!s.MicrocycleSwap());
  group1Mc6_->setEnabled(s.UseDetectors1to8());
  group1Mc7_->setEnabled(s.UseDetectors1to8());
  group2Mc6_->setEnabled(s.UseDetectors9to16());
  group2Mc7_->setEnabled(s.UseDetectors9to16());
}

void TAdaptiveFrame::showAlgorithms() {
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
    QListWidgetItem* item = algorithms_->item(a);
    QFont font = item->font();
    font.setBold(settings().AlgorithmUsed(a));
    item->setFont(font);
  }
}

void TAdaptiveFrame::showParam() {
  const int algorithm = currentAlgorithm();
  const TAdaptiveAlgorithmInfo& info = AdaptiveAlgorithmInfo(algorithm);
  const QScopedValueRollback showing(showing_, true);
  paramCaption_->setText(text(info.ParamCaption));
  param_->setRange(info.ParamMin, kAdaptiveParamMax);
  param_->setValue(settings().AlgParam(algorithm));
  param_->setReadOnly(!info.ParamEditable);
  param_->setButtonSymbols(info.ParamEditable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
  param_->setToolTip(text(info.ParamHint));
}

int TAdaptiveFrame::currentAlgorithm() const { return model_->algorithm(); }

void TAdaptiveFrame::setCurrentAlgorithm(int algorithm) {
  if (!IsAdaptiveAlgorithm(algorithm)) return;
  {
    const QScopedValueRollback showing(showing_, true);
    algorithms_->setCurrentRow(algorithm);
    model_->setAlgorithm(algorithm);
  }
  showParam();
  showGroups();
  showAlgorithms();
  reloadTree(nullptr, TAdaptiveTreeModel::kNoRow);
  selectionMoved();
}

TDetector* TAdaptiveFrame::selectedDetector() const { return model_->detectorOf(tree_->currentIndex()); }

void TAdaptiveFrame::reloadTree(const TDetector* detector, int rowNumber) {
  const QScopedValueRollback showing(showing_, true);
  model_->reload();
  tree_->expandAll();
  QModelIndex focus = detector != nullptr ? model_->detectorIndex(detector) : QModelIndex();
  if (!focus.isValid()) focus = model_->rowIndex(rowNumber);
  tree_->setCurrentIndex(focus);
  if (!focus.isValid()) tree_->selectionModel()->clearSelection();
  for (int column = 0; column < TAdaptiveTreeModel::kCommentColumn; ++column) tree_->resizeColumnToContents(column);
}

void TAdaptiveFrame::applied(const TDetector* focus, int rowNumber) {
  reloadTree(focus, rowNumber);
  showAlgorithms();
  changed();
  selectionMoved();
}

void TAdaptiveFrame::refresh() {
  const TDetector* detector = selectedDetector();
  const int row = model_->rowNumberOf(tree_->currentIndex());
  showParam();
  showGroups();
  showAlgorithms();
  reloadTree(detector, row);
  selectionMoved();
}

QWidget* TAdaptiveFrame::tableWidget() const { return tree_; }

bool TAdaptiveFrame::canAdd() const { return settings().CanAddDetector(); }

bool TAdaptiveFrame::canDelete() const { return tree_->currentIndex().isValid(); }

QString TAdaptiveFrame::addBlockedReason() const {
  return QStringLiteral("Достигнуто наибольшее число детекторов: %1").arg(TAdaptiveSettings::kMaxDetectors);
}

QString TAdaptiveFrame::deleteBlockedReason() const { return QStringLiteral("Выберите детектор, который нужно удалить"); }

void TAdaptiveFrame::addItem() {
  if (!canAdd()) return;
  const int row = model_->rowNumberOf(tree_->currentIndex());
  TDetector* detector = settings().AddDetector(currentAlgorithm(), row == TAdaptiveTreeModel::kNoRow ? -1 : row);
  if (detector != nullptr) applied(detector, TAdaptiveTreeModel::kNoRow);
}

void TAdaptiveFrame::deleteItem() {
  const QModelIndex current = tree_->currentIndex();
  const int row = model_->rowNumberOf(current);
  if (row == TAdaptiveTreeModel::kNoRow) return;
  if (TDetector* detector = model_->detectorOf(current)) {
    settings().DeleteDetector(*detector);
  } else {
    settings().DeleteRow(currentAlgorithm(), row);
  }
  // The row stays focused while detectors remain under it.
  applied(nullptr, row);
}

QMenu* TAdaptiveFrame::detectorPhaseMenu(TDetector& detector, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("pmDetectorPhase"));
  const int algorithm = detector.Algorithm();
  const auto offer = [&](const QString& caption, TDetectorPhase target) {
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setChecked(detector.Phase() == target);
    connect(action, &QAction::triggered, this, guard(this, [this, &detector, target] {
      if (settings().Detectors().IndexOf(&detector) < 0) return;
      if (settings().SetDetectorPhase(detector, target)) applied(&detector, TAdaptiveTreeModel::kNoRow);
    }));
    return action;
  };
  offer(QStringLiteral("[нет]"), {});
  menu->addSeparator();
  if (algorithm == aaCall) {
    const TLIRModel* model = project().FirstModel();
    offer(QStringLiteral("ТВП1"), TDetectorPhase::Call1())->setEnabled(model == nullptr || model->InputCount() > 0);
    offer(QStringLiteral("ТВП2"), TDetectorPhase::Call2())->setEnabled(project().Phases().Call2Phases().CallActive());
    menu->addSeparator();
  }
  bool offered = false;
  for (int number = 1; number <= TPhaseNumbers::kHighestGiven; ++number) {
    TPhase* phase = project().Phases().FindByNumber(number);
    if (phase == nullptr || !settings().OffersPhase(algorithm, *phase)) continue;
    offer(text(DetectorPhaseLabel(project().Phases(), number)), TDetectorPhase::Of(phase));
    offered = true;
  }
  if (!offered) menu->addAction(QString::fromUtf8(kNoFreePhase))->setEnabled(false);
  return menu;
}

QMenu* TAdaptiveFrame::rowPhaseMenu(int rowNumber, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("pmRowPhase"));
  const auto offer = [&](const QString& caption, TDetectorPhase target) {
    connect(menu->addAction(caption), &QAction::triggered, this, guard(this, [this, rowNumber, target] {
      if (settings().RebindPhaseNumber(rowNumber, target) > 0) applied(nullptr, target.Number());
    }));
  };
  offer(QStringLiteral("[Нет]"), {});
  for (int number = 1; number <= TPhaseNumbers::kHighestGiven; ++number) {
    if (TPhase* phase = project().Phases().FindByNumber(number)) {
      offer(text(DetectorPhaseLabel(project().Phases(), number)), TDetectorPhase::Of(phase));
    }
  }
  return menu;
}

void TAdaptiveFrame::activateCell(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (index.column() != TAdaptiveTreeModel::kPhaseColumn) {
    if (model_->flags(index) & Qt::ItemIsEditable) tree_->edit(index);
    return;
  }
  TDetector* detector = model_->detectorOf(index);
  QMenu* menu =
      detector != nullptr ? detectorPhaseMenu(*detector, this) : rowPhaseMenu(model_->rowNumberOf(index), this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QRect cell = tree_->visualRect(index);
  menu->popup(tree_->viewport()->mapToGlobal(cell.bottomLeft()));
}

void TAdaptiveFrame::moveAllDetectorsTo(int algorithm) {
  const bool moved = settings().SetAllAlgorithms(algorithm);
  setCurrentAlgorithm(algorithm);
  if (moved) changed();
}

bool TAdaptiveFrame::eventFilter(QObject* watched, QEvent* event) {
  // The key is released while Ctrl is held, wherever the focus is on the page.
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_1 || key->key() == Qt::Key_2)) {
      const int algorithm = key->key() == Qt::Key_1 ? aaGapSearch : aaGapSearchKeepCycle;
      guarded(this, [this, algorithm] { moveAllDetectorsTo(algorithm); });
      return true;
    }
  }
  return TEditorPage::eventFilter(watched, event);
}

}  // namespace lir::gui
