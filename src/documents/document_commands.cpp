// The File menu's document commands.
#include "documents/document_commands.h"

#include "commands/macro_activity.h"
#include "documents/document_windows.h"
#include "documents/document_wrap.h"

namespace zentrel {
namespace {

using R = Rule;

// Describes the document commands as data and attaches their handlers. A row and its handler are
// joined only by the id string, so a renamed id must change in both places, and in any shiftRuns,
// ctrlRuns or runs that refers to it. The handlers hold little logic: they check the macro state
// or the active document where needed and pass the work to the context's objects.
constexpr CommandRow rows[] = {
    {.id = "mnuFNew", .caption = "&New", .shortcut = "Ctrl+N", .tag = 301, .toolbarKey = "New"},
    {.id = "mnuFOpen",
     .caption = "&Open...",
     .shortcut = "Ctrl+O",
     .tag = 302,
     .toolbarKey = "Open"},
    {.id = "mnuFClose",
     .caption = "&Close",
     .tag = 303,
     .rule = R::Document,
     .toolbarKey = "Close"},
    {.id = "mnuFCloseAll",
     .caption = "Close A&ll",
     .tag = 304,
     .rule = R::Document,
     .toolbarKey = "Close All"},
    {.id = "mnuFSave",
     .caption = "&Save",
     .shortcut = "Ctrl+S",
     .tag = 305,
     .rule = R::Document,
     .toolbarKey = "Save",
     .shiftRuns = "mnuFSaveAs",
     .ctrlRuns = "cmdSaveNoBackup"},
    {.id = "mnuFSaveAs",
     .caption = "Save &As...",
     .tag = 306,
     .rule = R::Document,
     .toolbarKey = "Save As"},
    {.id = "mnuFSaveAll",
     .caption = "Sa&ve All",
     .tag = 307,
     .rule = R::Document,
     .toolbarKey = "Save All"},
    {.id = "mnuTabClose", .caption = "Close", .tag = 133, .rule = R::Document},
    {.id = "mnuTabCloseAll",
     .caption = "Close All",
     .tag = 134,
     .rule = R::Document,
     .runs = "mnuFCloseAll"},
    {.id = "mnuOWrap",
     .caption = "&Wrap long lines",
     .tag = 391,
     .rule = R::Document,
     .check = Check::WrapLines,
     .toolbarKey = "Wrap Long Lines"},
    // The Save button clicked with Ctrl alone: one save without a backup.
    {.id = "cmdSaveNoBackup", .rule = R::Document},
};

} // namespace

// The span views a constant static array, so it stays valid for the whole run.
std::span<const CommandRow> documentCommandRows() {
    return rows;
}

// Each handler copies the context, whose members are references: the struct itself may be
// temporary, but the objects it refers to must outlive the bound handlers.
void bindDocumentCommands(CommandRegistry& commands, const DocumentCommandsContext& c) {
    // New, Open and Close do nothing while a macro records or plays.
    commands.bind(u"mnuFNew", [c](const CommandCall&) {
        if (!c.macros.recordingOrPlaying())
            c.windows.newDocument();
    });
    commands.bind(u"mnuFOpen", [c](const CommandCall&) {
        // The empty text makes openFiles show the Open dialog; true makes it report a chosen file
        // that is already open.
        if (!c.macros.recordingOrPlaying())
            c.files.openFiles(QString(), true);
    });
    commands.bind(u"mnuFClose", [c](const CommandCall&) {
        // Slot 0 means no active document. The slot is read when the command runs, not when it is
        // bound.
        if (!c.macros.recordingOrPlaying() && c.session.activeDocument)
            c.windows.close(c.session.activeDocument);
    });
    commands.bind(u"mnuFCloseAll", [c](const CommandCall&) { c.windows.closeAll(); });
    commands.bind(u"mnuFSave", [c](const CommandCall&) { c.windows.save(); });
    commands.bind(u"cmdSaveNoBackup", [c](const CommandCall&) { c.windows.save(false); });
    commands.bind(u"mnuFSaveAs", [c](const CommandCall&) { c.windows.saveAs(); });
    commands.bind(u"mnuFSaveAll", [c](const CommandCall&) { c.windows.saveAll(); });
    commands.bind(u"mnuOWrap", [c](const CommandCall&) {
        toggleWrap(c.session, c.host, c.session.activeDocument);
    });
}

} // namespace zentrel
