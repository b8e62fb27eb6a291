#include "gui/model/groups/SmartSignalsPage.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "gui/common/CellKeys.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

namespace {

constexpr int kFlagColumnWidth = 26;

}  // namespace

TSmartSignalsGrid::TSmartSignalsGrid(TProject& project, QWidget* parent)
    : QTableView(parent), model_(new TSmartSignalsModel(project, this)) {
  setObjectName(QStringLiteral("dgSmartSO"));
  setModel(model_);
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QAbstractItemView::clicked, model_,
          guard(this, [model = model_](const QModelIndex& index) { model->toggle(index); }));
  reload();
}

void TSmartSignalsGrid::reload() {
  const QModelIndex current = currentIndex();
  model_->reload();
  if (current.isValid() && current.row() < model_->rowCount())
    setCurrentIndex(model_->index(current.row(), current.column()));
  resizeColumnsToContents();
  setColumnWidth(TSmartSignalsModel::kSmartColumn, kFlagColumnWidth);
  for (int column = TSmartSignalsModel::kFirstAddressColumn; column < TSmartSignalsModel::kColumnCount; ++column)
    setColumnWidth(column, kFlagColumnWidth);
}

void TSmartSignalsGrid::keyPressEvent(QKeyEvent* event) {
  if (isCellActivationKey(*event) && currentIndex().isValid()) {
    guarded(this, [this] { model_->toggle(currentIndex()); });
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

TSmartSignalsPage::TSmartSignalsPage(TPageHost& host, QWidget* parent)
    : TEditorPage(TNavigationPage::SmartLights, host, parent) {
  grid_ = new TSmartSignalsGrid(host.project());
  connect(&grid_->gridModel(), &TSmartSignalsModel::edited, this, guard(this, [this] { changed(); }));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);
}

void TSmartSignalsPage::refresh() { grid_->reload(); }

}  // namespace lir::gui
