// The Format dialog's controls and its Apply.
#include "tools/ui/format_dialog.h"

#include "base/language_strings.h"
#include "base/virtual_keys.h"
#include "settings/settings_store.h"
#include "ui/tool_dialog_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Holds the attributes' button looks and runs the Format dialog, which turns its controls into a
// FormatRequest. The pressed attributes live in buttons_, and the tool buttons only mirror it: a
// click, a letter key or a new target changes buttons_ first, then showButtons copies its state to
// the widgets. The target and the style list come from the settings through reload, which the
// constructor calls once the controls exist. Apply reads the controls through request and passes
// the result to the owner's actions; an action left empty is skipped.
struct AttributeLook {
    const char* shown;
    text::Id name;
    bool bold, italic, underline, strike;
};
// The index is the TagAttribute value: the constructor gives button i the look of row i and
// toggles TagAttribute(i) on its click. Moving a row here alone would put a caption on the wrong
// attribute. A row too few would still compile and leave the last one without a caption.
constexpr std::array<AttributeLook, TagAttributeCount> looks = {{
    {"B", text::FormatBold, true, false, false, false},
    {"I", text::FormatItalic, false, true, false, false},
    {"O", text::FormatOutline, false, false, false, false},
    {"S", text::FormatShadow, false, false, false, false},
    {"abc", text::FormatStrikeThru, false, false, false, true},
    {"U", text::FormatUnderline, false, false, true, false},
    {"W", text::FormatWordUnderline, false, false, true, false},
    {"Sc", text::FormatSmallCaps, false, false, false, false},
    {"AC", text::FormatAllCaps, false, false, false, false},
    {"x\u00b2", text::FormatSuperscript, false, false, false, false},
    {"x\u2082", text::FormatSubscript, false, false, false, false},
    {"x\u1d5b", text::FormatSuperior, false, false, false, false},
}};

} // namespace

FormatDialog::FormatDialog(SettingsStore& settings, const LanguageStrings* strings,
                           FormatDialogActions actions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), settings_(settings),
      strings_(strings), actions_(std::move(actions)) {
    using namespace tool_dialog;
    setFormCaption(this, "Pref", text::FormatCaption);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (int i = 0; i < TagAttributeCount; ++i) {
        auto* b = new QToolButton(this);
        const AttributeLook& look = looks[size_t(i)];
        // Some captions hold raised or lowered characters, so the literals must reach this call as
        // UTF-8.
        b->setText(QString::fromUtf8(look.shown));
        QFont f = b->font();
        f.setBold(look.bold);
        f.setItalic(look.italic);
        f.setUnderline(look.underline);
        f.setStrikeOut(look.strike);
        b->setFont(f);
        b->setCheckable(true);
        b->setAutoRaise(true);
        // A click leaves the keyboard focus where it was, so pressing an attribute does not take
        // it from the font box.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(uiText(strings, look.name));
        b->setAccessibleName(uiText(strings, look.name));
        b->setObjectName(QStringLiteral("tbAttribute%1").arg(i));
        b->setMinimumWidth(28);
        // Qt has already flipped the button's own check mark when this runs. showButtons then sets
        // it from buttons_, so Shift+click, which releases all attributes, does not leave the
        // clicked one looking pressed.
        connect(b, &QToolButton::clicked, this, [this, i] {
            if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
                buttons_.releaseAll();
            else
                buttons_.toggle(TagAttribute(i));
            showButtons();
        });
        attributeButtons_[size_t(i)] = b;
        bar->addWidget(b);
    }
    bar->addStretch();

    auto* targetLabel = captioned<QLabel>("lblApplyFor", text::FormatApplyFor, this);
    target_ = new QComboBox(this);
    target_->setObjectName(QStringLiteral("cmbApplyFor"));
    // The order is part of the stored setting: index 0 is Ventura, 1 is QuarkXPress, and the index
    // is both cast to TagTarget and written to the settings.
    target_->addItem(uiText(strings, text::TagTargetVentura));
    target_->addItem(uiText(strings, text::TagTargetQuarkXPress));
    targetLabel->setBuddy(target_);
    auto* fontLabel = captioned<QLabel>("lblFont", text::FormatFont, this);
    font_ = new QLineEdit(this);
    font_->setObjectName(QStringLiteral("txtFont"));
    fontLabel->setBuddy(font_);
    auto* chooseFont = new QPushButton(QStringLiteral("..."), this);
    chooseFont->setObjectName(QStringLiteral("cmdFont"));
    // Without this the button would take Enter from Apply while it has the focus.
    chooseFont->setAutoDefault(false);
    chooseFont->setAccessibleName(uiText(strings, text::FormatFont).remove(QLatin1Char('&')));
    styleLabel_ = captioned<QLabel>("lblStyles", text::FormatTagsLabel, this);
    styles_ = new QComboBox(this);
    styles_->setObjectName(QStringLiteral("cmbStyles"));
    styles_->setMinimumWidth(180);
    styleLabel_->setBuddy(styles_);
    editStyles_ = button("cmdEditTags", text::FormatEditTags, this);

    auto* apply = button("cmdApply", text::FormatApply, this);
    apply->setDefault(true);
    auto* close = button("cmdClose", text::ButtonClose, this);
    QPushButton* help = helpButton(this);
    // Connected after the items are added. The first addItem moves the index from -1 to 0, and
    // targetChosen would write that 0 over the stored target.
    connect(target_, &QComboBox::currentIndexChanged, this, &FormatDialog::targetChosen);
    connect(chooseFont, &QPushButton::clicked, this, [this] {
        if (!actions_.chooseFont)
            return;
        const QString chosen = actions_.chooseFont(font_->text());
        if (!chosen.isEmpty())
            font_->setText(chosen);
    });
    // Reloads even when no action is set, so that the style list shows what the editing left in
    // the settings.
    connect(editStyles_, &QPushButton::clicked, this, [this] {
        if (actions_.editStyles)
            actions_.editStyles();
        reload();
    });
    connect(apply, &QPushButton::clicked, this, &FormatDialog::applyClicked);
    // Closing only hides the dialog, so its font, attributes and position stay for the next show.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QGridLayout;
    left->addLayout(bar, 0, 0, 1, 3);
    left->addWidget(targetLabel, 1, 0);
    left->addWidget(target_, 1, 1, 1, 2);
    left->addWidget(fontLabel, 2, 0);
    left->addWidget(font_, 2, 1);
    left->addWidget(chooseFont, 2, 2);
    left->addWidget(styleLabel_, 3, 0);
    left->addWidget(styles_, 3, 1);
    left->addWidget(editStyles_, 3, 2);
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(apply);
    buttons->addWidget(close);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // reload reaches the attribute buttons, both combo boxes, the style label and the edit button,
    // so it must follow their creation; the size is then taken with the filled list.
    reload();
    adjustSize();
    // The attribute keys work while a button, not a box, has the focus.
    apply->setFocus(Qt::OtherFocusReason);
}

// Takes the target and the styles from the settings again but keeps the font and, if it still
// exists, the chosen style.
void FormatDialog::reload() {
    {
        // Keeps targetChosen from writing the value just read back to the settings. As the signal
        // is blocked, buttons_ has to be told the target by hand below.
        const QSignalBlocker blocker(target_);
        target_->setCurrentIndex(int(tagTargetFromSetting(settings_.get(keys::StylesApplyFor))));
    }
    buttons_.setTarget(TagTarget(target_->currentIndex()));
    // Entry 0 is the "no style" line, and -1 means the list was never filled; both count as no
    // choice. The name is kept, not the index, because editing can move the styles.
    const QString chosen = styles_->currentIndex() > 0 ? styles_->currentText() : QString();
    styles_->clear();
    styles_->addItem(uiText(strings_, text::FormatNoStyle));
    styles_->addItems(styleNames(readStyleSlots(settings_)));
    // A style that was deleted or renamed is not found and gives -1, which falls back to entry 0.
    const int again = chosen.isEmpty() ? 0 : styles_->findText(chosen);
    styles_->setCurrentIndex(again > 0 ? again : 0);
    showButtons();
}

void FormatDialog::targetChosen(int index) {
    buttons_.setTarget(TagTarget(index));
    settings_.set(keys::StylesApplyFor, index);
    showButtons();
}

// Copies the state of buttons_ to the widgets, with the two captions that depend on the target.
// setChecked does not emit clicked, so this cannot set off another toggle.
void FormatDialog::showButtons() {
    for (int i = 0; i < TagAttributeCount; ++i) {
        QToolButton* b = attributeButtons_[size_t(i)];
        b->setEnabled(buttons_.isEnabled(TagAttribute(i)));
        b->setChecked(buttons_.isPressed(TagAttribute(i)));
    }
    styleLabel_->setText(uiText(strings_, buttons_.styleLabelCaption()));
    editStyles_->setText(uiText(strings_, buttons_.editButtonCaption()));
}

// The tags follow the target and the pressed attributes held in buttons_. Blanks around the font
// name are dropped, and entry 0 gives an empty style name.
FormatRequest FormatDialog::request() const {
    const TagPair tags = buttons_.tags(font_->text().trimmed());
    const QString style = styles_->currentIndex() > 0 ? styles_->currentText() : QString();
    return {tags.opening, tags.closing, style};
}

// The request is built before anything else, since Shift+Apply clears the controls afterwards. The
// dialog stays open and the focus goes to the document last.
void FormatDialog::applyClicked() {
    const FormatRequest wanted = request();
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    if (actions_.apply)
        actions_.apply(wanted);
    if (shift)
        reset();
    if (actions_.focusDocument)
        actions_.focusDocument();
}

// Clears the font, style and attributes but leaves the target, which is a stored setting.
void FormatDialog::reset() {
    font_->clear();
    styles_->setCurrentIndex(0);
    buttons_.releaseAll();
    showButtons();
}

// Gets the keys that the focused control did not use. Escape hides the dialog, while Shift+Escape
// leaves it open and moves to the document. The keypad flag is masked out, so keypad keys count as
// unmodified.
void FormatDialog::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape) {
        if (mods == Qt::ShiftModifier) {
            if (actions_.focusDocument)
                actions_.focusDocument();
        } else {
            hide();
        }
        return;
    }
    // Letters toggle the buttons only while no box takes them.
    if (mods == Qt::NoModifier && event->key() < 128) {
        // Below 128 a Qt key code is the character's ASCII code, with letters as capitals: the B
        // key gives 66 with or without Caps Lock.
        if (const auto attribute = FormatButtons::attributeForKey(event->key())) {
            buttons_.toggle(*attribute);
            showButtons();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace zentrel
