// Suggest: the word at the caret completed or corrected from the word list "SUGGEST.DIC".
// The dialog's list is filled once and kept; each opening selects the word at the caret and
// proposes the entry sharing the longest beginning with it; Insert puts the entry (changed by
// Shift, Ctrl or Alt) in place of the word.
//   SuggestList list;                                   // one per program
//   SuggestCommand suggest({prompts, sound, strings}, list);
//   int chosen = suggest.open(box, programFolder, ansi); // -1: the list is empty
//   ... the user may choose another entry ...
//   if (suggest.insert(box, chosen, {shift, ctrl, alt})) hide the dialog;
#pragma once

#include "tools/check_prompts.h"

#include <QStringList>

namespace zentrel {

class CodePage;
class RichTextBox;

// The Suggest dialog's list, sorted alphabetically without regard to case.
class SuggestList {
public:
    // Reads "SUGGEST.DIC" unless the list already holds entries. A missing or unreadable file
    // gives an empty list, without a message; readError() tells which.
    void fill(const QString& programFolder, const CodePage& ansi);
    const QStringList& entries() const { return entries_; }
    // The Dictionary dialog's Ok: its entries become the list.
    void setEntries(const QStringList& sortedEntries) { entries_ = sortedEntries; }
    // The error number of the last read of a file that is there but could not be read.
    int readError() const { return readError_; }

private:
    QStringList entries_;
    int readError_ = 0;
};

// The entry proposed for `word`: for each length L from the word's length down to 1, the
// first entry in list order whose first L characters equal the word's (letter case counts);
// the first entry when none shares even the first character; -1 for an empty list.
qsizetype chooseSuggestion(const QStringList& entries, const QString& word);

struct SuggestKeys {
    bool shift = false; // initial capitals
    bool ctrl = false;  // capitals
    bool alt = false;   // small letters
};
// The entry as Insert puts it in: changed by the first of Shift, Ctrl and Alt that is held.
QString transformSuggestion(const QString& entry, SuggestKeys keys);

class SuggestCommand {
public:
    SuggestCommand(CheckPrompts prompts, SuggestList& list) : prompts_(prompts), list_(list) {}

    // Opening the dialog: fills the list, selects the word at the caret as Select Word does,
    // and returns the entry to propose (-1 when the list is empty).
    qsizetype open(RichTextBox& box, const QString& programFolder, const CodePage& ansi);
    // Insert: entry `chosen` followed by as many spaces as the selection ends with, changed by
    // the keys, replaces the selection; true when it did (the dialog hides). With no entry
    // chosen (an empty list) only the beep: the word stays.
    bool insert(RichTextBox& box, qsizetype chosen, SuggestKeys keys);

private:
    CheckPrompts prompts_;
    SuggestList& list_;
};

} // namespace zentrel
