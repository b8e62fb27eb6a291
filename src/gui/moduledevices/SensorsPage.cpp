/*
 * Edits the ХРЗ sensor settings in two trees on tabs: a flat list of directions, and a tree of ЗИН
 * blocks whose children are their detectors. refresh clears and rebuilds both trees from
 * TSensorsSettings each time, finding rows by the objects they show so that the current row
 * survives the rebuild. Cell edits arrive through valueTaken and go to write, and a detector's
 * direction menu goes to chooseTrend. Every change ends in edited, which refreshes and then calls
 * changed. Add and delete act on whichever tab is shown; canAdd, canDelete and deleteBlockedReason
 * hold the limits and keep used directions and a block's last detector.
 */
#include "gui/moduledevices/SensorsPage.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/moduledevices/sensors/SensorsSettings.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/moduledevices/ModuleDevices.h"

namespace lir::gui {

namespace {

// Colour of value cells that are in order; a duplicated id is drawn red and an empty name grey
// instead.
const QColor kValueColour(0x00, 0x4E, 0x9B);

// Rows are known by the objects they show; a detector by its block and place.
const void* detectorKey(const TZIN& zin, int index) {
  // The key is the block's address moved on by one plus the detector's index. It therefore differs
  // from the block row's own key and from the block's other detectors. It follows the detector's
  // place, not the detector itself, so it shifts when an earlier detector is deleted.
  return reinterpret_cast<const char*>(&zin) + 1 + index;
}

}  // namespace

// The note, the tabs and both trees are made here; refresh decides whether the note is shown.
TSensorsPage::TSensorsPage(TPageHost& host, TModuleHost& modules, QWidget* parent)
    : TEditorPage(TNavigationPage::HrzSensors, host, parent),
      modules_(&modules),
      note_(new QLabel(QStringLiteral("Модуль «Контроллер датчиков» выключен на странице «ХРЗ»."), this)),
      tabs_(new QTabWidget(this)),
      trends_(new TCellTree(this)),
      blocks_(new TCellTree(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Датчики"), this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  layout->addWidget(note_);
  // Stretch 1 gives the tabs all the spare height, so the title and the note keep their natural
  // size.
  layout->addWidget(tabs_, 1);
  trends_->setObjectName(QStringLiteral("vtTrends"));
  trends_->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Название")});
  trends_->setRootIsDecorated(false);
  blocks_->setObjectName(QStringLiteral("vtBlocks"));
  blocks_->setHeaderLabels(
      {QStringLiteral("Идентификатор"), QStringLiteral("Название / Направление"), QStringLiteral("Удаленность от перекрестка")});
  tabs_->addTab(trends_, QStringLiteral("Направления"));
  tabs_->addTab(blocks_, QStringLiteral("Блоки обработки детекторов (ЗИН)"));
  tabs_->widget(0)->setObjectName(QStringLiteral("tsTrends"));
  // The add and delete rules depend on which tab is shown, so a tab switch is reported the same
  // way as a move of the current row.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { selectionMoved(); });
  // Both trees feed write; the last argument tells it which tree the edited item belongs to.
  connect(trends_, &TCellTree::valueTaken, this, guard(this, [this](QTreeWidgetItem* item, int column, const QVariant& v) {
            write(item, column, v, false);
          }));
  connect(blocks_, &TCellTree::valueTaken, this, guard(this, [this](QTreeWidgetItem* item, int column, const QVariant& v) {
            write(item, column, v, true);
          }));
  // Menu requests come only from the blocks tree; chooseTrend does nothing for a block row.
  connect(blocks_, &TCellTree::menuRequested, this,
          guard(this, [this](QTreeWidgetItem* item, int, const QPoint& position) { chooseTrend(item, position); }));
  for (TCellTree* tree : {trends_, blocks_}) {
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { selectionMoved(); });
  }
  // Fills both trees at once, so the page is complete before it is first shown.
  refresh();
}

// The settings are fetched from the module devices on every call, so the page holds no copy that
// could go stale.
TSensorsSettings& TSensorsPage::sensors() const { return modules_->moduleDevices().HRZSensors; }

bool TSensorsPage::blocksShown() const { return tabs_->currentWidget() == blocks_; }

// The host's table follows the tab shown, as do the add and delete actions.
QWidget* TSensorsPage::tableWidget() const { return blocksShown() ? blocks_ : trends_; }

void TSensorsPage::refresh() {
  // The page still shows and edits the sensors when the ХРЗ's hmCD module is off; the note only
  // tells the user about it.
  note_->setVisible(!modules_->moduleDevices().HRZ.Settings.ModuleOn(hmCD));
  const TSensorsSettings& s = sensors();
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);

  // The current row's object is taken before clear destroys the items; the new row showing the
  // same object is selected again below.
  const void* currentTrend = TCellTree::objectOf(trends_->currentItem());
  trends_->clear();
  for (int i = 0; i < s.TrendCount(); ++i) {
    const TSensorTrend& trend = s.Trend(i);
    const QString name = QString::fromStdString(trend.Name());
    // Numbers are one-based: the trend at index 0 shows "1". An empty name shows "[нет]", but the
    // value cell below holds the real empty name, so an edit starts from empty.
    QTreeWidgetItem* row = trends_->addRow(nullptr, &trend, {QString::number(i + 1), name.isEmpty() ? QStringLiteral("[нет]") : name});
    // The mark matches deleteBlockedReason, which refuses to delete a direction that a detector
    // uses.
    if (s.TrendUsed(trend)) row->setIcon(kTrendNumberColumn, style()->standardIcon(QStyle::SP_DialogApplyButton));
    TCellTree::setValueCell(row, kTrendNameColumn, name);
  }
  // A deleted direction is not found, so the trends tree is then left without a current row.
  if (QTreeWidgetItem* row = trends_->findObject(currentTrend)) trends_->setCurrentItem(row);

  const void* currentBlockRow = TCellTree::objectOf(blocks_->currentItem());
  // The column is remembered as well, so the same cell is selected again after the rebuild.
  const int column = blocks_->currentColumn();
  blocks_->clear();
  for (int b = 0; b < s.ZinCount(); ++b) {
    const TZIN& zin = s.Zin(b);
    const QString name = QString::fromStdString(zin.Name());
    QTreeWidgetItem* row = blocks_->addRow(nullptr, &zin,
                                           {QString::number(zin.ZinId()), name.isEmpty() ? QStringLiteral("[нет]") : name,
                                            QStringLiteral("%1 м").arg(zin.Distance())});
    row->setForeground(kIdColumn, s.ZinIdDuplicated(b) ? QColor(Qt::red) : kValueColour);
    row->setForeground(kNameColumn, name.isEmpty() ? grey : kValueColour);
    row->setForeground(kDistanceColumn, kValueColour);
    // A block's id may range from 0 to kMaxZinId; its distance may range from kMinZinDistance to
    // kMaxZinDistance.
    TCellTree::setValueCell(row, kIdColumn, zin.ZinId(), 0, kMaxZinId);
    TCellTree::setValueCell(row, kNameColumn, name);
    TCellTree::setValueCell(row, kDistanceColumn, zin.Distance(), kMinZinDistance, kMaxZinDistance);
    for (int d = 0; d < zin.SensorCount(); ++d) {
      const TSensor& sensor = zin.Sensor(d);
      const TSensorTrend* trend = sensor.Trend();
      // A detector's direction is shown as its name and one-based number; for example, the second
      // direction named "Север" shows "Север [2]".
      const QString trendText = trend != nullptr ? QStringLiteral("%1 [%2]")
                                                       .arg(QString::fromStdString(trend->Name()))
                                                       .arg(s.IndexOfTrend(trend) + 1)
                                                 : QStringLiteral("[нет]");
      // Detector ids are stored from zero but shown from one. A stored 0 shows "1", the editor
      // range is 1 to kMaxSensorId + 1, and write subtracts the one again.
      QTreeWidgetItem* child =
          blocks_->addRow(row, detectorKey(zin, d), {QString::number(sensor.SensorId() + 1), trendText});
      child->setForeground(kIdColumn, zin.SensorIdDuplicated(d) ? QColor(Qt::red) : kValueColour);
      child->setForeground(kNameColumn, trend == nullptr ? grey : kValueColour);
      TCellTree::setValueCell(child, kIdColumn, sensor.SensorId() + 1, 1, kMaxSensorId + 1);
      // The direction cell is a menu cell, not a value cell: it is changed through menuRequested
      // and chooseTrend, never by typing.
      TCellTree::setMenuCell(child, kNameColumn);
    }
  }
  // Expanding all blocks keeps every detector visible, so findObject's selection below can land on
  // a child row.
  blocks_->expandAll();
  // currentColumn is -1 when the tree had no current item, so the column is clamped to the first
  // one.
  if (QTreeWidgetItem* row = blocks_->findObject(currentBlockRow)) blocks_->setCurrentItem(row, std::max(column, 0));
}

// With the third detector of the second block current, *detector becomes 2 and 1 is returned. With
// a block row current, *detector stays -1.
int TSensorsPage::currentBlock(int* detector) const {
  if (detector != nullptr) *detector = -1;
  QTreeWidgetItem* row = blocks_->currentItem();
  if (row == nullptr) return -1;
  // The tree has two levels only, so a row with a parent is a detector and its parent is the
  // block.
  QTreeWidgetItem* blockRow = row->parent() != nullptr ? row->parent() : row;
  if (detector != nullptr && row->parent() != nullptr) *detector = blockRow->indexOfChild(row);
  return blocks_->indexOfTopLevelItem(blockRow);
}

void TSensorsPage::edited() {
  refresh();
  changed();
}

void TSensorsPage::write(QTreeWidgetItem* item, int column, const QVariant& value, bool blocksTree) {
  TSensorsSettings& s = sensors();
  if (!blocksTree) {
    // An item that is not top level gives -1 here. Only the name column of a direction can be
    // edited.
    const int index = trends_->indexOfTopLevelItem(item);
    if (index < 0 || column != kTrendNameColumn) return;
    s.Trend(index).SetName(value.toString().toStdString());
    edited();
    return;
  }
  QTreeWidgetItem* blockRow = item->parent() != nullptr ? item->parent() : item;
  const int b = blocks_->indexOfTopLevelItem(blockRow);
  if (b < 0) return;
  TZIN& zin = s.Zin(b);
  if (item->parent() != nullptr) {
    // The shown one-based id goes back zero-based: entering 5 stores 4. The other columns of a
    // detector row change nothing, though edited still refreshes.
    if (column == kIdColumn) zin.Sensor(blockRow->indexOfChild(item)).SetSensorId(value.toInt() - 1);
  } else if (column == kIdColumn) {
    zin.SetZinId(value.toInt());
  } else if (column == kNameColumn) {
    zin.SetName(value.toString().toStdString());
  } else if (column == kDistanceColumn) {
    zin.SetDistance(value.toInt());
  }
  edited();
}

// The menu offers "[нет]" and every direction. Choosing one links the detector to it and
// refreshes.
void TSensorsPage::chooseTrend(QTreeWidgetItem* item, const QPoint& position) {
  QTreeWidgetItem* blockRow = item->parent();
  if (blockRow == nullptr) return;
  TSensorsSettings& s = sensors();
  // The menu and its actions die when this function returns, so the reference to sensor that the
  // handlers capture is used only while exec runs.
  TSensor& sensor = s.Zin(blocks_->indexOfTopLevelItem(blockRow)).Sensor(blockRow->indexOfChild(item));
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("pmTrends"));
  const auto entry = [&](const QString& text, TSensorTrend* trend) {
    QAction* action = menu.addAction(text);
    action->setCheckable(true);
    // The detector's current choice is checked and disabled, so choosing it again cannot happen.
    action->setChecked(sensor.Trend() == trend);
    action->setEnabled(sensor.Trend() != trend);
    connect(action, &QAction::triggered, this, guard(this, [this, &sensor, trend] {
              sensor.SetTrend(trend);
              edited();
            }));
  };
  // The null entry unlinks the detector from any direction.
  entry(QStringLiteral("[нет]"), nullptr);
  menu.addSeparator();
  for (int i = 0; i < s.TrendCount(); ++i) {
    entry(QStringLiteral("%1 [#%2]").arg(QString::fromStdString(s.Trend(i).Name())).arg(i + 1), &s.Trend(i));
  }
  menu.exec(position);
}

// Needs the blocks tab, a current block or detector row, and room left in that block (fewer than
// kMaxZinSensors).
bool TSensorsPage::canAddDetector() const {
  const int b = currentBlock();
  return blocksShown() && b >= 0 && sensors().Zin(b).SensorCount() < kMaxZinSensors;
}

bool TSensorsPage::canAdd() const {
  if (!blocksShown()) return sensors().TrendCount() < kMaxSensorTrends;
  // On the blocks tab, adding is possible if either a block or a detector could be added; addItem
  // then lets the user pick one.
  return sensors().ZinCount() < kMaxZins || canAddDetector();
}

void TSensorsPage::addBlock() {
  // The limit is checked here too, because addBlock is public and may be called without canAdd.
  if (sensors().ZinCount() >= kMaxZins) return;
  const TZIN* zin = sensors().AddZin();
  edited();
  // The new block is found by its object after the rebuild and selected on its id cell, ready for
  // typing.
  if (QTreeWidgetItem* row = blocks_->findObject(zin)) blocks_->setCurrentItem(row, kIdColumn);
}

void TSensorsPage::addDetector() {
  if (!canAddDetector()) return;
  TZIN& zin = sensors().Zin(currentBlock());
  zin.AddSensor();
  edited();
  // The new detector is the block's last, so its key uses index SensorCount() - 1. The direction
  // cell is selected because a new detector still needs a direction.
  if (QTreeWidgetItem* row = blocks_->findObject(detectorKey(zin, zin.SensorCount() - 1))) blocks_->setCurrentItem(row, kNameColumn);
}

void TSensorsPage::addItem() {
  if (!blocksShown()) {
    const TSensorTrend* trend = sensors().AddTrend();
    edited();
    if (QTreeWidgetItem* row = trends_->findObject(trend)) trends_->setCurrentItem(row, kTrendNameColumn);
    return;
  }
  // On the blocks tab the user picks a block or a detector, each enabled by its own rule. A menu
  // closed without a choice returns null, which matches neither action.
  QMenu menu(this);
  QAction* block = menu.addAction(QStringLiteral("Добавить ЗИН"));
  block->setEnabled(sensors().ZinCount() < kMaxZins);
  QAction* detector = menu.addAction(QStringLiteral("Добавить датчик (детектор)"));
  detector->setEnabled(canAddDetector());
  QAction* chosen = menu.exec(host().addMenuPosition());
  if (chosen == block) addBlock();
  if (chosen == detector) addDetector();
}

// An empty string means deleting is allowed; otherwise the text says why it is not.
QString TSensorsPage::deleteBlockedReason() const {
  if (!blocksShown()) {
    const int index = trends_->indexOfTopLevelItem(trends_->currentItem());
    return index >= 0 && sensors().TrendUsed(sensors().Trend(index)) ? QStringLiteral("направление используется датчиком")
                                                                       : QString();
  }
  int detector = -1;
  const int b = currentBlock(&detector);
  // A block row is never refused here. A detector is refused only when it is its block's last one.
  if (b >= 0 && detector >= 0 && sensors().Zin(b).SensorCount() <= 1) return QStringLiteral("в ЗИНе остается хотя бы один датчик");
  return {};
}

bool TSensorsPage::canDelete() const {
  // Deleting needs a current row in the shown tree as well as no reason against it.
  const bool selected = blocksShown() ? blocks_->currentItem() != nullptr : trends_->currentItem() != nullptr;
  return selected && deleteBlockedReason().isEmpty();
}

void TSensorsPage::deleteItem() {
  if (!canDelete()) return;
  // canDelete has passed, so the current row exists and its index is valid.
  if (!blocksShown()) {
    sensors().DeleteTrend(trends_->indexOfTopLevelItem(trends_->currentItem()));
  } else {
    int detector = -1;
    const int b = currentBlock(&detector);
    // A detector index marks a detector row; -1 marks a block row, and then the whole block with
    // its detectors is deleted.
    if (detector >= 0) {
      sensors().Zin(b).DeleteSensor(detector);
    } else {
      sensors().DeleteZin(b);
    }
  }
  edited();
}

}  // namespace lir::gui
