// The Selector's list of open documents and the Pasteboard's rules, without widgets:
//   SelectorList list = selectorList(session.documents, host, session.activeDocument);
//   list.entries[i].slot  -> the document window to focus, close or print
#pragma once

#include <QList>
#include <QString>

namespace zentrel {

class DocumentHost;
class DocumentTable;
class RichTextBox;

struct SelectorEntry {
    int slot = 0;
    QString name; // the file-name part of the window's caption
};

struct SelectorList {
    QList<SelectorEntry> entries; // in slot order
    int chosen = -1;              // the active document's entry, -1 when none
    int slotAt(int index) const {
        return index >= 0 && index < entries.size() ? entries.at(index).slot : 0;
    }
};

// One entry for every slot whose window is open, the active document's entry chosen.
SelectorList selectorList(const DocumentTable& table, DocumentHost& host, int activeSlot);

// Which items of the Pasteboard's pop-up menu are usable (Active Window and Font always are).
struct PasteboardMenuState {
    bool copySelected = false;
    bool copyAll = false;
    bool clear = false;
};
PasteboardMenuState pasteboardMenuState(const QString& text, bool hasSelection);

// Puts Pasteboard text into a document in place of its selection (one ordinary change, so
// Undo takes it back). False when there is nothing to put.
bool putIntoDocument(RichTextBox& box, const QString& text);

} // namespace zentrel
