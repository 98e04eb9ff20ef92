// The engine's cases as a typed suite, run on the in-memory control (core) and on the real
// QScintilla control (ui). Text and selection are written as pictures.
#pragma once

#include "base/progress.h"
#include "search/search_engine.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

namespace zentrel::test {

// Typed test bodies that run once for each box type a test file instantiates them with. The
// helpers build a SearchRequest, setPicture draws text and selection into the box, SearchEngine
// searches or replaces, and pictureOf reads the result back, so text and caret are compared in one
// string. In a picture "|" is the caret and square brackets enclose the selection. The replace
// tests also hang a ChangeCounter on the box, to tell one edit from many and no edit from one that
// was taken back.
inline SearchRequest plainRequest(const char* what, const char* with = "", bool down = true) {
    SearchRequest r;
    r.findWhat = QString::fromUtf8(what);
    r.replaceWith = QString::fromUtf8(with);
    r.down = down;
    return r;
}

// Starts from plainRequest, so options not set here keep the defaults of SearchRequest. The scope
// stands before the direction, which is why an upward row has to spell out ActiveDocument as well.
inline SearchRequest regexRequest(const char* what, const char* with = "",
                                  SearchScope scope = SearchScope::ActiveDocument,
                                  bool down = true) {
    SearchRequest r = plainRequest(what, with, down);
    r.regularExpression = true;
    r.scope = scope;
    return r;
}

// Changes its own copy and returns it, so a request with an extra option fits inside a table row.
// The parameter is a plain function pointer: a lambda passed here must not capture anything.
inline SearchRequest with(SearchRequest r, void (*change)(SearchRequest&)) {
    change(r);
    return r;
}

// Stops a replace-all at the n-th look at Esc.
struct CancelOnAsk : Progress {
    // The count starts at one: 1 cancels at the first look, 2 lets the first look pass and cancels
    // at the second.
    explicit CancelOnAsk(int n) : cancelAt(n) {}
    void show(int) override {}
    void clear() override {}
    // Counts first and compares afterwards, and the ">=" keeps the answer true at every later look
    // too. As resetCancel does nothing, a reset by the engine does not shift the n-th look.
    bool cancelRequested() override { return ++asked >= cancelAt; }
    void resetCancel() override {}
    int cancelAt;
    int asked = 0;
};

// Counts change events, not replaced matches: four matches replaced in one edit must count as 1.
struct ChangeCounter : RichTextBoxEvents {
    int changes = 0;
    void onChange(const TextChange&) override { ++changes; }
};

// Googletest builds a new fixture for each test, so no text carries over between tests. The rows
// of a table test do share one box, which is why each row begins with setPicture.
template <typename Box> class SearchEngineCases : public ::testing::Test {
protected:
    // Default-constructed, so a box type must allow that. The bodies write this->box because the
    // name sits in a base class that depends on the template parameter.
    Box box;
};

// Only declares the suite; the bodies below get their box type later, from the instantiation in a
// test file that includes this header.
TYPED_TEST_SUITE_P(SearchEngineCases);

TYPED_TEST_P(SearchEngineCases, FindNextStepsThroughMatchesWithoutWrapping) {
    // The matches lie at 0, 3 and 7, as the line end takes positions 5 and 6. From the caret at 0
    // the search starts at 1 and finds 3, then starts at 4 and finds 7, then starts at 8 and finds
    // nothing.
    setPicture(this->box, "|ab ab\r\nab");
    const SearchRequest r = plainRequest("ab");
    // A match right at the caret is skipped: the search starts one past the selection start.
    ASSERT_EQ(SearchEngine::findMatch(r, this->box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(this->box), "ab [ab]\r\nab");
    ASSERT_EQ(SearchEngine::findMatch(r, this->box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(this->box), "ab ab\r\n[ab]");
    EXPECT_EQ(SearchEngine::findMatch(r, this->box).status, SearchStatus::NotFound);
    // A failed search must leave the last match selected, neither jumping back to the match at 0
    // nor collapsing the selection.
    EXPECT_EQ(pictureOf(this->box), "ab ab\r\n[ab]");
}

TYPED_TEST_P(SearchEngineCases, FindPreviousReachesPositionZero) {
    // The caret at 7 cuts through the last "ab", at 6 to 8. An upward match has to end at or
    // before the caret, so the first hit is the one at 3 and the next the one at 0.
    setPicture(this->box, "ab ab a|b");
    const SearchRequest r = plainRequest("ab", "", false);
    ASSERT_EQ(SearchEngine::findMatch(r, this->box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(this->box), "ab [ab] ab");
    ASSERT_EQ(SearchEngine::findMatch(r, this->box).status, SearchStatus::Found);
    EXPECT_EQ(pictureOf(this->box), "[ab] ab ab");
    EXPECT_EQ(SearchEngine::findMatch(r, this->box).status, SearchStatus::NotFound);
}

TYPED_TEST_P(SearchEngineCases, FindCases) {
    // One search from the picture "before". Where the status is not Found, "after" repeats
    // "before", which pins down that a search without a result moves neither caret nor selection.
    struct Row {
        const char* name;
        const char* before;
        SearchRequest request;
        const char* after;
        SearchStatus status;
    };
    auto wholeWord = [](SearchRequest& r) { r.wholeWord = true; };
    // Some rows rest on positions. For "x*" in "|ab" an empty match at 0 would leave the caret
    // where it is, so the one at 1 is wanted. For "b?" upward from the end of "ab" the empty match
    // at 2 is passed over in favour of the "b" before it. With "bc" selected in "abcd", "c\w*"
    // would run on to "cd" but has to end with the selection, giving "c".
    const Row rows[] = {
        {"regex_anchor_only_at_line_start", "a|aa\r\naa", regexRequest("^a"), "aaa\r\n[a]a",
         SearchStatus::Found},
        {"regex_dollar_before_crlf", "|ab\r\ncb", regexRequest("b$"), "a[b]\r\ncb",
         SearchStatus::Found},
        {"regex_dot_stops_at_line_end", "|ab\r\ncd", regexRequest("b.*"), "a[b]\r\ncd",
         SearchStatus::Found},
        {"regex_case_insensitive_by_default", "|x ABC", regexRequest("abc"), "x [ABC]",
         SearchStatus::Found},
        {"regex_upward_last_before_caret", "a\r\na\r\na|",
         regexRequest("^a", "", SearchScope::ActiveDocument, false), "a\r\na\r\n[a]",
         SearchStatus::Found},
        {"regex_upward_match_ends_at_caret", "abc|d",
         regexRequest("c\\w*", "", SearchScope::ActiveDocument, false), "ab[c]d",
         SearchStatus::Found},
        {"regex_selection_bounds_the_match", "a[bc]d",
         regexRequest("c\\w*", "", SearchScope::SelectedText), "ab[c]d", SearchStatus::Found},
        {"regex_upward_passes_an_empty_match_at_the_caret", "ab|",
         regexRequest("b?", "", SearchScope::ActiveDocument, false), "a[b]", SearchStatus::Found},
        {"regex_empty_match_moves_on", "|ab", regexRequest("x*"), "a|b", SearchStatus::Found},
        {"regex_not_found", "|abc", regexRequest("z"), "|abc", SearchStatus::NotFound},
        {"regex_broken_pattern_reported", "|abc", regexRequest("a("), "|abc",
         SearchStatus::BadPattern},
        {"empty_request_refused", "|abc", regexRequest(""), "|abc", SearchStatus::EmptyRequest},
        {"plain_selected_text_stays_inside", "[ab] ab",
         with(plainRequest("ab"), [](SearchRequest& r) { r.scope = SearchScope::SelectedText; }),
         "[ab] ab", SearchStatus::NotFound},
        {"whole_word_edges_like_the_control", "|a.b a.", with(plainRequest("a."), wholeWord),
         "a.b [a.]", SearchStatus::Found},
        {"whole_word_upward_sees_the_next_character", "ab|c",
         with(plainRequest("ab", "", false), wholeWord), "ab|c", SearchStatus::NotFound},
        // Case folds for every letter, in every search.
        {"plain_folds_non_ascii_letters", "|x ČAJ", plainRequest("čaj"), "x [ČAJ]",
         SearchStatus::Found},
        {"plain_folds_accented_capitals", "|une ÉCOLE", plainRequest("école"), "une [ÉCOLE]",
         SearchStatus::Found},
        {"plain_upward_folds_too", "Čaj x|", plainRequest("čAJ", "", false), "[Čaj] x",
         SearchStatus::Found},
        {"regex_folds_non_ascii_letters", "|x Čaj", regexRequest("ČA."), "x [Čaj]",
         SearchStatus::Found},
        // A line end is one place for "$", never between its CR and LF.
        {"regex_dollar_moves_past_a_crlf_line_end", "a|\r\nb\r\nc", regexRequest("$"),
         "a\r\nb|\r\nc", SearchStatus::Found},
        {"regex_empty_line_in_crlf_text", "|a\r\n\r\nb", regexRequest("^$"), "a\r\n|\r\nb",
         SearchStatus::Found},
        // The selection bounds the match, the text beyond it still counts for anchors.
        {"regex_selection_anchor_sees_the_real_text", "foo [bar]baz",
         regexRequest("bar$", "", SearchScope::SelectedText), "foo [bar]baz",
         SearchStatus::NotFound},
        {"regex_selection_look_ahead_sees_the_real_text", "foo [bar]baz",
         regexRequest("bar(?=baz)", "", SearchScope::SelectedText), "foo [bar]baz",
         SearchStatus::Found},
        {"half_a_pair_refused", "|abc",
         with(plainRequest("a"), [](SearchRequest& q) { q.findWhat += QChar(0xDC00); }), "|abc",
         SearchStatus::BadText},
    };
    for (const Row& r : rows) {
        // Puts the row's name into each failure message; the checks below are EXPECTs, so one bad
        // row does not hide the rest.
        SCOPED_TRACE(r.name);
        setPicture(this->box, r.before);
        const SearchOutcome outcome = SearchEngine::findMatch(r.request, this->box);
        EXPECT_EQ(outcome.status, r.status);
        EXPECT_EQ(pictureOf(this->box), r.after);
        if (r.status == SearchStatus::BadPattern) {
            // The position counts in the pattern as typed.
            EXPECT_FALSE(outcome.error.isEmpty());
            // The pattern "a(" is two characters long and its error shows only at the end, where
            // the closing bracket is missing, hence 2. Another BadPattern row with a different
            // offset would need a column of its own for it.
            EXPECT_EQ(outcome.errorOffset, 2) << outcome.error.toStdString();
        }
    }
}

TYPED_TEST_P(SearchEngineCases, ReplaceAllCases) {
    // The count decides the other checks too: zero means NotFound and no change event, anything
    // else means Replaced and exactly one event.
    struct Row {
        const char* name;
        const char* before;
        SearchRequest request;
        const char* after; // picture after the replacement
        qsizetype count;
    };
    auto inSelection = [](SearchRequest& r) { r.scope = SearchScope::SelectedText; };
    // Word edges follow the kind of character on both sides, not blanks alone: in "a.b a." the
    // first "a." counts as a whole word although "b" follows, so the result is "Xb X" with 2
    // replacements.
    auto wholeWord = [](SearchRequest& r) { r.wholeWord = true; };
    auto matchCase = [](SearchRequest& r) { r.matchCase = true; };
    // A plain replace runs from the caret on, a regular expression over the whole document: the
    // same "ab ab| ab ab" gives 2 and 4. Anchors see the original text, so "^a" in "aaa" replaces
    // one letter and not each one that moves to the front. Empty matches count at every position,
    // the end included: "x*" in "ab" matches at 0, 1 and 2 and gives "-a-b-". With two case
    // escapes only the last one works; the earlier one stays as plain text.
    const Row rows[] = {
        {"plain_from_caret_on", "ab ab| ab ab", plainRequest("ab", "X"), "ab ab| X X", 2},
        {"regex_whole_document", "ab ab| ab ab", regexRequest("ab", "X"), "X X X| X", 4},
        {"plain_selection_only", "ab [ab ab] ab", with(plainRequest("ab", "X"), inSelection),
         "ab [X X] ab", 2},
        {"regex_selection_only", "ab [ab ab] ab",
         regexRequest("ab", "XY", SearchScope::SelectedText), "ab [XY XY] ab", 2},
        {"regex_selection_bounds_the_match", "a[bc]d",
         regexRequest("c\\w*", "X", SearchScope::SelectedText), "a[bX]d", 1},
        {"regex_anchor_not_at_each_cut", "|aaa", regexRequest("^a", "b"), "|baa", 1},
        {"regex_anchor_per_line", "|aa\r\naa", regexRequest("^a", "b"), "|ba\r\nba", 2},
        {"regex_dollar_before_crlf", "|ab\r\ncb", regexRequest("b$", "X"), "|aX\r\ncX", 2},
        {"regex_lone_lf_keeps_the_cr", "|a\r\nb", regexRequest("\\n", "X"), "|a\rXb", 1},
        {"upper_escape", "|ab cab", regexRequest("ab", "x\\Uy"), "|xABy cxABy", 2},
        {"last_escape_decides", "|ab", regexRequest("ab", "x\\U\\Ly"), "|x\\Uaby", 1},
        {"match_escape", "|ab", regexRequest("a.", "[\\&]"), "|[ab]", 1},
        {"proper_escape", "|hello world", regexRequest("\\w+", "\\C"), "|Hello World", 2},
        {"plain_ignores_escapes", "|ab", plainRequest("ab", "\\U"), "|\\U", 1},
        {"empty_matches_advance", "|ab", regexRequest("x*", "-"), "|-a-b-", 3},
        {"whole_word", "|ab abc ab", with(plainRequest("ab", "X"), wholeWord), "|X abc X", 2},
        {"whole_word_edges_like_the_control", "|a.b a.", with(plainRequest("a.", "X"), wholeWord),
         "|Xb X", 2},
        {"match_case", "|ab AB", with(plainRequest("ab", "X"), matchCase), "|X AB", 1},
        {"non_bmp_text_around",
         "|\xF0\x9F\x98\x80"
         "ab\xF0\x9F\x98\x80",
         plainRequest("ab", "xyz"), "|\xF0\x9F\x98\x80xyz\xF0\x9F\x98\x80", 1},
        {"nothing_found", "ab|c", regexRequest("z", "q"), "ab|c", 0},
        {"plain_folds_non_ascii_letters", "|čaj ČAJ Čaj", plainRequest("čaj", "X"), "|X X X", 3},
        {"regex_dollar_keeps_crlf_line_breaks", "|a\r\nb", regexRequest("$", "X"), "|aX\r\nbX", 2},
        {"regex_empty_lines_in_crlf_text", "|a\r\n\r\n\r\nb", regexRequest("^$", "X"),
         "|a\r\nX\r\nX\r\nb", 2},
        {"regex_selection_anchor_sees_the_real_text", "foo [bar]baz",
         regexRequest("bar$", "X", SearchScope::SelectedText), "foo [bar]baz", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setPicture(this->box, QString::fromUtf8(r.before));
        ChangeCounter counter;
        // Attached after setPicture, so that filling the box is not counted as a change.
        this->box.setEventHandler(&counter);
        const SearchOutcome outcome =
            SearchEngine::replaceAllInDocument(r.request, this->box, nullptr);
        // The counter dies with this round of the loop while the box lives on; left attached, the
        // next setPicture would call into a dead object.
        this->box.setEventHandler(nullptr);
        EXPECT_EQ(pictureOf(this->box), QString::fromUtf8(r.after));
        EXPECT_EQ(outcome.count, r.count);
        EXPECT_EQ(outcome.status, r.count ? SearchStatus::Replaced : SearchStatus::NotFound);
        EXPECT_EQ(counter.changes, r.count ? 1 : 0); // one edit, so one undo step
    }
}

TYPED_TEST_P(SearchEngineCases, EscLeavesTheDocumentUnchanged) {
    QString text;
    // 2000 matches are far more than the 256 after which the second look comes, so the cancel
    // falls in the middle of the work, with 1744 matches still to go.
    for (int i = 0; i < 2000; ++i)
        text += "ab ";
    this->box.setText(text);
    this->box.setSelStart(0);
    CancelOnAsk progress(2); // after the first 256 matches
    ChangeCounter counter;
    this->box.setEventHandler(&counter);
    const SearchOutcome outcome =
        SearchEngine::replaceAllInDocument(regexRequest("ab", "X"), this->box, &progress);
    this->box.setEventHandler(nullptr);
    EXPECT_EQ(outcome.status, SearchStatus::Cancelled);
    EXPECT_EQ(this->box.text(), text);
    // Equal text alone would also pass if the edit were made and then taken back; no event at all
    // shows that the box was never touched.
    EXPECT_EQ(counter.changes, 0);
}

// A regular expression over a line of hundreds of thousands of characters needs more than the
// matcher's default stack: it is found and replaced, never taken for "not found".
TYPED_TEST_P(SearchEngineCases, LongLinesAreMatchedWhole) {
    QString line;
    // 100000 rounds of two letters make one line of 200000 characters, and the group in the
    // patterns below repeats once for each of them.
    for (int i = 0; i < 100000; ++i)
        line += QStringLiteral("ab");
    this->box.setText("x\r\n" + line + "\r\ny");
    this->box.setSelStart(0);
    const SearchRequest find = regexRequest("^(?:a|b)*$");
    ASSERT_EQ(SearchEngine::findMatch(find, this->box).status, SearchStatus::Found);
    // The line starts at 3, after "x", CR and LF. The length checked next shows that "$" stopped
    // in front of the CR.
    EXPECT_EQ(this->box.selStart(), 3);
    EXPECT_EQ(this->box.selLength(), line.size());
    this->box.setSelStart(0);
    // This pattern captures its group, unlike the one above, so the matcher has a capture to keep
    // at each repetition. The count stays 1 because the lines "x" and "y" hold neither an "a" nor
    // a "b" and are not empty.
    const SearchOutcome replaced =
        SearchEngine::replaceAllInDocument(regexRequest("^(a|b)*$", "L"), this->box, nullptr);
    EXPECT_EQ(replaced.status, SearchStatus::Replaced);
    EXPECT_EQ(replaced.count, 1);
    EXPECT_EQ(this->box.text(), "x\r\nL\r\ny");
}

// A matcher that gives up (here held to one step by the pattern itself) is never taken for
// "no match": the search says so, and a replace-all changes nothing.
TYPED_TEST_P(SearchEngineCases, MatcherFailureIsReportedAndChangesNothing) {
    setPicture(this->box, "|abababab abc");
    // The text does hold a match, the "abc" at its end, so NotFound would be a wrong answer. Both
    // settings must stand at the very start of the pattern to be taken as such; NO_START_OPT keeps
    // the matcher from using shortcuts before it runs into the limit.
    const SearchRequest r = regexRequest("(*LIMIT_MATCH=1)(*NO_START_OPT)(a|b)*c", "X");
    const SearchOutcome find = SearchEngine::findMatch(r, this->box);
    EXPECT_EQ(find.status, SearchStatus::MatchFailed);
    EXPECT_FALSE(find.error.isEmpty());
    ChangeCounter counter;
    this->box.setEventHandler(&counter);
    const SearchOutcome replace = SearchEngine::replaceAllInDocument(r, this->box, nullptr);
    this->box.setEventHandler(nullptr);
    EXPECT_EQ(replace.status, SearchStatus::MatchFailed);
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(pictureOf(this->box), "|abababab abc");
}

// Each TYPED_TEST_P above must be named here, or googletest stops with an error at the start. This
// has to come after the bodies and before an instantiation.
REGISTER_TYPED_TEST_SUITE_P(SearchEngineCases, FindNextStepsThroughMatchesWithoutWrapping,
                            FindPreviousReachesPositionZero, FindCases, ReplaceAllCases,
                            EscLeavesTheDocumentUnchanged, LongLinesAreMatchedWhole,
                            MatcherFailureIsReportedAndChangesNothing);

} // namespace zentrel::test
