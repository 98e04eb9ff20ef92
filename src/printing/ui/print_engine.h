// Printing one text on a QPrinter as the dialog set it up: a system printer, or a PDF file
// when the printer's output format is PDF. The same page model feeds the preview:
//   PrinterPageModel model(printer, source, options, QDateTime::currentDateTime());
//   drawPrintPage(painter, *model.layout().page(n), model.layout().fonts(), zoom * dpi / 1440);
//   PrintJobResult r = printText(printer, source, options, progress);
//   if (r.failed()) prompts.messageBox(printFailureMessage(r.failure, strings), ...);
#pragma once

#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/print_options.h"
#include "printing/print_sources.h"
#include "printing/ui/printer_text_measurer.h"

#include <QDateTime>
#include <QSizeF>

class QPrinter;

namespace zentrel {

class Progress;

// Pages are laid out and drawn from the paper's top left corner, margins included.
QPrinter& preparePrinter(QPrinter& printer);
QSizeF paperTwips(const QPrinter& printer);

// The layout of one text as `printer` prints it, measured with the printer's font metrics;
// the printer must outlive it. Making it prepares the printer (see preparePrinter).
class PrinterPageModel {
public:
    PrinterPageModel(QPrinter& printer, const PrintSource& source, const PrintOptions& options,
                     const QDateTime& now);
    PrintLayout& layout() { return layout_; }

private:
    DeviceTextMeasurer measurer_;
    PrintLayout layout_;
};

struct PrintJobResult {
    PrintRun run;
    PrintFailure failure; // set when run.status is NotStarted or NotFinished
    bool failed() const {
        return run.status == PrintStatus::NotStarted || run.status == PrintStatus::NotFinished;
    }
};

// One print job, named after the document (its file name, or its caption). A PDF file is
// written whole: it replaces an earlier file of its name only once every page is in it, and a
// failed or cancelled job leaves that file as it was.
PrintJobResult printText(QPrinter& printer, const PrintSource& source, const PrintOptions& options,
                         Progress* progress, const QDateTime& now = QDateTime::currentDateTime());

// Several texts one after another (Print with Shift: every open document). On a system
// printer each is a job of its own; into a PDF file they all go, each beginning on a new
// page, since jobs of their own would each replace the file. The run stops at the first job
// that fails or is cancelled; the result counts the pages of all.
PrintJobResult printTexts(QPrinter& printer, const QList<PrintSource>& sources,
                          const PrintOptions& options, Progress* progress,
                          const QDateTime& now = QDateTime::currentDateTime());

} // namespace zentrel
