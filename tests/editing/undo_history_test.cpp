// The undo history against a model that keeps whole-text snapshots, as the history behaves.
#include "undo_session.h"

#include <gtest/gtest.h>

using namespace zentrel;

using test::Document;

TEST(UndoHistory, TypingRunsMergeAndOtherChangesEndThem) {
    Document<MemoryTextBox> doc;
    doc.typing = true;
    doc.edit(0, 0, "a");
    doc.edit(1, 0, "b");
    doc.edit(2, 0, "c");
    doc.typing = false;
    doc.edit(3, 0, "x"); // a paste
    EXPECT_EQ(doc.box.text(), "abcx");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "abc");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "");
    EXPECT_FALSE(doc.history.canUndo());
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.box.text(), "abcx");
    EXPECT_EQ(doc.box.selStart(), 4);
}

TEST(UndoHistory, TypingAtTwoPlacesIsOneStep) {
    Document<MemoryTextBox> doc;
    doc.typing = true;
    doc.edit(0, 0, "a");
    doc.edit(1, 0, "b");
    doc.box.setSelStart(0); // caret moves change no text
    doc.edit(0, 0, "c");
    EXPECT_EQ(doc.box.text(), "cab");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "");
}

TEST(UndoHistory, LoadedTextIsTheBaseAndNewChangeClearsRedo) {
    Document<MemoryTextBox> doc;
    doc.textLoading = true;
    doc.box.setText("loaded file");
    doc.textLoading = false;
    doc.history.replaceBase(doc.selection());
    EXPECT_FALSE(doc.history.canUndo());
    doc.edit(0, 6, "new");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "loaded file");
    EXPECT_TRUE(doc.history.canRedo());
    doc.edit(0, 0, "z");
    EXPECT_FALSE(doc.history.canRedo());
    doc.history.reset(true, doc.selection());
    EXPECT_FALSE(doc.history.canUndo());
    EXPECT_FALSE(doc.history.canRedo());
}

TEST(UndoHistory, UndoFirstReturnsOverUnrecordedChanges) {
    Document<MemoryTextBox> doc;
    doc.edit(0, 0, "base ");
    doc.history.recordChange(std::nullopt, doc.selection(), false); // step before a macro
    doc.textLoading = true; // the macro's own edits are not recorded
    doc.edit(5, 0, "macro");
    doc.edit(0, 1, "B");
    doc.textLoading = false;
    doc.undo();
    EXPECT_EQ(doc.box.text(), "base ");
    doc.redo();
    EXPECT_EQ(doc.box.text(), "base ");
}

TEST(UndoHistory, UnrecordedChangesBecomeOneStepOfTheirOwn) {
    Document<MemoryTextBox> doc;
    doc.typing = true;
    doc.edit(0, 0, "a");
    doc.undo();
    doc.redo();
    doc.undo();
    ASSERT_TRUE(doc.history.canRedo());
    doc.textLoading = true; // a macro run: its edits are noted, not recorded
    doc.edit(0, 0, "b");
    doc.edit(1, 0, "c");
    doc.textLoading = false;
    doc.history.recordUnrecordedAsStep(doc.selection());
    EXPECT_FALSE(doc.history.canRedo()) << "a new step ends what could be redone";
    const qsizetype steps = doc.history.undoCount();
    doc.history.recordUnrecordedAsStep(doc.selection());
    EXPECT_EQ(doc.history.undoCount(), steps) << "nothing noted, no step";
    doc.edit(2, 0, "d"); // typing right after is not merged into the run's step
    EXPECT_EQ(doc.box.text(), "bcd");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "bc");
    doc.undo();
    EXPECT_EQ(doc.box.text(), "");
    doc.redo();
    EXPECT_EQ(doc.box.text(), "bc");
    EXPECT_EQ(doc.box.selStart(), 2);
}

TEST(UndoHistory, SeededRandomAgainstSnapshotModel) {
    Document<MemoryTextBox> doc;
    test::runRandomUndoSession(doc, 20261220, 20000);
}

// A replace-all sized edit is kept as UTF-8, one side at a time: what undo needs while it is
// done, what redo needs once it is undone; neither is a QString of the text.
TEST(UndoHistory, LargeEditKeepsOneSideAsUtf8) {
    Document<MemoryTextBox> doc;
    QString line = QStringLiteral("čaj ab\r\n");
    QString before;
    while (before.size() < 3 * LargeChangeUnits)
        before += line;
    doc.textLoading = true;
    doc.box.setText(before);
    doc.textLoading = false;
    doc.history.replaceBase(doc.selection());
    QString after = before;
    after.replace(QStringLiteral("ab"), QStringLiteral("xyz"));
    const qsizetype first = before.indexOf("ab");
    const qsizetype stretch = before.lastIndexOf("ab") + 2 - first;
    doc.edit(first, stretch, after.mid(first, stretch + (after.size() - before.size())));
    ASSERT_EQ(doc.box.text(), after);
    const qsizetype stretchBytes = before.mid(first, stretch).toUtf8().size();
    EXPECT_LE(doc.history.storedBytes(), stretchBytes) << "the removed bytes only";
    doc.undo();
    EXPECT_EQ(doc.box.text(), before);
    EXPECT_LE(doc.history.storedBytes(), after.mid(first).toUtf8().size())
        << "the inserted bytes only";
    doc.redo();
    EXPECT_EQ(doc.box.text(), after);
    doc.undo();
    EXPECT_EQ(doc.box.text(), before);
}
