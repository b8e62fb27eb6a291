/*
 * Builds the device page: a bold caption, a group of general settings (four flags, general volume,
 * quick-pulse time, signal type) and a factory-restore button. Each control writes straight into
 * the host's device through a guarded slot and reports the edit through changed(). refresh copies
 * the device back into the controls with showing_ set, so those same slots ignore the echoes of
 * their own setters. Restoring the factory settings puts a new device into the host's slot and
 * hands control back to the host, which makes the pages again.
 */
#include "gui/sounddevices/CheeperDevicePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "core/shell/NavigationPages.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/CheeperFactoryFile.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"
#include "gui/common/NumberSpinBox.h"

namespace lir::gui {

// Every widget is created with the page as its Qt parent, so the page owns them and the raw
// pointer members need no deletion.
TCheeperDevicePage::TCheeperDevicePage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TEditorPage(TNavigationPage::Device, host, parent),
      cheeper_(&cheeper),
      seasonTime_(new QCheckBox(QStringLiteral("Отключение сезонного перевода времени"), this)),
      study_(new QCheckBox(QStringLiteral("С обучением по двум циклам светофорного объекта"), this)),
      factory_(new QCheckBox(QStringLiteral("Было восстановление заводских установок"), this)),
      stabilisation_(new QCheckBox(QStringLiteral("Цифровая стабилизация громкости"), this)),
      volume_(new TNumberSpinBox(TNumberSpinBox::TUse::Form, this)),
      quickPulse_(new TNumberSpinBox(TNumberSpinBox::TUse::Form, this)),
      soundType_(new QComboBox(this)),
      restore_(new QPushButton(QStringLiteral("Восстановить заводские установки"), this)) {
  // The kind is read once here and decides both the caption and which controls are visible.
  const TCheeperKind kind = device().Kind();
  seasonTime_->setObjectName(QStringLiteral("cbSeasonTime"));
  study_->setObjectName(QStringLiteral("cbStudy"));
  factory_->setObjectName(QStringLiteral("cbFactory"));
  stabilisation_->setObjectName(QStringLiteral("cbStabilisation"));
  volume_->setObjectName(QStringLiteral("intVolume"));
  quickPulse_->setObjectName(QStringLiteral("intQuickPulse"));
  soundType_->setObjectName(QStringLiteral("cbSoundType"));
  restore_->setObjectName(QStringLiteral("btnFactory"));
  restore_->setToolTip(QStringLiteral("Создать проект с настройками по умолчанию"));

  auto* layout = new QVBoxLayout(this);
  // The caption depends on the kind, passed as an int to navigationCaption, so each device kind
  // gets its own heading.
  auto* title = new QLabel(QString::fromStdString(navigationCaption(TNavigationPage::Device, int(kind))), this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  auto* box = new QGroupBox(QStringLiteral("Общие настройки"), this);
  auto* form = new QFormLayout(box);
  form->addRow(seasonTime_);
  form->addRow(study_);
  form->addRow(factory_);
  form->addRow(stabilisation_);
  // The spin box cannot leave 0..kMaxVolume, so the device setter only ever receives values in
  // that range.
  volume_->setRange(0, TCheeperDevice::kMaxVolume);
  form->addRow(QStringLiteral("Обшая громкость, %"), volume_);
  // The quick-pulse time is bounded to 1..255 seconds.
  quickPulse_->setRange(1, 255);
  form->addRow(QStringLiteral("Время перехода на более частые\nзвуковые импульсы, с"), quickPulse_);
  // Entries are added in type order, so a combo index is the sound type itself; the handler below
  // and refresh both rely on that.
  for (int type = 0; type < kSoundTypeCount; ++type) soundType_->addItem(QString::fromUtf8(soundTypeText(type)));
  form->addRow(QStringLiteral("Тип сигнала:"), soundType_);
  layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(restore_);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();

  // The stabilisation flag and the signal type apply only to kinds with a sound type.
  stabilisation_->setVisible(HasSoundType(kind));
  soundType_->setVisible(HasSoundType(kind));
  // The form row's label is hidden too; otherwise "Тип сигнала:" would stay visible next to an
  // empty space.
  if (auto* label = form->labelForField(soundType_)) label->setVisible(HasSoundType(kind));

  // One helper serves all four flags: the pointer to a bool member picks the field, and showing_
  // stops refresh's setChecked calls from writing back and marking the project changed.
  const auto flag = [this](QCheckBox* check, bool TCheeperDevice::*field) {
    connect(check, &QCheckBox::toggled, this, guard(this, [this, field](bool on) {
              if (showing_) return;
              device().*field = on;
              edited();
            }));
  };
  flag(seasonTime_, &TCheeperDevice::SeasonTimeOff);
  flag(study_, &TCheeperDevice::Study);
  flag(factory_, &TCheeperDevice::FactoryRestored);
  flag(stabilisation_, &TCheeperDevice::VolumeStabilisation);
  connect(volume_, &QSpinBox::valueChanged, this, guard(this, [this](int value) {
            // The equality check keeps a setValue that leaves the value unchanged from reporting
            // an edit.
            if (showing_ || value == device().GeneralVolume()) return;
            device().SetGeneralVolume(value);
            edited();
          }));
  connect(quickPulse_, &QSpinBox::valueChanged, this, guard(this, [this](int value) {
            if (showing_ || value == device().QuickPulseTime()) return;
            device().SetQuickPulseTime(value);
            edited();
          }));
  connect(soundType_, &QComboBox::currentIndexChanged, this, guard(this, [this](int index) {
            // An index of -1 means no current entry, and it is never stored as a sound type.
            if (showing_ || index < 0 || index == device().SoundType()) return;
            device().SetSoundType(index);
            edited();
          }));
  connect(restore_, &QPushButton::clicked, this, guard(this, &TCheeperDevicePage::restoreFactorySettings));
  // The first refresh runs after the connections and relies on showing_ to keep them quiet.
  refresh();
}

void TCheeperDevicePage::refresh() {
  // showing_ is true for the whole method and goes back to its previous value on exit, even if a
  // setter throws.
  const QScopedValueRollback showing(showing_, true);
  const TCheeperDevice& shown = device();
  seasonTime_->setChecked(shown.SeasonTimeOff);
  study_->setChecked(shown.Study);
  factory_->setChecked(shown.FactoryRestored);
  stabilisation_->setChecked(shown.VolumeStabilisation);
  volume_->setValue(shown.GeneralVolume());
  quickPulse_->setValue(shown.QuickPulseTime());
  soundType_->setCurrentIndex(shown.SoundType());
}

// Every control reports through this single point, which forwards to the editor page's changed().
void TCheeperDevicePage::edited() { changed(); }

void TCheeperDevicePage::restoreFactorySettings() {
  // If the user keeps the unsaved project, nothing is touched.
  if (!cheeper_->confirmDiscard()) return;
  const QString file = QDir(cheeper_->programFolder()).filePath(QString::fromLatin1(kFactoryFileName));
  // The slot itself is passed, so the restore can place a new device in it; the factory file is
  // looked up in the program folder.
  const TFactoryRestore restore = RestoreFactorySettings(cheeper_->cheeperSlot(), file.toStdString());
  // The page goes with the device it showed; what it has to say comes first.
  TCheeperHost* host = cheeper_;
  // Failed only chooses an error box over an information box; in both cases the host is then told
  // that the device was replaced.
  if (restore.Failed) {
    showError(QString::fromStdString(restore.Message), this);
  } else {
    showInformation(QString::fromStdString(restore.Message), this);
  }
  // false: the restored project counts as not modified, so closing the window does not ask about
  // it.
  host->cheeperDeviceReplaced(false);
}

}  // namespace lir::gui
