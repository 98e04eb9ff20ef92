// The header and footer field codes: each value, their order, no second expansion of what a
// code put in, paths with their case, and the facts read from a document's file.
#include "documents/document_table.h"
#include "editing/edit_commands.h"
#include "printing/print_fields.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// The file's date and the current date are different on purpose, so a code that took the wrong one
// would show. An empty path stands for a document without a file, for which the caption is used.
PrintFieldValues values(const QString& path, int page = 2) {
    PrintFieldValues v;
    v.document.filePath = path;
    v.document.caption = QStringLiteral("Document:3");
    v.document.fileTime = QStringLiteral("17:45:02");
    v.document.fileModified = QDate(2021, 3, 4);
    v.now = QDateTime(QDate(2024, 11, 30), QTime(9, 5, 7));
    v.page = page;
    v.textLength = 120;
    return v;
}

} // namespace

TEST(PrintFields, Codes) {
    struct Row {
        const char* name;
        const char* templateText;
        const char* path;
        const char* expected;
    };
    // Two rows fix the order in which codes are replaced. "&F" with /a&f/x.txt keeps its &f only
    // if &f is handled before &F. "[&f]" with p&p.txt first becomes "[p&p.txt]", and &p, handled
    // later, turns that into "[p2.txt]".
    const Row rows[] = {
        {"page and path, the path's case kept", "Page &p of &F", "/home/u/Docs/Note.TXT",
         "Page 2 of /home/u/Docs/Note.TXT"},
        {"the file name", "&f", "/home/u/Docs/Note.TXT", "Note.TXT"},
        {"no file: the caption for both", "&f|&F", "", "Document:3|Document:3"},
        {"the time, 24-hour", "&t", "/a", "09:05:07"},
        {"FileTime", "&T", "/a", "17:45:02"},
        {"the text's length", "&s chars", "/a", "120 chars"},
        {"every occurrence", "&p-&p-&p", "/a", "2-2-2"},
        {"a name holding &f is put in once", "[&f]", "/x/a&fb.txt", "[a&fb.txt]"},
        {"a name holding &p gets the page, handled after &f", "[&f]", "/x/p&p.txt", "[p2.txt]"},
        {"a path holding &f under &F stays", "&F", "/a&f/x.txt", "/a&f/x.txt"},
        {"codes match with case", "&P &S &K", "/a", "&P &S &K"},
        {"a lone ampersand stays", "A & B &", "/a", "A & B &"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(
            expandPrintCodes(QString::fromUtf8(r.templateText), values(QString::fromUtf8(r.path))),
            QString::fromUtf8(r.expected));
    }
}

TEST(PrintFields, DatesInTheSystemFormatsAsInsertDateHasThem) {
    const PrintFieldValues v = values(QStringLiteral("/a"));
    // The expected text comes from the same functions that give the system's formats, so the test
    // holds under any locale.
    EXPECT_EQ(expandPrintCodes(QStringLiteral("&d"), v), shortDateText(QDate(2024, 11, 30)));
    EXPECT_EQ(expandPrintCodes(QStringLiteral("&D"), v), longDateText(QDate(2024, 11, 30)));
    EXPECT_EQ(expandPrintCodes(QStringLiteral("&k"), v), shortDateText(QDate(2021, 3, 4)));
    // If the short and long dates were the same text, mixing up &d and &D would pass unnoticed.
    EXPECT_NE(shortDateText(QDate(2024, 11, 30)), longDateText(QDate(2024, 11, 30)));
    PrintFieldValues unsaved = values(QString());
    // An invalid date must leave nothing in place of the code; the brackets make the empty value
    // visible.
    unsaved.document.fileModified = QDate();
    EXPECT_EQ(expandPrintCodes(QStringLiteral("[&k]"), unsaved), QStringLiteral("[]"));
}

TEST(PrintFields, PrintedDocumentReadsTheFilesDateOnDisk) {
    const QString path = test::writeCaseFile(QStringLiteral("Notes.TXT"), "text");
    QFile file(path);
    // setFileTime works only on an open file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2019, 7, 8), QTime(12, 0)),
                                 QFileDevice::FileModificationTime));
    file.close();
    DocumentRecord record;
    record.filePath = path;
    record.fileTime = QStringLiteral("12:00:00");
    PrintedDocument d = printedDocument(record, QStringLiteral("Notes.TXT"));
    EXPECT_EQ(d.filePath, path);
    EXPECT_EQ(d.fileTime, QStringLiteral("12:00:00"));
    // The date comes from the disk, while the time above is copied from the record, so the two
    // need not agree.
    EXPECT_EQ(d.fileModified, QDate(2019, 7, 8));

    // A path whose file is gone and an empty path both give an invalid date instead of an error,
    // and &k then prints as nothing.
    record.filePath = path + QStringLiteral(".gone");
    EXPECT_FALSE(printedDocument(record, QString()).fileModified.isValid());
    record.filePath.clear();
    d = printedDocument(record, QStringLiteral("Document:1"));
    EXPECT_FALSE(d.fileModified.isValid());
    EXPECT_EQ(d.caption, QStringLiteral("Document:1"));
}
