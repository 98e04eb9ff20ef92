// Finding and replacing, with text and selection written as pictures.
#include "app/progress.h"
#include "documents/textbox/memory_text_box.h"
#include "search/search_engine.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

SearchRequest plain(const char* what, bool down = true) {
    SearchRequest r;
    r.FindWhat = QString::fromUtf8(what);
    r.Down = down;
    return r;
}

SearchRequest regex(const char* what, const char* with = "",
                    SearchScope scope = SearchScope::ActiveDocument) {
    SearchRequest r;
    r.FindWhat = QString::fromUtf8(what);
    r.ReplaceWith = QString::fromUtf8(with);
    r.RegularExpression = true;
    r.Scope = scope;
    return r;
}

} // namespace

TEST(FindMatch, FindNextStepsThroughMatchesWithoutWrapping) {
    MemoryTextBox box;
    setPicture(box, "|ab ab\r\nab");
    const SearchRequest r = plain("ab");
    // A match right at the caret is skipped: the search starts one past the selection start.
    ASSERT_EQ(SearchEngine::FindMatch(r, box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(box), "ab [ab]\r\nab");
    ASSERT_EQ(SearchEngine::FindMatch(r, box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(box), "ab ab\r\n[ab]");
    EXPECT_EQ(SearchEngine::FindMatch(r, box).status, SearchStatus::NotFound);
    EXPECT_EQ(pictureOf(box), "ab ab\r\n[ab]");
}

TEST(FindMatch, FindPreviousReachesPositionZero) {
    MemoryTextBox box;
    setPicture(box, "ab ab a|b");
    const SearchRequest r = plain("ab", false);
    ASSERT_EQ(SearchEngine::FindMatch(r, box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(box), "ab [ab] ab");
    ASSERT_EQ(SearchEngine::FindMatch(r, box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(box), "[ab] ab ab");
    EXPECT_EQ(SearchEngine::FindMatch(r, box).status, SearchStatus::NotFound);
}

TEST(FindMatch, RegularExpressionsSeeRealContext) {
    struct Row {
        const char* name;
        const char* before;
        SearchRequest request;
        const char* after;
        SearchStatus status;
    };
    SearchRequest up = regex("^a");
    up.Down = false;
    const Row rows[] = {
        {"anchor_only_at_line_start", "a|aa\r\naa", regex("^a"), "aaa\r\n[a]a",
         SearchStatus::Found},
        {"case_insensitive_by_default", "|x ABC", regex("abc"), "x [ABC]", SearchStatus::Found},
        {"upward_last_before_caret", "a\r\na\r\na|", up, "a\r\na\r\n[a]", SearchStatus::Found},
        {"empty_match_moves_on", "|ab", regex("x*"), "a|b", SearchStatus::Found},
        {"not_found", "|abc", regex("z"), "|abc", SearchStatus::NotFound},
        {"broken_pattern_reported", "|abc", regex("a("), "|abc", SearchStatus::BadPattern},
        {"empty_request_refused", "|abc", regex(""), "|abc", SearchStatus::EmptyRequest},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, r.before);
        const SearchOutcome outcome = SearchEngine::FindMatch(r.request, box);
        EXPECT_EQ(outcome.status, r.status);
        EXPECT_EQ(pictureOf(box), r.after);
        if (r.status == SearchStatus::BadPattern) {
            EXPECT_TRUE(outcome.error.contains("position")) << outcome.error.toStdString();
        }
    }
}

TEST(ReplaceAll, ScopesEscapesAndCounts) {
    struct Row {
        const char* name;
        const char* before;
        SearchRequest request;
        const char* after; // text only
        qsizetype count;
    };
    SearchRequest plainFromCaret = plain("ab");
    plainFromCaret.ReplaceWith = "X";
    SearchRequest plainInSelection = plainFromCaret;
    plainInSelection.Scope = SearchScope::SelectedText;
    SearchRequest wholeWord = plainFromCaret;
    wholeWord.WholeWord = true;
    SearchRequest matchCase = plainFromCaret;
    matchCase.MatchCase = true;
    const Row rows[] = {
        {"plain_from_caret_on", "ab ab| ab ab", plainFromCaret, "ab ab X X", 2},
        {"regex_whole_document", "ab ab| ab ab", regex("ab", "X"), "X X X X", 4},
        {"plain_selection_only", "ab [ab ab] ab", plainInSelection, "ab X X ab", 2},
        {"regex_selection_only", "ab [ab ab] ab", regex("ab", "X", SearchScope::SelectedText),
         "ab X X ab", 2},
        {"anchor_not_at_each_cut", "|aaa", regex("^a", "b"), "baa", 1},
        {"anchor_per_line", "|aa\r\naa", regex("^a", "b"), "ba\r\nba", 2},
        {"upper_escape", "|ab cab", regex("ab", "x\\Uy"), "xABy cxABy", 2},
        {"last_escape_decides", "|ab", regex("ab", "x\\U\\Ly"), "x\\Uaby", 1},
        {"match_escape", "|ab", regex("a.", "[\\&]"), "[ab]", 1},
        {"proper_escape", "|hello world", regex("\\w+", "\\C"), "Hello World", 2},
        {"empty_matches_advance", "|ab", regex("x*", "-"), "-a-b-", 3},
        {"whole_word", "|ab abc ab", wholeWord, "X abc X", 2},
        {"match_case", "|ab AB", matchCase, "X AB", 1},
        {"nothing_found", "|abc", regex("z", "q"), "abc", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, r.before);
        int changes = 0;
        struct Counter : RichTextBoxEvents {
            int* n;
            void onChange(const TextChange&) override { ++*n; }
        } counter;
        counter.n = &changes;
        box.setEventHandler(&counter);
        const SearchOutcome outcome = SearchEngine::ReplaceAllInDocument(r.request, box, nullptr);
        EXPECT_EQ(box.text(), QString::fromUtf8(r.after));
        EXPECT_EQ(outcome.count, r.count);
        EXPECT_EQ(changes, r.count ? 1 : 0); // one edit, so one undo step
    }
}

TEST(ReplaceAll, EscLeavesTheDocumentUnchanged) {
    struct Cancelling : Progress {
        void show(int) override {}
        void clear() override {}
        bool cancelRequested() override { return ++asked > 1; }
        void resetCancel() override {}
        int asked = 0;
    } progress;
    MemoryTextBox box;
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += "ab ";
    box.setText(text);
    box.setSelStart(0);
    const SearchOutcome outcome =
        SearchEngine::ReplaceAllInDocument(regex("ab", "X"), box, &progress);
    EXPECT_EQ(outcome.status, SearchStatus::Cancelled);
    EXPECT_EQ(box.text(), text);
}
