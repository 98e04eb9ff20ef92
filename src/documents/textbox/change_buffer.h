// Collects the text changes of one edit and merges a deletion and an insertion at one position.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <vector>

namespace zentrel {

// Typing over a selection or replacing it arrives from the editing engine as a deletion
// followed by an insertion at the same place; the program sees them as one change.
class ChangeBuffer {
public:
    void addRemoval(qsizetype position, const QString& removed);
    void addInsertion(qsizetype position, const QString& inserted);
    // The large forms: the removed bytes with their length in code units, the inserted length.
    void addLargeRemoval(qsizetype position, QByteArray removed, qsizetype units);
    void addLargeInsertion(qsizetype position, qsizetype units);
    void add(const TextChange& change) { changes_.push_back(change); }
    bool isEmpty() const { return changes_.empty(); }
    std::vector<TextChange> take();

private:
    std::vector<TextChange> changes_;
};

} // namespace zentrel
