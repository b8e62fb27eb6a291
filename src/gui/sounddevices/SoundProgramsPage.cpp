/*
 * Shows the programs of one signal as bold rows, each over its item rows, with the timeline of one
 * program below. fill rebuilds the rows from the device's normalised program list and picks the
 * shown program. programOf maps any row back to its program and item index, which write, fillMenu,
 * addItem and deleteItem rely on. shown_ outlives each refresh and is checked against the list
 * again at every fill.
 */
#include "gui/sounddevices/SoundProgramsPage.h"

#include <QGroupBox>
#include <QMenu>
#include <QVBoxLayout>

#include "core/sounddevices/CheeperDevice.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/sounddevices/SoundTimelineView.h"

namespace lir::gui {

namespace {

// The program whose timeline is shown, and its items, in red; the others in
// dark blue.
const QColor kShownColour(Qt::red);
const QColor kOtherColour(0x00, 0x4E, 0x9B);

}  // namespace

// The page id, title and tree object name all follow the signal, so one class serves both the
// green and the red page.
TSoundProgramsPage::TSoundProgramsPage(TSoundSignal signal, TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TCheeperTreePage(signal == TSoundSignal::Green ? TNavigationPage::SoundProgramsGreen
                                                     : TNavigationPage::SoundProgramsRed,
                       host, cheeper,
                       signal == TSoundSignal::Green ? QStringLiteral("Речевые программы (зел)")
                                                     : QStringLiteral("Речевые программы (крас)"),
                       {QStringLiteral("№"), QStringLiteral("Тип отсчета"), QStringLiteral("Время начала действия"),
                        QStringLiteral("Звуковой файл"), QStringLiteral("Длит.")},
                       parent),
      signal_(signal),
      timeline_(new TSoundTimelineView(this)) {
  tree().setObjectName(signal == TSoundSignal::Green ? QStringLiteral("vtProgramsGreen")
                                                     : QStringLiteral("vtProgramsRed"));
  // Program rows in bold over their items, as in a grid: no branch lines
  // that would take the room of the number column.
  tree().setRootIsDecorated(false);
  tree().setIndentation(0);
  auto* box = new QGroupBox(QStringLiteral("Линия времени"), this);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->addWidget(timeline_);
  pageLayout().addWidget(box);
  // Only the number cell of a program row reacts; a double click on an item row or on any other
  // cell does nothing.
  connect(&tree(), &QTreeWidget::itemDoubleClicked, this, guard(this, [this](QTreeWidgetItem* row, int column) {
            if (column == kNumberColumn && row->parent() == nullptr) makeActive(row);
          }));
  refresh();
}

QString TSoundProgramsPage::soundText(const TSound* sound) const {
  if (sound == nullptr) return QStringLiteral("[Нет]");
  // An unnamed sound is called by its 1-based place in the sound list: the third sound, unnamed,
  // gives "Звуковой файл 3" after its kind text.
  const QString name = QString::fromStdString(sound->Name).trimmed().isEmpty()
                           ? QStringLiteral("Звуковой файл %1").arg(device().Sounds().IndexOf(sound) + 1)
                           : QString::fromStdString(sound->Name);
  return QStringLiteral("%1 - %2").arg(QString::fromUtf8(soundKindText(sound->Kind)), name);
}

void TSoundProgramsPage::fill() {
  TVN5ProgList& programs = device().Programs();
  // Normalised before the rows are made, so the rows follow the list as the device holds it.
  programs.Normalise();
  bool shownExists = false;
  int number = 0;
  for (int p = 0; p < programs.Count(); ++p) {
    const TVN5Prog* prog = programs.Items(p);
    if (prog->Signal != signal_) continue;
    // Numbers count only this signal's programs: with programs green, red, green in the list, the
    // green page numbers them 1 and 2.
    ++number;
    // shown_ may point at a program that was removed or now belongs elsewhere; only a match in
    // this pass keeps it shown.
    shownExists |= prog == shown_;
    const QString numberText = prog->Active ? QStringLiteral("%1*").arg(number) : QString::number(number);
    QTreeWidgetItem* row = tree().addRow(nullptr, prog,
                                         {numberText, QString::fromStdString(prog->RangeText()), QString(), QString(),
                                          durationText(prog->TotalDurationMs())});
    QFont font = row->font(0);
    font.setBold(true);
    font.setItalic(prog->Active);
    for (int column = 0; column < tree().columnCount(); ++column) row->setFont(column, font);
    // On a program row the count column edits Start, limited to 0..255.
    TCellTree::setValueCell(row, kCountColumn, prog->Start, 0, 255);
    for (int i = 0; i < prog->Count(); ++i) {
      const TVN5ProgItem* item = prog->Items(i);
      const TSound* sound = item->Sound;
      QTreeWidgetItem* child = tree().addRow(
          row, item,
          {QString(), QString::fromUtf8(countTypeText(item->CountType)), QString::number(item->Time), soundText(sound),
           sound != nullptr ? durationText(sound->DurationMs()) : QString()});
      // Count type and sound are chosen from menus built in fillMenu; only the time is typed.
      TCellTree::setMenuCell(child, kCountColumn);
      TCellTree::setValueCell(child, kTimeColumn, item->Time, 0, 255);
      TCellTree::setMenuCell(child, kSoundColumn);
    }
  }
  // Until a program is chosen the active one shows its timeline.
  showTimeline(shownExists ? shown_ : programs.ActiveOf(signal_));
}

void TSoundProgramsPage::showTimeline(const TVN5Prog* prog) {
  shown_ = prog;
  // Recolours a program row and all of its item rows together; a null prog leaves every row dark
  // blue and the timeline empty.
  for (int r = 0; r < tree().topLevelItemCount(); ++r) {
    QTreeWidgetItem* row = tree().topLevelItem(r);
    const QColor colour = TCellTree::objectOf(row) == shown_ ? kShownColour : kOtherColour;
    for (int column = 0; column < tree().columnCount(); ++column) {
      row->setForeground(column, colour);
      for (int c = 0; c < row->childCount(); ++c) row->child(c)->setForeground(column, colour);
    }
  }
  timeline_->showProgram(shown_);
}

TVN5Prog* TSoundProgramsPage::programOf(QTreeWidgetItem* row, int* itemIndex) const {
  *itemIndex = -1;
  if (row == nullptr) return nullptr;
  QTreeWidgetItem* programRow = row->parent() != nullptr ? row->parent() : row;
  // Item rows sit one level under their program, so the child index is the item's index within the
  // program.
  if (row->parent() != nullptr) *itemIndex = programRow->indexOfChild(row);
  // The program is looked up in the device's list rather than taken from the row, so a row whose
  // program is gone yields null.
  const void* object = TCellTree::objectOf(programRow);
  const TVN5ProgList& programs = device().Programs();
  for (int p = 0; p < programs.Count(); ++p) {
    if (programs.Items(p) == object) return programs.Items(p);
  }
  return nullptr;
}

void TSoundProgramsPage::currentMoved() {
  int index = -1;
  const TVN5Prog* prog = programOf(tree().currentItem(), &index);
  if (prog == nullptr || prog == shown_) return;
  // Another program's row: its timeline, and the colours that say so. The
  // rows stay: the click that chose the row is not over yet.
  showTimeline(prog);
}

void TSoundProgramsPage::write(QTreeWidgetItem* row, int column, const QVariant& value) {
  int index = -1;
  TVN5Prog* prog = programOf(row, &index);
  if (prog == nullptr) return;
  // Other cells of either kind of row are ignored. The time is clamped the same way: 300 becomes
  // 255 and -5 becomes 0.
  if (index < 0 && column == kCountColumn) {
    prog->Start = std::clamp(value.toInt(), 0, 255);
    // The list is normalised again at once because Start changed.
    device().Programs().Normalise();
  } else if (index >= 0 && column == kTimeColumn) {
    prog->Items(index)->Time = std::clamp(value.toInt(), 0, 255);
  }
}

void TSoundProgramsPage::fillMenu(QMenu& menu, QTreeWidgetItem* row, int column) {
  int index = -1;
  TVN5Prog* prog = programOf(row, &index);
  // Program rows offer no menu; only the cells of item rows do.
  if (prog == nullptr || index < 0) return;
  TVN5ProgItem* item = prog->Items(index);
  if (column == kCountColumn) {
    for (const TCountType type : {TCountType::FromStart, TCountType::FromEnd}) {
      addChoice(menu, QString::fromUtf8(countTypeText(type)), item->CountType == type,
                [item, type] { item->CountType = type; });
    }
  } else if (column == kSoundColumn) {
    addChoice(menu, QStringLiteral("[Нет]"), item->Sound == nullptr, [item] { item->Sound = nullptr; });
    const TSoundList& sounds = device().Sounds();
    for (int s = 0; s < sounds.Count(); ++s) {
      TSound* sound = sounds.Items(s);
      // Sounds without data are left out of the choice.
      if (!sound->HasData()) continue;
      addChoice(menu, soundText(sound), item->Sound == sound, [item, sound] { item->Sound = sound; });
    }
  }
}

void TSoundProgramsPage::makeActive(QTreeWidgetItem* row) {
  int index = -1;
  const TVN5Prog* prog = programOf(row, &index);
  if (prog != nullptr) change([&] { device().Programs().SetActive(prog); });
}

void TSoundProgramsPage::addItem() {
  int index = -1;
  TVN5Prog* prog = programOf(tree().currentItem(), &index);
  const void* added = nullptr;
  change([&] {
    // On an item row the new item joins that row's program; on a program row, or with no row
    // current, a new program is made.
    if (prog != nullptr && index >= 0) {
      added = &device().AddProgramItem(*prog);
    } else {
      TVN5Prog& made = device().AddProgram(signal_);
      // Making the new program the shown one lets fill keep its timeline after the rows are
      // rebuilt.
      shown_ = &made;
      added = &made;
    }
  });
  // index was read before the change, so it still tells which kind of row was added and which cell
  // to select.
  if (added != nullptr) selectObject(added, index >= 0 ? kTimeColumn : kCountColumn);
}

void TSoundProgramsPage::deleteItem() {
  int index = -1;
  TVN5Prog* prog = programOf(tree().currentItem(), &index);
  if (prog == nullptr) return;
  change([&] {
    if (index >= 0) {
      prog->Delete(index);
    } else {
      // Forgetting the removed program lets fill fall back to the active program of the signal.
      if (shown_ == prog) shown_ = nullptr;
      device().Programs().Remove(prog);
    }
  }, index >= 0 ? static_cast<const void*>(prog) : nullptr);
}

}  // namespace lir::gui
