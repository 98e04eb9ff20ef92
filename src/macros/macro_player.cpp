// Playing macros: single runs, saved macros and Run Multiple.
#include "macros/macro_player.h"

#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_record_check.h"
#include "macros/macro_key_string.h"
#include "macros/macro_recorder.h"
#include "macros/macro_store.h"
#include "macros/playback_interfaces.h"

#include <exception>

namespace zentrel {
namespace {

// Sets a flag for one scope and clears it on every way out.
class FlagScope {
public:
    // The flag ends as false, not as its earlier value, so two scopes on the same flag must not
    // nest.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// One run's undo step, taken on every way out.
class RunScope {
public:
    explicit RunScope(RunUndo& undo) : undo_(undo) { undo_.beginRun(); }
    ~RunScope() { undo_.endRun(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RunUndo& undo_;
};

} // namespace

// Redraw comes back on before the prompt, so that the user sees the document as the failed step
// left it. After Yes it goes off again if stopRedraw is set; after No it stays on, which is how
// playMacro leaves it anyway.
bool MacroPlayer::askToContinue() {
    c_.display.setDocumentRedraw(true);
    c_.display.restorePointer();
    if (c_.sound)
        c_.prompts.beep();
    const int reply = c_.prompts.messageBox(uiText(c_.strings, text::MacroRunError),
                                            style::Critical | style::YesNo);
    if (reply != answer::Yes)
        return false;
    if (c_.stopRedraw)
        c_.display.setDocumentRedraw(false);
    return true;
}

bool MacroPlayer::performAction(const MacroAction& action, const Macro& macro,
                                const CodePage& ansi) {
    if (!macroActionFault(action).isEmpty())
        return false;
    if (action.kind == action_kind::Key) {
        const QString keys = keyStringOf(action, ansi);
        return keys.isEmpty() || c_.keys.sendKeys(keys); // nothing to replay is no failure
    }
    if (action.kind == action_kind::Command) {
        // Slots count from 1 and records from 0, so a command action with second 1 performs
        // records[0]. The fault check above has to come before this index is used.
        const CommandRecord& record = macro.records.at(action.second - 1);
        if (!commandRecordFault(record).isEmpty())
            return false;
        try {
            c_.performers.perform(record); // kinds without a performer do nothing
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

bool MacroPlayer::playActions(const Macro& macro, const CodePage& ansi) {
    for (const MacroAction& action : macro.actions) {
        // The prompt appears only for a failed step. Yes counts the step as dealt with, so a run
        // with failures can still return true.
        if (!performAction(action, macro, ansi) && !askToContinue())
            return false;
    }
    return true;
}

bool MacroPlayer::playMacro(const Macro& macro, const CodePage& ansi) {
    if (playing_)
        return false;
    // Within runMultiple the undo step is already open, so a repetition opens none of its own.
    // Declared outside the block below, the scope ends after the display is restored and playing_
    // is cleared.
    std::optional<RunScope> run;
    if (!multiRun_)
        run.emplace(c_.undo);
    bool completed = false;
    {
        const FlagScope playing(playing_);
        c_.recorder.setMuted(true);
        const bool caretShown = c_.display.caretPositionShown();
        c_.display.showCaretPosition(false);
        if (c_.stopRedraw)
            c_.display.setDocumentRedraw(false);
        // Declared after the FlagScope, this is destroyed before it, so recorder and display are
        // restored while playing_ still refuses a second run. Being a destructor, it also runs
        // when an exception leaves playActions.
        struct Restore {
            MacroPlayer& p;
            bool caretShown;
            ~Restore() {
                p.c_.recorder.setMuted(false);
                p.c_.display.showCaretPosition(caretShown);
                // Drawing comes back on and the document is refreshed whether or not it was
                // switched off.
                p.c_.display.setDocumentRedraw(true);
            }
        } restore{*this, caretShown};
        completed = playActions(macro, ansi);
    }
    return completed;
}

void MacroPlayer::runCurrentMacro(const CodePage& ansi) {
    if (playing_ || c_.recorder.isRecording())
        return;
    // This is a copy, so a paused recording keeps its keys unrewritten and can go on afterwards.
    const Macro macro = c_.recorder.playableMacro();
    if (!macro.isEmpty())
        playMacro(macro, ansi);
}

void MacroPlayer::runSavedMacro(const QString& name, const CodePage& ansi) {
    if (playing_)
        return;
    // An unreadable file gives nullopt and an unknown name an empty macro; neither plays.
    const std::optional<Macro> macro = c_.store.loadMacro(name, ansi);
    if (macro && !macro->isEmpty())
        playMacro(*macro, ansi);
}

bool MacroPlayer::runMultiple(const std::optional<QString>& savedName, int count,
                              const CodePage& ansi) {
    if (playing_)
        return false;
    if (count < 1) {
        if (c_.sound)
            c_.prompts.beep();
        return false;
    }
    Macro macro;
    if (savedName) {
        std::optional<Macro> loaded = c_.store.loadMacro(*savedName, ansi);
        // Only an unreadable file ends here. An unknown name has loaded as an empty macro, whose
        // repetitions do nothing and still give true.
        if (!loaded)
            return false;
        macro = std::move(*loaded);
    } else {
        macro = c_.recorder.playableMacro();
    }
    const RunScope run(c_.undo);
    const FlagScope multi(multiRun_);
    for (int i = 0; i < count; ++i) {
        if (!playMacro(macro, ansi))
            break;
    }
    // The result is true even after a No: with count 3 and a No in the second repetition, the
    // third is not played and the caller still gets true.
    return true;
}

} // namespace zentrel
