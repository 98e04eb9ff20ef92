// Printing 5 MB of text lines (wrapping and line numbers on) to a PDF file, next to the bare
// work in the same run: every word measured with the printer's font metrics and drawn with a
// QPainter into a PDF writer, one word per call, with no page model. The page layout alone
// and the whole print job are timed. Medians of 3 runs; arguments: [megabytes] [runs].
#include "printing/ui/page_painter.h"
#include "printing/ui/print_engine.h"
#include "support/command_timing.h"
#include "support/generated_text.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace zentrel;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype size = qsizetype((argc > 1 ? QByteArray(argv[1]).toDouble() : 5) * 1000000);
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 3;

    static const char* const words[] = {
        "lorem", "ipsum",   "dolor", "sit", "amet",   "editor", "text",   "print",
        "page",  "zentrel", "a",     "of",  "header", "footer", "margin", "wrapped\tcolumn"};
    const QString text = QString::fromUtf8(bench::wordLines(size, words, "\r\n", 2024, 20, 140));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    PrintSource source;
    source.text = text;
    source.font = TextFont{QStringLiteral("DejaVu Sans Mono"), 10, false, false};
    source.document.caption = QStringLiteral("Document:1");
    PrintOptions options;
    options.lineNumbers = 1;
    options.header[0] = QStringLiteral("Page &p of &F");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::printf("text: %.1f MB, %lld characters; medians of %d runs\n", text.toUtf8().size() / 1e6,
                static_cast<long long>(text.size()), runs);

    // The anchor: the words of the text, measured and drawn one by one on 60-line pages.
    const QStringList wordList =
        text.split(QRegularExpression(QStringLiteral("[\\s]+")), Qt::SkipEmptyParts);
    const double anchor = bench::medianSeconds(runs, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        QPainter painter(&writer);
        const QFont font = printFont(source.font);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &printer);
        double x = 0, y = metrics.ascent();
        int line = 0;
        for (const QString& word : wordList) {
            const double width = metrics.horizontalAdvance(word);
            if (x + width > 8000) {
                x = 0;
                y += metrics.lineSpacing();
                if (++line % 60 == 0) {
                    writer.newPage();
                    y = metrics.ascent();
                }
            }
            painter.drawText(QPointF(x, y), word);
            x += width + metrics.horizontalAdvance(QLatin1Char(' '));
        }
    });
    std::printf("anchor  measure and draw %lld words into a PDF writer:  %.3f s\n",
                static_cast<long long>(wordList.size()), anchor);

    int pages = 0;
    const double layout = bench::medianSeconds(runs, [&] {
        PrinterPageModel model(printer, source, options, QDateTime::currentDateTime());
        pages = 0;
        while (model.layout().page(pages + 1))
            ++pages;
    });
    std::printf("core    lay out every page:  %.3f s  %.2fx anchor  (%d pages)\n", layout,
                layout / anchor, pages);

    PrintJobResult result;
    const double job =
        bench::medianSeconds(runs, [&] { result = printText(printer, source, options, nullptr); });
    std::printf("engine  printText to a PDF file:  %.3f s  %.2fx anchor  (%d pages, %s, %.1f MB)\n",
                job, job / anchor, result.run.pages,
                result.run.status == PrintStatus::Printed ? "printed" : "FAILED",
                QFileInfo(pdf).size() / 1e6);
    return result.run.status == PrintStatus::Printed ? 0 : 1;
}
