// Suggest: choosing the entry and putting it in place of the word.
#include "tools/suggest.h"

#include "documents/textbox/rich_text_box.h"
#include "editing/case_mapping.h"
#include "editing/edit_commands.h"
#include "tools/suggest_word_list.h"

namespace zentrel {
namespace {

// Proposes a list entry for the word at the caret, then puts the chosen entry in its place.
// Opening fills the shared list, takes the word without its surrounding spaces and returns an
// index into the list. Inserting looks that index up and replaces whatever the box has selected by
// then, so it relies on the selection left by opening and on an unchanged list.
QString withoutSurroundingSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

qsizetype trailingSpaces(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

void SuggestList::fill(const QString& programFolder, const CodePage& ansi) {
    // An empty list is read again at the next opening, so a file that turns up later is found;
    // existing entries are kept.
    if (!entries_.isEmpty())
        return;
    const WordListFile file = readWordListFile(suggestListPath(programFolder), ansi);
    readError_ = file.error;
    entries_ = file.words;
    sortWordList(entries_);
}

qsizetype chooseSuggestion(const QStringList& entries, const QString& word) {
    if (entries.isEmpty())
        return -1;
    // With entries "car" and "dog", the word "cat" finds nothing at length 3, then 0 through "ca"
    // at length 2. An empty word skips the loop.
    for (qsizetype length = word.size(); length >= 1; --length) {
        const QStringView beginning = QStringView(word).left(length);
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i).startsWith(beginning, Qt::CaseSensitive))
                return i;
    }
    return 0;
}

QString transformSuggestion(const QString& entry, SuggestKeys keys) {
    if (keys.shift)
        return toProperCase(entry);
    if (keys.ctrl)
        return toUpperCase(entry);
    if (keys.alt)
        return toLowerCase(entry);
    return entry;
}

qsizetype SuggestCommand::open(RichTextBox& box, const QString& programFolder,
                               const CodePage& ansi) {
    list_.fill(programFolder, ansi);
    const QString word = withoutSurroundingSpaces(wordAt(box, box.selStart(), true));
    return chooseSuggestion(list_.entries(), word);
}

bool SuggestCommand::insert(RichTextBox& box, qsizetype chosen, SuggestKeys keys) {
    if (chosen < 0 || chosen >= list_.entries().size()) {
        prompts_.beep();
        return false;
    }
    // Counted before the selection is replaced, so the gap to the next word keeps its width.
    const QString spaces(trailingSpaces(box.selText()), QLatin1Char(' '));
    box.setSelText(transformSuggestion(list_.entries().at(chosen) + spaces, keys));
    return true;
}

} // namespace zentrel
