// The undo history against a model that keeps whole-text snapshots, as the history behaves.
#include "documents/textbox/memory_text_box.h"
#include "documents/undo_history.h"

#include <gtest/gtest.h>

#include <random>

using namespace zentrel;

namespace {

// Routes the control's changes the way a document window does.
struct Document : RichTextBoxEvents {
    MemoryTextBox box;
    UndoHistory history;
    bool textLoading = false;
    bool typing = false;
    bool recordUnrecorded = true;

    Document() {
        box.setEventHandler(this);
        history.startEmptyHistory();
    }
    Selection selection() const { return {box.selStart(), box.selLength()}; }
    int changes = 0;
    void onChange(const TextChange& change) override {
        ++changes;
        if (textLoading) {
            if (recordUnrecorded)
                history.noteUnrecordedChange(change);
            return;
        }
        history.recordChange(change, selection(), typing);
    }
    void undo() {
        textLoading = true;
        history.undo(box);
        textLoading = false;
    }
    void redo() {
        textLoading = true;
        history.redo(box);
        textLoading = false;
    }
    void edit(qsizetype at, qsizetype length, const QString& text) {
        box.setSelStart(at);
        box.setSelLength(length);
        box.setSelText(text);
    }
};

// The history as whole-text snapshots.
struct Snapshot {
    QString text;
    Selection selection;
    bool typing;
};

struct Model {
    QList<Snapshot> undo{{QString(), {0, 0}, false}};
    QList<Snapshot> redo;
    void record(const Snapshot& s) {
        const bool merge = undo.last().typing && s.typing;
        redo.clear();
        if (merge)
            undo.removeLast();
        undo.append(s);
    }
    std::optional<Snapshot> doUndo() {
        if (undo.size() < 2)
            return std::nullopt;
        redo.append(undo.takeLast());
        return undo.last();
    }
    std::optional<Snapshot> doRedo() {
        if (redo.isEmpty())
            return std::nullopt;
        undo.append(redo.takeLast());
        return undo.last();
    }
};

} // namespace

TEST(UndoHistory, TypingRunsMergeAndOtherChangesEndThem) {
    Document doc;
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
    Document doc;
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
    Document doc;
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
    Document doc;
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
    Document doc;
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

// Undo and redo restore a selection through SelStart and SelLength, so a caret an edit left
// between a CR and an LF comes back in front of the pair, as the program would place it.
Selection placedSelection(const Snapshot& snapshot) {
    MemoryTextBox box(snapshot.text);
    box.setSelStart(snapshot.selection.start);
    box.setSelLength(snapshot.selection.length);
    return {box.selStart(), box.selLength()};
}

TEST(UndoHistory, SeededRandomAgainstSnapshotModel) {
    std::mt19937 rng(20261220);
    Document doc;
    Model model;
    auto randomText = [&](int maxLength) {
        static const QStringList pieces = {
            "a", "b", " ", "\r\n", "\n", "\r", "č", "Ž", QString::fromUtf8("\xF0\x9F\x98\x80"),
            "x"};
        QString s;
        const int n = std::uniform_int_distribution<int>(0, maxLength)(rng);
        for (int i = 0; i < n; ++i)
            s += pieces.at(std::uniform_int_distribution<int>(0, pieces.size() - 1)(rng));
        return s;
    };
    for (int step = 0; step < 20000; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 9)(rng);
        if (op <= 5) {
            doc.typing = op <= 3;
            const qsizetype len = doc.box.length();
            const qsizetype at = std::uniform_int_distribution<qsizetype>(0, len)(rng);
            const qsizetype del =
                std::uniform_int_distribution<qsizetype>(0, std::min<qsizetype>(3, len - at))(rng);
            const int before = doc.changes;
            doc.edit(at, del, randomText(op <= 3 ? 1 : 4));
            if (doc.changes != before) // an edit that changes nothing raises no Change
                model.record({doc.box.text(), doc.selection(), doc.typing});
        } else if (op <= 7) {
            const auto expected = model.doUndo();
            doc.undo();
            if (expected) {
                ASSERT_EQ(doc.box.text(), expected->text) << "undo at step " << step;
                ASSERT_EQ(doc.selection(), placedSelection(*expected)) << "undo at step " << step;
            }
        } else {
            const auto expected = model.doRedo();
            doc.redo();
            if (expected) {
                ASSERT_EQ(doc.box.text(), expected->text) << "redo at step " << step;
                ASSERT_EQ(doc.selection(), placedSelection(*expected)) << "redo at step " << step;
            }
        }
        ASSERT_EQ(doc.history.canUndo(), model.undo.size() >= 2) << step;
        ASSERT_EQ(doc.history.canRedo(), !model.redo.isEmpty()) << step;
    }
}
