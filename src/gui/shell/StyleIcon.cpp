#include "gui/shell/StyleIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <utility>

namespace lir::gui {
namespace {

class TLazyStyleIconEngine : public QIconEngine {
 public:
  TLazyStyleIconEngine(QStyle::StandardPixmap which, QPointer<const QStyle> source)
      : which_(which), source_(std::move(source)) {}

  QIconEngine* clone() const override { return new TLazyStyleIconEngine(which_, source_); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const QStyle* style = source_ ? source_.data() : QApplication::style();
    if (image_.isNull()) {
      image_ = style->standardPixmap(which_);
      if (image_.isNull()) image_ = style->standardIcon(which_).pixmap(size);
    }
    QPixmap scaled = image_.size() == size ? image_
                                           : image_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
      QStyleOption option;
      scaled = style->generatedIconPixmap(mode, scaled, &option);
    }
    return scaled;
  }

 private:
  QStyle::StandardPixmap which_;
  QPointer<const QStyle> source_;
  QPixmap image_;
};

}  // namespace

QIcon lazyStandardIcon(QStyle::StandardPixmap which, const QStyle* source) {
  return QIcon(new TLazyStyleIconEngine(which, source));
}

QIcon TLazyIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
    return lazyStandardIcon(which, baseStyle());
  return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace lir::gui
