// Fuzzes the reading of text files: the plan and the text from the whole file must equal
// those from the file read in chunks (of a size the input chooses, with the bytes a chunk
// leaves over given again, as the file reader does), the text must be valid UTF-8 of the
// planned size, and writing it back in the file's format must give the file's bytes.
#include "base/error_text.h"
#include "documents/text_file.h"
#include "documents/textbox/text_position_rules.h"
#include "fuzz_check.h"

#include <algorithm>

using namespace zentrel;

namespace {

bool samePlan(const TextFilePlan& a, const TextFilePlan& b) {
    return a.format == b.format && a.error == b.error && a.utf8Size == b.utf8Size &&
           a.source == b.source && a.skip == b.skip && a.convertToCrLf == b.convertToCrLf;
}

// Hands `bytes` to `add` in chunks of `chunk` new bytes after those it left, as the reader
// does; false when it leaves more than a few bytes, or any at the end.
template <typename Add> bool feedInChunks(const QByteArray& bytes, qsizetype chunk, Add add) {
    QByteArray pending;
    qsizetype at = 0;
    for (;;) {
        const QByteArray next = bytes.mid(at, chunk);
        at += next.size();
        pending += next;
        const bool atEnd = next.isEmpty();
        const qsizetype used = add(QByteArrayView(pending), atEnd);
        if (used < 0 || used > pending.size())
            return false;
        if (atEnd)
            return used == pending.size();
        pending.remove(0, used);
        if (pending.size() > 8)
            return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qsizetype chunk = 1 + fuzz::takeByte(data, size) % 64;
    const qsizetype cutAt = fuzz::takeByte(data, size);
    const QByteArray file = fuzz::bytesOf(data, size);
    const CodePage& ansi = windows1250();

    TextFilePlan whole = planTextFile(file, ansi);
    TextFilePlanner planner(ansi);
    FUZZ_CHECK(feedInChunks(file, chunk,
                            [&](QByteArrayView b, bool atEnd) { return planner.add(b, atEnd); }));
    TextFilePlan chunked = planner.plan();
    FUZZ_CHECK(samePlan(whole, chunked));
    if (whole.error == error::BinaryData) {
        whole = planBytesAsCharacters(file, ansi);
        chunked = planner.planAsBytes();
        FUZZ_CHECK(samePlan(whole, chunked));
    }
    FUZZ_CHECK(whole.error == 0);

    // Planned in two ranges, as a large file is (the first holds a BOM whole; UTF-16 is
    // planned in one), the joined plan is the whole file's.
    const bool utf16 = file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF");
    if (!utf16 && file.size() > 3) {
        qsizetype cut = 3 + (file.size() - 3) * cutAt / 256;
        cut += TextFilePlanner::continuationBytesAtStart(QByteArrayView(file).sliced(cut));
        TextFilePlanner first(ansi);
        TextFilePlanner second(ansi, TextFilePlanner::FollowingBytes{});
        FUZZ_CHECK(feedInChunks(file.left(cut), chunk,
                                [&](QByteArrayView b, bool atEnd) { return first.add(b, atEnd); }));
        FUZZ_CHECK(feedInChunks(file.mid(cut), chunk, [&](QByteArrayView b, bool atEnd) {
            return second.add(b, atEnd);
        }));
        first.append(second);
        const TextFilePlan joined = whole.format.readAsBytes ? first.planAsBytes() : first.plan();
        FUZZ_CHECK(samePlan(joined, whole));
        FUZZ_CHECK(joined.longestLine == whole.longestLine);
    }

    const DecodedText decoded = decodeWithPlan(file, whole, ansi);
    FUZZ_CHECK(decoded.utf8.size() == whole.utf8Size);
    FUZZ_CHECK(textrules::isValidUtf8(decoded.utf8));
    QByteArray pieces;
    TextDecoder decoder(whole, ansi);
    FUZZ_CHECK(feedInChunks(file, chunk, [&](QByteArrayView b, bool atEnd) {
        return decoder.add(b, atEnd, [&](QByteArrayView piece) { pieces.append(piece); });
    }));
    FUZZ_CHECK(pieces == decoded.utf8);

    const EncodedText encoded = encodeTextFile(decoded.utf8, whole.format, ansi);
    FUZZ_CHECK(encoded.ok);
    FUZZ_CHECK(encoded.bytes == file);
    return 0;
}
