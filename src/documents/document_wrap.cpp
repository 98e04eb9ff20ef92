// Wrapping of long lines, per document.
#include "documents/document_wrap.h"

#include "base/text_catalogue.h"

namespace zentrel {

// Decides for each document whether long lines wrap. Opening compares the plan's sizes with two
// inclusive limits and can only turn wrapping off; the toggle flips the stored flag either way
// without consulting them. Both change the record first and then hand the same value to the host.
bool wrapsOnOpen(const TextFilePlan& plan) {
    return plan.utf8Size <= WrapMaxTextBytes && plan.longestLine <= WrapMaxLineBytes;
}

void applyWrapRuleOnOpen(DocumentSession& session, DocumentHost& host, int slot,
                         const TextFilePlan& plan, const LanguageStrings* strings) {
    DocumentRecord& record = session.documents.record(slot);
    if (!record.wrapLines || wrapsOnOpen(plan))
        return;
    record.wrapLines = false;
    host.applyWrap(slot, false);
    host.showStatusNotice(uiText(strings, text::OpenedUnwrapped));
}

void toggleWrap(DocumentSession& session, DocumentHost& host, int slot) {
    if (!session.documents.isValidSlot(slot) || session.documents.record(slot).closed)
        return;
    DocumentRecord& record = session.documents.record(slot);
    record.wrapLines = !record.wrapLines;
    host.applyWrap(slot, record.wrapLines);
    // The interface state belongs to the active document, so a toggle in another slot leaves it
    // alone.
    if (slot == session.activeDocument)
        host.updateInterfaceState(QStringLiteral("SelChange"));
    host.wrapToggled(slot);
}

} // namespace zentrel
