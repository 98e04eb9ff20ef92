// Rewrap: the cases of the width and trailing-space rules, the CR LF and width faults mended,
// properties over generated texts, the kind 8 record and Esc.
#include "support/scripted_progress.h"
#include "tools/rewrap.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>

using namespace zentrel;

namespace {

// Checks rewrapText, which breaks a text into lines of at most a given width, counted in UTF-16
// units, and the command record that holds its options. A table fixes single cases, and generated
// texts check rules that hold for any input: pairs stay whole, only spaces and breaks change, and
// lines stay within the width. The other tests cover a refused width, Esc and reading the record
// back.
QString rewrapped(const QString& text, int width, bool removeTrailing) {
    const RewrapResult r = rewrapText(text, width, removeTrailing);
    EXPECT_EQ(r.status, RewrapStatus::Done);
    return r.text;
}

} // namespace

TEST(Rewrap, WidthAndTrailingSpaces) {
    struct Row {
        const char* name;
        const char* text;
        int width;
        bool removeTrailing;
        const char* expected;
    };
    // In the first row the width of 10 covers "aaa bbb cc"; the last space in it is at index 7, so
    // the line is "aaa bbb". The rest, "ccc ddd", has 7 units, fewer than 10, and is copied as it
    // is. A rest of exactly the width still gets a break: "abcdefghij" at 5 ends with CR LF after
    // "fghij".
    const Row rows[] = {
        {"breaks at the last space", "aaa bbb ccc ddd", 10, true, "aaa bbb\r\nccc ddd"},
        {"keeps the space at the line's end", "aaa bbb ccc ddd", 10, false, "aaa bbb \r\nccc ddd"},
        {"cuts a word longer than the width", "abcdefgh", 5, true, "abcde\r\nfgh"},
        {"a rest of exactly W is wrapped too", "abcdefghij", 5, true, "abcde\r\nfghij\r\n"},
        {"shorter than W: unchanged", "hello world", 70, true, "hello world"},
        {"shorter than W keeps its spaces", "  hi  ", 70, true, "  hi  "},
        {"empty lines survive", "a\r\n\r\nb", 5, true, "a\r\n\r\nb"},
        {"leading spaces go after a break", "x\r\n   indented", 10, true, "x\r\nindented"},
        {"a CR LF before W ends the line", "ab\r\ncd ef gh", 6, true, "ab\r\ncd ef\r\ngh"},
        {"a CR LF at W breaks at a space before it", "ab d\r\nxyz", 5, true, "ab\r\nd\r\nxyz"},
        {"the end loses its trailing spaces", "aaaa bbbb   ", 6, true, "aaaa\r\nbbbb"},
        {"several spaces at the break", "aaa    bbb", 6, true, "aaa  \r\nbbb"},
        {"a Tab is no space", "aa\tbb\tcc", 4, true, "aa\tb\r\nb\tcc\r\n"},
        {"width 1", "ab c", 1, true, "a\r\nb\r\nc\r\n"},
        // A cut never falls between CR and LF: a CR LF right at W ends the line there.
        {"CR LF at W stays whole", "abcd\r\nxyz", 5, true, "abcd\r\nxyz"},
        {"CR LF at W with width 1", "\r\nx\r\n", 1, true, "\r\nx\r\n\r\n"},
        {"a cut right before a CR LF leaves an empty line", "abcde\r\nf", 5, true,
         "abcde\r\n\r\nf"},
        {"CR LF at W in a long text", "abcd\r\nefghijk", 5, true, "abcd\r\nefghi\r\njk"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(rewrapped(QString::fromUtf8(r.text), r.width, r.removeTrailing).toStdString(),
                  std::string(r.expected));
    }
}

TEST(Rewrap, NeverSplitsACharacterAndLosesOnlySpaces) {
    // A word of surrogate pairs is cut between characters.
    EXPECT_EQ(rewrapped(QStringLiteral("ab😀cd"), 3, true), QStringLiteral("ab\r\n😀c\r\nd"));
    // A pair takes two units and cannot fit a width of 1, so it is put out whole and the line is
    // one unit too long. Above, a cut after 3 units would fall inside the pair, so the line ends
    // after "ab".
    EXPECT_EQ(rewrapped(QStringLiteral("😀😀"), 1, true), QStringLiteral("😀\r\n😀\r\n"));

    std::mt19937 random(99);
    const QString pieces[] = {QStringLiteral("a"),       QStringLiteral("bb"),
                              QStringLiteral(" "),       QStringLiteral("  "),
                              QStringLiteral("\r\n"),    QStringLiteral("😀"),
                              QStringLiteral("wordword")};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int count = int(random() % 30);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        // Widths of 1 to 12 against pieces of 1 to 8 units give words that fit, words that must be
        // cut and texts shorter than the width. A count of 0 gives an empty text.
        const int width = 1 + int(random() % 12);
        const bool trailing = random() % 2;
        SCOPED_TRACE(testing::Message()
                     << "W=" << width << " T=" << trailing << " \"" << text.toStdString() << "\"");
        const QString out = rewrapped(text, width, trailing);
        // Line breaks stay pairs, and no surrogate pair is split.
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out[i] == QLatin1Char('\r')) {
                ASSERT_TRUE(i + 1 < out.size() && out[i + 1] == QLatin1Char('\n'));
            }
            if (out[i] == QLatin1Char('\n')) {
                ASSERT_TRUE(i > 0 && out[i - 1] == QLatin1Char('\r'));
            }
            if (out[i].isHighSurrogate()) {
                ASSERT_TRUE(i + 1 < out.size() && out[i + 1].isLowSurrogate());
            }
        }
        // Apart from spaces and line breaks, every character is kept, in order.
        auto content = [](QString s) {
            // Removes only whole CR LF pairs, so a stray CR or LF would stay and make the two
            // sides differ.
            return s.remove(QLatin1Char(' ')).remove(QLatin1String("\r\n"));
        };
        ASSERT_EQ(content(out), content(text));
        // No line is longer than W (a character of two units counts as it is held).
        if (text.size() >= width) {
            // The lower bound of 2 is for width 1, where a surrogate pair makes a line of two
            // units.
            for (const QString& line : out.split(QLatin1String("\r\n")))
                ASSERT_LE(line.size(), std::max(width, 2));
        } else {
            // A text shorter than the width comes back untouched, even its trailing spaces when
            // they are to be removed.
            ASSERT_EQ(out, text);
        }
    }
}

TEST(Rewrap, AWidthBelowOneIsRefused) {
    // -32768 is the smallest qint16, the type in which the record holds the width.
    for (const int width : {0, -1, -32768}) {
        const RewrapResult r = rewrapText(QStringLiteral("some text"), width, true);
        EXPECT_EQ(r.status, RewrapStatus::InvalidWidth) << width;
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(Rewrap, EscLeavesNoResult) {
    QString text;
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("word ");
    test::ScriptedProgress progress;
    progress.cancelAfter = 2;
    const RewrapResult r = rewrapText(text, 60, true, &progress);
    EXPECT_EQ(r.status, RewrapStatus::Cancelled);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(progress.cleared, 1);
    // Progress was shown before the cancel, so the single clearing above had something to clear.
    EXPECT_FALSE(progress.shown.empty());
}

TEST(Rewrap, RecordOfKind8) {
    const RewrapOptions options{65, false};
    const CommandRecord record = rewrapRecord(options);
    EXPECT_EQ(record.kind, command_kind::Rewrap);
    EXPECT_EQ(record.value(1), CommandValue(qint16(65)));
    EXPECT_EQ(record.value(2), CommandValue(qint16(0)));
    EXPECT_EQ(record.value(3), CommandValue());
    EXPECT_EQ(rewrapOptionsFromRecord(record), options);

    // A width of 0 reads back, and the rewrap itself refuses it.
    EXPECT_EQ(rewrapOptionsFromRecord(rewrapRecord({0, true})), (RewrapOptions{0, true}));
    CommandRecord bad = record;
    bad.set(2, qint16(-1));
    EXPECT_EQ(rewrapOptionsFromRecord(bad), std::nullopt);
    bad = record;
    // Text is accepted as a width if it reads as a number: "wide" is refused, while "72" below
    // gives 72.
    bad.set(1, QStringLiteral("wide"));
    EXPECT_EQ(rewrapOptionsFromRecord(bad), std::nullopt);
    bad = record;
    bad.set(1, QStringLiteral("72"));
    EXPECT_EQ(rewrapOptionsFromRecord(bad), (RewrapOptions{72, false}));
}
