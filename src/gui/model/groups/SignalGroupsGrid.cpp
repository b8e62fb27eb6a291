#include "gui/model/groups/SignalGroupsGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/controllers/Controller.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/OutputChoice.h"
#include "gui/common/CellKeys.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/NumberSpinBox.h"

namespace lir::gui {

namespace {

// The times of the direction as the spin box found them, for Esc.
const char* const kSnapshotProperty = "lirTimesSnapshot";

QByteArray snapshotOf(const TTrend::TTimes& times) {
  return QByteArray(reinterpret_cast<const char*>(times.data()), static_cast<qsizetype>(times.size()));
}

TTrend::TTimes timesOf(const QByteArray& bytes) {
  TTrend::TTimes times{};
  for (std::size_t i = 0; i < times.size() && i < static_cast<std::size_t>(bytes.size()); ++i)
    times[i] = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]);
  return times;
}

}  // namespace

QWidget* TDurationDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
  const auto* model = qobject_cast<const TSignalGroupsModel*>(index.model());
  if (model == nullptr || !model->isTimeCell(index)) return nullptr;
  const TTrend& trend = *model->trendAt(index);
  auto* spin = new TNumberSpinBox(TNumberSpinBox::TUse::Cell, parent);
  spin->setObjectName(QStringLiteral("intDuration"));
  spin->setFrame(false);
  spin->setRange(0, 255);
  const bool univ = TSignalGroupsModel::isUnivTimeColumn(index.column());
  spin->setProperty(kSnapshotProperty, snapshotOf(univ ? trend.UnivTimes() : trend.Times()));
  const QPersistentModelIndex target(index);
  connect(spin, &QSpinBox::valueChanged, spin, guard(spin, [target](int value) {
    if (target.isValid()) const_cast<QAbstractItemModel*>(target.model())->setData(target, value, Qt::EditRole);
  }));
  return spin;
}

void TDurationDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void TDurationDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<TNumberSpinBox*>(editor)->takeTypedValue(), Qt::EditRole);
}

bool TDurationDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* spin = qobject_cast<QSpinBox*>(object);
  if (spin != nullptr && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    auto* model = view != nullptr ? qobject_cast<TSignalGroupsModel*>(view->model()) : nullptr;
    if (model != nullptr) {
      guarded(spin, [&] {
        model->restoreTimes(view->currentIndex(), timesOf(spin->property(kSnapshotProperty).toByteArray()));
      });
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

TSignalGroupsGrid::TSignalGroupsGrid(TProject& project, QWidget* parent)
    : QTableView(parent), model_(new TSignalGroupsModel(project, this)) {
  setObjectName(QStringLiteral("dgTrends"));
  setModel(model_);
  setItemDelegate(new TDurationDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click opens the spin box itself (activateCell); F2 as well.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  connect(this, &QAbstractItemView::clicked, this, guard(this, &TSignalGroupsGrid::activateCell));
  connect(model_, &TSignalGroupsModel::edited, this, &TSignalGroupsGrid::edited);
  layOut();
}

void TSignalGroupsGrid::reload() {
  const QModelIndex current = currentIndex();
  model_->reload();
  if (current.isValid() && current.row() < model_->rowCount() && current.column() < model_->columnCount())
    setCurrentIndex(model_->index(current.row(), current.column()));
  layOut();
}

void TSignalGroupsGrid::layOut() {
  clearSpans();
  const int columns = model_->columnCount();
  setSpan(TSignalGroupsModel::kCaptionRow, TSignalGroupsModel::kFirstSlotColumn, 1, kSlotCount);
  setSpan(TSignalGroupsModel::kCaptionRow, TSignalGroupsModel::kRedControlColumn, 1, 2);
  setSpan(TSignalGroupsModel::kCaptionRow, TSignalGroupsModel::kFirstTimeColumn, 1,
          TSignalGroupsModel::kTimeColumnCount);
  if (columns > TSignalGroupsModel::kFirstUnivTimeColumn)
    setSpan(TSignalGroupsModel::kCaptionRow, TSignalGroupsModel::kFirstUnivTimeColumn, 1,
            TSignalGroupsModel::kTimeColumnCount);

  // The tram lamps' columns are there only while the project has a tram.
  const bool tram = model_->hasTram();
  for (int slot = osTramLeft; slot < kSlotCount; ++slot)
    setColumnHidden(TSignalGroupsModel::kFirstSlotColumn + slot, !tram);

  // The given widths are the least; output names and captions may ask for more.
  resizeColumnsToContents();
  for (int column = 0; column < 5; ++column)
    setColumnWidth(column, std::max(columnWidth(column), kLeadingWidths[column]));
  for (int slot = osTramLeft; tram && slot < kSlotCount; ++slot) {
    const int column = TSignalGroupsModel::kFirstSlotColumn + slot;
    setColumnWidth(column, std::max(columnWidth(column), kTramSlotWidth));
  }
  const QVariant caption = model_->index(TSignalGroupsModel::kCaptionRow, TSignalGroupsModel::kRedControlColumn).data();
  const int controlWidth = std::max(kControlWidth, (fontMetrics().horizontalAdvance(caption.toString()) + 13) / 2);
  setColumnWidth(TSignalGroupsModel::kRedControlColumn, controlWidth);
  setColumnWidth(TSignalGroupsModel::kGreenControlColumn, controlWidth);
  for (int column = TSignalGroupsModel::kFirstTimeColumn; column < columns; ++column)
    setColumnWidth(column, kTimeWidth);
}

bool TSignalGroupsGrid::fillOutputsMenu(QMenu& menu, const QModelIndex& index) {
  if (!model_->isOutputCell(index)) return false;
  TProject& project = model_->project();
  const TTrend& trend = *model_->trendAt(index);
  const int slot = TSignalGroupsModel::slotOf(index.column());
  const int row = index.row();
  const auto& controllers = project.Controllers();
  for (int c = 0; c < controllers.Count(); ++c) {
    const TController& controller = *controllers.Items(c);
    QMenu* sub = menu.addMenu(
        QStringLiteral("%1. %2").arg(c + 1).arg(QString::fromStdString(controller.Model().Description())));
    for (int o = 0; o < controller.Outputs().Count(); ++o) {
      TControllerOutput* output = controller.Outputs().Items(o);
      QAction* action = sub->addAction(QString::fromStdString(output->ModelOutput().Name()));
      action->setCheckable(true);
      action->setChecked(trend.Output(slot) == output);
      action->setEnabled(OutputChoosable(trend, slot, *output, expert_));
      connect(action, &QAction::triggered, this, guard(this, [this, row, slot, output] { chooseOutput(row, slot, *output); }));
    }
  }
  return true;
}

void TSignalGroupsGrid::chooseOutput(int tableRow, int slot, TControllerOutput& output) {
  TProject& project = model_->project();
  const TTrend* trend = project.GridTrend(TSignalGroupsModel::gridRow(tableRow));
  if (trend == nullptr || trend->Output(slot) == &output) return;
  LinkChosenOutput(project, TSignalGroupsModel::gridRow(tableRow), slot, output);
  reload();
  emit edited();
}

void TSignalGroupsGrid::showOutputsMenu(const QModelIndex& index) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (!fillOutputsMenu(*menu, index)) {
    delete menu;
    return;
  }
  menu->popup(viewport()->mapToGlobal(visualRect(index).bottomLeft()));
}

void TSignalGroupsGrid::activateCell(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (model_->isOutputCell(index)) {
    showOutputsMenu(index);
  } else if (model_->isControlCell(index)) {
    model_->toggleControl(index);
  } else if (model_->isTimeCell(index)) {
    setCurrentIndex(index);
    edit(index);
  }
}

void TSignalGroupsGrid::keyPressEvent(QKeyEvent* event) {
  if (isCellActivationKey(*event) && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
    guarded(this, [this] { activateCell(currentIndex()); });
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace lir::gui
