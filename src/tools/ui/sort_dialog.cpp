// The Sort dialog's controls, their enabling and its Ok.
#include "tools/ui/sort_dialog.h"

#include "base/user_prompts.h"
#include "tools/text_tool_commands.h"
#include "ui/dialog_helpers.h"
#include "ui/number_box.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace zentrel {
namespace {

// The separator list's entries: Tab, space, then the characters as themselves.
constexpr char16_t separators[] = {u'\t', u' ', u'#', u'@', u':', u';', u'%', u'*', u'.'};

} // namespace

// Sets up the controls with ascending order and sorting by field switched off. The selection is
// looked at only here: hasSelection fixes for the dialog's life whether "selected text" can be
// chosen.
SortDialog::SortDialog(TextToolCommands& tools, bool hasSelection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), tools_(tools) {
    using namespace tool_dialog;
    setFormCaption(this, "Sort", text::SortCaption);

    auto* order = captioned<QGroupBox>("fraOrder", text::SortOrderFrame, this);
    // Both radio buttons are children of the group box, and Qt makes buttons with the same parent
    // exclude each other.
    ascending_ = captioned<QRadioButton>("optAscending", text::SortAscending, order);
    descending_ = captioned<QRadioButton>("optDescending", text::SortDescending, order);
    ascending_->setChecked(true);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(ascending_);
    orderLayout->addWidget(descending_);

    matchCase_ = captioned<QCheckBox>("chkCase", text::SortMatchCase, this);
    selectedText_ = captioned<QCheckBox>("chkSelected", text::SortSelectedText, this);
    selectedText_->setEnabled(hasSelection);
    selectedText_->setChecked(hasSelection);
    stripBlank_ = captioned<QCheckBox>("chkStrip", text::SortStripBlankLines, this);
    numeric_ = captioned<QCheckBox>("chkNumeric", text::SortNumeric, this);
    byField_ = captioned<QCheckBox>("chkAfter", text::SortByField, this);

    field_ = new QLineEdit(QStringLiteral("1"), this);
    field_->setObjectName(QStringLiteral("txtField"));
    // Two characters keep the number at 99 or below; the width leaves room for three digits and a
    // margin.
    field_->setMaxLength(2);
    field_->setFixedWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    makeNumberBox(field_, [this] { tools_.beep(); });
    separator_ = new QComboBox(this);
    separator_->setObjectName(QStringLiteral("cmbSeparator"));
    // Entries are added in the order of the separators array, because options uses the list index
    // to look the character up again. Tab and space get names, as they would be invisible in the
    // list.
    for (const char16_t c : separators) {
        if (c == u'\t')
            separator_->addItem(tools.text(text::SortSeparatorTab));
        else if (c == u' ')
            separator_->addItem(tools.text(text::SortSeparatorSpace));
        else
            separator_->addItem(QString(QChar(c)));
    }
    installComboKeyDown(separator_);
    // Matches the unchecked byField_, which emits toggled only when it changes and so would not
    // set this starting state.
    field_->setEnabled(false);
    separator_->setEnabled(false);
    connect(byField_, &QCheckBox::toggled, this, &SortDialog::fieldToggled);

    auto* ok = button("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(ok, &QPushButton::clicked, this, &SortDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    left->addWidget(order);
    left->addWidget(matchCase_);
    left->addWidget(selectedText_);
    left->addWidget(stripBlank_);
    left->addWidget(numeric_);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(byField_);
    fieldRow->addWidget(field_);
    fieldRow->addWidget(separator_);
    left->addLayout(fieldRow);
    left->addStretch();
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    adjustSize(); // the size it is placed with
}

// Ticking the box moves the focus to the field number, ready for typing; unticking it leaves both
// values in place but disabled.
void SortDialog::fieldToggled(bool on) {
    field_->setEnabled(on);
    separator_->setEnabled(on);
    if (on)
        field_->setFocus(Qt::OtherFocusReason);
}

// The field number matters only when sorting by field, so a bad one is ignored while the box is
// off. With it on, 0 or a NaN is refused, the dialog stays open and the number is selected for
// retyping.
void SortDialog::okClicked() {
    if (byField_->isChecked()) {
        const double n = numberBoxValue(field_);
        if (!(n >= 1)) {
            tools_.refuse(tools_.text(text::InvalidValue), style::Critical);
            field_->setFocus(Qt::OtherFocusReason);
            field_->selectAll();
            return;
        }
    }
    accept();
}

// Reads the controls afresh on each call. Without sorting by field, field and separator keep the
// defaults of SortOptions.
SortOptions SortDialog::options() const {
    SortOptions o;
    o.descending = descending_->isChecked();
    o.matchCase = matchCase_->isChecked();
    // A disabled box never counts, so without a selection this is false.
    o.selectedText = selectedText_->isEnabled() && selectedText_->isChecked();
    o.stripBlankLines = stripBlank_->isChecked();
    o.numeric = numeric_->isChecked();
    if (byField_->isChecked()) {
        // The box holds two characters, so its number is at most 99 (":" and its two
        // neighbours end a number).
        o.field = std::clamp(int(std::floor(numberBoxValue(field_))), 1, MaxSortField);
        // The index leads back into the array that filled the list: entry 0 is Tab and entry 5 is
        // the semicolon. An index of -1, for no current entry, is raised to 0 and so gives Tab.
        o.separator = separators[std::max(0, separator_->currentIndex())];
    }
    return o;
}

} // namespace zentrel
