// A document's undo and redo history, stored as edits.
#include "documents/undo_history.h"

namespace zentrel {

void UndoHistory::startEmptyHistory() {
    undo_.append(UndoElement{});
}

void UndoHistory::reset(bool keep, Selection current) {
    undo_.clear();
    redo_.clear();
    unrecorded_.clear();
    unrecordedUnknown_ = false;
    if (keep)
        undo_.append(UndoElement{{}, current, false});
}

void UndoHistory::replaceBase(Selection current) {
    if (undo_.size() <= 1) {
        reset(true, current);
        return;
    }
    // The second element becomes the base; the current state, with whatever changed since the
    // last recorded step, is appended after the rest.
    undo_.removeFirst();
    undo_.first().edits.clear();
    UndoElement now{unrecorded_, current, false};
    const bool unknown = unrecordedUnknown_;
    unrecorded_.clear();
    unrecordedUnknown_ = false;
    if (unknown) {
        reset(true, current);
        return;
    }
    undo_.append(now);
}

void UndoHistory::append(QList<TextChange>& edits, const TextChange& original) {
    if (original.large) {
        // Kept as it came: the removed bytes, and the inserted text left in the document.
        edits.append(original);
        return;
    }
    TextChange change = original;
    // Keep only what really changed: a replacement that leaves its ends alone stores its middle.
    qsizetype prefix = 0;
    const qsizetype common = std::min(change.removed.size(), change.inserted.size());
    while (prefix < common && change.removed.at(prefix) == change.inserted.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && change.removed.at(change.removed.size() - 1 - suffix) ==
                                           change.inserted.at(change.inserted.size() - 1 - suffix))
        ++suffix;
    if (prefix || suffix) {
        change.position += prefix;
        change.removed = change.removed.mid(prefix, change.removed.size() - prefix - suffix);
        change.inserted = change.inserted.mid(prefix, change.inserted.size() - prefix - suffix);
    }
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    if (!edits.isEmpty() && !edits.last().large) {
        TextChange& last = edits.last();
        const qsizetype lastEnd = last.position + last.inserted.size();
        // Typing on: one insertion grows.
        if (last.removed.isEmpty() && change.removed.isEmpty() && change.position == lastEnd) {
            last.inserted += change.inserted;
            return;
        }
        // Backspace over what was just typed: the insertion shrinks.
        if (change.inserted.isEmpty() && last.removed.isEmpty() &&
            change.position + change.removed.size() == lastEnd &&
            change.position >= last.position && last.inserted.endsWith(change.removed)) {
            last.inserted.chop(change.removed.size());
            if (last.inserted.isEmpty())
                edits.removeLast();
            return;
        }
    }
    edits.append(change);
}

void UndoHistory::recordChange(const std::optional<TextChange>& change, Selection after,
                               bool typing) {
    if (applying_)
        return;
    if (change && change->loaded) {
        // A whole-text change without its old text cannot be undone; start afresh from it.
        reset(true, after);
        return;
    }
    const bool merge = !undo_.isEmpty() && undo_.last().typing && typing;
    redo_.clear();
    if (unrecordedUnknown_) {
        reset(true, after);
        return;
    }
    if (merge) {
        UndoElement& last = undo_.last();
        for (const TextChange& c : unrecorded_)
            append(last.edits, c);
        unrecorded_.clear();
        if (change)
            append(last.edits, *change);
        last.selection = after;
        return;
    }
    UndoElement element{{}, after, typing};
    for (const TextChange& c : unrecorded_)
        append(element.edits, c);
    unrecorded_.clear();
    if (change)
        append(element.edits, *change);
    undo_.append(element);
}

void UndoHistory::recordOtherChange(const TextChange& change, Selection after) {
    recordChange(change, after, false);
}

void UndoHistory::noteUnrecordedChange(const TextChange& change) {
    if (applying_)
        return; // the history's own edits while it undoes or redoes
    if (change.loaded) {
        unrecorded_.clear();
        unrecordedUnknown_ = true;
        return;
    }
    append(unrecorded_, change);
}

void UndoHistory::recordUnrecordedAsStep(Selection after) {
    if (applying_)
        return;
    if (unrecordedUnknown_) {
        // A whole-text change without its old text cannot be undone; start afresh from it.
        reset(true, after);
        return;
    }
    if (unrecorded_.isEmpty())
        return;
    redo_.clear();
    undo_.append(UndoElement{std::exchange(unrecorded_, {}), after, false});
}

void UndoHistory::select(RichTextBox& text, Selection s) {
    text.setSelStart(s.start);
    text.setSelLength(s.length);
}

namespace {

// The UTF-8 of the code units [start, start + length) of the text, copied.
QByteArray utf8Of(const RichTextBox& text, qsizetype start, qsizetype length) {
    const QByteArrayView bytes =
        text.utf8Range(text.byteOfUnit(start), text.byteOfUnit(start + length));
    return QByteArray(bytes.data(), bytes.size());
}

// A large edit keeps one side only: the side that is not in the document. Undoing reads the
// inserted text back before it goes, for redoing, and lets the removed bytes go once they are
// back in the text.
void undoLarge(RichTextBox& text, TextChange& e) {
    e.insertedUtf8 = utf8Of(text, e.position, e.insertedUnits);
    const qsizetype from = text.byteOfUnit(e.position);
    text.replaceUtf8(from, from + e.insertedUtf8.size(), e.removedUtf8);
    e.removedUtf8 = QByteArray();
}

void redoLarge(RichTextBox& text, TextChange& e) {
    e.removedUtf8 = utf8Of(text, e.position, e.removedUnits);
    const qsizetype from = text.byteOfUnit(e.position);
    text.replaceUtf8(from, from + e.removedUtf8.size(), e.insertedUtf8);
    e.insertedUtf8 = QByteArray();
}

} // namespace

void UndoHistory::applyForward(RichTextBox& text, QList<TextChange>& edits) {
    // Exact ranges: an edit may have left a CR and an LF side by side whose middle the
    // selection rules would step over.
    for (TextChange& e : edits) {
        if (e.large)
            redoLarge(text, e);
        else
            text.replaceRange(e.position, e.removed.size(), e.inserted);
    }
}

void UndoHistory::applyBackward(RichTextBox& text, QList<TextChange>& edits) {
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        if (it->large)
            undoLarge(text, *it);
        else
            text.replaceRange(it->position, it->inserted.size(), it->removed);
    }
}

bool UndoHistory::restore(RichTextBox& text, const std::function<void()>& step) {
    if (unrecordedUnknown_) {
        reset(true, {text.selStart(), text.selLength()});
        return false;
    }
    const Applying applying(applying_);
    text.setRedraw(false);
    // First back to the last recorded state, then the step itself.
    QList<TextChange> unrecorded = std::exchange(unrecorded_, {});
    applyBackward(text, unrecorded);
    step();
    text.setRedraw(true);
    text.refresh();
    return true;
}

bool UndoHistory::undo(RichTextBox& text) {
    if (undo_.size() < 2)
        return false;
    return restore(text, [&] {
        UndoElement last = undo_.takeLast();
        applyBackward(text, last.edits);
        select(text, undo_.last().selection);
        redo_.append(std::move(last));
    });
}

bool UndoHistory::redo(RichTextBox& text) {
    if (redo_.isEmpty())
        return false;
    return restore(text, [&] {
        UndoElement next = redo_.takeLast();
        applyForward(text, next.edits);
        select(text, next.selection);
        undo_.append(std::move(next));
    });
}

qsizetype UndoHistory::storedBytes() const {
    qsizetype n = 0;
    for (const auto* list : {&undo_, &redo_})
        for (const UndoElement& e : *list)
            for (const TextChange& c : e.edits)
                n += 2 * (c.removed.size() + c.inserted.size()) + c.removedUtf8.size() +
                     c.insertedUtf8.size();
    return n;
}

} // namespace zentrel
