// The Indent dialog's controls and the rules between them.
#include "editing/ui/indent_dialog.h"

#include "base/leading_number.h"
#include "ui/number_box.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentrel {

// Collects the settings for an indent command and hands them over as one value; it changes no text
// itself. The constructor sets the starting state from whether there is a selection, and from then
// on each edit of the amount decides whether OK is available and whether conversion can be chosen.
// The caller runs the dialog and reads the options after it is accepted. Layout comes last, since
// the title bar can be fitted only once the grid holds all the controls.
IndentDialog::IndentDialog(bool hasSelection, std::function<void()> beep, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    using namespace tool_dialog;
    setFormCaption(this, "Indent", text::IndentCaption);

    auto* label = captioned<QLabel>("Label2", text::IndentAmountLabel, this);
    amount_ = new QLineEdit(QStringLiteral("1"), this);
    amount_->setObjectName(QStringLiteral("Text1"));
    // Two characters keep a typed number within 0 to 99; options() still applies the command's own
    // limit.
    amount_->setMaxLength(2);
    amount_->setFixedWidth(amount_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    makeNumberBox(amount_, std::move(beep));
    label->setBuddy(amount_);
    spaces_ = captioned<QRadioButton>("optChar0", text::IndentSpaces, this);
    tabs_ = captioned<QRadioButton>("optChar1", text::IndentTabs, this);
    tabs_->setChecked(true);
    selected_ = captioned<QCheckBox>("chkWhat", text::IndentSelectedText, this);
    // Without a selection the box is unticked and locked, so options() then reports the whole
    // text.
    selected_->setChecked(hasSelection);
    selected_->setEnabled(hasSelection);
    convert_ = captioned<QCheckBox>("chkConv", text::IndentConvertExisting, this);

    ok_ = button("Command10", text::ButtonOk, this);
    ok_->setDefault(true);
    auto* cancel = button("Command11", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(amount_, &QLineEdit::textChanged, this, &IndentDialog::amountChanged);

    auto* grid = grid_ = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(amount_);
    row->addStretch();
    left->addLayout(row);
    left->addWidget(spaces_);
    left->addWidget(tabs_);
    left->addWidget(selected_);
    left->addWidget(convert_);
    left->addStretch();
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // The starting "1" was set before the signal was connected, so the dependent controls are
    // brought into line by hand.
    amountChanged();
    tool_dialog::fitTitleBar(this, grid_); // the size it is placed with
    amount_->setFocus(Qt::OtherFocusReason);
}

void IndentDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A caption set later, such as a translated one, can need another width. The title can also
    // change before the constructor has made the grid, and grid_ is still null then.
    if (event->type() == QEvent::WindowTitleChange && grid_)
        tool_dialog::fitTitleBar(this, grid_);
}

// For "0" the Convert box is ticked and locked. Going on to "05" unlocks it but leaves the tick,
// since the earlier choice is not stored; an empty amount unlocks it too and disables OK.
void IndentDialog::amountChanged() {
    const QString text = amount_->text();
    ok_->setEnabled(!text.isEmpty());
    if (!text.isEmpty() && leadingNumber(text) == 0) {
        convert_->setChecked(true);
        convert_->setEnabled(false);
    } else {
        convert_->setEnabled(true);
    }
}

IndentOptions IndentDialog::options() const {
    IndentOptions options;
    options.convertExisting = convert_->isChecked();
    options.wholeText = !selected_->isChecked();
    // The two radio buttons share a parent and so exclude each other: when Spaces is off, Tabs is
    // the choice.
    options.character = spaces_->isChecked() ? IndentSpace : IndentTab;
    // "<" and ";" pass the number box but carry no digit: the leading-number rule reads them as 0.
    const double value = std::floor(leadingNumber(amount_->text()));
    // The limit is applied while the value is still a double, so the conversion to int cannot go
    // out of range. An entry of "<" ends as amount 0, the case for which amountChanged has already
    // locked Convert on.
    options.amount = int(std::clamp(value, 0.0, double(MaxIndentAmount)));
    return options;
}

} // namespace zentrel
