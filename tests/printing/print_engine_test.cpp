// The print engine on a QPrinter set to PDF, read back with pdftotext: margins, the header's
// codes on page 2, line numbers across pages, a Mac file's lines; the preview's drawing of
// the same pages at both zooms; and the jobs that fail to start or to finish, or are
// cancelled, leaving an earlier file as it was.
#include "base/error_text.h"
#include "printing/ui/page_painter.h"
#include "printing/ui/print_engine.h"
#include "support/scripted_progress.h"
#include "support/test_env.h"

#include <QDir>
#include <QPaintEngine>
#include <QPrinter>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <map>

using namespace zentrel;

namespace {

// Holds a word read from a PDF and also, in the preview test, a text drawn on the recording
// device. In the second use y is the baseline instead of the box's top and right stays 0, so the
// two kinds can be compared by x and by line, but not by y or right.
struct PdfWord {
    QString text;
    double x = 0, y = 0; // xMin and yMin, in points from the page's top left corner
    double right = 0;    // xMax
};
using PdfPage = std::vector<PdfWord>;

// The words of every page of a PDF file, in the order pdftotext reads them.
std::vector<PdfPage> pdfWords(const QString& path) {
    // The macro must be defined as a string by the build; an empty one means the tool was not
    // found. The test then fails with that reason instead of being skipped.
    const QString tool = QStringLiteral(ZENTREL_PDFTOTEXT);
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: tools/setup.sh installs poppler-utils";
        return {};
    }
    QProcess process;
    // With -bbox pdftotext writes XHTML, one page element per page with a word element and its box
    // for each word; the last "-" sends it to standard output, which is read below.
    process.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A tool that never starts, runs longer than a minute or returns an error ends here. The empty
    // result then stops the callers at their check of the page count, before they index into the
    // pages.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // Added even when no word follows, so a blank page still counts and the index stays
            // page number minus one.
            pages.emplace_back();
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            PdfWord w;
            w.x = xml.attributes().value(QLatin1String("xMin")).toDouble();
            w.y = xml.attributes().value(QLatin1String("yMin")).toDouble();
            w.right = xml.attributes().value(QLatin1String("xMax")).toDouble();
            // Read last, since readElementText moves the reader on to the end tag, where the start
            // tag's attributes are no longer available.
            w.text = xml.readElementText();
            pages.back().push_back(w);
        }
    }
    // A document that is cut short also ends the loop above; only this check tells it from one
    // read to its end.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

// The page's words grouped in lines from the top, each line's words from the left.
std::vector<PdfPage> pdfLines(PdfPage page) {
    // The page was taken by value, so the caller's order is kept. Tops that differ by half a point
    // or less count as one line and are ordered by x: words at y 90.0 and 90.3 go left to right,
    // while one at 101.6 comes after both.
    std::sort(page.begin(), page.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.y - b.y) > 0.5 ? a.y < b.y : a.x < b.x;
    });
    std::vector<PdfPage> lines;
    for (const PdfWord& w : page) {
        // Compared with the first word of the line, not with the last one added, so small
        // differences can't add up and pull the next line in.
        if (lines.empty() || std::abs(lines.back().front().y - w.y) > 0.5)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    return lines;
}

// Puts one space between words whatever the gap on the page, so tabs and runs of spaces don't show
// in a comparison; positions have to be checked apart from this.
QString joined(const PdfPage& line) {
    QStringList words;
    for (const PdfWord& w : line)
        words << w.text;
    return words.join(QLatin1Char(' '));
}

// The A4 size is what the expected positions rest on: the page is 595 points wide, so a half inch
// right margin stands at 595 − 36 = 559.
void pdfPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Margins are in inches, and the PDF's positions in points: 0.5 becomes the 36 and 1 the 72 that
// the tests look for.
PrintOptions halfInchOptions() {
    PrintOptions o;
    o.marginLeft = o.marginRight = 0.5;
    o.marginTop = o.marginBottom = 1;
    return o;
}

// Without a path the source stands for a document that was not saved, which has only its caption.
// The font has a fixed width, so how much of a line fits depends on its number of characters and
// not on which ones they are.
PrintSource source(const QString& text, const QString& path = {}) {
    PrintSource s;
    s.text = text;
    s.font = TextFont{QStringLiteral("DejaVu Sans Mono"), 10, false, false};
    s.document.filePath = path;
    s.document.caption = QStringLiteral("Document:1");
    return s;
}

// Numbers run from 1 to count, and the last line has no break after it, so the last printed line
// is the one numbered count and no empty line follows it.
QString numberedLines(int count, const QString& line) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << line.arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// A paint device that keeps what is drawn on it as text at positions, as the preview's
// window would show it, at the screen's 96 dots per inch.
class RecordingEngine : public QPaintEngine {
public:
    struct Text {
        QString text;
        QPointF baseline;
    };
    // With all features claimed, QPainter hands its calls on instead of emulating some of them,
    // for example by turning text into paths, which this engine would drop.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Pens, fonts and transforms are ignored. Positions are kept as they are handed over, so a
    // transform set on the painter would not show in them.
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    // Adds the lines in the call, not one per call. Lines with whole-number coordinates are
    // counted too, as the base class converts them and calls this overload.
    void drawLines(const QLineF*, int count) override { lines += count; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.push_back(Text{item.text(), p});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Text> texts;
    int lines = 0;
};

// The engine is a member, so it lives as long as the device and can be read after the painter has
// ended. It is mutable because paintEngine() is const but has to return a pointer the painter can
// change things through.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            // Larger than an A4 page at full zoom, which is about 794 by 1123 pixels at 96 dots
            // per inch.
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            // Pixels to millimetres, 4000 × 25.4 / 96, with both factors taken ten times to stay
            // in whole numbers: 1058. Size and resolution then agree.
            return 4000 * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // Has to match the 96 in the preview test's scale; logical and physical resolution are
            // the same, so neither adds a scaling of its own.
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt wants this ratio as a whole number, multiplied by its fixed scale; for a ratio of
            // 1 that is the scale itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }
};

// Lowers this process's file size limit for one scope; writes past it then fail (EFBIG), as
// on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal's default action ends the process. Ignored, it lets the write return EFBIG,
        // so the code under test sees an ordinary error. This comes before the limit is lowered,
        // so no write can meet the limit with the default action still set.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit changes. An unprivileged process can't raise a hard limit again, so
        // lowering that one would make the destructor's restore fail.
        lowered.rlim_cur = bytes;
        ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the steps in reverse: the limit goes back up while the signal is still ignored, and
    // only then does the old handler return.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    // Read by the test after construction, because gtest's ASSERT macros return from the function
    // and can't be used in a constructor.
    bool ok = false;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Hidden files are listed as well, so a temporary file left behind under a name with a leading dot
// would show up in the comparison.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

constexpr double Tolerance = 0.6; // points

} // namespace

TEST(PrintEngine, MarginsAndTheHeaderOnPageTwo) {
    const QString folder = test::caseDir() + QStringLiteral("/Docs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString documentPath = folder + QStringLiteral("/Note.TXT");
    const QString pdf = test::caseDir() + QStringLiteral("/out.pdf");
    PrintOptions options = halfInchOptions();
    // Entry 0 is the part that stands at the left margin, which the x check on page 2 relies on.
    options.header[0] = QStringLiteral("Page &p of &F");
    // A long first line shows the right margin too.
    QString text = QStringLiteral("wrapped ").repeated(30) + QStringLiteral("\r\n") +
                   numberedLines(70, QStringLiteral("line %1"));

    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, pdf);
    const PrintJobResult result = printText(printer, source(text, documentPath), options, nullptr);
    ASSERT_EQ(result.run.status, PrintStatus::Printed);
    EXPECT_EQ(result.run.pages, 2);

    const std::vector<PdfPage> pages = pdfWords(pdf);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<PdfPage> page1 = pdfLines(pages[0]);
    const std::vector<PdfPage> page2 = pdfLines(pages[1]);
    EXPECT_EQ(joined(page1.front()), QStringLiteral("Page 1 of ") + documentPath);
    EXPECT_EQ(joined(page2.front()), QStringLiteral("Page 2 of ") + documentPath);
    // The header stands on the left margin and ends above the top margin.
    EXPECT_NEAR(page2.front().front().x, 36, Tolerance);
    // 72 points is the top margin of one inch; y is the top of the word's box.
    EXPECT_LT(page2.front().front().y, 72);
    // The text begins half an inch from the left edge, a quarter inch below the top margin.
    const PdfWord& first = page1[1].front();
    EXPECT_EQ(first.text, QStringLiteral("wrapped"));
    EXPECT_NEAR(first.x, 36, Tolerance);
    // 72 points of margin and 18 for the quarter inch. The allowance is wider than for x because
    // the top of a word's box depends on the font's ascent, not only on where the line was placed.
    EXPECT_NEAR(first.y, 90, 1.5);
    EXPECT_NEAR(page2[1].front().x, 36, Tolerance);
    // The long line wrapped inside the right margin (595 − 36 points).
    EXPECT_EQ(page1[2].front().text, QStringLiteral("wrapped"));
    for (const PdfPage& line : page1)
        for (const PdfWord& w : line)
            EXPECT_LT(w.right, 595 - 36 + Tolerance) << w.text.toStdString();
    // Page 2 goes on where page 1 ended, up to the last line.
    const int lastOnPage1 = page1.back().back().text.toInt();
    EXPECT_EQ(joined(page2[1]), QStringLiteral("line %1").arg(lastOnPage1 + 1));
    EXPECT_EQ(joined(page2.back()), QStringLiteral("line 70"));
}

TEST(PrintEngine, LineNumbersGoOnOnPageTwo) {
    const QString pdf = test::caseDir() + QStringLiteral("/numbers.pdf");
    PrintOptions options = halfInchOptions();
    options.lineNumbers = 1;
    // The first line wraps once; its continuation is a printed line with its own number.
    const QString text = QStringLiteral("long ").repeated(20) + QStringLiteral("\r\n") +
                         numberedLines(79, QStringLiteral("x%1"));
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, pdf);
    ASSERT_EQ(printText(printer, source(text), options, nullptr).run.status, PrintStatus::Printed);

    const std::vector<PdfPage> pages = pdfWords(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // Declared outside the page loop, so the numbers have to run on over the page break; a count
    // that began again on page 2 would fail at its first line.
    int expected = 1;
    for (const PdfPage& page : pages) {
        for (const PdfPage& line : pdfLines(page)) {
            SCOPED_TRACE(joined(line).toStdString());
            // The number left of the text's inch, the text an inch further in.
            ASSERT_GE(line.size(), 2u);
            EXPECT_EQ(line[0].text.toInt(), expected);
            EXPECT_LT(line[0].x, 36 + 36);
            EXPECT_NEAR(line[1].x, 36 + 72, Tolerance);
            if (expected >= 3) {
                EXPECT_EQ(line[1].text, QStringLiteral("x%1").arg(expected - 2));
            }
            ++expected;
        }
    }
    // The counter stands one past the last line seen: 2 lines from the long one and 79 short ones
    // make 81.
    EXPECT_EQ(expected - 1, 81);
    EXPECT_EQ(pdfLines(pages[0])[1][1].text, QStringLiteral("long")); // the continuation
}

TEST(PrintEngine, AMacFilePrintsItsLines) {
    const QString pdf = test::caseDir() + QStringLiteral("/mac.pdf");
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        PrintOptions options = halfInchOptions();
        // The same text is printed with and without wrapping, so a lone carriage return has to end
        // a line in both ways of laying out.
        options.wrapLines = wrap ? 1 : 0;
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, pdf);
        const QString longLine = QStringLiteral("far ").repeated(40);
        ASSERT_EQ(
            printText(printer,
                      source(QStringLiteral("one\rtwo\r") + longLine + QStringLiteral("\rthree")),
                      options, nullptr)
                .run.status,
            PrintStatus::Printed);
        const std::vector<PdfPage> pages = pdfWords(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<PdfPage> lines = pdfLines(pages[0]);
        // The long line has 160 characters and takes two printed lines when wrapped, which with
        // "one", "two" and "three" makes 5; unwrapped it stays one line, which makes 4.
        ASSERT_EQ(lines.size(), wrap ? 5u : 4u);
        EXPECT_EQ(joined(lines[0]), QStringLiteral("one"));
        EXPECT_EQ(joined(lines[1]), QStringLiteral("two"));
        EXPECT_EQ(joined(lines.back()), QStringLiteral("three"));
        for (const PdfPage& line : lines)
            EXPECT_NEAR(line.front().x, 36, Tolerance);
    }
}

TEST(PrintEngine, ThePreviewDrawsThePrintedPagesAtBothZooms) {
    const QString pdf = test::caseDir() + QStringLiteral("/preview.pdf");
    PrintOptions options = halfInchOptions();
    options.lineNumbers = 1;
    options.header[2] = QStringLiteral("&p");
    options.footer[0] = QStringLiteral("&f");
    options.headerLine = 1;
    options.footerLine = 1;
    QString text;
    // Mixes what can move a word: tabs, lines of 0 to 30 extra words, some of which wrap, and
    // different breaks. By i % 3 the break is CR LF for 0, two LFs and so an empty line for 1, and
    // a single LF for 2.
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("w%1\tcol\tcol2 ").arg(i) +
                QStringLiteral("wide ").repeated(i % 7 * 5) +
                QStringLiteral("\r\n\n\r").mid(i % 3, 2 - (i % 3 == 2));
    const PrintSource printed = source(text, test::caseDir() + QStringLiteral("/Plan.txt"));

    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, pdf);
    ASSERT_EQ(printText(printer, printed, options, nullptr).run.status, PrintStatus::Printed);
    const std::vector<PdfPage> pages = pdfWords(pdf);
    ASSERT_GT(pages.size(), 3u);

    // The preview lays the text out for the same printer and draws each page scaled.
    PrinterPageModel model(printer, printed, options, QDateTime::currentDateTime());
    // The measurer answers in 1/1440 inch, the layout's unit; dividing by 20 gives points, 1/72
    // inch.
    const double spaceWidth =
        DeviceTextMeasurer(printer).width(QStringLiteral(" "), printed.font) / 20;
    for (const int divisor : {2, 1}) {
        SCOPED_TRACE(divisor);
        // Pixels per layout unit: divisor 2 is the half-size page and 1 the full-size one.
        const double scale = 96.0 / 1440 / divisor;
        for (int n = 1; n <= int(pages.size()); ++n) {
            SCOPED_TRACE(n);
            const std::optional<PageLayout> page = model.layout().page(n);
            ASSERT_TRUE(page);
            RecordingDevice device;
            {
                // The painter ends with this inner scope, before the recorded calls are read and
                // before the device is destroyed.
                QPainter painter(&device);
                drawPrintPage(painter, *page, model.layout().fonts(), scale);
            }
            EXPECT_EQ(device.engine.lines, 2); // the header and footer lines
            // The same words on the same lines, at the same places scaled.
            // A line number is drawn with a space in front; pdftotext's word begins after it.
            PdfPage drawn;
            for (const RecordingEngine::Text& t : device.engine.texts) {
                const double space = t.text.startsWith(QLatin1Char(' ')) ? spaceWidth : 0;
                // Turns pixels back into points: at full size 48 pixels / (96 / 1440) is 720
                // units, and 720 / 20 is 36 points, the left margin. At half size the same place
                // is 24 pixels and gives 36 again.
                drawn.push_back(PdfWord{t.text.trimmed(), t.baseline.x() / scale / 20 + space,
                                        t.baseline.y() / scale / 20, 0});
            }
            // The baseline serves only to group the drawn texts into lines here; below, the words
            // are compared by x.
            const std::vector<PdfPage> drawnLines = pdfLines(drawn);
            const std::vector<PdfPage> printedLines = pdfLines(pages[size_t(n - 1)]);
            ASSERT_EQ(drawnLines.size(), printedLines.size());
            for (size_t l = 0; l < drawnLines.size(); ++l) {
                ASSERT_EQ(joined(drawnLines[l]), joined(printedLines[l]));
                for (size_t w = 0; w < drawnLines[l].size(); ++w)
                    EXPECT_NEAR(drawnLines[l][w].x, printedLines[l][w].x, Tolerance);
            }
        }
        // The page after the last gives no value, so the preview has no more pages than the PDF.
        EXPECT_FALSE(model.layout().page(int(pages.size()) + 1));
    }
}

TEST(PrintEngine, FailuresAreReportedAndAnEarlierFileIsKept) {
    const QString folder = test::caseDir() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/Report.pdf");
    // Long enough to outgrow the file size limit below and to leave pages unprinted when the job
    // is cancelled after the first.
    const PrintSource big = source(numberedLines(6000, QStringLiteral("line %1 of the report")));
    const PrintOptions options = halfInchOptions();
    // Writes the same file that pdf names. Each case that needs an earlier file calls it again, so
    // none depends on what the case before it left there.
    auto writeEarlier = [&] {
        return test::writeCaseFile(QStringLiteral("out/Report.pdf"), "old");
    };

    {
        SCOPED_TRACE("a folder that does not exist");
        QPrinter printer(QPrinter::HighResolution);
        const QString missing = folder + QStringLiteral("/none/Report.pdf");
        pdfPrinter(printer, missing);
        const PrintJobResult r = printText(printer, big, options, nullptr);
        EXPECT_EQ(r.run.status, PrintStatus::NotStarted);
        EXPECT_TRUE(r.failed());
        EXPECT_EQ(r.failure.target, missing);
        EXPECT_NE(r.failure.errorNumber, 0);
        EXPECT_TRUE(printFailureMessage(r.failure, nullptr)
                        .startsWith(QStringLiteral("Can't print to ") + missing));
    }
    {
        SCOPED_TRACE("no printer: a PDF printer without a file");
        QPrinter printer(QPrinter::HighResolution);
        // The output file name is left empty, and that is what selects the "No printer" message.
        printer.setOutputFormat(QPrinter::PdfFormat);
        const PrintJobResult r = printText(printer, big, options, nullptr);
        EXPECT_EQ(r.run.status, PrintStatus::NotStarted);
        EXPECT_TRUE(
            printFailureMessage(r.failure, nullptr).startsWith(QStringLiteral("No printer")));
    }
    {
        SCOPED_TRACE("the disk fills up");
        writeEarlier();
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, pdf);
        // Declared outside the scope of the limit, so the result is checked and the files are read
        // after the limit has been lifted.
        PrintJobResult r;
        {
            FileSizeLimit limit(20000);
            ASSERT_TRUE(limit.ok);
            r = printText(printer, big, options, nullptr);
        }
        EXPECT_EQ(r.run.status, PrintStatus::NotFinished);
        EXPECT_EQ(r.failure.errorNumber, error::FileTooLarge);
        EXPECT_TRUE(r.failure.file);
        EXPECT_EQ(test::readFileBytes(pdf), QByteArray("old"));
        // The partly written output must be gone too, not just kept apart from the earlier file.
        EXPECT_EQ(folderEntries(folder), QStringList({"Report.pdf"}));
        EXPECT_TRUE(
            printFailureMessage(r.failure, nullptr).contains(QStringLiteral("File too large.")));
    }
    {
        SCOPED_TRACE("Esc after the first page");
        writeEarlier();
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, pdf);
        test::ScriptedProgress progress;
        // The number of times the progress answers no before it says to cancel; 0 cancels at the
        // first question, which comes after page 1.
        progress.cancelAfter = 0;
        const PrintJobResult r = printText(printer, big, options, &progress);
        EXPECT_EQ(r.run.status, PrintStatus::Cancelled);
        // Cancelling is the user's choice and not a failure, so a caller that tests failed() has
        // nothing to report.
        EXPECT_FALSE(r.failed());
        EXPECT_EQ(r.run.pages, 1);
        EXPECT_EQ(test::readFileBytes(pdf), QByteArray("old"));
        EXPECT_EQ(folderEntries(folder), QStringList({"Report.pdf"}));
        EXPECT_EQ(progress.cleared, 1);
    }
    {
        SCOPED_TRACE("a finished job replaces the earlier file");
        writeEarlier();
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, pdf);
        const PrintJobResult r = printText(printer, big, options, nullptr);
        EXPECT_EQ(r.run.status, PrintStatus::Printed);
        EXPECT_TRUE(test::readFileBytes(pdf).startsWith("%PDF"));
        EXPECT_EQ(folderEntries(folder), QStringList({"Report.pdf"}));
        const std::vector<PdfPage> pages = pdfWords(pdf);
        EXPECT_EQ(int(pages.size()), r.run.pages);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(joined(pdfLines(pages.back()).back()), QStringLiteral("line 6000 of the report"));
    }
}
