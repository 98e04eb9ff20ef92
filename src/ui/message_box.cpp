// Building and laying out the message box; its sizes are kept in twips as designed.
#include "ui/message_box.h"

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "base/user_prompts.h"
#include "ui/translate_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace zentrel {
namespace {

// Lengths below are twips and become pixels through the logical DPI: at 96 DPI the 240 of Margin
// gives 16 pixels and the 6000 of LabelMaxWidth gives 400.
constexpr int TwipsPerInch = 1440;
constexpr int LabelMinWidth = 2990;
constexpr int LabelMaxWidth = 6000;
constexpr int LabelMinHeight = 405;
constexpr int Margin = 240;
constexpr int ButtonGap = 120;
constexpr int ButtonMinWidth = 1215;
constexpr int ButtonMinHeight = 375;

struct ButtonText {
    MessageButton button;
    int languageTag; // the caption is string 10000 + tag; 0: none
};

// The constructor uses the row it finds without a check, so a button that a style can carry must
// have a row here.
constexpr ButtonText buttonTexts[] = {
    {MessageButton::Ok, 10},  {MessageButton::Cancel, 11}, {MessageButton::Retry, 0},
    {MessageButton::Yes, 26}, {MessageButton::No, 27},
};

// The designed caption; Retry carries no language tag, so it has no string id either.
QString designedCaption(const ButtonText& entry) {
    if (entry.languageTag == 0)
        return QStringLiteral("&Retry");
    return englishText(controlTextId(entry.languageTag));
}

// None is listed to complete the switch; the constructor makes no icon label for it and so does
// not ask.
QStyle::StandardPixmap pixmapOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageIcon::Exclamation:
        return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MessageIcon::Critical:
    case MessageIcon::None:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}

} // namespace

// The base class reads options.parent before options_ takes the whole struct by move, since bases
// are initialised ahead of members.
MessageBox::MessageBox(const QString& text, int style, MessageBoxOptions options)
    : QDialog(options.parent), style_(decodeMessageStyle(style)), options_(std::move(options)),
      answer_(answer::Cancel) {
    setWindowTitle(QString::fromLatin1(Title));
    setModal(true);
    if (!options_.heldModifiers)
        options_.heldModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };

    if (style_.icon != MessageIcon::None) {
        iconLabel_ = new QLabel(this);
        // The QWidget:: prefix is needed because the int parameter style hides the member function
        // here.
        const int size =
            QWidget::style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel_->setPixmap(
            QWidget::style()->standardIcon(pixmapOf(style_.icon), nullptr, this).pixmap(size));
        iconLabel_->resize(size, size);
    }
    label_ = new QLabel(text, this);
    label_->setWordWrap(true);
    // A message containing markup characters is shown as it stands instead of being read as rich
    // text.
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (MessageButton which : style_.buttons) {
        const auto* entry =
            std::find_if(std::begin(buttonTexts), std::end(buttonTexts),
                         [which](const ButtonText& b) { return b.button == which; });
        auto* button = new QPushButton(designedCaption(*entry), this);
        if (entry->languageTag != 0)
            button->setProperty(TagProperty, entry->languageTag);
        connect(button, &QPushButton::clicked, this, [this, which] { press(which); });
        buttons_.insert(which, button);
    }
    // The default button has to be one of style_.buttons: value() gives null for a missing key,
    // and the next line dereferences it.
    QPushButton* defaultButton = buttons_.value(style_.defaultButton);
    defaultButton->setDefault(true);
    defaultButton->setFocus();
    layOut();
}

// Multiplies before dividing, then drops the fraction: 2990 twips at 96 DPI are 199 pixels.
int MessageBox::twipsX(int twips) const {
    return twips * logicalDpiX() / TwipsPerInch;
}
int MessageBox::twipsY(int twips) const {
    return twips * logicalDpiY() / TwipsPerInch;
}

// Derives each position from the current text and captions, keeping nothing from an earlier run,
// so it can be repeated after translation.
void MessageBox::layOut() {
    const int labelLeft = twipsX(Margin) + (iconLabel_ ? iconLabel_->width() + twipsX(Margin) : 0);
    const int labelTop = twipsY(Margin);
    if (iconLabel_)
        iconLabel_->move(twipsX(Margin), labelTop);

    // The label is as wide as its longest line within the limits, and wraps beyond them.
    QLabel unwrapped(label_->text());
    // The measuring label has no parent to take a font from; without this the width could belong
    // to another font.
    unwrapped.setFont(label_->font());
    const int natural = unwrapped.sizeHint().width();
    // At 96 DPI a natural width of 150 is raised to 199, and one of 520 is cut to 400 and wraps.
    const int labelWidth = std::clamp(natural, twipsX(LabelMinWidth), twipsX(LabelMaxWidth));
    const int labelHeight = std::max(label_->heightForWidth(labelWidth), twipsY(LabelMinHeight));
    label_->setGeometry(labelLeft, labelTop, labelWidth, labelHeight);

    // The buttons share one size, that of the widest and the tallest caption, but not less than
    // the designed minimum.
    int buttonWidth = twipsX(ButtonMinWidth);
    int buttonHeight = twipsY(ButtonMinHeight);
    for (QPushButton* button : std::as_const(buttons_)) {
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
    }
    const int count = int(style_.buttons.size());
    const int rowWidth = count * buttonWidth + (count - 1) * twipsX(ButtonGap);
    const int textBottom =
        std::max(labelTop + labelHeight, iconLabel_ ? labelTop + iconLabel_->height() : 0);
    const int buttonTop = textBottom + twipsY(Margin);
    // The window frame is the window system's, so only the client area is sized here.
    const int width =
        std::max(labelLeft + labelWidth + twipsX(ButtonGap), rowWidth + 2 * twipsX(ButtonGap));

    // Centres the row. At 96 DPI, two buttons of 81 pixels with a gap of 8 make 170; in a box 223
    // wide they start at 26.
    int left = (width - rowWidth) / 2;
    for (MessageButton which : style_.buttons) {
        buttons_.value(which)->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        left += buttonWidth + twipsX(ButtonGap);
    }
    setFixedSize(width, buttonTop + buttonHeight + twipsY(ButtonGap));
}

// Plain Escape goes through press() so that the style's cancel button decides the answer;
// QDialog's own handling would close the box without setting answer_.
void MessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        press(style_.cancelButton);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The mask drops flags such as the keypad's, so the comparison with ShiftModifier means Shift
// alone: Ctrl+Shift does not count.
void MessageBox::press(MessageButton which) {
    const Qt::KeyboardModifiers held =
        options_.heldModifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    answer_ = messageResult(which, held == Qt::ShiftModifier, options_.closeAllInProgress);
    done(answer_);
}

int messageBox(const QString& text, int style, const MessageBoxOptions& options) {
    MessageBox box(text, style, options);
    // Translated captions may be wider, so the box is laid out again around them; it is then
    // placed by its final size, so a long message is centred too.
    if (options.dialog.translate) {
        options.dialog.translate(&box);
        box.layOut();
    }
    placeDialog(&box, options.dialog);
    box.exec();
    // The answer is taken from the box and not from exec(), which returns 0 when the box is closed
    // through its title bar.
    return box.answer();
}

} // namespace zentrel
