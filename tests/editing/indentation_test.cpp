// Indentation: the Indent dialog's operation on text and selection, its record, Increase and
// Decrease indent over the lines a selection touches, and auto indent after Enter.
#include "base/error_text.h"
#include "documents/document_table.h"
#include "documents/textbox/memory_text_box.h"
#include "editing/indentation.h"
#include "support/scripted_progress.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

// Counts change notifications, which is how the tests tell one edit from an edit per line. It is
// attached after the starting text is set, so that setting the text is not counted.
struct ChangeLog : RichTextBoxEvents {
    int changes = 0;
    void onChange(const TextChange&) override { ++changes; }
};

// The order differs from the struct's: the scope is second there but last here, where it defaults
// to the whole text. Since bool and int convert to each other, arguments in the wrong order would
// still compile.
IndentOptions options(bool convert, int character, int amount, bool whole = true) {
    return IndentOptions{convert, whole, character, amount};
}

} // namespace

TEST(Indentation, EveryLineGetsTheStepWhateverItsLineBreak) {
    struct Row {
        const char* name;
        const char* source;
        IndentOptions options;
        const char* result;
    };
    // A line is what stands between breaks, so "a\r\n\r\nb\r\n" has four: "a", an empty one, "b"
    // and the empty one after the final break, and each gets a tab. Converting first drops the
    // leading run of tabs and spaces and then adds the step; without it the step goes in front, so
    // " a" with two spaces ends up with three. Spaces further inside a line are not touched.
    const Row rows[] = {
        {"tabs 1: empty lines and the line after a final break too", "a\r\n\r\nb\r\n",
         options(false, IndentTab, 1), "\ta\r\n\t\r\n\tb\r\n\t"},
        {"convert, 4 spaces: tabs and no indent become one step", "\t\tx\r\nx",
         options(true, IndentSpace, 4), "    x\r\n    x"},
        {"convert keeps the spaces inside the line", " \t a b \r\n", options(true, IndentTab, 1),
         "\ta b \r\n\t"},
        {"convert with amount 0 removes every indent", "  a\r\n\tb\r\nc",
         options(true, IndentSpace, 0), "a\r\nb\r\nc"},
        {"without convert the old indent stays behind the step", " a",
         options(false, IndentSpace, 2), "   a"},
        {"a single line", "word", options(false, IndentTab, 2), "\t\tword"},
        {"an empty text is one empty line", "", options(false, IndentSpace, 3), "   "},
        // Lines of a mixed document end at a lone LF or CR as well, each keeping its break.
        {"lone LF and CR lines", "a\nb\rc\r\nd", options(false, IndentTab, 1),
         "\ta\n\tb\r\tc\r\n\td"},
        {"a CR LF is one break, never two lines", "a\r\nb", options(false, IndentTab, 1),
         "\ta\r\n\tb"},
        {"convert on lone breaks", "  a\n\t\rb", options(true, IndentSpace, 1), " a\n \r b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<QString> out = indentedText(QString::fromUtf8(r.source), r.options);
        // An ASSERT, because the result is dereferenced on the next line.
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->toStdString(), std::string(r.result));
    }
}

TEST(Indentation, TheDocumentOrTheSelectionChangesAsOneEdit) {
    struct Row {
        const char* name;
        const char* picture;
        IndentOptions options;
        const char* result;
    };
    // For the whole text the caret keeps its number, not its letter: position 1 was after "a" and,
    // with a tab put in front, is now before it. A selection is treated as a text of its own, so
    // its first line gets the step where the selection begins, even in mid-line ("ab  cd"), and
    // the caret ends up behind the replaced text.
    const Row rows[] = {
        {"whole text, the caret keeps its position", "a|b\r\nc", options(false, IndentTab, 1),
         "\t|ab\r\n\tc"},
        {"a selection from the middle of a line gets the step at its start", "ab[cd\r\nef]gh",
         options(false, IndentSpace, 2, false), "ab  cd\r\n  ef|gh"},
        {"converting a selection", "x[\t\ty\r\n z]", options(true, IndentSpace, 1, false),
         "x y\r\n z|"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        ChangeLog log;
        box.setEventHandler(&log);
        const IndentOutcome outcome = indentDocument(box, r.options);
        EXPECT_EQ(outcome.status, IndentStatus::Done);
        EXPECT_EQ(pictureOf(box).toStdString(), std::string(r.result));
        // However many lines were indented, the box must report a single change.
        EXPECT_EQ(log.changes, 1);
    }
    // Converting what already has the step edits nothing.
    MemoryTextBox box("\tone\r\n\ttwo");
    ChangeLog log;
    box.setEventHandler(&log);
    // The result is compared with the old text before anything is written, so replacing each tab
    // with the same tab leaves no edit behind.
    EXPECT_EQ(indentDocument(box, options(true, IndentTab, 1)).status, IndentStatus::Unchanged);
    EXPECT_EQ(log.changes, 0);
}

TEST(Indentation, EscLeavesTheTextAsItWasAndBadOptionsAreRefused) {
    QString text;
    // Many lines, so that the run is long enough to report progress and to notice Esc.
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("line\r\n");
    MemoryTextBox box(text);
    test::ScriptedProgress progress;
    // Cancels at the earliest chance. The text must then be exactly the old one, not indented up
    // to some line.
    progress.cancelAfter = 0;
    EXPECT_EQ(indentDocument(box, options(false, IndentTab, 1), &progress).status,
              IndentStatus::Cancelled);
    EXPECT_EQ(box.text(), text);
    EXPECT_FALSE(progress.watching); // the percentage is cleared and Esc no longer watched

    test::ScriptedProgress shown;
    // The cancelled run left the text alone, so the same box serves again, this time with a
    // display that does not cancel.
    EXPECT_EQ(indentDocument(box, options(false, IndentTab, 1), &shown).status, IndentStatus::Done);
    // Calling back() on an empty container is undefined, so the test stops here if no figure was
    // shown.
    ASSERT_FALSE(shown.shown.empty());
    EXPECT_EQ(shown.shown.back(), 100);
    EXPECT_TRUE(box.text().startsWith(QStringLiteral("\tline\r\n\tline")));

    MemoryTextBox small("a");
    // A character that is neither tab nor space, an amount above the limit and one below zero.
    // They are refused with a status and an error number before the text is touched.
    for (const IndentOptions& bad :
         {options(false, 65, 1), options(false, IndentTab, 100), options(true, IndentTab, -1)}) {
        const IndentOutcome outcome = indentDocument(small, bad);
        EXPECT_EQ(outcome.status, IndentStatus::Failed);
        EXPECT_EQ(outcome.errorNumber, error::BadCall);
    }
    EXPECT_EQ(small.text(), QStringLiteral("a"));
    // Other failures share the outcome type; the message for one is built from its error number,
    // here with the English text since no language is given.
    EXPECT_TRUE(indentFailureMessage({IndentStatus::Failed, error::OutOfMemory}, nullptr)
                    .startsWith(QStringLiteral("Can't complete this operation")));
}

TEST(Indentation, TheRecordCarriesTheOptionsAndRefusesValuesOutOfRange) {
    // Writing the options to a record and reading them back must give equal options, including at
    // both ends of the allowed amounts, 0 and MaxIndentAmount.
    for (const IndentOptions& o :
         {options(true, IndentSpace, 4, false), options(false, IndentTab, 0, true),
          options(false, IndentTab, MaxIndentAmount, false)}) {
        const CommandRecord record = indentRecord(o);
        EXPECT_EQ(record.kind, command_kind::Indent);
        EXPECT_EQ(indentOptionsFromRecord(record), o);
    }
    // The values sit in fixed places: 1 is the conversion, 2 the scope, 3 the character code, 4
    // the amount. On is 1 for the conversion, but the whole text is -1 for the scope, with 0 for a
    // selection, so the two flags must not be read the same way. The code 32 is the space.
    const CommandRecord record = indentRecord(options(true, IndentSpace, 4, false));
    EXPECT_EQ(record.number(1), 1);
    EXPECT_EQ(record.number(2), 0);
    EXPECT_EQ(record.number(3), 32);
    EXPECT_EQ(record.number(4), 4);
    EXPECT_EQ(indentRecord(options(false, IndentTab, 1)).number(2), -1);

    struct Bad {
        const char* name;
        int value;
        CommandValue v;
    };
    // Each row spoils one place with a value out of range or of the wrong type; std::monostate
    // stands for a place with no value.
    const Bad bad[] = {
        {"convert neither on nor off", 1, qint16(2)},  {"no scope", 2, std::monostate{}},
        {"a letter for the character", 3, qint16(65)}, {"amount 100", 4, qint16(100)},
        {"a negative amount", 4, qint16(-1)},          {"a text amount", 4, QStringLiteral("x")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // A fresh copy for each row, so that one bad value is tested at a time and an earlier row
        // cannot cause the refusal.
        CommandRecord r = record;
        r.set(b.value, b.v);
        EXPECT_EQ(indentOptionsFromRecord(r), std::nullopt);
    }
    // The values are still valid here, so the refusal comes from the record's kind alone.
    CommandRecord sort = record;
    sort.kind = command_kind::Sort;
    EXPECT_EQ(indentOptionsFromRecord(sort), std::nullopt);
}

TEST(Indentation, IncreaseAndDecreaseWorkOnTheLinesTheSelectionTouches) {
    struct Row {
        const char* name;
        const char* picture;
        bool increase;
        const char* result;
    };
    // Afterwards the selection covers the whole lines that were touched, with the last one's break
    // if it has one: "c|d" becomes "[\tcd\r\n]". A selection that ends right after a break does
    // not touch the line that follows. Decrease takes at most one tab from a line's start, and
    // neither spaces nor tabs further in, so lines without a leading tab stay as they are.
    const Row rows[] = {
        {"caret inside a line", "ab\r\nc|d\r\nef", true, "ab\r\n[\tcd\r\n]ef"},
        {"caret at a line's start", "ab\r\n|cd", true, "ab\r\n[\tcd]"},
        {"three lines", "a[a\r\nbb\r\nc]c\r\nd", true, "[\taa\r\n\tbb\r\n\tcc\r\n]d"},
        {"a selection ending after a line break stops there", "[a\r\n]b", true, "[\ta\r\n]b"},
        {"the last line without a break", "x\r\ny|y", true, "x\r\n[\tyy]"},
        {"an empty text", "|", true, "[\t]"},
        {"lone LF and CR lines", "[a\nb\rc]", true, "[\ta\n\tb\r\tc]"},
        {"decrease removes one tab a line", "[\t\ta\r\n\tb\r\nc]", false, "[\ta\r\nb\r\nc]"},
        {"decrease at a line's start", "x\r\n|\tcd", false, "x\r\n[cd]"},
        {"decrease keeps tabs inside lines", "[a\tb\r\n\tc]", false, "[a\tb\r\nc]"},
        {"spaces are never removed", "[  a\r\n  b]", false, "[  a\r\n  b]"},
        {"decrease on lone LF lines", "[\ta\n\tb]", false, "[a\nb]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        ChangeLog log;
        box.setEventHandler(&log);
        // Kept to tell the two cases apart below: a command that alters the text must report
        // exactly one change, and one that finds nothing to remove must report none.
        const QString before = box.text();
        if (r.increase)
            increaseIndent(box);
        else
            decreaseIndent(box);
        EXPECT_EQ(pictureOf(box).toStdString(), std::string(r.result));
        EXPECT_EQ(log.changes, box.text() == before ? 0 : 1);
        // Redrawing must be on again when the command returns, also when it changed nothing; a box
        // left with it off would no longer show its changes.
        EXPECT_TRUE(box.redraw());
    }
    // Increase then decrease gives the text back.
    MemoryTextBox box;
    // Decrease works on the selection that increase leaves, which covers the same three lines. The
    // middle one goes from one tab to two and back to one, so its own indent survives.
    setPicture(box, "o[ne\r\n\ttwo\r\nthr]ee");
    increaseIndent(box);
    EXPECT_TRUE(decreaseIndent(box));
    EXPECT_EQ(box.text(), QStringLiteral("one\r\n\ttwo\r\nthree"));
}

TEST(Indentation, AutoIndentTypesTheDocumentsStep) {
    DocumentRecord document;
    document.autoIndent = true;
    document.indentChar = IndentSpace;
    document.indentAmount = 2;
    MemoryTextBox box;
    setPicture(box, "a\r\n|b");
    ChangeLog log;
    box.setEventHandler(&log);
    // The step is typed at the caret, which moves behind it: the two spaces arrive as one change,
    // not one for each character.
    EXPECT_TRUE(autoIndentAfterEnter(box, document));
    EXPECT_EQ(pictureOf(box), QStringLiteral("a\r\n  |b"));
    EXPECT_EQ(log.changes, 1);

    // The fixed step, not the indentation of the line above.
    setPicture(box, "\t\t\ta\r\n|");
    document.indentChar = IndentTab;
    document.indentAmount = 1;
    EXPECT_TRUE(autoIndentAfterEnter(box, document));
    EXPECT_EQ(pictureOf(box), QStringLiteral("\t\t\ta\r\n\t|"));

    // Off, amount 0, and values a settings file could hold.
    setPicture(box, "|");
    document.indentAmount = 0;
    // An amount of 0 leaves nothing to type, and the function reports that with false, just as
    // when auto indent is off.
    EXPECT_FALSE(autoIndentAfterEnter(box, document));
    document.indentAmount = 30000;
    document.indentChar = 65;
    // Unlike indentDocument, which refuses bad options, this falls back to usable ones: 30000 is
    // cut to MaxIndentAmount, and the unknown character 65 becomes a tab. The box was empty, so
    // its text is now exactly the step.
    EXPECT_TRUE(autoIndentAfterEnter(box, document));
    EXPECT_EQ(box.text(), QString(MaxIndentAmount, QLatin1Char('\t')));
    document.autoIndent = false;
    EXPECT_FALSE(autoIndentAfterEnter(box, document));
}
