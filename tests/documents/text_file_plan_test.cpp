// The first pass over a file, block by block: seeded random texts planned whole and in
// chunks of every kind of size give the same plan, its longest line and the decoded text.
#include "documents/text_file.h"

#include <gtest/gtest.h>

#include <random>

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

TextFilePlan planInChunks(const QByteArray& bytes, qsizetype chunk) {
    TextFilePlanner planner(windows1250());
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
    return planner.plan();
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
        for (const qsizetype chunk : {1, 3, 15, 16, 17, 33, 1000}) {
            SCOPED_TRACE(chunk);
            const TextFilePlan chunked = planInChunks(text, chunk);
            EXPECT_EQ(chunked.format, whole.format);
            EXPECT_EQ(chunked.error, whole.error);
            EXPECT_EQ(chunked.utf8Size, whole.utf8Size);
            EXPECT_EQ(chunked.longestLine, whole.longestLine);
            EXPECT_EQ(chunked.convertToCrLf, whole.convertToCrLf);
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
