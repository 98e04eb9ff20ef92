// The print job's surfaces: a system printer and a PDF file.
#include "printing/ui/print_engine.h"

#include "base/error_text.h"
#include "printing/ui/page_painter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>
#include <optional>

namespace zentrel {

namespace {

double pixelsPerTwip(const QPaintDevice& device) {
    return device.logicalDpiX() / TwipsPerInch;
}

class PrinterSink : public PageSink {
public:
    explicit PrinterSink(QPrinter& printer) : printer_(printer) {}
    void setFonts(const PrintFonts& fonts) { fonts_ = &fonts; }
    bool begin() override { return printer_.isValid() && painter_.begin(&printer_); }
    bool newPage() override { return printer_.newPage(); }
    void drawPage(const PageLayout& page) override {
        drawPrintPage(painter_, page, *fonts_, pixelsPerTwip(printer_));
    }
    bool finish() override {
        // The driver takes the job when the painter ends; an error state means it did not.
        return painter_.end() && printer_.printerState() != QPrinter::Error;
    }
    void abort() override {
        printer_.abort();
        if (painter_.isActive())
            painter_.end();
    }

private:
    QPrinter& printer_;
    const PrintFonts* fonts_ = nullptr;
    QPainter painter_;
};

// Passes the PDF writer's bytes to the save file and keeps the error of the first write that
// failed, while errno still tells why: the writer itself does not look at its writes.
class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QSaveFile& file) : file_(file) { open(QIODevice::WriteOnly); }
    int errorNumber() const { return errorNumber_; }
    void noteError() {
        if (errorNumber_ == 0)
            errorNumber_ = errorNumberFromFileError(file_.error(), errno);
        if (errorNumber_ == 0)
            errorNumber_ = error::DiskFull;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (errorNumber_ != 0)
            return -1;
        errno = 0;
        if (file_.write(data, size) != size) {
            noteError();
            return -1;
        }
        return size;
    }

private:
    QSaveFile& file_;
    int errorNumber_ = 0;
};

// Writes into a save file, so the PDF replaces its earlier namesake only when it is whole.
class PdfFileSink : public PageSink {
public:
    explicit PdfFileSink(const QPrinter& printer)
        : printer_(printer), file_(printer.outputFileName()), output_(file_) {}
    void setFonts(const PrintFonts& fonts) { fonts_ = &fonts; }

    bool begin() override {
        errno = 0;
        if (!file_.open(QIODevice::WriteOnly)) {
            output_.noteError();
            return false;
        }
        writer_.emplace(&output_);
        writer_->setResolution(printer_.resolution());
        const QPageLayout page = printer_.pageLayout();
        writer_->setPageLayout(
            QPageLayout(page.pageSize(), page.orientation(), QMarginsF(0, 0, 0, 0)));
        writer_->setTitle(printer_.docName());
        writer_->setCreator(printer_.creator());
        return painter_.begin(&*writer_);
    }
    bool newPage() override { return writer_->newPage() && output_.errorNumber() == 0; }
    void drawPage(const PageLayout& page) override {
        drawPrintPage(painter_, page, *fonts_, pixelsPerTwip(*writer_));
    }
    bool finish() override {
        const bool ended = painter_.end();
        errno = 0;
        // A flush that fails inside commit() would not stop the rename: flush first and look.
        if (ended && output_.errorNumber() == 0 && !file_.flush())
            output_.noteError();
        if (!ended || output_.errorNumber() != 0) {
            file_.cancelWriting();
            return false;
        }
        errno = 0;
        if (!file_.commit()) {
            output_.noteError();
            return false;
        }
        return true;
    }
    void abort() override {
        if (painter_.isActive())
            painter_.end();
        file_.cancelWriting();
    }
    int errorNumber() const { return output_.errorNumber(); }

private:
    const QPrinter& printer_;
    const PrintFonts* fonts_ = nullptr;
    QSaveFile file_;
    CheckedOutput output_;
    std::optional<QPdfWriter> writer_;
    QPainter painter_;
};

// One document of several going into one job: the job begins with the first and ends with
// the last; every later document begins on a fresh page.
class ContinuedSink : public PageSink {
public:
    ContinuedSink(PageSink& job, bool first, bool last) : job_(job), first_(first), last_(last) {}
    bool begin() override { return first_ ? job_.begin() : job_.newPage(); }
    bool newPage() override { return job_.newPage(); }
    void drawPage(const PageLayout& page) override { job_.drawPage(page); }
    bool finish() override { return last_ ? job_.finish() : true; }
    void abort() override { job_.abort(); }

private:
    PageSink& job_;
    bool first_, last_;
};

void nameJob(QPrinter& printer, const PrintSource& source) {
    // The job's name in the printer's queue and the PDF file's title.
    const QString& path = source.document.filePath;
    printer.setDocName(path.isEmpty() ? source.document.caption
                                      : path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    printer.setCreator(QStringLiteral("Zentrel Editor 3"));
}

} // namespace

QPrinter& preparePrinter(QPrinter& printer) {
    printer.setFullPage(true);
    return printer;
}

QSizeF paperTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Inch).size() * TwipsPerInch;
}

PrinterPageModel::PrinterPageModel(QPrinter& printer, const PrintSource& source,
                                   const PrintOptions& options, const QDateTime& now)
    : measurer_(preparePrinter(printer)),
      layout_(source.text, options, printFonts(source.font, options.headerFont),
              pageGeometry(options, paperTwips(printer)), measurer_,
              PrintFieldValues{source.document, now, 1, source.text.size()}) {}

PrintJobResult printTexts(QPrinter& printer, const QList<PrintSource>& sources,
                          const PrintOptions& options, Progress* progress, const QDateTime& now) {
    PrintJobResult result;
    if (sources.isEmpty())
        return result;
    nameJob(printer, sources.front());
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // A PDF printer without a file is what is left when no printer is set up.
        result.failure.target = printer.outputFileName();
        result.failure.file = true;
        if (result.failure.target.isEmpty()) {
            result.run.status = PrintStatus::NotStarted;
            result.failure.status = result.run.status;
            return result;
        }
        // Every document goes into the one file: jobs of their own would each replace it.
        PdfFileSink file(printer);
        for (qsizetype i = 0; i < sources.size(); ++i) {
            PrinterPageModel model(printer, sources.at(i), options, now);
            file.setFonts(model.layout().fonts());
            ContinuedSink part(file, i == 0, i == sources.size() - 1);
            PrintRun run = printPages(model.layout(), part, progress);
            if (i > 0 && run.status == PrintStatus::NotStarted) {
                // The file was begun with the documents before: it is dropped whole.
                file.abort();
                run.status = PrintStatus::NotFinished;
            }
            result.run.pages += run.pages;
            result.run.status = run.status;
            if (run.status != PrintStatus::Printed)
                break;
        }
        result.failure.errorNumber = file.errorNumber();
    } else {
        // One job per document, as each shows in the printer's queue.
        result.failure.target = printer.printerName();
        for (const PrintSource& source : sources) {
            nameJob(printer, source);
            PrinterPageModel model(printer, source, options, now);
            PrinterSink job(printer);
            job.setFonts(model.layout().fonts());
            const PrintRun run = printPages(model.layout(), job, progress);
            result.run.pages += run.pages;
            result.run.status = run.status;
            if (run.status != PrintStatus::Printed)
                break;
        }
    }
    result.failure.status = result.run.status;
    return result;
}

PrintJobResult printText(QPrinter& printer, const PrintSource& source, const PrintOptions& options,
                         Progress* progress, const QDateTime& now) {
    return printTexts(printer, {source}, options, progress, now);
}

} // namespace zentrel
