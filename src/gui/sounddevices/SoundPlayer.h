#pragma once
// Plays the sounds of the sound informer through the default audio output,
// one at a time, from the WAV header our own reader took from the data. A
// machine without an audio output (or one that cannot take the sound's
// format) plays nothing and says why; it is never an error.

#include <QByteArray>
#include <QBuffer>
#include <QObject>
#include <QString>
#include <memory>

class QAudioSink;

namespace lir {
class TSound;
}  // namespace lir

namespace lir::gui {

class TSoundPlayer : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kNoOutput = "Нет устройства вывода звука: прослушивание недоступно";
  static constexpr const char* kUnsupported = "Устройство вывода звука не воспроизводит этот формат";

  explicit TSoundPlayer(QObject* parent = nullptr);
  ~TSoundPlayer() override;

  // Empty when sounds can be played here, else why not.
  QString unavailableReason() const;
  // Stops what plays and starts the sound from its beginning; false (and
  // nothing plays) when it cannot, with the reason in error.
  bool play(const TSound& sound, QString* error = nullptr);
  void stop();
  // The sound that plays, or null. Only compared, never followed.
  const TSound* playing() const { return playing_; }

 signals:
  // A sound started or ended (also at its natural end).
  void playingChanged();

 private:
  void finish();

  std::unique_ptr<QAudioSink> sink_;
  QByteArray samples_;
  QBuffer buffer_;
  const TSound* playing_ = nullptr;
};

}  // namespace lir::gui
