// Increase and Decrease indent on the active document, the Indent dialog's run with its
// last-command record, Repeat and macro playback of that record, and the Auto Correct row:
//   IndentCommands indent(context);
//   indent.recordCommand = [&] { macros.record(lastCommand.record()); };  // the recorder's hook
//   indent.bind(commands);   // Increase/Decrease indent and the kind-2 performer
//   indent.indentFromDialog(options);   // the dialog's Ok
#pragma once

#include "commands/command_registry.h"
#include "editing/indentation.h"

#include <functional>
#include <span>

namespace zentrel {

class DocumentHost;
class LanguageStrings;
class LastCommand;
class Progress;
class SettingsStore;
class UserPrompts;
struct DocumentSession;
struct MacroActivity;

// Increase indent, Decrease indent, Tools › Indent and Tools › Auto Correct.
std::span<const CommandRow> indentCommandRows();

struct IndentCommandsContext {
    DocumentSession& session;
    DocumentHost& host;
    UserPrompts& prompts;
    const SettingsStore& settings; // the sound, read when a beep is due
    LastCommand& lastCommand;
    const MacroActivity& macros;
    Progress* progress; // the status bar's, with Esc
    const LanguageStrings* strings = nullptr;
};

class IndentCommands {
public:
    explicit IndentCommands(IndentCommandsContext context) : c_(context) {}

    // The macro recorder's RecordCommand: Indent hands its record over while a macro records.
    std::function<void()> recordCommand;

    // The active document's text control, nullptr when no document is open.
    RichTextBox* activeText() const;

    // Edit › Increase indent and Decrease indent (also Tab and Shift+Tab over lines).
    void increase();
    void decrease();

    // The dialog's Ok: the record of kind 2 is filled, then the indent runs.
    void indentFromDialog(const IndentOptions& options);
    // The run Repeat and playback share with the dialog; a failure has been reported (beep and
    // message) when it returns, Esc leaves the text without a word.
    IndentOutcome indent(const IndentOptions& options);

    // Binds Increase and Decrease indent and registers the performer of kind 2.
    void bind(CommandRegistry& commands);

private:
    void reportFailure(const IndentOutcome& outcome);

    IndentCommandsContext c_;
};

} // namespace zentrel
