// What the menus and the toolbar look at to enable and press their items, gathered in one
// value, and the rules and event table that turn it into enabled and pressed states.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace zentrel {

struct InterfaceState {
    bool hasDocument = false; // a document window is open and active
    int documentsOpen = 0;
    bool hasText = false;      // the active document's text is not empty
    bool hasSelection = false; // its selection is not empty
    bool hasFilePath = false;
    bool clipboardHasText = false;
    bool repeatable = false; // the last-command record is not of kind 0
    bool canUndo = false;
    bool canRedo = false;
    bool macroRecording = false;
    bool macroPaused = false;
    int macroActions = 0;
    bool wrapLines = false;
    bool activeWindowNormal = false; // neither minimised nor maximised
    int userHelpFiles = 0;
    bool autoCorrectOn = false;
    bool resultsShown = false;
    bool resourcePaneShown = false;
    bool selectorShown = false;
    bool pasteboardShown = false;
    bool tabsAsButtons = false; // the document tab strip's style
};

// When a command may run. Every rule but Always and NoDocument needs an active document.
enum class Rule {
    Always,
    Document,
    Text,
    Selection,
    TextNoSelection,
    Clipboard,
    FilePath,
    Repeatable,
    CanUndo,
    CanRedo,
    CanUndoOrRedo,
    TwoDocuments,
    NormalWindow,
    UserHelp,
    NotRecording, // commands that refuse to run while a macro records
    Recording,    // recording or paused
    // The macro commands: Start/Stop Recording (not while paused; Stop also without a
    // document), Stop Recording's button (recording, not paused), Run current Macro (a current
    // macro with actions, not while recording) and Save Current Macro (a finished one).
    MacroRecordToggle,
    RecordingNotPaused,
    PlayableMacro,
    SavableMacro,
};

bool isEnabled(Rule rule, const InterfaceState& state);

// One toolbar button change of an interface-state event.
struct ButtonChange {
    QString key;
    std::optional<bool> enabled;
    std::optional<bool> pressed;
};

// The toolbar changes of UpdateInterfaceState(event): "SelChange", "Activate", "FileNew",
// "FileOpen", "UnloadProc", "LoadToolbar". Any other event changes nothing. The caller skips
// buttons that are not on the toolbar.
std::vector<ButtonChange> toolbarChangesFor(QStringView event, const InterfaceState& state);

} // namespace zentrel
