// The Dictionary dialog's controls and buttons.
#include "tools/ui/dictionary_dialog.h"

#include "ui/captioned.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// Add and Delete change the word list inside `editor`, and the list box is redrawn from it each
// time. The editor is held by reference and must outlive the dialog.
DictionaryDialog::DictionaryDialog(DictionaryEditor& editor, std::function<void()> help,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), editor_(editor) {
    setObjectName(QStringLiteral("SDic"));
    setFormCaption(this, text::DictionaryCaption);

    auto* newLabel = captioned<QLabel>("Label1", text::DictionaryNewWord, this);
    newWord_ = new QLineEdit(this);
    newWord_->setObjectName(QStringLiteral("txtNewWord"));
    newLabel->setBuddy(newWord_);
    add_ = captioned<QPushButton>("cmdAdd", text::DictionaryAdd, this);
    add_->setEnabled(false);
    // Push buttons in a dialog are auto-default in Qt: one with the focus would take over Enter.
    // Turning this off here and on the others leaves Enter to Ok.
    add_->setAutoDefault(false);
    auto* wordsLabel = captioned<QLabel>("Label2", text::DictionaryExistingWords, this);
    words_ = new QListWidget(this);
    words_->setObjectName(QStringLiteral("lstWords"));
    words_->setMinimumSize(words_->fontMetrics().averageCharWidth() * 28,
                           words_->fontMetrics().height() * 12);
    wordsLabel->setBuddy(words_);
    delete_ = captioned<QPushButton>("cmdDelete", text::DictionaryDelete, this);
    delete_->setEnabled(false);
    delete_->setAutoDefault(false);
    auto* ok = captioned<QPushButton>("cmdOk", text::ButtonOk, this);
    ok->setDefault(true);
    auto* cancel = captioned<QPushButton>("cmdCancel", text::ButtonCancel, this);
    cancel->setAutoDefault(false);
    auto* helpButton = captioned<QPushButton>("cmdHelp", text::ButtonHelp, this);
    helpButton->setAutoDefault(false);
    // Without a help function the button is shown but disabled.
    helpButton->setEnabled(bool(help));

    connect(newWord_, &QLineEdit::textChanged, this,
            [this](const QString& text) { add_->setEnabled(!text.isEmpty()); });
    connect(add_, &QPushButton::clicked, this, &DictionaryDialog::add);
    // "&Delete" comes on once an entry was chosen.
    connect(words_, &QListWidget::itemClicked, this, [this] { delete_->setEnabled(true); });
    // This only switches Delete off. Switching it on is left to a click on an entry and to add().
    connect(words_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            delete_->setEnabled(false);
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        const int row = words_->currentRow();
        if (row < 0)
            return;
        editor_.remove(row);
        // Chooses the entry that moved into the gap, or the new last one. Removing row 4 of five
        // words leaves four, and min(4, 3) chooses row 3; removing the only word gives min(0, -1),
        // so nothing is chosen.
        fill(std::min<qsizetype>(row, editor_.words().size() - 1));
    });
    connect(ok, &QPushButton::clicked, this, &DictionaryDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help();
    });
    // Lets eventFilter see the box's key presses before the box and the dialog handle them.
    newWord_->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(newLabel, 0, 0);
    grid->addWidget(newWord_, 1, 0);
    grid->addWidget(add_, 1, 1);
    grid->addWidget(wordsLabel, 2, 0);
    grid->addWidget(words_, 3, 0, 2, 1);
    grid->addWidget(delete_, 3, 1, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);

    fill(-1);
}

// Redraws from the editor's list, so a row number is also the word's index there, which Delete
// depends on. An index outside the list, such as -1, leaves nothing chosen.
void DictionaryDialog::fill(qsizetype chosen) {
    words_->clear();
    words_->addItems(editor_.words());
    if (chosen >= 0 && chosen < words_->count())
        words_->setCurrentRow(int(chosen));
    else
        words_->setCurrentRow(-1);
}

void DictionaryDialog::add() {
    const DictionaryEditor::Added added = editor_.add(newWord_->text());
    // A negative index means there is no entry to show, so the list and its selection stay as they
    // are.
    if (added.index >= 0) {
        fill(added.index);
        words_->scrollToItem(words_->currentItem());
        // A row selected from code emits no itemClicked, so Delete has to be enabled here.
        delete_->setEnabled(true);
    }
    // Done whether or not the word was taken. Clearing the box also disables Add through
    // textChanged, and the focus returns for the next word.
    newWord_->clear();
    newWord_->setFocus();
}

void DictionaryDialog::ok() {
    // When the editor reports failure, the dialog stays open with its list intact.
    if (editor_.ok())
        accept();
}

bool DictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter after a typed word adds it, as "&Add" does, rather than closing the dialog
    // without it; Enter with the box empty is the dialog's "&Ok".
    if (watched == newWord_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter, so both
        // are tested.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !newWord_->text().isEmpty()) {
            add();
            // Returning true ends the key press here; passed on, it would reach the dialog and
            // press Ok.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zentrel
