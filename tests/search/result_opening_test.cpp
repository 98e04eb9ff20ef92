// Opening a results row: the file's own document comes forward and takes the selection, the
// range found by the search selecting exactly the match in the opened text.
#include "search/result_opening.h"

#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "search/find_in_files_listing.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

// The members are built in the order they are declared, and that order matters: host takes the
// session, and files takes session, host, prompts and options by reference, so it has to stay
// below all four. Each test gets a fresh set.
class ResultOpeningTest : public ::testing::Test {
protected:
    // Searches the case's "tree" folder and opens the row's target.
    ResultTarget found(const QString& text, int row) {
        FindInFilesRequest request;
        request.folder = test::caseDir() + "/tree";
        request.patterns = {"*.txt"};
        request.subfolders = true;
        request.findWhat = text;
        FindInFilesListing listing(results, nullptr);
        // The listing writes its rows into results, so the target is read only after finish().
        listing.start(request, windows1250(), 1);
        listing.finish();
        // A row that does not exist yields a default target instead of reading an empty optional.
        return results.target(row).value_or(ResultTarget{});
    }
    // Gives 0 when the path is not open, which is why the tests compare slots with 0.
    int slotOf(const QString& path) { return session.documents.findOpenPath(path); }

    ResultsList results;
    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files{session, host, prompts, options};
};

TEST_F(ResultOpeningTest, OpensTheFileAndSelectsExactlyTheMatchAfterCrLfLines) {
    // Each CR LF counts as two characters, so HELLO starts at 6 + 6 + 4 = 16. Counted as one, the
    // start would be 14 and "y HEL" would be selected.
    const QString c = test::writeCaseFile("tree/sub/c.txt", "line\r\nline\r\nsay HELLO there\r\n");
    // The first letter takes two bytes in UTF-8 but is one character, so hello starts at character
    // 5, not at byte 6.
    const QString u = test::writeCaseFile("tree/u.txt", "\xC5\xBEuto hello\n"); // UTF-8, LF
    ASSERT_TRUE(openResult(found("hello", 1), session, files, host));
    const int slot = slotOf(c);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(host.box(slot)->selText(), "HELLO");
    EXPECT_TRUE(host.log.contains(QStringLiteral("focus %1").arg(slot)));

    ASSERT_TRUE(openResult(found("hello", 0), session, files, host));
    ASSERT_NE(slotOf(u), 0);
    EXPECT_EQ(host.box(slotOf(u))->selText(), "hello");
}

TEST_F(ResultOpeningTest, AFileAlreadyOpenTakesTheSelectionInItsOwnDocument) {
    const QString a = test::writeCaseFile("tree/a.txt", "xx hello\r\n");
    // Lies outside the searched folder, so it gives no row, yet it holds the word three times: a
    // selection put in the active document by mistake would show here.
    const QString other = test::writeCaseFile("other.txt", "hello hello hello\r\n");
    ASSERT_TRUE(files.openFile(a));
    ASSERT_TRUE(files.openFile(other));
    const int aSlot = slotOf(a);
    // The file opened last is active, so the later check on aSlot proves a real switch.
    ASSERT_EQ(session.activeDocument, slotOf(other));
    const size_t windows = host.windows.size();

    ASSERT_TRUE(openResult(found("hello", 0), session, files, host));
    EXPECT_EQ(host.windows.size(), windows); // no second window of a.txt
    EXPECT_EQ(session.activeDocument, aSlot);
    EXPECT_EQ(host.box(aSlot)->selText(), "hello");
    EXPECT_EQ(host.box(slotOf(other))->selLength(), 0);
    EXPECT_TRUE(prompts.messages.empty()); // no "already open" message either
}

TEST_F(ResultOpeningTest, RangesOutsideTheTextAndMissingFilesChangeNothing) {
    const QString a = test::writeCaseFile("tree/a.txt", "0123456789");
    struct Case {
        const char* name;
        qint64 start, length;
        qsizetype caret, selected;
    };
    // The text has 10 characters. 8 + 5 = 13 runs past its end, so only the caret moves, to 8; a
    // start of 11 is itself outside, so nothing moves.
    const Case cases[] = {
        {"whole range", 2, 3, 2, 3},
        {"range past the end: the caret only", 8, 5, 8, 0},
        {"start past the end: left at the start", 11, 1, 0, 0},
        {"no position (locate mode)", -1, -1, 0, 0},
        {"zero length", 4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case opens the file and the later ones find it open. Without this reset the
        // caret left at 8 by the second case would still be there in the third, which expects 0.
        if (const int slot = slotOf(a))
            host.box(slot)->setSelStart(0);
        ASSERT_TRUE(openResult({a, c.start, c.length}, session, files, host));
        RichTextBox* box = host.box(slotOf(a));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->selStart(), c.caret);
        EXPECT_EQ(box->selLength(), c.selected);
    }
    // Gone, or no file at all: false (the caller beeps) and nothing opens.
    const size_t windows = host.windows.size();
    EXPECT_FALSE(openResult({test::caseDir() + "/tree/gone.txt", 0, 1}, session, files, host));
    // This path exists but is a folder.
    EXPECT_FALSE(openResult({test::caseDir() + "/tree", 0, 1}, session, files, host));
    EXPECT_FALSE(openResult({QString(), 0, 1}, session, files, host));
    EXPECT_EQ(host.windows.size(), windows);
}

} // namespace
} // namespace zentrel
