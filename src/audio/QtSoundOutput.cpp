// The audio module: sound output through Qt Multimedia's default audio
// device. It lives in its own library so that the program starts without the
// audio libraries and loads them only when a sound is to be played.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <memory>

#include "gui/sounddevices/SoundOutput.h"

namespace {

using lir::gui::TSoundOutput;

constexpr const char* kNoOutput = "Нет устройства вывода звука: прослушивание недоступно";
constexpr const char* kUnsupported = "Устройство вывода звука не воспроизводит этот формат";

class TQtSoundOutput final : public TSoundOutput {
 public:
  ~TQtSoundOutput() override { stop(); }

  QString unavailableReason() const override {
    return QMediaDevices::defaultAudioOutput().isNull() ? QString::fromUtf8(kNoOutput) : QString();
  }

  bool play(const QByteArray& samples, const TFormat& format, std::function<void()> finished,
            QString* error) override {
    stop();
    const auto fail = [error](const char* why) {
      if (error != nullptr) *error = QString::fromUtf8(why);
      return false;
    };
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return fail(kNoOutput);
    QAudioFormat wanted;
    wanted.setSampleRate(format.SampleRate);
    wanted.setChannelCount(format.Channels);
    wanted.setSampleFormat(format.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(wanted)) return fail(kUnsupported);
    samples_ = samples;
    buffer_.setBuffer(&samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, wanted);
    finished_ = std::move(finished);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
      if (state != QAudio::IdleState) return;
      // Out of the sink's own signal before it goes.
      QMetaObject::invokeMethod(
          sink_.get(),
          [this] {
            auto done = std::move(finished_);
            stop();
            if (done) done();
          },
          Qt::QueuedConnection);
    });
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError) {
      stop();
      return fail(kUnsupported);
    }
    return true;
  }

  void stop() override {
    finished_ = nullptr;
    if (!sink_) return;
    auto sink = std::move(sink_);
    sink->disconnect();
    sink->stop();
    // Deleted later: this may run inside a call the sink itself queued.
    sink.release()->deleteLater();
    buffer_.close();
  }

 private:
  std::unique_ptr<QAudioSink> sink_;
  QByteArray samples_;
  QBuffer buffer_;
  std::function<void()> finished_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TSoundOutput* lirCreateSoundOutput() {
  return new TQtSoundOutput();
}
