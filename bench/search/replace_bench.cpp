// Replace All of a 3-letter word with about a million matches in a 100 MB document, plain and
// regular expression, as the program does it: the file opened through the program's own open
// path into a document window with a new window's settings, its changes reaching the undo
// history, next to sed (and sed -E) doing the same replacement on the same file in the same
// run. Medians of several runs, peak memory during the replacement and the undo record after.
#include "app/ui/main_window.h"
#include "base/user_prompts.h"
#include "documents/document_events.h"
#include "documents/document_files.h"
#include "documents/ui/document_window.h"
#include "documents/undo_history.h"
#include "documents/undo_recorder.h"
#include "search/search_engine.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zentrel;

// Lines of 60 to 140 characters, each with one "abc" among other words ("ab", "bc" and "abd"
// make the search work for it); CR LF line ends. With `nonAscii` two words in ten hold Czech
// letters, so the control keeps its UTF-16 positions.
QByteArray generateDocument(qsizetype bytes, qsizetype& matches, bool nonAscii) {
    static const char* const ascii[] = {"lorem", "ab",  "ipsum", "bc",     "dolor",
                                        "abd",   "sit", "amet",  "editor", "text"};
    static const char* const czech[] = {"lorem",
                                        "ab",
                                        "ipsum",
                                        "bc",
                                        "\xC4\x8D"
                                        "aj",
                                        "abd",
                                        "sit",
                                        "\xC5\xBElut\xC3\xA9",
                                        "editor",
                                        "text"};
    const char* const* words = nonAscii ? czech : ascii;
    QByteArray text;
    text.reserve(bytes + 256);
    bench::SeededNumbers numbers(12345);
    matches = 0;
    while (text.size() < bytes) {
        const int lineLength = 60 + int(numbers.next() % 80);
        const int matchAt = int(numbers.next() % 8);
        const qsizetype lineStart = text.size();
        for (int word = 0; text.size() - lineStart < lineLength; ++word) {
            if (word == matchAt) {
                text += "abc";
                ++matches;
            } else {
                text += words[numbers.next() % 10];
            }
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

class SilentPrompts : public UserPrompts {
public:
    int messageBox(const QString& text, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return answer::Ok;
    }
    void beep() override {}
    QStringList askOpenFileNames(const OpenDialogRequest&) override { return {}; }
    QString askSaveFileName(const SaveDialogRequest&) override { return {}; }
};

double seconds(qint64 ns) {
    return double(ns) / 1e9;
}

double runSed(const QStringList& script, const QString& input, const QString& output) {
    QProcess sed;
    sed.setStandardOutputFile(output);
    QElapsedTimer t;
    t.start();
    sed.start(QStringLiteral("sed"), script + QStringList{input});
    sed.waitForFinished(-1);
    return seconds(t.nsecsElapsed());
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // replace_bench [megabytes] [runs] [--utf8]
    const qsizetype size = argc > 1 ? QByteArray(argv[1]).toLongLong() * 1000000 : 100000000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const bool nonAscii = argc > 3 && QByteArray(argv[3]) == "--utf8";

    qsizetype matches = 0;
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.txt"));
    const QString sedOutput = dir.filePath(QStringLiteral("sed.txt"));
    {
        const QByteArray document = generateDocument(size, matches, nonAscii);
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(document) != document.size())
            return 1;
        std::printf("document: %.1f MB%s, %lld matches of \"abc\", %d runs each\n",
                    document.size() / 1e6, nonAscii ? " with Czech letters" : " of ASCII",
                    static_cast<long long>(matches), runs);
    }

    DocumentSession session;
    const bool macroPlaying = false;
    UndoRecorder events(session, macroPlaying);
    DocumentEvents documentEvents;
    MainWindow window;
    window.setDocumentEvents(documentEvents);
    events.attach(documentEvents, [&](int slot) {
        RichTextBox* text = window.textBox(slot);
        return Selection{text->selStart(), text->selLength()};
    });
    window.resize(1000, 700);
    window.show();
    SilentPrompts prompts;
    DocumentOptions options; // a new window's defaults: wrapping on
    DocumentFiles files(session, window, prompts, options);

    for (const bool regex : {false, true}) {
        const QStringList script =
            regex ? QStringList{"-E", "-e", "s/a(b)c/x\\1z/g"} : QStringList{"-e", "s/abc/xbz/g"};
        std::vector<double> sedTimes;
        std::vector<double> ours;
        qsizetype peakKb = 0;
        qsizetype undoBytes = 0;
        qsizetype stretch = 0;
        bool same = true;
        QByteArray expected;
        for (int run = 0; run < runs; ++run) {
            sedTimes.push_back(runSed(script, input, sedOutput));
            if (expected.isEmpty()) {
                QFile f(sedOutput);
                if (f.open(QIODevice::ReadOnly))
                    expected = f.readAll();
            }
            if (!files.openFile(input))
                return 1;
            const int slot = session.activeDocument;
            RichTextBox& box = *window.textBox(slot);
            box.setSelStart(0);
            QCoreApplication::processEvents();
            SearchRequest request;
            request.findWhat = regex ? QStringLiteral("a(b)c") : QStringLiteral("abc");
            request.replaceWith = regex ? QStringLiteral("xbz") : QStringLiteral("xbz");
            request.regularExpression = regex;
            request.matchCase = true;
            // The stretch a replace-all changes: from the first match to the end of the last.
            {
                const QByteArray all = box.utf8();
                stretch = all.lastIndexOf("abc") + 3 - all.indexOf("abc");
            }
            const qsizetype before = bench::processStatusKilobytes("VmRSS:");
            resetPeak();
            QElapsedTimer t;
            t.start();
            const SearchOutcome outcome = SearchEngine::replaceAllInDocument(request, box, nullptr);
            QCoreApplication::processEvents(); // the change reaches the undo history; drawn
            ours.push_back(seconds(t.nsecsElapsed()));
            peakKb = std::max(peakKb, bench::processStatusKilobytes("VmHWM:") - before);
            undoBytes = events.history(slot).storedBytes();
            same = same && outcome.count == matches && box.utf8() == expected;
            window.destroyWindow(slot);
            session.documents.freeSlot(slot);
            events.history(slot).reset(false, {});
        }
        const double sed = median(sedTimes);
        const double our = median(ours);
        std::printf("%-6s ours %.3f s, sed%s %.3f s: %.2fx sed; result %s sed's\n",
                    regex ? "regex" : "plain", our, regex ? " -E" : "", sed, our / sed,
                    same ? "equals" : "DIFFERS FROM");
        std::printf("       peak memory during it %.0f MB above the document held (%.2fx the "
                    "document); undo record %.0f MB (%.2fx the changed stretch)\n",
                    peakKb / 1024.0, peakKb * 1024.0 / double(size), undoBytes / 1e6,
                    double(undoBytes) / double(stretch));
    }
    std::printf("targets: at or below 1.0x sed, peak at most 3x the document, undo record at "
                "most 1x the changed stretch\n");
    return 0;
}
