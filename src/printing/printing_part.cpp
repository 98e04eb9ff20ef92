// The printing commands' rows and the Print command around its dialog.
#include "printing/printing_part.h"

#include "base/user_prompts.h"
#include "commands/macro_activity.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

using R = Rule;

// Describes the printing commands as table rows and runs Print as a chain of early exits: macro
// check, document check, dialog, jobs, failure report. documentToPrint settles which slot is meant
// and gives 0 for none; runPrintCommand goes on only with a slot that passed, so the dialog does
// not open for an empty document.
constexpr CommandRow rows[] = {
    {.id = "mnuFPrint",
     .caption = "&Print...",
     .shortcut = "Ctrl+P",
     .tag = 309,
     .rule = R::Document,
     .toolbarKey = "Print"},
    {.id = "mnuFPrintPreview",
     .caption = "Print Previe&w",
     .tag = 310,
     .rule = R::Document,
     .toolbarKey = "Print Preview"},
    {.id = "mnuFPrintSetup", .caption = "Print Set&up...", .tag = 311},
    // The tab's pop-up menu: a right click on a tab makes its document the active one.
    {.id = "mnuTabPrint", .caption = "Print", .tag = 132, .rule = R::Document, .runs = "mnuFPrint"},
};

} // namespace

std::span<const CommandRow> printingCommandRows() {
    return rows;
}

int documentToPrint(const PrintCommandContext& c, int slot) {
    if (slot < 0)
        slot = c.session.activeDocument;
    if (!c.session.documents.isValidSlot(slot) || c.session.documents.record(slot).closed)
        return 0;
    const RichTextBox* box = c.host.textBox(slot);
    if (!box)
        return 0;
    // Only an empty text beeps; an invalid or closed slot, or one without a box, returns 0
    // silently.
    if (box->length() == 0) {
        if (c.settings.get(keys::GeneralSound))
            c.prompts.beep();
        return 0;
    }
    return slot;
}

PrintOutcome runPrintCommand(const PrintCommandContext& c, PrintCommandUi& ui, int slot,
                             bool allDocuments) {
    if (c.macros.recordingOrPlaying())
        return PrintOutcome::NotRun;
    slot = documentToPrint(c, slot);
    if (slot == 0)
        return PrintOutcome::Empty;
    // documentToPrint returned this slot only after finding its text box, which is why the pointer
    // is used without a check. With allDocuments the dialog still goes by this one document's
    // selection.
    const std::optional<bool> selectionOnly =
        ui.askPrintDialog(c.host.textBox(slot)->selLength() > 0);
    if (!selectionOnly)
        return PrintOutcome::Cancelled;
    QString failure;
    {
        // The inner block ends the busy pointer before the beep and the message box, so the user
        // does not answer the prompt under it.
        const BusyPointer busy(c.host);
        failure = ui.printSources(
            printSources(c.session.documents, c.host, slot, allDocuments, *selectionOnly));
    }
    if (failure.isEmpty())
        return PrintOutcome::Printed;
    if (c.settings.get(keys::GeneralSound))
        c.prompts.beep();
    c.prompts.messageBox(failure, style::Critical);
    return PrintOutcome::Failed;
}

} // namespace zentrel
