// The file watcher on real files: it hears changes, and still hears them after the file was
// replaced under its name, as every save replaces it.
#include "documents/file_change_watcher.h"

#include "support/test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace zentrel {
namespace {

using test::writeCaseFile;

// Lets the event loop deliver the watcher's signal: true as soon as `heard` holds.
bool heardWithin(const QStringList& heard, qsizetype count) {
    const QDeadlineTimer deadline(10000);
    while (heard.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return heard.size() >= count;
}

TEST(FileChangeWatcher, HearsChangesAlsoAfterTheFileWasReplaced) {
    const QString path = writeCaseFile("watched.txt", "1\n");
    QStringList heard;
    FileChangeWatcher watcher([&](const QString& p) { heard << p; });
    watcher.watchOnly({path});
    EXPECT_EQ(watcher.watched(), QStringList{path});

    writeCaseFile("watched.txt", "1\n2\n");
    ASSERT_TRUE(heardWithin(heard, 1));
    EXPECT_EQ(heard.first(), path);

    // Replaced as a save replaces it: a new file renamed over the old name.
    const QString saved = writeCaseFile("saved.tmp", "new\n");
    ASSERT_EQ(
        std::rename(QFile::encodeName(saved).constData(), QFile::encodeName(path).constData()), 0);
    const qsizetype afterReplace = heard.size() + 1;
    ASSERT_TRUE(heardWithin(heard, afterReplace));
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.watched(), QStringList{path}) << "the watch follows the name";

    const qsizetype before = heard.size();
    writeCaseFile("watched.txt", "changed again\n");
    ASSERT_TRUE(heardWithin(heard, before + 1)) << "the replacing file is heard too";
}

TEST(FileChangeWatcher, WatchesExactlyTheFilesItIsGiven) {
    const QString a = writeCaseFile("a.txt", "a");
    const QString b = writeCaseFile("b.txt", "b");
    QStringList heard;
    FileChangeWatcher watcher([&](const QString& p) { heard << p; });
    watcher.watchOnly({a, b, test::caseDir() + "/missing.txt"});
    EXPECT_EQ(watcher.watched().size(), 2) << "a file that is not there is not watched";
    watcher.watchOnly({b});
    EXPECT_EQ(watcher.watched(), QStringList{b});
    writeCaseFile("a.txt", "changed");
    writeCaseFile("b.txt", "changed");
    ASSERT_TRUE(heardWithin(heard, 1));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_FALSE(heard.contains(a));
    watcher.watchOnly({});
    EXPECT_TRUE(watcher.watched().isEmpty());
}

TEST(MinuteTicks, RunsWhileAsked) {
    int minutes = 0;
    MinuteTicks ticks([&] { ++minutes; });
    EXPECT_FALSE(ticks.running());
    ticks.setRunning(true);
    ticks.setRunning(true);
    EXPECT_TRUE(ticks.running());
    ticks.setRunning(false);
    EXPECT_FALSE(ticks.running());
    EXPECT_EQ(minutes, 0);
}

} // namespace
} // namespace zentrel
