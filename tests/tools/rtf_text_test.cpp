// Markup: our writer's output read back exactly, markup of other programs, and malformed or
// hostile input read safely.
#include "documents/code_page.h"
#include "support/scripted_progress.h"
#include "tools/rtf_text.h"

#include <gtest/gtest.h>

#include <random>

using namespace zentrel;

namespace {

// Checks textToRtf, which writes plain text as RTF in one font, and rtfToText, which takes the
// text out of RTF again. The two are run one after the other to show that nothing is lost, then
// the reader alone meets markup in other styles, broken markup, very deep nesting and random
// noise. The windows-1250 page is given to both, since \' escapes are bytes of a code page. The
// last test cancels a long reading.
const TextFont courier{QStringLiteral("Courier New"), 10, false, false};

// Reads without a progress object, so a cancelled result is an error. EXPECT is used because the
// function returns a value, which gtest's ASSERT macros do not allow.
QString plain(const QString& rtf) {
    const RtfText r = rtfToText(rtf, windows1250());
    EXPECT_FALSE(r.cancelled);
    return r.text;
}

} // namespace

TEST(RtfText, WrittenMarkupReadsBackExactly) {
    const char* const texts[] = {
        "",
        "one line",
        "a\r\nb",
        "ends with a break\r\n",
        "\r\n\r\n",
        "braces {} and \\ backslashes \\par",
        "tab\there",
        "čćžšđ ČĆŽŠĐ € ß",
        "漢字 and 😀 outside the page",
        "lone\rCR and lone\nLF",
        " leading and trailing spaces ",
        "controls \x01\x1f\x7f",
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        const QString rtf = textToRtf(text, courier, windows1250());
        EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1")));
        EXPECT_TRUE(rtf.endsWith(QLatin1Char('}')));
        EXPECT_EQ(plain(rtf), text);
    }
    std::mt19937 random(5);
    for (int round = 0; round < 500; ++round) {
        QString text;
        // About two thirds of the characters lie below 0x180, which covers control characters,
        // braces, backslashes and Latin letters. The rest stay below 0xD800, which keeps
        // surrogates out, so no half of a pair is written.
        for (int i = int(random() % 40); i > 0; --i)
            text += QChar(char16_t(random() % 3 ? random() % 0x180 : random() % 0xD800));
        EXPECT_EQ(plain(textToRtf(text, courier, windows1250())), text);
    }
}

TEST(RtfText, WriterUsesTheFont) {
    const QString rtf = textToRtf(QStringLiteral("x"),
                                  {QStringLiteral("My;{Font}"), 12, true, true}, windows1250());
    // A semicolon ends an entry of the font table and braces open and close groups, so these
    // characters are dropped from the name.
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\fonttbl{\\f0\\fnil MyFont;}}")));
    // \fs counts half points, so a size of 12 is written as 24.
    EXPECT_TRUE(rtf.contains(QLatin1String("\\fs24\\b\\i ")));
    // č is written as Unicode with the ANSI page's byte for older readers.
    EXPECT_TRUE(textToRtf(QStringLiteral("č"), courier, windows1250())
                    .contains(QLatin1String("\\u269\\'e8")));
}

TEST(RtfText, ReadsTheTextOfOtherProgramsMarkup) {
    struct Row {
        const char* name;
        const char* rtf;
        const char* text;
    };
    const Row rows[] = {
        {"a word processor's",
         "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1050{\\fonttbl{\\f0\\fswiss\\fcharset238 "
         "Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 "
         "10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 Prvi \\'e8\\'e6 red\\par\r\n\\cf1 "
         "Drugi\\u269?\\par\r\n}\r\n",
         "Prvi čć red\r\nDrugič\r\n"},
        {"special characters",
         "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\-\\_}",
         "—–•‘’“”\u00A0\u2011"},
        {"escaped symbols", "{\\rtf1 \\{a\\}\\\\b}", "{a}\\b"},
        {"tabs, lines and cells", "{\\rtf1 a\\tab b\\line c\\cell d\\row}", "a\tb\r\nc\td\r\n"},
        {"a field shows its result",
         "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
        {"pictures and objects are skipped",
         "{\\rtf1 a{\\pict\\pngblip 89504e47}{\\object{\\objdata 01}}b}", "ab"},
        {"unknown starred destinations are skipped", "{\\rtf1 a{\\*\\unknownthing text}b}", "ab"},
        {"\\uc sets the stand-in count", "{\\rtf1\\uc2 \\u269??x{\\uc0 \\u269 y}}", "čxčy"},
        {"negative \\u values and surrogate pairs", "{\\rtf1 \\u-10179?\\u-8704?}", "😀"},
        {"binary data is skipped by its length", "{\\rtf1 a\\bin3 {}\\ b}", "a b"},
        {"a space ends a control word, once", "{\\rtf1\\b  bold}", " bold"},
        {"a control word's parameter ends it", "{\\rtf1\\fs20x}", "x"},
        {"line breaks in the source are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"\\ before a line break is a paragraph", "{\\rtf1 a\\\r\nb}", "a\r\nb"},
        {"white space before the markup", "\r\n  {\\rtf1 x}", "x"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(plain(QString::fromUtf8(r.rtf)).toStdString(), std::string(r.text));
    }
}

TEST(RtfText, MalformedMarkupIsReadSafely) {
    struct Row {
        const char* name;
        QString rtf;
        QString text;
    };
    const Row rows[] = {
        {"not markup at all", QStringLiteral("plain {\\rtf1 text}"),
         QStringLiteral("plain {\\rtf1 text}")},
        {"an unclosed group", QStringLiteral("{\\rtf1 a{b"), QStringLiteral("ab")},
        {"braces too many", QStringLiteral("{\\rtf1 a}}}b"), QStringLiteral("a")},
        {"a closing brace too many inside", QStringLiteral("{\\rtf1 a{b}}c}"),
         QStringLiteral("ab")},
        {"a backslash at the end", QStringLiteral("{\\rtf1 a\\"), QStringLiteral("a")},
        {"half a hex escape", QStringLiteral("{\\rtf1 a\\'4"), QStringLiteral("a")},
        {"a bad hex escape", QStringLiteral("{\\rtf1 a\\'zzb}"), QStringLiteral("azzb")},
        {"a binary length past the end", QStringLiteral("{\\rtf1 a\\bin99999999999999 xyz}"),
         QStringLiteral("a")},
        {"a negative binary length", QStringLiteral("{\\rtf1 a\\bin-5 b}"), QStringLiteral("ab")},
        {"a \\u out of range", QStringLiteral("{\\rtf1 \\u99999999999999999999 x}"),
         QStringLiteral("")},
        {"a very long control word",
         QStringLiteral("{\\rtf1 \\") + QString(100000, QLatin1Char('a')) +
             QStringLiteral("123456789012345678901234567890 x}"),
         QStringLiteral("x")},
        {"a huge \\uc", QStringLiteral("{\\rtf1\\uc99999999 \\u269 abc}"), QStringLiteral("č")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(plain(r.rtf), r.text);
    }

    // A nest of groups as deep as the input: no recursion, so the stack cannot run out.
    const int depth = 2000000;
    const QString deep = QStringLiteral("{\\rtf1 ") + QString(depth, QLatin1Char('{')) +
                         QStringLiteral("x") + QString(depth, QLatin1Char('}')) +
                         QStringLiteral("}");
    EXPECT_EQ(plain(deep), QStringLiteral("x"));
    QString alternating = QStringLiteral("{\\rtf1 ");
    for (int i = 0; i < 200000; ++i)
        alternating += i % 2 ? QStringLiteral("{\\uc1 ") : QStringLiteral("{\\uc2 ");
    // The innermost group sets one stand-in character for each Unicode escape.
    EXPECT_EQ(plain(alternating + QStringLiteral("\\u269 ??y")), QStringLiteral("č?y"));

    // Random markup-like noise never crashes or reads out of bounds (checked under the
    // sanitizers), and gives no more text than it read.
    std::mt19937 random(11);
    // The backslash stands here three times, so control words and escapes come up more often.
    const char alphabet[] = "{}\\\\\\'*abcu0123456789- \r\n?";
    for (int round = 0; round < 3000; ++round) {
        QString noise = QStringLiteral("{\\rtf1");
        // The size counts the terminating NUL, so 1 is taken off to keep it from being drawn.
        for (int i = int(random() % 80); i > 0; --i)
            noise += QLatin1Char(alphabet[random() % (sizeof(alphabet) - 1)]);
        EXPECT_LE(plain(noise).size(), noise.size());
    }
}

TEST(RtfText, EscLeavesNoResult) {
    QString rtf = QStringLiteral("{\\rtf1 ");
    // The space after \par ends the control word and is not text.
    for (int i = 0; i < 100000; ++i)
        rtf += QStringLiteral("word\\par ");
    test::ScriptedProgress progress;
    progress.cancelAfter = 1;
    const RtfText r = rtfToText(rtf + QLatin1Char('}'), windows1250(), &progress);
    EXPECT_TRUE(r.cancelled);
    // The part read before the cancel is not handed out, so a caller cannot take it for the whole
    // text.
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(progress.cleared, 1);
}
