#include "gui/model/groups/StreetLightsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/model/Project.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

namespace {

constexpr std::array<const char*, kStreetLightFlagCount> kBoxNames = {"cbAllPhases", "cbDarkOnly", "cbCall1",
                                                                      "cbCall2"};

}  // namespace

TStreetLightsPage::TStreetLightsPage(TPageHost& host, QWidget* parent)
    : TEditorPage(TNavigationPage::StreetLight, host, parent), model_(new QStandardItemModel(this)) {
  list_ = new QTreeView;
  list_->setObjectName(QStringLiteral("vtLedLight"));
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, guard(this, [this] {
    showFlags();
    selectionMoved();
  }));

  auto* boxes = new QVBoxLayout;
  for (int flag = 0; flag < kStreetLightFlagCount; ++flag) {
    auto* box = new QCheckBox(QString::fromUtf8(kStreetLightFlagCaptions[static_cast<std::size_t>(flag)]));
    box->setObjectName(QString::fromLatin1(kBoxNames[static_cast<std::size_t>(flag)]));
    // clicked comes from the user (Space included), never from showing a row.
    connect(box, &QCheckBox::clicked, this, guard(this, [this, flag](bool on) { flagClicked(flag, on); }));
    boxes_[static_cast<std::size_t>(flag)] = box;
    boxes->addWidget(box);
  }
  boxes->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(boxes, 1);
  refresh();
}

int TStreetLightsPage::selectedRow() const {
  const QModelIndex current = list_->currentIndex();
  return current.isValid() && current.row() < project().StreetLights().Count() ? current.row() : -1;
}

void TStreetLightsPage::selectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  list_->setCurrentIndex(model_->index(row, 0));
}

QWidget* TStreetLightsPage::tableWidget() const { return list_; }

void TStreetLightsPage::refresh() {
  const int selected = selectedRow();
  const TStreetLights& lights = project().StreetLights();
  {
    const QSignalBlocker blocker(list_->selectionModel());
    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("Направление")});
    for (int row = 0; row < lights.Count(); ++row) {
      const TTrendGroup& group = *lights.Group(row);
      const TTrend* trend = group.TrendOfKind(kLedLightKind);
      const QString name = trend != nullptr ? QString::fromStdString(project().TrendName(*trend)) : QString();
      auto* item = new QStandardItem(name);
      item->setToolTip(QString::fromUtf8(group.GetName()));
      model_->appendRow(item);
    }
    if (lights.Count() > 0) list_->setCurrentIndex(model_->index(std::clamp(selected, 0, lights.Count() - 1), 0));
  }
  showFlags();
}

void TStreetLightsPage::showFlags() {
  const int row = selectedRow();
  const TStreetLights& lights = project().StreetLights();
  for (int flag = 0; flag < kStreetLightFlagCount; ++flag) {
    QCheckBox& box = flagBox(flag);
    box.setEnabled(row >= 0);
    box.setChecked(lights.Flag(row, flag));
  }
}

void TStreetLightsPage::flagClicked(int flag, bool on) {
  const int row = selectedRow();
  if (row < 0) return;
  project().StreetLights().SetFlag(row, flag, on);
  changed();
}

}  // namespace lir::gui
