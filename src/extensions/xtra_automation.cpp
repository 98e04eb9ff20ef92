// The automation members and their C table.
#include "extensions/xtra_automation.h"

#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/document_windows.h"
#include "documents/path_helpers.h"
#include "search/results_list.h"
#include "tools/rtf_text.h"

#include <cstdlib>
#include <cstring>

namespace zentrel {
namespace {

// Turns the table's context back into its object. This holds only because table() stores `this`
// there, and each callback has to be given that same pointer.
XtraAutomation& self(void* context) {
    return *static_cast<XtraAutomation*>(context);
}

// A null pointer from the XTra becomes an empty text, so the methods need no null check of their
// own.
QString fromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// A text for the XTra, allocated here and freed by freeText.
char* handedOut(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The extra byte takes the NUL that QByteArray keeps after its data: "ab" needs three bytes.
    // When the allocation fails, the XTra gets a null pointer.
    char* copy = static_cast<char*>(std::malloc(size_t(utf8.size()) + 1));
    if (copy)
        std::memcpy(copy, utf8.constData(), size_t(utf8.size()) + 1);
    return copy;
}

qint16 boolean(bool value) {
    return value ? ZENTREL_TRUE : ZENTREL_FALSE;
}

} // namespace

XtraAutomation::XtraAutomation(XtraAutomationContext context) : c_(context) {}

QString XtraAutomation::separator() const {
    return QString(QChar(c_.options.ansiCodePage->toUnicode(255)));
}

// Resolves a slot number for the other methods: 0 stands for the active document, and an invalid
// or closed slot gives 0. Callers therefore have one value to test, also when the active document
// itself is no longer open.
int XtraAutomation::documentSlot(int slot) const {
    const int wanted = slot == 0 ? c_.session.activeDocument : slot;
    const DocumentTable& documents = c_.session.documents;
    if (!documents.isValidSlot(wanted) || documents.record(wanted).closed)
        return 0;
    return wanted;
}

bool XtraAutomation::activateDocument(int slot) {
    // Slot 0 is refused before the lookup, because documentSlot would accept it as the active
    // document and focusWindow would then be called with 0.
    if (slot == 0 || !documentSlot(slot))
        return false;
    c_.host.focusWindow(slot);
    c_.session.activeDocument = slot;
    return true;
}

QString XtraAutomation::allDocuments() const {
    const QString sep = separator();
    QString list;
    const DocumentTable& documents = c_.session.documents;
    for (int slot = 1; slot <= documents.slotCount(); ++slot) {
        const DocumentRecord& record = documents.record(slot);
        if (record.closed)
            continue;
        // Each open document adds two fields, its path (or "*" when it has none) and its slot
        // number. The separator follows both, so splitting the whole list gives one empty field at
        // the end.
        list += (record.filePath.isEmpty() ? QStringLiteral("*") : record.filePath) + sep +
                QString::number(slot) + sep;
    }
    return list;
}

QString XtraAutomation::currentProject() const {
    return c_.host.currentProjectName();
}

bool XtraAutomation::initializeResults(const QString& headers) {
    if (!c_.results)
        return false;
    QStringList columns;
    for (const QString& field : headers.split(separator())) {
        // The first empty field ends the headers. "Name" SEP "Line" SEP gives two columns, while
        // "Name" SEP SEP "Line" gives only "Name".
        if (field.isEmpty())
            break;
        columns << field;
    }
    return c_.results->initialize(columns);
}

bool XtraAutomation::resultsAddEntry(int position, const QString& caption, qint64 start,
                                     qint64 length) {
    if (!c_.results)
        return false;
    // An empty caption counts as success but adds no row. False is left for a missing results list
    // or a refusal by the list itself.
    if (caption.isEmpty())
        return true;
    return c_.results->addEntry(position != 0, caption.split(separator()), start, length);
}

// Returns the slot of the named file when it is found among the open documents, even if another
// document is active. Otherwise, as with a blank name or a file that did not open, it returns
// whichever document is active afterwards.
int XtraAutomation::openFile(const QString& name) {
    c_.files.openFiles(name, false);
    if (!name.trimmed().isEmpty()) {
        if (const int slot = c_.session.documents.findOpenPath(cleanAbsolutePath(name.trimmed())))
            return slot;
    }
    return c_.session.activeDocument;
}

int XtraAutomation::createNewFile() {
    c_.windows.newDocument();
    return c_.session.activeDocument;
}

bool XtraAutomation::setSelection(qint64 start, qint64 length) {
    const int slot = documentSlot(0);
    RichTextBox* box = slot ? c_.host.textBox(slot) : nullptr;
    if (!box || start < 0 || start > box->length())
        return false;
    box->setSelStart(start);
    // The start is already set when the length is tested. In a text of 10, start 8 with length 5
    // moves the start to 8, leaves the length unset and still returns true. The callback's 32-bit
    // values are widened to 64 bits, so their sum cannot overflow.
    if (length >= 0 && start + length <= box->length())
        box->setSelLength(length);
    return true;
}

// Replaces the whole text of a document, slot 0 being the active one. With `rich`, the RTF is
// first reduced to its text using the ANSI code page, so the box receives plain text either way.
bool XtraAutomation::setText(int slot, const QString& text, bool rich, bool activate) {
    const int target = documentSlot(slot);
    RichTextBox* box = target ? c_.host.textBox(target) : nullptr;
    if (!box)
        return false;
    // A change like any other: the document is modified and Undo takes it back.
    box->setText(rich ? rtfToText(text, *c_.options.ansiCodePage).text : text);
    // Passes the resolved slot, since activateDocument refuses 0.
    if (activate && target != c_.session.activeDocument)
        activateDocument(target);
    return true;
}

// Fills the table afresh on every call and returns a reference to the member, so the XTra sees
// this object's own copy. The lambdas capture nothing, which lets them convert to plain C function
// pointers; they reach the object through the context argument.
const ZentrelAutomation& XtraAutomation::table() {
    // The bytes are kept in a member because table_.sep only points at them; a temporary would be
    // gone once this call returns. Calling table() again replaces them, so `sep` has to be set
    // again as well.
    separatorUtf8_ = separator().toUtf8();
    table_.size = sizeof(ZentrelAutomation);
    table_.version = ZENTREL_XTRA_ABI_VERSION;
    table_.context = this;
    table_.sep = separatorUtf8_.constData();
    table_.fActivateDocument = [](void* c, int16_t slot) {
        return boolean(self(c).activateDocument(slot));
    };
    table_.fGetAllDocuments = [](void* c) { return handedOut(self(c).allDocuments()); };
    table_.fGetCurrentProject = [](void* c) { return handedOut(self(c).currentProject()); };
    table_.fInitializeResults = [](void* c, const char* headers) {
        return boolean(self(c).initializeResults(fromUtf8(headers)));
    };
    table_.fResultsAddEntry = [](void* c, int16_t position, const char* caption, int32_t start,
                                 int32_t length) {
        return boolean(self(c).resultsAddEntry(position, fromUtf8(caption), start, length));
    };
    table_.fOpenFile = [](void* c, const char* name) {
        return int16_t(self(c).openFile(fromUtf8(name)));
    };
    table_.fCreateNewFile = [](void* c) { return int16_t(self(c).createNewFile()); };
    table_.fSetSelection = [](void* c, int32_t start, int32_t length) {
        return boolean(self(c).setSelection(start, length));
    };
    // Only the value 1 asks for activation; any other number leaves the active document as it is.
    table_.hSetTextRTF = [](void* c, int16_t slot, const char* text, int16_t activate) {
        return boolean(self(c).setText(slot, fromUtf8(text), true, activate == 1));
    };
    table_.hSetTextTXT = [](void* c, int16_t slot, const char* text, int16_t activate) {
        return boolean(self(c).setText(slot, fromUtf8(text), false, activate == 1));
    };
    // The texts come from this program's malloc, so they must come back here: an XTra linked to a
    // different allocator could not free them itself.
    table_.freeText = [](char* text) { std::free(text); };
    return table_;
}

} // namespace zentrel
