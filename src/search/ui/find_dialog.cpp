// The Find dialog: controls, layout and its Find and Close buttons.
#include "search/ui/find_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentrel {

// Builds the Find window on top of the shared SearchDialog base and turns its controls into a
// SearchRequest. A press of Find records the text in the history, reads the options and hands the
// request to the search commands together with the active text. Opening passes a preset text to
// the base, after closing a visible dialog if a macro is active. Closing with Shift alone passes
// the find text on to the Replace dialog. The service hooks may be unset, so each is tested before
// its call.
FindDialog::FindDialog(SearchDialogServices services, QStringList& history, QWidget* owner)
    : SearchDialog(std::move(services), owner), history_(history) {
    setObjectName(QStringLiteral("frmFind"));
    setProperty(TagProperty, 11);
    setWindowTitle(englishText(text::FindCaption));

    label_ = captioned<QLabel>("Label1", text::SearchFindWhat, this);
    findBox_ = new QComboBox(this);
    findBox_->setObjectName(QStringLiteral("Combo1"));
    label_->setBuddy(findBox_);
    prepareBox(findBox_, 0);
    // Made before the options, whose first choice already runs the enabling rule.
    find_ = makeButton("cmdFind", text::SearchFind, this);
    find_->setDefault(true);
    find_->setEnabled(false);
    buildOptions(false);
    closeButton_->setObjectName(QStringLiteral("cmdcancel"));

    connect(find_, &QPushButton::clicked, this, &FindDialog::findClicked);
    connect(closeButton_, &QPushButton::clicked, this,
            [this] { closeWith(QApplication::keyboardModifiers()); });

    auto* grid = new QGridLayout(this);
    // The window follows the layout's size hint and cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(label_);
    findRow->addWidget(findBox_, 1);
    grid->addLayout(findRow, 0, 0, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(regExp_);
    checks->addWidget(matchCase_);
    checks->addStretch();
    grid->addLayout(checks, 1, 0);
    auto* groups = new QHBoxLayout;
    groups->addWidget(direction_);
    groups->addWidget(scope_);
    grid->addLayout(groups, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(closeButton_);
    buttons->addWidget(helpButton_);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 2, 1);
}

void FindDialog::open(const QString& presetText) {
    const bool macroActive = (services_.macroRecording && services_.macroRecording()) ||
                             (services_.macroPlaying && services_.macroPlaying());
    if (macroActive && isVisible())
        reject();
    openWith(presetText);
}

void FindDialog::updateEnabling() {
    const bool available = documentAvailable();
    // The button needs both a document and a text, so typing alone does not enable it.
    find_->setEnabled(available && !findBox_->currentText().isEmpty());
    // The direction has no say in a selection: findClicked() sends such a search down whatever is
    // chosen here.
    const bool selectedText = chosenScope() == SearchScope::SelectedText;
    up_->setEnabled(!selectedText);
    down_->setEnabled(!selectedText);
}

// history_ is the caller's list held by reference: the box is filled from it and copied back to
// it, so the list must outlive the dialog.
void FindDialog::loadHistories() {
    fillBox(findBox_, history_);
}

void FindDialog::storeHistories() {
    copyBack(findBox_, history_);
}

void FindDialog::findClicked() {
    addToBox(findBox_, history_, &addToFindHistory);
    // Read before the scope is switched below, so the request still says SelectedText while the
    // dialog already shows the next choice.
    SearchRequest request = requestFromOptions();
    if (request.scope == SearchScope::SelectedText) {
        // A search in the selection goes down; the dialog offers the whole document next.
        request.down = true;
        scopes_.front()->setChecked(true);
    }
    // Without an active text the click ends here, with the text already in the history.
    RichTextBox* text = services_.activeText ? services_.activeText() : nullptr;
    if (text && services_.commands)
        services_.commands->findFromDialog(request, *text);
}

void FindDialog::closeWith(Qt::KeyboardModifiers modifiers) {
    const QString remembered = findBox_->currentText();
    reject();
    // Other modifiers are masked out: Shift with the keypad flag still counts as Shift alone,
    // Shift with Ctrl does not.
    const bool shiftAlone =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
        Qt::ShiftModifier;
    // An unset anyDocumentOpen counts as a document being open.
    if (shiftAlone && openReplace && (!anyDocumentOpen || anyDocumentOpen()))
        openReplace(remembered);
}

} // namespace zentrel
