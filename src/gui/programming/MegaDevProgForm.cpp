#include "gui/programming/MegaDevProgForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/IniFile.h"
#include "core/shell/AppSettings.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"

namespace lir::gui {
namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The engine's texts break lines with "\r\n"; the memo takes one break.
QString memoText(const std::string& utf8) { return text(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

constexpr const char* kFirmwareDirKey = "LastFirmwareDir";

}  // namespace

TMegaDevProgForm::TMegaDevProgForm(TModuleProgMode mode, int deviceKind, std::uint8_t blockId,
                                   const QString& settingsPath, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      settingsPath_(settingsPath),
      clock_(new QObject(this)),
      timers_(clock_),
      port_(std::make_unique<TModuleLibUsbPort>()) {
  // An unknown kind throws here, before anything is shown.
  programmer_ = std::make_unique<TModuleProgrammer>(*port_, timers_, deviceKind, blockId);
  setObjectName(QStringLiteral("MegaDevProgForm"));
  setWindowTitle(QStringLiteral("Программатор"));
  if (!settingsPath_.isEmpty()) {
    TIniFile ini;
    if (ini.LoadFile(settingsPath_.toStdString()).empty()) {
      lastFirmwareDir_ = text(ini.ReadString(TAppSettings::kSection, kFirmwareDirKey, ""));
    }
  }
  buildControls();
  bindEvents();
}

TMegaDevProgForm::~TMegaDevProgForm() {
  // The engine goes first: it disconnects through the port, and its timers
  // belong to this window.
  programmer_.reset();
  port_.reset();
}

void TMegaDevProgForm::buildControls() {
  lbStatus = new QLabel(QStringLiteral("Обновление статуса..."), this);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setWordWrap(true);
  InfoMemo = new QPlainTextEdit(this);
  InfoMemo->setObjectName(QStringLiteral("InfoMemo"));
  InfoMemo->setReadOnly(true);
  pgMain = new QProgressBar(this);
  pgMain->setObjectName(QStringLiteral("pgMain"));
  pgMain->setRange(0, 100);
  pgMain->setValue(0);

  btnApply = new QPushButton(text(moduleProgModeCaption(mode_)), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnApply->setAutoDefault(false);
  btnStop = new QPushButton(QStringLiteral("Прервать"), this);
  btnStop->setObjectName(QStringLiteral("btnStop"));
  btnStop->setAutoDefault(false);
  btnStop->setEnabled(false);
  // Kept out of sight: a service switch that keeps the memo's earlier lines.
  chkLog = new QCheckBox(QStringLiteral("Logging"), this);
  chkLog->setObjectName(QStringLiteral("chkLog"));
  chkLog->setVisible(false);
  connect(btnApply, &QPushButton::clicked, this, guard(this, &TMegaDevProgForm::btnApplyClick));
  connect(btnStop, &QPushButton::clicked, this, guard(this, &TMegaDevProgForm::btnStopClick));
  connect(chkLog, &QCheckBox::toggled, this, [this](bool on) {
    if (programmer_) programmer_->KeepLog = on;
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkLog);
  buttons->addStretch();
  buttons->addWidget(btnApply);
  buttons->addWidget(btnStop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbStatus);
  layout->addWidget(InfoMemo, 1);
  layout->addWidget(pgMain);
  layout->addLayout(buttons);
  setMinimumSize(320, 220);
  resize(420, 280);
}

void TMegaDevProgForm::bindEvents() {
  TModuleProgrammerEvents& events = programmer_->Events;
  events.OnStatus = [this](const std::string& status) { lbStatus->setText(text(status)); };
  events.OnInfoCleared = [this] { InfoMemo->clear(); };
  events.OnInfo = [this](const std::string& line) { InfoMemo->appendPlainText(memoText(line)); };
  // The identification on connection reads too; the bar is the operation's.
  events.OnProgress = [this](int percent) {
    if (programmer_->Running()) pgMain->setValue(percent);
  };
  events.OnRunning = [this](bool running) { setRunning(running); };
  events.OnAsk = [this](const std::string& question) { return ask(question); };
  events.OnFinished = [this](const TModuleResult& result) { finished(result); };
}

void TMegaDevProgForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_ || !programmer_) return;
  started_ = true;
  // Connects and identifies the device on the engine's timers; without the
  // library the engine tells at once, and the window closes.
  guarded(this, [this] { programmer_->Activate(); });
}

void TMegaDevProgForm::done(int result) {
  // Closing, also in the middle of a transfer, ends the exchange: the device
  // is let go now, not when the window is destroyed.
  if (programmer_) {
    programmer_->Events = {};
    programmer_.reset();
  }
  QDialog::done(result);
}

void TMegaDevProgForm::setRunning(bool running) {
  btnApply->setEnabled(!running);
  btnStop->setEnabled(running);
  if (running) pgMain->setValue(0);
}

void TMegaDevProgForm::btnApplyClick() {
  if (!programmer_) return;
  switch (mode_) {
    case TModuleProgMode::Read: programmer_->StartRead(); return;
    case TModuleProgMode::Write: programmer_->StartWrite(writeStream_, navCheck_); return;
    case TModuleProgMode::Firmware: startFirmwareUpdate(); return;
  }
}

void TMegaDevProgForm::btnStopClick() {
  if (programmer_) programmer_->Cancel();
}

void TMegaDevProgForm::startFirmwareUpdate() {
  TFileDialogRequest request;
  request.caption = QStringLiteral("Выберите файл прошивки");
  request.folder = lastFirmwareDir_;
  request.defaultSuffix = QStringLiteral("vff");
  request.filter = qtFilter(QStringLiteral("Velmira firmware file (*.vff)|*.vff"));
  if (dialogs_ == nullptr) {
    if (!platformDialogs_) platformDialogs_ = std::make_unique<TQtFileDialogs>();
    dialogs_ = platformDialogs_.get();
  }
  const QString path = dialogs_->openFile(this, request);
  if (path.isEmpty()) return;
  rememberFirmwareDir(QFileInfo(path).absolutePath());
  programmer_->StartFirmwareUpdate(path.toStdString());
}

void TMegaDevProgForm::rememberFirmwareDir(const QString& folder) {
  if (folder == lastFirmwareDir_) return;
  lastFirmwareDir_ = folder;
  if (settingsPath_.isEmpty()) return;
  // Only this key changes; a file that cannot be written costs the comfort
  // of the folder, nothing else.
  editIniFile(settingsPath_.toStdString(), [&](TIniFile& ini) {
    ini.WriteString(TAppSettings::kSection, kFirmwareDirKey, folder.toStdString());
  });
}

bool TMegaDevProgForm::ask(const std::string& question) {
  // The engine waits for the answer in the middle of its work: its timers
  // are held meanwhile, so that nothing of it runs under the question.
  const QList<QTimer*> held = clock_->findChildren<QTimer*>();
  for (QTimer* timer : held) timer->blockSignals(true);
  const bool yes = askYesNo(text(question), this);
  for (QTimer* timer : held) timer->blockSignals(false);
  return yes;
}

void TMegaDevProgForm::finished(const TModuleResult& result) {
  // The engine tells from deep inside its own call; the boxes wait until it
  // has returned, so that their event loops never run inside it.
  QMetaObject::invokeMethod(
      this,
      [this, result] {
        switch (result.Outcome) {
          case TModuleOutcome::Completed:
            readStream_ = result.Image;
            showInformation(text(result.Text), this);
            done(QDialog::Accepted);
            return;
          case TModuleOutcome::Failed:
            showError(text(result.Text), this);
            // Without the library the window has nothing to offer.
            if (!port_->LibraryLoaded()) done(QDialog::Rejected);
            return;
          case TModuleOutcome::Cancelled: return;
        }
      },
      Qt::QueuedConnection);
}

}  // namespace lir::gui
