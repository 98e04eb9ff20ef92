// The macro player: plays a macro against the active document, key actions as typed keys
// through KeySender, command actions by performing their records through CommandPerformers.
//
// A run is one undo step (RunUndo), the caret-position display is off during it, and with
// View/MacroStopRedraw on the document does not redraw until it ends. Every action and
// record is range-checked before it is performed; a bad one, keys that could not be sent, or
// a performer that throws std::exception is a failed step: the error prompt asks whether to
// go on (Yes: the next action; No: the run ends, with every remaining repetition).
// While a run goes on playing() is true (MacroPlaying), the recorder records nothing, and a
// second run is refused (a played key could otherwise start the macro again inside itself).
#pragma once

#include "macros/macro.h"

#include <QString>

#include <optional>

namespace zentrel {

class CodePage;
class CommandPerformers;
class KeySender;
class LanguageStrings;
class MacroRecorder;
class MacroStore;
class PlaybackDisplay;
class RunUndo;
class UserPrompts;

struct MacroPlayerContext {
    MacroRecorder& recorder; // the current macro; muted while a macro plays
    MacroStore& store;       // saved macros, for runSavedMacro and runMultiple
    const CommandPerformers& performers;
    KeySender& keys;
    PlaybackDisplay& display;
    RunUndo& undo;
    UserPrompts& prompts;
    const bool& sound;      // General/Sound: beep before the error prompt
    const bool& stopRedraw; // View/MacroStopRedraw
    const LanguageStrings* strings = nullptr;
};

class MacroPlayer {
public:
    explicit MacroPlayer(MacroPlayerContext context) : c_(context) {}

    // MacroPlaying.
    const bool& playing() const { return playing_; }

    // PlayMacro: plays the macro once, as its own undo step unless it is a repetition of Run
    // Multiple. False when the user answered No at the error prompt, or a run was going on.
    bool playMacro(const Macro& macro, const CodePage& ansi);
    // Run current Macro: the current macro (its typed keys as characters also while paused);
    // nothing while recording or when it has no actions.
    void runCurrentMacro(const CodePage& ansi);
    // A Macros menu entry: the saved macro of that name from MACRO.DOT; a name no longer there
    // plays nothing.
    void runSavedMacro(const QString& name, const CodePage& ansi);
    // Run Multiple's Ok: the saved macro `savedName` (read once), or the current macro when it
    // is nullopt, `count` times as one undo step, stopping at a No at the error prompt.
    // A count below 1 beeps and returns false, playing nothing (the dialog puts the focus back
    // into its count box); so does a macro file that cannot be read (after its message).
    bool runMultiple(const std::optional<QString>& savedName, int count, const CodePage& ansi);

private:
    bool playActions(const Macro& macro, const CodePage& ansi);
    bool performAction(const MacroAction& action, const Macro& macro, const CodePage& ansi);
    bool askToContinue();

    MacroPlayerContext c_;
    bool playing_ = false;
    bool multiRun_ = false;
};

} // namespace zentrel
