// The Convert, Sort and Rewrap commands around their tools: the rows, the last-command record
// each fills, recording Sort and Rewrap into a recording macro, Repeat and macro playback of the
// three kinds, the document record after a conversion, and the messages of a failed or refused
// run. The dialogs (tools/ui/) gather the values and call the *FromDialog functions:
//   TextToolCommands tools(context);
//   tools.recordCommand = [&] { recorder.recordCommand(); };   // the macro recorder's hook
//   tools.registerPerformers(commands.performers);
//   tools.sortFromDialog(options);
#pragma once

#include "base/text_catalogue.h"
#include "commands/command_registry.h"
#include "tools/text_tools.h"

#include <QString>

#include <functional>
#include <span>

namespace zentrel {

class DocumentHost;
class LanguageStrings;
class LastCommand;
class Progress;
class SettingsStore;
class UserPrompts;
struct DocumentOptions;
struct DocumentSession;
struct MacroActivity;

// Convert, Sort and Rewrap Text of the Tools menu and their toolbar buttons.
std::span<const CommandRow> textToolCommandRows();

struct TextToolContext {
    DocumentSession& session;
    DocumentHost& host;
    UserPrompts& prompts;
    const SettingsStore& settings; // the sound, read when a beep is due
    LastCommand& lastCommand;
    const MacroActivity& macros;
    Progress* progress;                     // the status bar's, with Esc
    const DocumentOptions& documentOptions; // the ANSI and OEM pages, as the settings have them
    const LanguageStrings* strings = nullptr;
    QString customFile; // custom.cnv in the program folder
};

class TextToolCommands {
public:
    explicit TextToolCommands(TextToolContext context) : c_(std::move(context)) {}

    // The macro recorder's RecordCommand: appends a copy of the last-command record to the
    // macro being recorded. Sort and Rewrap call it while a macro records; Convert never does.
    std::function<void()> recordCommand;

    // The active document's text control, nullptr when no document is open.
    RichTextBox* activeText() const;
    bool activeTextEmpty() const;
    // The active document's line ends, where the Convert dialog's Mac/Dos/Unix page starts.
    LineEnds activeLineEnds() const;

    // The dialogs' buttons: the last-command record is filled, then the tool runs.
    void convertFromDialog(const ConversionCodes& codes);
    void sortFromDialog(const SortOptions& options);
    void rewrapFromDialog(const RewrapOptions& options);

    // The runs Repeat and macro playback share with the dialogs. A failure has been reported
    // (beep and message) when they return; Esc leaves the text without a word.
    ToolOutcome convert(const ConversionCodes& codes);
    ToolOutcome sort(const SortOptions& options);
    ToolOutcome rewrap(const RewrapOptions& options);

    // Performers of kinds 3 (sort), 4 (convert) and 8 (rewrap). A record whose values are out
    // of range runs nothing and shows the failure message.
    void registerPerformers(CommandPerformers& performers);

    // A refused entry in a dialog: beep when sounds are on, then the message.
    void refuse(const QString& message, int style);
    void beep();
    QString text(text::Id id) const;
    const LanguageStrings* strings() const { return c_.strings; }
    const CodePage& ansiPage() const;
    const QString& customFile() const { return c_.customFile; }

private:
    void reportFailure(const ToolOutcome& outcome, int style);
    void recordWhileRecording();

    TextToolContext c_;
};

} // namespace zentrel
