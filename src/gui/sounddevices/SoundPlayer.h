#pragma once
// Plays the sounds of the sound informer one at a time, from the WAV header
// our own reader took from the data, through the audio module of the program
// folder. Without the module or an audio output nothing plays and the player
// says why; that is never an error.

#include <QObject>
#include <QString>
#include <memory>

namespace lir {
class TSound;
}  // namespace lir

namespace lir::gui {

class TSoundOutput;

class TSoundPlayer : public QObject {
  Q_OBJECT

 public:
  // programFolder: where the audio module is looked up.
  explicit TSoundPlayer(QString programFolder, QObject* parent = nullptr);
  ~TSoundPlayer() override;

  // Empty when sounds can be played here, else why not.
  QString unavailableReason();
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
  // The module's output, made on first use; null with the reason when the
  // module cannot be loaded.
  TSoundOutput* output();

  QString programFolder_;
  std::unique_ptr<TSoundOutput> output_;
  QString moduleProblem_;
  bool tried_ = false;
  const TSound* playing_ = nullptr;
};

}  // namespace lir::gui
