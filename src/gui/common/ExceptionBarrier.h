#pragma once
// No exception may unwind through Qt's event loop: Qt is not built for it and
// would leave its own state broken. Every entry from Qt into our code (slots,
// event handlers, model setData) therefore runs inside guarded(): an exception
// ends the operation with an error box and the window goes on. The core checks
// before it writes, so the project stays as it was before the failed operation.

#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace lir::gui {

// The text of the exception being handled: what() of a std::exception, a
// general one for anything else. Only inside a catch block.
QString currentExceptionText();

// Shows the exception being handled in an error box over parent (may be null).
// Only inside a catch block.
void reportCurrentException(QWidget* parent);

// Runs f; when it throws, shows the error and answers false.
template <class F>
bool guarded(QWidget* parent, F&& f) {
  try {
    std::invoke(std::forward<F>(f));
    return true;
  } catch (...) {
    reportCurrentException(parent);
    return false;
  }
}

// Answers f(), or fallback after the error box when f throws (setData,
// eventFilter).
template <class R, class F>
R guardedOr(QWidget* parent, R fallback, F&& f) {
  try {
    return std::invoke(std::forward<F>(f));
  } catch (...) {
    reportCurrentException(parent);
    return fallback;
  }
}

// A slot for connect() that calls f inside guarded():
//   connect(action, &QAction::triggered, this, guard(this, [this] { ... }));
// It accepts exactly the argument lists f accepts, so Qt drops trailing
// signal arguments as it does for f itself.
template <class F>
  requires(!std::is_member_function_pointer_v<F>)
auto guard(QWidget* parent, F f) {
  return [parent, f = std::move(f)]<class... Args>
    requires std::invocable<const F&, Args...>
  (Args&&... args) -> void { guarded(parent, [&] { std::invoke(f, std::forward<Args>(args)...); }); };
}

// The same for a member function of a widget, which also parents the box:
//   connect(action, &QAction::triggered, this, guard(this, &TMainForm::save));
template <class W, class M>
  requires std::is_member_function_pointer_v<M>
auto guard(W* receiver, M slot) {
  return [receiver, slot]<class... Args>
    requires std::invocable<M, W*, Args...>
  (Args&&... args) -> void { guarded(receiver, [&] { std::invoke(slot, receiver, std::forward<Args>(args)...); }); };
}

}  // namespace lir::gui
