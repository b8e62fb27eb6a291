// The window's style hands out the toolbar extension arrows as icons read on
// first paint; they must still show the base style's arrow, and every other
// icon must come from the base style unchanged.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <memory>

#include "gui/shell/StyleIcon.h"

namespace lir::gui {
namespace {

bool hasVisiblePixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return true;
  return false;
}

TEST(LazyIconStyle, ExtensionArrowsAreTheBaseStylesPixmaps) {
  TLazyIconStyle style(QStringLiteral("fusion"));
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(int(which));
    const QPixmap expected = style.baseStyle()->standardPixmap(which);
    ASSERT_FALSE(expected.isNull());
    const QIcon icon = style.standardIcon(which);
    // Read on demand: the icon knows no sizes of its own until painted.
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    const QImage painted = icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(painted, expected.toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(hasVisiblePixel(painted));
    // A disabled arrow is the style's greyed version, not a blank one.
    EXPECT_TRUE(hasVisiblePixel(icon.pixmap(expected.size(), QIcon::Disabled).toImage()));
  }
}

TEST(LazyIconStyle, OtherIconsComeFromTheBaseStyle) {
  TLazyIconStyle style(QStringLiteral("fusion"));
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
  const QIcon icon = style.standardIcon(QStyle::SP_DialogOpenButton);
  EXPECT_EQ(icon.availableSizes(), plain->standardIcon(QStyle::SP_DialogOpenButton).availableSizes());
  EXPECT_FALSE(icon.availableSizes().isEmpty());
}

}  // namespace
}  // namespace lir::gui
