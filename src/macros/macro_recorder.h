// The macro recorder: the current macro, the Idle/Recording/Paused states with the menu and
// toolbar state each one shows, and the rules that decide what becomes an action.
//
// How the program feeds it (none of these records anything unless isRecording() is true, and
// nothing is recorded while a macro plays):
//   - the document keyboard handler calls recordKeyDown(shift, virtual key) for every key-down
//     in a document and recordTypedChar(character) for every character the document receives
//     as typed text, each before acting on it; keys the program sends itself
//     (KeyEventArgs::sentByProgram) are not handed over;
//   - a recordable command (kinds 2, 3, 7 to 15) calls recordCommand(last-command record) after
//     filling the last-command record and before changing the text;
//   - a toolbar button that stands for a menu shortcut hands its key string (Cut "^x",
//     Delete "{DEL}") to recordKeyString after its command ran.
// Messages (the action limit, a full set of record slots, a character the ANSI code page
// cannot hold) go through UserPrompts; each of them also stops the recording.
// `changed` is notified after every state change, so that menus and buttons can follow
// commandState() (while recording, the action count changes nothing they show).
#pragma once

#include "base/text_catalogue.h"
#include "base/listeners.h"
#include "macros/macro.h"

namespace zentrel {

class CodePage;
class LanguageStrings;
class UserPrompts;

struct MacroRecorderContext {
    UserPrompts& prompts;
    const bool& sound; // General/Sound: beep before a message
    const LanguageStrings* strings = nullptr;
};

// What the Macros menu, the document context menu and the toolbar show in a recorder state.
struct MacroCommandState {
    text::Id recordCaption = text::StartRecording; // mnuMacroRec
    bool recordEnabled = true;                     // mnuMacroRec
    text::Id pauseCaption = text::PauseRecording;  // mnuMacroPauseRec
    bool pauseEnabled = false;      // mnuMacroPauseRec and the "Pause/Continue Recording" button
    bool pausePressed = false;      // the "Pause/Continue Recording" button shows pressed
    bool startButtonEnabled = true; // toolbar "Start Recording"
    bool stopButtonEnabled = false; // toolbar "Stop Recording"
    // mnuMacroPlayCurrent, mnuXRunCurrent and the "Run Current Macro" button: not while
    // recording, and only with actions to play.
    bool runCurrentEnabled = false;
    bool saveCurrentEnabled = false; // mnuMacroSaveCurr: a finished macro with actions
    bool otherMenusEnabled = true;   // mnuHelp, mnuUtils, mnuWindow and mnuOptions
    friend bool operator==(const MacroCommandState&, const MacroCommandState&) = default;
};

class MacroRecorder {
public:
    enum class State { Idle, Recording, Paused };

    explicit MacroRecorder(MacroRecorderContext context) : c_(context) {}

    State state() const { return state_; }
    // MacroRecording: true in Recording only (not while Paused).
    const bool& recording() const { return recording_; }
    bool isRecording() const { return recording_; }

    // Idle: starts a new recording (the previous current macro is discarded). Recording: stops
    // it, and typed keys become their characters. Does nothing while Paused (the command is
    // disabled then).
    void toggleRecording();
    // Recording: pauses. Paused: continues. Idle: nothing.
    void togglePause();

    // A key-down in a document with its shift state (1 Shift + 2 Ctrl + 4 Alt) and virtual-key
    // code; codes outside 1..399 (keys with no virtual-key code) are not recorded, and the
    // character they type becomes an action of its own.
    void recordKeyDown(int shiftState, int keyCode);
    // A character the document receives as typed text (a Unicode code point). It belongs to
    // the key-down just recorded; when that key-down was not recorded (AltGr, which is
    // Ctrl+Alt, keys without a code) it becomes an action of its own, (1, 0, code + 400).
    // Control characters without a recorded key-down are left out.
    void recordTypedChar(char32_t character, const CodePage& ansi);
    // A copy of `record` becomes the macro's next record slot and a command action refers to
    // it. The 21st is refused: a message, and recording stops.
    void recordCommand(const CommandRecord& record, const CodePage& ansi);
    // The key actions of a key string (a toolbar button's shortcut): "^x" is (1, 2, 88).
    void recordKeyString(const QString& keyString);

    // The one step all recording goes through: appends a key action (kind 1); command actions
    // come through recordCommand. Applies the action limit (the 3001st action shows the limit
    // message and stops recording, keeping 3000) and leaves out Ctrl+F and Ctrl+H, which open
    // the Find and Replace dialogs whose buttons record their own commands. Does nothing
    // unless recording. True when the action was stored.
    bool appendAction(const MacroAction& action);

    // The current macro as recorded. While recording or paused its typed keys are not yet
    // rewritten into characters; playableMacro() has them rewritten (what Run current Macro
    // plays while paused).
    const Macro& currentMacro() const { return macro_; }
    Macro playableMacro() const;
    int actionCount() const { return int(macro_.actions.size()); }

    MacroCommandState commandState() const;

    // Set while a macro plays: nothing is recorded meanwhile (the played keys and commands
    // would otherwise land in the recording half of them).
    void setMuted(bool muted) {
        muted_ = muted;
        awaiting_ = -1;
    }

    Listeners<> changed;

private:
    struct Aid {
        bool typing = false; // a key that types a character: replayed as that character
        int typedCode = 0;   // ANSI code of the character that followed, 0 for none
    };
    bool accepts() const { return recording_ && !muted_; }
    bool store(const MacroAction& action, bool typing);
    void start();
    void stop();
    void refuse(const QString& message);
    QString text(text::Id id) const;
    static void rewriteTypedKeys(Macro& macro, const QList<Aid>& aids);

    MacroRecorderContext c_;
    State state_ = State::Idle;
    bool recording_ = false;
    bool muted_ = false;
    Macro macro_;
    QList<Aid> aids_; // one per action while recording
    int usedSlots_ = 0;
    int awaiting_ = -1; // the action of the key-down just recorded, waiting for its character
};

} // namespace zentrel
