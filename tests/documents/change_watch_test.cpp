// The external-change check and auto-save on real files in the case's folder, with the minute
// timer and the program's busy state driven by hand, so no test waits for time to pass.
#include "documents/auto_save.h"
#include "documents/external_change.h"

#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>

namespace zentrel {
namespace {

using test::readFileBytes;
using test::writeCaseFile;

// Takes the place of the program's window for ExternalChangeCheck and AutoSave, which share this
// one object. Notices pile up in order from both, while watched holds just the list given last.
class FakeWatchHost : public ChangeWatchHost {
public:
    void showStatusNotice(const QString& text) override { notices << text; }
    void watchFiles(const QStringList& paths) override { watched = paths; }
    QStringList notices;
    QStringList watched;
};

class FakeMinuteTimer : public MinuteTimer {
public:
    // Nothing ticks here: the flag shows whether AutoSave wants the timer, and a test lets a
    // minute pass by calling minuteElapsed() itself.
    void setRunning(bool on) override { running = on; }
    bool running = false;
};

// The disk, except for the files a test says it can no longer read.
class FakeFileStates : public FileStateSource {
public:
    std::optional<FileState> state(const QString& path) const override {
        // An empty result means the state could not be read, although the file may still be on the
        // disk with new contents.
        if (unreadable.contains(path))
            return std::nullopt;
        return readFileState(path);
    }
    QStringList unreadable;
};

// Sets a file's modification time to the nanosecond.
void setModified(const QString& path, qint64 ns) {
    // The first entry is the access time, which UTIME_OMIT leaves alone. The second splits the
    // nanoseconds into seconds and the rest, so 1500000000 becomes 1 s and 500000000 ns.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Real document operations and real files, with fakes at the edges: the tests call the activation,
// watcher and minute entry points directly. The objects hold references to one another, so the
// order of the members matters, and options changed in the middle of a test take effect at the
// next call.
class ChangeWatchTest : public ::testing::Test {
protected:
    // Gives the slot, or 0 when the open failed. The active window has to be set by hand, because
    // FakeHost merely logs a focus request and does not change activeWindow.
    int open(const QString& path) {
        const int slot = files.openFile(path) ? session.documents.findOpenPath(path) : 0;
        host.activeWindow = slot;
        return slot;
    }
    DocumentRecord& record(int slot) { return session.documents.record(slot); }
    // Adds the text at the end through the control, so FakeWindowEvents marks the record modified
    // as it would for a user's typing.
    void type(int slot, const QString& text) {
        host.box(slot)->setSelStart(host.box(slot)->length());
        host.box(slot)->setSelText(text);
    }
    QString question(const QString& path) {
        return "Another application has updated file " + path + ".\r\nReload it?";
    }
    QStringList texts() {
        QStringList out;
        for (const auto& m : prompts.messages)
            out << m.text;
        return out;
    }
    // Work the busy state handed to the event loop.
    void runPosted() {
        // The job is moved out and its entry erased before it runs, since a job may post another
        // one and so change the vector. Jobs posted meanwhile are run too, until none is left.
        while (!posted.empty()) {
            auto job = std::move(posted.front());
            posted.erase(posted.begin());
            job();
        }
    }

    // Each object takes references to members declared above it. Keep this order: they are built
    // from top to bottom and destroyed in reverse, so nothing outlives what it refers to.
    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files{session, host, prompts, options};
    CloseAllFlags flags;
    MacroActivity macros;
    DocumentWindows windows{session, files, host, prompts, options, flags, macros};
    std::vector<std::function<void()>> posted;
    // The end of an operation is put into posted instead of being acted on, which lets a test look
    // at the moment between the end of the busy scope and the deferred work.
    BusyState busy{[this](std::function<void()> job) { posted.push_back(std::move(job)); }};
    FakeFileStates fileStates;
    FakeWatchHost watchHost;
    ChangeWatchOptions watchOptions;
    ExternalChangeCheck check{session, files, prompts, busy, fileStates, watchHost, watchOptions};
    FakeMinuteTimer timer;
    AutoSave autoSave{session, windows, check, prompts, busy, timer, watchHost, watchOptions};
};

// --- The check on activation ---

TEST_F(ChangeWatchTest, PromptAsksAndNoAsksAgainAtTheNextActivation) {
    const QString path = writeCaseFile("notes.txt", "first\n");
    const int slot = open(path);
    check.documentActivated();
    EXPECT_TRUE(prompts.messages.empty()) << "unchanged";

    writeCaseFile("notes.txt", "changed outside\n");
    // No leaves the recorded file state as it was, so the file still differs from it and the next
    // activation asks again.
    prompts.answer = answer::No;
    check.documentActivated();
    ASSERT_EQ(texts(), QStringList{question(path)});
    EXPECT_EQ(prompts.messages[0].style, style::Question + style::YesNo);
    EXPECT_EQ(host.box(slot)->utf8(), "first\r\n") << "No changes nothing";
    EXPECT_EQ(prompts.beeps, 0) << "sound is off";

    watchOptions.sound = true;
    prompts.answer = answer::Yes;
    check.programActivated();
    EXPECT_EQ(texts(), (QStringList{question(path), question(path)}));
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(host.box(slot)->utf8(), "changed outside\r\n");
    EXPECT_FALSE(record(slot).modified);
    EXPECT_EQ(watchHost.notices, QStringList{"Reloaded notes.txt"});

    // Yes took the file's present state into the record along with its text, so this activation
    // finds no difference.
    check.programActivated();
    EXPECT_EQ(prompts.messages.size(), 2u) << "the reload took the file as it is now";
}

TEST_F(ChangeWatchTest, ReloadModeReloadsAnUnmodifiedDocumentWithoutAsking) {
    watchOptions.whenModified = 1;
    const QString path = writeCaseFile("log.txt", "one\ntwo\nthree\n");
    const int slot = open(path);
    // Line ends count as two characters in the control: position 5 is the start of "two", after
    // "one" and its CR and LF.
    host.box(slot)->setSelStart(5);
    writeCaseFile("log.txt", "one\ntwo\nthree\nfour\n");
    check.programActivated();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(host.box(slot)->utf8(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_EQ(host.box(slot)->selStart(), 5) << "the caret stays where it was";
    EXPECT_EQ(prompts.beeps, 1) << "a beep even with sound off";
    EXPECT_EQ(watchHost.notices, QStringList{"Reloaded log.txt"});
    EXPECT_EQ(record(slot).fileState, readFileState(path));
}

TEST_F(ChangeWatchTest, ReloadModeAsksWhenTheDocumentHoldsChanges) {
    watchOptions.whenModified = 1;
    const QString path = writeCaseFile("draft.txt", "text\n");
    const int slot = open(path);
    type(slot, "mine");
    writeCaseFile("draft.txt", "theirs\n");
    prompts.answer = answer::No;
    check.documentActivated();
    EXPECT_EQ(texts(), QStringList{question(path)});
    // The answer No keeps both the typed text and the modified mark, although reload mode is on:
    // unsaved changes turn the silent reload into a question.
    EXPECT_EQ(host.box(slot)->text(), "text\r\nmine");
    EXPECT_TRUE(record(slot).modified);
}

TEST_F(ChangeWatchTest, IgnoreModeTellsAtEveryActivation) {
    watchOptions.whenModified = 2;
    const QString path = writeCaseFile("Data.csv", "1\n");
    const int slot = open(path);
    // Kept to show that telling about a change does not take the new state into the record.
    const FileState loaded = record(slot).fileState;
    writeCaseFile("Data.csv", "1\n2\n");
    check.documentActivated();
    check.programActivated();
    EXPECT_TRUE(prompts.messages.empty());
    // The notice gives the bare file name, unlike the question, which gives the full path.
    EXPECT_EQ(watchHost.notices, (QStringList{"Another application has updated file Data.csv",
                                              "Another application has updated file Data.csv"}));
    EXPECT_EQ(prompts.beeps, 2);
    EXPECT_EQ(host.box(slot)->utf8(), "1\r\n");
    EXPECT_EQ(record(slot).fileState, loaded) << "the record stays, so it is said again";
}

TEST_F(ChangeWatchTest, OtherModesDoNothing) {
    // A value that stands for none of the modes tested above: the change is there, but there is
    // neither a question nor a notice nor a beep.
    watchOptions.whenModified = 7;
    const QString path = writeCaseFile("a.txt", "a\n");
    open(path);
    writeCaseFile("a.txt", "bb\n");
    check.documentActivated();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(watchHost.notices.isEmpty());
    EXPECT_EQ(prompts.beeps, 0);
}

TEST_F(ChangeWatchTest, ChangesTheTimeTextsMissAreSeenAndOwnSavesAreNot) {
    const QString path = writeCaseFile("same.txt", "aaaa\n");
    const int slot = open(path);
    const qint64 loaded = record(slot).fileState.modifiedNs;
    prompts.answer = answer::No;

    // Rewritten within the same second, to the same size.
    writeCaseFile("same.txt", "bbbb\n");
    // Moves the time by one nanosecond but stays within the same second: a fraction of 5 becomes
    // 6, and 999999999 wraps to 0 instead of running into the next second. With the size unchanged
    // too, the nanoseconds are what tells the versions apart.
    setModified(path, loaded - loaded % 1000000000 + (loaded % 1000000000 + 1) % 1000000000);
    check.documentActivated();
    EXPECT_EQ(prompts.messages.size(), 1u) << "the same second";

    // Replaced by another file of the same size and time.
    files.reloadDocument(slot);
    const FileState before = record(slot).fileState;
    const QString other = writeCaseFile("other.txt", "cccc\n");
    // Both files hold five bytes and now carry the same time, so after the rename the inode is
    // what differs.
    setModified(other, before.modifiedNs);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
              0);
    check.documentActivated();
    EXPECT_EQ(prompts.messages.size(), 2u) << "another file under the name";

    // The program's own save.
    files.reloadDocument(slot);
    type(slot, "more");
    // A save records the state of the file it has just written, so the next check compares like
    // with like.
    ASSERT_TRUE(files.saveDocument(path, slot));
    check.documentActivated();
    EXPECT_EQ(prompts.messages.size(), 2u) << "no question after our own save";
}

TEST_F(ChangeWatchTest, FilesThatCanNotBeReadAndUnsavedDocumentsAreLeftAlone) {
    const QString path = writeCaseFile("gone.txt", "x\n");
    const int slot = open(path);
    writeCaseFile("gone.txt", "changed\n");
    // First the file is there and changed, but its state can't be read; after that it is really
    // gone and readFileState itself has to cope. Neither case may raise a question or touch the
    // loaded text.
    fileStates.unreadable << path;
    check.documentActivated();
    QFile::remove(path);
    fileStates.unreadable.clear();
    check.documentActivated();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(host.box(slot)->utf8(), "x\r\n");

    const int untitled = windows.newDocument();
    host.activeWindow = untitled;
    check.documentActivated();
    check.programActivated();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(watchHost.watched.isEmpty()) << "a document without a file has nothing to hear";
}

// --- Waiting while busy ---

TEST_F(ChangeWatchTest, TheCheckWaitsUntilTheOperationUnderWayEnds) {
    const QString path = writeCaseFile("busy.txt", "a\n");
    open(path);
    writeCaseFile("busy.txt", "b b\n");
    prompts.answer = answer::No;
    {
        BusyState::Scope modalBox(busy);
        check.documentActivated();
        check.programActivated();
        { BusyState::Scope progress(busy); }
        runPosted();
        EXPECT_TRUE(prompts.messages.empty()) << "nothing while the box is up";
    }
    EXPECT_TRUE(prompts.messages.empty()) << "not from inside the code that ended the box";
    // Ending the scope merely posted the check. It runs from here, and the two activations
    // remembered while busy have become one check.
    runPosted();
    EXPECT_EQ(texts(), QStringList{question(path)}) << "two activations, one question";
}

TEST_F(ChangeWatchTest, WhileItsQuestionIsUpActivationsAreDroppedAndAutoSaveWaits) {
    const QString path = writeCaseFile("q.txt", "a\n");
    const int slot = open(path);
    type(slot, "typed");
    // With an interval of one minute, the single tick inside the question below is already due.
    autoSave.setMinutes(1);
    writeCaseFile("q.txt", "outside\n");
    prompts.answer = answer::No;
    // Runs inside messageBox(), as events arriving while the question is on the screen would: two
    // activations and a minute tick.
    prompts.whileAsking = [&] {
        check.programActivated();
        check.documentActivated();
        autoSave.minuteElapsed();
        EXPECT_EQ(readFileBytes(path), "outside\n") << "no save while the question is up";
    };
    check.documentActivated();
    // Taken away before the posted work runs, so that a further question would not start the
    // nested calls again.
    prompts.whileAsking = nullptr;
    runPosted();
    EXPECT_EQ(texts(), QStringList{question(path)}) << "answered once, not asked again at once";
    EXPECT_EQ(host.box(slot)->text(), "a\r\ntyped");
    EXPECT_EQ(readFileBytes(path), "outside\n") << "the waiting auto-save does not write over it";
    // The postponed auto-save came to its turn, found the file changed outside and told so instead
    // of writing. That is the one notice.
    EXPECT_EQ(watchHost.notices.size(), 1);
}

// --- Changes heard by the watcher ---

TEST_F(ChangeWatchTest, AHeardChangeIsShownAtOnceButOnlyOncePerActivation) {
    watchOptions.whenModified = 2;
    const QString path = writeCaseFile("w.txt", "1\n");
    open(path);
    check.documentActivated();
    EXPECT_EQ(watchHost.watched, QStringList{path});
    check.fileChanged(path);
    // A report from the watcher is compared with the record first, so one without a real change
    // stays silent.
    EXPECT_TRUE(watchHost.notices.isEmpty()) << "heard, but the file is as loaded";
    writeCaseFile("w.txt", "1\n2\n");
    check.fileChanged(path);
    writeCaseFile("w.txt", "1\n2\n3\n");
    check.fileChanged(path);
    // Two different changes were heard, but one activation gives one notice for heard changes; the
    // second stays quiet until the program is activated again.
    EXPECT_EQ(watchHost.notices.size(), 1);
    check.programDeactivated();
    check.programActivated();
    check.fileChanged(path);
    // One notice from before, one from the activation's own check, and one for the change heard
    // after it, as the activation allows a heard notice again.
    EXPECT_EQ(watchHost.notices.size(), 3) << "the activation's notice, then one heard";
    // A path that is not the active document's file is ignored.
    check.fileChanged(test::caseDir() + "/another.txt");
    EXPECT_EQ(watchHost.notices.size(), 3);
}

TEST_F(ChangeWatchTest, AHeardChangeNeverAsks) {
    const QString path = writeCaseFile("typing.txt", "1\n");
    const int slot = open(path);
    writeCaseFile("typing.txt", "2 2\n");
    check.fileChanged(path);
    // Reload mode with unsaved changes would have to ask, so a heard change is passed over here
    // just as in the asking mode above.
    watchOptions.whenModified = 1;
    type(slot, "x");
    check.fileChanged(path);
    EXPECT_TRUE(prompts.messages.empty()) << "a question while typing would take the keys";
    EXPECT_TRUE(watchHost.notices.isEmpty());
    prompts.answer = answer::No;
    check.documentActivated();
    EXPECT_EQ(texts(), QStringList{question(path)}) << "it waits for the next activation";
}

TEST_F(ChangeWatchTest, AHeardChangeReloadsInReloadModeWhileTheProgramIsActive) {
    watchOptions.whenModified = 1;
    const QString path = writeCaseFile("tail.txt", "1\n");
    const int slot = open(path);
    check.programDeactivated();
    writeCaseFile("tail.txt", "1\n2\n");
    // While the program is inactive a heard change is not acted on, not even in reload mode; the
    // activation's own check catches up with it.
    check.fileChanged(path);
    EXPECT_EQ(host.box(slot)->utf8(), "1\r\n") << "the activation will see it";
    check.programActivated();
    EXPECT_EQ(host.box(slot)->utf8(), "1\r\n2\r\n");
    writeCaseFile("tail.txt", "1\n2\n3\n");
    check.fileChanged(path);
    EXPECT_EQ(host.box(slot)->utf8(), "1\r\n2\r\n3\r\n");
    EXPECT_TRUE(prompts.messages.empty());
}

// --- Auto-save ---

TEST_F(ChangeWatchTest, AutoSaveOfOneMinuteSavesTheActiveDocumentWithinTwoMinutes) {
    const QString path = writeCaseFile("auto.txt", "start\n");
    const int slot = open(path);
    autoSave.setMinutes(1);
    EXPECT_TRUE(timer.running);
    type(slot, "more");
    // Stops as soon as the document is saved, so the test accepts a save at the first or at the
    // second tick but no later.
    for (int minute = 1; minute <= 2 && record(slot).modified; ++minute)
        autoSave.minuteElapsed();
    EXPECT_FALSE(record(slot).modified);
    // The control holds CR LF, but the file keeps the LF line ends it was loaded with.
    EXPECT_EQ(readFileBytes(path), "start\nmore");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ChangeWatchTest, AutoSaveSavesEveryIntervalOnlyTheActiveModifiedDocument) {
    const QString other = writeCaseFile("other.txt", "o\n");
    const int otherSlot = open(other);
    const QString path = writeCaseFile("five.txt", "f\n");
    const int slot = open(path);
    // The first document is modified too, so the later check on its file shows that being modified
    // is not enough: it must be the active one.
    type(otherSlot, "not active");
    autoSave.setMinutes(5);
    type(slot, "1");
    for (int minute = 1; minute <= 4; ++minute)
        autoSave.minuteElapsed();
    EXPECT_TRUE(record(slot).modified) << "four minutes";
    autoSave.minuteElapsed();
    EXPECT_FALSE(record(slot).modified) << "five minutes";
    EXPECT_EQ(readFileBytes(path), "f\n1");
    EXPECT_EQ(readFileBytes(other), "o\n") << "a document that is not active is not saved";
    // The state includes the modification time in nanoseconds, so even a rewrite with the same
    // text would show as a difference.
    const FileState saved = record(slot).fileState;
    for (int minute = 1; minute <= 5; ++minute)
        autoSave.minuteElapsed();
    EXPECT_EQ(record(slot).fileState, saved) << "nothing to save: the file is not written";
    // An interval that found nothing to save does not stop the counting: five more minutes save
    // the next edit.
    type(slot, "2");
    for (int minute = 1; minute <= 5; ++minute)
        autoSave.minuteElapsed();
    EXPECT_EQ(readFileBytes(path), "f\n12");
}

TEST_F(ChangeWatchTest, AutoSaveOfANeverSavedDocumentAsksForAName) {
    const int slot = windows.newDocument();
    autoSave.setMinutes(1);
    type(slot, "draft");
    // saveAnswer is still empty, which is how the fake dialog reports Cancel. The document stays
    // modified and the next interval asks again.
    autoSave.minuteElapsed();
    EXPECT_EQ(prompts.saveDialogs, 1);
    EXPECT_TRUE(record(slot).modified) << "cancelled: this interval is skipped";
    prompts.saveAnswer = test::caseDir() + "/named.txt";
    autoSave.minuteElapsed();
    EXPECT_EQ(prompts.saveDialogs, 2);
    EXPECT_EQ(readFileBytes(prompts.saveAnswer), "draft");
    EXPECT_TRUE(host.log.contains(QStringLiteral("renamed %1 named.txt").arg(slot)));
}

TEST_F(ChangeWatchTest, AutoSaveOffStopsTheTimerAndANewIntervalCountsAfresh) {
    const QString path = writeCaseFile("off.txt", "x\n");
    const int slot = open(path);
    type(slot, "y");
    autoSave.setMinutes(3);
    autoSave.minuteElapsed();
    autoSave.minuteElapsed();
    // Setting the same interval again restarts the count. Two minutes had passed, so without the
    // restart the next tick would be the third and would save.
    autoSave.setMinutes(3);
    autoSave.minuteElapsed();
    EXPECT_TRUE(record(slot).modified) << "the count started again";
    autoSave.setMinutes(0);
    EXPECT_FALSE(timer.running);
    // Ticks that still arrive after auto-save was turned off are ignored; a negative interval is
    // taken as 0, which is off.
    for (int minute = 1; minute <= 10; ++minute)
        autoSave.minuteElapsed();
    EXPECT_TRUE(record(slot).modified);
    autoSave.setMinutes(-4);
    EXPECT_EQ(autoSave.minutes(), 0);
}

TEST_F(ChangeWatchTest, AutoSaveDueWhileBusyWaitsForTheOperationToEnd) {
    const QString path = writeCaseFile("wait.txt", "x\n");
    const int slot = open(path);
    type(slot, "y");
    autoSave.setMinutes(1);
    {
        BusyState::Scope progress(busy);
        autoSave.minuteElapsed();
        autoSave.minuteElapsed();
        EXPECT_TRUE(record(slot).modified);
    }
    // Leaving the scope does not save by itself. The save comes with the posted job, outside the
    // code that was busy, and the two due ticks have left one document to save.
    EXPECT_TRUE(record(slot).modified);
    runPosted();
    EXPECT_FALSE(record(slot).modified);
    EXPECT_EQ(readFileBytes(path), "x\ny");
}

TEST_F(ChangeWatchTest, AutoSaveNeverWritesOverAFileChangedOutside) {
    watchOptions.sound = true;
    const QString path = writeCaseFile("shared.txt", "ours\n");
    const int slot = open(path);
    type(slot, " edited");
    writeCaseFile("shared.txt", "theirs\n");
    autoSave.setMinutes(1);
    autoSave.minuteElapsed();
    EXPECT_EQ(readFileBytes(path), "theirs\n");
    EXPECT_TRUE(record(slot).modified);
    EXPECT_TRUE(prompts.messages.empty()) << "no question in the middle of typing";
    EXPECT_EQ(watchHost.notices,
              QStringList{"Not saved automatically: another application has updated file "
                          "shared.txt"});
    EXPECT_EQ(prompts.beeps, 1);
    // The answer No changes neither the file nor the record, so the auto-save that follows still
    // sees a foreign change and again leaves the file alone.
    prompts.answer = answer::No;
    check.programActivated();
    EXPECT_EQ(texts(), QStringList{question(path)}) << "the activation asks as usual";
    autoSave.minuteElapsed();
    EXPECT_EQ(readFileBytes(path), "theirs\n");
}

// --- The busy state itself ---

TEST(BusyState, IdleListenersHearTheEndOfTheOutermostScopeOnce) {
    int heard = 0;
    // Built without a function to post jobs, the state tells its listeners directly when the
    // outermost scope ends, which is why heard is 1 below with nothing pumped.
    BusyState busy;
    const Subscription s = busy.onIdle([&] { ++heard; });
    {
        BusyState::Scope outer(busy);
        {
            BusyState::Scope inner(busy);
            EXPECT_TRUE(busy.busy());
        }
        EXPECT_EQ(heard, 0);
    }
    EXPECT_FALSE(busy.busy());
    EXPECT_EQ(heard, 1);
}

TEST(BusyState, APostedNoticeIsDroppedWhenBusyAgainOrGone) {
    std::vector<std::function<void()>> posted;
    int heard = 0;
    // Held by pointer so that the test can destroy the state while a notice it posted is still
    // waiting.
    auto busy = std::make_unique<BusyState>([&](auto job) { posted.push_back(std::move(job)); });
    const Subscription s = busy->onIdle([&] { ++heard; });
    { BusyState::Scope first(*busy); }
    {
        BusyState::Scope again(*busy);
        ASSERT_EQ(posted.size(), 1u);
        // The first scope's notice is delivered during the second scope. It must check the state
        // again when it runs, not when it was posted; the end of the second scope then posts a
        // fresh one.
        posted[0]();
        EXPECT_EQ(heard, 0) << "busy again when the notice came";
    }
    ASSERT_EQ(posted.size(), 2u);
    busy.reset();
    // The job outlives the object that posted it, so it has to notice that the state is gone
    // before using it.
    posted[1]();
    EXPECT_EQ(heard, 0) << "the state is gone";
}

} // namespace
} // namespace zentrel
