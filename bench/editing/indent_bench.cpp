// Indenting 100 MB of lines (a tab before each, and each line's indent replaced by four
// spaces) next to `sed` doing the same on the same text in the same run (LF line ends for sed,
// CR LF as the control holds them for us): the core on the text in memory, and the whole
// command on the real text control with its undo history attached. Medians of 5 runs;
// arguments: [megabytes] [runs].
#include "documents/ui/scintilla_text_box.h"
#include "documents/undo_history.h"
#include "editing/indentation.h"
#include "support/command_timing.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace zentrel;

// What the document window does: every change reaches the undo history.
struct UndoRecorder : RichTextBoxEvents {
    ScintillaTextBox* box = nullptr;
    UndoHistory history;
    void onChange(const TextChange& change) override {
        history.recordChange(change, {box->selStart(), box->selLength()}, false);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 100) * 1000000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    static const char* const words[] = {"\tindented", "  two", "lorem", "ipsum", "dolor",
                                        "sit",        "amet",  "text",  "line",  "zentrel",
                                        "a",          "of",    "code",  "block", "brace"};
    const QByteArray lf = bench::wordLines(size, words, "\n", 2718, 10, 70);
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    const QString text = QString::fromUtf8(crlf);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("lines.txt"));
    const QString output = dir.filePath(QStringLiteral("sed.txt"));
    if (!bench::writeWholeFile(input, lf)) {
        std::printf("cannot write %s\n", qPrintable(input));
        return 1;
    }
    std::printf("text: %.1f MB with LF, %lld lines; medians of %d runs\n", lf.size() / 1e6,
                static_cast<long long>(lf.count('\n')), runs);

    struct Case {
        const char* name;
        const char* sedScript;
        IndentOptions options;
    };
    const Case cases[] = {
        {"a tab before every line", "s/^/\\t/", {false, true, IndentTab, 1}},
        {"indents replaced by 4 spaces", "s/^[ \\t]*/    /", {true, true, IndentSpace, 4}},
    };
    for (const Case& c : cases) {
        const QStringList sedArgs = {QStringLiteral("-e"), QLatin1String(c.sedScript)};
        const double sed = bench::medianSeconds(
            runs, [&] { bench::runCommand(QStringLiteral("sed"), sedArgs, input, output); });
        QByteArray expected = bench::readWholeFile(output);
        // sed leaves the empty line after the final break alone; the editor indents it too.
        expected.replace("\n", "\r\n");
        expected += QString(indentStep(c.options.character, c.options.amount)).toUtf8();
        std::printf("%s\n  anchor  sed -e '%s' < file > out:  %.3f s\n", c.name, c.sedScript, sed);

        std::optional<QString> result;
        const double core =
            bench::medianSeconds(runs, [&] { result = indentedText(text, c.options); });
        std::printf("  core    indentedText (text in memory):  %.3f s  %.2fx sed, result %s\n",
                    core, core / sed,
                    result && result->toUtf8() == expected ? "equals sed's" : "DIFFERS FROM sed's");
    }

    ScintillaTextBox box;
    box.resize(800, 600);
    box.show();
    UndoRecorder undo;
    undo.box = &box;
    auto load = [&] {
        box.setEventHandler(nullptr);
        box.setUtf8(crlf);
        undo.history.startEmptyHistory();
        box.setEventHandler(&undo);
        QCoreApplication::processEvents();
    };
    const double control = bench::medianSeconds(
        runs,
        [&] {
            indentDocument(box, {false, true, IndentTab, 1});
            QCoreApplication::processEvents();
        },
        load);
    std::printf("control indentDocument, a tab before every line (read, indent, one edit, "
                "undo):  %.3f s\n",
                control);
    box.setEventHandler(nullptr);
    return 0;
}
