// One Spell Check run over the active document, as a state machine the "Misspelled Word"
// dialog drives. The run walks the text word by word from the start (or, with Shift, from the
// caret), selects each misspelled word and stops there for the dialog:
//   SpellCheckRun run(box, {prompts, sound, strings}, &runUndo, progress);
//   SpellCheckRun::State s = run.start(setup, shiftHeld);
//   while (s == SpellCheckRun::State::Misspelled) {
//       dialog.show(run.question());           // "&Not found", suggestions, "Replace &with"
//       s = run.ignore() / ignoreAll() / replace(box text) / replaceAll(box text) / add();
//       or run.close() ("&Close", closing the dialog); "&Options": run.setOptions(...)
//   }
// Its end shows "Spell Check complete." (after the beep) when the text was checked to its end,
// nothing after Esc or Close. The caller refuses the command while a macro records or plays.
// Every replacement of a run, typed or automatic (Replace All), becomes one undo step at its
// end through `undo`: Undo gives the text before the run, Redo the text after it.
#pragma once

#include "tools/check_prompts.h"
#include "tools/spell_checker.h"

#include <QHash>

namespace zentrel {

class CodePage;
class Progress;
class RichTextBox;
class RunUndo;

struct SpellCheckSetup {
    QString programFolder;  // holds "spell" with the dictionaries and "custom.dic"
    QString dictionaryFile; // Spell/Language: the chosen ".zdc" file name, "" for none
    SpellOptions options;   // Spell/IgnoreFullCaps, Spell/IgnorePartialNums
    const CodePage& ansi;   // custom.dic is ANSI text
};

// What the dialog shows for a misspelled word.
struct SpellQuestion {
    QString word;
    QStringList suggestions; // best first; empty: the disabled line "[No suggestions]"
    QString replaceWith;     // the first suggestion, or empty
    bool canAdd = false;     // "&Add" is off when custom.dic could not be opened
};

// The text is read in pieces of this many characters.
inline constexpr qsizetype SpellTextWindow = 1 << 16;

class SpellCheckRun {
public:
    enum class State {
        Misspelled, // a word is selected and the dialog is to be shown
        Finished,
    };
    enum class End {
        Running,
        EmptyText, // only a beep
        Complete,  // checked to the end: "Spell Check complete."
        Cancelled, // Esc
        Closed,    // "&Close" in the dialog
        Failed,    // "Spell Check not completed.": no dictionary chosen, or it is missing or
                   // cannot be read
    };

    SpellCheckRun(RichTextBox& box, CheckPrompts prompts, RunUndo* undo = nullptr,
                  Progress* progress = nullptr)
        : box_(box), prompts_(prompts), undo_(undo), progress_(progress) {}
    // A run that is still going ends with its end-of-run steps.
    ~SpellCheckRun();
    SpellCheckRun(const SpellCheckRun&) = delete;
    SpellCheckRun& operator=(const SpellCheckRun&) = delete;

    State start(const SpellCheckSetup& setup, bool fromCaret);
    const SpellQuestion& question() const { return question_; }

    State ignore();
    State ignoreAll();
    State replace(const QString& with);
    // Later occurrences of the same word in this run are replaced without asking.
    State replaceAll(const QString& with);
    // Into the user dictionary (a failed write is reported), then as Ignore All.
    State add();
    void close();
    // After the Options dialog: its ignore options, and the user dictionary as it was left.
    void setOptions(const SpellOptions& options) { checker_.setOptions(options); }
    void reopenUserDictionary() {
        checker_.reopenUserDictionary();
        question_.canAdd = checker_.canAdd();
    }

    End end() const { return end_; }

private:
    QStringView wordAt(qsizetype start);
    State advance();
    State walk();
    State afterReplacement(const QString& with);
    void replaceWord(qsizetype start, qsizetype length, const QString& with);
    void finish(End end);

    RichTextBox& box_;
    CheckPrompts prompts_;
    RunUndo* undo_;
    Progress* progress_;
    SpellChecker checker_;
    // A window on the document's text, read in pieces so that neither the text nor each
    // replacement costs the whole length; kept equal to the text through every replacement.
    QString window_;
    qsizetype windowStart_ = 0;
    qsizetype length_ = 0;
    qsizetype next_ = 0;
    qsizetype wordStart_ = 0;
    qsizetype wordLength_ = 0;
    QHash<QString, QString> replaceAll_;
    SpellQuestion question_;
    End end_ = End::Running;
    bool undoBegun_ = false;
};

} // namespace zentrel
