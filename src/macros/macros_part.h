// The keyboard macros in the running program: the recorder, the store of saved macros and the
// player, the commands that start, pause, stop and run them, the saved macros on the Macros
// menu (read at start-up, written at shutdown), and what the rest of the program sees of them
// (program.macros: recording, paused, playing, the action count, RecordCommand).
//   auto part = std::make_unique<MacrosPart>(program, display, keys);  // by macros/ui
//   documentKeys.setRecorder(&part->keyRecorder());
// Recordings are fed by the document key handler (keyRecorder), by the toolbar buttons that
// stand for a shortcut (program.commands.buttonKeys) and by the recordable commands
// (program.macros.record). While a macro plays the recorder hears nothing, and the macro
// commands do nothing, so a played key cannot start another run or a recording.
#pragma once

#include "base/listeners.h"
#include "commands/macro_activity.h"
#include "documents/run_undo.h"
#include "macros/macro_player.h"
#include "macros/macro_recorder.h"
#include "macros/macro_store.h"
#include "macros/recorder_keys.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace zentrel {

class CodePage;
class KeySender;
class PlaybackDisplay;
struct ProgramContext;

class MacrosPart : private CommandRecording {
public:
    // `display` and `keys` come from the widgets and must outlive the part.
    MacrosPart(ProgramContext& program, PlaybackDisplay& display, KeySender& keys);
    ~MacrosPart();
    MacrosPart(const MacrosPart&) = delete;
    MacrosPart& operator=(const MacrosPart&) = delete;

    MacroRecorder& recorder() { return recorder_; }
    MacroStore& store() { return store_; }
    const MacroPlayer& player() const { return player_; }
    KeyRecorder& keyRecorder() { return keyRecorder_; }
    const CodePage& ansi() const;

    // The saved macros on the Macros menu, in menu order (at most MaxMenuMacros).
    const QStringList& menuNames() const { return menuNames_; }
    // Customize's Ok: the new list, which the menu shows at once and shutdown stores.
    void setMenuNames(const QStringList& names);

    // Nothing while a macro plays; the saved ones and Run Multiple not while recording (the
    // recording would not hold what they play).
    void runCurrentMacro();
    void runSavedMacro(const QString& name);
    // Run Multiple's Ok; false when nothing ran (a count below 1 beeps: the dialog puts the
    // focus back into its count box).
    bool runMultiple(const std::optional<QString>& savedName, int count);
    // A dialog of the macros may open: no macro plays.
    bool macroDialogsAllowed() const;

    Listeners<> menuNamesChanged; // the Macros menu's entries are rebuilt
    Listeners<> stateChanged;     // the recorder's state: captions, menus, buttons follow

private:
    void recordCommand(const CommandRecord& lastCommand) override;
    void bindCommands();
    void followRecorder();
    bool beforeRun();

    // A run is the program's one run undo (shared with the spell check, and what the undo
    // recorder suppresses its tracking for); MacroPlaying is on for as long as it lasts.
    class PlayingRun : public RunUndo {
    public:
        PlayingRun(RunUndo& run, bool& playing) : run_(run), playing_(playing) {}
        void beginRun() override {
            playing_ = true;
            run_.beginRun();
        }
        void endRun() override {
            run_.endRun();
            playing_ = false;
        }

    private:
        RunUndo& run_;
        bool& playing_;
    };

    ProgramContext& program_;
    bool stopRedraw_ = false; // View/MacroStopRedraw, read as each run starts
    MacroRecorder recorder_;
    MacroStore store_;
    PlayingRun runUndo_;
    MacroPlayer player_;
    RecorderKeys keyRecorder_;
    QStringList menuNames_;
    std::vector<Subscription> subscriptions_;
};

} // namespace zentrel
