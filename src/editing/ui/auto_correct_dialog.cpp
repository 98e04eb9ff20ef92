// The Auto Correct and Exceptions dialogs' controls over their list editors.
#include "editing/ui/auto_correct_dialog.h"

#include "base/language_strings.h"
#include "settings/settings_store.h"
#include "ui/tool_dialog_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// Runs two dialogs over list editors: a user action in a box, list or button goes to the editor,
// and a refresh then copies the editor's state back into the widgets. So the editors hold the
// entries and the widgets show them, while the four switches live in their check boxes until they
// are saved. Each constructor creates and connects the widgets and refreshes once they exist. Ok
// and Cancel just end the dialog with a result; the settings are written by save(), which must be
// called while the dialog still exists.
void fillList(QListWidget* list, const QStringList& entries, int selected = -1) {
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentRow(selected);
}

} // namespace

AutoCorrectDialog::AutoCorrectDialog(SettingsStore& settings, const LanguageStrings* strings,
                                     std::function<void()> beep,
                                     std::function<void()> openExceptions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), settings_(settings),
      strings_(strings), beep_(std::move(beep)), editor_(settings) {
    using namespace tool_dialog;
    setFormCaption(this, "AutoCorrect", text::AutoCorrectCaption);

    const AutoCorrect live = AutoCorrect::fromSettings(settings);
    sentence_ = captioned<QCheckBox>("chkSentence", text::AutoCorrectSentence, this);
    twoCaps_ = captioned<QCheckBox>("chkTwo", text::AutoCorrectTwoCaps, this);
    capsLock_ = captioned<QCheckBox>("chkCapsLock", text::AutoCorrectCapsLock, this);
    autoText_ = captioned<QCheckBox>("Check3D1", text::AutoCorrectReplaceText, this);
    sentence_->setChecked(live.switches.capitalizeSentence);
    twoCaps_->setChecked(live.switches.twoInitialCaps);
    capsLock_->setChecked(live.switches.accidentalCapsLock);
    autoText_->setChecked(live.switches.autoText);

    auto* wordLabel = captioned<QLabel>("Label10", text::AutoCorrectReplaceLabel, this);
    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("Text1"));
    // Qt cuts typed or pasted text to this length before textEdited is emitted, so this box never
    // hands the editor a longer word.
    word_->setMaxLength(MaxAutoTextWord);
    wordLabel->setBuddy(word_);
    auto* withLabel = captioned<QLabel>("Label11", text::AutoCorrectWith, this);
    replacement_ = new QLineEdit(this);
    replacement_->setObjectName(QStringLiteral("Text2"));
    replacement_->setMaxLength(MaxAutoTextReplacement);
    withLabel->setBuddy(replacement_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setMinimumSize(360, 160);

    add_ = button("Command21", text::AutoCorrectAdd, this);
    delete_ = button("Command20", text::ButtonDelete, this);
    auto* exceptions = button("Command13", text::AutoCorrectExceptions, this);
    auto* ok = button("Command10", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("Command11", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);

    // textEdited fires for user input only. With textChanged, the setText calls in showEditor
    // would come back here as if the user had typed them.
    connect(word_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.editWord(text);
        showEditor();
    });
    connect(replacement_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.editReplacement(text);
        showEditor();
    });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row serves as the entry's index, which holds because showEditor keeps the rows equal
        // to the editor's entries, in the same order.
        editor_.clickEntry(list_->row(item));
        showEditor();
    });
    connect(add_, &QPushButton::clicked, this, &AutoCorrectDialog::addClicked);
    connect(delete_, &QPushButton::clicked, this, [this] {
        editor_.deleteEntry();
        showEditor();
    });
    // Captured by copy, because the constructor's parameter is gone by the time of a click. With
    // an empty function the button does nothing.
    connect(exceptions, &QPushButton::clicked, this, [openExceptions] {
        if (openExceptions)
            openExceptions();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    left->addWidget(sentence_);
    left->addWidget(twoCaps_);
    left->addWidget(capsLock_);
    left->addWidget(autoText_);
    auto* boxes = new QGridLayout;
    boxes->addWidget(wordLabel, 0, 0);
    boxes->addWidget(withLabel, 0, 1);
    boxes->addWidget(word_, 1, 0);
    boxes->addWidget(replacement_, 1, 1);
    boxes->setColumnStretch(1, 2);
    left->addLayout(boxes);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(add_);
    listButtons->addWidget(delete_);
    listButtons->addStretch();
    listRow->addLayout(listButtons);
    left->addLayout(listRow);
    grid->addLayout(left, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(exceptions);
    buttons->addWidget(help);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    showEditor();
    adjustSize(); // the size it is placed with
}

// Brings the widgets in line with the editor and rewrites only what differs. The comparisons
// matter: setText moves the cursor to the end of the box, so an unconditional call would displace
// it after each letter typed into the middle of a word.
void AutoCorrectDialog::showEditor() {
    // Read before fillList, which clears the rows and with them the current row. It counts only
    // when the list is refilled; if the entries are unchanged, the current row stays as it is, in
    // change mode or not.
    const int selected = editor_.changeMode() ? list_->currentRow() : -1;
    if (list_->count() != editor_.entries().size() || editor_.entries() != [this] {
            QStringList shown;
            for (int i = 0; i < list_->count(); ++i)
                shown << list_->item(i)->text();
            return shown;
        }())
        fillList(list_, editor_.entries(), selected);
    if (word_->text() != editor_.word())
        word_->setText(editor_.word());
    if (replacement_->text() != editor_.replacement())
        replacement_->setText(editor_.replacement());
    add_->setText(uiText(strings_, editor_.addCaption()));
    add_->setEnabled(editor_.addEnabled());
    delete_->setEnabled(editor_.deleteEnabled());
}

void AutoCorrectDialog::addClicked() {
    // A refused entry leaves before the refresh, so the boxes keep what was typed and the focus
    // does not move.
    if (editor_.addOrReplace() == ListEditResult::Refused) {
        if (beep_)
            beep_();
        return;
    }
    showEditor();
    word_->setFocus(Qt::OtherFocusReason);
}

void AutoCorrectDialog::save() {
    AutoCorrect live; // the key handler reads the section again once it changed
    // The braces fill the switches by position, so the order must stay sentence, two capitals,
    // Caps Lock, replace text.
    editor_.save(settings_, live,
                 {sentence_->isChecked(), twoCaps_->isChecked(), capsLock_->isChecked(),
                  autoText_->isChecked()});
}

// Each page starts with its editor loaded and its widget pointers null. makePage sets the
// pointers, so it has to run for both pages before show(page) or the focus call uses them.
ExceptionsDialog::ExceptionsDialog(SettingsStore& settings, const LanguageStrings* strings,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), firstLetter_{ExceptionListEditor(
                               AutoCorrect::fromSettings(settings).firstLetterExceptions)},
      initialCaps_{ExceptionListEditor(AutoCorrect::fromSettings(settings).initialCapsExceptions)} {
    using namespace tool_dialog;
    setFormCaption(this, "Exceptions", text::ExceptionsCaption);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    QWidget* first = makePage(firstLetter_, "txtFL", "List1", "cmdAdd", "cmdRemove");
    QWidget* caps = makePage(initialCaps_, "Text1", "lstINCAP", "cmdINCAPAdd", "cmdINCAPRemove");
    tabs_->addTab(first, uiText(strings, text::ExceptionsFirstLetter));
    tabs_->addTab(caps, uiText(strings, text::ExceptionsInitialCaps));

    auto* ok = button("cmdOK", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = button("cmdCancel", text::ButtonCancel, this);
    QPushButton* help = helpButton(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    tool_dialog::layOutTabbedDialog(this, tabs_, {ok, cancel, help});
    show(firstLetter_);
    show(initialCaps_);
    adjustSize();
    firstLetter_.text->setFocus(Qt::OtherFocusReason);
}

QWidget* ExceptionsDialog::makePage(Page& page, const char* boxName, const char* listName,
                                    const char* addName, const char* removeName) {
    using namespace tool_dialog;
    // Has no parent yet; addTab hands it to the tab widget, which deletes it with the dialog.
    auto* widget = new QWidget;
    // The label is chosen by address, so page must be one of the two members; a copy of
    // firstLetter_ would get the text meant for the other page.
    auto* label = captioned<QLabel>("Label1",
                                    &page == &firstLetter_ ? text::ExceptionsDontCapitalize
                                                           : text::ExceptionsDontCorrect,
                                    widget);
    page.text = new QLineEdit(widget);
    page.text->setObjectName(QLatin1String(boxName));
    label->setBuddy(page.text);
    page.list = new QListWidget(widget);
    page.list->setObjectName(QLatin1String(listName));
    page.list->setMinimumSize(220, 150);
    page.add = button(addName, text::ButtonAdd, widget);
    page.remove = button(removeName, text::ExceptionsRemove, widget);
    // The lambdas here keep a reference to page, which outlives this call because both pages are
    // members of the dialog.
    connect(page.text, &QLineEdit::textEdited, this, [this, &page](const QString& text) {
        page.editor.editText(text);
        show(page);
    });
    connect(page.text, &QLineEdit::returnPressed, this, [this, &page] {
        if (page.editor.add())
            show(page);
    });
    connect(page.list, &QListWidget::itemClicked, this, [this, &page](QListWidgetItem* item) {
        page.editor.clickEntry(page.list->row(item));
        show(page);
    });
    connect(page.add, &QPushButton::clicked, this, [this, &page] {
        page.editor.add();
        show(page);
        page.text->setFocus(Qt::OtherFocusReason);
    });
    connect(page.remove, &QPushButton::clicked, this, [this, &page] {
        page.editor.remove();
        show(page);
    });
    auto* grid = new QGridLayout(widget);
    grid->addWidget(label, 0, 0);
    grid->addWidget(page.text, 1, 0);
    grid->addWidget(page.list, 2, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(page.add);
    buttons->addWidget(page.remove);
    buttons->addStretch();
    // Starts at row 1, column 1 and spans two rows, so the buttons stand beside the box in row 1
    // and the list in row 2.
    grid->addLayout(buttons, 1, 1, 2, 1);
    return widget;
}

// A refill leaves no row selected, while an unchanged list keeps its clicked row. Within this
// class the name hides QWidget::show(), so the window itself is opened through exec(), open() or
// the base class.
void ExceptionsDialog::show(Page& page) {
    QStringList shown;
    for (int i = 0; i < page.list->count(); ++i)
        shown << page.list->item(i)->text();
    if (shown != page.editor.entries())
        fillList(page.list, page.editor.entries(), -1);
    if (page.text->text() != page.editor.text())
        page.text->setText(page.editor.text());
    page.add->setEnabled(page.editor.addEnabled());
    page.remove->setEnabled(page.editor.removeEnabled());
}

void ExceptionsDialog::save() {
    AutoCorrect live; // the key handler reads the section again once it changed
    // Both lists go out in one call, so a save with either tab in view stores the edits made on
    // both.
    saveAutoCorrectExceptions(settings_, live, firstLetter_.editor.entries(),
                              initialCaps_.editor.entries());
}

} // namespace zentrel
