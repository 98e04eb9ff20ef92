// The keyboard macros in the running program.
#include "macros/macros_part.h"

#include "base/startup_steps.h"
#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/program_context.h"
#include "macros/macro_menu.h"
#include "settings/settings_store.h"

namespace zentrel {

// Ties the recorder, the store and the player to the program's commands, settings and shared macro
// state. Requests to run a macro pass the recording and playing checks here before they reach the
// player. Recorder changes go the other way: into program.macros, then to the toolbar and the
// stateChanged listeners. The menu's names stay in memory between a start-up step that loads them
// and a shutdown step that saves them. Those steps and the command handlers capture this, so the
// part must exist whenever they run.
MacrosPart::MacrosPart(ProgramContext& program, PlaybackDisplay& display, KeySender& keys)
    : program_(program),
      recorder_({program.prompts, program.documentOptions.sound, program.strings}),
      store_(
          {program.programFolder, program.prompts, program.documentOptions.sound, program.strings}),
      runUndo_(program.runUndo, program.macros.playing),
      player_({recorder_, store_, program.commands.performers, keys, display, runUndo_,
               program.prompts, program.documentOptions.sound, stopRedraw_, program.strings}),
      keyRecorder_(recorder_, program.documentOptions.ansiCodePage) {
    subscriptions_.push_back(recorder_.changed.subscribe([this] { followRecorder(); }));
    // Cut, Copy, the case buttons and Delete add the key of their menu shortcut.
    subscriptions_.push_back(program.commands.buttonKeys.subscribe(
        [this](const QString& keyString) { recorder_.recordKeyString(keyString); }));
    // The base class is private, so this conversion compiles only inside the class; the destructor
    // takes the pointer back.
    program.macros.recorder = this;
    bindCommands();
    program.steps.add(StartupPhase::ReadSettings, QStringLiteral("the saved macros on the menu"),
                      [this] { menuNames_ = loadMacroMenu(program_.settings); });
    program.steps.addShutdown(QStringLiteral("the saved macros on the menu"),
                              [this] { saveMacroMenu(program_.settings, menuNames_); });
}

MacrosPart::~MacrosPart() {
    program_.macros.recorder = nullptr;
}

void MacrosPart::recordCommand(const CommandRecord& lastCommand) {
    recorder_.recordCommand(lastCommand, ansi());
}

const CodePage& MacrosPart::ansi() const {
    // Looked up at each call, so a changed code page setting holds from the next command or run.
    // The pointer must not be null.
    return *program_.documentOptions.ansiCodePage;
}

void MacrosPart::bindCommands() {
    CommandRegistry& commands = program_.commands;
    commands.bind(u"mnuMacroRec", [this](const CommandCall&) {
        if (!program_.macros.playing)
            recorder_.toggleRecording();
    });
    commands.bind(u"mnuMacroPauseRec", [this](const CommandCall&) {
        if (!program_.macros.playing)
            recorder_.togglePause();
    });
    commands.bind(u"mnuMacroRunCurrent", [this](const CommandCall&) { runCurrentMacro(); });
}

// The shared fields are filled before the toolbar update and the notification, so whoever reads
// program.macros in response finds the new state.
void MacrosPart::followRecorder() {
    MacroActivity& macros = program_.macros;
    macros.recording = recorder_.isRecording();
    macros.paused = recorder_.state() == MacroRecorder::State::Paused;
    macros.actions = recorder_.actionCount();
    program_.host.updateInterfaceState(QStringLiteral("LoadToolbar"));
    stateChanged.notify();
}

void MacrosPart::setMenuNames(const QStringList& names) {
    // Names past MaxMenuMacros are dropped without a message; a shorter list is kept whole.
    menuNames_ = names.mid(0, MaxMenuMacros);
    menuNamesChanged.notify();
}

bool MacrosPart::macroDialogsAllowed() const {
    return !program_.macros.playing && !player_.playing();
}

// The playing check comes first, so a start refused during a run leaves stopRedraw_ as that run
// set it. A run also needs a text box for the active document.
bool MacrosPart::beforeRun() {
    if (!macroDialogsAllowed() || !program_.host.textBox(program_.session.activeDocument))
        return false;
    stopRedraw_ = program_.settings.get(keys::ViewMacroStopRedraw) != 0;
    return true;
}

void MacrosPart::runCurrentMacro() {
    if (recorder_.isRecording() || !beforeRun())
        return;
    player_.runCurrentMacro(ansi());
}

void MacrosPart::runSavedMacro(const QString& name) {
    if (recorder_.isRecording() || !beforeRun())
        return;
    player_.runSavedMacro(name, ansi());
}

bool MacrosPart::runMultiple(const std::optional<QString>& savedName, int count) {
    if (recorder_.isRecording() || !beforeRun())
        return false;
    // The count is passed on unchecked, so false can come from the player as well as from the
    // checks above.
    return player_.runMultiple(savedName, count, ansi());
}

} // namespace zentrel
