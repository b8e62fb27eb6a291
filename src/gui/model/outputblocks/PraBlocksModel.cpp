#include "gui/model/outputblocks/PraBlocksModel.h"

#include <QFont>

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/outputblocks/PraSettings.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

TPRABlocksModel::TPRABlocksModel(TProject& project, QObject* parent)
    : QAbstractTableModel(parent), project_(&project) {}

void TPRABlocksModel::reload() {
  beginResetModel();
  endResetModel();
}

std::vector<TControllerOutput*> TPRABlocksModel::outputs() const {
  std::vector<TControllerOutput*> result;
  const auto& controllers = project_->Controllers();
  for (int c = 0; c < controllers.Count(); ++c) {
    const auto& outputs = controllers.Items(c)->Outputs();
    for (int o = 0; o < outputs.Count(); ++o) result.push_back(outputs.Items(o));
  }
  return result;
}

bool TPRABlocksModel::holdsChannel(const QModelIndex& index) const {
  const TPRASettings& pra = project_->Pra();
  return index.isValid() && index.row() < pra.BlockCount() && index.column() < pra.Block(index.row()).ChannelCount();
}

int TPRABlocksModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : project_->Pra().BlockCount();
}

int TPRABlocksModel::columnCount(const QModelIndex& parent) const {
  // A project without blocks shows no columns either.
  return parent.isValid() || project_->Pra().BlockCount() == 0 ? 0 : project_->Pra().ChannelsPerBlock();
}

QVariant TPRABlocksModel::data(const QModelIndex& index, int role) const {
  if (!holdsChannel(index)) return {};
  const TPRABlock& block = project_->Pra().Block(index.row());
  const TControllerOutput* output = block.Channel(index.column());
  const bool dimmed = block.Brightness(index.column()) >= 1;
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(project_->OutputName(output));
    case Qt::EditRole:
      return menuPosition(output);
    case Qt::FontRole:
      if (dimmed) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    case Qt::ToolTipRole:
      return dimmed ? QStringLiteral("Регулировка яркости") : QVariant();
    default:
      return {};
  }
}

QVariant TPRABlocksModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return QStringLiteral("Блок %1").arg(section + 1);
  return QString::number(section + 1);
}

Qt::ItemFlags TPRABlocksModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TPRABlocksModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TPRABlocksModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (!holdsChannel(index) || role != Qt::EditRole) return false;
  bool ok = false;
  const int position = value.toInt(&ok);
  const std::vector<TControllerOutput*> menu = outputs();
  if (!ok || position < 0 || position > static_cast<int>(menu.size())) return false;
  TControllerOutput* output = position == 0 ? nullptr : menu[static_cast<std::size_t>(position - 1)];
  if (project_->Pra().Block(index.row()).Channel(index.column()) == output) return false;
  project_->Pra().SetChannel(index.row(), index.column(), output);
  emit dataChanged(index, index);
  return true;
}

QStringList TPRABlocksModel::menuTexts() const {
  QStringList texts{kNoOutput};
  for (const TControllerOutput* output : outputs()) texts << QString::fromStdString(project_->OutputName(output));
  return texts;
}

int TPRABlocksModel::menuPosition(const TControllerOutput* output) const {
  if (output == nullptr) return 0;
  const std::vector<TControllerOutput*> menu = outputs();
  const auto it = std::find(menu.begin(), menu.end(), output);
  return it == menu.end() ? 0 : static_cast<int>(it - menu.begin()) + 1;
}

bool TPRABlocksModel::toggleBrightness(const QModelIndex& index) {
  if (!holdsChannel(index) || !project_->Pra().ToggleBrightness(index.row(), index.column())) return false;
  emit dataChanged(index, index);
  return true;
}

}  // namespace lir::gui
