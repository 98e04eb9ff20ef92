// Find, Find Next/Previous and Replace All with their messages, and the dialogs' text rules.
#include "search/search_commands.h"

#include "commands/macro_activity.h"
#include "settings/settings_store.h"

#include "base/error_text.h"
#include "base/memory_guard.h"
#include "base/progress.h"
#include "base/user_prompts.h"

namespace zentrel {
namespace {

// Runs searches and replacements through SearchEngine and turns each SearchOutcome into beeps and
// message boxes. Dialog entry points store the request first, as the last search or the last
// command, and then share find and replaceAll with macro playback and Repeat. Requests travel to
// and from CommandRecord through a fixed slot layout. Replacing goes through a memory guard and a
// progress watch for each document, and abortMark_ carries a cancellation from one document to the
// rest of the run. The free functions at the top prepare dialog text and histories.
bool addToHistory(QStringList& history, const QString& text) {
    // A repeated text keeps its old place in the list instead of moving to the top; "Cat" and
    // "cat" count as two entries.
    if (history.contains(text, Qt::CaseSensitive))
        return false;
    history.prepend(text);
    // A full list of 10 grows to 11 and loses its oldest entry; a longer list passed in is cut
    // down in the same call.
    while (history.size() > SearchHistorySize)
        history.removeLast();
    return true;
}

qint16 flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

QString expandSearchEscapes(QString text) {
    // Each round replaces at most one of each escape and looks both up afresh, as a replacement
    // shifts later positions. The inserted characters hold no backslash, so no new escape can
    // arise and the loop ends.
    for (;;) {
        const qsizetype tab = text.indexOf(QLatin1String("\\t"));
        if (tab >= 0)
            text.replace(tab, 2, QLatin1Char('\t'));
        const qsizetype paragraph = text.indexOf(QLatin1String("\\p"));
        if (paragraph >= 0)
            text.replace(paragraph, 2, QStringLiteral("\r\n"));
        if (tab < 0 && paragraph < 0)
            return text;
    }
}

bool addToFindHistory(QStringList& history, const QString& text) {
    return addToHistory(history, text);
}

bool addToReplaceHistory(QStringList& history, const QString& text) {
    if (text.trimmed().isEmpty())
        return false;
    return addToHistory(history, text);
}

// For "ab", CR LF, "cd" the line feed is at 3 and the CR at 2, so the cut moves to 2 and "ab" is
// returned. A selection that starts with a line break gives an empty text.
QString presetSearchText(const RichTextBox& text) {
    QString selected = text.selText();
    const qsizetype lineFeed = selected.indexOf(QLatin1Char('\n'));
    if (lineFeed < 0)
        return selected;
    // The part before the line break, whether it is CR LF or a lone LF.
    qsizetype cut = lineFeed;
    if (cut > 0 && selected.at(cut - 1) == QLatin1Char('\r'))
        --cut;
    return selected.left(cut);
}

QString replacementForSelection(const QString& replaceWith, bool regularExpression,
                                const QString& selected) {
    QString result = replaceWith;
    if (regularExpression) {
        // One lookup only, so a "\&" inside the selected text is not expanded again: "<\&>" over
        // "cat" gives "<cat>". The case escapes of ReplacementTemplate are not handled here and
        // stay as typed.
        const qsizetype at = result.indexOf(QLatin1String("\\&"));
        if (at >= 0)
            result.replace(at, 2, selected);
    }
    return result;
}

QString patternErrorText(const SearchOutcome& outcome, const LanguageStrings* strings) {
    return uiText(strings, text::BadPatternStart) + outcome.error +
           uiText(strings, text::BadPatternPosition) + QString::number(outcome.errorOffset) +
           uiText(strings, text::BadPatternEnd);
}

// The slot numbers are a contract with requestFromRecord: texts in 1 and 2, flags as 1 or 0 in 3
// to 6, scope in 7. Change both together.
CommandRecord replaceAllRecord(const SearchRequest& r) {
    CommandRecord record;
    record.kind = command_kind::ReplaceAll;
    record.set(1, r.findWhat);
    record.set(2, r.replaceWith);
    record.set(3, flag(r.regularExpression));
    record.set(4, flag(r.matchCase));
    record.set(5, flag(r.wholeWord));
    record.set(6, flag(r.down));
    record.set(7, static_cast<qint16>(r.scope));
    return record;
}

CommandRecord findRecord(const SearchRequest& r) {
    // Borrows the Replace All layout so that requestFromRecord can read either kind; only the kind
    // and the replacement text differ.
    CommandRecord record = replaceAllRecord(r);
    record.kind = command_kind::Find;
    record.set(2, QString());
    return record;
}

SearchRequest requestFromRecord(const CommandRecord& record) {
    SearchRequest r;
    r.findWhat = record.text(1);
    r.replaceWith = record.text(2);
    r.regularExpression = record.number(3) != 0;
    r.matchCase = record.number(4) != 0;
    r.wholeWord = record.number(5) != 0;
    r.down = record.number(6) != 0;
    const qint16 scope = record.number(7);
    // A stored record from elsewhere may hold any number; unknown scopes mean the document.
    r.scope = scope == 1   ? SearchScope::SelectedText
              : scope == 2 ? SearchScope::AllDocuments
                           : SearchScope::ActiveDocument;
    return r;
}

QString SearchCommands::text(text::Id id) const {
    return uiText(c_.strings, id);
}

// The setting is read at each call, so a change applies from the next beep on.
void SearchCommands::beep() {
    if (c_.settings.get(keys::GeneralSound))
        c_.prompts.beep();
}

void SearchCommands::notFound() {
    c_.prompts.messageBox(text(text::MatchNotFound), style::Information);
}

// An empty request gets the beep alone, since no branch below has a message for it.
void SearchCommands::reportFailure(const SearchOutcome& outcome) {
    // A broken pattern or an empty request is the user's to mend, also during playback.
    beep();
    if (outcome.status == SearchStatus::BadPattern)
        c_.prompts.messageBox(patternErrorText(outcome, c_.strings), style::Exclamation);
    else if (outcome.status == SearchStatus::BadText)
        c_.prompts.messageBox(text(text::SearchTextNotValid), style::Exclamation);
    else if (outcome.status == SearchStatus::MatchFailed)
        c_.prompts.messageBox(text(text::SearchFailed) + outcome.error, style::Critical);
    if (outcome.status == SearchStatus::OutOfMemory)
        c_.prompts.messageBox(text(text::CantComplete) + errorText(error::OutOfMemory, c_.strings) +
                                  QStringLiteral("\r\n") + text(text::NotEnoughMemory),
                              style::Critical);
}

// Replace All in one document, which a failed allocation leaves as it was: the new text is
// built whole before it is set. About six bytes a character (the text, the text searched,
// the new text and its form in the control) and the control's line tables for about as many
// lines as now.
SearchOutcome SearchCommands::replaceAllGuarded(const SearchRequest& request, RichTextBox& box) {
    SearchOutcome outcome;
    // The cast makes the product 64-bit: 1,000,000 characters ask for 6,000,000 bytes plus the
    // line tables.
    const qint64 need = 6 * qint64(box.length()) + lineTablesBytes(box.lineCount());
    // Read before the run, because a replacement moves the selection.
    const qsizetype selStart = box.selStart();
    const qsizetype selLength = box.selLength();
    if (runGuardingMemory(need, [&] { outcome = replaceAllWatched(request, box); }) != 0) {
        box.setSelStart(selStart);
        box.setSelLength(selLength);
        // The engine switches redraw off around its edit and clears the progress at its end; a run
        // cut short may have done neither the switching back nor the clearing.
        box.setRedraw(true);
        if (c_.progress)
            c_.progress->clear();
        return {SearchStatus::OutOfMemory, 0, {}};
    }
    return outcome;
}

bool SearchCommands::find(const SearchRequest& request, RichTextBox& box) {
    const SearchOutcome outcome = SearchEngine::findMatch(request, box);
    switch (outcome.status) {
    case SearchStatus::Found:
        return true;
    case SearchStatus::NotFound:
        beep();
        notFound();
        return false;
    default:
        reportFailure(outcome);
        return false;
    }
}

bool SearchCommands::findFromDialog(const SearchRequest& request, RichTextBox& box) {
    if (c_.macros.recording && recordCommand) {
        // Find is recorded but never becomes the command Repeat performs.
        LastCommand::Keep keep(c_.lastCommand);
        // recordCommand copies the last-command record, so the Find record must be in place before
        // the call.
        c_.lastCommand.set(findRecord(request));
        recordCommand();
    }
    // Stored before searching, so Find Next repeats this request even when it finds nothing.
    c_.lastSearch = request;
    return find(request, box);
}

// True means that a search was run, not that it found a match.
bool SearchCommands::findAgain(bool down, RichTextBox& box) {
    if (c_.lastSearch.findWhat.isEmpty())
        return false;
    c_.lastSearch.down = down;
    find(c_.lastSearch, box);
    return true;
}

SearchOutcome SearchCommands::replaceAllFromDialog(const SearchRequest& request,
                                                   RichTextBox* active,
                                                   const std::vector<RichTextBox*>& all) {
    // Must come before replaceAll, which records whatever the last command holds at that moment.
    c_.lastCommand.set(replaceAllRecord(request));
    return replaceAll(request, active, all);
}

SearchOutcome SearchCommands::replaceAll(const SearchRequest& request, RichTextBox* active,
                                         const std::vector<RichTextBox*>& all) {
    // Comes before the checks below, so a refused request is recorded too.
    if (c_.macros.recording && recordCommand)
        recordCommand();
    abortMark_ = false;
    if (request.findWhat.isEmpty()) {
        // Nothing to look for: refused before any search.
        const SearchOutcome refused{SearchStatus::EmptyRequest, 0, {}};
        reportFailure(refused);
        return refused;
    }
    if (request.scope == SearchScope::AllDocuments)
        return replaceInEveryDocument(request, all);
    // Without an active document the default outcome is returned, NotFound with a count of 0, with
    // no beep or message.
    if (!active)
        return {};

    const SearchOutcome outcome = replaceAllGuarded(request, *active);
    switch (outcome.status) {
    case SearchStatus::Replaced:
        beep();
        // Playback drops the message box but keeps the beep.
        if (!c_.macros.playing)
            c_.prompts.messageBox(text(text::ReplacedCountStart) + QString::number(outcome.count) +
                                      text(text::ReplacedCountMiddle) + QLatin1Char('"') +
                                      request.findWhat + QLatin1Char('"'),
                                  style::Information);
        break;
    case SearchStatus::NotFound:
        beep();
        if (!c_.macros.playing)
            notFound();
        break;
    case SearchStatus::Cancelled:
        abortMark_ = true;
        break;
    default:
        reportFailure(outcome);
        break;
    }
    return outcome;
}

SearchOutcome SearchCommands::replaceAllWatched(const SearchRequest& request, RichTextBox& box) {
    // Esc is watched while the text is searched, and no longer once a message may follow.
    const ProgressWatch watch(c_.progress);
    return SearchEngine::replaceAllInDocument(request, box, watch.progress());
}

SearchOutcome SearchCommands::replaceInEveryDocument(const SearchRequest& request,
                                                     const std::vector<RichTextBox*>& all) {
    // Stays NotFound unless some document changes: counts of 2, 0 and 3 end as Replaced with 5.
    // For plain text, each document is replaced from its own selection start onwards.
    SearchOutcome total{SearchStatus::NotFound, 0, {}};
    for (RichTextBox* box : all) {
        if (abortMark_)
            break;
        if (!box)
            continue;
        const SearchOutcome one = replaceAllGuarded(request, *box);
        if (one.status == SearchStatus::Cancelled) {
            // The documents done so far keep their replacements; the rest are skipped.
            abortMark_ = true;
            total.status = SearchStatus::Cancelled;
        } else if (one.status == SearchStatus::BadPattern || one.status == SearchStatus::BadText ||
                   one.status == SearchStatus::MatchFailed ||
                   one.status == SearchStatus::OutOfMemory) {
            // Said once; the documents not reached yet are not touched (out of memory: the
            // documents done so far keep their replacements).
            reportFailure(one);
            // Returns the failing document's own outcome, so the count gathered so far is not
            // reported.
            return one;
        } else if (one.status == SearchStatus::Replaced) {
            total.status = SearchStatus::Replaced;
            total.count += one.count;
        }
    }
    // Sounds even when nothing was replaced, but not after a cancellation.
    if (!abortMark_)
        beep(); // the completion signal, once; no message
    return total;
}

// The performers capture this object, so it must outlive their use. They ask for the active text
// when a record is performed, not at registration. They call find and replaceAll directly, which
// leaves the last search and the last command as they were.
void SearchCommands::registerPerformers(CommandPerformers& performers,
                                        std::function<RichTextBox*()> activeText,
                                        std::function<std::vector<RichTextBox*>()> allTexts) {
    performers.add(command_kind::ReplaceAll, [this, activeText, allTexts](const CommandRecord& r) {
        replaceAll(requestFromRecord(r), activeText(), allTexts());
    });
    performers.add(command_kind::Find, [this, activeText](const CommandRecord& r) {
        if (RichTextBox* box = activeText())
            find(requestFromRecord(r), *box);
    });
}

} // namespace zentrel
