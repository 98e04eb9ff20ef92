// Toolbar pictures: every image number has one, and a disabled button's is drawn greyed.
#include "ui/toolbar_icons.h"

#include <QImage>

#include <QPixmap>
#include <algorithm>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

struct Ink {
    double amount = 0;     // how much the picture covers, and how dark: sum of alpha × darkness
    double saturation = 0; // the strongest colour of a visible pixel
};

Ink inkOf(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            ink.amount += c.alphaF() * (1.0 - c.valueF() * 0.5 - c.lightnessF() * 0.5);
            if (c.alpha() > 128)
                ink.saturation = std::max(ink.saturation, double(c.hsvSaturationF()));
        }
    return ink;
}

TEST(ToolbarIcons, DisabledPicturesAreGreyedAndLighter) {
    for (int image = 1; image <= 49; ++image) {
        const QIcon icon = toolbarIcon(image);
        ASSERT_FALSE(icon.isNull()) << image;
        const Ink normal = inkOf(icon.pixmap(QSize(22, 22), QIcon::Normal));
        const Ink disabled = inkOf(icon.pixmap(QSize(22, 22), QIcon::Disabled));
        EXPECT_GT(normal.amount, 0) << image;
        EXPECT_LT(disabled.amount, normal.amount * 0.7) << image;
        EXPECT_LT(disabled.saturation, 0.15) << image;
    }
}

} // namespace
} // namespace zentrel
