// Large files: the first pass in ranges at once gives the plan of the whole bytes; the second
// pass on a worker thread gives the same text as the pass on the calling thread, in order and
// on that thread; a changed file is refused; a writer that gives up stops the worker.
#include "documents/text_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>
#include <thread>

namespace zentrel {
namespace {

// Unix lines with Czech letters: every piece is converted; from 8 MiB the second pass has its
// worker, from 16 MiB the first pass is read in ranges.
QByteArray largeUnixFile(qsizetype megabytes = 12) {
    QByteArray file;
    for (int i = 0; file.size() < megabytes * 1024 * 1024; ++i)
        file += "Příliš žluťoučký kůň " + QByteArray::number(i) + '\n';
    return file;
}

QByteArray passOnThisThread(const QString& path) {
    TextFileSource source = readTextFileSource(path, windows1250());
    QByteArray text;
    EXPECT_TRUE(
        writeSourceText(source, windows1250(), [&](QByteArrayView piece) { text.append(piece); }));
    return text;
}

TEST(TextFileAhead, GivesTheSameTextInOrderOnTheCallingThread) {
    const QByteArray ansiFile = largeUnixFile().replace("ř", "\xF8").replace("ů", "\xF9");
    for (const QByteArray& file : {largeUnixFile(), ansiFile}) {
        const QString path = test::writeCaseFile("large.txt", file);
        const QByteArray expected = passOnThisThread(path);
        TextFileSource source = readTextFileSource(path, windows1250());
        QByteArray text;
        int pieces = 0;
        bool elsewhere = false;
        const std::thread::id caller = std::this_thread::get_id();
        EXPECT_TRUE(writeSourceTextAhead(source, windows1250(), [&](QByteArrayView piece) {
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
            text.append(piece);
            ++pieces;
        }));
        EXPECT_FALSE(elsewhere);
        EXPECT_GT(pieces, 2);
        EXPECT_EQ(text.size(), source.plan.utf8Size);
        EXPECT_TRUE(text == expected);
        EXPECT_FALSE(source.open) << "the file is closed";
    }
}

// A file large enough to be planned in ranges at once, of seven-byte pieces, so that ranges
// start inside letters and after a lead byte: the plan is that of the bytes planned whole,
// and the text the same.
TEST(TextFileAhead, RangesOfALargeFileGiveTheWholeFilesPlan) {
    const QByteArray piece = "\xC4\x8D\r\n\xC5\xBE"
                             "a";
    QByteArray utf8 = piece.repeated(40 * 1024 * 1024 / piece.size());
    QByteArray ansi = utf8;
    ansi[ansi.size() / 2] = '\xE8'; // invalid UTF-8 in the middle of a range
    for (const QByteArray& file : {utf8, ansi}) {
        const QString path = test::writeCaseFile("ranges.txt", file);
        TextFileSource source = readTextFileSource(path, windows1250());
        const TextFilePlan whole = planTextFile(file, windows1250());
        EXPECT_EQ(source.plan.format, whole.format);
        EXPECT_EQ(source.plan.source, whole.source);
        EXPECT_EQ(source.plan.utf8Size, whole.utf8Size);
        EXPECT_EQ(source.plan.longestLine, whole.longestLine);
        QByteArray text;
        EXPECT_TRUE(writeSourceTextAhead(source, windows1250(),
                                         [&](QByteArrayView piece) { text.append(piece); }));
        EXPECT_TRUE(text == decodeWithPlan(file, whole, windows1250()).utf8);
    }
}

TEST(TextFileAhead, RefusesAFileChangedSinceItsPlan) {
    QByteArray file = largeUnixFile(20);
    const QString path = test::writeCaseFile("changed.txt", file);
    TextFileSource source = readTextFileSource(path, windows1250());
    ASSERT_TRUE(source.open);
    file[file.size() - 5] = 'X'; // same size, one byte near the end
    test::writeCaseFile("changed.txt", file);
    EXPECT_FALSE(writeSourceTextAhead(source, windows1250(), [](QByteArrayView) {}));
}

// Where no thread can be had (the user may start no more processes), both passes run on the
// calling thread and give the same text.
TEST(TextFileAhead, WithoutThreadsBothPassesRunOnTheCallingThread) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become a user whose processes can be limited";
    const QString path = test::writeCaseFile("no-threads.txt", largeUnixFile(20));
    test::openCaseDirToOthers();
    const QByteArray expected = passOnThisThread(path);
    const int result = test::runAsUser(test::OtherUser, test::OtherGroup, {}, [&] {
        const rlimit one{1, 1};
        if (::setrlimit(RLIMIT_NPROC, &one) != 0)
            return false;
        try {
            std::thread([] {}).join();
            return false; // threads could still be made: nothing would be shown
        } catch (const std::system_error&) {
        }
        TextFileSource source = readTextFileSource(path, windows1250());
        QByteArray text;
        const bool same = writeSourceTextAhead(source, windows1250(),
                                               [&](QByteArrayView piece) { text.append(piece); });
        return same && text == expected;
    });
    EXPECT_EQ(result, 0);
}

TEST(TextFileAhead, AWriterThatThrowsStopsTheWorker) {
    const QString path = test::writeCaseFile("large.txt", largeUnixFile());
    TextFileSource source = readTextFileSource(path, windows1250());
    int pieces = 0;
    EXPECT_THROW(writeSourceTextAhead(source, windows1250(),
                                      [&](QByteArrayView) {
                                          if (++pieces == 2)
                                              throw std::runtime_error("full");
                                      }),
                 std::runtime_error);
    EXPECT_EQ(pieces, 2);
}

} // namespace
} // namespace zentrel
