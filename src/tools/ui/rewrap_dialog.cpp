// The Rewrap Text dialog's controls and its Ok.
#include "tools/ui/rewrap_dialog.h"

#include "base/leading_number.h"
#include "base/user_prompts.h"
#include "tools/text_tool_commands.h"
#include "ui/dialog_helpers.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace zentrel {
namespace {

// A record holds the width as a 16-bit number.
constexpr int MaxRewrapWidth = 32767;

} // namespace

// The range is tested before the fraction is cut: 72.9 gives 72, but 0.9 and 32767.5 give 0. The
// negated comparison also turns away a NaN, which would pass a plain "less than 1" test.
int rewrapWidthOf(const QString& text) {
    const double value = leadingNumber(text);
    if (!(value >= 1) || value > MaxRewrapWidth)
        return 0;
    return int(std::floor(value));
}

RewrapDialog::RewrapDialog(TextToolCommands& tools, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), tools_(tools) {
    using namespace tool_dialog;
    setFormCaption(this, "Rewrap", text::RewrapCaption);

    auto* label = captioned<QLabel>("lblColumn", text::RewrapColumn, this);
    width_ = new QComboBox(this);
    width_->setObjectName(QStringLiteral("cmbColumn"));
    width_->setEditable(true);
    // A typed width stays in the edit field and is not added to the list on Enter.
    width_->setInsertPolicy(QComboBox::NoInsert);
    for (int w = 50; w <= 80; w += 5)
        width_->addItem(QString::number(w));
    width_->setCurrentText(QStringLiteral("70"));
    installComboKeyDown(width_);
    label->setBuddy(width_);
    trailing_ = captioned<QCheckBox>("chkTrailing", text::RewrapTrailing, this);
    trailing_->setChecked(true);

    auto* ok = button("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(ok, &QPushButton::clicked, this, &RewrapDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    // Until this point grid_ is null, which keeps changeEvent from calling fitTitle for a title
    // set earlier in the constructor, when there is no layout to measure.
    grid_ = grid;
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    controls_ = left;
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(width_);
    left->addLayout(row);
    left->addWidget(trailing_);
    left->addStretch();
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    grid->addLayout(buttons, 0, 1);
    fitTitle(); // with the size it is placed with
    width_->setFocus(Qt::OtherFocusReason);
}

// Handles a caption changed after construction, such as a translated one, by measuring again.
void RewrapDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && grid_)
        fitTitle();
}

// Widens the left column by what the title bar needs beyond the layout. With a title of 260, a
// layout of 220 and controls of 130, 40 are missing and the column gets at least 170. The old
// minimum is cleared first; otherwise a shorter title could never make the dialog narrower again.
void RewrapDialog::fitTitle() {
    grid_->setColumnMinimumWidth(0, 0);
    const int missing = tool_dialog::titleBarWidth(this) - grid_->sizeHint().width();
    if (missing > 0)
        grid_->setColumnMinimumWidth(0, controls_->sizeHint().width() + missing);
    adjustSize();
}

// A width of 0 means unusable input: the dialog stays open with the text selected, so that typing
// replaces it.
void RewrapDialog::okClicked() {
    if (rewrapWidthOf(width_->currentText()) == 0) {
        tools_.refuse(tools_.text(text::InvalidValue), style::Critical);
        width_->setFocus(Qt::OtherFocusReason);
        width_->lineEdit()->selectAll();
        return;
    }
    accept();
}

// The width is read from the text again, so it is at least 1 after Ok but can be 0 if asked for
// earlier.
RewrapOptions RewrapDialog::options() const {
    return {rewrapWidthOf(width_->currentText()), trailing_->isChecked()};
}

} // namespace zentrel
