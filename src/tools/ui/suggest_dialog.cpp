// The Suggest dialog's controls and buttons.
#include "tools/ui/suggest_dialog.h"

#include "documents/program_context.h"
#include "tools/text_checks_part.h"
#include "tools/ui/dictionary_dialog.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// The dialog keeps references to the checks and the text box, so both must outlive it. The list is
// filled last, once the controls exist and the word has been looked up.
SuggestDialog::SuggestDialog(TextChecks& checks, RichTextBox& box, std::function<void()> help,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), checks_(checks), box_(box),
      suggest_(checks.prompts(), checks.suggestList()), help_(std::move(help)) {
    setObjectName(QStringLiteral("Suggest"));
    setFormCaption(this, text::SuggestCaption);

    entries_ = new QComboBox(this);
    entries_->setObjectName(QStringLiteral("cmbSuggest"));
    entries_->setMinimumContentsLength(24);
    entries_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    installComboKeyDown(entries_);
    insert_ = captioned<QPushButton>("cmdInsert", text::CheckInsert, this);
    insert_->setDefault(true);
    auto* close = captioned<QPushButton>("cmdClose", text::ButtonClose, this);
    auto* helpButton = captioned<QPushButton>("cmdHelp", text::ButtonHelp, this);
    helpButton->setEnabled(bool(help_));
    auto* dictionary = captioned<QPushButton>("cmdDictionary", text::SuggestDictionary, this);

    // The clicked signal carries no modifier keys, so the ones held at that moment are asked for.
    connect(insert_, &QPushButton::clicked, this,
            [this] { insert(QApplication::keyboardModifiers()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (help_)
            help_();
    });
    connect(dictionary, &QPushButton::clicked, this, &SuggestDialog::editDictionary);
    // A key press goes first to the control with the focus, so the dialog and all its children are
    // watched. This must come after the last control is made: findChildren sees only those that
    // exist now.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    left->addWidget(entries_);
    left->addStretch();
    layout->addLayout(left);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {insert_, close, helpButton, dictionary})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    const ProgramContext& program = checks.program();
    fill(suggest_.open(box, program.programFolder, checks.ansi()));
}

// The combo box keeps the list's order, so its index can be handed to suggest_.insert as it is. A
// chosen of -1 leaves no entry selected.
void SuggestDialog::fill(qsizetype chosen) {
    entries_->clear();
    entries_->addItems(checks_.suggestList().entries());
    entries_->setCurrentIndex(int(chosen));
}

void SuggestDialog::insert(Qt::KeyboardModifiers held) {
    const SuggestKeys keys{bool(held & Qt::ShiftModifier), bool(held & Qt::ControlModifier),
                           bool(held & Qt::AltModifier)};
    // The dialog closes only if the insertion reports success; otherwise it stays open for another
    // choice.
    if (suggest_.insert(box_, entries_->currentIndex(), keys))
        accept();
}

void SuggestDialog::editDictionary() {
    DictionaryEditor editor(checks_.prompts(), checks_.ansi(), checks_.program().programFolder);
    if (!editor.openSuggest(checks_.suggestList()))
        return;
    DictionaryDialog dialog(editor, help_, this);
    if (loadDialog)
        loadDialog(&dialog);
    else
        dialog.adjustSize();
    // The edited list may have lost or moved the proposed entry, so the first one is chosen, or
    // none (-1) if the list is now empty. After Cancel the combo box is left alone.
    if (dialog.exec() == QDialog::Accepted)
        fill(checks_.suggestList().entries().isEmpty() ? -1 : 0);
}

bool SuggestDialog::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride before a key becomes a shortcut. Accepting it makes the key arrive
    // as an ordinary key press, so Alt with Insert's letter comes here instead of clicking the
    // button with Alt still counted.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    // Enter anywhere is Insert, with whatever keys are held (the dialog's own Enter only
    // takes it without them). Insert's own letter with Alt is Insert without the Alt, which
    // is only there to reach the button.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // While the drop-down list is open, Enter belongs to it and picks an entry.
    const bool listOpen = entries_->view() && entries_->view()->isVisible();
    // Worked out from the caption at each key, so a translated caption brings its own letter:
    // "&Insert" would give Alt+I. A caption without a mnemonic gives an empty sequence, which must
    // not be indexed.
    const QKeySequence mnemonic = QKeySequence::mnemonic(insert_->text());
    const bool insertKey =
        (held & Qt::AltModifier) && !mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key->key());
    if ((!enter || listOpen) && !insertKey)
        return QDialog::eventFilter(watched, event);
    event->accept();
    // Both events are accepted but only the key press inserts, or one key could insert twice.
    // Alt+Shift with the letter arrives as Shift alone.
    if (event->type() == QEvent::KeyPress)
        insert(insertKey ? held & ~Qt::AltModifier : held);
    return true;
}

} // namespace zentrel
