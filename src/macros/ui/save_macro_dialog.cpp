// The Save Macro dialog.
#include "macros/ui/save_macro_dialog.h"

#include "macros/macro_file.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// The dialog stores nothing itself: it keeps the callback and leaves saving, and the decision
// whether to close, to its result.
SaveMacroDialog::SaveMacroDialog(const MacroDialogServices& services, Save save, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), save_(std::move(save)) {
    setFormCaption(this, "MacroSave", text::SaveMacroCaption);
    auto* nameLabel = captioned<QLabel>("Label1", text::SaveMacroName, this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtName"));
    // The line edit enforces its limit itself, for typed and pasted text alike.
    name_->setMaxLength(MacroNameLength);
    nameLabel->setBuddy(name_);
    auto* descriptionLabel = captioned<QLabel>("Label2", text::SaveMacroDescription, this);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("txtDescription"));
    // Tab moves on to the next control instead of putting a tab character into the description.
    description_->setTabChangesFocus(true);
    description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    description_->setMinimumSize(300, 80);
    // QPlainTextEdit has no maximum length of its own, so the limit is attached separately.
    limitStoredLength(description_, MacroDescriptionLength);
    descriptionLabel->setBuddy(description_);

    ok_ = dialogButton("cmdOk", text::ButtonOk, this);
    ok_->setDefault(true);
    // The name box starts empty and textChanged fires only on a change, so the disabled state has
    // to be set here.
    ok_->setEnabled(false);
    QPushButton* cancel = dialogButton("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(services, this);

    // Only an empty name disables Ok; a name made of blanks counts as a name and is passed on as
    // typed.
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& name) { ok_->setEnabled(!name.isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, &SaveMacroDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(descriptionLabel, 2, 0);
    grid->addWidget(description_, 3, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    // The column spans all four rows of labels and boxes, with the stretch below Help keeping the
    // buttons at the top.
    grid->addLayout(buttons, 0, 1, 4, 1);
    adjustSize();
    dialogLoad(this, services.placement);
}

// An empty callback makes Ok do nothing; calling an empty std::function would throw.
void SaveMacroDialog::okClicked() {
    if (name_->text().isEmpty() || !save_)
        return;
    // On a refusal both boxes keep their contents and the focus returns to the name, so the user
    // can change it and press Ok again.
    if (save_(name_->text(), storedDescription(description_)))
        accept();
    else
        name_->setFocus();
}

} // namespace zentrel
