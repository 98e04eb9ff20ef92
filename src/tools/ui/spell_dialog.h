// The "Misspelled Word" dialog, shown for each misspelled word of a spell check run: the word,
// "Replace with" and the suggestions, and what to do with it. The run drives it:
//   SpellDialog dialog(strings, help, parent);
//   dialog.options = [&] { ... the spelling options, then run.setOptions(...) };
//   while (state == Misspelled) { dialog.ask(run.question()); switch (dialog.answer()) ... }
#pragma once

#include "tools/spell_check_run.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrel {

class SpellDialog : public QDialog {
public:
    enum class Answer { Ignore, IgnoreAll, Replace, ReplaceAll, Add, Close };

    // `strings`: the selected library, for "[No suggestions]" (nullptr: English).
    SpellDialog(const LanguageStrings* strings, std::function<void()> help, QWidget* parent);

    // "&Options": the spelling options, the dialog staying open.
    std::function<void()> options;

    // Shows the word modally (where it was last time) until a button answers.
    Answer ask(const SpellQuestion& question);
    QString replacement() const;

private:
    void answerWith(Answer answer);
    void updateReplaceButtons();

    const LanguageStrings* strings_;
    QLineEdit* word_;
    QLineEdit* replaceWith_;
    QListWidget* suggestions_;
    QPushButton* replace_;
    QPushButton* replaceAll_;
    QPushButton* add_;
    Answer answer_ = Answer::Close;
    QPoint lastPosition_;
};

} // namespace zentrel
