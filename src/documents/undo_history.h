// A document's undo and redo history. Each step keeps the edits that led to it and the
// selection after them, not a copy of the text, so a keystroke costs the size of the change.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace zentrel {

struct Selection {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// One element of the history: the state reached by `edits` from the element before it.
// The first element (the base) has no edits of its own.
struct UndoElement {
    QList<TextChange> edits;
    Selection selection;
    bool typing = false; // recorded while a typing key was down
};

class UndoHistory {
public:
    // The base of a new empty document: empty text, caret at 0.
    void startEmptyHistory();
    // Empties both lists; with keep, the current state becomes the new base.
    void reset(bool keep, Selection current);
    // After a load into a new document: the loaded text becomes the base.
    void replaceBase(Selection current);

    // A recorded change of the document (the active one: typing runs merge). A change of
    // std::nullopt records a step without an edit (macro playback's step before it starts).
    void recordChange(const std::optional<TextChange>& change, Selection after, bool typing);
    // A change of a document that is not the active one: never merged.
    void recordOtherChange(const TextChange& change, Selection after);
    // A change that is not recorded (the program's own replacement, macro playback): kept so
    // that Undo first returns to the last recorded state, as a whole-text snapshot would.
    void noteUnrecordedChange(const TextChange& change);
    // The unrecorded changes since the last recorded step become one step of their own, never
    // merged with typing before or after it (a macro run: Undo gives the text before the run,
    // Redo its result). Nothing happens when there are none.
    void recordUnrecordedAsStep(Selection after);

    bool canUndo() const { return undo_.size() >= 2; }
    bool canRedo() const { return !redo_.isEmpty(); }
    qsizetype undoCount() const { return undo_.size(); }
    qsizetype redoCount() const { return redo_.size(); }

    // Apply to the document's control; the control's change notifications that these edits
    // raise must not reach the history (the caller sets its TextLoading flag).
    bool undo(RichTextBox& text);
    bool redo(RichTextBox& text);

    // Bytes held by the stored edits' texts, for the benchmarks.
    qsizetype storedBytes() const;

private:
    static void append(QList<TextChange>& edits, const TextChange& change);
    // Redoing and undoing a step's edits; a large edit then holds the other side.
    static void applyForward(RichTextBox& text, QList<TextChange>& edits);
    static void applyBackward(RichTextBox& text, QList<TextChange>& edits);
    static void select(RichTextBox& text, Selection s);
    // Undoes what was not recorded, runs one undo or redo step, with drawing off meanwhile.
    bool restore(RichTextBox& text, const std::function<void()>& step);

    // Set while undo or redo edit the control, whose change notifications come back here.
    struct Applying {
        explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
        ~Applying() { flag_ = false; }
        bool& flag_;
    };
    bool applying_ = false;
    QList<UndoElement> undo_;
    QList<UndoElement> redo_;
    QList<TextChange> unrecorded_;
    bool unrecordedUnknown_ = false; // a whole-text replacement whose old text was not kept
};

} // namespace zentrel
