// Tools run for the program's documents: captured output as a new unmodified document, the
// active document's values as single words, Esc while a tool runs, failures said after a beep,
// and the accessories started or reported.
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "extensions/tool_runner.h"
#include "settings/settings_store.h"
#include "support/scripted_progress.h"
#include "support/test_env.h"
#include "tool_fakes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// Runs real programs such as printf, echo and sleep through the runner, with fakes in place of
// windows, prompts and progress. A test puts a document in a slot, runs a request or starts an
// accessory, then checks the output document, the recorded messages or a file the program wrote.
// Session state carries over between runs within a test, so a captured output becomes the active
// document that the next run would take its values from.
constexpr int Dos = toolflag::DosCommand;
constexpr int Capture = toolflag::CaptureOutput;

// The program's documents with fake windows and prompts, and a runner over them.
class ToolRunnerTest : public ::testing::Test {
protected:
    ToolRunnerTest()
        : host(session), files(session, host, prompts, options),
          windows(session, files, host, prompts, options, closeAll, macros),
          runner(ToolRunnerContext{session, host, windows, prompts, clipboard, progress, settings,
                                   options}) {
        // The failure tests count beeps, so sound has to be on.
        options.sound = true;
    }

    // A document with a file name and text, `selected` of it selected.
    int document(const QString& path, const QString& text, const QString& selected) {
        // The new document's slot number is returned and is what the tests use to find its text
        // box and record again. An empty `selected` is found at index 0, which gives a caret at
        // the start with nothing selected; any other value must occur in `text`, or indexOf gives
        // -1.
        const int slot = windows.newDocument();
        DocumentRecord& record = session.documents.record(slot);
        record.filePath = path;
        RichTextBox* box = host.textBox(slot);
        box->setText(text);
        box->setSelStart(text.indexOf(selected));
        box->setSelLength(selected.size());
        // Cleared last, so that filling the box does not leave the document counted as modified.
        record.modified = false;
        return slot;
    }

    QString outputText(int slot) { return host.textBox(slot)->text(); }

    // Members are built in this order, whatever the initializer list says, and destroyed in
    // reverse. Each one handed to a later constructor must therefore stay above it, with the
    // runner below all that its context holds.
    DocumentSession session;
    FakeHost host;
    FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files;
    CloseAllFlags closeAll;
    MacroActivity macros;
    DocumentWindows windows;
    MemoryClipboard clipboard;
    ScriptedProgress progress;
    SettingsStore settings;
    ToolRunner runner;
    ScriptedPrompt prompt;
};

// The folder is left empty. The origin decides how a failure message begins: "Can't start tool"
// here, "Can't start User Tool" for a user tool.
ToolRequest quickRun(const QString& command, const QString& parameters, int flags) {
    return ToolRequest{command, {}, parameters, flags, ToolOrigin::QuickRun};
}

TEST_F(ToolRunnerTest, CapturedOutputIsANewUnmodifiedDocumentUndoCannotEmpty) {
    document(caseDir() + "/notes.txt", "one\r\ntwo", "one");
    // The doubled backslashes leave \n for printf itself to expand, and the single quotes keep the
    // format one argument. With $Sel as "one", printf writes "hi\none\n", which the text box holds
    // with \r\n line ends.
    ASSERT_TRUE(runner.run(quickRun("printf", "'hi\\n%s\\n' $Sel", Capture), &prompt));
    const int slot = runner.lastOutputSlot();
    // The notes document took slot 1.
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(host.caption(slot), "Command output:2");
    EXPECT_TRUE(host.log.contains("renamed 2 Command Output:2"))
        << host.log.join("; ").toStdString();
    EXPECT_EQ(outputText(slot), "hi\r\none\r\n");
    const DocumentRecord& record = session.documents.record(slot);
    EXPECT_FALSE(record.modified);
    EXPECT_TRUE(record.filePath.isEmpty());
    EXPECT_EQ(record.format.lineEnds, LineEnds::Unix); // saved as it came
    EXPECT_FALSE(session.documents.history(slot).canUndo());
    EXPECT_EQ(session.activeDocument, slot);
    EXPECT_TRUE(prompts.messages.empty());
    // The status bar said it was running, and took the keys back afterwards.
    ASSERT_FALSE(progress.activities.empty());
    EXPECT_EQ(progress.activities.front(), "The command is running: 0 KB of output so far.");
    EXPECT_FALSE(progress.watching);
}

TEST_F(ToolRunnerTest, TheDocumentsValuesAreSingleWordsThatRunNothing) {
    const QString folder = caseDir() + "/work";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A shell would split this name at the semicolon and the spaces and run the $(...) part,
    // unless the whole value is quoted.
    const QString path = folder + "/a;b $(touch zz).txt";
    // The selection runs into the second line, but the output expected below has only "x; touch
    // zz": $Sel stops at the line break.
    const int slot = document(path, "x; touch zz\r\nsecond line", "x; touch zz\r\nsecond");
    // Once started directly and once as a shell command, since the two ways must give the same
    // words.
    for (const int flags : {Capture, Dos | Capture}) {
        SCOPED_TRACE(flags);
        session.activeDocument = slot; // the last run's output was the active one
        // printf repeats its format for each argument left over, so the brackets show the word
        // borders: three values give exactly three pairs, and a value split at a space would add
        // more.
        ToolRequest request = ToolRequest{"printf", folder, "'[%s]' $Sel $File $Prompt(Name?)",
                                          flags, ToolOrigin::UserTool};
        // The typed answer is itself a command substitution and must come out as plain text. A new
        // prompt for each pass keeps the count of questions at one.
        ScriptedPrompt answers({"$(touch zz)"});
        ASSERT_TRUE(runner.run(request, &answers));
        EXPECT_EQ(outputText(runner.lastOutputSlot()), "[x; touch zz][" + path + "][$(touch zz)]");
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked.front().second, "Enter parameter");
    }
    // Had any value been run, touch would have left zz in the tool's folder or in the test's own
    // current folder.
    EXPECT_FALSE(QFileInfo::exists(folder + "/zz"));
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/zz"));
}

TEST_F(ToolRunnerTest, EscStopsARunningToolAndKeepsWhatItWrote) {
    progress.cancelAfter = 3; // the third look at Esc finds it pressed
    QElapsedTimer clock;
    clock.start();
    // exec puts sleep in the shell's own process, so stopping that process leaves no child behind
    // that could keep the output open. The run still counts as successful, because the tool did
    // start.
    ASSERT_TRUE(runner.run(quickRun("echo started; exec sleep 30", {}, Dos | Capture), &prompt));
    // Well under the 30 seconds of the sleep, so a run that waited for the tool to end would fail
    // here.
    EXPECT_LT(clock.elapsed(), 10000);
    const int slot = runner.lastOutputSlot();
    EXPECT_EQ(outputText(slot), "started\r\n");
    EXPECT_FALSE(session.documents.record(slot).modified);
    EXPECT_TRUE(prompts.messages.empty()); // the user stopped it: nothing to say
    EXPECT_FALSE(progress.watching);
}

TEST_F(ToolRunnerTest, FailuresAreSaidAfterABeepAndOpenNoDocument) {
    struct Case {
        const char* name;
        ToolRequest request;
        QString message;
    };
    const Case cases[] = {
        {"missing program", quickRun("no-such-program-zentrel", "x", Capture),
         "Can't start tool\r\nFile not Found.\r\nno-such-program-zentrel"},
        {"user tool's missing program",
         {"no-such-program-zentrel", {}, {}, 0, ToolOrigin::UserTool},
         "Can't start User Tool\r\nFile not Found.\r\nno-such-program-zentrel"},
        {"prompt left open", quickRun("echo", "$Prompt(Name?", Capture),
         "Can't start tool\r\nThe parameters hold \"$Prompt(\" without the \")\" that ends it."},
        {"missing folder",
         {"echo", caseDir() + "/gone", {}, Capture, ToolOrigin::QuickRun},
         "Can't start tool\r\nPath not Found.\r\n" + caseDir() + "/gone"},
    };
    // All cases share one fixture, so the messages and beeps of the case before are cleared first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        prompts.beeps = 0;
        EXPECT_FALSE(runner.run(c.request, &prompt));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages.front().text, c.message);
        EXPECT_EQ(prompts.messages.front().style, style::Critical);
        EXPECT_EQ(prompts.beeps, 1);
        // No window was made, even for the cases that ask for captured output: a document is
        // opened only once the tool can start.
        EXPECT_TRUE(host.windows.empty());
        // The unclosed $Prompt( is refused before the user is asked anything.
        EXPECT_TRUE(prompt.asked.isEmpty());
    }
}

// A program that writes its arguments, one a line, into a file.
QString recordingProgram(const QString& name, const QString& into) {
    // The shell's "$@" passes each argument on whole and printf writes one line for each, so an
    // argument with spaces stays on a single line. The path in `into` goes between single quotes
    // in the script and must not contain one.
    const QString bin = caseDir() + "/bin";
    QDir().mkpath(bin);
    const QString path = bin + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + into.toUtf8() + "'\n");
    file.close();
    // Without the execute permission the script could not be started as a program.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Accessories are not waited for by the runner, so the test polls every 20 ms for up to 10
// seconds. The shell's redirection creates the file empty before printf fills it, hence the check
// of the size as well.
bool waitForFile(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        if (clock.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A file that cannot be opened reads as empty, which then fails the comparison in the test.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ToolRunnerTest, AccessoriesStartWithTheDocumentsFolderAndFontOrSayWhyNot) {
    const QString folder = caseDir() + "/docs";
    QDir().mkpath(folder);
    const int slot = document(folder + "/a.txt", "text", "");
    // The spaces in the font name show that $Font arrives as one argument: the recorded file has
    // two lines, not four.
    host.textBox(slot)->setFont(TextFont{"DejaVu Sans Mono", 12, false, false});
    const QString written = caseDir() + "/args";
    const QString program = recordingProgram("fake-tool", written);

    settings.write(keys::UtilitiesCharacterMap, quotedWord(program) + " --font $Font");
    ASSERT_TRUE(runner.startAccessory(Accessory::CharacterMap));
    ASSERT_TRUE(waitForFile(written));
    EXPECT_EQ(contents(written), "--font\nDejaVu Sans Mono\n");
    // Otherwise the next wait would end at once on the arguments of this run.
    QFile::remove(written);

    settings.write(keys::UtilitiesExplorer, quotedWord(program) + " $Dir");
    ASSERT_TRUE(runner.startAccessory(Accessory::Explorer));
    ASSERT_TRUE(waitForFile(written));
    EXPECT_EQ(contents(written), folder.toUtf8() + "\n");
    EXPECT_TRUE(prompts.messages.empty());

    // The first two accessories started without a message or a beep, so the single one of each
    // counted below belongs to this failure.
    settings.write(keys::UtilitiesCalculator, "no-such-calculator-zentrel");
    EXPECT_FALSE(runner.startAccessory(Accessory::Calculator));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.back().text,
              "Can't execute Calculator.\r\nFile not Found.\r\nno-such-calculator-zentrel");
    EXPECT_EQ(prompts.messages.back().style, style::Critical);
    EXPECT_EQ(prompts.beeps, 1);
}

TEST_F(ToolRunnerTest, TheClipboardViewerIsThePasteboardOrSaysItIsNotThere) {
    // No showPasteboard function is set yet, so the runner can only report.
    EXPECT_FALSE(runner.startAccessory(Accessory::ClipboardViewer));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.front().text.startsWith(
        "Can't execute Clipboard Viewer.\r\nThe Pasteboard, the editor's own clipboard viewer, "
        "is not part of this version yet."));
    int shown = 0;
    // Counts the call and returns true, which startAccessory hands back as its own success.
    runner.showPasteboard = [&] { return ++shown > 0; };
    EXPECT_TRUE(runner.startAccessory(Accessory::ClipboardViewer));
    EXPECT_EQ(shown, 1);
    // Still the one message from the first attempt.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

} // namespace
