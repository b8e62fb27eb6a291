#pragma once
// The module devices' programmer window "Программатор": reads a configuration
// out of a module device, writes one into it, or updates its firmware. The
// protocol engine (TModuleProgrammer) does the work on the window's timers;
// the window starts and stops it and shows what it reports: the status line,
// the device's description and version, the progress and the outcome.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/programming/modules/ModuleProgrammer.h"
#include "gui/programming/QtTimerSource.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace lir::gui {

class TFileDialogs;

class TMegaDevProgForm final : public QDialog {
  Q_OBJECT

 public:
  // Throws EUSBModuleException "Unknown device type" for a kind the
  // programmer does not serve; the caller shows it. blockId is the ЗИН
  // block's identifier; settingsPath names the program's settings file, where
  // the folder of the last firmware file is kept.
  TMegaDevProgForm(TModuleProgMode mode, int deviceKind, std::uint8_t blockId, const QString& settingsPath,
                   QWidget* parent);
  ~TMegaDevProgForm() override;

  TModuleProgMode Mode() const { return mode_; }
  // The configuration to write, put in before the window is shown; for a НАВ
  // configuration also the messages it uses, which the firmware must handle.
  void SetWriteStream(std::vector<std::uint8_t> image) { writeStream_ = std::move(image); }
  void SetNavMessageCheck(TNavMessageCheck check) { navCheck_ = std::move(check); }
  // The configuration read, after the window closed with the OK result.
  const std::vector<std::uint8_t>& ReadStream() const { return readStream_; }

  // The folder the firmware dialog opens in; the choice moves it.
  const QString& LastFirmwareDir() const { return lastFirmwareDir_; }
  void SetLastFirmwareDir(const QString& folder) { lastFirmwareDir_ = folder; }

  // The file dialog of the firmware update; the platform's when not set.
  void SetFileDialogs(TFileDialogs* dialogs) { dialogs_ = dialogs; }
  // Every interval of the engine started from now on is multiplied by scale
  // (tests run its seconds-long waits faster).
  void SetTimeScale(double scale) { timers_.SetScale(scale); }

  // Null once the window has closed: closing disconnects the device.
  TModuleProgrammer* Programmer() { return programmer_.get(); }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void bindEvents();
  void btnApplyClick();
  void btnStopClick();
  void startFirmwareUpdate();
  void rememberFirmwareDir(const QString& folder);
  void setRunning(bool running);
  bool ask(const std::string& question);
  void finished(const TModuleResult& result);

  TModuleProgMode mode_;
  QString settingsPath_;
  QString lastFirmwareDir_;
  TFileDialogs* dialogs_ = nullptr;
  std::unique_ptr<TFileDialogs> platformDialogs_;
  std::vector<std::uint8_t> writeStream_;
  std::vector<std::uint8_t> readStream_;
  TNavMessageCheck navCheck_;
  bool started_ = false;

  QLabel* lbStatus = nullptr;
  QPlainTextEdit* InfoMemo = nullptr;
  QProgressBar* pgMain = nullptr;
  QPushButton* btnApply = nullptr;
  QPushButton* btnStop = nullptr;
  QCheckBox* chkLog = nullptr;

  // Parent of the engine's timers alone, so that they can be held while the
  // user answers a question.
  QObject* clock_;
  TQtTimerSource timers_;
  std::unique_ptr<TModuleLibUsbPort> port_;
  std::unique_ptr<TModuleProgrammer> programmer_;
};

}  // namespace lir::gui
