/*
 * A USB programmer dialog that lists devices, connects to one, and then reads or writes the
 * configuration or flashes firmware, depending on its mode. A task collector owns the link: its
 * callbacks drive busy_ and the link state, and each operation queues tasks whose state handlers
 * report, chain more tasks or close the dialog. After a write or a firmware upload the device
 * restarts. restartState records the device's serial and sets waitingRestart_; the timer ticks
 * count the wait and refresh the list, and the link is reopened when that serial appears again.
 * updateControls derives the buttons' enabled states from the link state and these flags after
 * each change.
 */
#include "gui/programming/BaseProgForm.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/Checksums.h"
#include "core/common/Format.h"
#include "core/programming/ConfigReadTrim.h"
#include "core/programming/ProtocolCommands.h"
#include "core/programming/ReadConfigTask.h"
#include "core/programming/ProgrammingQueues.h"
#include "core/programming/SetExecutionPointTask.h"
#include "core/programming/SimpleTasks.h"
#include "core/programming/UsbLibrary.h"
#include "core/programming/UsbModuleException.h"
#include "core/programming/UsbProvider.h"
#include "core/programming/VerifyTask.h"
#include "core/programming/WriteTask.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/programming/LogForm.h"
#include "gui/programming/ProgSettings.h"

namespace lir::gui {
namespace {

// Converts the UTF-8 text that the core code uses into a QString.
QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

QString TBaseProgForm::WorkCaption(TProgMode mode) {
  if (mode == TProgMode::pmFirmware) return QStringLiteral("Перепрошить");
  // Firmware mode has its own caption; the other modes are either read or write, as isReadMode
  // says.
  return isReadMode(mode) ? QStringLiteral("Прочитать") : QStringLiteral("Записать");
}

// timers_ is bound to this window; SetTimings later sets its scale.
TBaseProgForm::TBaseProgForm(TProgMode mode, const QString& settingsPath, QWidget* parent, TUsbLibrary& library)
    : QDialog(parent),
      mode_(mode),
      library_(library),
      settings_(std::make_unique<TProgSettings>(settingsPath.toStdString())),
      timers_(this) {
  setObjectName(QStringLiteral("BaseProgForm"));
  setWindowTitle(QStringLiteral("USB-программатор"));
  logForm_ = new TLogForm(settings_->Form, this);
  // buildControls ends in updateControls before collector_ exists, so updateControls treats a
  // missing collector as a closed link.
  buildControls();

  collector_ = std::make_unique<TTaskCollector>(
      kConnectTypeUsb,
      [this] {
        // The provider asks for the selected device through a callback instead of holding one, so
        // it gets whatever row is current when it asks.
        return std::make_unique<TUSBProvider>(library_, [this] { return selectedDevice(); }, qtPostToUiThread(this));
      },
      timers_);
  // The timeout is read from the settings here and again on every connect.
  collector_->SetLinkTimeout(std::chrono::milliseconds(settings_->USB.Timeout));
  collector_->OnLog = [this](const std::string& line) { showLine(line); };
  // busy_ follows the collector's queue, starting when the queue starts and ending when it ends.
  collector_->OnQueueStart = [this] {
    busy_ = true;
    updateControls();
  };
  collector_->OnQueueEnd = [this] {
    busy_ = false;
    updateControls();
  };
  collector_->OnLinkState = [this](TLinkState state) { linkStateChanged(state); };
  // The reader's news of a lost device comes as a queued call, so that the
  // reconnection runs after the transport has finished telling it.
  collector_->OnDeviceLost = [this] { QMetaObject::invokeMethod(this, [this] { deviceLost(); }, Qt::QueuedConnection); };
}

TBaseProgForm::~TBaseProgForm() {
  // The timer is stopped first, so no tick runs while the collector is destroyed.
  tmrMain->stop();
  // Closing the link joins the transport's workers before the window, the
  // target of their queued calls, goes.
  collector_.reset();
}

void TBaseProgForm::buildControls() {
  lblList = new QLabel(QStringLiteral("Доступные USB-устройства"), this);
  lblList->setObjectName(QStringLiteral("lblList"));
  lstDevs = new QListWidget(this);
  lstDevs->setObjectName(QStringLiteral("lstDevs"));
  // Whether Connect can be pressed depends on the selected row.
  connect(lstDevs, &QListWidget::currentRowChanged, this, [this] { updateControls(); });

  const auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // With auto default off, no button becomes the dialog's default, and Enter does not press one.
    b->setAutoDefault(false);
    return b;
  };
  btnConnect = button("btnConnect", QStringLiteral("Подключить"));
  btnDisconnect = button("btnDisconnect", QStringLiteral("Отключить"));
  btnWork = button("btnWork", WorkCaption(mode_));
  btnCancel = button("btnCancel", QStringLiteral("Отмена"));
  btnCancel->setToolTip(QStringLiteral("Прервать операцию и отключиться от устройства"));
  btnLog = new QToolButton(this);
  btnLog->setObjectName(QStringLiteral("btnLog"));
  btnLog->setAutoRaise(true);
  btnLog->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  btnLog->setToolTip(QStringLiteral("Лог"));
  connect(btnConnect, &QPushButton::clicked, this, [this] { connectDevice(); });
  connect(btnDisconnect, &QPushButton::clicked, this, [this] { disconnectDevice(); });
  connect(btnWork, &QPushButton::clicked, this, [this] { btnWorkClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { cancelWork(); });
  connect(btnLog, &QToolButton::clicked, this, [this] { logForm_->setVisible(!logForm_->isVisible()); });

  pbMain = new QProgressBar(this);
  pbMain->setObjectName(QStringLiteral("pbMain"));
  // Shows bytes, for example 512 of 2048 reads "512 из 2048 байт (25%)".
  pbMain->setFormat(QStringLiteral("%v из %m байт (%p%)"));
  pbMain->setValue(0);
  // The bar comes and goes with every transfer; the window keeps its place
  // so that nothing below it jumps.
  QSizePolicy keepPlace = pbMain->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  pbMain->setSizePolicy(keepPlace);
  pbMain->setVisible(false);
  statMain = new QStatusBar(this);
  statMain->setObjectName(QStringLiteral("statMain"));
  statMain->setSizeGripEnabled(false);
  tmrMain = new QTimer(this);
  tmrMain->setObjectName(QStringLiteral("tmrMain"));
  connect(tmrMain, &QTimer::timeout, this, [this] { tmrMainTimer(); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnConnect);
  buttons->addWidget(btnDisconnect);
  buttons->addSpacing(8);
  buttons->addWidget(btnWork);
  buttons->addWidget(btnCancel);
  buttons->addStretch();
  buttons->addWidget(btnLog, 0, Qt::AlignRight);
  auto* list = new QVBoxLayout;
  list->addWidget(lblList);
  list->addWidget(lstDevs);
  auto* top = new QHBoxLayout;
  top->addLayout(list, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addLayout(top, 1);
  layout->addWidget(pbMain);
  layout->addWidget(statMain);
  setMinimumSize(300, 208);
  resize(460, 260);
  updateControls();
}

// A null pointer makes updateFirmware create Qt file dialogs on first use.
void TBaseProgForm::SetFileDialogs(TFileDialogs* dialogs) { dialogs_ = dialogs; }

void TBaseProgForm::SetTimings(const TProgTimings& timings) {
  timings_ = timings;
  // The protocol time scale goes to the timers the collector was given.
  timers_.SetScale(timings.ProtocolTimeScale);
}

void TBaseProgForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing the window again after hiding it does not load the library or start the work a second
  // time.
  if (started_) return;
  started_ = true;
  updateControls();
  waitingRestart_ = false;
  try {
    library_.Load();
  } catch (const EUSBModuleException& e) {
    showError(text(e.what()), this);
    // The close is queued, so it happens after the show event has finished.
    closeLater(QDialog::Rejected);
    return;
  }
  // The work starts after the StartPauseMs delay rather than inside the show event.
  QTimer::singleShot(timings_.StartPauseMs, this, [this] { startWork(); });
}

void TBaseProgForm::startWork() {
  // The version is logged only when the library reports one.
  if (const auto version = library_.Version()) {
    showLine(sformat("LibUSB dll v.%d.%d.%d.%d", version->Major, version->Minor, version->Micro, version->Nano));
  }
  refreshDevices();
  // From now on each tick refreshes the device list, as long as no restart is awaited.
  tmrMain->start(timings_.TickMs);
}

void TBaseProgForm::done(int result) {
  // Closing, also in the middle of a transfer, stops everything: the link
  // events are no longer heeded once the timer is off.
  tmrMain->stop();
  // The restart wait is dropped, so closing cannot reconnect a device.
  waitingRestart_ = false;
  collector_->Disconnect();
  logForm_->hide();
  QDialog::done(result);
}

void TBaseProgForm::closeLater(int result) {
  // Queued, so done runs after the current handler, such as a task state handler, has returned.
  QMetaObject::invokeMethod(this, [this, result] { done(result); }, Qt::QueuedConnection);
}

void TBaseProgForm::updateControls() {
  const TLinkState link = collector_ ? collector_->LinkState() : TLinkState::lsClosed;
  const bool online = link == TLinkState::lsOnline;
  // Connect needs a chosen device, a closed link and no restart being awaited.
  btnConnect->setEnabled(selectedDevice().has_value() && link == TLinkState::lsClosed && !waitingRestart_);
  btnDisconnect->setEnabled((link == TLinkState::lsOpening || online) && !waitingRestart_);
  // ready_ is set only once the packet size is known, so Work also waits for that first task.
  btnWork->setEnabled(online && !waitingRestart_ && !busy_ && ready_);
  // Cancel also ends a restart wait, not only a running queue.
  btnCancel->setEnabled(busy_ || waitingRestart_);
  lstDevs->setEnabled(link == TLinkState::lsClosed && !waitingRestart_);
  // The bar stays hidden until a transfer has reported some progress.
  pbMain->setVisible(online && busy_ && pbMain->value() > 0);
}

void TBaseProgForm::showLine(const std::string& line) {
  // While a restart is awaited, the status bar keeps the restart message; the line still goes to
  // the log.
  if (!waitingRestart_) statMain->showMessage(text(line));
  logForm_->AddLine(text(line));
}

std::optional<TUSBDevice> TBaseProgForm::selectedDevice() const {
  const int row = lstDevs->currentRow();
  // Row i of the list is devices_[i], because both are rebuilt together; no row, or a row past the
  // end, gives nothing.
  if (row < 0 || row >= static_cast<int>(devices_.size())) return std::nullopt;
  return devices_[static_cast<std::size_t>(row)];
}

std::string TBaseProgForm::selectedName() const {
  const auto device = selectedDevice();
  return device ? device->Name : std::string();
}

void TBaseProgForm::refreshDevices() {
  // The counter stops re-entry, for example through the event loop of showError's box. The list is
  // enumerated only while the link is closed, so it never changes under an open link.
  if (refreshing_ > 0 || !library_.IsLoaded() || collector_->LinkState() != TLinkState::lsClosed) return;
  ++refreshing_;
  // Painting is held off while the list is rebuilt and enabled again below.
  setUpdatesEnabled(false);
  // The list is rebuilt on every tick; the device the user chose among
  // several stays chosen as long as it is there.
  const std::optional<TUSBDevice> chosen = selectedDevice();
  try {
    devices_ = EnumerateUSBDevices(library_, settings_->USB.VID, settings_->USB.PID);
    refreshError_.clear();
  } catch (const EUSBModuleException& e) {
    devices_.clear();
    // Told once, not on every tick.
    if (refreshError_ != e.what()) {
      refreshError_ = e.what();
      showLine(refreshError_);
      showError(text(refreshError_), this);
    }
  }
  int restarted = -1;
  int keep = -1;
  {
    // The blocker keeps clear and setCurrentRow from firing currentRowChanged; updateControls is
    // called explicitly afterwards.
    const QSignalBlocker quiet(lstDevs);
    lstDevs->clear();
    for (std::size_t i = 0; i < devices_.size(); ++i) {
      const TUSBDevice& device = devices_[i];
      // Items are numbered from one, for example "1. " followed by the name.
      lstDevs->addItem(text(sformat("%zu. %s", i + 1, device.Name.c_str())));
      // A restarted device is recognised by its serial. The user's choice is recognised by bus
      // name and file name, because its row may move.
      if (waitingRestart_ && restarted < 0 && device.Serial == restartSerial_) restarted = static_cast<int>(i);
      if (chosen && device.BusName == chosen->BusName && device.FileName == chosen->FileName) keep = static_cast<int>(i);
    }
    // A lone device is chosen automatically. Otherwise the earlier choice is kept if it is still
    // there, and with neither, no row is current.
    if (devices_.size() == 1) {
      lstDevs->setCurrentRow(0);
    } else if (keep >= 0) {
      lstDevs->setCurrentRow(keep);
    }
  }
  updateControls();
  setUpdatesEnabled(true);
  --refreshing_;
  // The reconnect waits until the refresh is over and the counter is back down. This setCurrentRow
  // is not blocked, so the list's signal runs too.
  if (waitingRestart_ && restarted >= 0) {
    lstDevs->setCurrentRow(restarted);
    collector_->Connect();
    updateControls();
  }
}

void TBaseProgForm::tmrMainTimer() {
  if (!waitingRestart_) {
    refreshDevices();
  } else {
    // Each tick adds TickMs to the wait. With TickMs 100 and RefreshAfterMs 1000, the list starts
    // to be refreshed on the eleventh tick, and the wait ends once it passes GiveUpAfterMs.
    waitTime_ += static_cast<std::uint32_t>(timings_.TickMs);
    if (waitTime_ > static_cast<std::uint32_t>(timings_.GiveUpAfterMs)) {
      waitTime_ = 0;
      waitingRestart_ = false;
      collector_->Abort();
      // A link that never noticed the device go is closed too, so that the
      // window is free to connect again; its lines come before the verdict.
      collector_->Disconnect();
      showLine("Истекло время ожидания перезапуска устройства. Попробуйте повторить операцию.");
    } else if (waitTime_ > static_cast<std::uint32_t>(timings_.RefreshAfterMs)) {
      refreshDevices();
      // refreshDevices has already called updateControls.
      return;
    }
  }
  updateControls();
}

void TBaseProgForm::linkStateChanged(TLinkState state) {
  // Link events are ignored before startWork and after done, when the timer is not running.
  if (!tmrMain->isActive()) return;
  switch (state) {
    case TLinkState::lsOpening:
      ready_ = false;
      busy_ = false;
      showLine("Подключение...");
      break;
    case TLinkState::lsOnline:
      // The first task on a new link learns the packet size; its handler sets ready_ and reports
      // the connection.
      collector_->AddTask(std::make_unique<TGetPackMaxSizeTask>(),
                          [this](TProgTask& task, TTaskState s, std::string& line) { packetSizeState(task, s, line); });
      // After a firmware restart, the memory checks are queued right behind the packet size task.
      if (waitingRestart_ && mode_ == TProgMode::pmFirmware) addProgramChecks();
      break;
    case TLinkState::lsClosing:
      ready_ = false;
      showLine("Отключение...");
      break;
    case TLinkState::lsClosed:
      // A closed link has no queue: it was dropped without its end being
      // told, and the window must not stay busy for ever.
      ready_ = false;
      busy_ = false;
      showLine("Отключено.");
      break;
  }
  // Every change of link state hides the progress bar.
  setProgress(0);
  updateControls();
}

void TBaseProgForm::deviceLost() {
  // News of a link that is already closed is stale: reconnecting would open
  // a device nobody asked for.
  if (!collector_ || !tmrMain->isActive() || collector_->LinkState() == TLinkState::lsClosed) return;
  // Lost in the middle of an operation that no restart explains: nothing
  // else would say that it did not finish.
  const bool interrupted = busy_ && !waitingRestart_;
  collector_->Disconnect();
  // The link is reopened on the device still selected.
  collector_->Connect();
  if (interrupted) showLine(failurePrefix() + "Связь с устройством потеряна.");
}

void TBaseProgForm::connectDevice() {
  collector_->SetLinkTimeout(std::chrono::milliseconds(settings_->USB.Timeout));
  collector_->Connect();
  updateControls();
}

void TBaseProgForm::disconnectDevice() {
  waitingRestart_ = false;
  collector_->Disconnect();
  updateControls();
}

void TBaseProgForm::cancelWork() {
  // Taken before the flags are cleared, so the message appears only when something was actually
  // stopped.
  const bool wasBusy = busy_ || waitingRestart_;
  waitingRestart_ = false;
  collector_->Abort();
  collector_->Disconnect();
  if (wasBusy) showLine(failurePrefix() + "Операция прервана пользователем.");
  updateControls();
}

std::string TBaseProgForm::failurePrefix() const {
  if (mode_ == TProgMode::pmFirmware) return "Перепрошивка не выполнена. ";
  if (isWriteMode(mode_)) return "Запись не выполнена. ";
  return "Чтение не выполнено. ";
}

void TBaseProgForm::btnWorkClick() {
  switch (mode_) {
    case TProgMode::pmFirmware:
      updateFirmware();
      break;
    case TProgMode::pmWriteConfig:
    case TProgMode::pmWriteHRZConfig:
      writeConfiguration();
      break;
    case TProgMode::pmReadConfig:
    case TProgMode::pmReadHRZConfig:
      readConfiguration();
      break;
  }
  updateControls();
}

void TBaseProgForm::writeConfiguration() {
  // With an empty buffer nothing is queued, and the line only goes to the log.
  if (dataStream_.empty()) {
    showLine("No config in buffer");
    return;
  }
  // The write uses the packet size learned at connect. The last task's handler waits for the
  // restart; the earlier ones handle failures.
  TProgTasks tasks = configurationWriteTasks(
      configCommands(isHrzMode(mode_)), dataStream_, collector_->MaxPacketSize(),
      [this](TProgTask&, int, std::uint32_t done, std::uint32_t total) { progress(done, total); });
  queue(std::move(tasks), [this](TProgTask& task, TTaskState s, std::string& line) { restartState(task, s, line); });
}

// The last task gets the given handler and every other task gets stepState; an empty list queues
// nothing.
void TBaseProgForm::queue(TProgTasks tasks, const TProgTask::TStateHandler& last) {
  const auto onStep = [this](TProgTask& task, TTaskState s, std::string& line) { stepState(task, s, line); };
  for (std::size_t i = 0; i < tasks.size(); ++i)
    collector_->AddTask(std::move(tasks[i]), i + 1 == tasks.size() ? last : onStep);
}

void TBaseProgForm::readConfiguration() {
  // Reading takes two tasks: this one asks for the size, and sizeState then queues the reader
  // itself.
  collector_->AddTask(std::make_unique<TGetMaxConfigSize>(configCommands(isHrzMode(mode_)).GetSize),
                      [this](TProgTask& task, TTaskState s, std::string& line) { sizeState(task, s, line); });
}

void TBaseProgForm::updateFirmware() {
  TFileDialogRequest request;
  request.caption = QStringLiteral("Выберите файл прошивки");
  request.folder = text(settings_->Form.LastDir());
  request.defaultSuffix = QStringLiteral("vff");
  request.filter = qtFilter(QStringLiteral("Velmira firmware file (*.vff)|*.vff"));
  if (dialogs_ == nullptr) {
    // The Qt dialogs are made once and kept for later calls.
    if (!platformDialogs_) platformDialogs_ = std::make_unique<TQtFileDialogs>();
    dialogs_ = platformDialogs_.get();
  }
  const QString path = dialogs_->openFile(this, request);
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  settings_->Form.SetLastDir(info.absolutePath().toStdString());
  showLine("Чтение файла \"" + info.absoluteFilePath().toStdString() + "\".");

  // The old firmware and buffer are dropped first, so a failed read leaves nothing to upload.
  firmware_ = {};
  dataStream_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    const std::string reason = file.errorString().toStdString();
    showLine(reason);
    showError(text(reason), this);
    return;
  }
  const QByteArray bytes = file.readAll();
  dataStream_.assign(bytes.begin(), bytes.end());
  // The parse reads dataStream_ into firmware_; an empty text means success.
  if (const std::string error = readFirmwareFile(dataStream_, firmware_); !error.empty()) {
    showLine(error);
    showError(text(error), this);
    return;
  }
  showLine(sformat("Файл успешно прочитан: блоков %zu, точек вызова %zu.", firmware_.Blocks.size(),
                   firmware_.EntryPoints.size()));
  if (firmware_.Blocks.empty()) {
    showLine("Нет блоков данных для записи.");
    return;
  }
  // The upload ends in restartState, and the program checks follow once the device is back online.
  queue(firmwareUpdateTasks(firmware_, dataStream_, collector_->MaxPacketSize(),
                            [this](TProgTask&, int, std::uint32_t done, std::uint32_t total) { progress(done, total); }),
        [this](TProgTask& task, TTaskState s, std::string& line) { restartState(task, s, line); });
}

void TBaseProgForm::addProgramChecks() {
  // The checks use the firmware_ read by the last updateFirmware; finalState ends the operation.
  queue(programMemoryChecks(firmware_),
        [this](TProgTask& task, TTaskState s, std::string& line) { finalState(task, s, line); });
}

void TBaseProgForm::packetSizeState(TProgTask& task, TTaskState state, std::string& line) {
  switch (state) {
    case TTaskState::tsRunning:
      // Clearing the line keeps the packet size task's progress out of the log.
      line.clear();
      return;
    case TTaskState::tsFailed:
      line = "Не удалось подключиться к \"" + selectedName() + "\".";
      waitingRestart_ = false;
      collector_->Disconnect();
      break;
    case TTaskState::tsDone:
      // After a restart the device's return is the news that the write took.
      if (waitingRestart_ && isWriteMode(mode_)) {
        line = "Запись конфигурации успешно завершена.";
      } else {
        line = "Подключено к \"" + selectedName() + "\".";
      }
      // The cast holds because this handler is attached only to the packet size task.
      collector_->SetMaxPacketSize(static_cast<TGetPackMaxSizeTask&>(task).Value());
      ready_ = true;
      waitingRestart_ = false;
      break;
    case TTaskState::tsWaiting:
      return;
  }
  updateControls();
}

void TBaseProgForm::stepState(TProgTask&, TTaskState state, std::string& line) {
  setProgress(0);
  // Only a failure matters: the rest of the queue is aborted and the line gets the operation's
  // failure prefix.
  if (state != TTaskState::tsFailed) return;
  waitingRestart_ = false;
  collector_->Abort();
  line = failurePrefix() + line;
}

void TBaseProgForm::finalState(TProgTask& task, TTaskState state, std::string& line) {
  if (state == TTaskState::tsFailed) {
    stepState(task, state, line);
  } else if (state == TTaskState::tsDone) {
    setProgress(0);
    // Only firmware reports success here; other modes keep the task's own line.
    if (mode_ == TProgMode::pmFirmware) line = "Перепрошивка успешно завершена.";
  }
}

void TBaseProgForm::restartState(TProgTask&, TTaskState state, std::string& line) {
  // When the task starts, its line is shown at once and then cleared, so it is not shown a second
  // time.
  if (state != TTaskState::tsRunning) return;
  showLine(line);
  line.clear();
  const auto device = selectedDevice();
  // The serial identifies the device once it reappears after the restart; with no device selected,
  // it is left empty.
  restartSerial_ = device ? device->Serial : std::string();
  waitTime_ = 0;
  waitingRestart_ = true;
  updateControls();
}

void TBaseProgForm::sizeState(TProgTask& task, TTaskState state, std::string& line) {
  if (state != TTaskState::tsDone) return;
  // The cast holds because this handler is attached only to the size query. A size above
  // kMaxConfigSize stops the read with a message.
  const std::uint32_t size = static_cast<TGetMaxConfigSize&>(task).Value();
  if (size > kMaxConfigSize) {
    line = sformat("Полученное значение максимального размера конфигурации (%u) превышает допустимое значение (%u)",
                   size, kMaxConfigSize);
    return;
  }
  collector_->AddTask(
      std::make_unique<TReadConfigTask>(
          configCommands(isHrzMode(mode_)).Read,
          [this](TProgTask&, int, std::uint32_t done, std::uint32_t total) { progress(done, total); },
          "чтение конфигурации", collector_->MaxPacketSize(), size),
      [this](TProgTask& reader, TTaskState s, std::string& readLine) { readState(reader, s, readLine); });
}

void TBaseProgForm::readState(TProgTask& task, TTaskState state, std::string&) {
  setProgress(0);
  if (state == TTaskState::tsFailed) {
    // A failed read closes the dialog as rejected, by a queued call.
    closeLater(QDialog::Rejected);
    return;
  }
  if (state != TTaskState::tsDone) return;
  const auto& reader = static_cast<TReadConfigTask&>(task);
  // Only what arrived: the rest of the buffer is the memory never read.
  const std::span<const std::uint8_t> read(reader.Buffer().data(), reader.Offset());
  // The trim returns nothing for an unusable image, and the dialog then closes as rejected.
  const auto image = isHrzMode(mode_) ? trimHrzConfig(read) : trimMainConfig(read);
  if (!image) {
    closeLater(QDialog::Rejected);
    return;
  }
  // The trimmed image stays in dataStream_ for whoever opened the dialog, and the dialog closes as
  // accepted.
  dataStream_ = *image;
  closeLater(QDialog::Accepted);
}

void TBaseProgForm::progress(std::uint32_t done, std::uint32_t total) {
  pbMain->setRange(0, static_cast<int>(total));
  pbMain->setValue(static_cast<int>(done));
  // The bar shows only between the ends: 0 of 2048 or 2048 of 2048 hides it.
  pbMain->setVisible(done > 0 && done < total);
}

void TBaseProgForm::setProgress(std::uint32_t done) {
  pbMain->setValue(static_cast<int>(done));
  // setProgress(0) is used to reset and hide the bar; other values only move it.
  if (done == 0) pbMain->setVisible(false);
}

}  // namespace lir::gui
