#include "gui/sounddevices/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "core/sounddevices/sounds/Sounds.h"

namespace lir::gui {

TSoundPlayer::TSoundPlayer(QObject* parent) : QObject(parent) {}

TSoundPlayer::~TSoundPlayer() {
  // The sink goes before the buffer it reads.
  if (sink_) sink_->stop();
  sink_.reset();
}

QString TSoundPlayer::unavailableReason() const {
  return QMediaDevices::defaultAudioOutput().isNull() ? QString::fromUtf8(kNoOutput) : QString();
}

bool TSoundPlayer::play(const TSound& sound, QString* error) {
  stop();
  const auto fail = [error](const QString& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) return fail(QString::fromUtf8(kNoOutput));
  std::string invalid;
  if (!sound.Validate(invalid) || !sound.Wav()) return fail(QString::fromStdString(invalid));
  const TWavInfo& wav = *sound.Wav();
  QAudioFormat format;
  format.setSampleRate(wav.SampleRate);
  format.setChannelCount(wav.Channels);
  format.setSampleFormat(wav.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  if (!output.isFormatSupported(format)) return fail(QString::fromUtf8(kUnsupported));
  // A copy of the samples: the sound may be cleared or deleted while it plays.
  const auto& data = sound.Data();
  samples_ = QByteArray(reinterpret_cast<const char*>(data.data() + wav.DataOffset), qsizetype(wav.DataSize));
  buffer_.close();
  buffer_.setBuffer(&samples_);
  buffer_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(output, format);
  connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) finish();
  });
  playing_ = &sound;
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError) {
    stop();
    return fail(QString::fromUtf8(kUnsupported));
  }
  emit playingChanged();
  return true;
}

void TSoundPlayer::stop() {
  if (!sink_) return;
  // Stopping reports StoppedState: finish() must not run twice.
  auto sink = std::move(sink_);
  sink->disconnect(this);
  sink->stop();
  sink.reset();
  buffer_.close();
  if (playing_ != nullptr) {
    playing_ = nullptr;
    emit playingChanged();
  }
}

void TSoundPlayer::finish() {
  // Leaves the sink's own signal before it goes.
  QMetaObject::invokeMethod(this, [this] { stop(); }, Qt::QueuedConnection);
}

}  // namespace lir::gui
