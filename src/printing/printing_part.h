// The printing commands: File › Print (Ctrl+P, the toolbar's Print; with Shift every open
// document), the document tab menu's Print, Print Preview and Print Setup; and what a Print
// command does around the print dialog, with the dialog and the print jobs left to the widgets:
//   PrintCommandContext c{session, host, prompts, macros, settings};
//   runPrintCommand(c, widgets, host.activeWindowSlot(), shiftHeld);
#pragma once

#include "commands/command_registry.h"
#include "printing/print_sources.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace zentrel {

class DocumentHost;
class SettingsStore;
class UserPrompts;
struct DocumentSession;
struct MacroActivity;

std::span<const CommandRow> printingCommandRows();

struct PrintCommandContext {
    DocumentSession& session;
    DocumentHost& host;
    UserPrompts& prompts;
    const MacroActivity& macros;
    const SettingsStore& settings; // General/Sound, read when an empty document or a failure beeps
};

// The print dialog and the print jobs.
class PrintCommandUi {
public:
    virtual ~PrintCommandUi() = default;
    // Shows the print dialog, "Selection" offered and chosen at first exactly when the
    // document has a selection. nullopt when cancelled, else whether Selection was chosen.
    virtual std::optional<bool> askPrintDialog(bool hasSelection) = 0;
    // Prints the sources; the failure message when a job did not start or finish (after the
    // progress text is gone), empty when all were printed or the user cancelled.
    virtual QString printSources(const QList<PrintSource>& sources) = 0;
};

enum class PrintOutcome { NotRun, Empty, Cancelled, Printed, Failed };

// The document a print or a preview of `slot` (-1: the active document) works on, or 0: none
// (after a beep when sounds are on) when its text is empty. The preview opens while a macro
// records or plays; Print and Print Setup do not.
int documentToPrint(const PrintCommandContext& context, int slot);

// Prints document `slot` (-1: the active one), or with `allDocuments` every open document,
// each with its whole text or, when the user chose Selection, its selection. The pointer is
// busy while the jobs run; a failure is reported with a beep (when sounds are on) and the
// message.
PrintOutcome runPrintCommand(const PrintCommandContext& context, PrintCommandUi& ui, int slot,
                             bool allDocuments);

} // namespace zentrel
