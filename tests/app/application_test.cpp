// The program's start-up, hand-over between instances, dropped files and shutdown, with the
// real main window offscreen and real second processes of the editor.
#include "app/menu_layout.h"
#include "app/shell_commands.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "documents/document_fakes.h"
#include "documents/ui/document_window.h"
#include "settings/settings_store.h"
#include "support/all_commands.h"

#include "app/ui/instance_channel.h"
#include "app/ui/main_window.h"
#include "documents/document_fakes.h"
#include "support/squatted_socket.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zentrel {
namespace {

// Each test runs one Application in this process, with fake prompts that record what the user
// would have been asked. Settings and files a test needs at start-up must be written before
// start() is called; afterwards the helpers read the document table through app.
class ApplicationTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the fake moves into the Application, which owns it from then
    // on. The new Application is built before the assignment destroys an old one, so a test that
    // starts twice must call app.reset() in between.
    Application& start(const QString& commandLine = {}) {
        auto fake = std::make_unique<test::FakePrompts>();
        prompts = fake.get();
        app = std::make_unique<Application>(std::move(fake));
        EXPECT_TRUE(app->startUp(commandLine));
        return *app;
    }
    // The tests rely on 0 meaning that no slot holds this path; real slots count from 1.
    int slotOf(const QString& path) { return app->session().documents.findOpenPath(path); }
    QString caption(int slot) { return app->mainWindow().caption(slot); }
    // A closed document can leave its record in the table, so slotCount() alone would count too
    // many; only records not marked closed are added up.
    int openCount() {
        int n = 0;
        for (int s = 1; s <= app->session().documents.slotCount(); ++s)
            n += app->session().documents.record(s).closed ? 0 : 1;
        return n;
    }
    // Runs second starts of the editor and lets this (first) instance serve them meanwhile.
    std::vector<qint64> runSecondStarts(const std::vector<std::pair<QString, QString>>& starts) {
        std::vector<std::unique_ptr<QProcess>> processes;
        std::vector<QElapsedTimer> clocks(starts.size());
        // The three lists share one index per start, and -1 marks a process not yet seen to have
        // ended.
        std::vector<qint64> took(starts.size(), -1);
        for (size_t i = 0; i < starts.size(); ++i) {
            auto p = std::make_unique<QProcess>();
            p->setWorkingDirectory(starts[i].first);
            QStringList args;
            if (!starts[i].second.isEmpty())
                args << starts[i].second;
            // The clock starts before the launch, so the measured time includes loading the
            // program as well as the hand-over.
            clocks[i].start();
            p->start(QStringLiteral(ZENTREL_BINARY), args);
            processes.push_back(std::move(p));
        }
        QElapsedTimer all;
        all.start();
        // This instance and the QProcess objects live on the same thread, so events must be pumped
        // here: a blocking wait for the starters would keep this instance from answering them. The
        // loop gives up after 20 seconds.
        while (all.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            bool running = false;
            for (size_t i = 0; i < processes.size(); ++i) {
                if (processes[i]->state() == QProcess::NotRunning) {
                    // Only the first sight of the ended process sets its time; later rounds, still
                    // waiting for the others, must not overwrite it.
                    if (took[i] < 0)
                        took[i] = clocks[i].elapsed();
                } else {
                    running = true;
                }
            }
            if (!running)
                break;
            QThread::msleep(2);
        }
        // A starter may end before this instance has acted on what it sent, so some more rounds of
        // events let the handed-over files open before the caller checks for them.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (auto& p : processes)
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        return took;
    }

    std::unique_ptr<Application> app;
    // Not owned: the fake lives inside app, so this pointer is good only from start() until app is
    // reset.
    test::FakePrompts* prompts = nullptr;
};

// The blank document of the start keeps slot 1 and the named file goes to slot 2, unlike a file
// opened later by hand, which the next test covers.
TEST_F(ApplicationTest, AFileOnTheCommandLineGetsWindowTwoAndDocumentOneStays) {
    const QString path = test::writeCaseFile("a.txt", "alpha\n");
    start(path);
    EXPECT_EQ(caption(1), "Document:1");
    EXPECT_EQ(slotOf(path), 2);
    EXPECT_EQ(caption(2), "a.txt");
    // A start-up step of the text tools: the custom conversions file exists, if only empty.
    EXPECT_TRUE(QFileInfo::exists(app->folder() + "/custom.cnv"));
}

TEST_F(ApplicationTest, WithoutArgumentsTheNextOpenedFileReplacesDocumentOne) {
    const QString path = test::writeCaseFile("b.txt", "beta\n");
    start();
    // This flag marks the untouched first document as replaceable. The file therefore lands in
    // slot 1 and the number of open documents stays 1.
    EXPECT_TRUE(app->session().blankStartDocument);
    app->files().openFile(path);
    EXPECT_EQ(slotOf(path), 1);
    EXPECT_EQ(openCount(), 1);
}

TEST_F(ApplicationTest, CommandLineIsLookedUpAsAFilePattern) {
    const QString path = test::writeCaseFile("notes/report-2026.txt", "x");
    // The pattern goes to the program as it stands, with no shell to expand it, so finding
    // report-2026.txt is the work of the program's own lookup.
    start(test::caseDir() + "/notes/report-*.txt");
    EXPECT_EQ(slotOf(path), 2);
}

TEST_F(ApplicationTest, SecondStartsHandTheirFilesOverAndEndAtOnce) {
    start();
    const QString other = test::caseDir() + "/elsewhere";
    // The folder must exist before a process can be started with it as its working folder.
    QDir().mkpath(other);
    const QString a = test::writeCaseFile("elsewhere/one.txt", "1");
    const QString b = test::writeCaseFile("elsewhere/two.txt", "2");
    const QString c = test::writeCaseFile("three.txt", "3");
    // Three at once; relative names are taken in each starter's own folder.
    const auto took =
        runSecondStarts({{other, "one.txt"}, {other, "two.txt"}, {test::caseDir(), "three.txt"}});
    EXPECT_NE(slotOf(a), 0);
    EXPECT_NE(slotOf(b), 0);
    EXPECT_NE(slotOf(c), 0);
    // The limit holds for each start by its own clock, so one slow starter shows up even when the
    // other two are quick.
    for (qint64 ms : took)
        EXPECT_LT(ms, 3000) << "a second start took " << ms << " ms";
    // A second start without a file only brings this one forward.
    const int before = openCount();
    // An empty name means the process gets no argument at all, so the number of open documents
    // must not change.
    runSecondStarts({{test::caseDir(), ""}});
    EXPECT_EQ(openCount(), before);
}

TEST_F(ApplicationTest, AFileHandedOverWhileAModalDialogIsOpenOpensWhenItCloses) {
    const QString first = test::writeCaseFile("first.txt", "1\n");
    const QString late = test::writeCaseFile("late.txt", "2\n");
    const QString named = test::writeCaseFile("a [draft].txt", "3\n");
    start(first);
    app->mainWindow().showMaximized();
    QDialog modal(&app->mainWindow());
    // Begins as true so that the test fails if the timer's function never runs.
    bool openedWhileModal = true;
    // A timer of 0 ms fires as soon as exec() runs its own event loop, so the function below runs
    // while the dialog is really modal, and its reject() is what lets exec() return.
    QTimer::singleShot(0, &modal, [&] {
        app->openFromCommandLine(late);
        app->openFromCommandLine(named);
        // Gives a wrongly early opening its chance to happen before the check on the next line.
        QCoreApplication::processEvents();
        openedWhileModal = slotOf(late) != 0 || slotOf(named) != 0;
        modal.reject();
    });
    modal.exec();
    EXPECT_FALSE(openedWhileModal);
    // The waiting files open from the event loop some time after the dialog has closed. The loop
    // waits for the file handed over last, for at most ten rounds.
    for (int i = 0; i < 10 && slotOf(named) == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(slotOf(late), 0);
    EXPECT_NE(slotOf(named), 0) << "a name holding \"[\" is the file of that name";
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_TRUE(app->mainWindow().windowState() & Qt::WindowMaximized)
        << "a hand-over brings the window forward as it is";
}

TEST_F(ApplicationTest, ACommandLineNameThatExistsNowhereIsReported) {
    // Read as a wildcard, "[x]" stands for the single character x, so the name could mean "missing
    // x.txt" or the literal name with brackets. Neither exists, and the message must quote the
    // name as it was given.
    const QString wanted = test::caseDir() + "/missing [x].txt";
    test::writeCaseFile("missing y.txt", "matches no part of the pattern");
    start(wanted);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages.back().text, "Can't open file: " + wanted + "\r\nFile not Found.");
    EXPECT_EQ(openCount(), 1); // Document:1 only
}

TEST_F(ApplicationTest, AnUnknownCodePageIsReportedAndTheDefaultUsed) {
    {
        // The store is written in a scope of its own before start(), because the code pages are
        // taken from the settings while the program starts.
        SettingsStore store(SettingsStore::defaultFilePath());
        store.saveSetting("General", "AnsiCodePage", "no such page");
        store.saveSetting("General", "OemCodePage", "IBM852");
    }
    // Byte 0x9A is š in Windows-1250, so reading it back as "šum" proves which table was used in
    // place of the unknown one. The line end LF comes out as CR LF in the text control.
    const QString path = test::writeCaseFile("a.txt", "\x9Aum\n");
    start(path);
    // Exactly one message: the OEM page IBM852 is known and must raise none.
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages.back().text,
              "The code page \"no such page\" is not known; Windows-1250 is used instead.");
    EXPECT_EQ(app->activeText()->text(), QString::fromUtf8("šum\r\n"));
}

TEST_F(ApplicationTest, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
    start();
    // Something took the settings file's place: every write now fails.
    QFile::remove(SettingsStore::defaultFilePath());
    // A folder at the file's path cannot be opened for writing, which makes the saving fail even
    // when the tests run as root, where removing write permission would not.
    QDir().mkpath(SettingsStore::defaultFilePath());
    // Two commands that change a setting give two failed writes, yet the user is told only once.
    app->mainWindow().runCommand(QStringLiteral("mnuTabStyleButtons"));
    app->mainWindow().runCommand(QStringLiteral("mnuTabStyleTabs"));
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages.back().text.startsWith(
        "Can't save the settings to " + SettingsStore::defaultFilePath() + "\r\n"));
    QDir().rmdir(SettingsStore::defaultFilePath());
}

// A pipe or a device reaching the program by any way is refused at once with a message, and
// the program goes on; a pipe without a writer once blocked it for good.
TEST_F(ApplicationTest, PipesAndDevicesAreRefusedOnEveryWayIn) {
    const QString fifo = test::caseDir() + "/pipe";
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here,
    // so a program that simply opened the path would hang in this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString refusal = "\r\nNot a regular file: devices, pipes and sockets are not read.";
    QElapsedTimer clock;
    clock.start();
    start(fifo); // the command line
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0].text, "Can't open file: " + fifo + refusal);
    prompts->messages.clear();

    clock.restart();
    // /dev/zero opens at once but never reaches an end, so it checks another danger than the pipe:
    // reading without limit.
    app->openFromDde("/dev/zero");
    app->openDropped({fifo});
    EXPECT_LT(clock.elapsed(), 1000);
    // Each of the two calls reports its own file, in the order of the calls.
    ASSERT_EQ(prompts->messages.size(), 2u);
    EXPECT_EQ(prompts->messages[0].text, "Can't open file: /dev/zero" + refusal);
    EXPECT_EQ(prompts->messages[1].text, "Can't open file: " + fifo + refusal);
    prompts->messages.clear();

    // Handed over by a second start.
    runSecondStarts({{test::caseDir(), "pipe"}});
    // The second process was given only the relative name "pipe", yet the message holds the full
    // path: the name was resolved against the starter's folder before the refusal.
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0].text, "Can't open file: " + fifo + refusal);
    // After four refusals the blank first document is still the only one open.
    EXPECT_EQ(openCount(), 1);
}

// Another local user listening at this user's socket first neither receives the file nor
// keeps the editor from starting: it starts on its own and says so.
TEST_F(ApplicationTest, SquattedSocketIsRefusedAndTheProgramStartsOnItsOwn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another local user needs root";
    const QString socket = InstanceChannel::defaultServerName();
    ASSERT_FALSE(socket.isEmpty());
    // The foreign listener must hold the socket name before the program starts, so that the start
    // finds it taken.
    test::SquattedSocket squatter(socket);
    ASSERT_TRUE(squatter.listening());
    const QString path = test::writeCaseFile("private.txt", "mine\n");
    start(path);
    EXPECT_EQ(slotOf(path), 2);
    // Without a channel this instance neither hands files over nor receives them, but the file
    // from its command line still opened in its own window.
    EXPECT_EQ(app->instanceChannel(), nullptr);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0].text, "The program answering at " + socket +
                                             " runs as another user; nothing was handed to it, "
                                             "and this window runs on its own.");
    // Not one byte may arrive: the listener's owner has to be checked before the path is sent, not
    // after.
    EXPECT_EQ(squatter.bytesReceived(5000), 0);
}

// A socket folder that others may enter is not used; the program starts on its own.
TEST_F(ApplicationTest, SocketFolderOpenToOthersIsRefused) {
    // Kept so that the variable can be put back for the tests that run later in this process.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QString runtime = test::caseDir() + "/run";
    QDir().mkpath(runtime);
    // The permissions are added explicitly because the umask usually strips some of them from a
    // newly made folder.
    QFile::setPermissions(runtime, QFile::permissions(runtime) | QFileDevice::ReadOther |
                                       QFileDevice::WriteOther | QFileDevice::ExeOther);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    start();
    // Restored right after the start and before the first check, so a failing ASSERT cannot leave
    // the changed folder behind. qgetenv gives the same empty result for an unset variable, so an
    // empty one is removed again rather than left set to nothing.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(app->instanceChannel(), nullptr);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0].text,
              "The folder " + runtime +
                  " for the single-instance socket is not private to you (it must be a folder of "
                  "yours that no one else may enter); this window runs on its own.");
    // The folder is refused before anything is created in it, so no socket file may be left there.
    EXPECT_TRUE(QDir(runtime).isEmpty());
}

TEST_F(ApplicationTest, TheShellsOpenMessageAfterACommandLineOpenIsIgnoredOnce) {
    const QString path = test::writeCaseFile("c.txt", "gamma\n");
    const QString other = test::writeCaseFile("d.txt", "delta\n");
    start(path);
    // A desktop shell may name the file on the command line and then send an open message for it
    // as well. The repeat must be swallowed quietly, without the "already open" message a second
    // opening would bring.
    app->openFromDde(path);
    EXPECT_EQ(openCount(), 2); // Document:1 and c.txt, not opened twice
    EXPECT_TRUE(prompts->messages.empty());
    app->openFromDde(other); // an unrelated open is not dropped
    EXPECT_NE(slotOf(other), 0);
}

TEST_F(ApplicationTest, DroppingTwentyFiveFilesOpensTheFirstTwentyAndReportsOpenOnes) {
    start();
    QStringList dropped;
    // The number is padded to two digits, giving drop00.txt to drop24.txt.
    for (int i = 0; i < 25; ++i)
        dropped << test::writeCaseFile(QStringLiteral("drop%1.txt").arg(i, 2, 10, QChar('0')), "x");
    // Both files lie within the first twenty of the drop, so they are reached and reported instead
    // of being cut off by the limit.
    app->files().openFile(dropped[3]);
    app->files().openFile(dropped[7]);
    prompts->messages.clear();
    app->openDropped(dropped);
    // Indexes 0 to 19 must be open and 20 to 24 must not. The two files opened beforehand count
    // towards the twenty: otherwise drop20.txt and drop21.txt would be open as well.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(slotOf(dropped[i]) != 0, i < 20) << i;
    ASSERT_EQ(prompts->messages.size(), 2u);
    // File 7 is reported before file 3, so the expected order of messages runs from the end of the
    // drop to its start.
    EXPECT_EQ(prompts->messages[0].text, "File " + dropped[7] + " already open.");
    EXPECT_EQ(prompts->messages[1].text, "File " + dropped[3] + " already open.");
}

TEST_F(ApplicationTest, ShutdownWritesNothingWhileADocumentIsOpen) {
    start();
    // Even the untouched blank document counts as open, so the first shutdown is refused and must
    // not have stored anything yet.
    EXPECT_FALSE(app->shutdown());
    EXPECT_FALSE(app->settings().contains("General", "AppVer"));
    app->windows().closeAll();
    EXPECT_TRUE(app->shutdown());
    // A second store reads the file from disk, so the checks see what was really written and not
    // what the running program holds in memory.
    SettingsStore stored(SettingsStore::defaultFilePath());
    ASSERT_EQ(stored.load(), "");
    EXPECT_EQ(stored.getSetting("General", "AppVer"), "3.0.200");
    EXPECT_EQ(stored.getSetting("General", "AppPath"), app->folder());
    EXPECT_FALSE(stored.contains("General", "OpenPath"));
    EXPECT_FALSE(stored.contains("General", "MainWinPos")); // MainWin 0: maximised
}

TEST_F(ApplicationTest, SettingsThatCannotBeWrittenAtExitAreReported) {
    start();
    // The settings folder's place is taken by a plain file: the write at exit must fail.
    const QString folder = QFileInfo(SettingsStore::defaultFilePath()).absolutePath();
    // The whole folder goes first, because a plain file can only take its name once the folder is
    // gone.
    QDir(folder).removeRecursively();
    test::writeCaseFile(QDir(test::caseDir()).relativeFilePath(folder), "in the way");
    // With a document open, shutdown() would return false without trying to write; closing all of
    // them makes the failed write the only reason for the false below.
    app->windows().closeAll();
    EXPECT_FALSE(app->shutdown());
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].text.startsWith("Can't save the settings to " +
                                                     SettingsStore::defaultFilePath() + "\r\n"))
        << prompts->messages[0].text.toStdString();
    EXPECT_EQ(prompts->messages[0].style, 16);
}

TEST_F(ApplicationTest, MainWindowTakesItsStoredPlaceInTwips) {
    {
        SettingsStore store(SettingsStore::defaultFilePath());
        store.saveSetting("General", "MainWin", "1");
        // The four numbers are left, top, width and height in twips, 1440 to the inch. 14400 by
        // 7200 is 10 by 5 inches, which at 96 dots per inch gives a window of 960 by 480 pixels.
        store.saveSetting("General", "MainWinPos", "1440,720,14400,7200");
    }
    start();
    const double dpi = app->mainWindow().screen()->logicalDotsPerInchX();
    EXPECT_FALSE(app->mainWindow().isMaximized());
    // Adding 0.5 before the cut to int rounds to the nearest pixel, which matters when the
    // screen's resolution is not a whole number.
    EXPECT_EQ(app->mainWindow().size(), QSize(int(10 * dpi + 0.5), int(5 * dpi + 0.5)));
    // Ends the first instance before the second is built, since start() would otherwise have both
    // alive for a moment.
    app.reset();

    // A stored rectangle that covers the whole screen starts maximised.
    SettingsStore stored(SettingsStore::defaultFilePath());
    ASSERT_EQ(stored.load(), "");
    // 400000 twips are about 278 inches, or some 26,700 pixels at 96 dots per inch, and the corner
    // lies 4 pixels outside the screen, so the rectangle covers it on every side.
    stored.saveSetting("General", "MainWinPos", "-60,-60,400000,400000");
    // MainWin is still 1, the value that gave a normal window above, so the maximised state can
    // only come from the rectangle.
    EXPECT_EQ(stored.getSetting("General", "MainWin"), "1");
    start();
    EXPECT_TRUE(app->mainWindow().windowState() & Qt::WindowMaximized);
}

TEST_F(ApplicationTest, LastCloseMinimisesWhenAskedTo) {
    SettingsStore(SettingsStore::defaultFilePath())
        .saveSetting("View", "MinimizeAfterLastClose", "1");
    start();
    app->windows().closeAll();
    EXPECT_TRUE(app->mainWindow().windowState() & Qt::WindowMinimized);
}

TEST_F(ApplicationTest, StartUpActionOneTypesCtrlOIntoTheProgram) {
    SettingsStore(SettingsStore::defaultFilePath()).saveSetting("General", "StartUp", "1");
    start();
    // The key press reaches the program through the event loop after startUp() has returned. The
    // loop waits up to 50 rounds and ends early once the fake has recorded a request with a
    // filter.
    for (int i = 0; i < 50 && prompts->lastOpen.filter.isEmpty(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_TRUE(prompts->lastOpen.filter.contains("Backup files")) // the Open dialog was asked
        << prompts->lastOpen.filter.toStdString();
}

TEST_F(ApplicationTest, AnOpenedFileIsTheUndoBaseAndANewDocumentUndoesToEmpty) {
    const QString path = test::writeCaseFile("loaded.txt", "loaded\n");
    start(path);
    MainWindow& w = app->mainWindow();
    RichTextBox* loaded = w.textBox(slotOf(path));
    ASSERT_NE(loaded, nullptr);
    loaded->setSelStart(0);
    loaded->setSelText("x");
    w.runCommand("mnuUndo");
    // Undo takes back the edit but stops at the loaded text; were loading itself an undo step, the
    // second Undo below would empty the document.
    EXPECT_EQ(loaded->text(), "loaded\r\n");
    w.runCommand("mnuUndo"); // nothing further back than the file
    EXPECT_EQ(loaded->text(), "loaded\r\n");

    // Undo and Redo act on the active document, so the session is pointed at the blank one before
    // the commands run.
    app->session().activeDocument = 1;
    RichTextBox* fresh = w.textBox(1);
    fresh->setSelText("typed");
    w.runCommand("mnuUndo");
    EXPECT_EQ(fresh->text(), "");
    w.runCommand("mnuRedo");
    EXPECT_EQ(fresh->text(), "typed");
}

TEST_F(ApplicationTest, ARebuiltToolbarKeepsRaisedButtons) {
    start(); // ToolbarButtons 1: raised
    auto* save = qobject_cast<QToolButton*>(
        app->mainWindow().toolbar()->widgetForAction(app->mainWindow().toolbarAction("Save")));
    ASSERT_NE(save, nullptr);
    // Qt turns auto-raise on for buttons placed in a toolbar, so false here shows that the
    // program's setting was applied over that default.
    EXPECT_FALSE(save->autoRaise());
    app->mainWindow().buildToolbar(loadToolbarButtons(app->settings()), nullptr);
    // Rebuilding makes new buttons, so the old pointer must not be used any more and the button is
    // looked up afresh.
    save = qobject_cast<QToolButton*>(
        app->mainWindow().toolbar()->widgetForAction(app->mainWindow().toolbarAction("Save")));
    EXPECT_FALSE(save->autoRaise());
}

TEST_F(ApplicationTest, ToolbarShiftAndCtrlVariants) {
    const QString path = test::writeCaseFile("report.txt", "old\n");
    start(path);
    RichTextBox* text = app->mainWindow().textBox(slotOf(path));
    ASSERT_NE(text, nullptr);
    text->setText("new");
    MainWindow& w = app->mainWindow();

    // Shift: Save As, even for a document that has a file.
    prompts->saveAnswer.clear();
    // A marker that the request overwrites: the Save As dialog asks with an empty title, so
    // finding the marker still there would mean it was never shown.
    prompts->lastSave.title = "not asked";
    w.runToolbarButton("Save", Qt::ShiftModifier);
    EXPECT_EQ(prompts->lastSave.title, ""); // the Save As dialog was shown (and cancelled)
    EXPECT_EQ(test::readFileBytes(path), "old\n");

    // Ctrl: saved without a backup, and the next plain save makes one again.
    w.runToolbarButton("Save", Qt::ControlModifier);
    EXPECT_EQ(test::readFileBytes(path), "new");
    // The plain save further down does leave a .BAK, so its absence here is due to Ctrl alone.
    EXPECT_FALSE(QFileInfo::exists(test::caseDir() + "/report.BAK"));
    text->setText("newer");
    w.runToolbarButton("Save", Qt::NoModifier);
    // The backup holds what the file contained before this save, so it reads "new" while the
    // document has moved on to "newer".
    EXPECT_EQ(test::readFileBytes(test::caseDir() + "/report.BAK"), "new");

    // Shift on Paste: the Insert File dialog.
    prompts->openAnswer = {test::writeCaseFile("insert.txt", "inserted")};
    text->setSelStart(0);
    w.runToolbarButton("Paste", Qt::ShiftModifier);
    EXPECT_EQ(prompts->lastOpen.title, "Insert File");
    EXPECT_TRUE(text->text().startsWith("inserted"));
}

TEST_F(ApplicationTest, ClosingTheLastDocumentDisablesTheDocumentButtonsOnly) {
    start();
    MainWindow& w = app->mainWindow();
    ASSERT_NE(w.toolbarAction("Save"), nullptr);
    EXPECT_TRUE(w.toolbarAction("Save")->isEnabled());
    // The states are noted first because the test asks only that closing leaves these two buttons
    // as they were, not that they are enabled.
    const bool newBefore = w.toolbarAction("New")->isEnabled();
    const bool openBefore = w.toolbarAction("Open")->isEnabled();
    app->windows().closeAll();
    for (const char* key : {"Save", "Print", "Cut", "Copy", "Paste", "Undo", "Find", "Replace"}) {
        // The toolbar's buttons come from the settings, so a key without a button is passed over.
        if (QAction* a = w.toolbarAction(key)) {
            EXPECT_FALSE(a->isEnabled()) << key;
        }
    }
    EXPECT_EQ(w.toolbarAction("New")->isEnabled(), newBefore);
    EXPECT_EQ(w.toolbarAction("Open")->isEnabled(), openBefore);
    EXPECT_FALSE(w.menu("mnuEdit")->menuAction()->isEnabled());
}

// The window's own close (its title-bar button, Ctrl+F4, its system menu) goes through the
// same prompt as File Close, and the window goes exactly when its record does.
TEST_F(ApplicationTest, AWindowClosedByItselfGoesWithItsRecord) {
    const QString path = test::writeCaseFile("kept.txt", "kept\n");
    start(path);
    const int slot = slotOf(path);
    MainWindow& w = app->mainWindow();
    // A QPointer turns null when the window is deleted, so it can still be tested after the close,
    // where a plain pointer would dangle.
    QPointer<DocumentWindow> window = w.window(slot);
    ASSERT_TRUE(window);
    w.textBox(slot)->setSelText("edit ");

    prompts->answer = answer::Cancel;
    window->close();
    EXPECT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(window && window->isVisible()) << "Cancel keeps the window";
    EXPECT_EQ(slotOf(path), slot) << "and its record";

    prompts->answer = answer::No;
    window->close();
    // Deletion by deleteLater() waits for an event that ordinary event processing may not deliver
    // at this loop level, so it is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!window || !window->isVisible()) << "the window left the screen";
    EXPECT_EQ(slotOf(path), 0);
    EXPECT_EQ(test::readFileBytes(path), "kept\n");

    // The freed slot's next document is the only window showing that slot.
    app->windows().newDocument();
    int showing = 0;
    // The new document is expected to reuse the freed slot. A closed window that was only left
    // behind on screen would still carry the same slot number and raise the count to 2.
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        showing += sub->isVisible() && sub->property("slot").toInt() == slot ? 1 : 0;
    EXPECT_EQ(showing, 1);
}

// Every shortcut of the command table, pressed in a document with a selection, does what
// running its command does (the menu item), nothing more: no key is taken by the text
// control's own map or by the window's system menu, and none runs twice.
TEST_F(ApplicationTest, EveryShortcutDoesWhatItsCommandDoes) {
    start();
    MainWindow& w = app->mainWindow();
    // Key presses and shortcuts work only in an active window, so nothing can be tested before the
    // activation has arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    app->windows().closeAll();
    // All that a command may visibly change, gathered in one place so that the outcome of the key
    // can be compared with that of the command.
    struct Outcome {
        QString text;
        qsizetype selStart = 0, selLength = 0;
        int documents = 0;
        QStringList dialogs;
        QString asked;
        QString clipboard;
        bool operator==(const Outcome&) const = default;
    };
    // Sets up the same document, selection, clipboard and prompt state each time, performs the
    // act, records the outcome and closes everything again. Both runs of a command start alike, so
    // a difference in outcome comes from the way it was called.
    const auto run = [&](const std::function<void(RichTextBox&)>& act) {
        const int slot = app->windows().newDocument();
        RichTextBox* text = w.textBox(slot);
        text->setText("alpha beta\r\ngamma\r\n");
        text->setSelStart(6);
        text->setSelLength(4); // "beta"
        w.focusWindow(slot);
        // A modal dialog of the previous press gives the activation back asynchronously.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // A known content makes Copy and Cut show up as a change and gives Paste something to
        // insert.
        QApplication::clipboard()->setText("clip");
        // "none" stays in place when no file dialog was asked for, which tells that case apart
        // from a dialog with an empty title.
        prompts->lastOpen.title = prompts->lastSave.title = "none";
        prompts->messages.clear();
        // A modal dialog the command opens is noted and closed, so that the command returns.
        QStringList modals;
        QTimer closer;
        // A modal dialog runs its own event loop inside act(), and this timer keeps firing in it.
        // Without the timer the command would wait for a user for ever.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modals << modal->windowTitle();
                modal->close();
            }
        });
        closer.start(20);
        act(*text);
        closer.stop();
        Outcome o;
        o.dialogs = modals;
        RichTextBox* active = app->activeText();
        // A command that closes the document leaves no active text; the text and selection then
        // keep their empty defaults, which both runs must share.
        if (active) {
            // Digits vary with the clock (Insert Time).
            o.text = active->text().replace(QRegularExpression("\\d"), "9");
            o.selStart = active->selStart();
            o.selLength = active->selLength();
        }
        o.documents = int(w.openSlots().size());
        // Modeless dialogs stay open after the command has returned. They are noted after the
        // modal ones and closed, so that the next run does not find them.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible() && qobject_cast<QDialog*>(top)) {
                o.dialogs << top->windowTitle();
                top->close();
            }
        o.asked = prompts->lastOpen.title + "|" + prompts->lastSave.title + "|" +
                  QString::number(prompts->messages.size());
        o.clipboard = QApplication::clipboard()->text();
        // No lets the changed documents close without saving or stopping, whatever the command did
        // to them.
        prompts->answer = answer::No;
        app->windows().closeAll();
        return o;
    };
    int pressed = 0;
    for (const CommandRow* row : test::allCommands().rows()) {
        const CommandRow& c = *row;
        if (QLatin1String(c.id) == QLatin1String("mnuFExit"))
            continue; // ends the program; the end-to-end tests press it
        for (const QString& key : commandShortcuts(c)) {
            const QKeySequence sequence(key);
            // keyClick sends a single combination, so a shortcut made of several strokes one after
            // another could not be pressed by this test.
            ASSERT_EQ(sequence.count(), 1) << key.toStdString();
            const QKeyCombination combination = sequence[0];
            const Outcome keyed = run([&](RichTextBox&) {
                // The key goes to the text control, as a user's typing would, so the control's own
                // key handling gets its chance to take it first.
                QTest::keyClick(w.window(app->session().activeDocument)->textBox(),
                                combination.key(), combination.keyboardModifiers());
            });
            const Outcome commanded = run([&](RichTextBox&) { w.runCommand(QLatin1String(c.id)); });
            SCOPED_TRACE(std::string(c.id) + " " + key.toStdString());
            EXPECT_EQ(keyed.text, commanded.text);
            EXPECT_EQ(keyed.selStart, commanded.selStart);
            EXPECT_EQ(keyed.selLength, commanded.selLength);
            EXPECT_EQ(keyed.documents, commanded.documents);
            EXPECT_EQ(keyed.dialogs, commanded.dialogs);
            EXPECT_EQ(keyed.asked, commanded.asked);
            EXPECT_EQ(keyed.clipboard, commanded.clipboard);
            ++pressed;
        }
    }
    // Guards against a table that lost its rows or shortcuts, with which the loop would pass
    // without pressing anything.
    EXPECT_GT(pressed, 30);
}

// Every command the menus and the toolbar show is either bound by its part or one of the
// commands of parts still to come (shown disabled); every record kind Repeat or a macro can
// perform belongs to the row that fills it.
TEST_F(ApplicationTest, EveryShownCommandIsBoundOrToComeAndEveryPerformerHasItsRow) {
    start();
    const CommandRegistry& commands = app->commands();
    QSet<QString> pending;
    for (const CommandRow& row : pendingCommandRows())
        pending.insert(QLatin1String(row.id));
    for (const CommandRow* row : commands.rows()) {
        const QString id = QLatin1String(row->id);
        // A row can name another command that it runs. When that other command is still pending,
        // this row counts as pending too and must not be bound either.
        if (pending.contains(id) || (*row->runs && pending.contains(QLatin1String(row->runs))))
            EXPECT_FALSE(commands.isBound(id)) << row->id << " is built: move its row to its part";
        else
            EXPECT_TRUE(commands.isBound(id)) << row->id << " has no handler";
    }
    for (int kind = 1; kind <= 15; ++kind) {
        if (commands.performers.has(kind)) {
            EXPECT_NE(commands.findByRecordKind(kind), nullptr) << "kind " << kind;
        }
    }
    // The loop above skips kinds without a performer and would pass with none registered, so one
    // known performer is demanded here.
    EXPECT_TRUE(commands.performers.has(command_kind::ReplaceAll));
}

TEST_F(ApplicationTest, TabOverLinesRunsIncreaseIndentAndTypesNoTab) {
    start();
    MainWindow& w = app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList ran;
    // The real handlers are replaced by ones that only note the call, so the unchanged text below
    // shows that the Tab key itself typed nothing.
    app->commands().bind(u"mnuIncIndent", [&](const CommandCall&) { ran << "increase"; });
    app->commands().bind(u"mnuDecIndent", [&](const CommandCall&) { ran << "decrease"; });
    RichTextBox* text = w.textBox(1);
    text->setText("ab\r\ncd");
    text->setSelStart(1);
    // Four characters from behind the "a" reach across the line break into the second line, which
    // is what makes Tab an indent command.
    text->setSelLength(4);
    QWidget* control = w.window(1)->textBox();
    QTest::keyClick(control, Qt::Key_Tab);
    // Qt reports Shift+Tab as the key Backtab with Shift held, so this is what a real press
    // delivers.
    QTest::keyClick(control, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ran, QStringList({"increase", "decrease"}));
    EXPECT_EQ(text->text(), "ab\r\ncd");
    // The selection now holds only the "b", within one line, so Tab is ordinary typing again and
    // replaces it: "ab" becomes "a" and a tab.
    text->setSelLength(1);
    QTest::keyClick(control, Qt::Key_Tab);
    EXPECT_EQ(text->text(), "a\t\r\ncd");
}

TEST_F(ApplicationTest, CtrlF4ClosesTheActiveDocumentWindowThroughItsPrompt) {
    const QString path = test::writeCaseFile("f4.txt", "f4\n");
    start(path);
    MainWindow& w = app->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const int slot = slotOf(path);
    w.focusWindow(slot);
    w.textBox(slot)->setSelText("changed ");
    prompts->answer = answer::Cancel;
    // The press goes to the text control, not to the window, so it must find its way from there to
    // the close prompt. The edit above is what makes the prompt necessary.
    QTest::keyClick(w.window(slot)->textBox(), Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(prompts->messages.size(), 1u) << "the close prompt";
    EXPECT_EQ(slotOf(path), slot);
    prompts->answer = answer::No;
    QPointer<DocumentWindow> window = w.window(slot);
    QTest::keyClick(window->textBox(), Qt::Key_F4, Qt::ControlModifier);
    // Delivers the pending deletion, as in the test of a window closed by itself, so that the
    // window is either gone or hidden when it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(slotOf(path), 0);
    EXPECT_TRUE(!window || !window->isVisible());
}

} // namespace
} // namespace zentrel
