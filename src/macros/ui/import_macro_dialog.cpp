// The Import Macro dialog.
#include "macros/ui/import_macro_dialog.h"

#include "base/user_prompts.h"
#include "macros/macro_file.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Asks for the name and description under which a macro is imported. The constructor stacks a
// read-only confirmation page and an edit page, and the index of the page shown decides whether
// name() and description() answer from the values passed in or from the edit fields. isTaken()
// picks the starting page and is asked again when Ok is clicked, so a clash keeps the dialog open.
// The caller reads name() and description() after exec() has returned Accepted.
QPlainTextEdit* descriptionBox(const char* name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMinimumSize(300, 80);
    return box;
}

} // namespace

ImportMacroDialog::ImportMacroDialog(const MacroDialogServices& services, const QString& name,
                                     const QString& description, const QStringList& taken,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), services_(services),
      name_(name), description_(description), taken_(taken) {
    setFormCaption(this, "mcrImport", text::ImportMacroCaption);
    pages_ = new QStackedWidget(this);

    // The confirmation page.
    auto* confirm = new QWidget(pages_);
    auto* question = captioned<QLabel>("lblQuestion", text::ImportMacroConfirm, confirm);
    auto* shownName = new QLabel(name, confirm);
    shownName->setObjectName(QStringLiteral("lblName"));
    QFont bold = shownName->font();
    bold.setBold(true);
    shownName->setFont(bold);
    shownName->setTextFormat(Qt::PlainText);
    auto* descriptionLabel = captioned<QLabel>("lblDescription", text::MacrosDescription, confirm);
    QPlainTextEdit* shownDescription = descriptionBox("txtDescription", confirm);
    shownDescription->setPlainText(description);
    shownDescription->setReadOnly(true);
    change_ = dialogButton("cmdChange", text::ImportMacroChange, confirm);
    auto* confirmLayout = new QVBoxLayout(confirm);
    confirmLayout->setContentsMargins(0, 0, 0, 0);
    confirmLayout->addWidget(question);
    confirmLayout->addWidget(shownName);
    confirmLayout->addWidget(descriptionLabel);
    confirmLayout->addWidget(shownDescription);
    auto* changeRow = new QHBoxLayout;
    changeRow->addWidget(change_);
    changeRow->addStretch();
    confirmLayout->addLayout(changeRow);
    pages_->addWidget(confirm);

    // The edit page.
    auto* edit = new QWidget(pages_);
    // isTaken() reads taken_, which the initializer list has already filled. The result picks the
    // label's wording here and the starting page at the end of the constructor.
    const bool duplicate = isTaken(name);
    auto* nameLabel = captioned<QLabel>(
        "lblNewName", duplicate ? text::ImportMacroNameTaken : text::ImportMacroNewName, edit);
    nameLabel->setWordWrap(true);
    newName_ = new QLineEdit(name, edit);
    newName_->setObjectName(QStringLiteral("txtNewName"));
    // setMaxLength also cuts text that is already in the field, so a longer name from the file
    // appears here shortened to MacroNameLength.
    newName_->setMaxLength(MacroNameLength);
    nameLabel->setBuddy(newName_);
    auto* newDescriptionLabel =
        captioned<QLabel>("lblNewDescription", text::ImportMacroNewDescription, edit);
    newDescription_ = descriptionBox("txtNewDescription", edit);
    // The text is cut to the limit as it is filled in. The confirmation page shows the description
    // as it was passed in, and description() returns that while this page is hidden.
    newDescription_->setPlainText(description.left(MacroDescriptionLength));
    limitStoredLength(newDescription_, MacroDescriptionLength);
    newDescriptionLabel->setBuddy(newDescription_);
    auto* editLayout = new QVBoxLayout(edit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(nameLabel);
    editLayout->addWidget(newName_);
    editLayout->addWidget(newDescriptionLabel);
    editLayout->addWidget(newDescription_);
    editLayout->addStretch();
    pages_->addWidget(edit);

    ok_ = dialogButton("cmdOk", text::ButtonOk, this);
    ok_->setDefault(true);
    QPushButton* cancel = dialogButton("cmdCancel", text::ButtonCancel, this);
    connect(change_, &QPushButton::clicked, this, &ImportMacroDialog::showEditPage);
    // On the confirmation page Ok acts on name_, so this field must not switch it off there.
    // Spaces alone count as no name: typing only blanks on the edit page disables Ok.
    connect(newName_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (editing())
            ok_->setEnabled(!typed.trimmed().isEmpty());
    });
    connect(ok_, &QPushButton::clicked, this, &ImportMacroDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(pages_, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    // This has to come after ok_ and newName_ are created, because showEditPage() uses both.
    if (duplicate)
        showEditPage();
    adjustSize();
    dialogLoad(this, services.placement);
}

// The edit page has index 1 because it is added to pages_ second; swapping the two addWidget calls
// would reverse the meaning of this test.
bool ImportMacroDialog::editing() const {
    return pages_->currentIndex() == 1;
}

// Ok is set here as well because the textChanged handler runs only on a change: a blank name from
// the file would otherwise leave Ok enabled. With the whole name selected, the first key typed
// replaces it.
void ImportMacroDialog::showEditPage() {
    pages_->setCurrentIndex(1);
    ok_->setEnabled(!newName_->text().trimmed().isEmpty());
    newName_->setFocus();
    newName_->selectAll();
}

// The edited name comes back with any surrounding spaces, so callers that compare or list it trim
// it themselves.
QString ImportMacroDialog::name() const {
    return editing() ? newName_->text() : name_;
}

QString ImportMacroDialog::description() const {
    return editing() ? storedDescription(newDescription_) : description_;
}

// Equality is left to sameMacroName, so a clash does not need identical text.
bool ImportMacroDialog::isTaken(const QString& name) const {
    for (const QString& other : taken_)
        if (sameMacroName(other, name))
            return true;
    return false;
}

// The trimmed copy serves the checks and the message only; name() still returns the text as typed.
// A blank name returns without a message, and a taken one puts the focus back in the name field.
// Both leave the dialog open, since accept() is reached only past the two checks.
void ImportMacroDialog::okClicked() {
    const QString chosen = name().trimmed();
    if (chosen.isEmpty())
        return;
    if (isTaken(chosen)) {
        services_.tell(services_.text(text::ImportNameExistsStart) + chosen +
                           services_.text(text::ImportNameExistsEnd),
                       style::Information);
        newName_->setFocus();
        return;
    }
    accept();
}

} // namespace zentrel
