// The Selector's entries and the Pasteboard's menu rules.
#include "editing/selector_list.h"

#include "documents/document_host.h"
#include "documents/document_table.h"
#include "documents/path_helpers.h"

namespace zentrel {

// Lists the open document windows in slot order and decides when the Pasteboard's text can be
// copied, cleared or put into a document; nothing is kept between calls.
SelectorList selectorList(const DocumentTable& table, DocumentHost& host, int activeSlot) {
    SelectorList list;
    for (int slot = 1; slot <= table.slotCount(); ++slot) {
        if (table.record(slot).closed || !host.textBox(slot))
            continue;
        // Must come before the append: the size at this point is the index the new entry is about
        // to get.
        if (slot == activeSlot)
            list.chosen = int(list.entries.size());
        list.entries.append(SelectorEntry{slot, fileNamePart(host.caption(slot))});
    }
    return list;
}

PasteboardMenuState pasteboardMenuState(const QString& text, bool hasSelection) {
    const bool any = !text.isEmpty();
    return {any && hasSelection, any, any};
}

bool putIntoDocument(RichTextBox& box, const QString& text) {
    if (text.isEmpty())
        return false;
    box.setSelText(text);
    return true;
}

} // namespace zentrel
