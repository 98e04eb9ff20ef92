// From a user tool or a Quick Run command to the program that runs: the parameters expanded,
// the initial folder and the program checked, and the command put together for the shell
// ("DOS command") or for starting the program directly. Nothing runs here.
//   ToolSurroundings around = ToolSurroundings::ofThisProcess();
//   around.document = ...; around.prompt = &prompt; around.clipboard = &clipboard;
//   ToolCallResult r = prepareToolCall(request, around, strings);
//   if (!r.ok()) show toolFailureMessage(request.origin, r.failure, strings) after a beep;
//   else if (r.call.captureOutput) CapturedToolRun ... else startDetachedTool(r.call)
#pragma once

#include "extensions/tool_parameters.h"
#include "extensions/user_tools.h"

#include <QString>
#include <QStringList>

namespace zentrel {

class Clipboard;
class LanguageStrings;

enum class ToolOrigin { UserTool, QuickRun };

struct ToolRequest {
    QString command;       // not expanded
    QString initialFolder; // not expanded; "~" is the home folder
    QString parameters;    // the template
    int flags = 0;         // toolflag bits
    ToolOrigin origin = ToolOrigin::QuickRun;

    static ToolRequest ofUserTool(const UserToolDefinition& tool) {
        return {tool.command, tool.initialFolder, tool.parameters, tool.flags,
                ToolOrigin::UserTool};
    }
};

// Why a tool did not start: an error number with its standard text (0: none) and a line that
// names what failed (the program, the folder, the fault in the parameters).
struct ToolStartFailure {
    int errorNumber = 0;
    QString detail;
    bool failed() const { return errorNumber != 0 || !detail.isEmpty(); }
};

// What a run needs of the program around it.
struct ToolSurroundings {
    std::optional<ToolDocumentValues> document; // the active document; none when none is open
    QString currentFolder;                      // $Dir, and where relative paths start
    QString shell;                              // $SHELL
    QString searchPath;                         // $PATH
    QString homeFolder;
    ParameterPrompt* prompt = nullptr;
    Clipboard* clipboard = nullptr;

    // The current folder, $SHELL, $PATH and the home folder of this process.
    static ToolSurroundings ofThisProcess();
};

struct ToolCall {
    QString program; // an absolute path
    QStringList arguments;
    QString workingFolder; // the initial folder, else the editor's current one (empty: as is)
    bool captureOutput = false;
    QString commandText; // the command with the values in place, as the user would read it
};

struct ToolCallResult {
    ToolCall call;
    ToolStartFailure failure;
    bool ok() const { return !failure.failed(); }
};

// Checks, then asks: a fault the request itself holds (a "$Prompt(" without ")", an
// initial folder that is not there, a program that cannot be found or run, a quote left open)
// fails before any prompt is shown or the clipboard changes. The prompt's title is
// "Enter parameter" for a user tool, "Enter parameters" for Quick Run.
//   DOS command:  <shell> -c "<command> <parameters>" <shell name> <values...>
//   otherwise:    the words of "<command> <parameters>", the first one the program
ToolCallResult prepareToolCall(const ToolRequest& request, const ToolSurroundings& around,
                               const LanguageStrings* strings = nullptr);

// $SHELL when it names a program that can run, else /bin/sh.
QString commandShell(const QString& shellVariable);

// The program a command's first word names: a word with "/" is a path (relative ones from
// `folder`); a word without is looked for in `searchPath` (":"-separated). Empty path and the
// error number (53 not found, 70 not runnable) when there is none.
struct FoundProgram {
    QString path;
    int errorNumber = 0;
};
FoundProgram findProgram(const QString& word, const QString& folder, const QString& searchPath);

// "Can't start User Tool" or "Can't start tool", then the error's text and the detail, each
// on a line of its own.
QString toolFailureMessage(ToolOrigin origin, const ToolStartFailure& failure,
                           const LanguageStrings* strings = nullptr);

} // namespace zentrel
