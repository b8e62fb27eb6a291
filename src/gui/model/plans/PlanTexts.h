#pragma once
// The texts the plan trees show for times, weekdays, dates and the objects an
// item links to.

#include <QString>

namespace lir {
class TCycle;
class TDayPlanItem;
class TLinkedObject;
class TProject;
}  // namespace lir

namespace lir::gui {

// "%.2d:%.2d" for an absolute time, "#%.2d" with the minute for a relative one.
QString dayItemTimeText(const TDayPlanItem& item);
// "Пн" … "Вс" for 0 … 6; empty for any other number.
QString weekdayText(int weekday);
// "dd.mm" of a day index of the reference year; empty outside it.
QString yearDateText(int dayIndex);
// "%s (#%d)": a name and a number.
QString numberedName(const TLinkedObject& object, int number);
// The ЖМ and ОС programs by name alone, a work cycle by name and number: 1-based,
// 0-based under the extended year plan, where the reserve cycle is #0. Empty for
// no cycle.
QString cycleLinkText(const TProject& project, const TCycle* cycle);
// The number a work cycle is shown with (see cycleLinkText).
int shownCycleNumber(const TProject& project, int cycleIndex);

}  // namespace lir::gui
