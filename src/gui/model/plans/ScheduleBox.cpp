#include "gui/model/plans/ScheduleBox.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "core/model/Project.h"
#include "core/model/plans/ScheduleAt.h"
#include "core/model/plans/ScheduleText.h"
#include "gui/common/EditorPage.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/plans/CycleStrip.h"

namespace lir::gui {

namespace {

ScheduleMoment momentOf(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  return {std::chrono::year{date.year()} / std::chrono::month{static_cast<unsigned>(date.month())} /
              std::chrono::day{static_cast<unsigned>(date.day())},
          time.hour() * 60 + time.minute()};
}

QString joined(const std::vector<TScheduleLine>& lines) {
  QStringList texts;
  for (const TScheduleLine& line : lines) texts << QString::fromStdString(scheduleLineText(line));
  return texts.join(QLatin1Char('\n'));
}

// The fixed programs in the colours the signals show; work cycles spread
// round the colour wheel by number, pale enough for black names.
QColor cycleColor(const TProject& project, const TCycle* cycle) {
  if (cycle == nullptr) return QColor(Qt::white);
  const int code = project.Cycles().CycleCode(cycle);
  if (code == TWorkCycles::kYellowFlashingCode) return QColor(0xF4, 0xD0, 0x3F);
  if (code == TWorkCycles::kOffCode) return QColor(0xB0, 0xB0, 0xB0);
  return QColor::fromHsv((code * 67 + 120) % 360, 70, 240);
}

}  // namespace

TScheduleBox::TScheduleBox(TPageHost& host, QWidget* parent)
    : QWidget(parent),
      host_(&host),
      toggle_(new QToolButton(this)),
      body_(new QWidget(this)),
      moment_(new QDateTimeEdit(body_)),
      reading_(new QLabel(body_)),
      strip_(new TCycleStrip(body_)) {
  toggle_->setObjectName(QStringLiteral("scheduleToggle"));
  toggle_->setText(QStringLiteral("Что работает в…"));
  toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle_->setArrowType(Qt::RightArrow);
  toggle_->setCheckable(true);
  toggle_->setAutoRaise(true);

  moment_->setObjectName(QStringLiteral("scheduleMoment"));
  moment_->setCalendarPopup(true);
  moment_->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
  const QDateTime now = QDateTime::currentDateTime();
  moment_->setDateTime(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
  reading_->setObjectName(QStringLiteral("scheduleReading"));
  reading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // One fact per line, never wrapped, so the box keeps the height of its
  // lines; a narrow page cuts long lines instead of growing wider.
  reading_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  reading_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  strip_->setObjectName(QStringLiteral("scheduleStrip"));

  auto* top = new QHBoxLayout;
  top->addWidget(moment_);
  top->addStretch(1);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(6, 0, 6, 4);
  bodyLayout->addLayout(top);
  bodyLayout->addWidget(reading_);
  bodyLayout->addWidget(strip_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toggle_, 0, Qt::AlignLeft);
  layout->addWidget(body_);
  body_->setVisible(false);

  connect(toggle_, &QToolButton::toggled, this, guard(this, [this](bool open) {
            toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            body_->setVisible(open);
            refresh();
          }));
  connect(moment_, &QDateTimeEdit::dateTimeChanged, this, guard(this, [this] { refresh(); }));
}

bool TScheduleBox::isOpen() const { return toggle_->isChecked(); }

void TScheduleBox::setOpen(bool open) { toggle_->setChecked(open); }

void TScheduleBox::setMoment(const QDateTime& moment) { moment_->setDateTime(moment); }

QString TScheduleBox::readingText() const { return reading_->text(); }

void TScheduleBox::refresh() {
  if (!isOpen()) return;
  const TProject& project = host_->project();
  const TLIRModel* model = project.FirstModel();
  const ScheduleMoment moment = momentOf(moment_->dateTime());
  const QString reading = joined(scheduleLines(project, model, ScheduleAt(project, model, moment)));
  reading_->setText(reading);
  // The whole of a line the page is too narrow for.
  reading_->setToolTip(reading);

  const std::vector<TCycleChange> changes = DayStrip(project, moment.date);
  std::vector<TStripPiece> pieces;
  for (const TCycleChange& change : changes) {
    pieces.push_back({change.Minute, QString::fromStdString(scheduleCycleName(project, change.Cycle)),
                      cycleColor(project, change.Cycle)});
  }
  strip_->setPieces(std::move(pieces));
  strip_->setToolTip(joined(stripLines(project, moment.date, changes)));
}

}  // namespace lir::gui
