// The "Misspelled Word" dialog's controls and buttons.
#include "tools/ui/spell_dialog.h"

#include "ui/captioned.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// Shows one misspelled word at a time and returns what the user wants done with it. The caller
// keeps one dialog for a whole run and calls ask for each word; ask fills the controls, blocks in
// exec and returns the answer a button stored through answerWith. Choosing a suggestion copies it
// to the replacement box, whose changes in turn enable or disable the two Replace buttons. The
// caller reads the replacement after ask returns and before the next call refills the box.
SpellDialog::SpellDialog(const LanguageStrings* strings, std::function<void()> help,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), strings_(strings) {
    setObjectName(QStringLiteral("frmSpell"));
    setFormCaption(this, text::MisspelledWordCaption);

    auto* wordLabel = captioned<QLabel>("Label1", text::SpellNotFound, this);
    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("txtWord"));
    word_->setReadOnly(true);
    wordLabel->setBuddy(word_);
    auto* withLabel = captioned<QLabel>("Label2", text::SpellReplaceWith, this);
    replaceWith_ = new QLineEdit(this);
    replaceWith_->setObjectName(QStringLiteral("txtReplace"));
    withLabel->setBuddy(replaceWith_);
    auto* suggestionsLabel = captioned<QLabel>("Label3", text::SpellSuggestions, this);
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("lstSuggestions"));
    suggestions_->setMinimumSize(suggestions_->fontMetrics().averageCharWidth() * 30,
                                 suggestions_->fontMetrics().height() * 8);
    suggestionsLabel->setBuddy(suggestions_);

    auto* ignore = captioned<QPushButton>("cmdIgnore", text::SpellIgnore, this);
    auto* ignoreAll = captioned<QPushButton>("cmdIgnoreAll", text::SpellIgnoreAll, this);
    replace_ = captioned<QPushButton>("cmdReplace", text::SpellReplace, this);
    replaceAll_ = captioned<QPushButton>("cmdReplaceAll", text::SpellReplaceAll, this);
    add_ = captioned<QPushButton>("cmdAdd", text::SpellAdd, this);
    auto* optionsButton = captioned<QPushButton>("cmdOptions", text::SpellOptionsButton, this);
    auto* close = captioned<QPushButton>("cmdClose", text::ButtonClose, this);
    auto* helpButton = captioned<QPushButton>("cmdHelp", text::ButtonHelp, this);
    // Without a help function the button stays visible but cannot be pressed.
    helpButton->setEnabled(bool(help));
    // Keeps a focused button from becoming the default, so Enter goes to Replace alone.
    for (QPushButton* b :
         {ignore, ignoreAll, replace_, replaceAll_, add_, optionsButton, close, helpButton})
        b->setAutoDefault(false);
    replace_->setDefault(true);

    connect(ignore, &QPushButton::clicked, this, [this] { answerWith(Answer::Ignore); });
    connect(ignoreAll, &QPushButton::clicked, this, [this] { answerWith(Answer::IgnoreAll); });
    connect(replace_, &QPushButton::clicked, this, [this] { answerWith(Answer::Replace); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { answerWith(Answer::ReplaceAll); });
    connect(add_, &QPushButton::clicked, this, [this] { answerWith(Answer::Add); });
    connect(close, &QPushButton::clicked, this, [this] { answerWith(Answer::Close); });
    // The options member is looked up at the click, so the caller can set it after construction.
    // No answer is stored and the dialog stays open.
    connect(optionsButton, &QPushButton::clicked, this, [this] {
        if (options)
            options();
    });
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help();
    });
    // The item is null when the list has no current row, and the "no suggestions" line carries no
    // enabled flag; neither may reach the replacement box.
    connect(suggestions_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && (item->flags() & Qt::ItemIsEnabled))
            replaceWith_->setText(item->text());
    });
    // textChanged also fires for setText, so a chosen suggestion updates the buttons just as
    // typing does.
    connect(replaceWith_, &QLineEdit::textChanged, this, &SpellDialog::updateReplaceButtons);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(wordLabel, 0, 0);
    grid->addWidget(word_, 0, 1);
    grid->addWidget(withLabel, 1, 0);
    grid->addWidget(replaceWith_, 1, 1);
    grid->addWidget(suggestionsLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(suggestions_, 2, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(ignore, 0, 0);
    buttons->addWidget(ignoreAll, 0, 1);
    buttons->addWidget(replace_, 1, 0);
    buttons->addWidget(replaceAll_, 1, 1);
    buttons->addWidget(add_, 2, 0);
    buttons->addWidget(optionsButton, 2, 1);
    buttons->addWidget(close, 3, 0);
    buttons->addWidget(helpButton, 3, 1);
    buttons->setRowStretch(4, 1);
    grid->addLayout(buttons, 0, 2, 3, 1);
}

// Refills every control that depends on the word, because the dialog still holds the last
// question.
SpellDialog::Answer SpellDialog::ask(const SpellQuestion& question) {
    word_->setText(question.word);
    suggestions_->clear();
    if (question.suggestions.isEmpty()) {
        auto* none = new QListWidgetItem(uiText(strings_, text::NoSuggestions));
        // With no flags the line can be neither selected nor used as a suggestion.
        none->setFlags(Qt::NoItemFlags);
        suggestions_->addItem(none);
    } else {
        suggestions_->addItems(question.suggestions);
        // Making the first row current copies that suggestion into the replacement box through the
        // signal above.
        suggestions_->setCurrentRow(0);
    }
    // Has to come after the list is filled, so that the question's own replacement wins over the
    // first suggestion.
    replaceWith_->setText(question.replaceWith);
    add_->setEnabled(question.canAdd);
    // Called directly because textChanged stays silent when the text is the same. At a first
    // question with an empty replacement the box was already empty, and Replace would stay
    // enabled.
    updateReplaceButtons();
    // Escape and the window's close button end exec without answerWith, and so count as Close. It
    // also clears the answer to the previous word.
    answer_ = Answer::Close;
    adjustSize();
    // A null point means the dialog has not been shown yet, and its first position is left to Qt.
    if (!lastPosition_.isNull())
        move(lastPosition_);
    exec();
    // Taken after exec, so that the next word appears where the user last moved the dialog.
    lastPosition_ = pos();
    return answer_;
}

QString SpellDialog::replacement() const {
    return replaceWith_->text();
}

// The answer is stored before accept ends exec. Every button closes with accept, so the dialog's
// result code says nothing about the choice; only answer_ does.
void SpellDialog::answerWith(Answer answer) {
    answer_ = answer;
    accept();
}

void SpellDialog::updateReplaceButtons() {
    // A replacement of nothing would delete the word: Replace needs a text.
    const bool any = !replaceWith_->text().isEmpty();
    replace_->setEnabled(any);
    replaceAll_->setEnabled(any);
}

} // namespace zentrel
