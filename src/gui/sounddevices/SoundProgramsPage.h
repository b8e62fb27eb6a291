#pragma once
// «Речевые программы (зел)» and «Речевые программы (крас)»: the sound
// programs of one signal with their items, kept in the order the device
// runs them, and under them the timeline of the program last chosen. Add
// appends an item to the current program (on an item row) or makes a new
// program; delete removes the current item or program. A double click on a
// program's number makes it the active program of its signal.

#include "core/sounddevices/sounds/SoundPrograms.h"
#include "gui/sounddevices/CheeperTreePage.h"

namespace lir::gui {

class TSoundTimelineView;

class TSoundProgramsPage : public TCheeperTreePage {
  Q_OBJECT

 public:
  static constexpr int kNumberColumn = 0;
  static constexpr int kCountColumn = 1;  // the range of a program row
  static constexpr int kTimeColumn = 2;
  static constexpr int kSoundColumn = 3;
  static constexpr int kDurationColumn = 4;

  TSoundProgramsPage(TSoundSignal signal, TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);

  TSoundSignal signal() const { return signal_; }
  TSoundTimelineView& timeline() const { return *timeline_; }
  // The program whose timeline is shown, or null.
  const TVN5Prog* shownProgram() const { return shown_; }

  bool canAdd() const override { return true; }
  bool canDelete() const override { return tree().currentItem() != nullptr; }
  void addItem() override;
  void deleteItem() override;
  // Makes the program of a row the active one of its signal.
  void makeActive(QTreeWidgetItem* row);

 protected:
  void fill() override;
  void write(QTreeWidgetItem* item, int column, const QVariant& value) override;
  void fillMenu(QMenu& menu, QTreeWidgetItem* item, int column) override;
  void currentMoved() override;

 private:
  // The program of a row and the index of its item (-1 on a program row).
  TVN5Prog* programOf(QTreeWidgetItem* row, int* itemIndex) const;
  QString soundText(const TSound* sound) const;
  void showTimeline(const TVN5Prog* prog);

  TSoundSignal signal_;
  TSoundTimelineView* timeline_;
  const TVN5Prog* shown_ = nullptr;
};

}  // namespace lir::gui
