// What the program hands every part when it installs it: the shared objects a part's
// commands, options, start-up steps and listeners work with. A part is installed once, at
// start-up, by a function of its own folder:
//
//   void installSortPart(ProgramContext& program) {
//       program.commands.bind(u"mnuTSort", [&program](const CommandCall&) { ... });
//       program.steps.add(StartupPhase::ReadSettings, "sort options", [&program] { ... });
//       subscriptions.push_back(program.documentEvents.keyDown.subscribe(...));
//   }
//
// Everything here lives as long as the program. `shell` is the main window for parts with
// widgets (documents/ui/shell.h); core code does not use it.
#pragma once

#include "base/listeners.h"

#include <QString>

namespace zentrel {

class BusyState;
class Clipboard;
class CommandRegistry;
class DocumentFiles;
class DocumentHost;
class DocumentWindows;
class KeySender;
class LanguageStrings;
class LastCommand;
class Progress;
class RunUndo;
class SettingsStore;
class Shell;
class StartupSteps;
class UndoRecorder;
class UserPrompts;
struct DocumentEvents;
struct DocumentOptions;
struct DocumentSession;
struct MacroActivity;

struct ProgramContext {
    SettingsStore& settings;
    CommandRegistry& commands;
    StartupSteps& steps;
    DocumentSession& session;
    DocumentEvents& documentEvents;
    UndoRecorder& undo;
    RunUndo& runUndo; // a macro run or a spell check: its changes become one undo step
    DocumentFiles& files;
    DocumentWindows& windows;
    DocumentHost& host;
    UserPrompts& prompts;
    Clipboard& clipboard;
    KeySender& keys;
    LastCommand& lastCommand;
    MacroActivity& macros;
    Progress& progress; // the status bar's progress, with Esc
    // Held (BusyState::Scope) around every message box, modal dialog and long operation, so
    // work that must not start inside one (the change check, auto-save) waits for its end.
    BusyState& busy;
    Listeners<const QString&>& copied;      // what Cut and Copy put on the clipboard
    const DocumentOptions& documentOptions; // kept as the settings are
    const LanguageStrings* strings;         // the interface library, nullptr for English
    QString programFolder;
    Shell* shell = nullptr;
};

} // namespace zentrel
