// The Replace dialog: controls, layout, enabling and its three action buttons.
#include "search/ui/replace_dialog.h"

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

// Builds the Replace dialog on the base class's shared options, history and key handling, and
// turns its buttons into calls on the search commands. Edits in either box and scope changes run
// updateEnabling, which decides what can be pressed. A click reads the boxes and options into a
// fresh SearchRequest and fetches the active text at that moment, so no document pointer is kept
// between clicks. The two history lists are the caller's and are held by reference, so they must
// outlive the dialog.
ReplaceDialog::ReplaceDialog(SearchDialogServices services, QStringList& whatHistory,
                             QStringList& withHistory, QWidget* owner)
    : SearchDialog(std::move(services), owner), whatHistory_(whatHistory),
      withHistory_(withHistory) {
    setObjectName(QStringLiteral("Replace"));
    setProperty(TagProperty, 32);
    setWindowTitle(englishText(text::ReplaceCaption));

    auto* whatLabel = captioned<QLabel>("Label1", text::SearchFindWhat, this);
    findBox_ = new QComboBox(this);
    findBox_->setObjectName(QStringLiteral("Combo1_0"));
    whatLabel->setBuddy(findBox_);
    auto* withLabel = captioned<QLabel>("Label2", text::SearchReplaceWith, this);
    replaceBox_ = new QComboBox(this);
    replaceBox_->setObjectName(QStringLiteral("Combo1_1"));
    withLabel->setBuddy(replaceBox_);

    // Made before the options, whose first choice already runs the enabling rule.
    findNext_ = makeButton("cmdFindNext", text::SearchFind, this);
    replace_ = makeButton("cmdReplace", text::SearchReplace, this);
    replaceAll_ = makeButton("cmdReplaceAll", text::SearchReplaceAll, this);
    // Enter in either box clicks whichever button is default. The others come from makeButton with
    // auto-default off, so focus on one of them does not move the default away from Replace.
    replace_->setDefault(true);
    for (QPushButton* b : {findNext_, replace_, replaceAll_})
        b->setEnabled(false);
    // This connects the box to handlers that use wholeWord_ and the scope buttons, so the text
    // must not change until buildOptions has made them. Tag 0 leaves the tag property unset.
    prepareBox(findBox_, 0);
    prepareBox(replaceBox_, 0);
    // Runs in this constructor's body, where the virtual updateEnabling already resolves to this
    // class; it reads findBox_ and the three buttons, which must exist by now.
    buildOptions(true);
    connect(findNext_, &QPushButton::clicked, this, &ReplaceDialog::findNextClicked);
    connect(replace_, &QPushButton::clicked, this, &ReplaceDialog::replaceClicked);
    connect(replaceAll_, &QPushButton::clicked, this, &ReplaceDialog::replaceAllClicked);
    // reject ends in done, which saves the position and the histories before hiding.
    connect(closeButton_, &QPushButton::clicked, this, &ReplaceDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(whatLabel, 0, 0);
    grid->addWidget(findBox_, 0, 1, 1, 2);
    grid->addWidget(withLabel, 1, 0);
    grid->addWidget(replaceBox_, 1, 1, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(regExp_);
    checks->addWidget(matchCase_);
    checks->addStretch();
    grid->addLayout(checks, 2, 0, 1, 2);
    auto* groups = new QHBoxLayout;
    groups->addWidget(direction_);
    groups->addWidget(scope_);
    grid->addLayout(groups, 2, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {findNext_, replace_, replaceAll_, closeButton_, helpButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 3, 1);
}

// Replace All needs only a document and some find text. Find and Replace are also off while a
// macro records and for All Documents. With "abc" typed and All Documents chosen, only Replace All
// is on; with Selected Text all three are on, but the direction is off, which also stops F2 and F3
// from searching.
void ReplaceDialog::updateEnabling() {
    const SearchScope scope = chosenScope();
    const bool hasText = documentAvailable() && !findBox_->currentText().isEmpty();
    const bool recording = services_.macroRecording && services_.macroRecording();
    const bool oneDocument = scope != SearchScope::AllDocuments;
    replaceAll_->setEnabled(hasText);
    findNext_->setEnabled(hasText && !recording && oneDocument);
    replace_->setEnabled(hasText && !recording && oneDocument);
    const bool directions = scope == SearchScope::ActiveDocument;
    up_->setEnabled(directions);
    down_->setEnabled(directions);
}

// openWith calls this after setting the preset text; fillBox keeps what is in the edit field, so
// the preset survives.
void ReplaceDialog::loadHistories() {
    fillBox(findBox_, whatHistory_);
    fillBox(replaceBox_, withHistory_);
}

void ReplaceDialog::storeHistories() {
    copyBack(findBox_, whatHistory_);
    copyBack(replaceBox_, withHistory_);
}

void ReplaceDialog::updateHistories() {
    addToBox(findBox_, whatHistory_, &addToReplaceHistory);
    addToBox(replaceBox_, withHistory_, &addToReplaceHistory);
}

SearchRequest ReplaceDialog::request() const {
    SearchRequest r = requestFromOptions();
    r.replaceWith = expandSearchEscapes(replaceBox_->currentText());
    return r;
}

void ReplaceDialog::findNextClicked() {
    updateHistories();
    SearchRequest r = requestFromOptions();
    // A disabled Up button can still be checked, and the request would then carry down = false.
    if (r.scope == SearchScope::SelectedText)
        r.down = true; // the direction options are off for the selection
    RichTextBox* text = services_.activeText ? services_.activeText() : nullptr;
    if (text && services_.commands)
        services_.commands->find(r, *text);
}

// Any non-empty selection is taken as the text to replace. The replacement is worked out from the
// selected text before that text is overwritten, and the next search comes last because it works
// from the document as changed.
void ReplaceDialog::replaceClicked() {
    RichTextBox* text = services_.activeText ? services_.activeText() : nullptr;
    if (!text)
        return;
    if (text->selLength() == 0) {
        // The first press only finds.
        findNextClicked();
        return;
    }
    const QString with = expandSearchEscapes(replaceBox_->currentText());
    text->setSelText(replacementForSelection(with, regExp_->isChecked(), text->selText()));
    updateHistories();
    findNextClicked();
}

void ReplaceDialog::replaceAllClicked() {
    updateHistories();
    SearchRequest r = request();
    // Overrides the direction option: with Down checked, request() gives true and the command
    // still receives false.
    r.down = false;
    RichTextBox* text = services_.activeText ? services_.activeText() : nullptr;
    // The command gets the active text, which may be null, together with the whole list, and
    // r.scope tells it which of them is meant.
    const std::vector<RichTextBox*> all =
        services_.allTexts ? services_.allTexts() : std::vector<RichTextBox*>{};
    if (services_.commands)
        services_.commands->replaceAllFromDialog(r, text, all);
}

} // namespace zentrel
