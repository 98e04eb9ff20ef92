// Putting a tool's command together and checking it before it runs.
#include "extensions/tool_call.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "documents/path_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentrel {
namespace {

// Turns a request into a ToolCall or a ToolStartFailure without starting anything. prepareToolCall
// parses the parameters, settles the folder, expands the values and then builds either a shell
// call or a direct one. The folder it settles on is also where findProgram starts for a relative
// program path. A direct call is built twice, first without prompts and clipboard to find faults,
// then for real. Functions here keep no state between calls, but they do look at the file system,
// so a result holds for the moment it was made.
ToolCallResult failure(int errorNumber, const QString& detail) {
    return ToolCallResult{{}, ToolStartFailure{errorNumber, detail}};
}

// mid(1) drops only the tilde and keeps the slash: "~/src" with home "/home/me" gives
// "/home/me/src". A form such as "~other" is returned unchanged and so counts as a relative
// folder.
QString withHomeFolder(const QString& folder, const QString& home) {
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        return home + folder.mid(1);
    return folder;
}

CommandPieces commandLine(const QString& command, const CommandPieces& parameters) {
    CommandPieces line{CommandPiece{command, false}};
    if (!parameters.isEmpty()) {
        // The separating space joins the command's own text, not a value. Without pieces it is
        // left out, as for a template of just "$Clip" with a document open.
        line.first().text += QLatin1Char(' ');
        line += parameters;
    }
    return line;
}

} // namespace

// The document, the prompt and the clipboard stay unset for the caller to fill. An unset variable
// gives an empty string, which commandShell and findProgram both handle.
ToolSurroundings ToolSurroundings::ofThisProcess() {
    ToolSurroundings around;
    around.currentFolder = QDir::currentPath();
    around.shell = qEnvironmentVariable("SHELL");
    around.searchPath = qEnvironmentVariable("PATH");
    around.homeFolder = QDir::homePath();
    return around;
}

QString commandShell(const QString& shellVariable) {
    const QFileInfo shell(shellVariable);
    // QFileInfo would look up a relative name from the current folder, hence the isAbsolute test.
    // isFile is needed because folders usually carry the execute bit too.
    if (!shellVariable.isEmpty() && shell.isAbsolute() && shell.isFile() && shell.isExecutable())
        return shellVariable;
    return QStringLiteral("/bin/sh");
}

FoundProgram findProgram(const QString& word, const QString& folder, const QString& searchPath) {
    if (word.isEmpty())
        return {{}, error::FileNotFound};
    if (word.contains(QLatin1Char('/'))) {
        // Relative words start from the tool's folder, not from this process's: "../bin/run" with
        // folder "/work/src" gives "/work/bin/run". An absolute word ignores the base.
        const QDir base(folder.isEmpty() ? QDir::currentPath() : folder);
        const QString path = QDir::cleanPath(base.absoluteFilePath(word));
        const QFileInfo file(path);
        if (!file.exists())
            return {{}, error::FileNotFound};
        // A folder can pass isExecutable, as that bit lets it be entered, so it is ruled out
        // separately.
        if (file.isDir() || !file.isExecutable())
            return {{}, error::PermissionDenied};
        return {path, 0};
    }
    // An empty entry would mean the current folder; a command is never taken from there
    // unless the user says so with "./".
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // findExecutable searches the process's own PATH when its list is empty, so an empty
    // searchPath has to end here.
    if (folders.isEmpty())
        return {{}, error::FileNotFound};
    const QString path = QStandardPaths::findExecutable(word, folders);
    if (path.isEmpty())
        return {{}, error::FileNotFound};
    return {path, 0};
}

namespace {

// The initial folder made absolute ("~" the home folder, relative ones from the current
// folder), or the failure when it is no folder that can be entered. Empty stays empty.
ToolCallResult initialFolderOf(const ToolRequest& request, const ToolSurroundings& around) {
    const QString folder = request.initialFolder.trimmed();
    // An empty result counts as ok: it has neither an error number nor a detail. The caller then
    // falls back to the current folder.
    if (folder.isEmpty())
        return {};
    ToolCallResult result;
    // The tilde is replaced before the paths are joined, since absoluteFilePath would take "~/src"
    // for a relative path.
    result.call.workingFolder = QDir::cleanPath(
        QDir(around.currentFolder).absoluteFilePath(withHomeFolder(folder, around.homeFolder)));
    const QFileInfo info(result.call.workingFolder);
    if (!info.isDir())
        return failure(error::PathNotFound, result.call.workingFolder);
    if (!info.isExecutable())
        return failure(error::PermissionDenied, result.call.workingFolder);
    return result;
}

// $AppPath: the folder of the program the command starts with.
QString programFolderOf(const QString& command, const QString& folder, const QString& searchPath) {
    // Only the command is split here, as the parameters may hold the very $AppPath being worked
    // out. value(0) gives an empty word when there is none, and findProgram reports that as not
    // found.
    const QString first = splitCommandWords({CommandPiece{command, false}}).words.value(0);
    const FoundProgram program = findProgram(first, folder, searchPath);
    // For a program that is not found, the folder comes from the word as typed: "tools/run" gives
    // "tools", "run" gives an empty string.
    return folderOfPath(program.errorNumber ? first : program.path);
}

// The program and its arguments from the words of the line.
ToolCallResult directCall(const CommandPieces& line, const QString& folder,
                          const QString& searchPath, const LanguageStrings* strings) {
    const CommandWords words = splitCommandWords(line);
    // Checked before the program is looked for, so an open quote is reported even if the program
    // is missing too. Number 0 means the detail alone explains the fault.
    if (words.quoteLeftOpen)
        return failure(0, uiText(strings, text::QuoteNotClosed));
    const QString first = words.words.value(0);
    const FoundProgram program = findProgram(first, folder, searchPath);
    if (program.errorNumber)
        return failure(program.errorNumber, first);
    ToolCallResult result;
    result.call.program = program.path;
    result.call.arguments = words.words.mid(1);
    return result;
}

} // namespace

ToolCallResult prepareToolCall(const ToolRequest& request, const ToolSurroundings& around,
                               const LanguageStrings* strings) {
    const QString command = request.command.trimmed();
    const bool throughShell = request.flags & toolflag::DosCommand;
    const ParameterTemplate parameters = parseParameters(request.parameters);
    if (parameters.promptLeftOpen)
        return failure(0, uiText(strings, text::PromptNotClosed));
    // The detail is empty, but the error number alone makes failed() true.
    if (command.isEmpty())
        return failure(error::FileNotFound, {});
    const ToolCallResult initial = initialFolderOf(request, around);
    if (!initial.ok())
        return initial;
    const QString folder =
        initial.call.workingFolder.isEmpty() ? around.currentFolder : initial.call.workingFolder;

    // Worked out once and used by both expansions below, so the checked line and the real one get
    // the same folder values.
    const ParameterValues values{around.document, around.currentFolder,
                                 programFolderOf(command, folder, around.searchPath)};
    const QString title =
        uiText(strings, request.origin == ToolOrigin::UserTool ? text::EnterParameter
                                                               : text::EnterParameters);
    // Without the shell, the line's quotes and program are checked first on the line as it
    // is without prompts and the clipboard: a fault there asks nothing.
    if (!throughShell) {
        // With a null prompt each $Prompt becomes an empty value, and with a null clipboard $Clip
        // changes nothing.
        const ToolCallResult dry = directCall(
            commandLine(command, expandParameters(parameters, values, title, nullptr, nullptr)),
            folder, around.searchPath, strings);
        if (!dry.ok())
            return dry;
    }

    // Prompts are shown and the clipboard is set during this call, so nothing after it may expand
    // the template again.
    const CommandPieces line = commandLine(
        command, expandParameters(parameters, values, title, around.prompt, around.clipboard));
    ToolCallResult result;
    if (throughShell) {
        const ShellScript script = shellScript(line);
        result.call.program = commandShell(around.shell);
        // After "-c" and the script, a shell takes the next argument as $0 and the rest as $1, $2
        // and so on. The shell's name fills $0; without it the first value would be lost from the
        // numbered ones.
        result.call.arguments =
            QStringList{QStringLiteral("-c"), script.script, fileNamePart(result.call.program)} +
            script.values;
    } else {
        // The dry call can't be reused, because its prompt answers were empty.
        result = directCall(line, folder, around.searchPath, strings);
        if (!result.ok())
            return result;
    }
    // Set after the branches, because directCall replaces the whole result and leaves the working
    // folder empty.
    result.call.workingFolder = folder;
    result.call.captureOutput = request.flags & toolflag::CaptureOutput;
    result.call.commandText = commandText(line);
    return result;
}

QString toolFailureMessage(ToolOrigin origin, const ToolStartFailure& failure,
                           const LanguageStrings* strings) {
    QString message = uiText(strings, origin == ToolOrigin::UserTool ? text::CantStartUserTool
                                                                     : text::CantStartTool);
    // With number 0, as for an open quote, the message goes straight from the title to the detail.
    if (failure.errorNumber)
        message += errorText(failure.errorNumber, strings);
    if (!failure.detail.isEmpty())
        message += QStringLiteral("\r\n") + failure.detail;
    return message;
}

} // namespace zentrel
