// Code page tables, the ANSI <-> DOS pair and character maps, over the ANSI page's characters.
#include "documents/code_page.h"
#include "support/scripted_progress.h"
#include "tools/character_map.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

const CodePage& ansi() {
    return windows1250();
}

QString ansiText(std::initializer_list<int> bytes) {
    QString s;
    for (int b : bytes)
        s += QChar(ansi().toUnicode(static_cast<unsigned char>(b)));
    return s;
}

QString convert(const QString& text, const CharacterMap& map) {
    const MappedText out = mapCharacters(text, map);
    EXPECT_FALSE(out.cancelled);
    return out.text;
}

// Every character of the ANSI page from code 32 up, once.
QString ansiPageFrom32() {
    QString s;
    for (int b = 32; b < 256; ++b)
        s += QChar(ansi().toUnicode(static_cast<unsigned char>(b)));
    return s;
}

} // namespace

TEST(CodePageTables, Cp1250ToCp852TurnsCHacekIntoByte9FAndBack) {
    const CharacterMap there = CharacterMap::betweenTables(2, 3, ansi());
    const CharacterMap back = CharacterMap::betweenTables(3, 2, ansi());
    EXPECT_EQ(convert(QStringLiteral("č"), there), ansiText({0x9F}));
    EXPECT_EQ(convert(convert(QStringLiteral("č"), there), back), QStringLiteral("č"));

    // Every other character of the page stays, and the letters go to the target table.
    const QString all = ansiPageFrom32();
    const QString converted = convert(all, there);
    const CodePageTable& from = codePageTable(2);
    const CodePageTable& to = codePageTable(3);
    for (int b = 32; b < 256; ++b) {
        SCOPED_TRACE(b);
        const auto letter = std::find(from.letters.begin(), from.letters.end(), b);
        const QChar expected =
            letter == from.letters.end()
                ? all[b - 32]
                : QChar(ansi().toUnicode(to.letters[size_t(letter - from.letters.begin())]));
        EXPECT_EQ(converted[b - 32], expected);
    }
}

TEST(CodePageTables, AsciiChangesOnlyWhereATableHoldsAsciiCodes) {
    QString ascii;
    for (int c = 0; c < 128; ++c)
        ascii += QChar(c);
    for (int s = 1; s < PlainLettersTable; ++s) {
        for (int t = 1; t <= PlainLettersTable; ++t) {
            SCOPED_TRACE(testing::Message() << s << " -> " << t);
            const QString out = convert(ascii, CharacterMap::betweenTables(s, t, ansi()));
            for (int c = 0; c < 128; ++c) {
                const auto& letters = codePageTable(s).letters;
                const bool inSource = std::find(letters.begin(), letters.end(), c) != letters.end();
                if (!inSource || c < 32) {
                    EXPECT_EQ(out[c], QChar(c)) << c;
                }
            }
        }
    }
    // Yuscii writes the letters with ASCII punctuation, so ordinary text changes with it.
    EXPECT_EQ(convert(QStringLiteral("@[\\]^~ ok"), CharacterMap::betweenTables(1, 2, ansi())),
              QStringLiteral("ŽŠĐĆČč ok"));
}

TEST(CodePageTables, AnyTableToNoneRemovesTheDiacritics) {
    for (int s = 1; s < PlainLettersTable; ++s) {
        SCOPED_TRACE(codePageTable(s).name);
        const auto& letters = codePageTable(s).letters;
        // "Žaba" and "š" written in table s.
        const QString zaba = ansiText({letters[9]}) + QStringLiteral("aba");
        const CharacterMap map = CharacterMap::betweenTables(s, PlainLettersTable, ansi());
        EXPECT_EQ(convert(zaba, map), QStringLiteral("Zaba"));
        EXPECT_EQ(convert(ansiText({letters[3]}), map), QStringLiteral("s"));
    }
}

TEST(CodePageTables, PieceBordersLoseNothing) {
    // Spaces as the 4096th and 8192nd of 10,000 characters, letters to convert everywhere else.
    QString text(10000, QChar(u'č'));
    text[4095] = QLatin1Char(' ');
    text[8191] = QLatin1Char(' ');
    const QString out = convert(text, CharacterMap::betweenTables(2, 3, ansi()));
    ASSERT_EQ(out.size(), 10000);
    EXPECT_EQ(out[4095], QLatin1Char(' '));
    EXPECT_EQ(out[8191], QLatin1Char(' '));
    EXPECT_EQ(out.count(ansiText({0x9F})[0]), 9998);
}

TEST(CharacterMaps, PairsFirstSourceWinsAndControlsNeverConvert) {
    const std::vector<CodePair> pairs = {{'a', 'b'}, {'a', 'x'}, {9, 'T'}, {13, 'R'}, {'c', 'd'}};
    const CharacterMap map(pairs, ansi());
    EXPECT_EQ(convert(QStringLiteral("abcd\tline\r\n"), map), QStringLiteral("bbdd\tline\r\n"));
    // Characters outside the ANSI page and surrogate pairs pass untouched.
    EXPECT_EQ(convert(QStringLiteral("a漢😀c"), map), QStringLiteral("b漢😀d"));
    EXPECT_TRUE(CharacterMap().changesNothing());
    EXPECT_FALSE(map.changesNothing());
}

TEST(CharacterMaps, AnsiAndDosPages) {
    const CodePage& oem = codePage852();
    const CharacterMap toDos = CharacterMap::ansiToOem(ansi(), oem);
    const CharacterMap toAnsi = CharacterMap::oemToAnsi(ansi(), oem);
    // č is byte 9F in CP852, which the ANSI page shows as ź.
    EXPECT_EQ(convert(QStringLiteral("č"), toDos), ansiText({0x9F}));
    EXPECT_EQ(convert(ansiText({0x9F}), toAnsi), QStringLiteral("č"));
    // A character the DOS page lacks becomes "?"; one of neither page stays.
    EXPECT_EQ(convert(QStringLiteral("€漢"), toDos), QStringLiteral("?漢"));

    // DOS text shown as ANSI characters, to ANSI and back, is what it was, byte for byte.
    QString dosBytes;
    for (int b = 0; b < 256; ++b)
        dosBytes += QChar(ansi().toUnicode(static_cast<unsigned char>(b)));
    const QString real = convert(dosBytes, toAnsi);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(real[b], QChar(oem.toUnicode(static_cast<unsigned char>(b)))) << b;
    EXPECT_EQ(convert(real, toDos), dosBytes);
}

TEST(CharacterMaps, CancelGivesNoResult) {
    test::ScriptedProgress progress;
    progress.cancelAfter = 1;
    const QString text(3 * 1024 * 1024, QChar(u'č'));
    const MappedText out =
        mapCharacters(text, CharacterMap::betweenTables(2, 3, ansi()), &progress);
    EXPECT_TRUE(out.cancelled);
    EXPECT_TRUE(out.text.isEmpty());
    EXPECT_EQ(progress.asked, 2);
    EXPECT_EQ(progress.cleared, 1);
    EXPECT_FALSE(progress.shown.empty());
}
