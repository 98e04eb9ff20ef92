// The in-memory text control against the shared contract, plus the rules both controls share.
#include "documents/textbox/change_buffer.h"
#include "documents/textbox/memory_text_box.h"
#include "documents/textbox/text_box_contract.h"
#include "documents/textbox/text_position_rules.h"

namespace zentrel::test {

// A typed suite may be given one type directly instead of a type list. This runs the contract on
// the in-memory control alone, with no QScintilla widget involved.
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, TextBoxContract, MemoryTextBox);

// The removal at 3 and the insertion at 3 merge into one change that carries both texts; the
// insertion at 9 starts another, and the empty removal adds nothing. take() hands the changes over
// and leaves the buffer empty.
TEST(ChangeBuffer, DeletionThenInsertionAtOnePlaceIsOneChange) {
    ChangeBuffer buffer;
    buffer.addRemoval(3, "old");
    buffer.addInsertion(3, "new");
    buffer.addInsertion(9, "x"); // elsewhere: a change of its own
    buffer.addRemoval(1, "");    // nothing removed: no change
    const std::vector<TextChange> changes = buffer.take();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].position, 3);
    EXPECT_EQ(changes[0].removed, "old");
    EXPECT_EQ(changes[0].inserted, "new");
    EXPECT_EQ(changes[1].position, 9);
    EXPECT_TRUE(changes[1].removed.isEmpty());
    EXPECT_TRUE(buffer.isEmpty());
}

// Only an insertion right after a removal at the same position joins it. Two insertions at 0 stay
// apart, and 4 is not the 5 of the removal, so four calls give four changes.
TEST(ChangeBuffer, InsertionDoesNotJoinAnInsertionOrADeletionElsewhere) {
    ChangeBuffer buffer;
    buffer.addInsertion(0, "a");
    buffer.addInsertion(0, "b");
    buffer.addRemoval(5, "c");
    buffer.addInsertion(4, "d");
    EXPECT_EQ(buffer.take().size(), 4u);
}

// units counts UTF-16 units from the start of bytes; expected is the byte offset. snap decides
// which way an offset inside a surrogate pair moves, and crLfToo extends that to a CR LF.
struct Utf8OffsetRow {
    const char* name;
    QByteArray bytes;
    qsizetype units;
    textrules::Snap snap;
    bool crLfToo;
    qsizetype expected;
};

// In "a\r\nb" 2 units end between CR and LF: Backward gives 1, Forward 3, and without crLfToo it
// stays 2. Counts past the end stop at the size, and a cut-off sequence counts as one unit.
TEST(TextPositionRules, Utf8OffsetOfUnits) {
    using textrules::Snap;
    const QByteArray pair("\xF0\x9F\x98\x80");
    const std::vector<Utf8OffsetRow> rows = {
        {"ascii", "abc", 2, Snap::Backward, true, 2},
        {"two-byte letter",
         "\xC4\x8D"
         "a",
         1, Snap::Backward, true, 2},
        {"three-byte letter",
         "\xE2\x82\xAC"
         "a",
         1, Snap::Backward, true, 3},
        {"after a pair", pair + "a", 2, Snap::Backward, true, 4},
        {"inside a pair, backward", pair + "a", 1, Snap::Backward, true, 0},
        {"inside a pair, forward", pair + "a", 1, Snap::Forward, true, 4},
        {"inside CR LF, backward", "a\r\nb", 2, Snap::Backward, true, 1},
        {"inside CR LF, forward", "a\r\nb", 2, Snap::Forward, true, 3},
        {"inside CR LF, left as it is", "a\r\nb", 2, Snap::Forward, false, 2},
        {"past the end", "ab", 7, Snap::Backward, true, 2},
        {"cut-off sequence", "a\xE2\x82", 2, Snap::Backward, true, 3},
    };
    for (const Utf8OffsetRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(textrules::utf8OffsetOfUnits(row.bytes, row.units, row.snap, row.crLfToo),
                  row.expected);
    }
}

TEST(TextPositionRules, Utf8ValidityIsStrict) {
    EXPECT_TRUE(textrules::isValidUtf8("plain \xC4\x8D \xE2\x82\xAC \xF0\x9F\x98\x80"));
    // NUL is valid UTF-8; the length keeps it inside the array.
    EXPECT_TRUE(textrules::isValidUtf8(QByteArray("nul\0inside", 10)));
    EXPECT_FALSE(textrules::isValidUtf8("\xC0\x80")) << "overlong NUL";
    EXPECT_FALSE(textrules::isValidUtf8("\xED\xA0\x80")) << "encoded surrogate";
    EXPECT_FALSE(textrules::isValidUtf8("\xF4\x90\x80\x80")) << "above U+10FFFF";
    EXPECT_FALSE(textrules::isValidUtf8("\xE2\x82")) << "cut off at the end";
    EXPECT_FALSE(textrules::isValidUtf8("\x80")) << "stray continuation byte";
}

// An edge needs just one side that is not part of a word, so two punctuation marks also have one
// between them. 0 stands for no character.
TEST(TextPositionRules, WordEdges) {
    EXPECT_TRUE(textrules::isWordEdge(U' ', U'a'));
    EXPECT_TRUE(textrules::isWordEdge(0, U'a')) << "start of the text";
    EXPECT_TRUE(textrules::isWordEdge(U'.', U','));
    EXPECT_FALSE(textrules::isWordEdge(U'a', U'_'));
    EXPECT_FALSE(textrules::isWordEdge(U'\u010D', U'7')) << "accented letter and digit";
    EXPECT_FALSE(textrules::isWordEdge(U'e', U'\u0301')) << "a combining mark joins the word";
}

} // namespace zentrel::test
