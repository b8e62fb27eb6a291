#pragma once
// The device page of an audible-signal device («ВЕЗ-1», «ВТЛГ-1», «ВЕЗ-1М»,
// «ВЕН-5»): its general settings, and the button that restores the factory
// settings.

#include "gui/common/EditorPage.h"
#include "gui/sounddevices/CheeperHost.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace lir::gui {

class TNumberSpinBox;

class TCheeperDevicePage : public TEditorPage {
  Q_OBJECT

 public:
  TCheeperDevicePage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);

  void refresh() override;

  QCheckBox& seasonTimeBox() const { return *seasonTime_; }
  QCheckBox& studyBox() const { return *study_; }
  QCheckBox& factoryBox() const { return *factory_; }
  QCheckBox& stabilisationBox() const { return *stabilisation_; }
  TNumberSpinBox& volumeEdit() const { return *volume_; }
  TNumberSpinBox& quickPulseEdit() const { return *quickPulse_; }
  QComboBox& soundTypeBox() const { return *soundType_; }
  QPushButton& factoryButton() const { return *restore_; }

  // "Восстановить заводские установки": after the unsaved-changes question,
  // the factory file of the program folder or the full defaults.
  void restoreFactorySettings();

 private:
  TCheeperDevice& device() const { return cheeper_->cheeperDevice(); }
  // A control changed a setting: the window hears of it unless the page is
  // showing the device.
  void edited();

  TCheeperHost* cheeper_;
  QCheckBox* seasonTime_;
  QCheckBox* study_;
  QCheckBox* factory_;
  QCheckBox* stabilisation_;
  TNumberSpinBox* volume_;
  TNumberSpinBox* quickPulse_;
  QComboBox* soundType_;
  QPushButton* restore_;
  bool showing_ = false;
};

}  // namespace lir::gui
