// Putting a tool's command together and checking it before it runs.
#include "extensions/tool_call.h"

#include "app/error_text.h"
#include "app/text_catalogue.h"
#include "documents/path_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentrel {
namespace {

ToolCallResult failure(int errorNumber, const QString& detail) {
    return ToolCallResult{{}, ToolFailure{errorNumber, detail}};
}

QString withHomeFolder(const QString& folder, const QString& home) {
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        return home + folder.mid(1);
    return folder;
}

CommandPieces commandLine(const QString& command, const CommandPieces& parameters) {
    CommandPieces line{CommandPiece{command, false}};
    if (!parameters.isEmpty()) {
        line.first().text += QLatin1Char(' ');
        line += parameters;
    }
    return line;
}

} // namespace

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
    if (!shellVariable.isEmpty() && shell.isAbsolute() && shell.isFile() && shell.isExecutable())
        return shellVariable;
    return QStringLiteral("/bin/sh");
}

FoundProgram findProgram(const QString& word, const QString& folder, const QString& searchPath) {
    if (word.isEmpty())
        return {{}, error::FileNotFound};
    if (word.contains(QLatin1Char('/'))) {
        const QDir base(folder.isEmpty() ? QDir::currentPath() : folder);
        const QString path = QDir::cleanPath(base.absoluteFilePath(word));
        const QFileInfo file(path);
        if (!file.exists())
            return {{}, error::FileNotFound};
        if (file.isDir() || !file.isExecutable())
            return {{}, error::PermissionDenied};
        return {path, 0};
    }
    // An empty entry would mean the current folder; a command is never taken from there
    // unless the user says so with "./".
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        return {{}, error::FileNotFound};
    const QString path = QStandardPaths::findExecutable(word, folders);
    if (path.isEmpty())
        return {{}, error::FileNotFound};
    return {path, 0};
}

ToolCallResult prepareToolCall(const ToolRequest& request, const ToolSurroundings& around,
                               const LanguageStrings* strings) {
    const QString command = request.command.trimmed();
    const bool throughShell = request.flags & toolflag::DosCommand;
    const ParameterTemplate parameters = parseParameters(request.parameters);
    if (parameters.promptLeftOpen)
        return failure(0, uiText(strings, text::PromptNotClosed));
    if (command.isEmpty())
        return failure(error::FileNotFound, {});

    QString workingFolder;
    const QString initialFolder = request.initialFolder.trimmed();
    if (!initialFolder.isEmpty()) {
        workingFolder = QDir::cleanPath(
            QDir(around.currentFolder)
                .absoluteFilePath(withHomeFolder(initialFolder, around.homeFolder)));
        const QFileInfo folder(workingFolder);
        if (!folder.isDir())
            return failure(error::PathNotFound, workingFolder);
        if (!folder.isExecutable())
            return failure(error::PermissionDenied, workingFolder);
    }
    const QString startFolder = workingFolder.isEmpty() ? around.currentFolder : workingFolder;

    // $AppPath: the folder of the program the command starts with.
    const QStringList commandWords = splitCommandWords({CommandPiece{command, false}}).words;
    const QString firstWord = commandWords.value(0);
    const FoundProgram commandProgram = findProgram(firstWord, startFolder, around.searchPath);
    ParameterValues values{
        around.document, around.currentFolder,
        folderOfPath(commandProgram.errorNumber ? firstWord : commandProgram.path)};
    const QString title =
        uiText(strings, request.origin == ToolOrigin::UserTool ? text::EnterParameter
                                                               : text::EnterParameters);

    if (!throughShell) {
        // The same line without prompts or the clipboard: its quotes and its program.
        const CommandWords dry = splitCommandWords(
            commandLine(command, expandParameters(parameters, values, title, nullptr, nullptr)));
        if (dry.quoteLeftOpen)
            return failure(0, uiText(strings, text::QuoteNotClosed));
        if (dry.words.isEmpty())
            return failure(error::FileNotFound, {});
        const FoundProgram program = findProgram(dry.words.first(), startFolder, around.searchPath);
        if (program.errorNumber)
            return failure(program.errorNumber, dry.words.first());
    }

    const CommandPieces line = commandLine(
        command, expandParameters(parameters, values, title, around.prompt, around.clipboard));
    ToolCallResult result;
    result.call.workingFolder = startFolder;
    result.call.captureOutput = request.flags & toolflag::CaptureOutput;
    result.call.commandText = commandText(line);
    if (throughShell) {
        const ShellScript script = shellScript(line);
        result.call.program = commandShell(around.shell);
        result.call.arguments =
            QStringList{QStringLiteral("-c"), script.script, fileNamePart(result.call.program)} +
            script.values;
        return result;
    }
    const CommandWords words = splitCommandWords(line);
    const FoundProgram program = findProgram(words.words.value(0), startFolder, around.searchPath);
    if (program.errorNumber)
        return failure(program.errorNumber, words.words.value(0));
    result.call.program = program.path;
    result.call.arguments = words.words.mid(1);
    return result;
}

QString toolFailureMessage(ToolOrigin origin, const ToolFailure& failure,
                           const LanguageStrings* strings) {
    QString message = uiText(strings, origin == ToolOrigin::UserTool ? text::CantStartUserTool
                                                                     : text::CantStartTool);
    if (failure.errorNumber)
        message += errorText(failure.errorNumber, strings);
    if (!failure.detail.isEmpty())
        message += QStringLiteral("\r\n") + failure.detail;
    return message;
}

} // namespace zentrel
