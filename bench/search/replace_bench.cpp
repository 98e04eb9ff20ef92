// Replace All of a 3-letter word with about a million matches in a 100 MB document, plain and
// regular expression, on the real text control with its undo history attached, next to sed
// doing the same replacement on the same file in the same run.
#include "documents/ui/scintilla_text_box.h"
#include "documents/undo_history.h"
#include "search/search_engine.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace zentrel;

// Lines of 60 to 140 characters, each with one "abc" among other words ("ab", "bc" and "abd"
// make the search work for it); CR LF line ends as the control holds them.
QByteArray generateDocument(qsizetype bytes, qsizetype& matches) {
    static const char* const words[] = {"lorem", "ab",  "ipsum", "bc",     "dolor",
                                        "abd",   "sit", "amet",  "editor", "text"};
    QByteArray text;
    text.reserve(bytes + 256);
    bench::SeededNumbers numbers(12345);
    auto next = [&numbers] { return numbers.next(); };
    matches = 0;
    while (text.size() < bytes) {
        const int lineLength = 60 + int(next() % 80);
        const int matchAt = int(next() % 8);
        const qsizetype lineStart = text.size();
        for (int word = 0; text.size() - lineStart < lineLength; ++word) {
            if (word == matchAt) {
                text += "abc";
                ++matches;
            } else {
                text += words[next() % (sizeof(words) / sizeof(words[0]))];
            }
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

// Forwards to the real control and times the whole-text read and the one edit that sets the
// result, so the engine's own work is what remains of the end-to-end time.
class TimedTextBox : public RichTextBox {
public:
    explicit TimedTextBox(ScintillaTextBox& box) : box_(box) {}
    mutable qint64 readNs = 0;
    qint64 setNs = 0;

    QString text() const override {
        QElapsedTimer t;
        t.start();
        QString s = box_.text();
        readNs += t.nsecsElapsed();
        return s;
    }
    void setSelText(const QString& text) override {
        QElapsedTimer t;
        t.start();
        box_.setSelText(text);
        setNs += t.nsecsElapsed();
    }
    void setText(const QString& text) override {
        QElapsedTimer t;
        t.start();
        box_.setText(text);
        setNs += t.nsecsElapsed();
    }
    void replaceRange(qsizetype start, qsizetype length, const QString& text) override {
        QElapsedTimer t;
        t.start();
        box_.replaceRange(start, length, text);
        setNs += t.nsecsElapsed();
    }
    qsizetype length() const override { return box_.length(); }
    QString textRange(qsizetype s, qsizetype l) const override { return box_.textRange(s, l); }
    void setUtf8(const QByteArray& b) override { box_.setUtf8(b); }
    QByteArray utf8() const override { return box_.utf8(); }
    qsizetype selStart() const override { return box_.selStart(); }
    void setSelStart(qsizetype p) override { box_.setSelStart(p); }
    qsizetype selLength() const override { return box_.selLength(); }
    void setSelLength(qsizetype l) override { box_.setSelLength(l); }
    QString selText() const override { return box_.selText(); }
    qsizetype find(const QString& w, qsizetype s, qsizetype e, int o) override {
        return box_.find(w, s, e, o);
    }
    int lineFromChar(qsizetype p) const override { return box_.lineFromChar(p); }
    int lineCount() const override { return box_.lineCount(); }
    qsizetype lineIndex(int l) const override { return box_.lineIndex(l); }
    qsizetype lineLength(qsizetype p) const override { return box_.lineLength(p); }
    int firstVisibleLine() const override { return box_.firstVisibleLine(); }
    void lineScroll(int l) override { box_.lineScroll(l); }
    void setRightMargin(int t) override { box_.setRightMargin(t); }
    void setRedraw(bool on) override { box_.setRedraw(on); }
    void refresh() override { box_.refresh(); }
    void setFont(const TextFont& f) override { box_.setFont(f); }
    TextFont font() const override { return box_.font(); }
    void setTabStopPixels(int p) override { box_.setTabStopPixels(p); }
    void setDragEnabled(bool on) override { box_.setDragEnabled(on); }

private:
    ScintillaTextBox& box_;
};

// The document window's part: every change reaches the undo history.
struct UndoRecorder : RichTextBoxEvents {
    ScintillaTextBox* box = nullptr;
    UndoHistory history;
    void onChange(const TextChange& change) override {
        history.recordChange(change, {box->selStart(), box->selLength()}, false);
    }
};

double seconds(qint64 ns) {
    return double(ns) / 1e9;
}

double runSed(const QString& input, const QString& output) {
    QProcess sed;
    sed.setStandardOutputFile(output);
    QElapsedTimer t;
    t.start();
    sed.start(QStringLiteral("sed"), {QStringLiteral("-e"), QStringLiteral("s/abc/xyz/g"), input});
    sed.waitForFinished(-1);
    const double s = seconds(t.nsecsElapsed());
    if (sed.exitStatus() != QProcess::NormalExit || sed.exitCode() != 0)
        std::printf("sed failed: %s\n", sed.readAllStandardError().constData());
    return s;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype size = argc > 1 ? QByteArray(argv[1]).toLongLong() * 1000000 : 100000000;

    qsizetype matches = 0;
    const QByteArray document = generateDocument(size, matches);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.txt"));
    const QString sedOutput = dir.filePath(QStringLiteral("sed.txt"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(document) != document.size()) {
            std::printf("cannot write %s\n", qPrintable(input));
            return 1;
        }
    }
    std::printf("document: %.1f MB, %lld matches of \"abc\"\n", document.size() / 1e6,
                static_cast<long long>(matches));

    const double sedSeconds = runSed(input, sedOutput);
    QByteArray expected;
    {
        QFile f(sedOutput);
        if (f.open(QIODevice::ReadOnly))
            expected = f.readAll();
    }
    std::printf("anchor  sed -e 's/abc/xyz/g' file > out: %.3f s\n", sedSeconds);

    ScintillaTextBox box;
    box.resize(800, 600);
    box.show();
    for (const bool regex : {false, true}) {
        UndoRecorder undo;
        undo.box = &box;
        box.setEventHandler(nullptr);
        box.setUtf8(document);
        box.setSelStart(0);
        undo.history.startEmptyHistory();
        box.setEventHandler(&undo);
        QCoreApplication::processEvents();

        SearchRequest request;
        request.FindWhat = QStringLiteral("abc");
        request.ReplaceWith = QStringLiteral("xyz");
        request.RegularExpression = regex;
        request.MatchCase = true;
        TimedTextBox timed(box);
        QElapsedTimer t;
        t.start();
        const SearchOutcome outcome = SearchEngine::ReplaceAllInDocument(request, timed, nullptr);
        const qint64 total = t.nsecsElapsed();
        QCoreApplication::processEvents();
        const bool same = box.utf8() == expected;
        std::printf("%-7s replaced %lld, result %s sed's\n", regex ? "regex" : "plain",
                    static_cast<long long>(outcome.count), same ? "equals" : "DIFFERS FROM");
        std::printf("        read the text (box.text()):         %.3f s\n", seconds(timed.readNs));
        std::printf("        engine: find and build the result:  %.3f s\n",
                    seconds(total - timed.readNs - timed.setNs));
        std::printf("        set the result into the control:    %.3f s (with its undo record)\n",
                    seconds(timed.setNs));
        std::printf("        end to end:                         %.3f s  (%.2fx sed)\n",
                    seconds(total), seconds(total) / sedSeconds);
        box.setEventHandler(nullptr);
    }
    return 0;
}
