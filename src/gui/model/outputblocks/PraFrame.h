#pragma once
// The output-block page («ПРА») of a family-9 controller: the blocks with the
// output wired to each channel, and the block parameters (time zone,
// summer-time change, blocks allowed to fail, the intersection's position with
// its city, lamp brightness). The ЛОВ-only editors are shown per model.

#include <string>

#include "core/model/outputblocks/PraCities.h"
#include "gui/common/EditorPage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTableView;

namespace lir::gui {

class TPRABlocksModel;

class TPRAFrame : public TEditorPage {
  Q_OBJECT

 public:
  // The city list comes from the built-in table and the section "Cities" of
  // settingsFile; an empty name means this program's settings file.
  explicit TPRAFrame(TPageHost& host, QWidget* parent = nullptr, const std::string& settingsFile = {});

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  // A new empty block after the selected one; deleting takes the selected block.
  void addItem() override;
  void deleteItem() override;
  QWidget* tableWidget() const override;

  QTableView* blocksView() const { return table_; }
  const TCityList& cities() const { return cities_; }
  // The output menu of a channel: "[нет]", the outputs, and on models with
  // brightness control the entry that switches it for the channel. The caller
  // owns the menu; triggering an entry edits the channel.
  QMenu* channelMenu(const QModelIndex& index, QWidget* parent = nullptr);

  static inline const QString kBrightnessEntry = QStringLiteral("Регулировка яркости");

 private:
  QSpinBox* addSpin(const char* name, int low, int high);
  QWidget* createParameters();
  QGroupBox* createGeoPanel();
  bool hasBlocks() const;
  int internalId() const;
  int selectedBlock() const;
  void selectBlock(int block);
  void showValues();
  void showCities();
  void showEditorsForModel();
  void chooseSummerTime(int index);
  void chooseCity(int index);
  void cityTyped();
  void showChannelMenu(const QPoint& pos);

  TCityList cities_;
  TPRABlocksModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QWidget* parameters_ = nullptr;
  QSpinBox* timeZoneSpin_ = nullptr;
  QComboBox* summerTimeCombo_ = nullptr;
  QLabel* summerTimeWarning_ = nullptr;
  QLabel* maxBrokenLabel_ = nullptr;
  QSpinBox* maxBrokenSpin_ = nullptr;
  QSpinBox* brightnessNightSpin_ = nullptr;
  QSpinBox* brightnessDaySpin_ = nullptr;
  QGroupBox* geoPanel_ = nullptr;
  QComboBox* cityCombo_ = nullptr;
  QLabel* latitudeLabel_ = nullptr;
  QSpinBox* latitudeSpin_ = nullptr;
  QLabel* longitudeLabel_ = nullptr;
  QSpinBox* longitudeSpin_ = nullptr;
  QLabel* horizonLabel_ = nullptr;
  QSpinBox* horizonSpin_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace lir::gui
