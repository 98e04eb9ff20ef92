// Sorting 100 MB of lines next to `LC_ALL=C sort` on the same lines in the same run (LF line
// ends for sort, CR LF as the control holds them for us): by character codes (the same order
// as sort's), ignoring case in the locale's order, and by numeric value; the core on the text
// in memory. Medians of 5 runs; arguments: [megabytes] [runs].
#include "support/command_timing.h"
#include "support/generated_text.h"
#include "tools/line_sort.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace zentrel;

QStringList linesOf(const QString& text, const QString& separator) {
    QStringList lines = text.split(separator);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qsizetype size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 100) * 1000000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    static const char* const words[] = {"lorem", "Ipsum", "dolor", "sit",     "amet",  "editor",
                                        "text",  "Sort",  "line",  "zentrel", "42",    "7",
                                        "1999",  "alpha", "Beta",  "gamma",   "delta", "omega"};
    const QByteArray lf = bench::wordLines(size, words, "\n", 777, 20, 80);
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    crlf.chop(2); // a last line break would make an empty last line, which sort does not see
    const QString text = QString::fromUtf8(crlf);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("lines.txt"));
    const QString output = dir.filePath(QStringLiteral("sorted.txt"));
    if (!bench::writeWholeFile(input, lf)) {
        std::printf("cannot write %s\n", qPrintable(input));
        return 1;
    }
    std::printf("text: %.1f MB, %lld lines; medians of %d runs\n", lf.size() / 1e6,
                static_cast<long long>(lf.count('\n')), runs);

    const QStringList cLocale = {QStringLiteral("LC_ALL=C")};
    struct Anchor {
        const char* name;
        QStringList args;
        double seconds = 0;
    };
    Anchor anchors[] = {{"LC_ALL=C sort", {}},
                        {"LC_ALL=C sort -f", {QStringLiteral("-f")}},
                        {"LC_ALL=C sort -n", {QStringLiteral("-n")}}};
    QByteArray sorted;
    for (Anchor& a : anchors) {
        a.seconds = bench::medianSeconds(runs, [&] {
            bench::runCommand(QStringLiteral("sort"), a.args, input, output, cLocale);
        });
        if (a.args.isEmpty())
            sorted = bench::readWholeFile(output);
        std::printf("anchor  %-18s < file > out:  %.3f s\n", a.name, a.seconds);
    }

    struct Case {
        const char* name;
        SortOptions options;
        const Anchor& anchor;
    };
    SortOptions byCodes;
    byCodes.matchCase = true;
    SortOptions ignoringCase;
    SortOptions byNumber;
    byNumber.numeric = true;
    const Case cases[] = {{"match case (character codes)", byCodes, anchors[0]},
                          {"ignoring case (locale order)", ignoringCase, anchors[1]},
                          {"numeric value", byNumber, anchors[2]}};
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (const Case& c : cases) {
        QString result;
        const double seconds = bench::medianSeconds(
            runs, [&] { result = sortLines(text, c.options, nullptr, locale).text; });
        std::printf("core    sortLines, %-30s  %.3f s  %.2fx %s", c.name, seconds,
                    seconds / c.anchor.seconds, c.anchor.name);
        if (&c.anchor == &anchors[0]) {
            const bool same = linesOf(result, QStringLiteral("\r\n")) ==
                              linesOf(QString::fromUtf8(sorted), QStringLiteral("\n"));
            std::printf(", lines %s sort's", same ? "equal" : "DIFFER FROM");
        }
        std::printf("\n");
    }

    // Lines of one or two words in either case: many lines equal but for case, so their order
    // is the exchange passes' own, replayed after the ranking.
    static const char* const cased[] = {"lorem", "Lorem", "LOREM", "ipsum", "Ipsum", "dolor",
                                        "Dolor", "sit",   "Sit",   "amet",  "AMET",  "editor"};
    QByteArray shortLf = bench::wordLines(size, cased, "\n", 99, 1, 12);
    QByteArray shortCrlf = shortLf;
    shortCrlf.replace("\n", "\r\n");
    shortCrlf.chop(2);
    const QString shortText = QString::fromUtf8(shortCrlf);
    if (!bench::writeWholeFile(input, shortLf))
        return 1;
    const double sortF = bench::medianSeconds(runs, [&] {
        bench::runCommand(QStringLiteral("sort"), {QStringLiteral("-f")}, input, output, cLocale);
    });
    std::printf("short lines: %lld lines of one or two words\n",
                static_cast<long long>(shortLf.count('\n')));
    std::printf("anchor  %-18s < file > out:  %.3f s\n", "LC_ALL=C sort -f", sortF);
    const double passes =
        bench::medianSeconds(runs, [&] { sortLines(shortText, ignoringCase, nullptr, locale); });
    std::printf("core    sortLines, %-30s  %.3f s  %.2fx LC_ALL=C sort -f\n",
                "ignoring case, equal keys", passes, passes / sortF);
    return 0;
}
