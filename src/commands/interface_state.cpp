// Enabling rules and the toolbar's interface-state event table.
#include "commands/interface_state.h"

#include <initializer_list>

namespace zentrel {

// Depends on nothing but its arguments, so the answer is only as current as the state passed in.
// Most document rules test hasDocument first, so leftover selection or undo flags cannot enable a
// command when no document is active.
bool isEnabled(Rule rule, const InterfaceState& s) {
    switch (rule) {
    case Rule::Always:
        return true;
    case Rule::Document:
        return s.hasDocument;
    case Rule::Text:
        return s.hasDocument && s.hasText;
    case Rule::Selection:
        return s.hasDocument && s.hasSelection;
    case Rule::TextNoSelection:
        return s.hasDocument && s.hasText && !s.hasSelection;
    case Rule::Clipboard:
        return s.hasDocument && s.clipboardHasText;
    case Rule::FilePath:
        return s.hasDocument && s.hasFilePath;
    case Rule::Repeatable:
        return s.hasDocument && s.repeatable;
    case Rule::CanUndo:
        return s.hasDocument && s.canUndo;
    case Rule::CanRedo:
        return s.hasDocument && s.canRedo;
    case Rule::CanUndoOrRedo:
        return s.hasDocument && (s.canUndo || s.canRedo);
    // Goes by the count alone: 1 gives false, 2 gives true.
    case Rule::TwoDocuments:
        return s.documentsOpen >= 2;
    case Rule::NormalWindow:
        return s.hasDocument && s.activeWindowNormal;
    case Rule::UserHelp:
        return s.userHelpFiles > 0;
    // A paused recording has macroRecording false, so this rule allows its commands during a
    // pause. Recording is true then as well; the two rules are not opposites.
    case Rule::NotRecording:
        return !s.macroRecording;
    case Rule::Recording:
        return s.macroRecording || s.macroPaused;
    // Idle needs a document to start in, recording is enough by itself so that it can be stopped
    // without one, and a pause turns the command off in both cases.
    case Rule::MacroRecordToggle:
        return !s.macroPaused && (s.hasDocument || s.macroRecording);
    case Rule::RecordingNotPaused:
        return s.macroRecording;
    case Rule::PlayableMacro:
        return s.hasDocument && !s.macroRecording && s.macroActions > 0;
    case Rule::SavableMacro:
        return !s.macroRecording && !s.macroPaused && s.macroActions > 0;
    }
    // Reached only by a value that is no enumerator. The switch has no default, which lets
    // compilers warn when a new rule lacks its case.
    return false;
}

namespace {

using Keys = std::initializer_list<const char*>;

// Appends one change for each key. An empty optional leaves that half unstated: the wrap button in
// "SelChange" gets a pressed state and no word on enabling.
void set(std::vector<ButtonChange>& out, Keys keys, std::optional<bool> enabled,
         std::optional<bool> pressed = std::nullopt) {
    // Keys are neither checked nor merged; a key set twice yields two changes, in call order.
    for (const char* key : keys)
        out.push_back(ButtonChange{QString::fromLatin1(key), enabled, pressed});
}

// Uses the same conditions as the CanUndo and CanRedo rules, which keeps the buttons in step with
// the menu items.
void undoButtons(std::vector<ButtonChange>& out, const InterfaceState& s) {
    set(out, {"Undo"}, s.hasDocument && s.canUndo);
    set(out, {"Redo"}, s.hasDocument && s.canRedo);
}

// The recording buttons follow the recorder whatever the event: a paused recording keeps its
// Continue button (a new document or a rebuilt toolbar must not leave it stuck), and Start is
// there only with a document to record in.
void recordingButtons(std::vector<ButtonChange>& out, const InterfaceState& s) {
    // With recording false and paused true this is true: Start and Stop are disabled, and the
    // Pause/Continue button is enabled and pressed.
    const bool active = s.macroRecording || s.macroPaused;
    set(out, {"Start Recording"}, s.hasDocument && !active);
    set(out, {"Stop Recording"}, s.macroRecording);
    set(out, {"Pause/Continue Recording"}, active, s.macroPaused);
}

} // namespace

// Only collects changes and touches no button. Event names are compared exactly, and a button
// absent from the result is one the event says nothing about.
std::vector<ButtonChange> toolbarChangesFor(QStringView event, const InterfaceState& s) {
    std::vector<ButtonChange> out;
    if (event == u"SelChange" || event == u"Activate") {
        undoButtons(out, s);
        set(out, {"Run Current Macro"}, !s.macroRecording && s.macroActions > 0);
        set(out, {"Cut", "Copy", "Delete", "Uppercase", "Capitalize", "Lowercase", "Compute"},
            s.hasSelection);
        set(out, {"Paste"}, s.clipboardHasText);
        set(out, {"Compare"}, true);
        set(out, {"Repeat"}, s.repeatable);
        set(out, {"Wrap Long Lines"}, std::nullopt, s.wrapLines);
    } else if (event == u"FileNew" || event == u"FileOpen") {
        set(out,
            {"Close", "Close All", "Save All", "Save As", "Save", "Print", "Print Preview",
             "Spell Check", "Find", "Replace", "Go To", "Wrap Long Lines", "Suggest", "Compare",
             "Increase Indent", "Decrease Indent"},
            true);
        set(out,
            {"Cut", "Copy", "Delete", "Undo", "Redo", "Uppercase", "Capitalize", "Lowercase",
             "Compute"},
            false);
        // The recorder's state is read afresh here because a recording may already be under way
        // when a document opens.
        recordingButtons(out, s);
        set(out, {"Paste"}, s.clipboardHasText);
        set(out, {"Repeat"}, s.repeatable);
    } else if (event == u"UnloadProc") {
        set(out,
            {"Close",
             "Close All",
             "Save All",
             "Save As",
             "Save",
             "Print",
             "Print Preview",
             "Spell Check",
             "Cut",
             "Copy",
             "Paste",
             "Delete",
             "Undo",
             "Redo",
             "Uppercase",
             "Capitalize",
             "Lowercase",
             "Find",
             "Replace",
             "Go To",
             "Start Recording",
             "Increase Indent",
             "Decrease Indent",
             "Convert",
             "Compute",
             "Sort",
             "Repeat",
             "Rewrap Text",
             "Suggest",
             "Ascii code",
             "Format",
             "Compare",
             "Strip Tags"},
            false);
        set(out, {"Wrap Long Lines"}, false, false);
        // A paused recording may go on in the next document.
        set(out, {"Stop Recording"}, s.macroRecording);
        set(out, {"Pause/Continue Recording"}, s.macroPaused, s.macroPaused);
    } else if (event == u"LoadToolbar") {
        // Can stand before the document test because it checks hasDocument itself; that is why the
        // list for no document below leaves out Undo and Redo.
        undoButtons(out, s);
        set(out, {"Run Current Macro"}, !s.macroRecording && s.macroActions > 0);
        recordingButtons(out, s);
        if (s.hasDocument) {
            set(out, {"Rewrap Text", "Strip Tags"}, s.hasText);
            set(out, {"Close", "Close All", "Save All", "Save As", "Suggest", "Compare"}, true);
            set(out, {"Cut", "Copy", "Delete", "Uppercase", "Capitalize", "Lowercase"},
                s.hasSelection);
            set(out, {"Paste"}, s.clipboardHasText);
            set(out, {"Wrap Long Lines"}, std::nullopt, s.wrapLines);
        } else {
            set(out,
                {"Save",
                 "Save As",
                 "Save All",
                 "Close",
                 "Close All",
                 "Print",
                 "Print Preview",
                 "Increase Indent",
                 "Decrease Indent",
                 "Spell Check",
                 "Sort",
                 "Compute",
                 "Wrap Long Lines",
                 "Find",
                 "Replace",
                 "Go To",
                 "Convert",
                 "Suggest",
                 "Ascii code",
                 "Format",
                 "Compare",
                 "Cut",
                 "Copy",
                 "Delete",
                 "Uppercase",
                 "Capitalize",
                 "Lowercase",
                 "Paste",
                 "Repeat",
                 "Rewrap Text",
                 "Strip Tags"},
                false);
        }
        // The list for no document has already disabled Repeat. Without this condition a second
        // change would follow it and, with repeatable true, enable the button again.
        if (s.hasDocument)
            set(out, {"Repeat"}, s.repeatable);
        set(out, {"Selector"}, std::nullopt, s.selectorShown);
        set(out, {"Resource Tab"}, std::nullopt, s.resourcePaneShown);
        set(out, {"Pasteboard"}, std::nullopt, s.pasteboardShown);
        set(out, {"Results"}, std::nullopt, s.resultsShown);
    }
    // Empty for an unknown event, which callers can treat like any other result.
    return out;
}

} // namespace zentrel
