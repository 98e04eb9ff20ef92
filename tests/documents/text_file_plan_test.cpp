// The first pass over a file, block by block: seeded random texts planned whole and in
// chunks of every kind of size give the same plan, its longest line and the decoded text.
#include "documents/text_file.h"
#include "documents/textbox/text_position_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zentrel {
namespace {

// Reference: the longest run of bytes between two line breaks (CR or LF), the ends included.
qsizetype longestLineOf(const QByteArray& bytes) {
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return std::max(longest, bytes.size() - start);
}

void expectSamePlan(const TextFilePlan& got, const TextFilePlan& expected) {
    EXPECT_EQ(got.format, expected.format);
    EXPECT_EQ(got.error, expected.error);
    EXPECT_EQ(got.source, expected.source);
    EXPECT_EQ(got.utf8Size, expected.utf8Size);
    EXPECT_EQ(got.longestLine, expected.longestLine);
    EXPECT_EQ(got.convertToCrLf, expected.convertToCrLf);
}

void feedInChunks(TextFilePlanner& planner, QByteArrayView bytes, qsizetype chunk) {
    qsizetype at = 0;
    qsizetype more = 0; // bytes the planner left come again with the next chunk
    for (;;) {
        const qsizetype size = std::min(chunk + more, bytes.size() - at);
        const bool atEnd = at + size == bytes.size();
        const qsizetype used = planner.add(QByteArrayView(bytes).sliced(at, size), atEnd);
        if (atEnd)
            break;
        at += used;
        more = size - used;
    }
}

TextFilePlan planInChunks(const QByteArray& bytes, qsizetype chunk) {
    TextFilePlanner planner(windows1250());
    feedInChunks(planner, bytes, chunk);
    return planner.plan();
}

// The file cut near each of `cuts` (moved past the continuation bytes there, as the reader
// does), each range planned on its own and the plans joined.
TextFilePlanner planInRanges(const QByteArray& bytes, std::vector<qsizetype> cuts) {
    std::sort(cuts.begin(), cuts.end());
    TextFilePlanner whole(windows1250());
    qsizetype start = 0;
    bool first = true;
    cuts.push_back(bytes.size());
    for (qsizetype cut : cuts) {
        if (cut < bytes.size())
            cut += TextFilePlanner::continuationBytesAtStart(QByteArrayView(bytes).sliced(cut));
        cut = std::max(cut, start);
        const QByteArrayView range = QByteArrayView(bytes).sliced(start, cut - start);
        if (first) {
            feedInChunks(whole, range, 7);
            first = false;
        } else {
            TextFilePlanner next(windows1250(), TextFilePlanner::FollowingBytes{});
            feedInChunks(next, range, 7);
            whole.append(next);
        }
        start = cut;
    }
    return whole;
}

// Lines that start and end inside one block of sixteen bytes, beside letters of two and four
// bytes, and a file that is UTF-8 until its last bytes.
TEST(TextFilePlan, ShortLinesAndLateInvalidBytes) {
    const struct {
        QByteArray text;
        qsizetype longest;
    } cases[] = {
        {"ab\nabcdefg\nabc\nzzzz", 7},
        {"abcdefg\nab\nabc\nzzzz", 7},
        {"a\r\nbcdefgh\r\ncd\r\nzzzz", 7},
        {"\xC4\x8D\n\xF0\x9F\x98\x80x\nabc\nabcdef", 6},
        {QByteArray(40, 'x') + "\nab\nabc\n", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(planTextFile(c.text, windows1250()).longestLine, c.longest);
        EXPECT_EQ(planInChunks(c.text, 5).longestLine, c.longest);
    }
    QByteArray late = QByteArray("\xC4\x8D").repeated(5000) + "\r\n";
    EXPECT_EQ(planTextFile(late, windows1250()).source, TextFilePlan::Source::Utf8);
    late += "\xE8";
    for (const qsizetype chunk : {qsizetype(7), qsizetype(4096), late.size()}) {
        const TextFilePlan plan = planInChunks(late, chunk);
        EXPECT_EQ(plan.source, TextFilePlan::Source::SingleByte);
        EXPECT_EQ(plan.utf8Size, decodeWithPlan(late, plan, windows1250()).utf8.size());
        EXPECT_EQ(plan.format.lineEnds, LineEnds::Dos);
    }
}

// Small files cut once and twice at every place: breaks only at the end, a CR LF pair cut in
// two, letters cut, an ANSI byte after UTF-8.
TEST(TextFilePlan, RangesJoinAtEveryCut) {
    const QByteArray texts[] = {"ab\r\ncd\r\n\r\n",   "xyz\r\r\n\n",
                                "\xC5\xBE\r\n\xE8\n", "text\r",
                                "\r\n\r\n\n",         "\xC4\x8D\xC4\x8D\n\xF0\x9F\x98\x80z"};
    for (const QByteArray& text : texts) {
        const TextFilePlan whole = planTextFile(text, windows1250());
        for (qsizetype one = 0; one <= text.size(); ++one) {
            for (qsizetype two = one; two <= text.size(); ++two) {
                SCOPED_TRACE(text.toStdString() + " cut at " + std::to_string(one) + ", " +
                             std::to_string(two));
                expectSamePlan(planInRanges(text, {one, two}).plan(), whole);
            }
        }
    }
}

TEST(TextFilePlan, BlockScanAgreesWithChunksAndTheReference) {
    std::mt19937 rng(4711);
    // Pieces that stress the block scan: breaks of every kind, runs of ASCII longer than a
    // block, UTF-8 sequences, an ANSI byte now and then, and a rare NUL.
    const QByteArray pieces[] = {"a",
                                 "word ",
                                 "\r\n",
                                 "\n",
                                 "\r",
                                 "\xC4\x8D",
                                 "\xF0\x9F\x98\x80",
                                 QByteArray(17, 'x'),
                                 QByteArray(40, 'y') + "\r\n"};
    int singleByteRounds = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray text;
        const int count = std::uniform_int_distribution<int>(0, 120)(rng);
        for (int i = 0; i < count; ++i)
            text += pieces[std::uniform_int_distribution<int>(0, 8)(rng)];
        const int odd = std::uniform_int_distribution<int>(0, 19)(rng);
        for (int k = 0; odd == 0 && k < 8 && !text.isEmpty(); ++k)
            text.insert(std::uniform_int_distribution<qsizetype>(0, text.size())(rng), '\xE8');
        if (odd == 1)
            text.insert(std::uniform_int_distribution<qsizetype>(0, text.size())(rng), '\0');
        SCOPED_TRACE(text.toStdString());
        const TextFilePlan whole = planTextFile(text, windows1250());
        EXPECT_EQ(whole.longestLine, longestLineOf(text));
        if (whole.error == 0) {
            EXPECT_EQ(whole.source == TextFilePlan::Source::Utf8, textrules::isValidUtf8(text));
            EXPECT_EQ(whole.format.lineEnds, detectLineEnds(QByteArrayView(text)));
        }
        if (text.size() > 3 && !text.startsWith("\xEF\xBB\xBF")) {
            std::vector<qsizetype> cuts;
            for (int k = std::uniform_int_distribution<int>(1, 4)(rng); k > 0; --k)
                cuts.push_back(std::uniform_int_distribution<qsizetype>(3, text.size())(rng));
            const TextFilePlanner ranges = planInRanges(text, cuts);
            SCOPED_TRACE("in ranges");
            expectSamePlan(ranges.plan(), whole);
            const TextFilePlan asBytes = planBytesAsCharacters(text, windows1250());
            EXPECT_EQ(ranges.planAsBytes().format, asBytes.format);
            EXPECT_EQ(ranges.planAsBytes().utf8Size, asBytes.utf8Size);
        }
        for (const qsizetype chunk : {1, 3, 15, 16, 17, 33, 1000}) {
            SCOPED_TRACE(chunk);
            expectSamePlan(planInChunks(text, chunk), whole);
        }
        if (whole.error != 0)
            continue;
        const DecodedText decoded = decodeWithPlan(text, whole, windows1250());
        EXPECT_EQ(decoded.utf8.size(), whole.utf8Size);
        if (whole.source == TextFilePlan::Source::Utf8 && whole.convertToCrLf == 0) {
            EXPECT_EQ(decoded.utf8, text);
        }
        if (whole.source == TextFilePlan::Source::SingleByte) {
            ++singleByteRounds;
            QByteArray expected; // byte by byte through the page, the lone breaks as CR LF
            for (const char c : text) {
                if (whole.convertToCrLf != 0 && c == whole.convertToCrLf)
                    expected += "\r\n";
                else
                    expected += windows1250().utf8Of(static_cast<unsigned char>(c));
            }
            EXPECT_EQ(decoded.utf8, expected);
        }
    }
    EXPECT_GT(singleByteRounds, 5) << "the ANSI path was tried";
}

} // namespace
} // namespace zentrel
