/*
 * Plays one sound at a time through an output the audio module makes, loaded on first need and
 * kept while the player lives. play cuts the samples out of the sound's data by its WAV header and
 * passes them with their format to the output. playing_ marks the sound, and playingChanged fires
 * when it starts, on stop and when the output reports its end.
 */
#include "gui/sounddevices/SoundPlayer.h"

#include <QDir>
#include <QLibrary>

#include "core/sounddevices/sounds/Sounds.h"
#include "gui/sounddevices/SoundOutput.h"

namespace lir::gui {

TSoundPlayer::TSoundPlayer(QString programFolder, QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)) {}

TSoundPlayer::~TSoundPlayer() {
  if (output_) output_->stop();
}

// Tried only once: tried_ is set before loading, so a module that failed is not looked up again,
// and moduleProblem_ keeps the reason for every later call.
TSoundOutput* TSoundPlayer::output() {
  if (tried_) return output_.get();
  tried_ = true;
  // The module stays loaded for the rest of the run: the audio libraries it
  // brought keep threads and state of their own.
  QLibrary module(QDir(programFolder_).filePath(QString::fromLatin1(kSoundOutputModule)));
  module.setLoadHints(QLibrary::PreventUnloadHint);
  const auto create = reinterpret_cast<TCreateSoundOutput>(module.resolve(kCreateSoundOutputExport));
  if (create == nullptr) {
    moduleProblem_ = QStringLiteral("Модуль воспроизведения звука не загружен: %1").arg(module.errorString());
    return nullptr;
  }
  output_.reset(create());
  return output_.get();
}

QString TSoundPlayer::unavailableReason() {
  TSoundOutput* out = output();
  return out != nullptr ? out->unavailableReason() : moduleProblem_;
}

bool TSoundPlayer::play(const TSound& sound, QString* error) {
  // Stopping first clears playing_, so any failure below leaves no sound marked as playing.
  stop();
  TSoundOutput* out = output();
  if (out == nullptr) {
    if (error != nullptr) *error = moduleProblem_;
    return false;
  }
  std::string invalid;
  if (!sound.Validate(invalid) || !sound.Wav()) {
    if (error != nullptr) *error = QString::fromStdString(invalid);
    return false;
  }
  const TWavInfo& wav = *sound.Wav();
  // A copy of the samples: the sound may be cleared or deleted while it plays.
  const auto& data = sound.Data();
  const QByteArray samples(reinterpret_cast<const char*>(data.data() + wav.DataOffset), qsizetype(wav.DataSize));
  const TSoundOutput::TFormat format{wav.SampleRate, wav.Channels, wav.BitsPerSample};
  if (!out->play(samples, format, [this] {
        playing_ = nullptr;
        emit playingChanged();
      }, error)) {
    return false;
  }
  playing_ = &sound;
  emit playingChanged();
  return true;
}

void TSoundPlayer::stop() {
  if (output_) output_->stop();
  // The output is stopped in any case, but the signal fires only when a sound was marked, so
  // repeated stops stay quiet.
  if (playing_ == nullptr) return;
  playing_ = nullptr;
  emit playingChanged();
}

}  // namespace lir::gui
