// The search commands: messages and beeps, all-documents runs, LastSearch, the command
// records behind Repeat and macros, and the dialogs' text rules.
#include "base/language_strings.h"
#include "base/user_prompts.h"
#include "documents/textbox/memory_text_box.h"
#include "search/search_commands.h"
#include "search_engine_cases.h"

#include "commands/macro_activity.h"

#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <new>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// What the user saw and heard, in order: "beep" and "text|style".
struct PromptLog : UserPrompts {
    // Beeps and messages share one list so that a test can check their order as well as their
    // number.
    QStringList seen;
    int messageBox(const QString& text, int style) override {
        seen << text + "|" + QString::number(style);
        // Answers at once, so a test never waits for a user.
        return answer::Ok;
    }
    void beep() override { seen << "beep"; }
    QStringList askOpenFileNames(const OpenDialogRequest&) override { return {}; }
    QString askSaveFileName(const SaveDialogRequest&) override { return {}; }
};

class SearchCommandsTest : public ::testing::Test {
protected:
    PromptLog prompts;
    // General/Sound on: the beeps are part of what the messages show.
    SearchCommandsTest() { settings.set(keys::GeneralSound, true); }
    // The objects from here to lastCommand are handed to commands through its context, so they
    // must be declared above it. The constructor body runs after all members are built and may
    // therefore already use the settings.
    SettingsStore settings;
    MacroActivity macros;
    SearchRequest lastSearch;
    LastCommand lastCommand;
    // The two null pointers are the language library and the progress display: messages then come
    // in English and no Esc is watched. Tests that need either one build their own SearchCommands
    // over the same fixture objects.
    SearchCommands commands{SearchCommandsContext{prompts, settings, macros, lastSearch,
                                                  lastCommand, nullptr, nullptr}};
    MemoryTextBox box;
};

} // namespace

TEST(SearchEscapes, TabAndParagraphOnly) {
    struct Row {
        const char* name;
        const char* typed;
        const char* expanded;
    };
    // The rows are C++ literals, so each doubled backslash is one typed character. In the fourth
    // row the user types two backslashes and a t: the first backslash stays, the second joins the
    // t, and the result is a backslash followed by a tab.
    const Row rows[] = {
        {"tab", "a\\tb", "a\tb"},
        {"paragraph", "a\\pb", "a\r\nb"},
        {"several_of_each", "\\t\\p\\t\\p", "\t\r\n\t\r\n"},
        {"double_backslash_is_no_escape", "\\\\t", "\\\t"},
        {"other_escapes_stay", "\\n\\&\\U", "\\n\\&\\U"},
        {"lone_backslash_at_end", "a\\", "a\\"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(expandSearchEscapes(QString::fromUtf8(r.typed)), QString::fromUtf8(r.expanded));
    }
}

TEST(SearchHistory, ExactMatchesStayAndTheEleventhGoes) {
    // The return value tells whether the list changed. An exact repeat gives false and does not
    // even move to the front; a text that differs only in case is a new entry.
    QStringList history;
    EXPECT_TRUE(addToFindHistory(history, "abc"));
    EXPECT_FALSE(addToFindHistory(history, "abc"));
    EXPECT_TRUE(addToFindHistory(history, "ABC")); // case counts
    EXPECT_EQ(history, (QStringList{"ABC", "abc"}));
    // Two entries plus nine make eleven, one more than the list holds. The newest is at the front,
    // so "8" comes first and the entry at the back is dropped.
    for (int i = 0; i < 9; ++i)
        addToFindHistory(history, QString::number(i));
    ASSERT_EQ(history.size(), SearchHistorySize);
    EXPECT_EQ(history.first(), "8");
    EXPECT_EQ(history.last(), "ABC"); // "abc", the oldest, was pushed out

    QStringList replace;
    // Blank text is refused, but the test for blankness does not trim what is stored: " x " keeps
    // both its spaces.
    EXPECT_FALSE(addToReplaceHistory(replace, "  "));
    EXPECT_FALSE(addToReplaceHistory(replace, ""));
    EXPECT_TRUE(addToReplaceHistory(replace, " x "));
    EXPECT_EQ(replace, QStringList{" x "}); // kept as typed
    // The find history takes an empty text; the replace boxes do not.
    EXPECT_TRUE(addToFindHistory(history, ""));
}

TEST(SearchPreset, SelectionUpToItsFirstLineBreak) {
    struct Row {
        const char* name;
        const char* picture;
        const char* preset;
    };
    // In the pictures square brackets mark the selection and a bar marks the caret. If the
    // selection begins with a line break, the preset is empty, just as it is with no selection.
    const Row rows[] = {
        {"one_line", "x[abc]y", "abc"},
        {"cut_before_crlf", "[ab\r\ncd]", "ab"},
        {"cut_before_lone_lf", "[ab\ncd]", "ab"},
        {"break_first", "a[\r\ncd]", ""},
        {"no_selection", "ab|c", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, r.picture);
        EXPECT_EQ(presetSearchText(box), QString::fromUtf8(r.preset));
    }
}

TEST(SearchReplaceButton, MatchEscapeTakesTheSelectionWithRegularExpressionsOnly) {
    // Only the first match escape is filled in: with "ab" selected, the one between the angle
    // brackets becomes "ab" and the second stays as two plain characters. Without regular
    // expressions, even the first one stays.
    EXPECT_EQ(replacementForSelection("<\\&>\\&", true, "ab"), "<ab>\\&");
    EXPECT_EQ(replacementForSelection("<\\&>", false, "ab"), "<\\&>");
    EXPECT_EQ(replacementForSelection("x", true, "ab"), "x");
}

TEST(SearchRecords, KindsSevenAndTenHoldTheRequest) {
    // The texts hold a real tab and a real line break, because a record stores what is searched
    // for and not the escapes the user typed.
    SearchRequest r = regexRequest("a\tb", "c\r\nd", SearchScope::AllDocuments, false);
    r.matchCase = true;
    const CommandRecord replace = replaceAllRecord(r);
    EXPECT_EQ(replace.kind, 7);
    EXPECT_EQ(replace.text(1), "a\tb");
    EXPECT_EQ(replace.text(2), "c\r\nd");
    // Fields 3 to 6 hold the yes/no options as 1 or 0: regular expression and match case are on
    // here, whole word and down are off. Field 7 is the scope, with 2 for all documents, and field
    // 8 stays unset.
    EXPECT_EQ(replace.number(3), 1);
    EXPECT_EQ(replace.number(4), 1);
    EXPECT_EQ(replace.number(5), 0);
    EXPECT_EQ(replace.number(6), 0);
    EXPECT_EQ(replace.number(7), 2);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(replace.value(8)));
    const SearchRequest back = requestFromRecord(replace);
    EXPECT_EQ(back.findWhat, r.findWhat);
    EXPECT_EQ(back.replaceWith, r.replaceWith);
    EXPECT_TRUE(back.regularExpression && back.matchCase && !back.wholeWord && !back.down);
    EXPECT_EQ(back.scope, SearchScope::AllDocuments);

    const CommandRecord find = findRecord(r);
    EXPECT_EQ(find.kind, 10);
    // A find record has no use for the replacement, so it is stored empty although the request
    // carries one.
    EXPECT_EQ(find.text(2), "");
    // A stored record with a scope the program never writes searches the document.
    CommandRecord odd = find;
    odd.set(7, qint16(9));
    EXPECT_EQ(requestFromRecord(odd).scope, SearchScope::ActiveDocument);
}

TEST_F(SearchCommandsTest, MessagesFollowTheBeep) {
    struct Row {
        const char* name;
        bool sound;
        bool playing;
        SearchRequest request;
        // Chooses the call under test: replaceAll when true, find when false.
        bool replace;
        // The number after the bar is the message style. In these rows 64 goes with a plain
        // result, 48 with a request that cannot be searched for and 16 with a search that broke
        // off.
        QStringList seen;
    };
    // A playing macro silences only the result messages of Replace All, leaving its beep; a find
    // that fails still says so. In the matcher failure row the pattern sets its own match limit of
    // 1, and turning off the start optimisations keeps the matcher from noticing early that the
    // text has no "c", which would end in a plain "not found" instead of the error.
    const Row rows[] = {
        {"find_not_found", true, false, plainRequest("zz"), false, {"beep", "Match not found.|64"}},
        {"find_not_found_silent", false, false, plainRequest("zz"), false, {"Match not found.|64"}},
        {"find_not_found_while_playing",
         true,
         true,
         plainRequest("zz"),
         false,
         {"beep", "Match not found.|64"}},
        {"replace_count",
         true,
         false,
         plainRequest("ab", "x"),
         true,
         {"beep", "Replaced 2 occurance(s) of \"ab\"|64"}},
        {"replace_not_found",
         true,
         false,
         plainRequest("zz", "x"),
         true,
         {"beep", "Match not found.|64"}},
        {"replace_while_playing", true, true, plainRequest("ab", "x"), true, {"beep"}},
        {"replace_none_while_playing", true, true, plainRequest("zz", "x"), true, {"beep"}},
        {"bad_pattern_named",
         true,
         false,
         regexRequest("(", "x"),
         true,
         {"beep", "Bad regular expression: missing closing parenthesis at position 1.|48"}},
        {"empty_request_refused", true, false, plainRequest("", "x"), true, {"beep"}},
        {"half_a_pair_to_find_refused",
         true,
         false,
         with(plainRequest("a"), [](SearchRequest& q) { q.findWhat += QChar(0xD83D); }),
         false,
         {"beep",
          "The find text or the replacement holds half of a character (a lone surrogate) and "
          "cannot be searched for.|48"}},
        {"matcher_failure_reported",
         true,
         false,
         regexRequest("(*LIMIT_MATCH=1)(*NO_START_OPT)(a|b)*c", "x"),
         true,
         {"beep", "The search could not be completed, and nothing was changed: match limit "
                  "exceeded|16"}},
        {"half_a_pair_to_put_refused",
         true,
         false,
         with(plainRequest("ab", "x"), [](SearchRequest& q) { q.replaceWith += QChar(0xDE00); }),
         true,
         {"beep",
          "The find text or the replacement holds half of a character (a lone surrogate) and "
          "cannot be searched for.|48"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // All rows share one fixture, so the sound, the playing mark, the log and the text are set
        // again for each. Without that, a row would start from text an earlier one had already
        // replaced.
        settings.set(keys::GeneralSound, r.sound);
        macros.playing = r.playing;
        prompts.seen.clear();
        setPicture(box, "|ab ab");
        if (r.replace)
            commands.replaceAll(r.request, &box, {&box});
        else
            commands.find(r.request, box);
        EXPECT_EQ(prompts.seen, r.seen);
    }
}

TEST_F(SearchCommandsTest, MessagesComeFromTheSelectedLibrary) {
    // The count message is put together from pieces: start, number, middle, then the searched text
    // in quotes. Only the pieces set here are translated, so the matcher's own words, "missing
    // closing parenthesis", stay English inside the translated sentence.
    LanguageStrings library;
    library.set(text::MatchNotFound, "Nije pronađeno.");
    library.set(text::ReplacedCountStart, "Zamjena: ");
    library.set(text::ReplacedCountMiddle, " za ");
    library.set(text::BadPatternStart, "Loš izraz: ");
    library.set(text::BadPatternPosition, " na ");
    // A piece the library lacks keeps its English text.
    SearchCommands translated{SearchCommandsContext{prompts, settings, macros, lastSearch,
                                                    lastCommand, &library, nullptr}};
    setPicture(box, "|ab ab");
    translated.find(plainRequest("zz"), box);
    translated.replaceAll(plainRequest("ab", "x"), &box, {&box});
    // The position is that of the place where the pattern broke off: 2 for "a(", against 1 for "("
    // alone.
    translated.replaceAll(regexRequest("a(", "x"), &box, {&box});
    EXPECT_EQ(prompts.seen,
              (QStringList{"beep", "Nije pronađeno.|64", "beep", "Zamjena: 2 za \"ab\"|64", "beep",
                           "Loš izraz: missing closing parenthesis na 2.|48"}));
}

TEST_F(SearchCommandsTest, AllDocumentsWithoutMessagesAndOneBeep) {
    MemoryTextBox a, b, c;
    // The caret stands behind the only match, so this document has nothing left to replace even
    // though it contains the text.
    setPicture(a, "ab|");
    setPicture(b, "xx");
    setPicture(c, "ab ab");
    const SearchRequest all = with(plainRequest("ab", "X"),
                                   [](SearchRequest& r) { r.scope = SearchScope::AllDocuments; });
    const SearchOutcome outcome = commands.replaceAll(all, &b, {&a, &b, &c});
    // Plain replacing starts at each document's own selection start.
    EXPECT_EQ(a.text(), "ab");
    EXPECT_EQ(c.text(), "X X");
    // The count is the sum over the documents: none from the first two and two from the third.
    EXPECT_EQ(outcome.count, 2);
    // A single document would have shown a count message here; a run over all documents that
    // succeeds ends with one beep and no text.
    EXPECT_EQ(prompts.seen, QStringList{"beep"});
}

TEST_F(SearchCommandsTest, EscStopsAllDocumentsAtTheCurrentOne) {
    // 3000 characters, long enough for the search to look at Esc more than once within this one
    // document.
    QString many;
    for (int i = 0; i < 1000; ++i)
        many += "ab ";
    MemoryTextBox a, b, c;
    setPicture(a, "|ab");
    b.setText(many);
    setPicture(c, "|ab");
    // The first document is asked once, the second is stopped at its second look at Esc.
    CancelOnAsk progress(3);
    SearchCommands cancelling{SearchCommandsContext{prompts, settings, macros, lastSearch,
                                                    lastCommand, nullptr, &progress}};
    const SearchRequest all = with(regexRequest("ab", "X"),
                                   [](SearchRequest& r) { r.scope = SearchScope::AllDocuments; });
    // The request to stop comes on the third question: one is used up by the first document and
    // the next two fall inside the second. A document is changed whole or not at all, so stopping
    // there leaves all of its text as it was.
    EXPECT_EQ(cancelling.replaceAll(all, &a, {&a, &b, &c}).status, SearchStatus::Cancelled);
    EXPECT_TRUE(cancelling.aborted());
    EXPECT_EQ(a.text(), "X");            // done before the Esc
    EXPECT_EQ(b.text(), many);           // the current one is untouched
    EXPECT_EQ(c.text(), "ab");           // skipped
    EXPECT_TRUE(prompts.seen.isEmpty()); // no completion beep after an Esc

    // The next run starts with a clear abort mark and a forgotten Esc.
    progress.cancelAt = 1000000;
    // The first document no longer holds a match, so the result comes from the other two. That the
    // run gets this far shows that the earlier stop left nothing behind in the commands object.
    EXPECT_EQ(cancelling.replaceAll(all, &a, {&a, &b, &c}).status, SearchStatus::Replaced);
    EXPECT_FALSE(cancelling.aborted());
    EXPECT_EQ(c.text(), "X");
    EXPECT_EQ(prompts.seen, QStringList{"beep"});
}

namespace {

// Whether Esc is being watched (the program then takes no other input), and whether a message
// came while it was: that message could not be answered.
struct WatchLog : Progress {
    // resetCancel() starts the watch and clear() ends it, so a run has to call clear() before it
    // shows a message and on each path by which it returns.
    bool watching = false;
    void show(int) override {}
    void clear() override { watching = false; }
    bool cancelRequested() override { return false; }
    void resetCancel() override { watching = true; }
};

struct PromptsBesideTheWatch : PromptLog {
    // Has to be set before the first message, because messageBox reads through it without a check.
    const WatchLog* watch = nullptr;
    int messagesWhileWatched = 0;
    int messageBox(const QString& text, int style) override {
        // Counts first and then passes the message on, so that the ordinary log is still filled.
        messagesWhileWatched += watch->watching ? 1 : 0;
        return PromptLog::messageBox(text, style);
    }
};

} // namespace

TEST_F(SearchCommandsTest, EveryWayOutOfReplaceAllEndsTheWatchOnEsc) {
    // Takes the request by value, so the scope is changed in a copy.
    auto everywhere = [](SearchRequest r) {
        r.scope = SearchScope::AllDocuments;
        return r;
    };
    struct Way {
        const char* name;
        SearchRequest request;
        // When false, the active document is passed as null while the list still holds the text
        // box: this is the way out for having no active document.
        bool withDocument;
        // Whether exactly one message is expected; a beep does not count.
        bool message;
    };
    const Way ways[] = {
        {"bad_regular_expression", regexRequest("(", "x"), true, true},
        {"nothing_to_find", plainRequest("", "x"), true, false}, // a beep alone
        {"no_document", plainRequest("ab", "x"), false, false},
        {"not_found", plainRequest("zz", "x"), true, true},
        {"replaced", plainRequest("ab", "x"), true, true},
        {"bad_expression_in_every_document", everywhere(regexRequest("(", "x")), true, true},
        {"every_document", everywhere(plainRequest("ab", "x")), true, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // New for each way out, so a watch left on by one cannot make the next fail.
        WatchLog watch;
        PromptsBesideTheWatch seen;
        seen.watch = &watch;
        SearchCommands watched{SearchCommandsContext{seen, settings, macros, lastSearch,
                                                     lastCommand, nullptr, &watch}};
        MemoryTextBox text;
        setPicture(text, "|ab ab");
        watched.replaceAll(way.request, way.withDocument ? &text : nullptr, {&text});
        EXPECT_FALSE(watch.watching);
        EXPECT_EQ(seen.messagesWhileWatched, 0);
        // Messages are logged with a bar between text and style and beeps without one, so
        // filtering on the bar leaves the messages alone.
        EXPECT_EQ(seen.seen.filter("|").size(), way.message ? 1 : 0)
            << seen.seen.join(" / ").toStdString();
    }
}

// A control that cannot take the new text: the allocation fails as the text is set.
class FullTextBox : public MemoryTextBox {
public:
    // Both calls that write a replacement fail, so the test holds whichever of them Replace All
    // uses. setPicture goes through neither, which is why the box can still be filled.
    void setSelText(const QString&) override { throw std::bad_alloc(); }
    void replaceUtf8(qsizetype, qsizetype, QByteArrayView) override { throw std::bad_alloc(); }
};

// Replace All that runs out of memory ends nothing: the document stays as it was, the
// redraw is back on, and the standard failure message says why.
TEST_F(SearchCommandsTest, OutOfMemoryLeavesTheDocumentAndSaysSo) {
    FullTextBox full;
    setPicture(full, "|ab ab");
    MemoryTextBox other;
    setPicture(other, "|ab");
    const SearchOutcome outcome = commands.replaceAll(plainRequest("ab", "x"), &full, {&full});
    EXPECT_EQ(outcome.status, SearchStatus::OutOfMemory);
    // The caret is compared as well as the text: a failed run must put back the selection too.
    EXPECT_EQ(pictureOf(full), "|ab ab");
    // Drawing is switched off during a replacement, and an exception must not skip switching it on
    // again, or the control would stay frozen.
    EXPECT_TRUE(full.redraw());
    EXPECT_EQ(prompts.seen,
              (QStringList{"beep", "Can't complete this operation\r\nThere is not enough memory "
                                   "for this.|16"}));

    // Over every document: the ones done before keep their replacements, none after is begun.
    prompts.seen.clear();
    MemoryTextBox after;
    setPicture(after, "|ab");
    const SearchRequest all = with(plainRequest("ab", "X"),
                                   [](SearchRequest& r) { r.scope = SearchScope::AllDocuments; });
    // The box that fails stands in the middle, so one call shows both sides: the document before
    // it is already changed and the one after it is never reached.
    EXPECT_EQ(commands.replaceAll(all, &other, {&other, &full, &after}).status,
              SearchStatus::OutOfMemory);
    EXPECT_EQ(other.text(), "X");
    EXPECT_EQ(after.text(), "ab");
    // A beep and the failure message: unlike a success, a failure over all documents is put into
    // words.
    EXPECT_EQ(prompts.seen.size(), 2);
}

TEST_F(SearchCommandsTest, FindNextAndPreviousReuseTheFindDialogSearch) {
    EXPECT_FALSE(commands.findAgain(true, box)); // no search yet: the caller opens Find
    // The text is "ab ab ab ab" with the caret at 7, inside the third match. Searching up takes
    // only a match that lies wholly before the caret, so it skips the one at 6 and selects the one
    // at 3.
    setPicture(box, "ab ab a|b ab");
    SearchRequest up = plainRequest("ab", "", false);
    up.matchCase = true;
    ASSERT_TRUE(commands.findFromDialog(up, box));
    EXPECT_EQ(pictureOf(box), "ab [ab] ab ab");
    // A search of the Replace dialog does not become LastSearch.
    commands.find(plainRequest("zz"), box);
    prompts.seen.clear();
    EXPECT_TRUE(commands.findAgain(true, box));
    EXPECT_EQ(pictureOf(box), "ab ab [ab] ab");
    // Searching again stores the direction it used, while the other options of the dialog's
    // search, such as match case, are kept.
    EXPECT_TRUE(lastSearch.down);
    EXPECT_TRUE(lastSearch.matchCase);
    EXPECT_TRUE(commands.findAgain(false, box));
    EXPECT_EQ(pictureOf(box), "ab [ab] ab ab");
    EXPECT_FALSE(lastSearch.down);
    EXPECT_TRUE(prompts.seen.isEmpty());
}

TEST_F(SearchCommandsTest, RecordingFindKeepsTheRepeatCommand) {
    // Stands for an earlier command that Repeat should still perform after a find.
    CommandRecord before;
    before.kind = 3;
    lastCommand.set(before);
    std::vector<CommandRecord> recorded;
    // The callback reads the record out of lastCommand, so a recorded find has to place its own
    // record there for the length of the call and put the former one back afterwards.
    commands.recordCommand = [&] { recorded.push_back(lastCommand.record()); };
    setPicture(box, "|ab");

    commands.findFromDialog(plainRequest("ab"), box);
    EXPECT_TRUE(recorded.empty()); // not recording

    macros.recording = true;
    commands.findFromDialog(plainRequest("ab"), box);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, 10);
    EXPECT_EQ(lastCommand.record(), before);

    commands.replaceAllFromDialog(plainRequest("ab", "X"), &box, {&box});
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].kind, 7);
    // Replace All can be repeated, so its record stays in lastCommand once the recording has taken
    // it.
    EXPECT_EQ(lastCommand.record().kind, 7);
}

TEST_F(SearchCommandsTest, RepeatPerformsTheLastReplaceAll) {
    CommandPerformers performers;
    MemoryTextBox other;
    // Both functions are called when a command is performed, not now, so Repeat works on the
    // document that is active at that moment.
    commands.registerPerformers(
        performers, [&] { return &other; }, [&] { return std::vector<RichTextBox*>{&other}; });
    setPicture(box, "|ab");
    // The replacement escape puts the match in upper case, so "ab" becomes "AB".
    commands.replaceAllFromDialog(regexRequest("a(b)?", "\\U"), &box, {&box});
    EXPECT_EQ(box.text(), "AB");

    setPicture(other, "|ab cab");
    // The record alone carries the request. It was made on one box and is performed on another,
    // where "ab cab" becomes "AB cAB": the "c" is outside the match and stays small.
    ASSERT_TRUE(performers.perform(lastCommand.record()));
    EXPECT_EQ(other.text(), "AB cAB");
}
