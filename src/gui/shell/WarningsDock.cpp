#include "gui/shell/WarningsDock.h"

#include <QLabel>
#include <QListWidget>

#include "core/shell/DeviceKinds.h"
#include "core/shell/NavigationPages.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/shell/StyleIcon.h"

namespace lir::gui {

namespace {

// The line's place in warnings(); lines without it (the empty list's note)
// lead nowhere.
constexpr int kIndexRole = Qt::UserRole;

QString countText(int count) { return QStringLiteral("Предупреждений: %1").arg(count); }

}  // namespace

TWarningsDock::TWarningsDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Предупреждения"), parent),
      list_(new QListWidget(this)),
      countLabel_(new QLabel(countText(0), this)) {
  setObjectName(QStringLiteral("dkWarnings"));
  setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  list_->setObjectName(QStringLiteral("lvWarnings"));
  list_->setUniformItemSizes(true);
  // Icons of the text's height: the list shows as many lines as it can.
  const int icon = list_->fontMetrics().height();
  list_->setIconSize(QSize(icon, icon));
  setWidget(list_);
  countLabel_->setObjectName(QStringLiteral("lblWarningCount"));
  toggleViewAction()->setObjectName(QStringLiteral("actWarnings"));
  toggleViewAction()->setIcon(lazyStandardIcon(QStyle::SP_MessageBoxWarning));
  toggleViewAction()->setToolTip(QStringLiteral("Показать или скрыть список предупреждений"));
  // A click leads to the place as Enter does; a double click leads there
  // twice, which changes nothing.
  connect(list_, &QListWidget::itemActivated, this, guard(this, &TWarningsDock::activate));
  connect(list_, &QListWidget::itemClicked, this, guard(this, &TWarningsDock::activate));
  showWarnings(nullptr);
}

void TWarningsDock::showWarnings(const TProject* project) {
  showWarnings(project != nullptr ? FindProjectWarnings(*project) : std::vector<TProjectWarning>{},
               int(DeviceKind::MainController));
}

void TWarningsDock::showWarnings(std::vector<TProjectWarning> warnings, int deviceKind) {
  const int before = count();
  warnings_ = std::move(warnings);
  const QIcon icon = lazyStandardIcon(QStyle::SP_MessageBoxWarning);
  list_->clear();
  for (std::size_t i = 0; i < warnings_.size(); ++i) {
    const TProjectWarning& warning = warnings_[i];
    auto* item = new QListWidgetItem(icon, QString::fromStdString(warning.Text), list_);
    item->setData(kIndexRole, static_cast<int>(i));
    const std::string page = navigationCaption(warning.Place.Page, deviceKind);
    item->setToolTip(QStringLiteral("Страница «%1»").arg(QString::fromStdString(page)));
  }
  if (warnings_.empty()) {
    auto* note = new QListWidgetItem(QStringLiteral("Предупреждений нет."), list_);
    note->setFlags(Qt::NoItemFlags);
  }
  countLabel_->setText(countText(count()));
  if (count() != before) emit countChanged(count());
}

void TWarningsDock::activate(QListWidgetItem* item) {
  const QVariant index = item != nullptr ? item->data(kIndexRole) : QVariant();
  if (!index.isValid() || index.toInt() >= count()) return;
  emit warningActivated(warnings_[static_cast<std::size_t>(index.toInt())]);
}

}  // namespace lir::gui
