// Compare: sizes and contents by position, the dialog's Ok and Next with their messages and
// selections, and the caption a document is chosen by.
#include "documents/textbox/memory_text_box.h"
#include "support/text_picture.h"
#include "text_check_prompts.h"
#include "tools/compare_texts.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// Builds long texts for the compare tests, which run on two levels. The CompareTexts cases call
// the comparison directly and check its result: equal size or not, kind of content match, and a
// position in each text. The CompareCommandTest cases drive Ok and Next through a fixture and
// check what a user would notice: recorded prompts, the selections in both boxes, whether Next
// stays enabled and where the focus goes. Ok starts a comparison and Next goes on from the
// difference found last, so their order within a test matters.
QString longText(qsizetype length, qsizetype differentAt, QChar different) {
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(char16_t(u'a' + i % 26));
    // A negative position leaves the plain run of letters. Otherwise one character is replaced:
    // index 10000 holds "q" (10000 % 26 is 16), so a "#" there is sure to differ from the plain
    // text.
    if (differentAt >= 0)
        text[differentAt] = different;
    return text;
}

} // namespace

TEST(CompareTexts, SizeContentAndFirstDifference) {
    using C = CompareContent;
    struct Row {
        const char* name;
        const char* a;
        const char* b;
        bool matchCase;
        bool sizeEqual;
        C content;
        qsizetype position;
    };
    // A position is given just for NotEqual and is -1 otherwise, also when one text is the
    // beginning of the other. The pair "ABc" and "abd" differs at 0 when case counts and at 2 when
    // it does not. Line breaks are compared character by character, so CR against LF differs at 1.
    const Row rows[] = {
        {"equal", "abc", "abc", true, true, C::Equal, -1},
        {"longer_second", "abc", "abcde", true, false, C::EqualToShorterEnd, -1},
        {"one_character_differs", "abXd", "abYd", true, true, C::NotEqual, 2},
        {"case_ignored", "ABc", "abd", false, true, C::NotEqual, 2},
        {"case_counts", "ABc", "abd", true, true, C::NotEqual, 0},
        {"case_ignored_beyond_ascii", "ČaŠ", "čaš", false, true, C::Equal, -1},
        {"empty_with_text", "", "x", true, false, C::EqualToShorterEnd, -1},
        {"both_empty", "", "", true, true, C::Equal, -1},
        {"line_breaks_count", "a\r\nb", "a\nb", true, false, C::NotEqual, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox a(QString::fromUtf8(r.a));
        MemoryTextBox b(QString::fromUtf8(r.b));
        const CompareResult result = compareTexts(a, b, r.matchCase, CompareScope::WholeTexts);
        EXPECT_EQ(result.sizeEqual, r.sizeEqual);
        EXPECT_EQ(result.content, r.content);
        EXPECT_EQ(result.positionA, r.position);
        EXPECT_EQ(result.positionB, r.position);
    }
}

TEST(CompareTexts, DifferencesPastTheFirstChunkAndInSelections) {
    MemoryTextBox a(longText(12000, 10000, u'#'));
    MemoryTextBox b(longText(12000, -1, u'#'));
    const CompareResult result = compareTexts(a, b, true, CompareScope::WholeTexts);
    EXPECT_EQ(result, (CompareResult{true, CompareContent::NotEqual, 10000, 10000}));
    // A difference right at a chunk's last and next character.
    const MemoryTextBox plain(longText(3 * CompareChunk, -1, u'#'));
    // These are the last character of the first chunk, the first of the second and the first of
    // the third, where a wrong chunk border would skip a character or shift the position.
    for (qsizetype at : {CompareChunk - 1, CompareChunk, 2 * CompareChunk}) {
        const MemoryTextBox c(longText(3 * CompareChunk, at, u'#'));
        EXPECT_EQ(compareTexts(c, plain, true, CompareScope::WholeTexts).positionA, at);
    }

    // Positions are counted from the start of each whole text, not of its selection: the third
    // selected character differs, which is 2 + 2 = 4 in the first text and 0 + 2 = 2 in the
    // second.
    setPicture(a, "xx[abc]");
    setPicture(b, "[abd]yy");
    EXPECT_EQ(compareTexts(a, b, true, CompareScope::Selections),
              (CompareResult{true, CompareContent::NotEqual, 4, 2}));
}

TEST(CompareTexts, TheLaterOfTwoEqualCaptionsIsTaken) {
    const QStringList captions = {"a.txt", "Document:2", "a.txt"};
    EXPECT_EQ(documentIndexForCaption(captions, "a.txt"), 2);
    EXPECT_EQ(documentIndexForCaption(captions, "Document:2"), 1);
    EXPECT_EQ(documentIndexForCaption(captions, "b.txt"), -1);
}

// Each test gets a fresh command, two empty boxes and a prompt log. The log and the sound flag are
// declared before the command because its initializer uses them, and members are initialized in
// the order of declaration.
class CompareCommandTest : public ::testing::Test {
protected:
    PromptLog prompts;
    bool sound = true;
    CompareCommand compare{CheckPrompts{prompts, sound, nullptr}};
    MemoryTextBox a, b;
    // The parameters come in the opposite order to the last two fields of the request, so
    // request(true) means selected text with case still counting.
    CompareRequest request(bool selectedText = false, bool matchCase = true) {
        return {&a, "first.txt", &b, "second.txt", matchCase, selectedText};
    }
};

TEST_F(CompareCommandTest, OkSelectsTheDifferenceAndNextStepsOn) {
    setPicture(a, "|aXbXc");
    setPicture(b, "|aYbYc");
    CompareStep step = compare.ok(request());
    EXPECT_TRUE(step.nextEnabled);
    EXPECT_EQ(pictureOf(a), "a[X]bXc");
    EXPECT_EQ(pictureOf(b), "a[Y]bYc");
    EXPECT_EQ(prompts.seen, QStringList{"Size: Equal\r\nContent: Not Equal|16"});

    // Emptied so that the last check of this test covers the calls of Next alone.
    prompts.seen.clear();
    step = compare.next(request());
    EXPECT_TRUE(step.nextEnabled);
    EXPECT_EQ(pictureOf(a), "aXb[X]c");
    EXPECT_EQ(pictureOf(b), "aYb[Y]c");
    // Nothing differs after index 3, so each box keeps the start of its last selection as a caret
    // and Next is switched off.
    step = compare.next(request());
    EXPECT_FALSE(step.nextEnabled);
    EXPECT_EQ(pictureOf(a), "aXb|Xc") << "no more differences: the selections collapse";
    EXPECT_EQ(pictureOf(b), "aYb|Yc");
    EXPECT_TRUE(prompts.seen.isEmpty()) << "Next shows no message";
}

TEST_F(CompareCommandTest, OkResultMessages) {
    struct Row {
        const char* name;
        const char* a;
        const char* b;
        const char* message;
        bool next;
    };
    // Next is offered just for a real difference; a text that is merely longer gives it nothing to
    // step to.
    const Row rows[] = {
        {"equal", "abc", "abc", "Size: Equal\r\nContent: Equal|16", false},
        {"shorter", "abc", "abcde",
         "Size: Not equal\r\nContent: Equal up to the end of smaller text.|16", false},
        {"different", "abXd", "abYd", "Size: Equal\r\nContent: Not Equal|16", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        prompts.seen.clear();
        a.setText(QString::fromUtf8(r.a));
        b.setText(QString::fromUtf8(r.b));
        EXPECT_EQ(compare.ok(request()).nextEnabled, r.next);
        EXPECT_EQ(prompts.seen, QStringList{QString::fromUtf8(r.message)});
    }
    // The boxes still hold the last row, the one with a difference at index 2.
    EXPECT_EQ(pictureOf(a), "ab[X]d");
    EXPECT_EQ(pictureOf(b), "ab[Y]d");
}

TEST_F(CompareCommandTest, LongTextsAreSelectedAtTheirDifference) {
    a.setText(longText(12000, 10000, u'#'));
    b.setText(longText(12000, -1, u'#'));
    EXPECT_TRUE(compare.ok(request()).nextEnabled);
    EXPECT_EQ(a.selStart(), 10000);
    EXPECT_EQ(a.selLength(), 1);
    EXPECT_EQ(b.selStart(), 10000);
    EXPECT_EQ(b.selLength(), 1);
}

TEST_F(CompareCommandTest, RefusalsAndTheirFocus) {
    a.setText("abc");
    b.setText("abd");
    CompareRequest same = request();
    // The second box is still another object with other text, so equal captions are enough for the
    // refusal.
    same.withCaption = same.compareCaption;
    CompareStep step = compare.ok(same);
    EXPECT_TRUE(step.focusWithList);
    EXPECT_EQ(prompts.seen, (QStringList{"beep", "Can't compare [first.txt] with itself.|16"}));

    prompts.seen.clear();
    CompareRequest nothingChosen = request();
    // With no second document, Ok and Next each beep without a message and send the focus to the
    // list.
    nothingChosen.with = nullptr;
    nothingChosen.withCaption.clear();
    EXPECT_TRUE(compare.ok(nothingChosen).focusWithList);
    EXPECT_TRUE(compare.next(nothingChosen).focusWithList);
    EXPECT_EQ(prompts.seen, (QStringList{"beep", "beep"}));

    prompts.seen.clear();
    setPicture(a, "[ab]c");
    // A caret is an empty selection, and one box without selected text is enough to refuse.
    setPicture(b, "ab|d");
    step = compare.ok(request(true));
    EXPECT_FALSE(step.nextEnabled);
    EXPECT_EQ(prompts.seen,
              (QStringList{"beep", "There is no Selected Text in one (or both) document(s).|16"}));
    EXPECT_EQ(pictureOf(a), "[ab]c") << "nothing compared, nothing selected";
}

// Selecting a difference at a CR takes in its LF too, which moves the selection start when the
// LF itself differs; Next goes on after the difference found, so the two texts stay aligned.
TEST_F(CompareCommandTest, NextAfterALineBreakDifferenceStaysAligned) {
    // Both texts have five characters and differ at indexes 1, 2 and 4. The first selection covers
    // two characters in a but one in b; going on from the selection ends would compare index 3 of
    // a with index 2 of b.
    a.setText("x\r\ny1");
    b.setText("x\n\ry2");
    ASSERT_TRUE(compare.ok(request()).nextEnabled);
    EXPECT_EQ(pictureOf(a), "x[\r\n]y1");
    EXPECT_EQ(pictureOf(b), "x[\n]\ry2");
    ASSERT_TRUE(compare.next(request()).nextEnabled); // the LF of the pair against the CR
    EXPECT_EQ(pictureOf(b), "x\n[\r]y2");
    // Index 3 is "y" in both texts and is passed over, so the last difference is found at index 4
    // in each.
    ASSERT_TRUE(compare.next(request()).nextEnabled);
    EXPECT_EQ(pictureOf(a), "x\r\ny[1]");
    EXPECT_EQ(pictureOf(b), "x\n\ry[2]");
    EXPECT_FALSE(compare.next(request()).nextEnabled);
}
