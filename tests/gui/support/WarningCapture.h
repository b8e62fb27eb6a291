#pragma once
// Collects the warnings the code under test writes through Qt's message
// handler while the capture lives, and lets nothing else through.

#include <QStringList>
#include <QtGlobal>

namespace lir::gui::test {

class TWarningCapture {
 public:
  TWarningCapture() : previous_(qInstallMessageHandler(&TWarningCapture::collect)) { active() = this; }
  ~TWarningCapture() {
    qInstallMessageHandler(previous_);
    active() = nullptr;
  }
  TWarningCapture(const TWarningCapture&) = delete;
  TWarningCapture& operator=(const TWarningCapture&) = delete;

  const QStringList& warnings() const { return warnings_; }
  // Whether some warning holds the text.
  bool saw(const QString& text) const {
    for (const QString& warning : warnings_) {
      if (warning.contains(text)) return true;
    }
    return false;
  }

 private:
  static TWarningCapture*& active() {
    static TWarningCapture* capture = nullptr;
    return capture;
  }
  static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (active() != nullptr && type != QtDebugMsg && type != QtInfoMsg) active()->warnings_ << message;
  }

  QtMessageHandler previous_;
  QStringList warnings_;
};

}  // namespace lir::gui::test
