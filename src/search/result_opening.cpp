// Opening a results row's file at its match.
#include "search/result_opening.h"

#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"

#include <QFileInfo>

namespace zentrel {

bool openResult(const ResultTarget& target, DocumentSession& session, DocumentFiles& files,
                DocumentHost& host) {
    if (target.path.isEmpty() || !QFileInfo(target.path).isFile())
        return false;
    int slot = session.documents.findOpenPath(target.path);
    if (slot) {
        // The file's own document takes the selection, not whichever one was active.
        session.activeDocument = slot;
    } else {
        if (!files.openFile(target.path))
            return true;
        slot = session.documents.findOpenPath(target.path);
    }
    RichTextBox* text = slot ? host.textBox(slot) : nullptr;
    if (!text)
        return true;
    const qsizetype length = text->length();
    if (target.start >= 0 && target.start <= length) {
        text->setSelStart(target.start);
        if (target.length > 0 && target.start + target.length <= length)
            text->setSelLength(target.length);
    }
    // The document takes the keys: what is typed next replaces the match.
    host.focusWindow(slot);
    return true;
}

} // namespace zentrel
