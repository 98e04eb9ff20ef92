// Find in Files over a generated tree (by default 20,000 files, 500 MB in 200 folders, one
// file in ten holding the text) next to `grep -rn` on the same tree in the same run, with the
// file cache warm for both: the walk, the reads and the searches as the program runs them.
//
//   find_in_files_bench [megabytes [files [folder]]]
#include "documents/code_page.h"
#include "search/find_in_files.h"
#include "support/command_timing.h"
#include "support/generated_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace zentrel;

namespace {

// Writes the tree; returns the number of files that hold the needle.
int writeTree(const QString& root, qint64 totalBytes, int files) {
    // The last word is written as two literals because a hex escape takes in every hex digit after
    // it, and the "e" of "esto" is one.
    static const char* const words[] = {"lorem",
                                        "ipsum",
                                        "dolor",
                                        "sit",
                                        "amet",
                                        "text",
                                        "editor",
                                        "find",
                                        "files",
                                        "\xC4\x8D"
                                        "esto"};
    // Every file is a slice of this one pool. With both seeds fixed, the same arguments give the
    // same tree.
    const QByteArray pool = bench::wordLines(4 << 20, words, "\r\n", 4242);
    bench::SeededNumbers numbers(99);
    // Needs `files` above zero. The defaults give 500,000,000 / 20,000 = 25,000 bytes.
    const qint64 average = totalBytes / files;
    int withNeedle = 0;
    for (int i = 0; i < files; ++i) {
        // A hundred files to a folder, the number padded to three digits: file 1234 goes to d012.
        const QString folder = root + QStringLiteral("/d%1").arg(i / 100, 3, 10, QChar('0'));
        if (i % 100 == 0)
            QDir().mkpath(folder);
        // Between half and one and a half times the average, as next() gives 0 to 0x7FFF: 12,500
        // to 37,500 bytes for an average of 25,000. The product is taken in 64 bits so that a
        // large average can't overflow it.
        const qint64 size = average / 2 + (qint64(numbers.next()) * average) / 0x7FFF;
        // The remainder keeps the whole slice inside the pool, which requires `size` to stay well
        // below the pool's 4 MB.
        const qsizetype start = (qsizetype(numbers.next()) * 97) % (pool.size() - size - 1);
        QByteArray bytes = pool.mid(start, size);
        // Files 3, 13, 23 and so on, 2,000 of 20,000. No pool word contains the needle, so each of
        // these files has exactly one match.
        if (i % 10 == 3) {
            bytes.insert((qsizetype(numbers.next()) * 31) % bytes.size(), "Needle");
            ++withNeedle;
        }
        bench::writeWholeFile(folder + QStringLiteral("/f%1.txt").arg(i), bytes);
    }
    return withNeedle;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 500;
    const int files = argc > 2 ? QByteArray(argv[2]).toInt() : 20000;
    // Declared out here so that the temporary tree lasts until main returns; a folder named on the
    // command line is left in place.
    std::unique_ptr<QTemporaryDir> temporary;
    QString root;
    if (argc > 3) {
        root = QString::fromLocal8Bit(argv[3]);
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        root = temporary->path();
    }
    std::printf("writing %d files, %lld MB in %s...\n", files, megabytes, qPrintable(root));
    const int withNeedle = writeTree(root, megabytes * 1000000, files);

    auto ours = [&](bool matchCase, int threads = 0) {
        FindInFilesRequest request;
        request.folder = root;
        request.patterns = {QStringLiteral("*.*")};
        request.subfolders = true;
        request.findWhat = QStringLiteral("Needle");
        request.matchCase = matchCase;
        int listed = 0;
        // Only Match entries count; with one needle per file their number can be compared with the
        // number of files.
        for (const FoundEntry& entry : findInFiles(request, windows1250(), threads))
            listed += entry.kind == FoundEntry::Kind::Match;
        return listed;
    };
    auto grep = [&](const QStringList& options) {
        // grep exits with 1 when nothing matches, which runCommand reports as a failure.
        bench::runCommand(QStringLiteral("grep"), options + QStringList{"Needle", root},
                          QStringLiteral("/dev/null"), QStringLiteral("/dev/null"));
    };
    // Warm the file cache and check that both find every file.
    const int listed = ours(true);
    grep({QStringLiteral("-rn")});
    std::printf("files with the text: %d, listed: %d (threads: %d)\n", withNeedle, listed,
                FindInFilesRun::defaultThreadCount());
    const int runs = 3;
    const double grepCase = bench::medianSeconds(runs, [&] { grep({"-rn"}); });
    const double oursCase = bench::medianSeconds(runs, [&] { ours(true); });
    const double grepNoCase = bench::medianSeconds(runs, [&] { grep({"-rni"}); });
    const double oursNoCase = bench::medianSeconds(runs, [&] { ours(false); });
    const double oursOneThread = bench::medianSeconds(runs, [&] { ours(true, 1); });
    // The ratio is grep's time over ours, so above 1 means Find in Files is faster: 1.2 s against
    // 0.4 s prints 3.00x.
    std::printf("case counting:   grep -rn  %.3f s   Find in Files %.3f s   (%.2fx)\n", grepCase,
                oursCase, grepCase / oursCase);
    std::printf("case not counting: grep -rni %.3f s   Find in Files %.3f s   (%.2fx)\n",
                grepNoCase, oursNoCase, grepNoCase / oursNoCase);
    std::printf("case counting, one worker thread: Find in Files %.3f s (grep -rn %.2fx)\n",
                oursOneThread, grepCase / oursOneThread);
    // The exit code depends on the match count alone, not on the timings.
    return listed == withNeedle ? 0 : 1;
}
