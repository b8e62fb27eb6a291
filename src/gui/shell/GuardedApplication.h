#pragma once
// The application object of the configurator: a QApplication whose notify()
// is the last net under the exception barrier. An exception that a slot or an
// event handler let through is logged and shown here instead of unwinding into
// Qt's event loop and ending the program.

#include <QApplication>

namespace lir::gui {

class TGuardedApplication : public QApplication {
  Q_OBJECT

 public:
  TGuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Set while the error box of the net is up: a fault that repeats on every
  // event (a paint handler) is then only logged, never stacked as boxes.
  bool reporting_ = false;
};

}  // namespace lir::gui
