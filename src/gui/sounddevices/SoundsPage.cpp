/*
 * Lists the device's sounds, one top-level row each in list order, with a file button drawn in the
 * name cell and a play button in the last cell. Clicks on those two spots, the context menu and
 * the add and delete commands all go through change on the device. Each playingChanged of the
 * page's own player triggers a refill, so the play icons follow what is playing. Before a sound's
 * data is replaced, cleared or deleted, the player is stopped if that sound is playing.
 */
#include "gui/sounddevices/SoundsPage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include "core/sounddevices/CheeperDevice.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/sounddevices/SoundPlayer.h"

namespace lir::gui {

namespace {

// Description and pattern separated by "|", turned into Qt's filter form by qtFilter.
const QString kSoundFilter = QStringLiteral("Звуковое сообщение (*.wav)|*.wav");

// The name cell with its open-file button at the right edge.
class TSoundNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem text = option;
    // The text is drawn narrower by the button's width, so it never runs under the button.
    text.rect.setRight(option.rect.right() - TSoundsPage::kButtonWidth);
    QStyledItemDelegate::paint(painter, text, index);
    QStyleOptionButton button;
    button.rect = QRect(option.rect.right() - TSoundsPage::kButtonWidth + 1, option.rect.top() + 1,
                        TSoundsPage::kButtonWidth - 2, option.rect.height() - 2);
    button.text = QStringLiteral("…");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    (widget != nullptr ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &button, painter, widget);
  }
};

}  // namespace

TSoundsPage::TSoundsPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TCheeperTreePage(TNavigationPage::Sounds, host, cheeper, QStringLiteral("Звуки"),
                       {QStringLiteral("№"), QStringLiteral("Тип"), QStringLiteral("Звук"),
                        QStringLiteral("Информация"), QStringLiteral("Длит."), QString()},
                       parent),
      player_(new TSoundPlayer(cheeper.programFolder(), this)) {
  tree().setObjectName(QStringLiteral("vtSounds"));
  tree().setRootIsDecorated(false);
  tree().setItemDelegateForColumn(kNameColumn, new TSoundNameDelegate(&tree()));
  tree().setMouseTracking(true);
  connect(&tree(), &TCellTree::clickedAt, this,
          guard(this, [this](QTreeWidgetItem* row, int column, const QPoint& pos) {
            TSound* sound = soundOf(row);
            if (sound == nullptr) return;
            const QRect cell = tree().visualRect(tree().indexFromItem(row, column));
            // Only the rightmost kButtonWidth pixels of the name cell, where the delegate draws
            // the button, open the file dialog.
            if (column == kNameColumn && pos.x() > cell.right() - kButtonWidth) {
              chooseFile(*sound);
            } else if (column == kPlayColumn && sound->HasData()) {
              togglePlay(*sound);
            }
          }));
  // Each change of what plays shows again which sound it is.
  connect(player_, &TSoundPlayer::playingChanged, this, [this] { refresh(); });
  refresh();
}

// Stopped here, while the page and its device still exist.
TSoundsPage::~TSoundsPage() { player_->stop(); }

TSound* TSoundsPage::soundOf(QTreeWidgetItem* row) const {
  // Rows map to sounds by their top-level position alone, so fill must add exactly one row per
  // sound, in list order.
  const int index = tree().indexOfTopLevelItem(row);
  return index >= 0 && index < device().Sounds().Count() ? device().Sounds().Items(index) : nullptr;
}

void TSoundsPage::fill() {
  const TSoundList& sounds = device().Sounds();
  // Asked once per fill; the first call may load the audio module.
  const QString unavailable = player_->unavailableReason();
  for (int i = 0; i < sounds.Count(); ++i) {
    const TSound* sound = sounds.Items(i);
    std::string invalid;
    const bool valid = sound->Validate(invalid);
    const QString info = valid ? QString::fromStdString(sound->InfoText()) : QString::fromStdString(invalid);
    QTreeWidgetItem* row = tree().addRow(
        nullptr, sound,
        {QString::number(i + 1), QString::fromUtf8(soundKindText(sound->Kind)), QString::fromStdString(sound->Name),
         info, valid ? durationText(sound->DurationMs()) : QString(), QString()});
    row->setToolTip(kNameColumn, QStringLiteral("%1\nКнопка справа: выбрать звуковой файл").arg(row->text(kNameColumn)));
    // An invalid sound shows its Validate reason in red, with no duration and no play icon.
    if (!valid) row->setForeground(kInfoColumn, Qt::red);
    if (valid) {
      const bool playing = player_->playing() == sound;
      row->setIcon(kPlayColumn, style()->standardIcon(playing ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
      row->setToolTip(kPlayColumn, !unavailable.isEmpty() ? unavailable
                                   : playing             ? QStringLiteral("Остановить")
                                                         : QStringLiteral("Прослушать"));
      // Without an output the icon is removed, but the tooltip above still tells why.
      if (!unavailable.isEmpty()) row->setIcon(kPlayColumn, QIcon());
    }
  }
}

bool TSoundsPage::readFile(const QString& title, std::vector<std::uint8_t>& data, QString& name) {
  TFileDialogRequest request;
  request.caption = title;
  request.filter = qtFilter(kSoundFilter);
  const QString path = cheeperHost().fileDialogs().openFile(this, request);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    showError(QStringLiteral("Невозможно открыть файл \"%1\":\r\n%2").arg(path, file.errorString()), this);
    return false;
  }
  const QByteArray bytes = file.readAll();
  data.assign(bytes.begin(), bytes.end());
  // Only the file name is kept as the sound's name, without its folder.
  name = QFileInfo(path).fileName();
  return true;
}

void TSoundsPage::chooseFile(TSound& sound) {
  std::vector<std::uint8_t> data;
  QString name;
  if (!readFile(QStringLiteral("Выберите звуковой файл..."), data, name)) return;
  if (player_->playing() == &sound) player_->stop();
  QString refusal;
  bool tooLarge = false;
  change([&] {
    device().LoadSound(sound, std::move(data), name.toStdString());
    std::string invalid;
    // Data that fails validation is cleared again and the reason is shown. Valid data that
    // overflows the device memory is kept, with a warning.
    if (!sound.Validate(invalid)) {
      refusal = QString::fromStdString(invalid);
      sound.Clear();
    } else {
      tooLarge = !device().Sounds().FitsDeviceMemory();
    }
  });
  // Messages are shown only after change has returned.
  if (!refusal.isEmpty()) showError(refusal, this);
  if (tooLarge) showWarning(QString::fromUtf8(TSoundList::kMemoryWarning), this);
}

void TSoundsPage::loadFile(TSound& sound) {
  std::vector<std::uint8_t> data;
  QString name;
  if (!readFile(QStringLiteral("Выберите звуковой файл..."), data, name)) return;
  if (player_->playing() == &sound) player_->stop();
  // Loads the file as it is, without the validation and memory checks of chooseFile; fill then
  // shows any Validate reason in red.
  change([&] { device().LoadSound(sound, std::move(data), name.toStdString()); });
}

void TSoundsPage::saveFile(const TSound& sound) {
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранить звуковой файл как...");
  request.filter = qtFilter(kSoundFilter);
  request.defaultSuffix = QStringLiteral("wav");
  request.fileName = QString::fromStdString(sound.Name);
  const QString path = cheeperHost().fileDialogs().saveFile(this, request);
  if (path.isEmpty()) return;
  // SaveToFile returns an empty string on success and a message otherwise.
  if (const std::string error = sound.SaveToFile(path.toStdString()); !error.empty()) {
    showError(QStringLiteral("Невозможно сохранить файл \"%1\":\r\n%2").arg(path, QString::fromStdString(error)), this);
  }
}

void TSoundsPage::clearSound(TSound& sound) {
  if (player_->playing() == &sound) player_->stop();
  change([&] { sound.Clear(); });
}

void TSoundsPage::togglePlay(const TSound& sound) {
  // A second click on the playing sound stops it.
  if (player_->playing() == &sound) {
    player_->stop();
    return;
  }
  QString error;
  // Without an output the play cell shows no button: nothing to tell.
  if (!player_->play(sound, &error) && player_->unavailableReason().isEmpty()) showWarning(error, this);
}

void TSoundsPage::contextMenuEvent(QContextMenuEvent* event) {
  guarded(this, [this, event] {
    TSound* sound = currentSound();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmSounds"));
    QAction* choose = menu.addAction(QStringLiteral("Выбрать звук..."));
    QAction* save = menu.addAction(QStringLiteral("Сохранить звуковой файл..."));
    QAction* clear = menu.addAction(QStringLiteral("Удалить звук"));
    choose->setEnabled(sound != nullptr);
    // Choosing a file needs only a current sound; saving and clearing also need data.
    save->setEnabled(sound != nullptr && sound->HasData());
    clear->setEnabled(sound != nullptr && sound->HasData());
    QAction* chosen = menu.exec(event->globalPos());
    // A dismissed menu returns null, and nothing is done.
    if (sound == nullptr || chosen == nullptr) return;
    if (chosen == choose) loadFile(*sound);
    if (chosen == save) saveFile(*sound);
    if (chosen == clear) clearSound(*sound);
  });
}

QString TSoundsPage::deleteBlockedReason() const {
  const TSound* sound = currentSound();
  // Only speech sounds can be deleted; with no current sound there is no reason to give.
  if (sound != nullptr && sound->Kind != TSoundKind::Speech) return QStringLiteral("удалить можно только речевое сообщение");
  return {};
}

bool TSoundsPage::canDelete() const { return currentSound() != nullptr && deleteBlockedReason().isEmpty(); }

void TSoundsPage::addItem() {
  const void* added = nullptr;
  change([&] { added = &device().AddSound(); });
  if (added != nullptr) selectObject(added, kNameColumn);
}

void TSoundsPage::deleteItem() {
  TSound* sound = currentSound();
  if (sound == nullptr || !canDelete()) return;
  if (player_->playing() == sound) player_->stop();
  // The position is read before the delete. Deleting the last of three sounds (index 2) leaves
  // two, so index 1 is selected.
  const int index = device().Sounds().IndexOf(sound);
  change([&] { device().DeleteSound(*sound); });
  const TSoundList& sounds = device().Sounds();
  if (sounds.Count() > 0) selectObject(sounds.Items(std::min(index, sounds.Count() - 1)));
}

}  // namespace lir::gui
