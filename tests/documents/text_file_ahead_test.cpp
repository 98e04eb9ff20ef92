// The second pass of a large file on a worker thread: the same text as the pass on the
// calling thread, in order and on that thread; a changed file refused; a writer that gives up
// stops the worker.
#include "documents/text_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace zentrel {
namespace {

// About 12 MB of Unix lines with Czech letters: every piece is converted, and the text is
// large enough for the worker.
QByteArray largeUnixFile() {
    QByteArray file;
    for (int i = 0; file.size() < 12 * 1024 * 1024; ++i)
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

TEST(TextFileAhead, RefusesAFileChangedSinceItsPlan) {
    QByteArray file = largeUnixFile();
    const QString path = test::writeCaseFile("changed.txt", file);
    TextFileSource source = readTextFileSource(path, windows1250());
    ASSERT_TRUE(source.open);
    file[file.size() - 5] = 'X'; // same size, one byte near the end
    test::writeCaseFile("changed.txt", file);
    EXPECT_FALSE(writeSourceTextAhead(source, windows1250(), [](QByteArrayView) {}));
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
