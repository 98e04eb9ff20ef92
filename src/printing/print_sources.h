// What a Print command prints: the whole text or the selection of one document, or of every
// open document, each with its font and the facts its header and footer codes read.
//   for (const PrintSource& s : printSources(documents, host, slot, all, selectionOnly))
//       ... one print job per source
#pragma once

#include "documents/textbox/rich_text_box.h"
#include "printing/print_fields.h"

#include <QList>
#include <QString>

namespace zentrel {

class DocumentHost;
class DocumentTable;
struct DocumentRecord;

struct PrintSource {
    QString text; // line breaks as the text control holds them
    TextFont font;
    PrintedDocument document;
};

PrintSource printSource(const RichTextBox& box, const DocumentRecord& record,
                        const QString& caption, bool selectionOnly);

// Document `slot` alone, or with `allDocuments` every open document in slot order (a document
// without a selection then gives an empty text, printed as a page with its header and footer).
// Slots without a window are passed over.
QList<PrintSource> printSources(const DocumentTable& documents, DocumentHost& host, int slot,
                                bool allDocuments, bool selectionOnly);

} // namespace zentrel
