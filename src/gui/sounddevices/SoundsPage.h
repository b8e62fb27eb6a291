#pragma once
// «Речевой информатор»: the sounds of the sound informer with what their
// files hold, the button that loads a WAV file into a sound, playback, and
// the menu that loads, saves and clears a sound's file. Add appends a speech
// sound; delete removes the current speech sound from the programs and the
// list.

#include "gui/sounddevices/CheeperTreePage.h"

namespace lir {
class TSound;
}  // namespace lir

namespace lir::gui {

class TSoundPlayer;

class TSoundsPage : public TCheeperTreePage {
  Q_OBJECT

 public:
  static constexpr int kNumberColumn = 0;
  static constexpr int kKindColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kInfoColumn = 3;
  static constexpr int kDurationColumn = 4;
  static constexpr int kPlayColumn = 5;
  // The open-file button at the right edge of a name cell.
  static constexpr int kButtonWidth = 22;

  TSoundsPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);
  ~TSoundsPage() override;

  TSoundPlayer& player() const { return *player_; }

  bool canAdd() const override { return true; }
  bool canDelete() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;

  // The open-file button of a sound: the file chosen is loaded, checked and
  // kept, or refused with the reason.
  void chooseFile(TSound& sound);
  // "Выбрать звук...": the file is loaded and shown whatever it holds.
  void loadFile(TSound& sound);
  // "Сохранить звуковой файл...".
  void saveFile(const TSound& sound);
  // "Удалить звук": the sound keeps its place, without data.
  void clearSound(TSound& sound);
  // The play cell: stops the sound when it plays, else plays it alone.
  void togglePlay(const TSound& sound);

 protected:
  void fill() override;
  void write(QTreeWidgetItem*, int, const QVariant&) override {}
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TSound* soundOf(QTreeWidgetItem* row) const;
  TSound* currentSound() const { return soundOf(tree().currentItem()); }
  // The data of a file, or an error box and nothing.
  bool readFile(const QString& title, std::vector<std::uint8_t>& data, QString& name);

  TSoundPlayer* player_;
};

}  // namespace lir::gui
