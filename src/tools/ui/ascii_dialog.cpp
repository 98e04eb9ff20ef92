// The Ascii Code dialog's controls and buttons.
#include "tools/ui/ascii_dialog.h"

#include "documents/textbox/rich_text_box.h"
#include "ui/captioned.h"
#include "ui/number_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// Keeps a character list, a code box and a preview showing the same character, with the code as
// the common value: row n of the list is code n. List clicks, typing and the step buttons all end
// in choose(), which updates the other controls, while choosing_ keeps the list's own signal from
// calling it again. Insert and the two step buttons pass the work to ascii_. The code page is kept
// by reference and must outlive the dialog.
AsciiDialog::AsciiDialog(RichTextBox& box, const CodePage& ansi, CheckPrompts prompts,
                         std::function<void()> help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ascii_(box, ansi),
      ansi_(ansi), prompts_(prompts) {
    setObjectName(QStringLiteral("Ascii"));
    setFormCaption(this, text::AsciiCaption);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("lblChar"));
    const TextFont documentFont = box.font();
    QFont font(documentFont.name, 32);
    font.setBold(true);
    preview_->setFont(font);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::Panel);
    preview_->setFrameShadow(QFrame::Sunken);
    // A fixed square of twice the line height keeps the layout still while narrow and wide
    // characters take turns in the preview.
    preview_->setFixedSize(QFontMetrics(font).height() * 2, QFontMetrics(font).height() * 2);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstChars"));
    // Entries are added in code order and must stay so: choose() and Insert use the row number as
    // the character code, so sorting the list would pick wrong characters.
    for (int code = 0; code < AsciiCodeCount; ++code)
        list_->addItem(asciiEntryText(code, ansi, prompts.strings));
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QStringLiteral("Page Break")) +
                           48);

    auto* codeLabel = captioned<QLabel>("Label1", text::AsciiCodeLabel, this);
    codeBox_ = new QLineEdit(this);
    codeBox_->setObjectName(QStringLiteral("txtCode"));
    codeBox_->setMaxLength(AsciiCodeBoxLength);
    codeBox_->setFixedWidth(codeBox_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    codeLabel->setBuddy(codeBox_);
    makeNumberBox(codeBox_, [this] { prompts_.beep(); });

    auto* back = new QPushButton(QStringLiteral("<"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    auto* forward = new QPushButton(QStringLiteral(">"), this);
    forward->setObjectName(QStringLiteral("cmdForward"));
    for (QPushButton* b : {back, forward}) {
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 24);
    }
    auto* insert = captioned<QPushButton>("cmdInsert", text::CheckInsert, this);
    insert->setDefault(true);
    auto* close = captioned<QPushButton>("cmdClose", text::ButtonClose, this);
    auto* helpButton = captioned<QPushButton>("cmdHelp", text::ButtonHelp, this);
    helpButton->setEnabled(bool(help));

    // currentRowChanged also fires when choose() sets the row itself. The flag ignores that echo,
    // which would otherwise rewrite the code box during typing.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!choosing_)
            choose(row);
    });
    // textEdited fires for the user's typing but not for setText(), so choose() can fill the box
    // without coming back here. A negative code, meaning the text gives no character, leaves the
    // selection as it is.
    connect(codeBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int code = asciiCodeFromBox(text);
        if (code >= 0)
            choose(code, true);
    });
    // With no row chosen currentRow() is -1, which is not a code, so the button only beeps.
    connect(insert, &QPushButton::clicked, this, [this] {
        if (list_->currentRow() < 0)
            prompts_.beep();
        else
            ascii_.insert(list_->currentRow());
    });
    connect(forward, &QPushButton::clicked, this, [this] { step(ascii_.stepForward()); });
    connect(back, &QPushButton::clicked, this, [this] { step(ascii_.stepBack()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help();
    });

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(preview_, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(list_, 0, 1, 2, 1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(codeBox_);
    auto* steps = new QHBoxLayout;
    steps->addWidget(back);
    steps->addWidget(forward);
    auto* left = new QVBoxLayout;
    left->addLayout(codeRow);
    left->addLayout(steps);
    left->addStretch();
    grid->addLayout(left, 1, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {insert, close, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 2, 1);

    // Comes last because choose() uses the list, the preview and the code box, which must all
    // exist by then.
    choose(ascii_.openingCode());
}

// A code of -1 clears the row, the preview and the code box. With 65 from the step buttons, row 65
// is selected and scrolled into view and the box shows "65"; with 65 typed by the user, the box is
// left alone.
void AsciiDialog::choose(int code, bool fromCodeBox) {
    choosing_ = true;
    list_->setCurrentRow(code);
    if (code >= 0)
        list_->scrollToItem(list_->item(code));
    choosing_ = false;
    preview_->setText(code >= 0 ? asciiCharacter(code, ansi_) : QString());
    // Writing to the box during typing would replace the user's own digits and move the cursor to
    // the end.
    if (!fromCodeBox)
        codeBox_->setText(code >= 0 ? QString::number(code) : QString());
}

// An empty step means there is nowhere to go and beeps. A step that stayed makes no sound and
// changes nothing; any other shows its code in all three controls.
void AsciiDialog::step(std::optional<AsciiCodeDialog::Step> step) {
    if (!step) {
        prompts_.beep();
        return;
    }
    if (!step->stayed)
        choose(step->code);
}

} // namespace zentrel
