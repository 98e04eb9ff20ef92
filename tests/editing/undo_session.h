// The undo history driven as a document window drives it, against a model that keeps
// whole-text snapshots; shared by the in-memory control's tests and the real control's.
#pragma once

#include "documents/textbox/memory_text_box.h"
#include "documents/undo_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace zentrel::test {

// Routes the control's changes the way a document window does.
template <typename Box> struct Document : RichTextBoxEvents {
    Box box;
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

// Undo and redo restore a selection through SelStart and SelLength, so a caret an edit left
// between a CR and an LF comes back in front of the pair, as the program would place it.
inline Selection placedSelection(const Snapshot& snapshot) {
    MemoryTextBox box(snapshot.text);
    box.setSelStart(snapshot.selection.start);
    box.setSelLength(snapshot.selection.length);
    return {box.selStart(), box.selLength()};
}

// Random typing, pasting, undoing and redoing; after every step the text, the selection and
// the commands' states must be the model's.
template <typename Box> void runRandomUndoSession(Document<Box>& doc, unsigned seed, int steps) {
    std::mt19937 rng(seed);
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
    for (int step = 0; step < steps; ++step) {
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

} // namespace zentrel::test
