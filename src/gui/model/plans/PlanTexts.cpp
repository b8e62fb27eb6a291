#include "gui/model/plans/PlanTexts.h"

#include "core/common/DayTime.h"
#include "core/model/Project.h"

namespace lir::gui {

QString dayItemTimeText(const TDayPlanItem& item) {
  const int time = item.Time();
  if (!item.AbsoluteTime) return QString::asprintf("#%.2d", time % 60);
  return QString::asprintf("%.2d:%.2d", time / 60, time % 60);
}

QString weekdayText(int weekday) {
  static const char* const kDays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
  if (weekday < 0 || weekday > 6) return {};
  return QString::fromUtf8(kDays[weekday]);
}

QString yearDateText(int dayIndex) {
  const auto date = dayMonthOf(dayIndex);
  if (!date) return {};
  return QString::asprintf("%.2d.%.2d", date->day, date->month);
}

QString numberedName(const TLinkedObject& object, int number) {
  return QStringLiteral("%1 (#%2)").arg(QString::fromStdString(object.Name())).arg(number);
}

int shownCycleNumber(const TProject& project, int cycleIndex) {
  return project.HasOption(poExpandYearPlan) ? cycleIndex : cycleIndex + 1;
}

QString cycleLinkText(const TProject& project, const TCycle* cycle) {
  if (cycle == nullptr) return {};
  const int index = project.Cycles().IndexOf(cycle);
  if (index < 0) return QString::fromStdString(cycle->Name());
  return numberedName(*cycle, shownCycleNumber(project, index));
}

}  // namespace lir::gui
