// The print job over a page sink: pages in order, progress shown and cleared, Esc, a job that
// can't start or doesn't finish, and the messages for those.
#include "base/error_text.h"
#include "printing/fake_measurer.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "support/scripted_progress.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Logs each call before returning its flag, so a step that fails is in the log too, and what the
// job calls after it can be checked.
class LoggingSink : public PageSink {
public:
    bool begin() override {
        log << QStringLiteral("begin");
        return beginWorks;
    }
    bool newPage() override {
        log << QStringLiteral("newPage");
        return newPageWorks;
    }
    void drawPage(const PageLayout& page) override {
        log << QStringLiteral("draw %1").arg(page.number);
    }
    bool finish() override {
        log << QStringLiteral("finish");
        return finishWorks;
    }
    void abort() override { log << QStringLiteral("abort"); }

    QStringList log;
    bool beginWorks = true, newPageWorks = true, finishWorks = true;
};

// Three pages of two lines: "aa" "bb" | "cc" "dd" | "ee".
struct ThreePages {
    // The layout is built from the options and the measurer, and members are initialised in the
    // order they are declared, so it has to stay last.
    test::FixedWidthMeasurer measurer;
    PrintOptions options;
    PrintLayout layout;
    // The height adds up to 4000: two margins of 1440 and two gaps of 360 leave 400, room for
    // exactly two lines of 200. A third line goes to the next page.
    ThreePages()
        : layout(QStringLiteral("aa\r\nbb\r\ncc\r\ndd\r\nee"), options,
                 PrintFonts{TextFont{QStringLiteral("Mono"), 10, false, false},
                            TextFont{QStringLiteral("Mono"), 10, false, false}},
                 pageGeometry(options, QSizeF(5000, 1440 + 360 + 2 * 200 + 360 + 1440)), measurer,
                 PrintFieldValues{}) {}
};

} // namespace

// The text has five words of 2 characters and four breaks of 2, 18 in all. Page 1 ends after 8,
// and 800 / 18 is shown as 44; page 2 ends after 16, shown as 88. Both are rounded down, and the
// last page brings 100.
TEST(PrintJob, SendsEveryPageAndShowsProgress) {
    ThreePages pages;
    LoggingSink sink;
    test::ScriptedProgress progress;
    const PrintRun run = printPages(pages.layout, sink, &progress);
    EXPECT_EQ(run.status, PrintStatus::Printed);
    EXPECT_EQ(run.pages, 3);
    EXPECT_EQ(sink.log,
              QStringList({"begin", "draw 1", "newPage", "draw 2", "newPage", "draw 3", "finish"}));
    // The share of the text laid out after each page: 8 and 16 of 18 characters.
    EXPECT_EQ(progress.shown, std::vector<int>({0, 44, 88, 100}));
    EXPECT_EQ(progress.cleared, 1);
    EXPECT_FALSE(progress.watching);
    // Asked once after each page, the last one included, so a job can still be cancelled before it
    // is finished.
    EXPECT_EQ(progress.asked, 3);
}

TEST(PrintJob, EscAfterAPageDropsTheJob) {
    ThreePages pages;
    LoggingSink sink;
    test::ScriptedProgress progress;
    progress.cancelAfter = 1;
    const PrintRun run = printPages(pages.layout, sink, &progress);
    EXPECT_EQ(run.status, PrintStatus::Cancelled);
    // Asked after page 1 (no) and after page 2 (yes): page 3 is not drawn, nothing finished.
    EXPECT_EQ(sink.log, QStringList({"begin", "draw 1", "newPage", "draw 2", "abort"}));
    EXPECT_EQ(progress.cleared, 1);
}

TEST(PrintJob, FailuresAreNotTakenForAFinishedJob) {
    {
        ThreePages pages;
        LoggingSink sink;
        sink.beginWorks = false;
        test::ScriptedProgress progress;
        EXPECT_EQ(printPages(pages.layout, sink, &progress).status, PrintStatus::NotStarted);
        // A job that did not begin has nothing to undo, so neither abort nor finish follows.
        EXPECT_EQ(sink.log, QStringList({"begin"}));
        EXPECT_EQ(progress.cleared, 1); // the progress text is gone before the message
    }
    {
        ThreePages pages;
        LoggingSink sink;
        sink.newPageWorks = false;
        // Printing without a progress object is allowed: the job then can't be cancelled and shows
        // nothing.
        EXPECT_EQ(printPages(pages.layout, sink, nullptr).status, PrintStatus::NotFinished);
        // Once the job has begun, a failed page change has to end in abort, and page 2 is not
        // drawn.
        EXPECT_EQ(sink.log, QStringList({"begin", "draw 1", "newPage", "abort"}));
    }
    {
        ThreePages pages;
        LoggingSink sink;
        sink.finishWorks = false;
        const PrintRun run = printPages(pages.layout, sink, nullptr);
        EXPECT_EQ(run.status, PrintStatus::NotFinished);
        // All three pages were drawn, so they are counted, yet the status must not be Printed:
        // only a finish that succeeds makes the job complete.
        EXPECT_EQ(run.pages, 3);
    }
}

TEST(PrintJob, FailureMessages) {
    struct Row {
        const char* name;
        PrintFailure failure;
        const char* expected;
    };
    // The initialisers give status, target, whether the target is a file, and error number. An
    // empty target selects the "No printer" text, the status picks between not started and not
    // finished, and the file flag changes the wording of the latter. An error number of 0 adds no
    // second line; any other here adds its text after a CR LF.
    const Row rows[] = {
        {"no printer",
         {PrintStatus::NotStarted, {}, true, 0},
         "No printer is set up. Choose a printer, or print to a PDF file."},
        {"a printer that can't start",
         {PrintStatus::NotStarted, "Office", false, 0},
         "Can't print to Office."},
        {"a file that can't be made",
         {PrintStatus::NotStarted, "/x/a.pdf", true, error::PathNotFound},
         "Can't print to /x/a.pdf.\r\nPath not Found."},
        {"a printer that did not finish",
         {PrintStatus::NotFinished, "Office", false, 0},
         "Printing to Office did not finish: pages may be missing or incomplete."},
        {"a file that did not finish",
         {PrintStatus::NotFinished, "/x/a.pdf", true, error::DiskFull},
         "Printing to /x/a.pdf did not finish: the file was not written, and an earlier file "
         "of that name is as it was.\r\nDisk full."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(printFailureMessage(r.failure, nullptr), QString::fromUtf8(r.expected));
    }
}
