// The contract every RichTextBox keeps, as a typed suite each implementation instantiates.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace zentrel::test {

// Records events in order, as "change" / "sel" entries, with the change records kept.
struct EventLog : RichTextBoxEvents {
    // The full records. A loaded change carries no text, so tests that load read the result from
    // the box instead.
    std::vector<TextChange> changes;
    // Both kinds of event share this one list, since two separate lists could not show that a
    // change came before the selection event it caused.
    QStringList order;
    void onChange(const TextChange& change) override {
        changes.push_back(change);
        order << QStringLiteral("change");
    }
    void onSelChange() override { order << QStringLiteral("sel"); }
    void clear() {
        changes.clear();
        order.clear();
    }
};

// Four bytes in UTF-8 but two code units in QString, so a box that mixes up byte offsets and unit
// offsets fails wherever this stands before the tested position. emoji().mid(1) is the low
// surrogate alone.
inline QString emoji() {
    return QString::fromUtf8("\xF0\x9F\x98\x80");
} // U+1F600, two units

// Each test gets a fresh Box, which must be default-constructible. The handler is attached before
// the test body runs, so the log also receives what the setup raises, and tests clear it before
// the step they examine.
template <typename Box> class TextBoxContract : public ::testing::Test {
protected:
    TextBoxContract() { box.setEventHandler(&log); }
    // Sets the text and forgets the events that raised.
    void start(const QString& text) {
        // Setting a text also puts the caret at 0 with nothing selected, so a later selection
        // check starts from a known place.
        box.setText(text);
        log.clear();
    }
    // The start goes first because the length is counted from it. Each setter can raise its own
    // "sel", so a caller that checks events clears the log afterwards.
    void select(qsizetype start, qsizetype length) {
        box.setSelStart(start);
        box.setSelLength(length);
    }
    Box box;
    EventLog log;
};

// Only declares the suite. The box types come from the instantiation in each implementation's
// test, after the registration at the end.
TYPED_TEST_SUITE_P(TextBoxContract);

TYPED_TEST_P(TextBoxContract, CrLfCountsTwoAndNonBmpCharactersTwoUnits) {
    const QString text = "ab\r\nc" + emoji() + "d";
    // Members need this-> here because the test class derives from a base that depends on the type
    // parameter. The units are a 0, b 1, CR 2, LF 3, c 4, the pair 5 and 6, d 7, which makes the
    // length 8.
    this->start(text);
    EXPECT_EQ(this->box.text(), text);
    EXPECT_EQ(this->box.length(), 8);
    EXPECT_EQ(this->box.textRange(2, 2), "\r\n");
    EXPECT_EQ(this->box.textRange(5, 2), emoji());
    // Reading is exact to the code unit, even across half a pair.
    EXPECT_EQ(this->box.textRange(6, 2), emoji().mid(1) + "d");
    EXPECT_EQ(this->box.textRange(6, 100), emoji().mid(1) + "d");
    // A negative start becomes 0 before the length is applied: -3 with length 2 gives units 0 and
    // 1, not an empty range from -3 to -1.
    EXPECT_EQ(this->box.textRange(-3, 2), "ab");
    EXPECT_EQ(this->box.textRange(20, 2), "");
    EXPECT_EQ(this->box.utf8(), text.toUtf8());
}

// The expected values are those read back after both setters ran, and they also cut the expected
// selected text out of the row's text.
struct SelectionRow {
    const char* name;
    QString text;
    qsizetype start;
    qsizetype length;
    qsizetype expectedStart;
    qsizetype expectedLength;
};

TYPED_TEST_P(TextBoxContract, SelectionIsClampedAndCoversWholePairs) {
    const QString pair = emoji();
    // A selection edge inside a pair moves outwards, never inwards. With "a", the pair and "b",
    // start 2 moves back to 1, and the end at 3 is already past the pair, so the length reads 2.
    // CR LF is treated the same way, but only in that order.
    const std::vector<SelectionRow> rows = {
        {"caret past the end", "abc", 10, 0, 3, 0},
        {"negative start", "abc", -5, 2, 0, 2},
        {"length past the end", "abc", 1, 10, 1, 2},
        {"negative length", "abc", 1, -3, 1, 0},
        {"start inside CR LF moves before it", "a\r\nb", 2, 0, 1, 0},
        {"end inside CR LF moves after it", "a\r\nb", 0, 2, 0, 3},
        {"start inside a surrogate pair moves before it", "a" + pair + "b", 2, 1, 1, 2},
        {"end inside a surrogate pair moves after it", "a" + pair + "b", 0, 2, 0, 3},
        {"lone CR and lone LF are single characters", "a\rb\nc", 1, 1, 1, 1},
        {"LF then CR is no pair", "a\n\rb", 2, 1, 2, 1},
    };
    for (const SelectionRow& row : rows) {
        SCOPED_TRACE(row.name);
        this->start(row.text);
        this->select(row.start, row.length);
        EXPECT_EQ(this->box.selStart(), row.expectedStart);
        EXPECT_EQ(this->box.selLength(), row.expectedLength);
        EXPECT_EQ(this->box.selText(), row.text.mid(row.expectedStart, row.expectedLength));
    }
}

// Serves both setSelText and replaceRange. The expected position and removed text describe the
// range after clamping and widening, so they can differ from the start and length asked for.
struct ReplaceRow {
    const char* name;
    QString text;
    qsizetype start;
    qsizetype length;
    QString replacement;
    QString expectedText;
    qsizetype expectedPosition;
    QString expectedRemoved;
};

TYPED_TEST_P(TextBoxContract, SelTextReplacesAsOneChangeWithTheCaretAfter) {
    const QString pair = emoji();
    const std::vector<ReplaceRow> rows = {
        {"replace a word", "hello world", 6, 5, "there!", "hello there!", 6, "world"},
        {"insert at the caret", "ab", 1, 0, "xyz", "axyzb", 1, ""},
        {"delete the selection", "abcd", 1, 2, "", "ad", 1, "bc"},
        {"after a non-BMP character", pair + "x", 2, 1, "y" + pair, pair + "y" + pair, 2, "x"},
        {"over a line break", "a\r\nb", 1, 2, "\r\n\r\n", "a\r\n\r\nb", 1, "\r\n"},
    };
    for (const ReplaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        this->start(row.text);
        this->select(row.start, row.length);
        // Drops the "sel" events of the selection just made, so that the first entry checked below
        // belongs to the replacement.
        this->log.clear();
        this->box.setSelText(row.replacement);
        EXPECT_EQ(this->box.text(), row.expectedText);
        // Must be an ASSERT: the next lines index changes[0], which is out of range if nothing was
        // reported.
        ASSERT_EQ(this->log.changes.size(), 1u);
        EXPECT_EQ(this->log.changes[0].position, row.expectedPosition);
        EXPECT_EQ(this->log.changes[0].removed, row.expectedRemoved);
        EXPECT_EQ(this->log.changes[0].inserted, row.replacement);
        EXPECT_EQ(this->box.selStart(), row.expectedPosition + row.replacement.size());
        EXPECT_EQ(this->box.selLength(), 0);
        EXPECT_EQ(this->log.order.first(), "change");
    }
}

// Unlike a selection, a range here may split CR LF, but it still widens over a surrogate pair,
// since half a pair has no valid UTF-8 form. The end counts from the start as given: with "a", the
// pair and "bc", start 2 and length 2 end at 4, and only then does the start move to 1, so three
// units go.
TYPED_TEST_P(TextBoxContract, ReplaceRangeIsExactInsideCrLfAndWholeOnSurrogates) {
    const QString pair = emoji();
    const std::vector<ReplaceRow> rows = {
        {"insert between CR and LF", "a\r\nb", 2, 0, "x", "a\rx\nb", 2, ""},
        {"remove the LF of a pair", "a\r\nb", 2, 1, "", "a\rb", 2, "\n"},
        {"remove the CR of a pair", "a\r\nb", 1, 1, "", "a\nb", 1, "\r"},
        {"CR before an LF leaves the caret inside the pair", "a\nb", 1, 0, "\r", "a\r\nb", 1, ""},
        {"end inside a surrogate pair moves after it", pair + "x", 0, 1, "y", "yx", 0, pair},
        {"start inside a surrogate pair moves before it", "a" + pair + "bc", 2, 2, "z", "azc", 1,
         pair + "b"},
        {"length past the end is clamped", "abc", 2, 10, "Z", "abZ", 2, "c"},
        {"negative start counts as 0", "abc", -3, 1, "Z", "Zbc", 0, "a"},
    };
    for (const ReplaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        this->start(row.text);
        this->select(0, 0);
        this->log.clear();
        this->box.replaceRange(row.start, row.length, row.replacement);
        EXPECT_EQ(this->box.text(), row.expectedText);
        ASSERT_EQ(this->log.changes.size(), 1u);
        EXPECT_EQ(this->log.changes[0].position, row.expectedPosition);
        EXPECT_EQ(this->log.changes[0].removed, row.expectedRemoved);
        EXPECT_EQ(this->log.changes[0].inserted, row.replacement);
        // The caret lands right after the insertion even where setSelStart would not leave it: a
        // CR put before the LF of "a\nb" leaves it at 2, between the two.
        EXPECT_EQ(this->box.selStart(), row.expectedPosition + row.replacement.size());
        EXPECT_EQ(this->box.selLength(), 0);
        EXPECT_EQ(this->log.order.first(), "change");
        EXPECT_EQ(this->box.length(), row.expectedText.size());
        // Each CR and each LF ends a line, a CR LF was counted twice and is taken off once, and
        // the last line adds one. "a\r\nb" gives 1 + 1 - 1 + 1 = 2, while "a\rx\nb" gives 1 + 1 -
        // 0 + 1 = 3, so splitting a pair must add a line.
        EXPECT_EQ(this->box.lineCount(), row.expectedText.count('\n') +
                                             row.expectedText.count('\r') -
                                             row.expectedText.count("\r\n") + 1);
    }

    this->start("a\r\nb");
    this->box.setSelStart(1);
    this->log.clear();
    // The caret stays at 1 as well: an empty replacement does not even move it to the position
    // named.
    this->box.replaceRange(2, 0, "");
    EXPECT_TRUE(this->log.order.isEmpty()) << "nothing replaced by nothing raises nothing";
    EXPECT_EQ(this->box.selStart(), 1);
}

// Here the empty edit goes through the selection. It is silent, whereas setText reports a change
// even from empty to empty.
TYPED_TEST_P(TextBoxContract, ReplacingNothingWithNothingChangesNothing) {
    this->start("abc");
    this->box.setSelStart(1);
    this->log.clear();
    this->box.setSelText("");
    EXPECT_TRUE(this->log.order.isEmpty());
    EXPECT_EQ(this->box.text(), "abc");
}

TYPED_TEST_P(TextBoxContract, SetTextRaisesOneChangeAndPutsTheCaretAtTheStart) {
    this->start("abc");
    // A selection away from the start makes the reset to 0 a real move, so "sel" has to follow the
    // change.
    this->select(1, 2);
    this->log.clear();
    this->box.setText("xy\r\nz");
    ASSERT_EQ(this->log.changes.size(), 1u);
    EXPECT_EQ(this->log.changes[0].position, 0);
    EXPECT_EQ(this->log.changes[0].removed, "abc");
    EXPECT_EQ(this->log.changes[0].inserted, "xy\r\nz");
    EXPECT_FALSE(this->log.changes[0].loaded);
    EXPECT_EQ(this->box.selStart(), 0);
    EXPECT_EQ(this->box.selLength(), 0);
    EXPECT_EQ(this->log.order, QStringList({"change", "sel"}));

    this->start("");
    this->box.setText("");
    ASSERT_EQ(this->log.changes.size(), 1u) << "setting an empty text still reports it";
    EXPECT_TRUE(this->log.changes[0].removed.isEmpty());
    EXPECT_TRUE(this->log.changes[0].inserted.isEmpty());
}

TYPED_TEST_P(TextBoxContract, SelChangeComesOnlyWhenTheSelectionMoves) {
    this->start("abcdef");
    this->box.setSelStart(2);
    EXPECT_EQ(this->log.order, QStringList({"sel"}));
    this->box.setSelStart(2);
    // Neither setter moves anything here: the caret is already at 2 with length 0.
    this->box.setSelLength(0);
    EXPECT_EQ(this->log.order, QStringList({"sel"})) << "the same selection again is no change";
    this->box.setSelLength(3);
    EXPECT_EQ(this->log.order, QStringList({"sel", "sel"}));
    this->log.clear();
    // Replacing "cde" moves the selection from start 2, length 3 to start 3, length 0, hence one
    // "sel" after the change.
    this->box.setSelText("Z");
    EXPECT_EQ(this->log.order, QStringList({"change", "sel"}));
}

// The range runs from start, inclusive, to end, exclusive, and an end of -1 means the end of the
// text. An expected -1 means not found.
struct FindRow {
    const char* name;
    QString what;
    qsizetype start;
    qsizetype end;
    int options;
    qsizetype expected;
};

TYPED_TEST_P(TextBoxContract, FindHonoursOptionsAndRange) {
    //                  0         1         2         3
    //                  0123456789012345678901234567890123456
    const QString text = "The cat scattered cats.\r\nCat_x cat";
    // "cats" fills units 18 to 21, so an end of 22 finds it and 21 does not. The whole word "cat"
    // from 5 passes over 9 (inside "scattered"), 18 (an s follows) and 25 (an underscore follows)
    // before it matches at 31.
    const std::vector<FindRow> rows = {
        {"case ignored by default", "CAT", 0, -1, 0, 4},
        {"match case", "Cat", 0, -1, FindMatchCase, 25},
        {"start is inclusive", "cat", 4, -1, 0, 4},
        {"later start skips a match", "cat", 5, -1, 0, 9},
        {"whole word skips matches inside words", "cat", 5, -1, FindWholeWord, 31},
        {"underscore belongs to the word", "Cat", 24, -1, FindWholeWord | FindMatchCase, -1},
        {"word edge at punctuation", "cats", 0, -1, FindWholeWord, 18},
        {"whole word with punctuation inside", "cats.", 0, -1, FindWholeWord, 18},
        {"match must end inside the range", "cats", 0, 21, 0, -1},
        {"match ending at the range end", "cats", 0, 22, 0, 18},
        {"CR LF is found", "\r\n", 0, -1, 0, 23},
        {"LF alone is found inside the pair", "\n", 0, -1, 0, 24},
        {"start past the end", "cat", 100, -1, 0, -1},
        {"end before start", "cat", 10, 5, 0, -1},
        {"nothing to look for", "", 0, -1, 0, -1},
        {"no match", "dog", 0, -1, 0, -1},
    };
    for (const FindRow& row : rows) {
        SCOPED_TRACE(row.name);
        this->start(text);
        // These rows check only the returned position; how a match changes the selection is tested
        // separately.
        EXPECT_EQ(this->box.find(row.what, row.start, row.end, row.options | FindNoHighlight),
                  row.expected);
    }
}

TYPED_TEST_P(TextBoxContract, FindSelectsTheMatchUnlessToldNotTo) {
    const QString text = emoji() + "x cat\r\ncat";
    this->start(text);
    // Unit 1 is the middle of the leading pair, so the caret goes back to 0.
    this->box.setSelStart(1);
    this->log.clear();
    EXPECT_EQ(this->box.find("CAT", 0, -1, FindNoHighlight), 4);
    EXPECT_EQ(this->box.selStart(), 0) << "after snapping the caret out of the pair";
    EXPECT_TRUE(this->log.order.isEmpty());

    EXPECT_EQ(this->box.find("cat", 5, -1, 0), 9);
    EXPECT_EQ(this->box.selStart(), 9);
    EXPECT_EQ(this->box.selLength(), 3);
    // Start and length both change, from 0 and 0 to 9 and 3, yet the search reports them as a
    // single selection event.
    EXPECT_EQ(this->log.order, QStringList({"sel"}));

    // A match of LF alone selects the whole CR LF it sits in.
    EXPECT_EQ(this->box.find("\n", 0, -1, 0), 8);
    EXPECT_EQ(this->box.selStart(), 7);
    EXPECT_EQ(this->box.selLength(), 2);
}

TYPED_TEST_P(TextBoxContract, LinesEndAtCrLfLoneCrAndLoneLf) {
    // Lines: "a" CR LF, "b" CR, "c" LF, "dd" CR LF, "".
    this->start("a\r\nb\rc\ndd\r\n");
    EXPECT_EQ(this->box.lineCount(), 5);
    const std::vector<qsizetype> starts = {0, 3, 5, 7, 11};
    // Lengths leave out the line break, so "dd" counts 2 although the next line starts 4 units
    // later.
    const std::vector<qsizetype> lengths = {1, 1, 1, 2, 0};
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(this->box.lineIndex(line), starts[line]);
        // lineLength takes a character position, not a line number, which is why the line's start
        // is passed.
        EXPECT_EQ(this->box.lineLength(starts[line]), lengths[line]);
    }
    EXPECT_EQ(this->box.lineIndex(5), -1);
    const std::vector<int> lineOfPosition = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 4};
    for (qsizetype position = 0; position < qsizetype(lineOfPosition.size()); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(this->box.lineFromChar(position), lineOfPosition[position]);
    }
    EXPECT_EQ(this->box.lineFromChar(1000), 4);
    EXPECT_EQ(this->box.lineFromChar(-4), 0);
    EXPECT_EQ(this->box.lineLength(9), 2) << "a position inside the line break";

    this->box.setSelStart(8);
    EXPECT_EQ(this->box.lineIndex(-1), 7) << "a negative line is the caret's";
    EXPECT_EQ(this->box.lineLength(-1), 2);
}

TYPED_TEST_P(TextBoxContract, LinesCountCodeUnits) {
    const QString pair = emoji();
    this->start(pair + pair + "\r\n" + pair + "x");
    EXPECT_EQ(this->box.lineCount(), 2);
    // Two pairs are 4 units but 8 bytes, and the next line starts at unit 6 but byte 10, so byte
    // counts from the stored text would fail here.
    EXPECT_EQ(this->box.lineLength(0), 4);
    EXPECT_EQ(this->box.lineIndex(1), 6);
    EXPECT_EQ(this->box.lineLength(7), 3);
    EXPECT_EQ(this->box.lineFromChar(5), 0);
    EXPECT_EQ(this->box.lineFromChar(7), 1);

    this->start("");
    // An empty text still has one line, of length 0, starting at 0.
    EXPECT_EQ(this->box.lineCount(), 1);
    EXPECT_EQ(this->box.lineIndex(0), 0);
    EXPECT_EQ(this->box.lineLength(0), 0);
    EXPECT_EQ(this->box.lineIndex(1), -1);
}

TYPED_TEST_P(TextBoxContract, Utf8RoundTripIsOneLoadedChange) {
    // The explicit 4 keeps the NUL and the "y" after it, which a plain C string would cut off. The
    // 13 bytes decode to 10 units: four up to the two-byte letter, two for the emoji and four for
    // the tail.
    const QByteArray bytes =
        QByteArray("a\r\n\xC4\x8D") + emoji().toUtf8() + QByteArray("\tz\0y", 4);
    this->start("old");
    this->select(1, 1);
    this->log.clear();
    this->box.setUtf8(bytes);
    EXPECT_EQ(this->box.utf8(), bytes);
    EXPECT_EQ(this->box.text(), QString::fromUtf8(bytes));
    EXPECT_EQ(this->box.length(), 10);
    EXPECT_EQ(this->box.selStart(), 0);
    ASSERT_EQ(this->log.changes.size(), 1u);
    EXPECT_TRUE(this->log.changes[0].loaded);
    EXPECT_EQ(this->log.changes[0].position, 0);
    // "old" was replaced, but a loaded record leaves both texts empty, so a listener must read the
    // new text from the box.
    EXPECT_TRUE(this->log.changes[0].removed.isEmpty());
    EXPECT_TRUE(this->log.changes[0].inserted.isEmpty());
    EXPECT_EQ(this->log.order, QStringList({"change", "sel"}));
    EXPECT_EQ(this->box.lineIndex(1), 3);
}

TYPED_TEST_P(TextBoxContract, LoadingInPiecesIsOneLoadedChange) {
    this->start("old text");
    this->box.setSelStart(3);
    this->log.clear();
    const QByteArray first = QString("ab\r\nč" + emoji()).toUtf8();
    const QByteArray second = QString("\r\nlast").toUtf8();
    // The first argument is the total number of bytes that the writer calls will deliver.
    this->box.loadUtf8(first.size() + second.size(), [&](const RichTextBox::Utf8Writer& write) {
        // Three bytes end between the CR and the LF. The box must join them again into one break,
        // or the line count below would be 4 instead of 3.
        write(first.left(3));
        write(first.mid(3)); // pieces may split a character; the whole is valid
        write(second);
    });
    const QString loaded = "ab\r\nč" + emoji() + "\r\nlast";
    EXPECT_EQ(this->box.text(), loaded);
    ASSERT_EQ(this->log.changes.size(), 1u);
    EXPECT_TRUE(this->log.changes[0].loaded);
    EXPECT_EQ(this->box.selStart(), 0);
    EXPECT_EQ(this->box.lineCount(), 3);
    EXPECT_EQ(this->box.lineIndex(2), 9);
    EXPECT_EQ(this->box.length(), loaded.size());
    // The loaded text edits like any other.
    this->box.replaceRange(4, 1, "c");
    EXPECT_EQ(this->box.textRange(4, 3), "c" + emoji());
    this->box.setSelStart(9);
    this->box.setSelText("X");
    EXPECT_EQ(this->box.text(), "ab\r\nc" + emoji() + "\r\nXlast");
}

// A load whose source fails half-way (a file changed under it) must not leave half a file.
TYPED_TEST_P(TextBoxContract, AbandonedLoadLeavesTheTextAsItWas) {
    this->start("old\r\ntext");
    this->box.setSelStart(3);
    this->log.clear();
    // A type local to this test, so EXPECT_THROW passes only if the callback's own exception comes
    // out of loadUtf8.
    struct SourceFailed {};
    EXPECT_THROW(this->box.loadUtf8(10,
                                    [&](const RichTextBox::Utf8Writer& write) {
                                        // Only 4 of the 10 announced bytes arrive before the
                                        // failure, so the box already holds part of a new text
                                        // that must not show.
                                        write("new ");
                                        throw SourceFailed{};
                                    }),
                 SourceFailed);
    EXPECT_EQ(this->box.text(), "old\r\ntext");
    EXPECT_TRUE(this->log.changes.empty());
    EXPECT_EQ(this->box.lineCount(), 2);
    // Checks that the box can still be edited and that the caret is still at 3, before the line
    // break.
    this->box.setSelText("X");
    EXPECT_EQ(this->box.text(), "oldX\r\ntext");
}

TYPED_TEST_P(TextBoxContract, InvalidUtf8BecomesReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b, c
    // and d are hex digits. The bad sequences are a byte that never occurs in UTF-8, an overlong
    // form, an encoded surrogate and a character cut short at the end.
    const QByteArray bytes("a\xFF"
                           "b\xC0\x80"
                           "c\xED\xA0\x80"
                           "d\xE2\x82");
    this->box.setUtf8(bytes);
    // QString::fromUtf8 is the model, so a box must produce as many replacement characters for
    // each bad sequence as Qt does.
    EXPECT_EQ(this->box.text(), QString::fromUtf8(bytes));
    EXPECT_EQ(this->box.length(), QString::fromUtf8(bytes).size());
    // The text reads back as the encoded replacement characters, so invalid input does not survive
    // a round trip byte for byte.
    EXPECT_EQ(this->box.utf8(), QString::fromUtf8(bytes).toUtf8());
}

// A new test must be added to this list as well, since googletest reports an error for a test
// defined in the suite but not registered.
REGISTER_TYPED_TEST_SUITE_P(
    TextBoxContract, CrLfCountsTwoAndNonBmpCharactersTwoUnits,
    SelectionIsClampedAndCoversWholePairs, SelTextReplacesAsOneChangeWithTheCaretAfter,
    ReplaceRangeIsExactInsideCrLfAndWholeOnSurrogates, ReplacingNothingWithNothingChangesNothing,
    SetTextRaisesOneChangeAndPutsTheCaretAtTheStart, SelChangeComesOnlyWhenTheSelectionMoves,
    FindHonoursOptionsAndRange, FindSelectsTheMatchUnlessToldNotTo, LinesEndAtCrLfLoneCrAndLoneLf,
    LinesCountCodeUnits, Utf8RoundTripIsOneLoadedChange, LoadingInPiecesIsOneLoadedChange,
    AbandonedLoadLeavesTheTextAsItWas, InvalidUtf8BecomesReplacementCharacters);

} // namespace zentrel::test
