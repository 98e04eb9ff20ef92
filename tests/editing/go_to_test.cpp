// Go To: where each kind puts the caret, the figures the dialog shows, and the number box's
// rules (what it takes as typed, when Go is enabled, how a relative target reads).
#include "editing/go_to.h"

#include "base/number_entry.h"
#include "documents/textbox/memory_text_box.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

using test::pictureOf;
using test::setPicture;

// entry is the text as typed. A leading sign makes it relative to the caret's present figure;
// without one it is absolute.
struct MoveRow {
    const char* name;
    GoToKind kind;
    const char* before; // text picture: "|" is the caret, "[..]" a selection
    const char* entry;
    const char* after;
};

TEST(GoTo, PutsTheCaretWhereTheBoxAsks) {
    // Targets out of range end at the nearest valid place: from position 2, "-9" asks for -7 and
    // gives the start. Relative moves add to the figure of the caret's own place, so "+1" from the
    // empty line in "a\r\n|\r\nb\r\nc" starts at paragraph 1 and lands on "b". "-0" is a relative
    // move of no lines and still goes to the line's start. For a selection the start counts:
    // "a[bc]def" with "+1" goes from 1 to 2 and leaves a bare caret.
    const MoveRow rows[] = {
        // The three kinds on "a" CR LF CR LF "b".
        {"paragraph 2 skips the empty line", GoToKind::Paragraph, "|a\r\n\r\nb", "2",
         "a\r\n\r\n|b"},
        {"line 99 is the start of the last line", GoToKind::Line, "|a\r\n\r\nb", "99",
         "a\r\n\r\n|b"},
        {"position 999 is the end", GoToKind::Position, "|a\r\n\r\nb", "999", "a\r\n\r\nb|"},
        // Lines.
        {"line 1 is the start of the text", GoToKind::Line, "ab\r\ncd|", "1", "|ab\r\ncd"},
        {"line 2", GoToKind::Line, "|ab\r\ncd\r\nef", "2", "ab\r\n|cd\r\nef"},
        {"+1 is the next line", GoToKind::Line, "a|b\r\ncd\r\nef", "+1", "ab\r\n|cd\r\nef"},
        {"-1 on the first line stays on it", GoToKind::Line, "a|b\r\ncd", "-1", "|ab\r\ncd"},
        {"-5 from the third line is the first", GoToKind::Line, "a\r\nb\r\n|c", "-5",
         "|a\r\nb\r\nc"},
        {"+1 from a line's end counts from the caret's own line", GoToKind::Line, "ab|\nc\nd", "+1",
         "ab\n|c\nd"},
        {"-0 is the start of the caret's line", GoToKind::Line, "a\r\nb|c", "-0", "a\r\n|bc"},
        {"lone CR and LF end lines too", GoToKind::Line, "|a\rb\nc", "3", "a\rb\n|c"},
        {"a text ending in a break has an empty last line", GoToKind::Line, "|a\r\n", "9",
         "a\r\n|"},
        {"surrounding spaces are ignored", GoToKind::Line, "|a\r\nb", "  2 ", "a\r\n|b"},
        // Paragraphs: lines that are not empty.
        {"paragraph 1 is the first line", GoToKind::Paragraph, "a\r\n\r\n|b", "1", "|a\r\n\r\nb"},
        {"beyond the last is the last", GoToKind::Paragraph, "|a\r\n\r\nb\r\nc", "50",
         "a\r\n\r\nb\r\n|c"},
        {"+1 from an empty line is the paragraph after it", GoToKind::Paragraph, "a\r\n|\r\nb\r\nc",
         "+1", "a\r\n\r\n|b\r\nc"},
        {"-1 from the third paragraph", GoToKind::Paragraph, "a\r\n\r\nb\r\n\r\nc|", "-1",
         "a\r\n\r\n|b\r\n\r\nc"},
        {"a text beginning with empty lines: paragraph 1 is its first text", GoToKind::Paragraph,
         "\r\n\r\nx|y", "1", "\r\n\r\n|xy"},
        {"a trailing break's empty line is no paragraph", GoToKind::Paragraph, "|a\r\nb\r\n", "3",
         "a\r\n|b\r\n"},
        {"an empty text has one paragraph at its start", GoToKind::Paragraph, "|", "2", "|"},
        {"lone CRs, LFs and letters of two and four bytes", GoToKind::Paragraph,
         "č\r\r𝄞|\n\nx\r\ry", "-1", "|č\r\r𝄞\n\nx\r\ry"},
        {"the third of them is after the wide letter", GoToKind::Paragraph, "|č\r\r𝄞\n\nx\r\ry",
         "3", "č\r\r𝄞\n\n|x\r\ry"},
        // Positions.
        {"position 5 is after the fifth character", GoToKind::Position, "|abcdefg", "5",
         "abcde|fg"},
        {"position -3 is the start", GoToKind::Position, "ab|c", "-9", "|abc"},
        {"+2 from the caret", GoToKind::Position, "a|bcdef", "+2", "abc|def"},
        {"inside a CR LF pair it goes before the pair", GoToKind::Position, "|ab\r\ncd", "3",
         "ab|\r\ncd"},
        {"a selection counts from its start", GoToKind::Position, "a[bc]def", "+1", "ab|cdef"},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(row.before));
        goTo(box, row.kind, QString::fromUtf8(row.entry));
        EXPECT_EQ(pictureOf(box), QString::fromUtf8(row.after));
    }
}

TEST(GoTo, LineMovesScrollTheViewByTheLineDistance) {
    MemoryTextBox box;
    setPicture(box, "a\r\nb\r\n|c\r\nd\r\ne");
    goTo(box, GoToKind::Line, u"5");
    EXPECT_EQ(box.firstVisibleLine(), 2);
    goTo(box, GoToKind::Line, u"1");
    EXPECT_EQ(box.firstVisibleLine(), 0) << "back up by four lines";
}

// Each GoToFigures is written as {current, total}, the caret's figure first.
struct FiguresRow {
    const char* name;
    const char* picture;
    GoToFigures line, paragraph, position;
};

TEST(GoTo, FiguresAreTheCaretsPlaceAndTheTotalOfEachKind) {
    // Lines and paragraphs count from one, positions from zero, being the number of units before
    // the caret. "a\r\n\r\nb" has 1 + 2 + 2 + 1 = 6 positions. In the last row the lone breaks
    // make five lines, three of them with text, and the wide letter counts as two, which gives 9.
    // Empty text and text made of empty lines still report one paragraph, so a total is never zero
    // there.
    const FiguresRow rows[] = {
        {"caret at the start", "|a\r\n\r\nb", {1, 3}, {1, 2}, {0, 6}},
        {"caret at the end of the first line", "a|\r\n\r\nb", {1, 3}, {1, 2}, {1, 6}},
        {"caret on the empty line belongs to the paragraph before",
         "a\r\n|\r\nb",
         {2, 3},
         {1, 2},
         {3, 6}},
        {"caret before b", "a\r\n\r\n|b", {3, 3}, {2, 2}, {5, 6}},
        {"caret at a line end before a lone LF", "ab|\ncd", {1, 2}, {1, 2}, {2, 5}},
        {"empty text", "|", {1, 1}, {1, 1}, {0, 0}},
        {"text of empty lines", "\r\n|\r\n", {2, 3}, {1, 1}, {2, 4}},
        {"lone CR and wide letters", "čć\r\r|𝄞\n\nx", {3, 5}, {2, 3}, {4, 9}},
    };
    for (const FiguresRow& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(row.picture));
        // All three kinds are asked on the same box without moving the caret, so a row describes
        // one caret place in three ways.
        const GoToFigures line = goToFigures(box, GoToKind::Line);
        const GoToFigures paragraph = goToFigures(box, GoToKind::Paragraph);
        const GoToFigures position = goToFigures(box, GoToKind::Position);
        EXPECT_EQ(line.current, row.line.current);
        EXPECT_EQ(line.total, row.line.total);
        EXPECT_EQ(paragraph.current, row.paragraph.current);
        EXPECT_EQ(paragraph.total, row.paragraph.total);
        EXPECT_EQ(position.current, row.position.current);
        EXPECT_EQ(position.total, row.position.total);
    }
}

TEST(GoTo, CurrentParagraphGoesBackToItsOwnStart) {
    // Go To with the current figure puts the caret at the start of the caret's paragraph.
    for (const char* picture : {"a\r\nb|c\r\n\r\nd", "a\r\n\r\nbc\r\n|\r\nd", "ab|"}) {
        SCOPED_TRACE(picture);
        MemoryTextBox box;
        setPicture(box, picture);
        // In the second picture the caret is on the empty line after "bc". Its paragraph is 2, so
        // going to 2 moves it up one line to the start of "bc", where the figure is again 2.
        const qsizetype current = goToFigures(box, GoToKind::Paragraph).current;
        // Taken before goTo, which moves the caret that this line is computed from.
        const int caretLine = box.lineFromChar(box.selStart());
        goTo(box, GoToKind::Paragraph, QString::number(current));
        EXPECT_LE(box.lineFromChar(box.selStart()), caretLine);
        EXPECT_EQ(goToFigures(box, GoToKind::Paragraph).current, current);
        // The first character of the caret's line must be the caret itself, so the move has ended
        // at a line's start and not somewhere within it.
        EXPECT_EQ(box.selStart(), box.lineIndex(box.lineFromChar(box.selStart())));
    }
}

TEST(GoTo, NumberBoxRules) {
    struct Row {
        const char* entry;
        bool allowed;
        qsizetype fromTen; // the target with 10 as the current value
    };
    // Reading stops at the first character that does not fit a number, so "12:3" is 12. Halves go
    // to the even neighbour: 2.5 gives 2, but 3.5 gives 4. A huge entry is held at 1e15 so that it
    // fits the result. "-12" from 10 gives -2: goToTarget does not limit its result to the text,
    // which is left to goTo. A sign alone, or "+0", yields the current value but is not allowed as
    // an entry.
    const Row rows[] = {
        {"5", true, 5},    {"+5", true, 15},
        {"-3", true, 7},   {"0", false, 0},
        {"-", false, 10},  {"+", false, 10},
        {"", false, 0},    {"+0", false, 10},
        {" 7 ", true, 7},  {"12:3", true, 12},
        {"-12", true, -2}, {"2.5", true, 2},
        {"3.5", true, 4},  {"1E999", true, qsizetype(1e15)},
        {"abc", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(goToAllowed(QString::fromUtf8(row.entry)), row.allowed);
        EXPECT_EQ(goToTarget(QString::fromUtf8(row.entry), 10), row.fromTen);
    }
    EXPECT_EQ(goToEntryLength(GoToKind::Line), 6);
    EXPECT_EQ(goToEntryLength(GoToKind::Paragraph), 6);
    EXPECT_EQ(goToEntryLength(GoToKind::Position), 7);
}

TEST(GoTo, KindsAreListedInTheDialogsOrder) {
    // The numbers are pinned because reordering the enumerators would compile without complaint
    // and change which kind a given index stands for.
    EXPECT_EQ(int(GoToKind::Line), 0);
    EXPECT_EQ(int(GoToKind::Paragraph), 1);
    EXPECT_EQ(int(GoToKind::Position), 2);
    // A null language gives the built-in English captions.
    EXPECT_EQ(uiText(nullptr, goToKindText(GoToKind::Line)), "Line");
    EXPECT_EQ(uiText(nullptr, goToKindText(GoToKind::Paragraph)), "Paragraph");
    EXPECT_EQ(uiText(nullptr, goToKindText(GoToKind::Position)), "Position");
}

TEST(NumberEntry, BoxesTakeDigitsAndTheThreeCharactersAfterThemBackspaceAndEnter) {
    // Goes through the whole ASCII range, so a character accepted by mistake fails as surely as a
    // digit refused.
    for (int key = 0; key < 128; ++key) {
        SCOPED_TRACE(key);
        // In ASCII the characters from '0' to '<' are the ten digits and then ':', ';' and '<'.
        // Codes 8 and 13 are Backspace and Enter, which arrive as characters too.
        const bool plain = (key >= '0' && key <= '<') || key == 8 || key == 13;
        EXPECT_EQ(numberBoxTakes(key), plain);
        // Allowing signs adds plus and minus and changes nothing else.
        EXPECT_EQ(numberBoxTakes(key, NumberSigns::Taken), plain || key == '+' || key == '-');
    }
    EXPECT_FALSE(numberBoxTakes(0x0661)) << "digits of other scripts are not taken";
}

} // namespace
} // namespace zentrel
