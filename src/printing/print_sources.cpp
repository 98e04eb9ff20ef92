// Gathering the texts a Print command prints.
#include "printing/print_sources.h"

#include "documents/document_host.h"
#include "documents/document_table.h"

namespace zentrel {

// Captures a document as text, font and header facts, so a print job works from the source and not
// from the text box. The list version picks the slots and leaves out closed ones and those without
// a box, so its result can be empty.
PrintSource printSource(const RichTextBox& box, const DocumentRecord& record,
                        const QString& caption, bool selectionOnly) {
    return PrintSource{selectionOnly ? box.selText() : box.text(), box.font(),
                       printedDocument(record, caption)};
}

QList<PrintSource> printSources(const DocumentTable& documents, DocumentHost& host, int slot,
                                bool allDocuments, bool selectionOnly) {
    QList<PrintSource> sources;
    auto add = [&](int n) {
        if (!documents.isValidSlot(n) || documents.record(n).closed)
            return;
        if (const RichTextBox* box = host.textBox(n))
            sources.append(printSource(*box, documents.record(n), host.caption(n), selectionOnly));
    };
    if (!allDocuments) {
        add(slot);
        return sources;
    }
    // Slots count from 1, so slotCount() itself is included.
    for (int n = 1; n <= documents.slotCount(); ++n)
        add(n);
    return sources;
}

} // namespace zentrel
