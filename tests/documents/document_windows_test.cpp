// Document windows: new documents, the close prompt, Close All with No to all, Save As.
#include "documents/document_windows.h"

#include "documents/document_fakes.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <sys/resource.h>

namespace zentrel {
namespace {

using test::ScriptedPrompts;

// The fixture drives DocumentWindows through creating, closing and saving, with ScriptedPrompts in
// the user's place. Answers to the close prompt come from dialogs.script in order, the file name
// for Save As comes from dialogs.saveAnswer, and messages shown are kept in dialogs.messages. The
// session, the Close All flags and the macro state are shared with the code under test, so a test
// can set them beforehand and inspect them afterwards. The host's log shows which window updates
// were asked for.
class DocumentWindowsTest : public ::testing::Test {
protected:
    int newModified(const QString& text = "edited") {
        const int slot = windows.newDocument();
        host.box(slot)->setText(text); // the fake window's change handler marks it modified
        return slot;
    }
    bool isOpen(int slot) { return !session.documents.record(slot).closed; }
    // Counts only the close prompts, so error and macro messages do not disturb the number. The
    // count runs from the start of the test and is not reset between steps.
    int prompts() {
        int n = 0;
        for (const auto& m : dialogs.messages)
            n += m.text.contains("has changed") ? 1 : 0;
        return n;
    }

    DocumentSession session;
    test::FakeHost host{session};
    ScriptedPrompts dialogs;
    DocumentOptions options;
    CloseAllFlags flags;
    MacroActivity macros;
    DocumentFiles files{session, host, dialogs, options};
    // Declared last because it is built from all the members above.
    DocumentWindows windows{session, files, host, dialogs, options, flags, macros};
};

TEST_F(DocumentWindowsTest, NewDocumentsAreNumberedAndReuseFreedSlots) {
    const int a = windows.newDocument();
    const int b = windows.newDocument();
    const int c = windows.newDocument();
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(host.caption(2), "Document:2");
    EXPECT_TRUE(windows.close(2)); // unmodified: no prompt
    // Closing freed slot 2, so the new document takes it and its caption repeats the number
    // instead of going on to 4.
    EXPECT_EQ(windows.newDocument(), 2);
    EXPECT_EQ(host.caption(2), "Document:2");
    EXPECT_EQ(prompts(), 0);
}

TEST_F(DocumentWindowsTest, NoToAllWithShiftClosesEverythingUnsavedAndAsksOnce) {
    newModified();
    newModified();
    newModified();
    // One answer has to serve three modified documents.
    dialogs.script = {answer::NoToAll};
    windows.closeAll();
    EXPECT_EQ(prompts(), 1);
    EXPECT_FALSE(session.documents.anyDocumentOpen());
    // The flags live outside the call, so Close All has to put both down again when it ends.
    EXPECT_FALSE(flags.closeAllInProgress);
    EXPECT_FALSE(flags.noToAllChosen);
    EXPECT_TRUE(host.log.contains("state UnloadProc"));
    EXPECT_TRUE(host.log.contains("lastClosed"));
}

TEST_F(DocumentWindowsTest, CancelStopsCloseAllAndALaterCloseAsksAgain) {
    const int a = newModified();
    const int b = newModified();
    const int c = newModified();
    // No closes the first document and Cancel stops at the second, so the third is not asked
    // about: two prompts in all.
    dialogs.script = {answer::No, answer::Cancel};
    windows.closeAll();
    EXPECT_FALSE(isOpen(a));
    EXPECT_TRUE(isOpen(b));
    EXPECT_TRUE(isOpen(c));
    EXPECT_EQ(prompts(), 2);
    dialogs.script = {answer::No};
    EXPECT_TRUE(windows.close(b));
    // The earlier No must not carry over to a later close, which therefore adds a third prompt.
    EXPECT_EQ(prompts(), 3);
}

TEST_F(DocumentWindowsTest, YesOnANeverSavedDocumentAsksForANameAndCancelKeepsIt) {
    const int slot = newModified();
    dialogs.script = {answer::Yes};
    dialogs.saveAnswer.clear(); // the Save As dialog is cancelled
    // Yes without a file name saves nothing, so closing now would lose the text. The document
    // stays open, and the same slot is closed again below.
    EXPECT_FALSE(windows.close(slot));
    EXPECT_TRUE(isOpen(slot));

    const QString path = test::caseDir() + "/saved.txt";
    dialogs.script = {answer::Yes};
    dialogs.saveAnswer = path;
    EXPECT_TRUE(windows.close(slot));
    EXPECT_EQ(test::readFileBytes(path), "edited");
}

TEST_F(DocumentWindowsTest, AFailedSaveKeepsTheWindowAndStopsCloseAll) {
    // The file's folder is a regular file: the save cannot work, whoever runs the test.
    const QString blocker = test::writeCaseFile("blocker", "x");
    const int a = newModified();
    const int b = newModified();
    // A single answer is enough, because the failure at the first document keeps Close All from
    // reaching the second.
    dialogs.script = {answer::Yes};
    dialogs.saveAnswer = blocker + "/doc.txt";
    windows.closeAll();
    EXPECT_TRUE(isOpen(a));
    EXPECT_TRUE(isOpen(b)); // Close All stopped at the failure
    bool reported = false;
    for (const auto& m : dialogs.messages)
        reported |= m.text.startsWith("Error saving ");
    EXPECT_TRUE(reported);
    // The text reached no file, so the document must still count as modified.
    EXPECT_TRUE(session.documents.record(a).modified);
}

TEST_F(DocumentWindowsTest, NoCloseWhileRecordingAMacro) {
    // The document is unmodified, so the refusal can come only from the macro being recorded.
    const int slot = windows.newDocument();
    macros.recording = true;
    EXPECT_FALSE(windows.close(slot));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, "You're currently recording a macro.");
    EXPECT_EQ(dialogs.messages.back().style, 16);
}

TEST_F(DocumentWindowsTest, SaveAsRenamesTheTabAndSaveAllSavesOnlyModified) {
    const int a = newModified("first");
    const int b = windows.newDocument();
    const QString path = test::caseDir() + "/named.txt";
    dialogs.saveAnswer = path;
    // Save As takes no slot and works on the active document, so the first one is made active
    // after the second was created.
    session.activeDocument = a;
    windows.saveAs();
    // The log line holds the slot and the file name without its folder.
    EXPECT_TRUE(host.log.contains("renamed 1 named.txt"));
    EXPECT_FALSE(session.documents.record(a).modified);
    host.box(a)->setText("second");
    // Should Save All ask for a name again, it would meet a cancelled dialog and the file would
    // keep "first".
    dialogs.saveAnswer.clear();
    windows.saveAll(); // a has its name; b is unmodified and is not asked for
    EXPECT_EQ(test::readFileBytes(path), "second");
    EXPECT_TRUE(isOpen(b));
}

} // namespace
} // namespace zentrel
