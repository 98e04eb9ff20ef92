// Document properties: the dialog's figures, what its Ok changes, and the status bar's cursor
// position text.
#include "documents/document_properties.h"

#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "support/test_env.h"
#include "support/text_picture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace zentrel {
namespace {

using test::setPicture;
using test::writeCaseFile;

// The fixture joins a session, a host, prompts and DocumentFiles so that a test can open a real
// file and read its figures through documentProperties. Such a test turns the figures into a
// PropertiesChoice, edits that and hands it to applyDocumentProperties; saving then shows on disk
// what the change did. Tests about a single figure or setting skip the files and pair a bare
// DocumentRecord with a MemoryTextBox. The code page and the C locale are fixed, so the expected
// texts do not depend on the machine. The caret tests at the end need no fixture.
class DocumentPropertiesTest : public ::testing::Test {
protected:
    // Returns the slot of the opened file, or 0 when opening fails; slots start at 1, so 0 cannot
    // be mistaken for a document.
    int open(const QString& path) {
        return files.openFile(path) ? session.documents.findOpenPath(path) : 0;
    }
    // Reads the record and the control afresh at each call, so calling it again after an apply
    // shows the changed state.
    DocumentProperties propertiesOf(int slot) {
        return documentProperties(session.documents.record(slot), *host.box(slot), windows1250(),
                                  QLocale::c());
    }

    // Members are built in the order they are declared: host needs the session, and files needs
    // all four members above it.
    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files{session, host, prompts, options};
};

TEST_F(DocumentPropertiesTest, ASavedFileShowsItsNameFolderTimeSizeAndFormat) {
    const QString path = writeCaseFile("sub/Notes.txt", "one\ntwo\n");
    const int slot = open(path);
    host.box(slot)->setSelStart(1);
    // Four characters from offset 1 are "ne" and the CR LF after it, so a break counts as two in
    // the selection.
    host.box(slot)->setSelLength(4);
    const DocumentProperties p = propertiesOf(slot);
    EXPECT_TRUE(p.saved);
    EXPECT_EQ(p.fileName, "Notes.txt");
    EXPECT_EQ(p.folder, test::caseDir() + "/sub");
    EXPECT_EQ(p.lastSaved,
              QLocale::c().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat));
    // On disk each line is three letters and one LF, 2 x 4 = 8 bytes. The control holds CR LF
    // instead, which gives the 10 characters expected below.
    EXPECT_EQ(p.fileSize, 8);
    EXPECT_EQ(p.lineEnds, LineEnds::Unix);
    EXPECT_EQ(p.lineEndsText, "Unix") << "the file's kind, though the control holds CR LF";
    EXPECT_TRUE(p.lineEndsCanChange);
    EXPECT_EQ(p.encodingText, "UTF-8");
    EXPECT_EQ(p.characters, 10) << "one\\r\\ntwo\\r\\n";
    EXPECT_EQ(p.lines, 2);
    EXPECT_EQ(p.selection, 4);
}

TEST_F(DocumentPropertiesTest, ADocumentNeverSavedShowsNotSavedThreeTimesAndDos) {
    DocumentRecord record;
    record.closed = false;
    MemoryTextBox box;
    const DocumentProperties p = documentProperties(record, box, windows1250(), QLocale::c());
    EXPECT_FALSE(p.saved);
    EXPECT_EQ(p.fileName, "Not saved");
    EXPECT_EQ(p.folder, "Not saved");
    EXPECT_EQ(p.lastSaved, "Not saved");
    // -1 stands for no file at all, since 0 would be the size of an empty file.
    EXPECT_EQ(p.fileSize, -1);
    EXPECT_EQ(p.lineEndsText, "Dos");
    EXPECT_EQ(p.lines, 0);
}

TEST_F(DocumentPropertiesTest, LinesCountTextLinesAndLinesEndedByABreak) {
    struct Row {
        const char* text;
        qsizetype lines;
    };
    // A break ends a line and does not start another: "x" followed by CR LF is one line, and only
    // the y after it makes two. CR LF counts as one break, while a lone CR or a lone LF counts as
    // a break of its own, so the last row has three lines.
    const Row rows[] = {{"", 0},          {"x", 1},    {"x\r\n", 1},  {"x\r\ny", 2},
                        {"x\r\n\r\n", 2}, {"\r\n", 1}, {"a\rb\nc", 3}};
    DocumentRecord record;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        MemoryTextBox box(QString::fromUtf8(row.text));
        EXPECT_EQ(documentProperties(record, box, windows1250(), QLocale::c()).lines, row.lines);
    }
}

TEST_F(DocumentPropertiesTest, MixedBreaksAndRawReadsKeepTheirLineEnds) {
    // One CR LF and one lone LF make the breaks mixed, so no single kind describes the file.
    const int mixed = open(writeCaseFile("mixed.txt", "a\r\nb\nc"));
    const DocumentProperties p = propertiesOf(mixed);
    EXPECT_FALSE(p.lineEndsCanChange);
    PropertiesChoice choice = choiceOf(p);
    // The choice asks for Mac breaks although the figures say they cannot change. The apply has to
    // ignore that itself and leave the document unmodified.
    choice.lineEnds = LineEnds::Mac;
    const PropertiesChange change =
        applyDocumentProperties(session.documents.record(mixed), choice);
    EXPECT_FALSE(change.formatChanged);
    EXPECT_FALSE(session.documents.record(mixed).modified);
    // Saving over the same file shows that each break went back as it was read, and that the last
    // line gained none.
    EXPECT_TRUE(files.saveDocument(session.documents.record(mixed).filePath, mixed));
    EXPECT_EQ(test::readFileBytes(test::caseDir() + "/mixed.txt"), "a\r\nb\nc");
}

TEST_F(DocumentPropertiesTest, OkTakesTheIndentSettings) {
    struct Row {
        const char* name;
        bool autoIndent;
        int amount;
        bool spaces;
        bool expectAuto;
        int expectAmount;
        int expectChar;
    };
    // The amount is held within 0 to 99, so 250 becomes 99 and -4 becomes 0. An amount that ends
    // as 0 also turns auto indent off, even when it was ticked. Unticking keeps the amount, as the
    // 3 shows. The last column is the character code: 32 for a space, 9 for a tab.
    const Row rows[] = {
        {"auto indent by two spaces", true, 2, true, true, 2, 32},
        {"an amount of 0 turns auto indent off", true, 0, false, false, 0, 9},
        {"unticked stays off", false, 3, false, false, 3, 9},
        {"the amount holds two digits", true, 250, true, true, 99, 32},
        {"a negative amount is 0", true, -4, true, false, 0, 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocumentRecord record;
        MemoryTextBox box;
        // The choice starts from the record's own figures, so only the three indent fields set
        // below can cause a change.
        PropertiesChoice choice =
            choiceOf(documentProperties(record, box, windows1250(), QLocale::c()));
        choice.autoIndent = row.autoIndent;
        choice.indentAmount = row.amount;
        choice.indentWithSpaces = row.spaces;
        const PropertiesChange change = applyDocumentProperties(record, choice);
        EXPECT_EQ(record.autoIndent, row.expectAuto);
        EXPECT_EQ(record.indentAmount, row.expectAmount);
        EXPECT_EQ(record.indentChar, row.expectChar);
        EXPECT_FALSE(change.toggleWrap);
        EXPECT_FALSE(change.formatChanged);
        // Indent settings are not part of the file's content, so they must not lead to a save
        // prompt.
        EXPECT_FALSE(record.modified);
    }
}

TEST_F(DocumentPropertiesTest, OkTurnsWrappingOverOnlyWhenTheBoxDiffers) {
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps);
        DocumentRecord record;
        record.wrapLines = wraps;
        MemoryTextBox box;
        PropertiesChoice choice =
            choiceOf(documentProperties(record, box, windows1250(), QLocale::c()));
        EXPECT_EQ(choice.wrapLines, wraps);
        // A choice taken straight from the figures must ask for nothing, or each plain Ok would
        // turn wrapping over.
        EXPECT_FALSE(applyDocumentProperties(record, choice).toggleWrap) << "Ok unchanged";
        choice.wrapLines = !wraps;
        // The apply only reports that wrapping should turn and leaves the record alone. If it also
        // wrote wrapLines, the toggle that follows would turn the record back again.
        EXPECT_TRUE(applyDocumentProperties(record, choice).toggleWrap);
        EXPECT_EQ(record.wrapLines, wraps) << "the wrap switch turns it, not the dialog";
    }
}

TEST_F(DocumentPropertiesTest, NewLineEndsAndEncodingAreWhatTheNextSaveWrites) {
    const QString path = writeCaseFile("unix.txt", "a\nb\n");
    const int slot = open(path);
    PropertiesChoice choice = choiceOf(propertiesOf(slot));
    choice.lineEnds = LineEnds::Dos;
    choice.encoding = FileEncoding::Utf16LeWithBom;
    // Nothing is written to disk here; the new format goes into the record, and the save below
    // uses it.
    const PropertiesChange change = applyDocumentProperties(session.documents.record(slot), choice);
    EXPECT_TRUE(change.formatChanged);
    EXPECT_TRUE(session.documents.record(slot).modified) << "Save and the close prompt know";
    EXPECT_EQ(propertiesOf(slot).encodingText, "UTF-16 LE");
    ASSERT_TRUE(files.saveDocument(path, slot));
    // Two bytes of byte order mark and six characters of two bytes each make 14. The length is
    // given because the zero bytes would end a plain C string. The literal is split after FE
    // because the "a" that follows would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(test::readFileBytes(path), QByteArray("\xFF\xFE"
                                                    "a\0\r\0\n\0b\0\r\0\n\0",
                                                    14));
}

TEST_F(DocumentPropertiesTest, ARawReadTakesANewEncodingWithItsBreaksAsTheyStand) {
    // The length is spelled out so that the zero byte and what follows it reach the file. The byte
    // E8 before a line feed is not valid UTF-8.
    const QString path = writeCaseFile("raw.bin", QByteArray("a\0\xE8\nb\r\n", 7));
    const int slot = open(path);
    // The rest only means something for a raw read, so the test stops here if the file was taken
    // as ordinary text.
    ASSERT_TRUE(session.documents.record(slot).format.readAsBytes);
    EXPECT_EQ(propertiesOf(slot).encodingText, "Windows-1250");
    PropertiesChoice choice = choiceOf(propertiesOf(slot));
    choice.encoding = FileEncoding::Utf8;
    applyDocumentProperties(session.documents.record(slot), choice);
    ASSERT_TRUE(files.saveDocument(path, slot));
    // E8 is "č" in Windows-1250, which takes the two bytes C4 8D in UTF-8, so 7 bytes become 8.
    // The lone LF and the CR LF both stay as they were.
    EXPECT_EQ(test::readFileBytes(path), QByteArray("a\0\xC4\x8D\nb\r\n", 8));
}

TEST_F(DocumentPropertiesTest, TotalDocumentsCountsTheOpenOnes) {
    open(writeCaseFile("1.txt", "1"));
    const int second = open(writeCaseFile("2.txt", "2"));
    open(writeCaseFile("3.txt", "3"));
    // The freed slot stays in the table, so the total has to skip closed records: three slots, two
    // open documents.
    session.documents.freeSlot(second);
    EXPECT_EQ(totalDocumentsText(session.documents, nullptr), "Total documents: 2");
}

// --- The cursor position ---

TEST(CursorPosition, LineColumnAndPositionOfTheCaret) {
    struct Row {
        const char* name;
        const char* picture;
        const char* shown;
    };
    // All three numbers count from 1, and the position counts CR and LF as one character each. In
    // the first row x, CR, LF, a and b stand before the caret, which gives position 6, and the two
    // after the break give column 3.
    const Row rows[] = {
        {"after ab on the second line", "x\r\nab|", "Ln 2, Col 3, Pos 6"},
        {"the very start", "|x\r\nab", "Ln 1, Col 1, Pos 1"},
        {"at a line's end, before its CR LF", "x|\r\nab", "Ln 1, Col 2, Pos 2"},
        {"at a line's end, before a lone LF", "xy|\nab", "Ln 1, Col 3, Pos 3"},
        {"at the start of a line", "x\r\n|ab", "Ln 2, Col 1, Pos 4"},
        {"on an empty last line", "x\r\n|", "Ln 2, Col 1, Pos 4"},
        {"an empty text", "|", "Ln 1, Col 1, Pos 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryTextBox box;
        // The bar in the picture marks the caret and is not part of the text.
        setPicture(box, QString::fromUtf8(row.picture));
        EXPECT_EQ(cursorPositionText(cursorPosition(box, box.selStart()), nullptr),
                  QString::fromUtf8(row.shown));
    }
    MemoryTextBox box(QStringLiteral("ab\r\ncd"));
    // An offset past the end is pulled back to it: the text has 6 characters, so 99 is treated as
    // 6 and shown as position 7.
    const CursorPosition beyond = cursorPosition(box, 99);
    EXPECT_EQ(beyond.line, 2);
    EXPECT_EQ(beyond.column, 3);
    EXPECT_EQ(beyond.position, 7);
}

} // namespace
} // namespace zentrel
