// The search commands around the engine: Find, Find Next and Previous, Replace All over one or
// all documents, with the program's messages, beeps, macro hooks and the dialogs' text rules.
#pragma once

#include "base/text_catalogue.h"
#include "commands/command_record.h"
#include "search/search_engine.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace zentrel {

class LanguageStrings;
class Progress;
class SettingsStore;
struct MacroActivity;
class UserPrompts;

// The dialogs' escapes: each "\t" becomes a tab and each "\p" CR LF, first occurrence first,
// until neither is left; a backslash has no other meaning.
QString expandSearchEscapes(QString text);

// History rules (10 entries, most recent first). Find: the text goes to the top unless an
// entry equals it exactly. Replace boxes: the same, but a text that is empty once trimmed is
// not added. Both return true when the list changed.
inline constexpr int SearchHistorySize = 10;
bool addToFindHistory(QStringList& history, const QString& text);
bool addToReplaceHistory(QStringList& history, const QString& text);

// The text a dialog opens with: the selection up to its first line break.
QString presetSearchText(const RichTextBox& text);

// The text the Replace button puts over the selection: with a regular expression, its first
// "\&" becomes the selected text.
QString replacementForSelection(const QString& replaceWith, bool regularExpression,
                                const QString& selected);

// "Bad regular expression: <reason> at position n." for a BadPattern outcome, in the words of
// the selected library (nullptr: English).
QString patternErrorText(const SearchOutcome& outcome, const LanguageStrings* strings);

// Command records: kind 7 (Replace All) and kind 10 (Find), and the request they hold.
CommandRecord replaceAllRecord(const SearchRequest& request);
CommandRecord findRecord(const SearchRequest& request);
SearchRequest requestFromRecord(const CommandRecord& record);

struct SearchCommandsContext {
    UserPrompts& prompts;
    const SettingsStore& settings; // General/Sound, read when a beep is due
    const MacroActivity& macros;   // while recording, searches are recorded; while playing, silent
    SearchRequest& lastSearch;
    LastCommand& lastCommand;
    const LanguageStrings* strings = nullptr; // nullptr: the English texts
    Progress* progress = nullptr;
};

class SearchCommands {
public:
    explicit SearchCommands(SearchCommandsContext context) : c_(context) {}

    // RecordCommand of the macro recorder: appends a copy of the last-command record.
    std::function<void()> recordCommand;

    // FindMatch with its messages ("Match not found.", a bad pattern). True when found.
    bool find(const SearchRequest& request, RichTextBox& text);
    // The Find dialog's search: recorded as kind 10 while recording (the last-command record
    // is kept), then it becomes LastSearch and is searched.
    bool findFromDialog(const SearchRequest& request, RichTextBox& text);
    // Find Next / Find Previous on LastSearch, whose direction changes for good. False when
    // there was no search yet (the caller opens the Find dialog).
    bool findAgain(bool down, RichTextBox& text);

    // The Replace All button: the last-command record gets kind 7, then replaceAll.
    SearchOutcome replaceAllFromDialog(const SearchRequest& request, RichTextBox* active,
                                       const std::vector<RichTextBox*>& all);
    // ReplaceAll: records the last command while a macro records, then replaces in `active`
    // or, for scope All documents, in every document of `all` in order.
    SearchOutcome replaceAll(const SearchRequest& request, RichTextBox* active,
                             const std::vector<RichTextBox*>& all);
    // Set when Esc stopped a replace-all; cleared when the next one starts.
    bool aborted() const { return abortMark_; }

    // Performs records of kinds 7 and 10 (Repeat and macro playback).
    void registerPerformers(CommandPerformers& performers, std::function<RichTextBox*()> activeText,
                            std::function<std::vector<RichTextBox*>()> allTexts);

private:
    QString text(text::Id id) const;
    void beep();
    void notFound();
    void reportFailure(const SearchOutcome& outcome);
    SearchOutcome replaceInEveryDocument(const SearchRequest& request,
                                         const std::vector<RichTextBox*>& all);
    // One document's Replace All with Esc watched for its length alone, and its memory
    // guarded: out of memory leaves the text and the selection as they were.
    SearchOutcome replaceAllWatched(const SearchRequest& request, RichTextBox& box);
    SearchOutcome replaceAllGuarded(const SearchRequest& request, RichTextBox& box);

    SearchCommandsContext c_;
    bool abortMark_ = false;
};

} // namespace zentrel
