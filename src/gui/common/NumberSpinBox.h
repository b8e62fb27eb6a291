#pragma once
// The one number editor of the program, in grid cells and on forms alike.
// A plain spin box refuses a keystroke that takes its text out of range, so
// "300" typed where 255 is the most became 30, and a value below the least
// snapped up without a word. This one keeps whatever digits are typed; when
// the value is taken (Enter, focus loss, or the delegate's commit) a value
// beyond a bound is set to that bound and the status bar says so. Esc puts
// back the value the editor last took.

#include <QSpinBox>

namespace lir::gui {

class TNumberSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  enum class TUse {
    Form,  // takes the value itself on Enter and focus loss; Esc shows it again
    Cell,  // an in-place editor: its delegate takes the value (Enter, focus
           // loss) and Esc closes it unchanged, so a closing editor takes nothing
  };

  explicit TNumberSpinBox(TUse use = TUse::Form, QWidget* parent = nullptr);

  // Takes the typed text: a number out of range is set to the nearest bound
  // with a status message, an unfinished text ("", "-") leaves the value as
  // it was. Returns the value taken.
  int takeTypedValue();

  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The text without prefix, suffix and surrounding spaces.
  QString bareText(const QString& text) const;
  // The number of an acceptable text.
  long long typedNumber(const QString& text) const;
  // The field shows the value again, whatever was typed.
  void showValue();

  TUse use_;
};

}  // namespace lir::gui
