#include "gui/model/plans/DayPlansModel.h"

#include "core/model/Project.h"
#include "gui/common/MessageBoxes.h"
#include "gui/model/plans/DayTimeEditor.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

TDayPlansModel::TDayPlansModel(TProject& project, QObject* parent) : TPlanTreeModel(project, false, parent) {}

TDayPlan* TDayPlansModel::plan(int index) const { return project().DayPlans().Plan(index); }

TDayPlanItem* TDayPlansModel::item(TPlanPos pos) const {
  return pos.isItem() ? plan(pos.plan)->DayItem(pos.item) : nullptr;
}

bool TDayPlansModel::relativeTimeAllowed() const {
  return RelativeTimeAllowed(project().FirstModel(), project().Options);
}

TLinkedObject* TDayPlansModel::planObject(int index) const { return plan(index); }

int TDayPlansModel::planCount() const { return project().DayPlans().Count(); }

int TDayPlansModel::itemCount(int index) const { return plan(index)->Count(); }

TPlanCell TDayPlansModel::cellKind(TPlanPos pos, int column) const {
  if (!pos.isItem()) return column == kLinkColumn ? TPlanCell::Name : TPlanCell::Plain;
  return column == kStartColumn ? TPlanCell::DayTime : TPlanCell::Menu;
}

QString TDayPlansModel::cellText(TPlanPos pos, int column) const {
  if (!pos.isItem()) return column == kStartColumn ? QString::number(pos.plan + 1)
                                                   : QString::fromStdString(plan(pos.plan)->Name());
  const TDayPlanItem& dayItem = *item(pos);
  return column == kStartColumn ? dayItemTimeText(dayItem) : cycleLinkText(project(), dayItem.Cycle());
}

QVariant TDayPlansModel::pickerData(TPlanPos pos, int column, int role) const {
  if (role != Qt::EditRole || cellKind(pos, column) != TPlanCell::DayTime) return {};
  const TDayPlan& dayPlan = *plan(pos.plan);
  const TDayPlanItem& dayItem = *item(pos);
  TDayTimeValue value;
  value.minutes = dayItem.Time();
  value.absolute = dayItem.AbsoluteTime;
  value.minimum = dayPlan.ItemMinTime(pos.item);
  value.maximum = dayPlan.ItemMaxTime(pos.item);
  value.absoluteShown = relativeTimeAllowed() || !dayItem.AbsoluteTime;
  return QVariant::fromValue(value);
}

bool TDayPlansModel::writePicker(TPlanPos pos, int, const QVariant& value) {
  if (!value.canConvert<TDayTimeValue>()) return false;
  const TDayTimeValue wanted = value.value<TDayTimeValue>();
  TDayPlan& dayPlan = *plan(pos.plan);
  TDayPlanItem& dayItem = *item(pos);
  if (!CanSetAbsoluteTime(dayItem, wanted.absolute, relativeTimeAllowed())) return false;
  const bool timeChanges = wanted.minutes != dayItem.Time();
  if (!timeChanges && wanted.absolute == dayItem.AbsoluteTime) return false;
  if (timeChanges) {
    try {
      dayPlan.SetItemTime(pos.item, wanted.minutes);
    } catch (const EPlanError& error) {
      showError(QString::fromUtf8(error.what()));
      return false;
    }
  }
  dayItem.AbsoluteTime = wanted.absolute;
  return true;
}

}  // namespace lir::gui
