#pragma once
// The audio output of the sound informer's sounds, as the audio module
// (liraudio.so in the program folder) gives it. The module is loaded the
// first time a sound is to be played or its page asks whether one can be:
// the audio libraries it brings are never loaded at start-up, and a program
// folder without the module plays nothing and says why.

#include <QByteArray>
#include <QString>
#include <functional>

namespace lir::gui {

class TSoundOutput {
 public:
  struct TFormat {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
  };

  virtual ~TSoundOutput() = default;

  // Empty when sounds can be played here, else why not.
  virtual QString unavailableReason() const = 0;
  // Stops what plays and plays the samples; false with the reason when they
  // cannot be played. finished runs in the thread of the caller's event loop
  // once they have played to their end (never after stop()).
  virtual bool play(const QByteArray& samples, const TFormat& format, std::function<void()> finished,
                    QString* error) = 0;
  virtual void stop() = 0;
};

// The module's one export: a new output, owned by the caller.
using TCreateSoundOutput = TSoundOutput* (*)();
inline constexpr const char* kSoundOutputModule = "liraudio.so";
inline constexpr const char* kCreateSoundOutputExport = "lirCreateSoundOutput";

}  // namespace lir::gui
