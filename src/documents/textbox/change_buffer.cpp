// Collects the text changes of one edit and merges a deletion and an insertion at one position.
#include "documents/textbox/change_buffer.h"

#include <utility>

namespace zentrel {

void ChangeBuffer::addRemoval(qsizetype position, const QString& removed) {
    if (removed.isEmpty())
        return;
    changes_.push_back(TextChange{position, removed, QString()});
}

void ChangeBuffer::addInsertion(qsizetype position, const QString& inserted) {
    if (inserted.isEmpty())
        return;
    if (!changes_.empty()) {
        TextChange& last = changes_.back();
        if (last.inserted.isEmpty() && !last.loaded && last.position == position) {
            last.inserted = inserted;
            return;
        }
    }
    changes_.push_back(TextChange{position, QString(), inserted});
}

std::vector<TextChange> ChangeBuffer::take() {
    return std::exchange(changes_, {});
}

} // namespace zentrel
