#include "gui/model/outputblocks/PraFrame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/outputblocks/PraSettings.h"
#include "core/shell/SettingsLocation.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/NumberSpinBox.h"
#include "gui/model/outputblocks/PraBlocksModel.h"
#include "gui/model/outputblocks/PraChannelDelegate.h"

namespace lir::gui {

namespace {

constexpr int kTimeZoneStep = 30;  // minutes: the zones of the world lie on half hours

QLabel* labelFor(QWidget* buddy, const char* name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

void showValue(QSpinBox* spin, int value) {
  const QSignalBlocker blocker(spin);
  spin->setValue(value);
}

}  // namespace

TPRAFrame::TPRAFrame(TPageHost& host, QWidget* parent, const std::string& settingsFile)
    : TEditorPage(TNavigationPage::OutputBlocks, host, parent) {
  // A settings file that cannot be read leaves the built-in cities, which is
  // all the page needs; the file's trouble is reported where it is written.
  cities_.LoadCities(settingsFile.empty() ? prepareSettingsFile() : settingsFile);

  model_ = new TPRABlocksModel(project(), this);
  table_ = new QTableView;
  table_->setObjectName(QStringLiteral("dgBlocks"));
  table_->setModel(model_);
  table_->setItemDelegate(new TPRAChannelDelegate(*model_, table_));
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(table_, &QWidget::customContextMenuRequested, this, guard(this, &TPRAFrame::showChannelMenu));
  connect(model_, &QAbstractItemModel::dataChanged, this, guard(this, [this] { changed(); }));
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, guard(this, [this] {
    // The window asked for the refresh (or is still creating the page) and
    // follows the selection itself.
    if (!refreshing_) selectionMoved();
  }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createParameters());
  layout->addWidget(table_, 1);

  refresh();
}

QSpinBox* TPRAFrame::addSpin(const char* name, int low, int high) {
  auto* spin = new TNumberSpinBox;
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  // A value counts once it is complete: on Enter or when the field is left.
  spin->setKeyboardTracking(false);
  return spin;
}

QWidget* TPRAFrame::createParameters() {
  timeZoneSpin_ = addSpin("intTimeZoneOffset", -TPRASettings::kTimeZoneOffsetLimit, TPRASettings::kTimeZoneOffsetLimit);
  timeZoneSpin_->setSingleStep(kTimeZoneStep);
  connect(timeZoneSpin_, &QSpinBox::valueChanged, this, guard(this, [this](int minutes) {
    project().Pra().SetTimeZoneOffset(minutes);
    changed();
  }));

  summerTimeCombo_ = new QComboBox;
  summerTimeCombo_->setObjectName(QStringLiteral("cbbSummerTimeType"));
  for (int type = 0; !SummerTimeTypeName(type).empty(); ++type) {
    summerTimeCombo_->addItem(QString::fromStdString(SummerTimeTypeName(type)));
  }
  connect(summerTimeCombo_, &QComboBox::activated, this, guard(this, &TPRAFrame::chooseSummerTime));
  summerTimeWarning_ = new QLabel;
  summerTimeWarning_->setObjectName(QStringLiteral("lblSummerTimeWarning"));
  summerTimeWarning_->setWordWrap(true);
  summerTimeWarning_->setStyleSheet(QStringLiteral("color: red"));

  maxBrokenSpin_ = addSpin("intMaxBrokenBlocksCount", 0, TPRASettings::kMaxMaxBrokenBlocks);
  connect(maxBrokenSpin_, &QSpinBox::valueChanged, this, guard(this, [this](int count) {
    project().Pra().SetMaxBrokenBlocks(count);
    changed();
  }));
  maxBrokenLabel_ = labelFor(maxBrokenSpin_, "lblMaxBrokenBlocksCount",
                             QStringLiteral("Допустимое количество неработающих блоков"));

  brightnessNightSpin_ = addSpin("intBrightnessNight", TPRASettings::kMinBrightness, TPRASettings::kMaxBrightness);
  connect(brightnessNightSpin_, &QSpinBox::valueChanged, this, guard(this, [this](int percent) {
    project().Pra().SetBrightnessNight(percent);
    changed();
  }));
  brightnessDaySpin_ = addSpin("intBrightnessDay", TPRASettings::kMinBrightness, TPRASettings::kMaxBrightness);
  connect(brightnessDaySpin_, &QSpinBox::valueChanged, this, guard(this, [this](int percent) {
    project().Pra().SetBrightnessDay(percent);
    changed();
  }));

  auto* form = new QFormLayout;
  form->addRow(labelFor(timeZoneSpin_, "lblTimeZoneOffset", QStringLiteral("Смещение часового пояса (в минутах)")),
               timeZoneSpin_);
  form->addRow(labelFor(summerTimeCombo_, "lblSummerTimeType", QStringLiteral("Тип перехода на летнее время")),
               summerTimeCombo_);
  form->addRow(summerTimeWarning_);
  form->addRow(maxBrokenLabel_, maxBrokenSpin_);
  form->addRow(labelFor(brightnessNightSpin_, "lblBrightnessNight", QStringLiteral("Яркость ламп ночью")),
               brightnessNightSpin_);
  form->addRow(labelFor(brightnessDaySpin_, "lblBrightnessDay", QStringLiteral("Яркость ламп днём")),
               brightnessDaySpin_);

  parameters_ = new QWidget;
  auto* row = new QHBoxLayout(parameters_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addLayout(form);
  row->addWidget(createGeoPanel());
  row->addStretch(1);
  return parameters_;
}

QGroupBox* TPRAFrame::createGeoPanel() {
  geoPanel_ = new QGroupBox(QStringLiteral("Географическое положение"));
  geoPanel_->setObjectName(QStringLiteral("grpGeo"));

  cityCombo_ = new QComboBox;
  cityCombo_->setObjectName(QStringLiteral("cbbCity"));
  cityCombo_->setEditable(true);
  // Room for the longest built-in name, "Петропавловск (Казахстан)".
  cityCombo_->setMinimumContentsLength(24);
  cityCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // A typed name is the project's city, not a new entry of the list: the list
  // takes it when an image is built.
  cityCombo_->setInsertPolicy(QComboBox::NoInsert);
  cityCombo_->lineEdit()->setMaxLength(static_cast<int>(TPRASettings::kMaxCityLength));
  connect(cityCombo_, &QComboBox::activated, this, guard(this, &TPRAFrame::chooseCity));
  connect(cityCombo_->lineEdit(), &QLineEdit::editingFinished, this, guard(this, &TPRAFrame::cityTyped));

  latitudeSpin_ = addSpin("intLatitude", -TPRASettings::kLatitudeLimit, TPRASettings::kLatitudeLimit);
  connect(latitudeSpin_, &QSpinBox::valueChanged, this, guard(this, [this](int degrees) {
    project().Pra().SetLatitude(degrees);
    changed();
  }));
  longitudeSpin_ = addSpin("intLongitude", -TPRASettings::kLongitudeLimit, TPRASettings::kLongitudeLimit);
  connect(longitudeSpin_, &QSpinBox::valueChanged, this, guard(this, [this](int degrees) {
    project().Pra().SetLongitude(degrees);
    changed();
  }));
  horizonSpin_ = addSpin("intHorizon", -TPRASettings::kHorizonLimit, TPRASettings::kHorizonLimit);
  connect(horizonSpin_, &QSpinBox::valueChanged, this, guard(this, [this](int degrees) {
    project().Pra().SetHorizon(degrees);
    changed();
  }));
  latitudeLabel_ = labelFor(latitudeSpin_, "lblLatitude", QStringLiteral("Широта"));
  longitudeLabel_ = labelFor(longitudeSpin_, "lblLongitude", QStringLiteral("Долгота"));
  horizonLabel_ = labelFor(horizonSpin_, "lblHorizon", QStringLiteral("Поправка угла горизонта"));

  auto* form = new QFormLayout(geoPanel_);
  form->addRow(labelFor(cityCombo_, "lblCity", QStringLiteral("Город")), cityCombo_);
  form->addRow(latitudeLabel_, latitudeSpin_);
  form->addRow(longitudeLabel_, longitudeSpin_);
  form->addRow(horizonLabel_, horizonSpin_);
  return geoPanel_;
}

int TPRAFrame::internalId() const {
  const TLIRModel* model = project().FirstModel();
  return model != nullptr ? model->InternalID() : 0;
}

bool TPRAFrame::hasBlocks() const { return ChannelsPerBlockForModel(internalId()) > 0; }

void TPRAFrame::refresh() {
  const QScopedValueRollback<bool> refreshing(refreshing_, true);
  const int block = selectedBlock();
  const int channel = table_->currentIndex().column();
  model_->reload();
  showEditorsForModel();
  showValues();
  showCities();
  if (model_->rowCount() > 0) {
    const int row = std::clamp(block, 0, model_->rowCount() - 1);
    table_->setCurrentIndex(model_->index(row, std::clamp(channel, 0, model_->columnCount() - 1)));
  }
}

void TPRAFrame::showEditorsForModel() {
  const TPRAEditors editors = PRAEditorsForModel(internalId());
  const bool blocks = hasBlocks();
  parameters_->setEnabled(blocks);
  table_->setEnabled(blocks);
  maxBrokenLabel_->setVisible(editors.MaxBrokenBlocks);
  maxBrokenSpin_->setVisible(editors.MaxBrokenBlocks);
  geoPanel_->setVisible(editors.GeoPanel);
  latitudeLabel_->setVisible(editors.Coordinates);
  latitudeSpin_->setVisible(editors.Coordinates);
  longitudeLabel_->setVisible(editors.Coordinates);
  longitudeSpin_->setVisible(editors.Coordinates);
  horizonLabel_->setVisible(editors.Horizon);
  horizonSpin_->setVisible(editors.Horizon);
}

void TPRAFrame::showValues() {
  const TPRASettings& pra = project().Pra();
  showValue(timeZoneSpin_, pra.TimeZoneOffset());
  showValue(maxBrokenSpin_, pra.MaxBrokenBlocks());
  showValue(brightnessNightSpin_, pra.BrightnessNight());
  showValue(brightnessDaySpin_, pra.BrightnessDay());
  showValue(latitudeSpin_, pra.Latitude());
  showValue(longitudeSpin_, pra.Longitude());
  showValue(horizonSpin_, pra.Horizon());
  {
    // A type this program does not know is kept as it is; the box then shows
    // no entry and the warning says why.
    const QSignalBlocker blocker(summerTimeCombo_);
    const bool known = SummerTimeTypeWarning(pra.SummerTimeType()).empty();
    summerTimeCombo_->setCurrentIndex(known ? pra.SummerTimeType() : -1);
    summerTimeWarning_->setText(QString::fromStdString(SummerTimeTypeWarning(pra.SummerTimeType())));
    summerTimeWarning_->setVisible(!known);
  }
}

void TPRAFrame::showCities() {
  const QSignalBlocker blocker(cityCombo_);
  cityCombo_->clear();
  for (const TCityGeoParams& city : cities_.Cities()) cityCombo_->addItem(QString::fromStdString(city.Name));
  cityCombo_->setCurrentIndex(-1);
  cityCombo_->setEditText(QString::fromStdString(project().Pra().City()));
}

void TPRAFrame::chooseSummerTime(int index) {
  if (index < 0 || index == project().Pra().SummerTimeType()) return;
  project().Pra().SetSummerTimeType(static_cast<std::uint8_t>(index));
  showValues();
  changed();
}

void TPRAFrame::chooseCity(int index) {
  if (index < 0 || index >= static_cast<int>(cities_.Cities().size())) return;
  ChooseCity(project().Pra(), cities_.Cities()[static_cast<std::size_t>(index)]);
  showValues();
  changed();
}

void TPRAFrame::cityTyped() {
  const std::string name = cityCombo_->currentText().toStdString();
  if (name == project().Pra().City()) return;
  project().Pra().SetCity(name);
  changed();
}

int TPRAFrame::selectedBlock() const {
  const QModelIndex current = table_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TPRAFrame::selectBlock(int block) {
  const int channel = std::max(table_->currentIndex().column(), 0);
  table_->setCurrentIndex(model_->index(block, channel));
}

bool TPRAFrame::canAdd() const { return hasBlocks() && project().Pra().CanAddBlock(); }

bool TPRAFrame::canDelete() const { return hasBlocks() && selectedBlock() >= 0 && project().Pra().CanDeleteBlock(); }

QString TPRAFrame::addBlockedReason() const {
  if (!hasBlocks()) return QStringLiteral("Модель контроллера не имеет блоков выходов");
  return QStringLiteral("Достигнуто наибольшее число блоков: %1").arg(project().Pra().MaxBlocks());
}

QString TPRAFrame::deleteBlockedReason() const {
  if (!hasBlocks()) return QStringLiteral("Модель контроллера не имеет блоков выходов");
  if (selectedBlock() < 0) return QStringLiteral("Выберите блок, который нужно удалить");
  return QStringLiteral("Последний блок не удаляется");
}

void TPRAFrame::addItem() {
  if (!canAdd()) return;
  const int block = project().Pra().AddBlock(selectedBlock());
  model_->reload();
  selectBlock(block);
  changed();
}

void TPRAFrame::deleteItem() {
  if (!canDelete()) return;
  const int block = selectedBlock();
  project().Pra().DeleteBlock(block);
  model_->reload();
  selectBlock(std::min(block, model_->rowCount() - 1));
  changed();
}

QWidget* TPRAFrame::tableWidget() const { return table_; }

QMenu* TPRAFrame::channelMenu(const QModelIndex& index, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("pmChannel"));
  if (!index.isValid() || index.data(Qt::EditRole).isNull()) return menu;  // no such channel (any more)
  const QPersistentModelIndex cell(index);
  const int wired = index.data(Qt::EditRole).toInt();
  const QStringList texts = model_->menuTexts();
  for (int position = 0; position < texts.size(); ++position) {
    QAction* action = menu->addAction(texts[position]);
    action->setCheckable(true);
    action->setChecked(position == wired);
    connect(action, &QAction::triggered, this, guard(this, [this, cell, position] {
      if (cell.isValid()) model_->setData(cell, position, Qt::EditRole);
    }));
  }
  if (PRAEditorsForModel(internalId()).BrightnessToggle) {
    menu->addSeparator();
    QAction* brightness = menu->addAction(kBrightnessEntry);
    brightness->setObjectName(QStringLiteral("miBrightness"));
    brightness->setCheckable(true);
    brightness->setChecked(project().Pra().Block(index.row()).Brightness(index.column()) >= 1);
    // An empty channel has no lamps to dim.
    brightness->setEnabled(wired != 0);
    connect(brightness, &QAction::triggered, this, guard(this, [this, cell] {
      if (cell.isValid()) model_->toggleBrightness(cell);
    }));
  }
  return menu;
}

void TPRAFrame::showChannelMenu(const QPoint& pos) {
  // The menu key asks for the current cell wherever the mouse is.
  QModelIndex index = table_->indexAt(pos);
  if (!index.isValid()) index = table_->currentIndex();
  if (!index.isValid() || !table_->isEnabled()) return;
  table_->setCurrentIndex(index);
  QMenu* menu = channelMenu(index, this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(table_->viewport()->mapToGlobal(table_->visualRect(index).center()));
}

}  // namespace lir::gui
