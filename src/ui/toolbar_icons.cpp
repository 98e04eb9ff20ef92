// Toolbar pictures by image number, with a greyed form for disabled buttons.
#include "ui/toolbar_icons.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>

namespace zentrel {
namespace {

// A picture is looked up by theme name first; the style's standard picture stands in when the
// theme has none.
struct Picture {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

// Numbers 1 to 49 have their own entry, and any other number falls back to the plain file picture.
// Some fallbacks are shared: 17 and 26 both use the right arrow, so without a theme those buttons
// look alike. The numbers follow no grouping (12 is up, 13 bold, 14 down), so a new picture should
// take a new number and leave the existing ones where they are.
Picture pictureFor(int image) {
    switch (image) {
    case 1:
        return {"document-new", QStyle::SP_FileIcon};
    case 2:
        return {"document-open", QStyle::SP_DialogOpenButton};
    case 3:
        return {"document-save", QStyle::SP_DialogSaveButton};
    case 4:
        return {"document-print", QStyle::SP_FileIcon};
    case 5:
        return {"document-print-preview", QStyle::SP_FileDialogContentsView};
    case 6:
        return {"edit-cut", QStyle::SP_DialogDiscardButton};
    case 7:
        return {"edit-copy", QStyle::SP_FileDialogNewFolder};
    case 8:
        return {"edit-paste", QStyle::SP_DialogApplyButton};
    case 9:
        return {"edit-delete", QStyle::SP_TrashIcon};
    case 10:
        return {"edit-undo", QStyle::SP_ArrowBack};
    case 11:
        return {"edit-redo", QStyle::SP_ArrowForward};
    case 12:
        return {"go-up", QStyle::SP_ArrowUp};
    case 13:
        return {"format-text-bold", QStyle::SP_TitleBarShadeButton};
    case 14:
        return {"go-down", QStyle::SP_ArrowDown};
    case 15:
        return {"edit-find", QStyle::SP_FileDialogContentsView};
    case 16:
        return {"edit-find-replace", QStyle::SP_BrowserReload};
    case 17:
        return {"go-jump", QStyle::SP_ArrowRight};
    case 18:
        return {"media-record", QStyle::SP_DialogYesButton};
    case 19:
        return {"media-playback-stop", QStyle::SP_MediaStop};
    case 20:
        return {"media-playback-pause", QStyle::SP_MediaPause};
    case 21:
        return {"media-playback-start", QStyle::SP_MediaPlay};
    case 22:
        return {"preferences-desktop-keyboard-shortcuts", QStyle::SP_FileDialogDetailedView};
    case 23:
        return {"preferences-system", QStyle::SP_ComputerIcon};
    case 24:
        return {"tools-check-spelling", QStyle::SP_DialogApplyButton};
    case 25:
        return {"format-justify-fill", QStyle::SP_FileDialogListView};
    case 26:
        return {"format-indent-more", QStyle::SP_ArrowRight};
    case 27:
        return {"format-indent-less", QStyle::SP_ArrowLeft};
    case 28:
        return {"window-close", QStyle::SP_DialogCloseButton};
    case 29:
        return {"process-stop", QStyle::SP_BrowserStop};
    case 30:
        return {"accessories-calculator", QStyle::SP_DesktopIcon};
    case 31:
        return {"preferences-desktop", QStyle::SP_DesktopIcon};
    case 32:
        return {"media-playlist-repeat", QStyle::SP_BrowserReload};
    case 33:
        return {"system-file-manager", QStyle::SP_DirIcon};
    case 34:
        return {"system-search", QStyle::SP_FileDialogInfoView};
    case 35:
        return {"emblem-documents", QStyle::SP_DialogSaveButton};
    case 36:
        return {"document-save-as", QStyle::SP_DialogSaveButton};
    case 37:
        return {"view-sort-ascending", QStyle::SP_ArrowUp};
    case 38:
        return {"object-flip-horizontal", QStyle::SP_BrowserReload};
    case 39:
        return {"window-new", QStyle::SP_TitleBarNormalButton};
    case 40:
        return {"insert-text", QStyle::SP_FileIcon};
    case 41:
        return {"system-software-install", QStyle::SP_DriveHDIcon};
    case 42:
        return {"accessories-character-map", QStyle::SP_FileDialogDetailedView};
    case 43:
        return {"folder-visiting", QStyle::SP_DirOpenIcon};
    case 44:
        return {"format-text-italic", QStyle::SP_FileDialogListView};
    case 45:
        return {"system-run", QStyle::SP_MediaPlay};
    case 46:
        return {"format-justify-left", QStyle::SP_FileDialogListView};
    case 47:
        return {"accessories-dictionary", QStyle::SP_FileDialogInfoView};
    case 48:
        return {"edit-clear", QStyle::SP_DialogResetButton};
    case 49:
        return {"object-flip-vertical", QStyle::SP_FileDialogContentsView};
    default:
        return {"", QStyle::SP_FileIcon};
    }
}

// A disabled button's picture: grey, light and half transparent. The style's own disabled
// form keeps the darkness of a colourful picture, so a disabled button looked enabled.
QPixmap greyed(const QPixmap& picture) {
    // The format matters twice: its 32-bit pixels allow the QRgb access below, and its colours are
    // not multiplied by alpha, so grey and alpha can be changed independently.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes brightness into the upper half: black 0 becomes 128, 100 becomes 178 and
            // white 255 stays 255.
            const int grey = 128 + qGray(line[x]) / 2;
            // Alpha is scaled and not replaced, so transparent pixels stay transparent and soft
            // edges stay soft: 255 becomes 140, 128 becomes 70 and 0 stays 0.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 55 / 100);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // The ratio has to match the source picture, or the disabled picture would be drawn at another
    // size than the normal one on a scaled screen.
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

} // namespace

// Turns the number into a theme name and fallback, then leaves the work to the other overload, so
// numbered and named icons get the same sizes and grey form.
QIcon toolbarIcon(int imageNumber) {
    const Picture picture = pictureFor(imageNumber);
    return toolbarIcon(picture.themeName, picture.fallback);
}

QIcon toolbarIcon(const char* themeName, QStyle::StandardPixmap fallback) {
    // With no theme, or only hicolor, the base theme that others fall back on, few names would be
    // found. The change holds for the whole program; once it is made, later calls skip this step.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon theme = QIcon::fromTheme(QLatin1String(themeName));
    // The style's picture is used only when the theme lookup gives a null icon, and then goes
    // through the same loop, so it gets a grey form too.
    if (theme.isNull())
        theme = QApplication::style()->standardIcon(fallback);
    QIcon icon;
    // The sizes are 16, 22 and 24 with their doubles 32, 44 and 48, so a screen scaled to 200%
    // finds a picture without enlarging a small one.
    for (const int side : {16, 22, 24, 32, 44, 48}) {
        const QPixmap normal = theme.pixmap(QSize(side, side));
        // A size without a picture is left out. If none of them has one, the returned icon is
        // empty.
        if (normal.isNull())
            continue;
        icon.addPixmap(normal, QIcon::Normal);
        // Added beside each normal picture so that a disabled button finds a ready form at that
        // size; without it the style would make its own.
        icon.addPixmap(greyed(normal), QIcon::Disabled);
    }
    return icon;
}

} // namespace zentrel
