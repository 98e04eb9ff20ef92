// Wrapping per document: the new-document default reaches the window, files too large to wrap
// open unwrapped with a notice, and the toggle turns one document over.
#include "documents/document_files.h"
#include "documents/document_wrap.h"

#include "documents/document_fakes.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

// These tests follow the wrap setting from the options into the document's record and on to its
// window. Opening a file starts from the configured default and drops wrapping when the text is
// too large, with a notice; afterwards toggleWrap turns a single document over. The record's
// wrapLines and the control's right margin have to agree at each step, so both are checked. The
// host's notices and log show what the user would be told and which buttons are updated.
class DocumentWrapTest : public ::testing::Test {
protected:
    int open(const QString& path) {
        return files.openFile(path) ? session.documents.findOpenPath(path) : 0;
    }
    // The control has no wrap flag to ask here; any right margin other than NoWrapRightMargin
    // means that it wraps.
    bool windowWraps(int slot) { return host.box(slot)->rightMargin() != NoWrapRightMargin; }

    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files{session, host, prompts, options};
};

TEST_F(DocumentWrapTest, NewDocumentsTakeTheConfiguredWrapIntoTheirWindow) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        // The option changes after files was built, so it has to be read at each opening and not
        // once at the start.
        options.newDocument.wrapLines = wrap;
        const int slot = open(test::writeCaseFile(wrap ? "w.txt" : "n.txt", "short\nlines\n"));
        ASSERT_NE(slot, 0);
        EXPECT_EQ(session.documents.record(slot).wrapLines, wrap);
        EXPECT_EQ(windowWraps(slot), wrap) << "the window follows the record before the load";
    }
    EXPECT_TRUE(host.notices.isEmpty());
}

TEST_F(DocumentWrapTest, FilesTooLargeToWrapOpenUnwrappedAndSaySo) {
    struct Row {
        const char* name;
        QByteArray bytes;
        bool wraps;
    };
    // One byte over the limit. The row with exactly WrapMaxLineBytes still wraps, so the limit
    // itself is allowed.
    const QByteArray longLine(WrapMaxLineBytes + 1, 'x');
    // 16 bytes a line, CR LF included, make 16,000 bytes: many lines, none of them long.
    const QByteArray shortLines = QByteArray("a line of text\r\n").repeated(1000);
    // The long line stands between short ones, at the end without a break, and after a byte that
    // is not valid UTF-8 there, so it has to be found wherever it is and whatever the encoding.
    const Row rows[] = {
        {"short lines", shortLines, true},
        {"one line too long for wrapping", shortLines + longLine + "\r\n" + shortLines, false},
        {"the long line last, without a break", shortLines + longLine, false},
        {"a line just short enough", QByteArray(WrapMaxLineBytes, 'y') + "\n", true},
        {"ANSI text with a long line", "\xE8" + longLine, false},
    };
    options.newDocument.wrapLines = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one host, so notices from the row before would spoil the count.
        host.notices.clear();
        const int slot = open(test::writeCaseFile(QString::fromLatin1(row.name), row.bytes));
        ASSERT_NE(slot, 0);
        EXPECT_EQ(session.documents.record(slot).wrapLines, row.wraps);
        EXPECT_EQ(windowWraps(slot), row.wraps);
        EXPECT_EQ(host.notices.size(), row.wraps ? 0 : 1);
        if (!row.wraps) {
            EXPECT_EQ(host.notices.first(), uiText(nullptr, text::OpenedUnwrapped));
        }
    }
    // The plan is filled in by hand, which spares writing a huge file. Its longest line is short,
    // so only the total size can refuse wrapping.
    TextFilePlan big;
    big.utf8Size = WrapMaxTextBytes + 1;
    big.longestLine = 80;
    EXPECT_FALSE(wrapsOnOpen(big)) << "a large file, whatever its lines";
}

TEST_F(DocumentWrapTest, ToggleTurnsOneDocumentOverAndUpdatesTheActiveOnesButtons) {
    options.newDocument.wrapLines = false;
    const int first = open(test::writeCaseFile("one.txt", "one\n"));
    const int second = open(test::writeCaseFile("two.txt", "two\n"));
    // The file opened last is the active one, and the checks on the log below depend on that.
    ASSERT_EQ(session.activeDocument, second);
    // Opening the files may have logged entries of its own; only those from the toggle matter
    // here.
    host.log.clear();
    toggleWrap(session, host, second);
    EXPECT_TRUE(session.documents.record(second).wrapLines);
    EXPECT_TRUE(windowWraps(second));
    EXPECT_FALSE(windowWraps(first));
    EXPECT_EQ(host.log, QStringList{"state SelChange"});
    host.log.clear();
    // The first document is in the background: its record and window turn over, but no button
    // update may be logged.
    toggleWrap(session, host, first);
    EXPECT_TRUE(windowWraps(first));
    EXPECT_TRUE(host.log.isEmpty()) << "only the active document's buttons show its state";
    toggleWrap(session, host, second);
    EXPECT_FALSE(windowWraps(second));
    EXPECT_FALSE(session.documents.record(second).wrapLines);
    toggleWrap(session, host, 0); // no document: nothing happens
}

} // namespace
} // namespace zentrel
