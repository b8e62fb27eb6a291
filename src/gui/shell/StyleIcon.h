#pragma once
// Standard icons of the style that are read only when they are first painted,
// and then in one size. Asking the style for an icon reads every size it has
// at once (and starts a thread pool to convert them), which made the toolbars
// the slowest part of starting the window.

#include <QIcon>
#include <QProxyStyle>
#include <QStyle>

namespace lir::gui {

// The icon is read from `source` when given (a style that must not be asked
// through itself), otherwise from the application's style.
QIcon lazyStandardIcon(QStyle::StandardPixmap which, const QStyle* source = nullptr);

// The application's style, except that the icons Qt's own widgets ask for
// while they are built (the toolbars' extension arrows, shown only when a bar
// overflows) are read when first painted.
class TLazyIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace lir::gui
