#pragma once
// The programming window's log: every line with its millisecond tick, while
// logging is on. Closing it only hides it.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace lir {
class TBaseProgFormSettings;
}

namespace lir::gui {

class TLogForm final : public QDialog {
  Q_OBJECT

 public:
  // The settings hold "Вести лог" and must outlive the window.
  TLogForm(TBaseProgFormSettings& settings, QWidget* parent);

  // Appends "[tick] line" when logging is on.
  void AddLine(const QString& line);
  QString Text() const;

 private:
  TBaseProgFormSettings& settings_;
  QPlainTextEdit* mmoLog;
  QPushButton* btnClear;
  QPushButton* btnClose;
  QCheckBox* chkDoLogging;
};

}  // namespace lir::gui
