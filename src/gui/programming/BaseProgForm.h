#pragma once
// The USB programming window: lists the controllers (or HRZ devices) plugged
// in, connects to the chosen one, and then updates its firmware from a file,
// writes a configuration image into it, or reads its image out. The window
// runs the task queue on the user-interface thread; after a restart of the
// device it finds the device again by its serial number and reconnects.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/programming/FirmwareFile.h"
#include "core/programming/ProgrammingQueues.h"
#include "core/programming/ProgTask.h"
#include "core/programming/TaskCollector.h"
#include "core/programming/UsbDevice.h"
#include "gui/programming/ProgMode.h"
#include "gui/programming/QtTimerSource.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace lir {
class TProgSettings;
class TUsbLibrary;
}  // namespace lir

namespace lir::gui {

class TFileDialogs;
class TLogForm;

// The times of the restart wait. The window checks every Tick; after a
// restart it looks for the device once more than RefreshAfter has passed and
// gives up once more than GiveUpAfter has.
struct TProgTimings {
  int TickMs = 750;
  int RefreshAfterMs = 3000;
  int GiveUpAfterMs = 9999;
  // Lets the window paint before the first enumeration.
  int StartPauseMs = 25;
  // The protocol's own times (send delay, reply time-out, link watchdog) are
  // multiplied by it; tests shorten them.
  double ProtocolTimeScale = 1.0;
};

// The largest configuration a device may announce.
inline constexpr std::uint32_t kMaxConfigSize = 524288;

class TBaseProgForm final : public QDialog {
  Q_OBJECT

 public:
  // settingsPath names the program's settings file; the library must outlive
  // the window.
  TBaseProgForm(TProgMode mode, const QString& settingsPath, QWidget* parent, TUsbLibrary& library);
  ~TBaseProgForm() override;

  TProgMode Mode() const { return mode_; }
  // The image to write (modes pmWriteConfig, pmWriteHRZConfig), filled before
  // the window is shown; the image read, after it closed with the OK result.
  const std::vector<std::uint8_t>& DataStream() const { return dataStream_; }
  void SetDataStream(std::vector<std::uint8_t> data) { dataStream_ = std::move(data); }

  // The file dialog of the firmware update; the platform's when not set.
  void SetFileDialogs(TFileDialogs* dialogs);
  void SetTimings(const TProgTimings& timings);

  bool WaitingRestart() const { return waitingRestart_; }
  bool Busy() const { return busy_; }
  bool Ready() const { return ready_; }
  TTaskCollector& Collector() { return *collector_; }
  TLogForm& LogForm() { return *logForm_; }
  TProgSettings& Settings() { return *settings_; }

  // The button caption of a mode.
  static QString WorkCaption(TProgMode mode);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void startWork();
  void updateControls();
  void showLine(const std::string& line);
  void refreshDevices();
  std::optional<TUSBDevice> selectedDevice() const;
  std::string selectedName() const;

  void tmrMainTimer();
  void linkStateChanged(TLinkState state);
  void deviceLost();
  void connectDevice();
  void disconnectDevice();
  void cancelWork();
  void btnWorkClick();
  void writeConfiguration();
  void readConfiguration();
  void updateFirmware();
  void addProgramChecks();
  // Queues the tasks: the last with its own handler, the others with the
  // step handler.
  void queue(TProgTasks tasks, const TProgTask::TStateHandler& last);
  void closeLater(int result);

  // The task state handlers.
  void packetSizeState(TProgTask& task, TTaskState state, std::string& line);
  void stepState(TProgTask& task, TTaskState state, std::string& line);
  void finalState(TProgTask& task, TTaskState state, std::string& line);
  void restartState(TProgTask& task, TTaskState state, std::string& line);
  void sizeState(TProgTask& task, TTaskState state, std::string& line);
  void readState(TProgTask& task, TTaskState state, std::string& line);
  void progress(std::uint32_t done, std::uint32_t total);
  void setProgress(std::uint32_t done);
  // "Перепрошивка не выполнена. " or "Запись не выполнена. ", by mode.
  std::string failurePrefix() const;

  TProgMode mode_;
  TUsbLibrary& library_;
  std::unique_ptr<TProgSettings> settings_;
  TProgTimings timings_;
  TFileDialogs* dialogs_ = nullptr;
  std::unique_ptr<TFileDialogs> platformDialogs_;

  QLabel* lblList = nullptr;
  QListWidget* lstDevs = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnDisconnect = nullptr;
  QPushButton* btnWork = nullptr;
  QPushButton* btnCancel = nullptr;
  QToolButton* btnLog = nullptr;
  QProgressBar* pbMain = nullptr;
  QStatusBar* statMain = nullptr;
  QTimer* tmrMain = nullptr;
  TLogForm* logForm_ = nullptr;

  TQtTimerSource timers_;
  std::unique_ptr<TTaskCollector> collector_;
  std::vector<TUSBDevice> devices_;
  std::vector<std::uint8_t> dataStream_;
  TFirmwareFile firmware_;

  bool waitingRestart_ = false;
  std::uint32_t waitTime_ = 0;
  std::string restartSerial_;
  bool ready_ = false;
  bool busy_ = false;
  int refreshing_ = 0;
  bool started_ = false;
  std::string refreshError_;
};

}  // namespace lir::gui
