// Reading files into the control's text and writing them back: every kind of file an
// unedited document can hold saves byte for byte as it was read.
#include "documents/text_file.h"

#include "base/error_text.h"
#include "support/test_env.h"

#include "documents/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace zentrel {

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// TextFileFormat; moved into the unnamed namespace below it would no longer be found and failures
// would print raw bytes. The two enums are cast to int because a scoped enum has no stream output
// of its own.
void PrintTo(const TextFileFormat& f, std::ostream* os) {
    *os << "{encoding " << int(f.encoding) << ", lineEnds " << int(f.lineEnds)
        << (f.lineBreaksAsRead ? ", as read" : "") << (f.readAsBytes ? ", bytes" : "") << "}";
}

namespace {

// Puts the byte order mark first, even for an empty text, then each UTF-16 unit as two bytes.
// Iterating a QString yields units, not characters, so an emoji goes out as its high and then its
// low surrogate. Line breaks are not touched. "a" becomes FF FE 61 00, or FE FF 00 61 when
// bigEndian is set.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// One row is checked in both directions: bytes must decode to held and format, and held with
// format must encode back to bytes. The name also becomes a file name, so it has to be valid as
// one.
struct FileCase {
    const char* name;
    QByteArray bytes;
    QByteArray held; // the control's UTF-8 text
    // In the order the rows fill it: encoding, lineEnds, lineBreaksAsRead, readAsBytes.
    TextFileFormat format;
};

constexpr auto Ansi = FileEncoding::Ansi;
constexpr auto Utf8 = FileEncoding::Utf8;
constexpr auto Dos = LineEnds::Dos;
constexpr auto Unix = LineEnds::Unix;
constexpr auto Mac = LineEnds::Mac;

// Uniform breaks are held as CR LF and remembered in lineEnds, so the 8 bytes "one\ntwo\n" are
// held as 10. Mixed breaks are held untouched with lineBreaksAsRead set. A lone trailing CR LF or
// CR needs that flag too: trailing breaks do not count in detection, which answers Unix, and
// writing LF would then change the file. Rows containing NUL pass an explicit length, since a
// plain literal would end at the NUL.
std::vector<FileCase> fileCases() {
    const QByteArray zlutoucky = QString::fromUtf8("Žluťoučký kůň").toUtf8();
    // Plain ASCII is UTF-8 (the system's text default), so a letter added later stays readable.
    return {
        {"crlf", "one\r\ntwo\r\n", "one\r\ntwo\r\n", {Utf8, Dos, false, false}},
        {"lf", "one\ntwo\n", "one\r\ntwo\r\n", {Utf8, Unix, false, false}},
        {"cr", "one\rtwo\r", "one\r\ntwo\r\n", {Utf8, Mac, false, false}},
        {"mixed", "a\r\nb\nc\rd", "a\r\nb\nc\rd", {Utf8, Dos, true, false}},
        {"mixed_cr_and_lf", "a\rb\nc", "a\rb\nc", {Utf8, Dos, true, false}},
        {"utf8_without_bom", zlutoucky + "\nx", zlutoucky + "\r\nx", {Utf8, Unix, false, false}},
        {"utf8_with_bom",
         "\xEF\xBB\xBF" + zlutoucky + "\r\nx",
         zlutoucky + "\r\nx",
         {FileEncoding::Utf8WithBom, Dos, false, false}},
        {"utf8_bom_ascii_only",
         "\xEF\xBB\xBF"
         "abc",
         "abc",
         {FileEncoding::Utf8WithBom, Unix, false, false}},
        {"utf16le_bom",
         utf16(QString::fromUtf8("Šárka\n😀\n"), false),
         QString::fromUtf8("Šárka\r\n😀\r\n").toUtf8(),
         {FileEncoding::Utf16LeWithBom, Unix, false, false}},
        {"utf16be_bom",
         utf16(QString::fromUtf8("Čech\rŘ"), true),
         QString::fromUtf8("Čech\r\nŘ").toUtf8(),
         {FileEncoding::Utf16BeWithBom, Mac, false, false}},
        {"utf16be_pair_whose_last_byte_is_cr",
         // U+1F40D is D83D DC0D: the pair's last byte looks like the ANSI reading's CR.
         utf16(QString::fromUtf8("ab\U0001F40D\U0001F40Dc"), true),
         QString::fromUtf8("ab\U0001F40D\U0001F40Dc").toUtf8(),
         {FileEncoding::Utf16BeWithBom, Unix, false, false}},
        {"windows1250",
         "\x8A \xC8 \x8E \x9A \xE8 \x9E \xF8\r\nx",
         QString::fromUtf8("Š Č Ž š č ž ř\r\nx").toUtf8(),
         {Ansi, Dos, false, false}},
        {"windows1250_unassigned_bytes",
         "\x81\x83\x88\x90\x98",
         QString::fromUtf8("\u0081\u0083\u0088\u0090\u0098").toUtf8(),
         {Ansi, Unix, false, false}},
        {"nul_bytes_read_as_characters",
         QByteArray("ab\0cd\nx\x8A\r\n", 10),
         QByteArray("ab\0cd\nx", 7) + QString::fromUtf8("Š\r\n").toUtf8(),
         {Ansi, Unix, true, true}},
        {"utf16_with_nul_character",
         utf16(QString(QChar(0)) + "a\n", false),
         QString::fromUtf8("˙ţ").toUtf8() + QByteArray("\0\0a\0\n\0", 6),
         {Ansi, Unix, true, true}},
        {"utf16_invalid_with_crlf_bytes_across_units",
         // A unit 0x0D41, a pair whose first byte is LF, then a high surrogate left alone:
         // not UTF-16, and the ANSI reading holds a CR LF that no unit border shows.
         "\xFF\xFE\x41\x0D\x0A\xD8\x41\xDC\x41\xD8",
         QString::fromUtf8("˙ţA\r\nŘAÜAŘ").toUtf8(),
         {Ansi, Dos, false, false}},
        {"empty", "", "", {Utf8, Unix, false, false}},
        {"only_trailing_lf", "\n", "\r\n", {Utf8, Unix, false, false}},
        {"only_trailing_crlf", "text\r\n", "text\r\n", {Utf8, Unix, true, false}},
        {"only_trailing_cr", "text\r", "text\r", {Utf8, Unix, true, false}},
        {"no_line_break", "plain", "plain", {Utf8, Unix, false, false}},
        {"bom_with_invalid_utf8",
         "\xEF\xBB\xBF\xFF",
         QString::fromUtf8("ď»ż˙").toUtf8(),
         {Ansi, Unix, false, false}},
        {"utf16_odd_length",
         "\xFF\xFE\x41",
         QString::fromUtf8("˙ţA").toUtf8(),
         {Ansi, Unix, false, false}},
        {"utf8_overlong_is_ansi",
         "\xC0\xAF",
         QString::fromUtf8("ŔŻ").toUtf8(),
         {Ansi, Unix, false, false}},
    };
}

// Encodes what was actually read with the format that was actually found, not the row's expected
// values, so the last comparison covers the whole trip from file to control text and back.
TEST(TextFile, UnchangedFilesRoundTripByteForByte) {
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        const QString path = test::writeCaseFile(QString::fromLatin1(c.name) + ".txt", c.bytes);
        const TextFileRead read = readTextFile(path, windows1250());
        // A failed ASSERT leaves the whole test, so the remaining rows are not run; the EXPECT
        // lines below let them continue.
        ASSERT_EQ(read.error, 0);
        EXPECT_EQ(read.text.utf8, c.held);
        EXPECT_EQ(read.text.format, c.format);
        const EncodedText written = encodeTextFile(read.text.utf8, read.text.format, windows1250());
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(written.bytes, c.bytes);
    }
}

// The first pass reads the file in chunks and only makes the plan; the second reads it again and
// hands the converted text to the callback piece by piece. The joined pieces are returned, and
// sameFile tells whether the second pass still met the file that was planned.
QByteArray loadThroughTwoPasses(const QString& path, qsizetype chunkBytes, TextFilePlan* plan,
                                bool* sameFile) {
    TextFileSource source = readTextFileSource(path, windows1250(), chunkBytes);
    // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value, which does not
    // compile in a function that returns one.
    EXPECT_EQ(source.error, 0);
    EXPECT_TRUE(source.open) << "a regular file is read in two passes";
    // The bytes stay null because a file read in two passes is not kept in memory between them.
    EXPECT_TRUE(source.bytes.isNull());
    QByteArray text;
    *sameFile =
        writeSourceText(source, windows1250(), [&](QByteArrayView piece) { text.append(piece); });
    *plan = source.plan;
    return text;
}

// Read in chunks of a few bytes, every border falls inside a BOM, a UTF-8 sequence, a CR LF
// pair or a UTF-16 unit or surrogate pair somewhere: the text and format must not change.
TEST(TextFile, EveryChunkBorderGivesTheWholeFilesText) {
    for (const FileCase& c : fileCases()) {
        const QString path = test::writeCaseFile(QString::fromLatin1(c.name) + ".txt", c.bytes);
        // With chunks of 1 a CR and its LF always arrive separately, and a four-byte UTF-8
        // sequence arrives in four parts. Every row is shorter than 64 bytes, so the last size
        // reads each file in a single chunk and serves as the plain case.
        for (const qsizetype chunk : {1, 2, 3, 4, 5, 6, 7, 64}) {
            SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunk));
            TextFilePlan plan;
            bool sameFile = false;
            const QByteArray text = loadThroughTwoPasses(path, chunk, &plan, &sameFile);
            EXPECT_TRUE(sameFile);
            EXPECT_EQ(text, c.held);
            EXPECT_EQ(plan.format, c.format);
            // The first pass has to count the text after conversion, not the file: the "lf" row
            // has 8 bytes on disk and must plan 10.
            EXPECT_EQ(plan.utf8Size, c.held.size());
        }
    }
}

// Each row plans "one\ntwo\n", rewrites the file and then asks for the second pass. "one\r\ntwo"
// is also 8 bytes long, so comparing sizes alone would let it through with a plan made for other
// line breaks.
TEST(TextFile, SecondPassRefusesAFileChangedSinceItsPlan) {
    struct Row {
        const char* name;
        QByteArray changedTo;
    };
    const Row rows[] = {
        {"same_size_other_bytes", "one\r\ntwo"},
        {"grown", "one\ntwo\nthree\n"},
        {"shrunk", "one\n"},
        {"emptied", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = test::writeCaseFile(QString::fromLatin1(row.name), "one\ntwo\n");
        TextFileSource source = readTextFileSource(path, windows1250(), 4);
        ASSERT_TRUE(source.open);
        // The same name is written again, so the handle held by source sees the new content. In
        // the rename test below it keeps seeing the old file.
        test::writeCaseFile(QString::fromLatin1(row.name), row.changedTo); // in place
        // The pieces are dropped here; what counts is the false result and the closed file. A
        // caller has to check that result before using the text it collected.
        EXPECT_FALSE(writeSourceText(source, windows1250(), [](QByteArrayView) {}));
        EXPECT_FALSE(source.open) << "the file is closed";
        // The way out after a refusal is to read the whole file at once, which gives the content
        // as it is now.
        const TextFileSource again = readWholeTextFileSource(path, windows1250());
        EXPECT_EQ(again.bytes, row.changedTo);
    }
}

// The plan is made from "old\ntext\n" and the path then comes to name a file holding "new\r\n".
// The text must still be the old one throughout, with its LF held as CR LF, because the open
// handle follows the file and not its name.
TEST(TextFile, FileReplacedByRenameStillLoadsWhatWasPlanned) {
    // The open file is read again, not the path: another program's atomic save does not mix.
    const QString path = test::writeCaseFile("a.txt", "old\ntext\n");
    TextFileSource source = readTextFileSource(path, windows1250(), 3);
    const QString other = test::writeCaseFile("b.txt", "new\r\n");
    // QFile::rename does not overwrite an existing file, so the old one has to be removed first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    QByteArray text;
    EXPECT_TRUE(
        writeSourceText(source, windows1250(), [&](QByteArrayView piece) { text.append(piece); }));
    EXPECT_EQ(text, "old\r\ntext\r\n");
}

// decodeTextFile itself reports BinaryData and gives no text. Reading NUL bytes as characters, as
// the "nul_bytes_read_as_characters" row expects, is a step that readTextFile adds on top, so
// direct callers must handle the error. The length 3 keeps the literal from ending at its NUL.
TEST(TextFile, TextHoldingNulIsRefusedBeforeTheByteFallback) {
    const DecodedText decoded = decodeTextFile(QByteArray("a\0b", 3), windows1250());
    EXPECT_EQ(decoded.error, error::BinaryData);
    EXPECT_TRUE(decoded.utf8.isEmpty());
}

// The run of breaks at the end of the text is left out before the kind is decided. "a\rb\r\n\n" is
// judged as "a\rb" and gives Mac, while "abc\r\n" is judged as "abc" and falls to Unix, the answer
// for a text without breaks. CR and LF that both occur, even apart, give Dos.
TEST(TextFile, LineEndsFollowTheTextsLastBreakRules) {
    struct Row {
        const char* name;
        const char* text;
        LineEnds expected;
    };
    const Row rows[] = {
        {"crlf", "a\r\nb", Dos},
        {"lf", "a\nb", Unix},
        {"cr", "a\rb", Mac},
        {"empty", "", Unix},
        {"no_break", "abc", Unix},
        {"only_trailing_crlf", "abc\r\n", Unix},
        {"only_trailing_cr", "abc\r\r", Unix},
        {"cr_and_lf_apart", "a\rb\nc", Dos},
        {"trailing_run_ignored", "a\rb\r\n\n", Mac},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The overload for UTF-16 text and the one for raw bytes must agree on every row.
        EXPECT_EQ(detectLineEnds(QString::fromLatin1(row.text)), row.expected);
        EXPECT_EQ(detectLineEnds(QByteArrayView(row.text)), row.expected);
    }
}

// Decodes the file, appends typed text as the control would hold it and encodes with the format
// found at reading. For "mac" the held "a\r\nb\r\nc\r\n" goes out with each CR LF as CR. A file
// without breaks counts as Unix, so a CR LF typed into "a" is saved as LF. The "dos" file has only
// a trailing CR LF, so its breaks are kept as read, not converted.
TEST(TextFile, EditedLinesAreWrittenWithTheFilesOwnBreaks) {
    struct Row {
        const char* name;
        QByteArray file;
        QByteArray typed; // appended in the control, with its CR LF
        QByteArray saved;
    };
    const Row rows[] = {
        {"unix", "a\nb\n", "c\r\n", "a\nb\nc\n"},
        {"mac", "a\rb\r", "c\r\n", "a\rb\rc\r"},
        {"dos", "a\r\n", "c\r\n", "a\r\nc\r\n"},
        {"mixed_kept_as_typed", "a\nb\r\n", "c\r\n", "a\nb\r\nc\r\n"},
        {"one_line_file_becomes_unix", "a", "\r\nb", "a\nb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DecodedText decoded = decodeTextFile(row.file, windows1250());
        const EncodedText written =
            encodeTextFile(decoded.utf8 + row.typed, decoded.format, windows1250());
        EXPECT_EQ(written.bytes, row.saved);
    }
}

// Š exists in Windows-1250, Ω and 中 do not; the first character that does not fit is the one
// reported. The result has no bytes at all, so a caller cannot save a partly converted text by
// mistake. UTF-8 holds all of them, and the same text then goes through unchanged.
TEST(TextFile, CharacterTheEncodingCannotHoldRefusesTheWrite) {
    const QByteArray text = QString::fromUtf8("Škoda Ω 中").toUtf8();
    const EncodedText ansi = encodeTextFile(text, {Ansi, Dos, false, false}, windows1250());
    EXPECT_FALSE(ansi.ok);
    EXPECT_EQ(ansi.unheldCharacter, U'Ω');
    EXPECT_TRUE(ansi.bytes.isEmpty()) << "nothing may be written with a substitute";

    const EncodedText utf8 = encodeTextFile(text, {Utf8, Dos, false, false}, windows1250());
    EXPECT_TRUE(utf8.ok);
    EXPECT_EQ(utf8.bytes, text);
}

TEST(TextFile, LargeFileConvertsItsLineBreaksInOnePass) {
    // Shape of a big Unix file with accented letters; the held text must be exact.
    QByteArray line = "Příliš žluťoučký kůň úpěl ďábelské ódy\n";
    QByteArray file = QByteArray(line).repeated(20000);
    const DecodedText decoded = decodeTextFile(file, windows1250());
    EXPECT_EQ(decoded.format, (TextFileFormat{Utf8, Unix, false, false}));
    // Each of the 20000 lines gains exactly one CR.
    EXPECT_EQ(decoded.utf8.size(), file.size() + 20000);
    EXPECT_EQ(decoded.utf8, QByteArray(line).replace("\n", "\r\n").repeated(20000));
}

// Large files are written into the control in pieces; a surrogate pair, a converted line break
// or an 8-bit letter on a piece's edge must come out whole.
TEST(TextFile, PiecesOfALargeFileMakeTheWholeText) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString text;
    QString ansiText; // the same without the character Windows-1250 lacks
    // Lines are 5 to 9 units long and every seventh starts with a surrogate pair, so the piece
    // borders drift over letters, pairs and breaks instead of meeting the same place in each line.
    for (int i = 0; text.size() < 700000; ++i) {
        const QString line = QString::fromUtf8("šč a") + QString(i % 5, u'x') + u'\n';
        text += (i % 7 == 0 ? emoji : QString()) + line;
        ansiText += line;
    }
    // Takes its argument by value because QString::replace changes the string in place, and text
    // and ansiText are still needed with their LF.
    auto held = [](QString s) { return s.replace("\n", "\r\n").toUtf8(); };
    // With lineBreaksAsRead set the encoder leaves the LF of ansiText alone although lineEnds says
    // Dos, so the Windows-1250 row is a Unix file like the others.
    const TextFileFormat asRead{Ansi, Dos, true, false};
    struct Row {
        const char* name;
        QByteArray file;
        QByteArray expected;
    };
    const std::vector<Row> rows = {
        {"UTF-8", text.toUtf8(), held(text)},
        {"UTF-16 LE", utf16(text, false), held(text)},
        {"UTF-16 BE", utf16(text, true), held(text)},
        {"Windows-1250", encodeTextFile(ansiText.toUtf8(), asRead, windows1250()).bytes,
         held(ansiText)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TextFilePlan plan = planTextFile(row.file, windows1250());
        QByteArray written;
        int pieces = 0;
        writeDecodedText(row.file, plan, windows1250(), [&](QByteArrayView piece) {
            written.append(piece);
            ++pieces;
        });
        EXPECT_EQ(plan.utf8Size, row.expected.size());
        // With a single piece there would be no inner edge, and the test would prove nothing about
        // them.
        EXPECT_GT(pieces, 1);
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of several
        // hundred thousand bytes.
        EXPECT_TRUE(written == row.expected);
        EXPECT_TRUE(decodeTextFile(row.file, windows1250()).utf8 == row.expected);
        const QString path = test::writeCaseFile("large.txt", row.file);
        TextFilePlan filePlan;
        bool sameFile = false;
        // The chunk size is odd, so the first border in a UTF-16 file falls between the two bytes
        // of a unit.
        EXPECT_TRUE(loadThroughTwoPasses(path, 65537, &filePlan, &sameFile) == row.expected);
        EXPECT_TRUE(sameFile);
        EXPECT_EQ(filePlan.format, plan.format);
        EXPECT_EQ(filePlan.utf8Size, plan.utf8Size);
    }
}

// The set refuses a character already seen, so 256 successful insertions mean that no two bytes
// share one. Together with the way back this makes the mapping reversible, which saving a file
// unchanged in such a page depends on.
TEST(CodePages, EveryByteMapsToItsOwnCharacterAndBack) {
    for (const CodePage* page : {&windows1250(), &codePage852()}) {
        SCOPED_TRACE(page->name().toStdString());
        std::set<char16_t> seen;
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t unit = page->toUnicode(static_cast<unsigned char>(byte));
            EXPECT_TRUE(seen.insert(unit).second) << "byte " << byte << " shares its character";
            EXPECT_EQ(page->fromUnicode(unit), byte);
        }
    }
}

// Aliases lead to a page that reports its own name: "cp1250" gives "Windows-1250". Encodings that
// are not single-byte supersets of ASCII, unknown names and the empty name give nullptr, so
// callers must check the pointer. The expected letter in the KOI8-R row is the Cyrillic а, not the
// Latin one.
TEST(CodePages, TheSettingNamesAPage) {
    struct Row {
        const char* name;
        const char* page; // the page's own name, nullptr: no such single-byte page
        unsigned char byte;
        char16_t character;
    };
    const Row rows[] = {
        {"Windows-1250", "Windows-1250", 0x9A, u'š'},
        {"cp1250", "Windows-1250", 0x9A, u'š'},
        {"CP852", "CP852", 0xE7, u'š'},
        {"ibm-852", "CP852", 0xE7, u'š'},
        {"windows-1252", "windows-1252", 0xE9, u'é'},
        {"ISO-8859-2", "ISO-8859-2", 0xB9, u'š'},
        {"KOI8-R", "KOI8-R", 0xC1, u'а'},
        {"UTF-8", nullptr, 0, 0},     // several bytes a character
        {"Shift_JIS", nullptr, 0, 0}, // the same
        {"UTF-16", nullptr, 0, 0},
        {"IBM037", nullptr, 0, 0}, // EBCDIC: not ASCII below 0x80
        {"no such page", nullptr, 0, 0},
        {"", nullptr, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CodePage* page = codePageNamed(QString::fromUtf8(row.name));
        // For these rows byte and character are unused, and going on would dereference a null
        // page.
        if (!row.page) {
            EXPECT_EQ(page, nullptr);
            continue;
        }
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->name(), QString::fromUtf8(row.page));
        EXPECT_EQ(page->toUnicode(row.byte), row.character);
        EXPECT_EQ(codePageNamed(QString::fromUtf8(row.name)), page) << "made once";
        // Every byte survives a trip to Unicode and back, unassigned ones included.
        std::set<char16_t> seen;
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t unit = page->toUnicode(static_cast<unsigned char>(byte));
            EXPECT_TRUE(seen.insert(unit).second) << "byte " << byte;
            EXPECT_EQ(page->fromUnicode(unit), byte);
        }
    }
}

// E7 opens a three-byte UTF-8 sequence but "u" cannot continue it, so the file is read in the
// given page, where E7 is š. The format then says only Ansi and not which page was used: the
// caller has to pass the same page again when encoding, or the appended č would not become 9F.
TEST(CodePages, AFileThatIsNotUtf8IsReadInTheChosenPage) {
    const CodePage& oem = *codePageNamed("CP852");
    const DecodedText decoded = decodeTextFile("\xE7um\r\n", oem);
    EXPECT_EQ(decoded.format.encoding, FileEncoding::Ansi);
    EXPECT_EQ(QString::fromUtf8(decoded.utf8), QString::fromUtf8("šum\r\n"));
    const QByteArray typed = decoded.utf8 + QString::fromUtf8("č").toUtf8();
    EXPECT_EQ(encodeTextFile(typed, decoded.format, oem).bytes, QByteArray("\xE7um\r\n\x9F"));
}

// Unlike encodeTextFile, which refuses, this conversion puts "?" in place of a character the other
// page lacks. That cannot be undone, so the way back is checked without the euro sign.
TEST(CodePages, AnsiAndOemExchangeCentralEuropeanLetters) {
    // "Č š ř ő" in Windows-1250 and in CP852; "€" has no OEM form.
    const QByteArray ansi = "\xC8 \x9A \xF8 \xF5 \x80";
    const QByteArray oem = "\xAC \xE7 \xFD \x8B ?";
    EXPECT_EQ(ansiToOem(ansi), oem);
    EXPECT_EQ(oemToAnsi("\xAC \xE7 \xFD \x8B"), QByteArray("\xC8 \x9A \xF8 \xF5"));
}

} // namespace
} // namespace zentrel
