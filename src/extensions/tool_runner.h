// Runs user tools, Quick Run commands and the accessories in the running program: the active
// document's path and selection and the clipboard go into the command, a failure is said
// after a beep, a tool without capture starts on its own, and a captured tool's output becomes
// a new document "Command output:N", not modified. While a captured tool runs, the status bar
// shows how much it wrote and Esc (or its Cancel button) stops it; nothing else starts meanwhile.
//   ToolRunner runner(context);
//   runner.run(ToolRequest::ofUserTool(tool), &prompt);   // the answers to $Prompt(...)
//   runner.startAccessory(Accessory::Calculator);
#pragma once

#include "extensions/accessories.h"
#include "extensions/tool_call.h"

#include <functional>

namespace zentrel {

class CapturedToolRun;
class Clipboard;
class DocumentHost;
class DocumentWindows;
class LanguageStrings;
class Progress;
class SettingsStore;
class UserPrompts;
struct DocumentOptions;
struct DocumentSession;

struct ToolRunnerContext {
    DocumentSession& session;
    DocumentHost& host;
    DocumentWindows& windows;
    UserPrompts& prompts;
    Clipboard& clipboard;
    Progress& progress;
    const SettingsStore& settings;          // the accessories' programs
    const DocumentOptions& documentOptions; // the beep, the ANSI code page of the output
    const LanguageStrings* strings = nullptr;
};

class ToolRunner {
public:
    explicit ToolRunner(ToolRunnerContext context) : c_(context) {}

    // False when the tool did not run (the failure was said) or its output did not arrive.
    bool run(const ToolRequest& request, ParameterPrompt* prompt);
    // The accessory's program, started without waiting; false after the failure message.
    bool startAccessory(Accessory accessory);
    // Shows the Pasteboard for the clipboard viewer without a program of its own; false when
    // there is none to show.
    std::function<bool()> showPasteboard;

    // The slot of the last captured run's document, 0 before the first.
    int lastOutputSlot() const { return lastOutputSlot_; }

private:
    ToolSurroundings surroundings(ParameterPrompt* prompt) const;
    bool capture(const ToolCall& call, ToolOrigin origin);
    void loadOutput(int slot, const CapturedToolRun& run);
    QString runningText(qint64 bytes) const;
    void report(const QString& message, int style);

    ToolRunnerContext c_;
    int lastOutputSlot_ = 0;
};

} // namespace zentrel
