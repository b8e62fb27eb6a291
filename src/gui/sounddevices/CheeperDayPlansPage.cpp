#include "gui/sounddevices/CheeperDayPlansPage.h"

#include <QTime>

#include "core/sounddevices/CheeperDevice.h"

namespace lir::gui {

namespace {

QStringList columnsOf(const TCheeperDevice& device) {
  QStringList columns{QStringLiteral("№"), QStringLiteral("Название"), QStringLiteral("Время"),
                      QStringLiteral("Громкость сигнала")};
  if (HasSounds(device.Kind())) {
    columns << QStringLiteral("Громкость сигнала ориентации (крас)") << QStringLiteral("Громкость речевого сообщения");
  }
  if (HasBrightness(device.Kind())) columns << QStringLiteral("Яркость");
  return columns;
}

QTime timeOf(int minutes) { return QTime(minutes / 60, minutes % 60); }

}  // namespace

TCheeperDayPlansPage::TCheeperDayPlansPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TCheeperTreePage(TNavigationPage::DeviceDayPlans, host, cheeper, QStringLiteral("Суточные планы"),
                       columnsOf(cheeper.cheeperDevice()), parent) {
  tree().setObjectName(QStringLiteral("vtCheeperDayPlans"));
  refresh();
}

std::vector<TCheeperDayPlansPage::TValue> TCheeperDayPlansPage::values() const {
  std::vector<TValue> columns{TValue::Signal};
  if (HasSounds(device().Kind())) {
    columns.push_back(TValue::Red);
    columns.push_back(TValue::Speech);
  }
  if (HasBrightness(device().Kind())) columns.push_back(TValue::Brightness);
  return columns;
}

void TCheeperDayPlansPage::fill() {
  const auto& plans = device().DayPlans();
  const std::vector<TValue> valueColumns = values();
  for (int p = 0; p < plans.Count(); ++p) {
    TCheeperDayPlan* plan = plans.Items(p);
    QTreeWidgetItem* row = tree().addRow(nullptr, plan, {QString::number(p + 1), QString::fromStdString(plan->Name())});
    QFont bold = row->font(0);
    bold.setBold(true);
    row->setFont(0, bold);
    row->setFont(kNameColumn, bold);
    TCellTree::setValueCell(row, kNameColumn, QString::fromStdString(plan->Name()));
    for (int i = 0; i < plan->Count(); ++i) {
      TCheeperDayPlanItem* item = plan->DayItem(i);
      QStringList texts{QString(), QString(), minutesText(item->Time())};
      for (const TValue value : valueColumns) {
        const int percent = value == TValue::Signal ? item->SignalVolume()
                            : value == TValue::Red  ? item->RedVolume()
                            : value == TValue::Speech ? item->SpeechVolume()
                                                      : item->Brightness();
        texts << QStringLiteral("%1 %").arg(percent);
      }
      QTreeWidgetItem* child = tree().addRow(row, item, texts);
      TCellTree::setValueCell(child, kTimeColumn, timeOf(item->Time()), timeOf(plan->ItemMinTime(i)),
                                 timeOf(plan->ItemMaxTime(i)));
      for (int c = 0; c < int(valueColumns.size()); ++c) {
        const int column = kFirstValueColumn + c;
        TCellTree::setValueCell(child, column, texts[column].section(QLatin1Char(' '), 0, 0).toInt(), 0,
                                   TCheeperDayPlanItem::kMaxValue);
        child->setData(column, TCellRoles::kStepRole, 5);
        child->setData(column, TCellRoles::kSuffixRole, QStringLiteral(" %"));
      }
    }
  }
}

TCheeperDayPlan* TCheeperDayPlansPage::currentPlan(int* itemIndex) const {
  return planOf(tree().currentItem(), itemIndex);
}

TCheeperDayPlan* TCheeperDayPlansPage::planOf(QTreeWidgetItem* row, int* itemIndex) {
  if (itemIndex != nullptr) *itemIndex = -1;
  if (row == nullptr) return nullptr;
  QTreeWidgetItem* planRow = row->parent() != nullptr ? row->parent() : row;
  auto* plan = const_cast<TCheeperDayPlan*>(static_cast<const TCheeperDayPlan*>(TCellTree::objectOf(planRow)));
  if (itemIndex != nullptr && row->parent() != nullptr) *itemIndex = planRow->indexOfChild(row);
  return plan;
}

void TCheeperDayPlansPage::write(QTreeWidgetItem* row, int column, const QVariant& value) {
  int index = -1;
  TCheeperDayPlan* plan = planOf(row, &index);
  if (plan == nullptr) return;
  if (index < 0) {
    if (column == kNameColumn) plan->SetName(value.toString().toStdString());
    return;
  }
  TCheeperDayPlanItem* item = plan->DayItem(index);
  if (column == kTimeColumn) {
    const QTime time = value.toTime();
    plan->SetItemTime(index, time.hour() * 60 + time.minute());
    return;
  }
  const std::vector<TValue> columns = values();
  const int c = column - kFirstValueColumn;
  if (c < 0 || c >= int(columns.size())) return;
  const int percent = value.toInt();
  switch (columns[c]) {
    case TValue::Signal: item->SetSignalVolume(percent); break;
    case TValue::Red: item->SetRedVolume(percent); break;
    case TValue::Speech: item->SetSpeechVolume(percent); break;
    case TValue::Brightness: item->SetBrightness(percent); break;
  }
}

bool TCheeperDayPlansPage::canAdd() const { return addBlockedReason().isEmpty(); }

QString TCheeperDayPlansPage::addBlockedReason() const {
  int index = -1;
  const TCheeperDayPlan* plan = currentPlan(&index);
  if (plan == nullptr || index < 0) return {};
  if (!plan->CanAddItem(index)) return QStringLiteral("после этого момента в сутках нет свободной минуты");
  return {};
}

void TCheeperDayPlansPage::addItem() {
  int index = -1;
  TCheeperDayPlan* plan = currentPlan(&index);
  const void* added = nullptr;
  change([&] {
    if (plan != nullptr && index >= 0) {
      added = device().AddDayPlanItem(*plan, index);
    } else {
      added = &device().AddDayPlan();
    }
  });
  if (added != nullptr) selectObject(added, kTimeColumn);
}

bool TCheeperDayPlansPage::canDelete() const { return tree().currentItem() != nullptr && deleteBlockedReason().isEmpty(); }

QString TCheeperDayPlansPage::deleteBlockedReason() const {
  int index = -1;
  const TCheeperDayPlan* plan = currentPlan(&index);
  if (plan == nullptr) return {};
  if (index >= 0) return plan->CanDeleteItem(index) ? QString() : QStringLiteral("в плане остается хотя бы один момент");
  if (device().DayPlans().Count() <= 1) return QStringLiteral("остается хотя бы один суточный план");
  return device().CanDeleteDayPlan(*plan) ? QString() : QStringLiteral("план используется в недельном плане или празднике");
}

void TCheeperDayPlansPage::deleteItem() {
  int index = -1;
  TCheeperDayPlan* plan = currentPlan(&index);
  if (plan == nullptr || !canDelete()) return;
  const int planIndex = device().DayPlans().IndexOf(plan);
  change(
      [&] {
        if (index >= 0) {
          plan->DeleteItem(index);
        } else {
          device().DeleteDayPlan(*plan);
        }
      },
      index > 0 ? static_cast<const void*>(plan->DayItem(index - 1)) : nullptr);
  if (index < 0 && device().DayPlans().Count() > 0) {
    selectObject(device().DayPlans().Items(std::min(planIndex, device().DayPlans().Count() - 1)));
  }
}

}  // namespace lir::gui
