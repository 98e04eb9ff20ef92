// Converting 100 MB of Croatian text from the CP1250 letters to the CP852 letters (the code
// page tables), and ANSI to DOS, next to `iconv -f CP1250 -t CP852` on the same bytes in the
// same run: the core on the text in memory, and the whole command on the real text control
// with its undo history attached. Medians of 5 runs; arguments: [megabytes] [runs].
#include "documents/ui/scintilla_text_box.h"
#include "editing/tool_result.h"
#include "documents/undo_history.h"
#include "support/command_timing.h"
#include "support/generated_text.h"
#include "tools/text_tools.h"

#include <QApplication>
#include <QElapsedTimer>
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

QByteArray ansiBytes(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = windows1250().fromUnicode(text[i].unicode());
        out[i] = char(byte < 0 ? '?' : byte);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 100) * 1000000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    static const char* const words[] = {"čevapčići", "šuma",   "žaba",   "đak",  "ćup",  "Čakovec",
                                        "Šibenik",   "Žrnovo", "Đakovo", "Ćiro", "i",    "na",
                                        "u",         "je",     "grad",   "more", "kuća", "put"};
    // Letters take two bytes in UTF-8 and one in CP1250: generate more, then cut at a line end
    // so the CP1250 file holds `size` bytes or a little less.
    QString text = QString::fromUtf8(bench::wordLines(size * 6 / 5, words, "\r\n", 4242));
    text.truncate(text.lastIndexOf(QLatin1String("\r\n"), size - 2) + 2);
    const QByteArray utf8 = text.toUtf8();
    const QByteArray cp1250 = ansiBytes(text);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("cp1250.txt"));
    const QString output = dir.filePath(QStringLiteral("iconv.txt"));
    if (!bench::writeWholeFile(input, cp1250)) {
        std::printf("cannot write %s\n", qPrintable(input));
        return 1;
    }
    std::printf("text: %.1f MB of CP1250 bytes, %lld characters; medians of %d runs\n",
                cp1250.size() / 1e6, static_cast<long long>(text.size()), runs);

    const QStringList iconvArgs = {QStringLiteral("-f"), QStringLiteral("CP1250"),
                                   QStringLiteral("-t"), QStringLiteral("CP852")};
    const double iconv = bench::medianSeconds(
        runs, [&] { bench::runCommand(QStringLiteral("iconv"), iconvArgs, input, output); });
    const QByteArray expected = bench::readWholeFile(output);
    std::printf("anchor  iconv -f CP1250 -t CP852 < file > out:  %.3f s\n", iconv);

    const ConversionContext context{windows1250(), codePage852(), {}, {}, {}};
    for (const ConversionCodes codes : {ConversionCodes{2, 3}, ConversionCodes{64, 128}}) {
        QString result;
        const double core =
            bench::medianSeconds(runs, [&] { result = convertText(text, codes, context).text; });
        const bool same = ansiBytes(result) == expected;
        std::printf("core    convertText %4d -> %-4d (text in memory):  %.3f s  %.2fx iconv, "
                    "result %s iconv's\n",
                    codes.source, codes.target, core, core / iconv,
                    same ? "equals" : "DIFFERS FROM");
    }

    ScintillaTextBox box;
    box.resize(800, 600);
    box.show();
    UndoRecorder undo;
    undo.box = &box;
    auto load = [&] {
        box.setEventHandler(nullptr);
        box.setUtf8(utf8);
        undo.history.startEmptyHistory();
        box.setEventHandler(&undo);
        QCoreApplication::processEvents();
    };
    const double control = bench::medianSeconds(
        runs,
        [&] {
            convertDocument(box, {2, 3}, context, nullptr);
            QCoreApplication::processEvents();
        },
        load);
    const bool same = ansiBytes(QString::fromUtf8(box.utf8())) == expected;
    std::printf("control convertDocument 2 -> 3 (read, convert, one edit, undo):  %.3f s  "
                "%.2fx iconv, result %s iconv's\n",
                control, control / iconv, same ? "equals" : "DIFFERS FROM");

    // Where the control's time goes: its steps one by one.
    std::vector<double> read;
    std::vector<double> convert;
    std::vector<double> edit;
    for (int i = 0; i < runs; ++i) {
        load();
        QElapsedTimer t;
        t.start();
        const QString before = box.text();
        read.push_back(double(t.nsecsElapsed()) / 1e9);
        t.restart();
        const ConversionResult result = convertText(before, {2, 3}, context);
        convert.push_back(double(t.nsecsElapsed()) / 1e9);
        t.restart();
        putToolResult(box, ToolScope::WholeText, before, result.text);
        QCoreApplication::processEvents();
        edit.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("        of which: read the text %.3f s, convert %.3f s, the one edit with its "
                "undo record %.3f s\n",
                bench::median(read), bench::median(convert), bench::median(edit));
    box.setEventHandler(nullptr);
    return 0;
}
