// One Spell Check run.
#include "tools/spell_check_run.h"

#include "base/progress.h"
#include "documents/run_undo.h"
#include "documents/textbox/rich_text_box.h"
#include "tools/spell_dictionaries.h"

namespace zentrel {

// Closes the checker and an open undo run when the object goes away while a question is still
// pending.
SpellCheckRun::~SpellCheckRun() {
    if (end_ == End::Running)
        finish(End::Closed);
}

// Whatever can refuse the run is checked before the undo run begins. Returns with the first
// misspelled word selected, or Finished with the reason in end().
SpellCheckRun::State SpellCheckRun::start(const SpellCheckSetup& setup, bool fromCaret) {
    length_ = box_.length();
    // An empty window makes the first wordAt() read from the box.
    window_.clear();
    windowStart_ = 0;
    if (length_ == 0) {
        prompts_.beep();
        end_ = End::EmptyText;
        return State::Finished;
    }
    // Without its main dictionary every word would be asked about as misspelled: the run does
    // not start, and the message says which dictionary is missing.
    const QString dictionary = chosenDictionaryPath(setup.programFolder, setup.dictionaryFile);
    QString problem;
    if (dictionary.isEmpty()) {
        problem = prompts_.text(text::SpellDictionaryNotChosen) + spellFolder(setup.programFolder);
    } else {
        switch (checker_.openMainDictionary(dictionary)) {
        case SpellChecker::MainDictionary::Opened:
            break;
        case SpellChecker::MainDictionary::Missing:
            problem = prompts_.text(text::SpellDictionaryMissing) + dictionary;
            break;
        case SpellChecker::MainDictionary::Unreadable:
            problem = prompts_.text(text::SpellDictionaryUnreadable) + dictionary;
            break;
        }
    }
    if (!problem.isEmpty()) {
        // Ends the run before the message shows. undoBegun_ is still false here, so no endRun()
        // follows.
        finish(End::Failed);
        prompts_.fail(prompts_.text(text::SpellCheckNotCompleted) + QStringLiteral("\r\n") +
                          problem,
                      style::Critical);
        return State::Finished;
    }
    checker_.openUserDictionary(userDictionaryPath(setup.programFolder), setup.ansi);
    checker_.setOptions(setup.options);
    replaceAll_.clear();
    if (undo_) {
        undo_->beginRun();
        undoBegun_ = true;
    }
    next_ = fromCaret ? std::min(box_.selStart(), length_) : 0;
    return advance();
}

// The view points into window_, so it holds only until the next wordAt() or replaceWord(). start
// must be below length_.
QStringView SpellCheckRun::wordAt(qsizetype start) {
    qsizetype size = SpellTextWindow;
    if (start < windowStart_ || start >= windowStart_ + window_.size()) {
        windowStart_ = start;
        window_ = box_.textRange(start, size);
    }
    for (;;) {
        const qsizetype from = start - windowStart_;
        const qsizetype end = spellWordEnd(window_, from);
        // A word that touches the window's end is known to be whole only when the window reaches
        // the end of the text.
        if (end < window_.size() || windowStart_ + window_.size() >= length_)
            return QStringView(window_).mid(from, end - from);
        // The word runs to the window's end and may go on past it: a larger window from it.
        size = std::max(size, window_.size() - from) * 2;
        // With a first window of 65536 characters and a word starting at 65530, this reads 131072
        // characters from 65530. Doubling keeps the number of reads small for a very long word.
        windowStart_ = start;
        window_ = box_.textRange(start, size);
    }
}

SpellCheckRun::State SpellCheckRun::advance() {
    const State state = walk();
    // After the watch on Esc has ended, so that the message takes its answer.
    if (end_ == End::Complete)
        prompts_.fail(prompts_.text(text::SpellCheckComplete), style::Exclamation);
    return state;
}

SpellCheckRun::State SpellCheckRun::walk() {
    // Esc is watched while the run walks the text, not while the dialog is up.
    ToolProgress watch(progress_, length_);
    qsizetype polled = next_;
    for (;;) {
        // next_ can be length_ + 1, since it steps over a delimiter even after the last word.
        if (next_ >= length_) {
            finish(End::Complete);
            return State::Finished;
        }
        if (watch.stopAt(next_, next_ - polled)) {
            finish(End::Cancelled);
            return State::Finished;
        }
        polled = next_;
        const qsizetype start = next_;
        const QStringView word = wordAt(start);
        // Taken as a number now, because word no longer holds once replaceWord() changes the
        // window.
        const qsizetype end = start + word.size();
        next_ = end + 1; // past the delimiter after the word
        if (spellWordLength(word) < 2 || checker_.isCorrect(word))
            continue;
        box_.setSelStart(start);
        box_.setSelLength(end - start);
        // An exact match: an answer stored for "teh" does not cover "Teh".
        const auto automatic = replaceAll_.constFind(word.toString());
        if (automatic != replaceAll_.constEnd()) {
            replaceWord(start, end - start, *automatic);
            // Counted from the new length: a word at 10 replaced by 6 characters continues at 17.
            // The replacement itself is not checked.
            next_ = start + automatic->size() + 1;
            continue;
        }
        // Kept for the answer, which comes in a later call. next_ is already past the word, so
        // ignoring it takes only advance().
        wordStart_ = start;
        wordLength_ = end - start;
        question_ = {};
        question_.word = word.toString();
        question_.suggestions = checker_.suggestions(word);
        question_.replaceWith = question_.suggestions.value(0);
        question_.canAdd = checker_.canAdd();
        return State::Misspelled;
    }
}

// Changes box, length_ and window_ together, so later positions stay right without another read.
// Putting 6 characters in place of 4 adds 2 to length_.
void SpellCheckRun::replaceWord(qsizetype start, qsizetype length, const QString& with) {
    box_.setSelStart(start);
    box_.setSelLength(length);
    box_.setSelText(with);
    length_ += with.size() - length;
    // The word lies in the window (it was read from there), so the window stays the text.
    window_.replace(start - windowStart_, length, with);
}

SpellCheckRun::State SpellCheckRun::afterReplacement(const QString& with) {
    replaceWord(wordStart_, wordLength_, with);
    // Overrides the position walk() left, which was counted from the old word's length.
    next_ = wordStart_ + with.size() + 1;
    return advance();
}

SpellCheckRun::State SpellCheckRun::ignore() {
    // An answer after the end of the run changes neither the text nor the checker.
    if (end_ != End::Running)
        return State::Finished;
    return advance();
}

SpellCheckRun::State SpellCheckRun::ignoreAll() {
    if (end_ != End::Running)
        return State::Finished;
    checker_.ignoreAll(question_.word);
    return advance();
}

SpellCheckRun::State SpellCheckRun::replace(const QString& with) {
    if (end_ != End::Running)
        return State::Finished;
    return afterReplacement(with);
}

SpellCheckRun::State SpellCheckRun::replaceAll(const QString& with) {
    if (end_ != End::Running)
        return State::Finished;
    // Stored for the occurrences ahead; the selected one is replaced by the call below.
    replaceAll_.insert(question_.word, with);
    return afterReplacement(with);
}

SpellCheckRun::State SpellCheckRun::add() {
    if (end_ != End::Running)
        return State::Finished;
    const WordListSave saved = checker_.addToUserDictionary(question_.word);
    // A failed save is only reported. The word is still ignored for this run, so the walk goes on
    // either way.
    if (!saved.ok())
        prompts_.fail(wordListSaveMessage(saved, checker_.userDictionaryFile(), prompts_.strings),
                      style::Critical);
    return ignoreAll();
}

void SpellCheckRun::close() {
    if (end_ == End::Running)
        finish(End::Closed);
}

// Ends the run for every reason but an empty text, where nothing has been opened. undoBegun_ is
// true only with an undo_ present, and clearing it lets each beginRun() get one endRun(), which
// also covers the replacements made before a cancel.
void SpellCheckRun::finish(End end) {
    end_ = end;
    checker_.close();
    if (undoBegun_) {
        undoBegun_ = false;
        undo_->endRun();
    }
}

} // namespace zentrel
