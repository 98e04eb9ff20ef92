// One print job: the pages of a layout sent to a surface (a printer, a PDF file) with the
// progress in the status bar and Esc to cancel, and the messages for a job that failed.
//   PrintRun run = printPages(layout, sink, progress);
//   if (run.status == PrintStatus::NotStarted || run.status == PrintStatus::NotFinished)
//       prompts.messageBox(printFailureMessage(failure, strings), style::Critical);
#pragma once

#include <QString>

namespace zentrel {

class LanguageStrings;
class PrintLayout;
class Progress;
struct PageLayout;

// Where the pages go. The widgets layer paints them on a QPrinter or into a PDF file.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Starts the job; false when it can't (no printer, a file that can't be written).
    virtual bool begin() = 0;
    // Moves on to a fresh page before every page after the first; false when that failed.
    virtual bool newPage() = 0;
    virtual void drawPage(const PageLayout& page) = 0;
    // Ends the job; false when it did not finish, so the pages are not all out.
    virtual bool finish() = 0;
    // Drops the job the user cancelled; nothing of it is kept.
    virtual void abort() = 0;
};

enum class PrintStatus { Printed, Cancelled, NotStarted, NotFinished };

struct PrintRun {
    PrintStatus status = PrintStatus::Printed;
    int pages = 0; // pages drawn
};

// Sends every page of `layout` to `sink`, showing the share of the text laid out so far in
// whole per cent when it changes, and asking after each page whether Esc was pressed. The
// progress text is cleared on the way out, so a message about the outcome comes after it.
PrintRun printPages(PrintLayout& layout, PageSink& sink, Progress* progress);

struct PrintFailure {
    PrintStatus status = PrintStatus::NotStarted; // NotStarted or NotFinished
    QString target;      // the printer's name or the PDF file's path; empty: no printer at all
    bool file = false;   // the target is a file: on failure an earlier file is kept as it was
    int errorNumber = 0; // the error's number when one is known, else 0
};

QString printFailureMessage(const PrintFailure& failure, const LanguageStrings* strings);

} // namespace zentrel
