// The Ascii Code dialog's logic: entries over the ANSI code page, the opening code, the code
// box, Insert and the steps through the text.
#include "documents/code_page.h"
#include "documents/textbox/memory_text_box.h"
#include "support/text_picture.h"
#include "tools/character_codes.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

// Checks the dialog's logic without a window, on a text box held in memory. The free functions
// that turn codes into entries, characters and accepted keys are tested through tables of rows.
// The dialog object is tested by its effect on the box: a picture sets text and selection, a call
// changes them, and a second picture shows the result. In the stepping test each step starts from
// the selection the one before it left, so the order of its calls is part of the test.
TEST(AsciiCodes, EntriesNameTheControlCharactersAndShowThePage) {
    const CodePage& page = windows1250();
    struct Row {
        int code;
        const char* text;
    };
    const Row rows[] = {
        {8, "Backspace"}, {9, "Tab"}, {10, "LF"}, {12, "Page Break"}, {13, "CR"},
        {65, "A"},        {128, "€"}, {138, "Š"}, {233, "é"},         {255, "˙"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(asciiEntryText(r.code, page), QString::fromUtf8(r.text)) << r.code;
    EXPECT_EQ(asciiEntryText(233, codePage852()), QString::fromUtf8("Ú")) << "the page in use";
    EXPECT_EQ(asciiCharacter(13, page), "\r");
    // Codes run from 0 to 255, so 256 is the first one past the page and gives an empty string.
    EXPECT_EQ(asciiCharacter(256, page), QString());
}

TEST(AsciiCodes, OpeningCodeIsTheFirstSelectedCharacter) {
    struct Row {
        const char* name;
        const char* picture;
        int code;
    };
    // A caret gives 65 whatever stands beside it: in "ab|c" the next character would be 99. A
    // selected line break counts by its CR, and a character the page lacks, surrogate pairs
    // included, gives -1.
    const Row rows[] = {
        {"e_acute", "caf[é]", 233},       {"first_of_several", "[žaba]", 158},
        {"nothing_selected", "ab|c", 65}, {"line_break", "a[\r\n]b", 13},
        {"not_in_the_page", "[ж]", -1},   {"outside_the_basic_plane", "[\U0001F600]", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        EXPECT_EQ(AsciiCodeDialog(box, windows1250()).openingCode(), r.code);
    }
}

TEST(AsciiCodes, CodeBoxKeysAndValue) {
    for (int key = 0; key < 256; ++key) {
        // The range '0' to '<' is codes 48 to 60, so ":", ";" and "<" pass along with the ten
        // digits.
        const bool accepted = (key >= '0' && key <= '<') || key == 8 || key == 13;
        EXPECT_EQ(asciiCodeKeyAccepted(key), accepted) << key;
    }
    struct Row {
        const char* typed;
        int entry;
    };
    // Accepted characters that are not digits do not spoil the number, as in "12:" for 12; an
    // empty box means 0, and a value above 255 gives -1.
    const Row rows[] = {{"255", 255}, {"0", 0},  {"", 0},     {"256", -1},
                        {"12:", 12},  {" 7", 7}, {"99<", 99}, {"999", -1}};
    for (const Row& r : rows)
        EXPECT_EQ(asciiCodeFromBox(QString::fromUtf8(r.typed)), r.entry) << r.typed;
}

TEST(AsciiCodes, InsertReplacesTheSelectionWithOneCharacter) {
    MemoryTextBox box;
    AsciiCodeDialog ascii(box, windows1250());
    setPicture(box, "a[bc]d");
    ascii.insert(233);
    EXPECT_EQ(pictureOf(box), QString::fromUtf8("aé|d"));
    // The caret left at 2 by the first insert is where the CR goes, which moves it on to 3.
    ascii.insert(13);
    EXPECT_EQ(box.text(), QString::fromUtf8("aé\rd")) << "a single CR";
    EXPECT_EQ(box.selStart(), 3);
}

TEST(AsciiCodes, StepsForwardAndBackOneCharacterAtATime) {
    MemoryTextBox box;
    AsciiCodeDialog ascii(box, windows1250());
    setPicture(box, "|a\r\nč");
    // From a caret, the step passes the character right after it: "a" is skipped and the CR LF
    // pair is selected as one character, reported by its CR.
    auto step = ascii.stepForward();
    ASSERT_TRUE(step);
    EXPECT_EQ(pictureOf(box), "a[\r\n]č");
    EXPECT_EQ(step->code, 13);
    step = ascii.stepForward();
    ASSERT_TRUE(step);
    EXPECT_EQ(pictureOf(box), QString::fromUtf8("a\r\n[č]"));
    EXPECT_EQ(step->code, 232);
    step = ascii.stepForward();
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->stayed) << "the end: nothing selected, the code stays";
    EXPECT_EQ(pictureOf(box), QString::fromUtf8("a\r\nč|"));
    EXPECT_FALSE(ascii.stepForward()) << "at the very end: a beep, nothing changes";
    EXPECT_EQ(pictureOf(box), QString::fromUtf8("a\r\nč|"));

    // From the caret at the end, stepping back selects the character just before it, so č comes up
    // again before the line break.
    step = ascii.stepBack();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->code, 232);
    step = ascii.stepBack();
    ASSERT_TRUE(step);
    EXPECT_EQ(pictureOf(box), QString::fromUtf8("a[\r\n]č"));
    step = ascii.stepBack();
    ASSERT_TRUE(step);
    EXPECT_EQ(pictureOf(box), QString::fromUtf8("[a]\r\nč"));
    EXPECT_EQ(step->code, 97);
    EXPECT_FALSE(ascii.stepBack());
}
