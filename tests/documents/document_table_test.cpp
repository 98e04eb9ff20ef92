// Slots of the document table: numbered from 1, reused once free, paths compared exactly
// (two names of one file through a symbolic link are one document).
#include "documents/document_table.h"

#include "documents/qt_printers.h"
#include "support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zentrel {
namespace {

// These tests use DocumentTable alone, without windows or a host. A slot is taken with
// findFreeSlot, its path is written straight into the record, and findOpenPath then gives back the
// slot, or 0 when no open document matches. Taking, freeing and retaking slots shows what a record
// keeps and what it loses. Only the symbolic link test needs real files, because links can be
// followed only on disk.
TEST(DocumentTable, SlotsGrowByOneAndFreedSlotsAreReused) {
    DocumentTable table;
    EXPECT_EQ(table.slotCount(), 1);
    EXPECT_FALSE(table.anyDocumentOpen());
    // The table starts with one closed slot, which the first call hands out. Each call also takes
    // the slot it returns; otherwise the second would give 1 again.
    EXPECT_EQ(table.findFreeSlot(), 1);
    EXPECT_EQ(table.findFreeSlot(), 2);
    EXPECT_EQ(table.findFreeSlot(), 3);
    EXPECT_TRUE(table.anyDocumentOpen());

    // The record is filled in first, so that the reuse below can show that nothing of the old
    // document is left.
    table.record(2).filePath = "/d/two.txt";
    table.record(2).modified = true;
    table.freeSlot(2);
    EXPECT_EQ(table.record(2).filePath, "");
    EXPECT_EQ(table.findFreeSlot(), 2);
    EXPECT_FALSE(table.record(2).modified) << "a reused slot starts with a fresh record";
    EXPECT_EQ(table.slotCount(), 3);

    table.freeSlot(1);
    table.freeSlot(2);
    table.freeSlot(3);
    EXPECT_FALSE(table.anyDocumentOpen());
    EXPECT_EQ(table.slotCount(), 3) << "the table never shrinks";
}

TEST(DocumentTable, OpenPathsAreComparedExactlyAfterCleaning) {
    DocumentTable table;
    table.record(table.findFreeSlot()).filePath = "/d/Notes.txt";
    const int second = table.findFreeSlot();
    table.record(second).filePath = "/d/sub/a.txt";
    EXPECT_EQ(table.findOpenPath("/d/Notes.txt"), 1);
    // The dot and the "x/.." pair are cleaned away before comparing, which leaves the stored path.
    EXPECT_EQ(table.findOpenPath("/d/./x/../Notes.txt"), 1);
    EXPECT_EQ(table.findOpenPath("/d/notes.txt"), 0) << "names differing in case are two files";
    EXPECT_EQ(table.findOpenPath("/d//sub/a.txt"), second);
    table.freeSlot(second);
    EXPECT_EQ(table.findOpenPath("/d/sub/a.txt"), 0);
    // The freed record now has an empty path, and an empty query must not match it.
    EXPECT_EQ(table.findOpenPath(""), 0);
}

TEST(DocumentTable, AFileReachedThroughASymbolicLinkIsTheSameDocument) {
    const QString real = test::writeCaseFile("real/a.txt", "a");
    // One link leads to the folder and the other to the file itself, so both a link in the middle
    // of a path and one at its end are followed.
    ASSERT_TRUE(QFile::link(test::caseDir() + "/real", test::caseDir() + "/link"));
    ASSERT_TRUE(QFile::link(real, test::caseDir() + "/b.txt"));
    DocumentTable table;
    table.record(table.findFreeSlot()).filePath = test::caseDir() + "/link/a.txt";
    EXPECT_EQ(table.findOpenPath(real), 1);
    EXPECT_EQ(table.findOpenPath(test::caseDir() + "/b.txt"), 1);
    // Cleaning the text and following the link both lead to the same file here.
    EXPECT_EQ(table.findOpenPath(test::caseDir() + "/link/../real/a.txt"), 1);
    // Names of files that are not there are compared as they are written.
    EXPECT_EQ(table.findOpenPath(test::caseDir() + "/link/gone.txt"), 0);
    // The folder "new" is not created, so this match rests on the cleaned text alone.
    table.record(table.findFreeSlot()).filePath = test::caseDir() + "/new/x.txt";
    EXPECT_EQ(table.findOpenPath(test::caseDir() + "/new/./x.txt"), 2);
}

} // namespace
} // namespace zentrel
