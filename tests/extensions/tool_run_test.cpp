// Running user tools and Quick Run commands as real processes: captured output, values that
// must not become commands, prompts, stdin, cancel, the output limit, failures.
#include "base/error_text.h"
#include "documents/code_page.h"
#include "extensions/tool_call.h"
#include "extensions/tool_output.h"
#include "extensions/tool_run.h"
#include "support/test_env.h"
#include "tool_fakes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// Runs tools as real processes. prepareToolCall turns a request and its surroundings into a call
// or a failure, checking the request before it asks or inserts anything. A good call then goes to
// CapturedToolRun, which runToEnd drives until it has finished, or to startDetachedTool. capture()
// covers the whole captured path and decodes the output. Several tests repeat a request with and
// without the Dos flag, because values must behave alike through the shell and without it.
constexpr int Dos = toolflag::DosCommand;
constexpr int Capture = toolflag::CaptureOutput;

// Starts from the real process, then moves the current and home folders into the case folder so
// that relative and ~ paths stay there.
ToolSurroundings surroundings() {
    ToolSurroundings around = ToolSurroundings::ofThisProcess();
    around.currentFolder = caseDir();
    around.homeFolder = caseDir() + "/home";
    return around;
}

ToolRequest quickRun(const QString& command, const QString& parameters, int flags,
                     const QString& folder = {}) {
    return ToolRequest{command, folder, parameters, flags, ToolOrigin::QuickRun};
}

struct Captured {
    // The defaults are what a refused request gives back, so a test that expects a finished run
    // fails on them.
    CapturedToolRun::Outcome outcome = CapturedToolRun::Outcome::NotStarted;
    QByteArray text; // decoded as an opened file: UTF-8, CR LF
    int exitCode = -1;
};

Captured capture(const ToolRequest& request, const ToolSurroundings& around) {
    const ToolCallResult prepared = prepareToolCall(request, around);
    EXPECT_TRUE(prepared.ok())
        << toolFailureMessage(request.origin, prepared.failure).toStdString();
    if (!prepared.ok())
        return {};
    EXPECT_TRUE(prepared.call.captureOutput);
    CapturedToolRun run(prepared.call);
    EXPECT_TRUE(runToEnd(run));
    return {run.outcome(), decodeToolOutput(run.output(), windows1250()).utf8, run.exitCode()};
}

bool zzAppeared() {
    // The editor's own folder is searched too, in case a command ran there instead of in the
    // tool's folder.
    return QFileInfo::exists(caseDir() + "/zz") || QFileInfo::exists(QDir::currentPath() + "/zz");
}

// Running, and not a zombie waiting to be reaped.
bool processAlive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The program name stands in brackets and may itself hold blanks or brackets, so only the last
    // ")" ends it. In "12 (a) b) S 1" the state letter S is two characters after it.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}

// Polls because a stopped process may take a moment to disappear after the signal.
bool waitUntilGone(qint64 pid, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (processAlive(pid)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(ToolRun, QuickRunEchoCapturedBecomesCommandOutputText) {
    for (const int flags : {Capture, Capture | Dos}) {
        SCOPED_TRACE(flags);
        const Captured out = capture(quickRun("echo hi", "", flags), surroundings());
        EXPECT_EQ(out.outcome, CapturedToolRun::Outcome::Finished);
        EXPECT_EQ(out.exitCode, 0);
        EXPECT_EQ(out.text, "hi\r\n");
    }
    EXPECT_EQ(commandOutputCaption(3), "Command output:3");
    EXPECT_EQ(commandOutputTabCaption(3), "Command Output:3");
}

TEST(ToolRun, SelectionAndFileNameStayOneArgumentAndRunNothing) {
    // printf shows each argument in brackets: one pair means one argument, and no ">" or
    // capture file reaches the program without the shell.
    ToolSurroundings around = surroundings();
    // The file need not exist, as only its path is put into the command.
    const QString hostileFile = caseDir() + "/a;b $(touch zz).txt";
    around.document = ToolDocumentValues{hostileFile, "x; touch zz\r\nsecond line"};
    for (const int flags : {Capture, Capture | Dos}) {
        SCOPED_TRACE(flags);
        // The tool starts in the case folder so that a touch that did run would leave zz where
        // zzAppeared() looks.
        Captured out = capture(quickRun("printf '[%s]\\n'", "$Sel", flags, caseDir()), around);
        // Split at its blanks, the value would print [x;], [touch] and [zz] on three lines. The
        // selection's second line is missing because $Sel ends at the first line end.
        EXPECT_EQ(out.text, "[x; touch zz]\r\n");
        out = capture(quickRun("printf '[%s]\\n'", "$File", flags, caseDir()), around);
        EXPECT_EQ(out.text, "[" + hostileFile.toUtf8() + "]\r\n");
        out = capture(quickRun("echo", "$Sel", flags, caseDir()), around);
        EXPECT_EQ(out.text, "x; touch zz\r\n");
        EXPECT_FALSE(zzAppeared());
    }
}

TEST(ToolRun, PromptAnswerGoesInItsPlace) {
    for (const int flags : {Capture, Capture | Dos}) {
        // A fresh prompt for each pass, because an answer is used up when it is given.
        ScriptedPrompt prompt({"x"});
        ToolSurroundings around = surroundings();
        around.prompt = &prompt;
        const Captured out = capture(quickRun("echo", "a $Prompt(Name?) b", flags), around);
        EXPECT_EQ(out.text, "a x b\r\n");
        ASSERT_EQ(prompt.asked.size(), 1);
        EXPECT_EQ(prompt.asked[0], std::make_pair(QString("Name?"), QString("Enter parameters")));
    }
    ScriptedPrompt prompt({"y"});
    ToolSurroundings around = surroundings();
    around.prompt = &prompt;
    const UserToolDefinition tool{"Echo", "echo", "", "$Prompt(What?)", Capture};
    EXPECT_EQ(capture(ToolRequest::ofUserTool(tool), around).text, "y\r\n");
    // The title depends on the origin: a user tool asks with "Enter parameter", Quick Run with
    // "Enter parameters".
    EXPECT_EQ(prompt.asked.at(0).second, "Enter parameter");
}

TEST(ToolRun, AToolWaitingForInputEndsAtOnce) {
    QElapsedTimer timer;
    timer.start();
    Captured out = capture(quickRun("cat", "", Capture), surroundings());
    EXPECT_EQ(out.outcome, CapturedToolRun::Outcome::Finished);
    EXPECT_EQ(out.text, "");
    // read meets the end of the input at once and leaves the variable empty, so only the prefix is
    // printed.
    out = capture(quickRun("read line; echo \"got:$line\"", "", Capture | Dos), surroundings());
    EXPECT_EQ(out.text, "got:\r\n");
    // A tool that really waited would use up the 10 seconds of runToEnd, so this limit shows that
    // both ended by themselves.
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(ToolRun, ErrorsAreCapturedWithTheOutputInOrder) {
    // Separate pipes for output and errors could not keep this order, so both have to arrive
    // through one.
    const Captured out =
        capture(quickRun("echo one; echo two >&2; echo three", "", Capture | Dos), surroundings());
    EXPECT_EQ(out.text, "one\r\ntwo\r\nthree\r\n");
}

TEST(ToolRun, CancelStopsTheToolAndWhatItStarted) {
    // The shell prints the process id of its background sleep and then waits for it. Stopping the
    // shell alone would leave the sleep running.
    const ToolCallResult prepared =
        prepareToolCall(quickRun("sleep 30 & echo $!; wait", "", Capture | Dos), surroundings());
    ASSERT_TRUE(prepared.ok());
    CapturedToolRun run(prepared.call);
    // The signal carries the total size so far, not the size of the new part. Cancelling only once
    // there is output makes sure the sleep's id has been captured.
    QObject::connect(&run, &CapturedToolRun::outputGrew, &run, [&](qint64 bytes) {
        EXPECT_EQ(bytes, run.output().size());
        run.cancel();
    });
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(runToEnd(run));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(run.outcome(), CapturedToolRun::Outcome::Cancelled);
    // Being stopped on request must not be reported as a crash.
    EXPECT_FALSE(run.crashed());
    const qint64 sleeper = run.output().trimmed().toLongLong();
    // toLongLong gives 0 for text that isn't a number, so this guards the check on the process
    // below.
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(waitUntilGone(sleeper));
}

TEST(ToolRun, ClosingARunStopsItsTool) {
    // exec keeps the process id, so the number the shell prints is also that of the sleep that
    // takes its place.
    const ToolCallResult prepared =
        prepareToolCall(quickRun("echo $$; exec sleep 30", "", Capture | Dos), surroundings());
    ASSERT_TRUE(prepared.ok());
    auto run = std::make_unique<CapturedToolRun>(prepared.call);
    QEventLoop loop;
    QObject::connect(run.get(), &CapturedToolRun::outputGrew, &loop, &QEventLoop::quit);
    // Ends the wait if no output comes; the process id check below then fails instead of the test
    // hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    run->start();
    loop.exec();
    const qint64 pid = run->output().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    // Without this, a tool that had already ended by itself would pass the last check.
    EXPECT_TRUE(processAlive(pid));
    // Destroying the run while its tool is still working is the case under test; nothing calls
    // cancel().
    run.reset();
    EXPECT_TRUE(waitUntilGone(pid));
}

TEST(ToolRun, OutputStopsAtTheLimitWithoutCuttingACharacter) {
    // yes never ends by itself, so the run finishes only because reaching the limit stops it.
    ToolCallResult prepared = prepareToolCall(quickRun("yes", "", Capture), surroundings());
    ASSERT_TRUE(prepared.ok());
    CapturedToolRun endless(prepared.call, 1000);
    ASSERT_TRUE(runToEnd(endless));
    EXPECT_EQ(endless.outcome(), CapturedToolRun::Outcome::OutputLimitReached);
    EXPECT_EQ(endless.output().size(), 1000);
    EXPECT_EQ(capturedOutputNotice(endless),
              "The command wrote more than 1000 B; only that much of its output is shown, and "
              "the command was stopped.");

    prepared = prepareToolCall(quickRun("printf", "éééé", Capture), surroundings());
    // Each é takes two bytes in UTF-8, so 5 bytes hold two and a half of them; the output is cut
    // back to 4 bytes.
    CapturedToolRun cut(prepared.call, 5); // the third é would be cut in two
    ASSERT_TRUE(runToEnd(cut));
    EXPECT_EQ(cut.output(), "éé");
    // Half a character at the end would make the bytes invalid as UTF-8, and they would be taken
    // for ANSI text.
    EXPECT_EQ(decodeToolOutput(cut.output(), windows1250()).format.encoding, FileEncoding::Utf8);
    EXPECT_EQ(capturedOutputNotice(cut).isEmpty(), false);

    // The output is exactly 8 bytes. Reaching the limit without going over it is a normal end,
    // with no notice.
    CapturedToolRun whole(prepared.call, 8);
    ASSERT_TRUE(runToEnd(whole));
    EXPECT_EQ(whole.outcome(), CapturedToolRun::Outcome::Finished);
    EXPECT_TRUE(capturedOutputNotice(whole).isEmpty());
}

TEST(ToolRun, OutputIsDecodedAsAnOpenedFileIs) {
    // These two bytes are not valid UTF-8, so the code page passed in decides what they mean.
    const DecodedText ansi = decodeToolOutput("\x8a\x9a\n", windows1250());
    EXPECT_EQ(ansi.utf8, "Šš\r\n");
    EXPECT_EQ(ansi.format.encoding, FileEncoding::Ansi);
    // The length is given because a plain string literal would end at the NUL.
    const DecodedText withNul = decodeToolOutput(QByteArray("a\0b", 3), windows1250());
    EXPECT_EQ(withNul.utf8, QByteArray("a\0b", 3));
    EXPECT_EQ(withNul.error, 0);
    EXPECT_TRUE(withNul.format.readAsBytes);
}

TEST(ToolRun, MissingOrUnrunnableProgramsGiveTheMessage) {
    const ToolSurroundings around = surroundings();
    ToolCallResult r = prepareToolCall(quickRun("no-such-program-zentrel -x", "", 0), around);
    ASSERT_FALSE(r.ok());
    // The message names only the program, without the -x that followed it.
    EXPECT_EQ(toolFailureMessage(ToolOrigin::QuickRun, r.failure),
              "Can't start tool\r\nFile not Found.\r\nno-such-program-zentrel");
    EXPECT_EQ(toolFailureMessage(ToolOrigin::UserTool, r.failure),
              "Can't start User Tool\r\nFile not Found.\r\nno-such-program-zentrel");

    // The file exists but has no execute permission, which must give a different error from a
    // missing file.
    const QString plain = writeCaseFile("plain.txt", "not a program");
    r = prepareToolCall(quickRun("./plain.txt", "", Capture), around);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure.errorNumber, error::PermissionDenied);
    EXPECT_EQ(r.failure.detail, "./plain.txt");

    // A command of blanks alone names no program and counts as a file that isn't found.
    r = prepareToolCall(quickRun("  ", "", 0), around);
    EXPECT_EQ(r.failure.errorNumber, error::FileNotFound);

    // A program that goes missing between the check and the start.
    CapturedToolRun run(ToolCall{caseDir() + "/gone", {}, {}, true, "gone"});
    // A failed start must still emit finished, or runToEnd would wait until its timeout and return
    // false.
    ASSERT_TRUE(runToEnd(run));
    EXPECT_EQ(run.outcome(), CapturedToolRun::Outcome::FailedToStart);
    EXPECT_TRUE(run.failure().failed());
    EXPECT_FALSE(toolFailureMessage(ToolOrigin::QuickRun, run.failure()).isEmpty());
}

TEST(ToolRun, FaultsInTheRequestStopItBeforeAnythingIsAsked) {
    ScriptedPrompt prompt({"x"});
    MemoryClipboard clipboard;
    ToolSurroundings around = surroundings();
    around.document = ToolDocumentValues{"/f", "sel"};
    around.prompt = &prompt;
    around.clipboard = &clipboard;
    struct Row {
        const char* name;
        ToolRequest request;
        QString message;
    };
    // Each row has $Clip and a complete $Prompt(a) in its parameters, so filling them in before
    // finding the fault would show in the prompt or on the clipboard. A relative folder is
    // reported with its full path under the current folder.
    const Row rows[] = {
        {"prompt_left_open", quickRun("echo", "$Clip $Prompt(a) $Prompt(b", Capture),
         "Can't start tool\r\nThe parameters hold \"$Prompt(\" without the \")\" that ends it."},
        {"missing_folder", quickRun("echo", "$Clip $Prompt(a)", Capture, "no/such"),
         "Can't start tool\r\nPath not Found.\r\n" + caseDir() + "/no/such"},
        {"quote_left_open", quickRun("echo 'a", "$Clip $Prompt(a)", Capture),
         "Can't start tool\r\nThe command line has a quote that is not closed."},
        {"missing_program", quickRun("no-such-zentrel", "$Clip $Prompt(a)", 0),
         "Can't start tool\r\nFile not Found.\r\nno-such-zentrel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ToolCallResult r = prepareToolCall(row.request, around);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(toolFailureMessage(ToolOrigin::QuickRun, r.failure), row.message);
    }
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(clipboard.puts, 0);
}

TEST(ToolRun, InitialFolderIsWhereTheToolStarts) {
    QDir(caseDir()).mkpath("home/src");
    QDir(caseDir()).mkpath("work");
    writeCaseFile("work/tool.sh", "#!/bin/sh\necho \"tool in $(pwd)\"\n");
    // Without the execute permission the script would be refused like plain.txt above.
    QFile::setPermissions(caseDir() + "/work/tool.sh", QFile::ReadOwner | QFile::ExeOwner);
    const ToolSurroundings around = surroundings();
    const QString editorFolder = QDir::currentPath();
    struct Row {
        const char* folder;
        const char* command;
        int flags;
        QString shown;
    };
    // ~ stands for the home folder, a relative folder starts from the current one, and an empty
    // one means the current folder itself. "./tool.sh" must be found from the initial folder, as
    // it exists only in work.
    const Row rows[] = {
        {"~/src", "pwd", Capture, caseDir() + "/home/src"},
        {"work", "pwd", Capture | Dos, caseDir() + "/work"},
        {"work", "./tool.sh", Capture, "tool in " + caseDir() + "/work"},
        {"", "pwd", Capture, caseDir()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        EXPECT_EQ(capture(quickRun(row.command, "", row.flags, row.folder), around).text,
                  row.shown.toUtf8() + "\r\n");
    }
    EXPECT_EQ(QDir::currentPath(), editorFolder); // the editor's own folder never moves
}

TEST(ToolRun, DirAndAppPathValues) {
    const QString echo = QStandardPaths::findExecutable("echo");
    ASSERT_FALSE(echo.isEmpty());
    // No shell takes part, so the bar is an ordinary character and not a pipe. $AppPath is the
    // folder where the program was found.
    EXPECT_EQ(capture(quickRun("echo", "$Dir|$AppPath", Capture), surroundings()).text,
              (caseDir() + "|" + folderOfPath(echo)).toUtf8() + "\r\n");
}

TEST(ToolRun, DosCommandsRunThroughShellOrBinSh) {
    // The user's shell is taken only as a full path to an executable file. An empty value, a bare
    // name, a missing file and a file that can't be run all fall back to /bin/sh.
    EXPECT_EQ(commandShell(""), "/bin/sh");
    EXPECT_EQ(commandShell("bash"), "/bin/sh");
    EXPECT_EQ(commandShell("/no/such/shell"), "/bin/sh");
    EXPECT_EQ(commandShell("/etc/passwd"), "/bin/sh");
    EXPECT_EQ(commandShell("/bin/sh"), "/bin/sh");
    // Skipping here leaves the checks above in force, since they need no bash.
    if (!QFileInfo("/bin/bash").isExecutable())
        GTEST_SKIP() << "no bash to tell the shells apart";
    EXPECT_EQ(commandShell("/bin/bash"), "/bin/bash");
    ToolSurroundings around = surroundings();
    around.shell = "/bin/bash";
    // $0 is the shell's bare name, not its full path, which tells the two shells apart.
    EXPECT_EQ(capture(quickRun("echo $0", "", Capture | Dos), around).text, "bash\r\n");
    around.shell.clear();
    EXPECT_EQ(capture(quickRun("echo $0", "", Capture | Dos), around).text, "sh\r\n");
}

TEST(ToolRun, UncapturedToolsStartOnTheirOwnReadingNothing) {
    // cat ends at once on the null device, then the marker is written.
    const QString marker = caseDir() + "/marker";
    // The answer is the marker's path, so it lands after ">" as the file to write to.
    ScriptedPrompt prompt({marker});
    ToolSurroundings around = surroundings();
    around.prompt = &prompt;
    const ToolCallResult r =
        prepareToolCall(quickRun("cat; echo done >", "$Prompt(x)", Dos), around);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.call.captureOutput);
    EXPECT_FALSE(startDetachedTool(r.call).failed());
    QElapsedTimer timer;
    timer.start();
    // A detached tool sends no signal when it ends, so its file is polled for up to 5 seconds.
    while (readFileBytes(marker).isEmpty() && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(readFileBytes(marker), "done\n");

    // A detached start that fails is told through the return value, as there is no run object to
    // ask later.
    const ToolStartFailure missing = startDetachedTool(ToolCall{caseDir() + "/gone", {}, {}, false, ""});
    EXPECT_TRUE(missing.failed());
}

TEST(ToolRun, AToolThatLeavesAJobBehindEndsWhenItEnds) {
    // The job keeps the output open; the run ends with the tool, not with the job.
    QElapsedTimer timer;
    timer.start();
    // The background sleep inherits the output pipe, so waiting for the pipe to close would take
    // its full 3 seconds.
    const Captured out = capture(quickRun("sleep 3 & echo hi", "", Capture | Dos), surroundings());
    EXPECT_EQ(out.text, "hi\r\n");
    // The limit has to stay below those 3 seconds, or waiting for the job would pass unnoticed.
    EXPECT_LT(timer.elapsed(), 2500);
}
