// The block index of UTF-16 positions against a model that decodes the text from its start.
#include "documents/textbox/text_position_rules.h"
#include "documents/textbox/utf16_checkpoints.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>

namespace zentrel::test {
namespace {

Utf16Checkpoints::ByteReader readerOf(const QByteArray& text) {
    return [&text](qsizetype from, qsizetype to) {
        EXPECT_GE(from, 0);
        EXPECT_LE(to, text.size());
        EXPECT_LE(from, to);
        return QByteArrayView(text).sliced(from, to - from);
    };
}

// The code units before each character start, found by walking the decoded text and the
// UTF-8 encoding of each of its characters (-1 inside a character).
std::vector<qsizetype> modelUnits(const QByteArray& text) {
    std::vector<qsizetype> units(size_t(text.size() + 1), -1);
    const QString decoded = QString::fromUtf8(text);
    qsizetype byte = 0;
    for (qsizetype unit = 0; unit < decoded.size();) {
        const qsizetype width = decoded[unit].isHighSurrogate() ? 2 : 1;
        units[size_t(byte)] = unit;
        byte += decoded.mid(unit, width).toUtf8().size();
        unit += width;
    }
    units[size_t(text.size())] = decoded.size();
    return units;
}

// Every character start of the text maps both ways through the index, and each start point
// lies at a character start outside CR LF, at or before its unit position, within a block.
void expectMapsLikeTheModel(const Utf16Checkpoints& index, const QByteArray& text,
                            qsizetype blockBytes, const std::string& where) {
    SCOPED_TRACE(where);
    const auto read = readerOf(text);
    ASSERT_EQ(index.bytes(), text.size());
    ASSERT_EQ(index.units(), QString::fromUtf8(text).size());
    const std::vector<qsizetype> model = modelUnits(text);
    qsizetype units = 0;
    for (qsizetype byte = 0; byte <= text.size();) {
        ASSERT_EQ(model[size_t(byte)], units) << "byte " << byte;
        ASSERT_EQ(index.unitsBefore(byte, read), units) << "byte " << byte;
        const Utf16Checkpoints::Point start = index.startBefore(units, read);
        ASSERT_LE(start.byte, byte);
        ASSERT_EQ(start.units, model[size_t(start.byte)]) << "unit " << units;
        ASSERT_LE(byte - start.byte, 2 * blockBytes + 4);
        if (start.byte > 0 && start.byte < text.size()) {
            ASSERT_NE(static_cast<unsigned char>(text[start.byte]) & 0xC0, 0x80);
            ASSERT_FALSE(text[start.byte - 1] == '\r' && text[start.byte] == '\n');
        }
        if (byte == text.size())
            break;
        const int length = textrules::utf8SequenceLength(static_cast<unsigned char>(text[byte]));
        units += length == 4 ? 2 : 1;
        byte += length;
    }
}

} // namespace

TEST(Utf16Checkpoints, CountsUnitsOfEachKindOfCharacter) {
    struct Row {
        const char* name;
        QByteArray bytes;
        qsizetype units;
    };
    const QByteArray pair("\xF0\x9F\x98\x80");
    const std::vector<Row> rows = {
        {"empty", "", 0},
        {"ascii beyond one word", "abcdefghijk", 11},
        {"two-byte letters", "\xC4\x8D\xC5\xBE", 2},
        {"three-byte letter", "\xE2\x82\xAC", 1},
        {"four-byte characters count two", pair + "a" + pair, 5},
        {"CR LF is two units", "a\r\nb", 4},
        {"a word of mixed kinds", "ab\xC4\x8D" + pair + "\r\n", 7},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Utf16Checkpoints::countUnits(row.bytes), row.units) << row.name;
        EXPECT_EQ(Utf16Checkpoints::countUnits(row.bytes), QString::fromUtf8(row.bytes).size())
            << row.name;
    }
}

// Blocks of 8 bytes, so characters and CR LF pairs straddle block edges everywhere.
TEST(Utf16Checkpoints, MapsTextsWhoseCharactersStraddleBlocks) {
    const QByteArray pair("\xF0\x9F\x98\x80");
    const std::vector<std::pair<const char*, QByteArray>> texts = {
        {"ascii", "lorem ipsum dolor sit amet, consectetur"},
        {"two-byte", QByteArray("\xC4\x8D").repeated(13) + "a"},
        {"three-byte", QByteArray("x\xE2\x82\xAC").repeated(9)},
        {"four-byte", (pair + "ab").repeated(7)},
        {"CR LF", QByteArray("abc\r\n").repeated(8) + "\r\n\r\n"},
        {"mixed", ("a\r\n\xC4\x8D" + pair + "\xE2\x82\xAC\r").repeated(5)},
    };
    for (const auto& [name, text] : texts) {
        Utf16Checkpoints index(8);
        index.reset(text.size(), readerOf(text));
        expectMapsLikeTheModel(index, text, 8, name);
    }
}

TEST(Utf16Checkpoints, EmptyTextAndTextGrownFromNothing) {
    QByteArray text;
    Utf16Checkpoints index(8);
    index.reset(0, readerOf(text));
    EXPECT_EQ(index.units(), 0);
    EXPECT_EQ(index.unitsBefore(5, readerOf(text)), 0);
    EXPECT_EQ(index.startBefore(3, readerOf(text)).byte, 0);
    text = "\xC4\x8D\r\n" + QByteArray(40, 'x');
    index.inserted(0, text.size(), readerOf(text));
    expectMapsLikeTheModel(index, text, 8, "after the first insertion");
    index.removing(0, text.size(), readerOf(text));
    text.clear();
    expectMapsLikeTheModel(index, text, 8, "after removing everything");
}

// A seeded session of insertions and removals of every size, as the control reports them
// (removals before the bytes go, insertions after they are in), checked after every edit.
TEST(Utf16Checkpoints, RandomEditSessionAgainstTheModel) {
    const QByteArray pieces[] = {"a",    "bc", "\xC4\x8D", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                 "\r\n", "\r", "\n",       "xyz "};
    for (const qsizetype blockBytes : {8, 64}) {
        std::mt19937 random(20261220u + unsigned(blockBytes));
        QByteArray text;
        Utf16Checkpoints index(blockBytes);
        index.reset(0, readerOf(text));
        for (int step = 0; step < 600; ++step) {
            // Character starts, so edits never split a character (the control never does).
            std::vector<qsizetype> starts;
            for (qsizetype i = 0; i <= text.size(); ++i) {
                if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                    starts.push_back(i);
            }
            const qsizetype at = starts[random() % starts.size()];
            // A lookup just before the edit, which the index remembers, and one just after,
            // a little further on: what it remembered must not outlive the edit.
            const qsizetype probe = std::min<qsizetype>(at + 5, text.size());
            index.unitsBefore(probe, readerOf(text));
            index.startBefore(index.unitsBefore(probe, readerOf(text)), readerOf(text));
            if (random() % 3 != 0 || text.isEmpty()) {
                QByteArray insertion;
                const int count = random() % 5 == 0 ? int(random() % 300) : int(random() % 4) + 1;
                for (int i = 0; i < count; ++i)
                    insertion += pieces[random() % std::size(pieces)];
                text.insert(at, insertion);
                index.inserted(at, insertion.size(), readerOf(text));
            } else {
                const auto later = std::upper_bound(starts.begin(), starts.end(), at);
                const qsizetype span = std::min<qsizetype>(
                    random() % 7 == 0 ? qsizetype(random() % 500) : qsizetype(random() % 5) + 1,
                    starts.end() - later);
                if (span == 0)
                    continue;
                const qsizetype to = *(later + span - 1);
                index.removing(at, to, readerOf(text));
                text.remove(at, to - at);
            }
            {
                const std::vector<qsizetype> model = modelUnits(text);
                qsizetype after = std::min<qsizetype>(probe + 2, text.size());
                while (model[size_t(after)] < 0)
                    ++after;
                // Either way first, so each meets what was remembered before the edit.
                for (int check = 0; check < 2; ++check) {
                    if ((step + check) % 2 == 0) {
                        ASSERT_EQ(index.unitsBefore(after, readerOf(text)), model[size_t(after)])
                            << "step " << step;
                    } else {
                        const Utf16Checkpoints::Point start =
                            index.startBefore(model[size_t(after)], readerOf(text));
                        ASSERT_LE(start.byte, after) << "step " << step;
                        ASSERT_EQ(start.units, model[size_t(start.byte)]) << "step " << step;
                    }
                }
            }
            expectMapsLikeTheModel(index, text, blockBytes,
                                   "block " + std::to_string(blockBytes) + ", step " +
                                       std::to_string(step));
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace zentrel::test
