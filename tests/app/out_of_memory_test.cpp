// Running out of memory: the real program, in a child process under an address-space limit,
// opens and inserts files that do not fit. Nothing ends, and every other document keeps its
// unsaved text.
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "documents/document_fakes.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace zentrel {
namespace {

constexpr char ChildVariable[] = "ZENTREL_OUT_OF_MEMORY_CHILD";

qint64 mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Run only as the child of the test below.
TEST(OutOfMemoryChild, OpenAndInsertWhatDoesNotFit) {
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "the child of OutOfMemory.OtherDocumentsKeepTheirUnsavedText";
    // Thirty million line breaks: 60 MB of text, whose line tables need far more than the
    // limit leaves. And a sparse file of 8 GB, larger than the control takes at all.
    const QString lines = test::writeCaseFile("lines.txt", QByteArray(30'000'000, '\n'));
    const QString huge = test::caseDir() + "/huge.txt";
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(8) << 30));
    }
    const QString mine = test::writeCaseFile("mine.txt", "saved text\n");
    {
        SettingsStore store(SettingsStore::defaultFilePath());
        store.load();
        store.saveSetting("General", "Instance", "1");
    }
    auto owned = std::make_unique<test::FakePrompts>();
    test::FakePrompts& prompts = *owned;
    Application app(std::move(owned));
    ASSERT_TRUE(app.startUp(mine));
    MainWindow& w = app.mainWindow();
    RichTextBox* first = w.textBox(1);
    RichTextBox* second = w.textBox(app.session().documents.findOpenPath(mine));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->setText("typed, never saved");
    second->setSelStart(0);
    second->setSelText("edited ");
    auto openDocuments = [&] {
        int open = 0;
        for (int slot = 1; slot <= app.session().documents.slotCount(); ++slot)
            open += app.session().documents.record(slot).closed ? 0 : 1;
        return open;
    };
    ASSERT_EQ(openDocuments(), 2);

    // Limits from tight to loose: the allocation fails at one place or another of the load
    // (the loader's buffer, its line tables, the view taking the new document, its UTF-16
    // index). Only the soft limit moves, so that it can be raised again.
    const QString noMemory = "\r\nThere is not enough memory for this.";
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
    int refused = 0;
    for (const qint64 megabytes : {250, 600}) {
        SCOPED_TRACE(megabytes);
        limit.rlim_cur = rlim_t(mappedBytes() + (megabytes << 20));
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
        prompts.messages.clear();
        if (app.files().openFile(lines)) {
            app.windows().close(app.session().documents.findOpenPath(lines));
            continue;
        }
        ++refused;
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "Error opening " + lines + noMemory);
        EXPECT_EQ(app.session().documents.findOpenPath(lines), 0);
        EXPECT_EQ(openDocuments(), 2);
        EXPECT_EQ(first->text(), "typed, never saved");
        EXPECT_EQ(second->text(), "edited saved text\r\n");
    }
    EXPECT_GT(refused, 0);
    limit.rlim_cur = rlim_t(mappedBytes() + (600 << 20));
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);

    // A file larger than the control takes at all: refused before reading.
    prompts.messages.clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(app.files().openFile(huge));
    EXPECT_LT(clock.elapsed(), 1000);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Error opening " + huge + noMemory);

    // Insert File into the edited document.
    prompts.messages.clear();
    prompts.openAnswer = {lines};
    app.session().activeDocument = app.session().documents.findOpenPath(mine);
    w.runCommand("mnuInsertFile");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Can't insert: " + lines + noMemory);

    EXPECT_EQ(first->text(), "typed, never saved");
    EXPECT_EQ(second->text(), "edited saved text\r\n");
    EXPECT_TRUE(app.session().documents.record(1).modified);
    EXPECT_EQ(openDocuments(), 2);
    // The program goes on: it still opens what fits.
    EXPECT_TRUE(app.files().openFile(test::writeCaseFile("small.txt", "small\n")));
}

TEST(OutOfMemory, OtherDocumentsKeepTheirUnsavedText) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator ends the process instead of failing";
#endif
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildVariable, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=OutOfMemoryChild.OpenAndInsertWhatDoesNotFit"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

} // namespace
} // namespace zentrel
