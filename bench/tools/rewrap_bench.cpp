// Rewrapping 100 MB of long lines to 70 columns next to `fmt -w 70` on the same text in the
// same run (LF line ends for fmt, CR LF as the control holds them for us); the core on the
// text in memory. fmt fills paragraphs, which is more work than breaking long lines, so the
// anchor is a bound, not the same task. Medians of 5 runs; arguments: [megabytes] [runs].
#include "support/command_timing.h"
#include "support/generated_text.h"
#include "tools/rewrap.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace zentrel;
    QCoreApplication app(argc, argv);
    const qsizetype size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 100) * 1000000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    static const char* const words[] = {
        "lorem", "ipsum",   "dolor", "sit", "amet",       "editor", "text",  "wrap",
        "line",  "zentrel", "a",     "of",  "paragraphs", "column", "width", "unbreakablewordhere"};
    // Paragraphs of 100 to 600 characters, an empty line between them.
    const QByteArray lf = bench::wordLines(size, words, "\n\n", 31337, 100, 500);
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    const QString text = QString::fromUtf8(crlf);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("paragraphs.txt"));
    const QString output = dir.filePath(QStringLiteral("fmt.txt"));
    if (!bench::writeWholeFile(input, lf)) {
        std::printf("cannot write %s\n", qPrintable(input));
        return 1;
    }
    std::printf("text: %.1f MB, %lld lines; medians of %d runs\n", lf.size() / 1e6,
                static_cast<long long>(lf.count('\n')), runs);

    const double fmt = bench::medianSeconds(runs, [&] {
        bench::runCommand(QStringLiteral("fmt"), {QStringLiteral("-w"), QStringLiteral("70")},
                          input, output);
    });
    const qsizetype fmtLines = bench::readWholeFile(output).count('\n');
    std::printf("anchor  fmt -w 70 < file > out:  %.3f s  (%lld lines)\n", fmt,
                static_cast<long long>(fmtLines));

    for (const bool trailing : {true, false}) {
        RewrapResult result;
        const double seconds =
            bench::medianSeconds(runs, [&] { result = rewrapText(text, 70, trailing); });
        qsizetype longest = 0;
        qsizetype lines = 0;
        for (const QStringView line : QStringView(result.text).tokenize(u"\r\n")) {
            longest = std::max(longest, line.size());
            ++lines;
        }
        std::printf(
            "core    rewrapText W=70 T=%d:  %.3f s  %.2fx fmt  (%lld lines, longest %lld)\n",
            trailing ? 1 : 0, seconds, seconds / fmt, static_cast<long long>(lines),
            static_cast<long long>(longest));
    }
    return 0;
}
