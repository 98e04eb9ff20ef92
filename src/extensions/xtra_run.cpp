// Running an XTra's command and applying what it gives back.
#include "extensions/xtra_run.h"

#include "base/message_style.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/document_windows.h"
#include "extensions/xtra_automation.h"

#include <algorithm>

namespace zentrel {

// Runs one XTra command as a round trip: run gathers the active document's state with collect,
// hands it to callXtra with the automation table, and passes what comes back to apply, which
// changes the documents. One XtraCallArguments object carries data both ways, so apply reads the
// flags and selection as the call left them. With no open active document, collect fills in
// nothing and the command still runs.
void XtraRunner::collect(XtraCallArguments& arguments) const {
    const int slot = c_.session.activeDocument;
    const DocumentTable& documents = c_.session.documents;
    RichTextBox* box = documents.isValidSlot(slot) && !documents.record(slot).closed
                           ? c_.host.textBox(slot)
                           : nullptr;
    if (!box)
        return;
    const DocumentRecord& record = documents.record(slot);
    arguments.filePath = record.filePath.toUtf8();
    arguments.lineEnds = qint16(record.format.lineEnds);
    arguments.modified = record.modified;
    arguments.text = box->utf8();
    // The selection travels as 32-bit numbers, so a larger position is capped at INT32_MAX instead
    // of wrapping to a negative one.
    arguments.selStart = qint32(std::min<qsizetype>(box->selStart(), INT32_MAX));
    arguments.selLength = qint32(std::min<qsizetype>(box->selLength(), INT32_MAX));
    arguments.indentAmount = qint16(record.indentAmount);
    arguments.indentChar = qint16(record.indentChar);
}

int XtraRunner::openDocument() {
    const int slot = c_.session.activeDocument;
    const DocumentTable& documents = c_.session.documents;
    if (documents.isValidSlot(slot) && !documents.record(slot).closed && c_.host.textBox(slot))
        return slot;
    return c_.windows.newDocument();
}

void XtraRunner::apply(const XtraCallArguments& arguments, const QString& text) {
    const qint32 flags = arguments.actionFlags;
    // Comes before the text steps because they look up the active document afresh and so see the
    // state after it.
    if (flags & ZENTREL_XTRA_NEW_DOCUMENT)
        c_.windows.newDocument();
    if (flags & ZENTREL_XTRA_REPLACE_TEXT) {
        if (const int slot = openDocument())
            if (RichTextBox* box = c_.host.textBox(slot))
                box->setText(text);
    }
    if (flags & ZENTREL_XTRA_REPLACE_SELECTION) {
        if (const int slot = openDocument())
            if (RichTextBox* box = c_.host.textBox(slot))
                box->setSelText(text);
    }
    // Looked up again, since the steps above may have opened a document and changed which slot is
    // active.
    const int slot = c_.session.activeDocument;
    RichTextBox* box =
        slot && c_.session.documents.isValidSlot(slot) && !c_.session.documents.record(slot).closed
            ? c_.host.textBox(slot)
            : nullptr;
    if (!box)
        return;
    if (flags & ZENTREL_XTRA_SELECT) {
        // The range as the XTra left it, kept inside the text.
        const qsizetype length = box->length();
        // With 10 characters of text, a start of 12 becomes 10 and a length of 5 then becomes 0; a
        // negative start becomes 0.
        const qsizetype start = std::clamp<qsizetype>(arguments.selStart, 0, length);
        box->setSelStart(start);
        box->setSelLength(std::clamp<qsizetype>(arguments.selLength, 0, length - start));
    }
    c_.host.focusWindow(slot);
}

bool XtraRunner::run(const QString& folder, const XtraInfo& info, int command) {
    // An XTra's call back into the editor does not start another XTra.
    if (running_)
        return false;
    // Set before the call, so a nested run is refused without a message, and cleared before the
    // result is shown or applied.
    running_ = true;
    XtraCallArguments arguments;
    arguments.commandIndex = command;
    collect(arguments);
    const XtraCallResult result = callXtra(folder, info, c_.automation.table(), arguments);
    running_ = false;
    if (!result.error.isEmpty()) {
        if (c_.options.sound)
            c_.prompts.beep();
        c_.prompts.messageBox(result.error + QLatin1Char('\n') +
                                  uiText(c_.strings, text::XtraCantStart) + info.fileName,
                              style::Information);
        return false;
    }
    // The "nothing" value is -1, which has all its bits set, so apply would take it as a request
    // for every action.
    if (arguments.actionFlags != ZENTREL_XTRA_NOTHING)
        apply(arguments, QString::fromUtf8(result.text));
    return true;
}

} // namespace zentrel
