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
    PrinterSink(QPrinter& printer, const PrintFonts& fonts) : printer_(printer), fonts_(fonts) {}
    bool begin() override { return printer_.isValid() && painter_.begin(&printer_); }
    bool newPage() override { return printer_.newPage(); }
    void drawPage(const PageLayout& page) override {
        drawPrintPage(painter_, page, fonts_, pixelsPerTwip(printer_));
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
    const PrintFonts& fonts_;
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
    PdfFileSink(const QPrinter& printer, const PrintFonts& fonts)
        : printer_(printer), fonts_(fonts), file_(printer.outputFileName()), output_(file_) {}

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
        drawPrintPage(painter_, page, fonts_, pixelsPerTwip(*writer_));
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
    const PrintFonts& fonts_;
    QSaveFile file_;
    CheckedOutput output_;
    std::optional<QPdfWriter> writer_;
    QPainter painter_;
};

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

PrintJobResult printText(QPrinter& printer, const PrintSource& source, const PrintOptions& options,
                         Progress* progress, const QDateTime& now) {
    // The job's name in the printer's queue and the PDF file's title.
    const QString& path = source.document.filePath;
    printer.setDocName(path.isEmpty() ? source.document.caption
                                      : path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    printer.setCreator(QStringLiteral("Zentrel Editor 3"));
    PrinterPageModel model(printer, source, options, now);
    const PrintFonts& fonts = model.layout().fonts();
    PrintJobResult result;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // A PDF printer without a file is what is left when no printer is set up.
        result.failure.target = printer.outputFileName();
        result.failure.file = true;
        if (result.failure.target.isEmpty()) {
            result.run.status = PrintStatus::NotStarted;
            return result;
        }
        PdfFileSink sink(printer, fonts);
        result.run = printPages(model.layout(), sink, progress);
        result.failure.errorNumber = sink.errorNumber();
    } else {
        result.failure.target = printer.printerName();
        PrinterSink sink(printer, fonts);
        result.run = printPages(model.layout(), sink, progress);
    }
    result.failure.status = result.run.status;
    return result;
}

} // namespace zentrel
