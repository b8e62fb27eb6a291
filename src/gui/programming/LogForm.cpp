/*
 * Builds the programming window's log dialog: a read-only, unwrapped, fixed-pitch text area with a
 * logging switch and clear and close buttons. The switch writes straight into the shared settings
 * object, and AddLine reads that same setting on every call, so a toggle applies from the next
 * line on.
 */
#include "gui/programming/LogForm.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

#include "gui/programming/ProgSettings.h"

namespace lir::gui {
namespace {

// The system's millisecond tick, as the lines are stamped with it.
qint64 tickCount() {
  using namespace std::chrono;
  // The steady clock's epoch is unspecified, so these stamps only compare with one another and say
  // nothing of wall-clock time.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TLogForm::TLogForm(TBaseProgFormSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Tool), settings_(settings) {
  setObjectName(QStringLiteral("LogForm"));
  setWindowTitle(QStringLiteral("Лог"));
  mmoLog = new QPlainTextEdit(this);
  mmoLog->setObjectName(QStringLiteral("mmoLog"));
  mmoLog->setReadOnly(true);
  mmoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Lucida Console"));
  font.setStyleHint(QFont::Monospace);
  // Falls back to the platform's fixed-pitch font when that family is absent, so logged columns
  // still line up.
  if (!QFontDatabase::hasFamily(font.family())) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mmoLog->setFont(font);

  chkDoLogging = new QCheckBox(QStringLiteral("Вести лог"), this);
  chkDoLogging->setObjectName(QStringLiteral("chkDoLogging"));
  chkDoLogging->setChecked(settings_.Log());
  connect(chkDoLogging, &QCheckBox::toggled, this, [this](bool on) { settings_.SetLog(on); });
  btnClear = new QPushButton(QStringLiteral("Очистить"), this);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  connect(btnClear, &QPushButton::clicked, mmoLog, &QPlainTextEdit::clear);
  btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  // Hiding rather than closing keeps the collected text for the next showing.
  connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkDoLogging);
  buttons->addStretch();
  buttons->addWidget(btnClear);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mmoLog);
  layout->addLayout(buttons);
  resize(520, 300);
}

void TLogForm::AddLine(const QString& line) {
  // Lines sent while logging is off are dropped rather than kept, so turning logging on later
  // never brings them back.
  if (!settings_.Log()) return;
  mmoLog->appendPlainText(QStringLiteral("[%1] %2").arg(tickCount()).arg(line));
}

QString TLogForm::Text() const { return mmoLog->toPlainText(); }

}  // namespace lir::gui
