// Collects the text changes of one edit and merges a deletion and an insertion at one position.
#include "documents/textbox/change_buffer.h"

#include <utility>

namespace zentrel {

// Gathers the pieces of an edit as TextChange records in the order they arrive. Each removal opens
// a record of its own, and an insertion that follows at the same position can be written into that
// record, so the deletion has to be added first. The large forms do the same with UTF-8 bytes and
// lengths. take() hands the records over and leaves the buffer ready for the next edit.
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
        // A loaded record also has both strings empty, so it is ruled out by its flag. Example:
        // removing "ab" at 5 and then inserting "xyz" at 5 gives one record.
        if (last.inserted.isEmpty() && !last.loaded && last.position == position) {
            if (last.large) {
                last.insertedUnits = inserted.size(); // read back from the text when needed
                return;
            }
            last.inserted = inserted;
            return;
        }
    }
    changes_.push_back(TextChange{position, QString(), inserted});
}

void ChangeBuffer::addLargeRemoval(qsizetype position, QByteArray removed, qsizetype units) {
    TextChange change;
    change.position = position;
    change.large = true;
    change.removedUtf8 = std::move(removed);
    change.removedUnits = units;
    changes_.push_back(std::move(change));
}

void ChangeBuffer::addLargeInsertion(qsizetype position, qsizetype units) {
    if (units == 0)
        return;
    if (!changes_.empty()) {
        TextChange& last = changes_.back();
        if (!last.loaded && last.position == position && last.insertedLength() == 0) {
            // A small removal joined by a large insertion must change form, because
            // removedLength() reads removedUnits once large is set. The length is taken before the
            // string is cleared.
            if (!last.large) {
                last.large = true;
                last.removedUtf8 = last.removed.toUtf8();
                last.removedUnits = last.removed.size();
                last.removed.clear();
            }
            last.insertedUnits = units;
            return;
        }
    }
    TextChange change;
    change.position = position;
    change.large = true;
    change.insertedUnits = units;
    changes_.push_back(std::move(change));
}

std::vector<TextChange> ChangeBuffer::take() {
    return std::exchange(changes_, {});
}

} // namespace zentrel
