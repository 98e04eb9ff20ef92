// Go To and the position text on the real text control, with CR LF pairs, lone breaks and
// characters outside the BMP, where its positions and line index are what count.
#include "documents/document_properties.h"
#include "documents/ui/scintilla_text_box.h"
#include "editing/go_to.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

using test::pictureOf;
using test::setPicture;

TEST(GoToOnTheControl, MovesAndFiguresAsInMemory) {
    struct Row {
        GoToKind kind;
        const char* before;
        const char* entry;
        const char* after;
    };
    // Positions count UTF-16 units. In "ab\r\ncd" position 3 falls between CR and LF, so the caret
    // goes to 2, before the pair. Position 1 in the row with a single wide character and "x" falls
    // inside its surrogate pair and goes back to 0.
    const Row rows[] = {
        {GoToKind::Paragraph, "|a\r\n\r\nb", "2", "a\r\n\r\n|b"},
        {GoToKind::Line, "|a\r\n\r\nb", "99", "a\r\n\r\n|b"},
        {GoToKind::Position, "|a\r\n\r\nb", "999", "a\r\n\r\nb|"},
        {GoToKind::Line, "ab|\nc\nd", "+1", "ab\n|c\nd"},
        {GoToKind::Position, "|ab\r\ncd", "3", "ab|\r\ncd"},
        {GoToKind::Position, "|\xF0\x9F\x98\x80x", "1", "|\xF0\x9F\x98\x80x"},
        {GoToKind::Paragraph, "\xC4\x8D\r\n\r\n\xF0\x9F\x98\x80|\r\nz", "-1",
         "|\xC4\x8D\r\n\r\n\xF0\x9F\x98\x80\r\nz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before);
        ScintillaTextBox box;
        setPicture(box, QString::fromUtf8(row.before));
        goTo(box, row.kind, QString::fromUtf8(row.entry));
        EXPECT_EQ(pictureOf(box), QString::fromUtf8(row.after));
    }
    ScintillaTextBox box;
    // The caret stands on the empty second line, which is no paragraph of its own and counts with
    // the "a" before it: 1 of 2. The position total is 1 + 2 + 2 + 1 + 2 = 8, the last character
    // taking two units.
    setPicture(box, "a\r\n|\r\nb\xF0\x9F\x98\x80");
    const GoToFigures paragraphs = goToFigures(box, GoToKind::Paragraph);
    EXPECT_EQ(paragraphs.current, 1);
    EXPECT_EQ(paragraphs.total, 2);
    EXPECT_EQ(goToFigures(box, GoToKind::Position).total, 8);
}

TEST(GoToOnTheControl, PositionTextOfTheCaret) {
    ScintillaTextBox box;
    setPicture(box, "x\r\nab|");
    // The three figures count from one: the caret at offset 5 shows as Pos 6, and two characters
    // into its line as Col 3.
    EXPECT_EQ(cursorPositionText(cursorPosition(box, box.selStart()), nullptr),
              "Ln 2, Col 3, Pos 6");
    // A caret just before a lone LF still belongs to the line that the LF ends.
    setPicture(box, "xy|\nab");
    EXPECT_EQ(cursorPositionText(cursorPosition(box, box.selStart()), nullptr),
              "Ln 1, Col 3, Pos 3");
}

} // namespace
} // namespace zentrel
