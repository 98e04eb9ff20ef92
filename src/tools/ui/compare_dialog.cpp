// The Compare dialog's controls and buttons.
#include "tools/ui/compare_dialog.h"

#include "documents/document_host.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// Lets the user choose two documents and runs a comparison over them, started by OK and continued
// by Next. Each press gathers the captions, text controls and check boxes afresh into a request
// for command_, and the step that comes back decides whether Next is enabled and whether the
// second list gets the focus. Choosing in either list disables Next until a later step enables it.
// The host is kept by reference and must outlive the dialog.
CompareDialog::CompareDialog(CheckPrompts prompts, DocumentHost& host,
                             QList<CompareDocument> documents, int activeSlot,
                             std::function<void()> help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), host_(host),
      documents_(std::move(documents)), command_(prompts) {
    setObjectName(QStringLiteral("Compare"));
    setFormCaption(this, text::CompareCaption);
    // captions_ has to keep the order of documents_, because textFor() uses an index found in one
    // to read the other.
    for (const CompareDocument& d : documents_)
        captions_ << d.caption;

    auto* compareLabel = captioned<QLabel>("Label1", text::CompareList, this);
    auto* withLabel = captioned<QLabel>("Label2", text::CompareWith, this);
    compareList_ = new QComboBox(this);
    compareList_->setObjectName(QStringLiteral("cmbCompare"));
    withList_ = new QComboBox(this);
    withList_->setObjectName(QStringLiteral("cmbWith"));
    for (QComboBox* list : {compareList_, withList_}) {
        list->addItems(captions_);
        list->setMinimumContentsLength(24);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        installComboKeyDown(list);
        // activated fires for a choice by the user, not for setCurrentIndex(). The presets below
        // therefore do not run this, which matters because next_ is created only further down.
        connect(list, &QComboBox::activated, this, [this] { next_->setEnabled(false); });
    }
    compareLabel->setBuddy(compareList_);
    withLabel->setBuddy(withList_);
    // If no document has the active slot, the list stays on its first entry, which Qt selects when
    // items are added to an empty box.
    for (qsizetype i = 0; i < documents_.size(); ++i)
        if (documents_.at(i).slot == activeSlot)
            compareList_->setCurrentIndex(int(i));
    // Undoes that automatic first choice, so the second document has to be chosen by the user;
    // until then the request carries a null control for it.
    withList_->setCurrentIndex(-1);

    matchCase_ = captioned<QCheckBox>("chkCase", text::CompareMatchCase, this);
    selectedText_ = captioned<QCheckBox>("chkSelected", text::CompareSelectedText, this);

    auto* ok = captioned<QPushButton>("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    next_ = captioned<QPushButton>("cmdNext", text::CompareNext, this);
    next_->setEnabled(false);
    auto* close = captioned<QPushButton>("cmdClose", text::ButtonClose, this);
    auto* helpButton = captioned<QPushButton>("cmdHelp", text::ButtonHelp, this);
    helpButton->setEnabled(bool(help));
    connect(ok, &QPushButton::clicked, this, &CompareDialog::ok);
    connect(next_, &QPushButton::clicked, this, &CompareDialog::next);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help();
    });

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(compareLabel, 0, 0);
    grid->addWidget(compareList_, 1, 0);
    grid->addWidget(withLabel, 2, 0);
    grid->addWidget(withList_, 3, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(matchCase_);
    checks->addWidget(selectedText_);
    grid->addLayout(checks, 4, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, next_, close, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, 5, 1);
}

// Goes from caption to index to slot to control. A caption that is not found gives nullptr, so the
// result must be tested before use.
RichTextBox* CompareDialog::textFor(const QString& caption) const {
    const qsizetype index = documentIndexForCaption(captions_, caption);
    return index < 0 ? nullptr : host_.textBox(documents_.at(index).slot);
}

// The index is tested as well as the text: at -1 the caption is empty, and the control is set to
// null without a lookup.
CompareRequest CompareDialog::request() const {
    CompareRequest r;
    r.compareCaption = compareList_->currentText();
    r.compare = compareList_->currentIndex() < 0 ? nullptr : textFor(r.compareCaption);
    r.withCaption = withList_->currentText();
    r.with = withList_->currentIndex() < 0 ? nullptr : textFor(r.withCaption);
    r.matchCase = matchCase_->isChecked();
    r.selectedText = selectedText_->isChecked();
    return r;
}

// Next follows the step in both directions, so a step can switch it off as well as on; the focus
// moves only when the step asks for it.
void CompareDialog::apply(const CompareStep& step) {
    next_->setEnabled(step.nextEnabled);
    if (step.focusWithList)
        withList_->setFocus();
}

// Next is switched off before the command runs, so it cannot be pressed on the strength of an
// earlier comparison while this one is under way. apply() then sets its final state.
void CompareDialog::ok() {
    next_->setEnabled(false);
    apply(command_.ok(request()));
}

// The check boxes do not disable Next when they change, so their state at this moment goes along
// with the request.
void CompareDialog::next() {
    apply(command_.next(request()));
}

} // namespace zentrel
