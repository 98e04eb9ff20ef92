// Line-end conversions: the control's text and format before and after, and what saving
// writes then.
#include "documents/code_page.h"
#include "documents/text_file.h"
#include "support/scripted_progress.h"
#include "tools/line_end_conversion.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

TextFileFormat held(LineEnds kind, bool asRead = false) {
    TextFileFormat format;
    format.lineEnds = kind;
    format.lineBreaksAsRead = asRead;
    return format;
}

// The bytes saving writes for the control's text in `format`.
QByteArray saved(const QString& text, const TextFileFormat& format) {
    return encodeTextFile(text.toUtf8(), format, windows1250()).bytes;
}

} // namespace

TEST(LineEndConversion, EveryDirectionOnTheFileItsFromNames) {
    struct Row {
        const char* name;
        const char* file; // the file's bytes, as read
        LineEnds from;
        LineEnds to;
        const char* written; // what saving writes afterwards
        bool asRead;         // the result is held exactly (its breaks are mixed)
    };
    using L = LineEnds;
    const Row rows[] = {
        {"dos to unix", "a\r\nb\r\n", L::Dos, L::Unix, "a\nb\n", false},
        {"dos to mac", "a\r\nb", L::Dos, L::Mac, "a\rb", false},
        {"unix to dos, last line without LF", "a\nb", L::Unix, L::Dos, "a\r\nb", false},
        {"mac to dos", "a\rb\r", L::Mac, L::Dos, "a\r\nb\r\n", false},
        {"unix to mac", "a\n\nb", L::Unix, L::Mac, "a\r\rb", false},
        {"mac to unix", "a\r\rb", L::Mac, L::Unix, "a\n\nb", false},
        {"no line break at all", "abc", L::Dos, L::Unix, "abc", false},
        // A lone CR is no Dos break: it stays, and never takes the next character with it.
        {"dos to unix keeps a lone CR", "a\rb\r\nc", L::Dos, L::Unix, "a\rb\nc", true},
        {"dos to mac keeps a lone LF", "a\nb\r\nc", L::Dos, L::Mac, "a\nb\rc", true},
        // A CR LF is no Unix or Mac break: it is never doubled.
        {"unix to dos of a mixed file", "a\nb\r\nc", L::Unix, L::Dos, "a\r\nb\r\nc", false},
        {"mac to dos of a mixed file", "a\rb\r\nc", L::Mac, L::Dos, "a\r\nb\r\nc", false},
        {"from a kind the file lacks", "a\r\nb", L::Unix, L::Mac, "a\r\nb", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Opened as the program opens files: uniform breaks held as CR LF.
        const DecodedText opened = decodeTextFile(QByteArray(r.file), windows1250());
        const QString text = QString::fromUtf8(opened.utf8);
        const LineEndConversion c = convertLineEnds(text, opened.format, r.from, r.to);
        ASSERT_FALSE(c.cancelled);
        const QString after = c.textChanged ? c.text : text;
        EXPECT_EQ(c.format.lineEnds, r.to);
        EXPECT_EQ(c.format.lineBreaksAsRead, r.asRead);
        EXPECT_EQ(saved(after, c.format), QByteArray(r.written));
        if (!r.asRead) {
            // Uniform breaks stay CR LF in the control.
            EXPECT_FALSE(after.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
        }
    }
}

TEST(LineEndConversion, DosToUnixSavesLfAndBackIsIdentical) {
    const QString text = QStringLiteral("a\r\nb");
    const LineEndConversion unix =
        convertLineEnds(text, held(LineEnds::Dos), LineEnds::Dos, LineEnds::Unix);
    EXPECT_FALSE(unix.textChanged); // the control keeps CR LF; the format changes
    EXPECT_EQ(unix.format.lineEnds, LineEnds::Unix);
    EXPECT_EQ(saved(text, unix.format), QByteArray("a\nb", 3));
    EXPECT_EQ(saved(text, unix.format).toHex(), QByteArray("610a62"));

    const QString dosText = QStringLiteral("one\r\n\r\ntwo  \r\nthree\r\n");
    const LineEndConversion there =
        convertLineEnds(dosText, held(LineEnds::Dos), LineEnds::Dos, LineEnds::Unix);
    const QString middle = there.textChanged ? there.text : dosText;
    const LineEndConversion back =
        convertLineEnds(middle, there.format, LineEnds::Unix, LineEnds::Dos);
    EXPECT_EQ(back.textChanged ? back.text : middle, dosText);
    EXPECT_EQ(back.format, held(LineEnds::Dos));
    EXPECT_EQ(saved(middle, back.format), dosText.toUtf8());
}

TEST(LineEndConversion, SameKindsAndCancelChangeNothing) {
    const LineEndConversion same = convertLineEnds(QStringLiteral("a\r\nb"), held(LineEnds::Mac),
                                                   LineEnds::Mac, LineEnds::Mac);
    EXPECT_FALSE(same.textChanged);
    EXPECT_EQ(same.format, held(LineEnds::Mac));

    QString big;
    for (int i = 0; i < 300000; ++i)
        big += QStringLiteral("line\n");
    test::ScriptedProgress progress;
    progress.cancelAfter = 0;
    const LineEndConversion cancelled =
        convertLineEnds(big, held(LineEnds::Unix, true), LineEnds::Unix, LineEnds::Dos, &progress);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.textChanged);
    EXPECT_EQ(cancelled.format, held(LineEnds::Unix, true));
    EXPECT_EQ(progress.cleared, 1);
}
