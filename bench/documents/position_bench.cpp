// The status bar's position text and the Go To dialog on a large document in the real text
// control: the position text per call with the caret near the start and at the end (it must
// not grow with the text), and Go To's figures and moves, which walk the lines once, next to
// a plain count of the document's line feeds in memory as the anchor.
#include "documents/document_properties.h"
#include "documents/ui/scintilla_text_box.h"
#include "editing/go_to.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace zentrel;

QByteArray generateDocument(qsizetype bytes) {
    static const char* const words[] = {"lorem",
                                        "ipsum",
                                        "dolor",
                                        "sit",
                                        "amet",
                                        "\xC4\x8D"
                                        "erven\xC3\xBD",
                                        "text",
                                        "editor",
                                        "\xF0\x9F\x98\x80"};
    // Every tenth line empty, so paragraphs and lines differ.
    QByteArray text = bench::wordLines(bytes, words, "\r\n", 4711);
    QByteArray withEmpty;
    withEmpty.reserve(text.size() + text.size() / 300);
    qsizetype line = 0;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = text.indexOf("\r\n", start) + 2;
        withEmpty.append(text.constData() + start, end - start);
        if (++line % 10 == 0)
            withEmpty.append("\r\n");
        start = end;
    }
    return withEmpty;
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Microseconds per position text with the caret at `caret`.
double positionTextMicroseconds(ScintillaTextBox& box, qsizetype caret, int count) {
    box.setSelStart(caret);
    QString text;
    const double ms = millisecondsOf([&] {
        for (int i = 0; i < count; ++i)
            text = cursorPositionText(cursorPosition(box, box.selStart()), nullptr);
    });
    if (text.isEmpty())
        std::printf("warning: no position text\n");
    return ms * 1000 / count;
}

void measure(const char* title, const QByteArray& document) {
    ScintillaTextBox box;
    box.resize(800, 600);
    box.show();
    box.setUtf8(document);
    QCoreApplication::processEvents();
    const qsizetype length = box.length();
    const int lines = box.lineCount();
    std::printf("%s: %lld bytes, %d lines\n", title, static_cast<long long>(document.size()),
                lines);

    constexpr int Calls = 20000;
    const qsizetype lastLineStart = box.lineIndex(lines - 2);
    std::printf("  position text      caret near the start %7.2f us   at the end %7.2f us\n",
                positionTextMicroseconds(box, 5, Calls),
                positionTextMicroseconds(box, lastLineStart + 5, Calls));

    long long anchorCount = 0;
    const double anchor =
        millisecondsOf([&] { anchorCount = std::count(document.cbegin(), document.cend(), '\n'); });
    box.setSelStart(length / 2);
    GoToFigures paragraphs;
    const double figures =
        millisecondsOf([&] { paragraphs = goToFigures(box, GoToKind::Paragraph); });
    const double lineMove = millisecondsOf([&] { goTo(box, GoToKind::Line, u"999999"); });
    const double paragraphMove = millisecondsOf([&] { goTo(box, GoToKind::Paragraph, u"-1"); });
    std::printf(
        "  Go To              paragraph figures %8.1f ms (%lld of %lld)   line move %6.3f ms"
        "   paragraph move %8.1f ms\n",
        figures, static_cast<long long>(paragraphs.current),
        static_cast<long long>(paragraphs.total), lineMove, paragraphMove);
    std::printf("  anchor             line feeds counted in memory %8.1f ms (%lld)\n", anchor,
                anchorCount);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const QByteArray document = generateDocument(megabytes * 1024 * 1024);
    measure("ScintillaTextBox", document);
    // A hundred times smaller: what the position text costs apart from the text's length.
    measure("ScintillaTextBox, 1/100 of the size", document.left(document.size() / 100));
    return 0;
}
