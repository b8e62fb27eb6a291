#pragma once
// Why a cycle or a plan cannot be deleted: the first plan that uses it, named
// as the plan pages name it. Empty when nothing uses it.

#include <QString>

namespace lir {
class TDayPlan;
class TLinkedObject;
class TProject;
class TWeekPlan;
}  // namespace lir

namespace lir::gui {

// "Цикл используется в суточном плане «Утро (#1)»".
QString cycleUseText(const TProject& project, const TLinkedObject& cycle);
// "Суточный план используется в недельном плане «Основной (#1)»".
QString dayPlanUseText(const TProject& project, const TDayPlan& plan);
// "Недельный план используется в годовом плане с 01.06".
QString weekPlanUseText(const TProject& project, const TWeekPlan& plan);

}  // namespace lir::gui
