// Running a print job over a page sink, and its failure messages.
#include "printing/print_job.h"

#include "base/error_text.h"
#include "base/progress.h"
#include "base/text_catalogue.h"
#include "printing/page_layout.h"

namespace zentrel {

// Takes a sink through begin, a drawPage for each page with newPage between pages, and finish,
// laying out each page only when its turn comes. A failed newPage or a cancel ends in abort
// instead of finish; a failed begin calls neither. The failure text is built separately, from the
// facts the caller hands over.
PrintRun printPages(PrintLayout& layout, PageSink& sink, Progress* progress) {
    ProgressWatch watch(progress);
    PercentSteps steps(progress, layout.text().size());
    PrintRun run;
    steps.at(0);
    if (!sink.begin()) {
        run.status = PrintStatus::NotStarted;
        return run;
    }
    for (int number = 1;; ++number) {
        const std::optional<PageLayout> page = layout.page(number);
        if (!page)
            break;
        if (number > 1 && !sink.newPage()) {
            sink.abort();
            run.status = PrintStatus::NotFinished;
            return run;
        }
        sink.drawPage(*page);
        ++run.pages;
        steps.at(page->next ? page->next->offset : layout.text().size());
        // The page is drawn and counted before this check, so a cancel during page 2 reports two
        // pages, and one during the last page still aborts the job.
        if (progress && progress->cancelRequested()) {
            sink.abort();
            run.status = PrintStatus::Cancelled;
            return run;
        }
    }
    if (!sink.finish())
        run.status = PrintStatus::NotFinished;
    return run;
}

QString printFailureMessage(const PrintFailure& f, const LanguageStrings* strings) {
    QString message;
    // An empty target decides the message first, whatever the status says.
    if (f.target.isEmpty())
        message = uiText(strings, text::PrintNoPrinter);
    else if (f.status == PrintStatus::NotStarted)
        message = uiText(strings, text::PrintCantStart) + f.target + QLatin1Char('.');
    else
        message =
            uiText(strings, text::PrintNotFinishedStart) + f.target +
            uiText(strings, f.file ? text::PrintFileNotWritten : text::PrintPagesMayBeMissing);
    return f.errorNumber != 0 ? message + errorText(f.errorNumber, strings) : message;
}

} // namespace zentrel
