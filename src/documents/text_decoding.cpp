// Planning and decoding a text file's bytes, whole or chunk by chunk, into the control's UTF-8
// text with CR LF line breaks.
#include "documents/text_file.h"

#include "base/error_text.h"
#include "documents/textbox/text_position_rules.h"
#include "documents/utf8_sequences.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentrel {
namespace {

// Line breaks of a text, counted as its chunks pass, with the CR and LF of its trailing run.
struct BreakCounts {
    qsizetype crlf = 0;
    qsizetype cr = 0;
    qsizetype lf = 0;
    qsizetype tailCr = 0;
    qsizetype tailLf = 0;
    bool nul = false;
    bool onlyBreaks = true; // every unit seen so far was a CR or an LF
};

// Counts one unit; returns how many units it consumed (2 for CR LF).
template <typename Units>
inline qsizetype countBreak(const Units& units, qsizetype i, qsizetype n, BreakCounts& counts) {
    const auto unit = units[i];
    if (unit == '\r') {
        if (i + 1 < n && units[i + 1] == '\n') {
            ++counts.crlf;
            return 2;
        }
        ++counts.cr;
    } else if (unit == '\n') {
        ++counts.lf;
    } else if (unit == 0) {
        counts.nul = true;
    }
    return 1;
}

// Follows the trailing run of breaks over the units [from, to) that come after those seen.
template <typename Units>
void trackTail(const Units& units, qsizetype from, qsizetype to, BreakCounts& counts) {
    qsizetype cr = 0;
    qsizetype lf = 0;
    qsizetype i = to - 1;
    for (; i >= from; --i) {
        if (units[i] == '\r')
            ++cr;
        else if (units[i] == '\n')
            ++lf;
        else
            break;
    }
    if (i >= from) {
        counts.tailCr = 0;
        counts.tailLf = 0;
        counts.onlyBreaks = false;
    }
    counts.tailCr += cr;
    counts.tailLf += lf;
}

template <typename Units> LineEnds detectFromUnits(const Units& units, qsizetype n) {
    qsizetype end = n;
    while (end > 0 && (units[end - 1] == '\r' || units[end - 1] == '\n'))
        --end;
    bool cr = false;
    bool lf = false;
    for (qsizetype i = 0; i < end && !(cr && lf); ++i) {
        cr = cr || units[i] == '\r';
        lf = lf || units[i] == '\n';
    }
    if (!cr)
        return LineEnds::Unix;
    return lf ? LineEnds::Dos : LineEnds::Mac;
}

// The kind detectLineEnds gives, from the counts.
LineEnds detectedLineEnds(const BreakCounts& c) {
    const bool crLeft = c.crlf + c.cr - c.tailCr > 0;
    const bool lfLeft = c.crlf + c.lf - c.tailLf > 0;
    return !crLeft ? LineEnds::Unix : lfLeft ? LineEnds::Dos : LineEnds::Mac;
}

// What to do with the line breaks a scan found.
struct BreakPlan {
    LineEnds lineEnds = LineEnds::Unix;
    bool asRead = false;
    char convertToCrLf = 0; // '\n' or '\r': that lone break becomes CR LF; 0: none
    qsizetype addedBytes = 0;
};

BreakPlan planBreaks(const BreakCounts& c) {
    const LineEnds detected = detectedLineEnds(c);
    const int kinds = int(c.crlf > 0) + int(c.cr > 0) + int(c.lf > 0);
    if (kinds == 0)
        return {LineEnds::Unix, false, 0, 0};
    if (kinds > 1)
        return {detected, true, 0, 0};
    const LineEnds found = c.crlf ? LineEnds::Dos : c.lf ? LineEnds::Unix : LineEnds::Mac;
    // Breaks only at the very end: the kind shown is Unix, so the file keeps its own breaks.
    if (found != detected)
        return {detected, true, 0, 0};
    if (found == LineEnds::Unix)
        return {found, false, '\n', c.lf};
    if (found == LineEnds::Mac)
        return {found, false, '\r', c.cr};
    return {found, false, 0, 0};
}

using Source = TextFilePlan::Source;

TextFilePlan planFromBreaks(const BreakCounts& breaks, FileEncoding encoding, Source source,
                            qsizetype skip, qsizetype utf8Size) {
    TextFilePlan plan;
    plan.source = source;
    plan.skip = skip;
    if (breaks.nul) {
        plan.error = error::BinaryData;
        return plan;
    }
    const BreakPlan breakPlan = planBreaks(breaks);
    plan.format = {encoding, breakPlan.lineEnds, breakPlan.asRead, false};
    plan.convertToCrLf = breakPlan.convertToCrLf;
    plan.utf8Size = utf8Size + breakPlan.addedBytes;
    return plan;
}

// A page's UTF-8 forms as fixed four-byte entries, so that writing a character is one copy.
struct Utf8Table {
    explicit Utf8Table(const CodePage& page) {
        for (int b = 0; b < 256; ++b) {
            const QByteArrayView seq = page.utf8Of(static_cast<unsigned char>(b));
            std::memcpy(bytes[size_t(b)].data(), seq.data(), size_t(seq.size()));
            length[size_t(b)] = static_cast<unsigned char>(seq.size());
        }
    }
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};
};

struct Utf16Units {
    const unsigned char* p;
    bool bigEndian;
    char16_t operator[](qsizetype i) const {
        const unsigned char a = p[2 * i];
        const unsigned char b = p[2 * i + 1];
        return bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
};

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool startsWith(QByteArrayView bytes, const char* prefix, qsizetype length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, size_t(length)) == 0;
}

} // namespace

LineEnds detectLineEnds(QStringView text) {
    return detectFromUnits(text, text.size());
}

LineEnds detectLineEnds(QByteArrayView bytes) {
    return detectFromUnits(bytes, bytes.size());
}

// --- the plan ---

// The bytes are followed three ways at once where they may be: as strict UTF-8 until a
// sequence is invalid, as UTF-16 after its BOM until a unit is, and always as ANSI characters
// (sizes and breaks), so that whatever the end of the file decides, no byte is read again.
struct TextFilePlanner::State {
    enum class Stage { Start, Utf8, Utf16, SingleByte };
    explicit State(const CodePage& ansi) : table(ansi) {}

    qsizetype startFile(const unsigned char* p, qsizetype n, bool atEnd);
    qsizetype scanBytes(const unsigned char* p, qsizetype from, qsizetype n, bool atEnd, bool utf8);
    qsizetype scanUtf16(const unsigned char* p, qsizetype from, qsizetype n, bool atEnd);
    void addAnsiSizes(const unsigned char* p, qsizetype from, qsizetype to);
    void countByteBreaks(const unsigned char* p, qsizetype from, qsizetype to, qsizetype n);

    Utf8Table table;
    Stage stage = Stage::Start;
    qsizetype taken = 0;
    qsizetype skip = 0;
    bool utf8Bom = false;
    bool bigEndian = false;
    // As ANSI characters: the bytes' UTF-8 size is `taken` plus this, and their breaks.
    qsizetype ansiExtra = 0;
    BreakCounts byteBreaks;
    bool lfOfCountedPair = false; // the next chunk starts with the LF of a counted CR LF
    // Lines of the bytes: where the first break is (-1: none yet), where the last one ended and
    // the longest line so far, in bytes.
    qsizetype firstBreakAt = -1;
    qsizetype lastBreakEnd = 0;
    qsizetype longestLine = 0;
    qsizetype longestByteLine() const { return std::max(longestLine, taken - lastBreakEnd); }
    // As UTF-16.
    BreakCounts unitBreaks;
    qsizetype utf16Size = 0;
    // The first and last bytes taken, for a CR LF pair that two planners' ranges share.
    int firstByte = -1;
    int lastByte = -1;
};

qsizetype TextFilePlanner::State::startFile(const unsigned char* p, qsizetype n, bool atEnd) {
    if (n < 3 && !atEnd)
        return 0;
    const QByteArrayView head(reinterpret_cast<const char*>(p), n);
    if (startsWith(head, "\xEF\xBB\xBF", 3)) {
        utf8Bom = true;
        skip = 3;
        stage = Stage::Utf8;
    } else if (startsWith(head, "\xFF\xFE", 2) || startsWith(head, "\xFE\xFF", 2)) {
        bigEndian = p[0] == 0xFE;
        skip = 2;
        stage = Stage::Utf16;
    } else {
        stage = Stage::Utf8;
    }
    addAnsiSizes(p, 0, skip);
    return skip;
}

void TextFilePlanner::State::addAnsiSizes(const unsigned char* p, qsizetype from, qsizetype to) {
    qsizetype size = 0;
    for (qsizetype i = from; i < to; ++i)
        size += table.length[p[i]];
    ansiExtra += size - (to - from);
}

// Breaks and NUL of the bytes [from, to), found with memchr (a few hits per line); a CR may
// look at the byte after `to` while that is below `n`.
void TextFilePlanner::State::countByteBreaks(const unsigned char* p, qsizetype from, qsizetype to,
                                             qsizetype n) {
    const char* begin = reinterpret_cast<const char*>(p) + from;
    const char* end = reinterpret_cast<const char*>(p) + to;
    const char* available = reinterpret_cast<const char*>(p) + n;
    BreakCounts& counts = byteBreaks;
    qsizetype lf = 0;
    for (const char* s = begin;
         (s = static_cast<const char*>(std::memchr(s, '\n', size_t(end - s)))); ++s)
        ++lf;
    if (begin == end)
        return;
    if (lfOfCountedPair && *begin == '\n')
        --lf;
    lfOfCountedPair = false;
    for (const char* s = begin;
         (s = static_cast<const char*>(std::memchr(s, '\r', size_t(end - s)))); ++s) {
        if (s + 1 < available && s[1] == '\n') {
            ++counts.crlf;
            if (s + 1 < end)
                --lf;
            else
                lfOfCountedPair = true;
        } else {
            ++counts.cr;
        }
    }
    counts.lf += lf;
    counts.nul = counts.nul || std::memchr(begin, 0, size_t(end - begin)) != nullptr;
    trackTail(p, from, to, counts);
}

// Where a chunk's scan must stop so that nothing in it needs the next chunk: before a CR at
// its end (its LF may follow) and, while the bytes may still be UTF-8, before a sequence its
// end cuts.
qsizetype scanLimit(const unsigned char* p, qsizetype from, qsizetype n, bool atEnd, bool utf8) {
    if (atEnd || n <= from)
        return n;
    if (p[n - 1] == '\r')
        return n - 1;
    if (!utf8)
        return n;
    for (qsizetype back = 1; back <= 3 && n - back >= from; ++back) {
        const unsigned char b = p[n - back];
        if ((b & 0xC0) == 0x80)
            continue;
        return utf8::claimedLength(b) > back ? n - back : n;
    }
    return n;
}

// The bits set in a 16-bit mask (std::popcount is a library call without POPCNT).
inline unsigned bitsSet(unsigned mask) {
    mask = mask - ((mask >> 1) & 0x5555u);
    mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
    mask = (mask + (mask >> 4)) & 0x0F0Fu;
    return (mask + (mask >> 8)) & 0x1Fu;
}

// Counts the line breaks and NUL of the bytes from `from`, follows the longest line, adds the
// sizes the bytes have as ANSI characters and, with `utf8`, checks the UTF-8 sequences. Breaks
// and NUL are single bytes in both readings, so they are counted sixteen bytes at a time
// whatever the bytes around them are, and the first invalid sequence only ends the checking
// (the stage becomes SingleByte). Returns where the scan stopped: at `n`, or before bytes that
// need the next chunk (scanLimit).
qsizetype TextFilePlanner::State::scanBytes(const unsigned char* p, qsizetype from, qsizetype n,
                                            bool atEnd, bool utf8) {
    const qsizetype limit = scanLimit(p, from, n, atEnd, utf8);
    // Every CR looks at the byte after it for its LF, so a pair is counted once wherever the
    // blocks fall; lone breaks are the totals less the pairs.
    qsizetype crs = 0;
    qsizetype lfs = 0;
    qsizetype pairs = 0;
    if (lfOfCountedPair && from < n && p[from] == '\n')
        --lfs;
    lfOfCountedPair = false;
    bool nul = false;
    qsizetype extra = 0;
    qsizetype checkedTo = from; // the UTF-8 sequences before this are valid
    auto breaksAt = [&](qsizetype first, qsizetype last) {
        if (firstBreakAt < 0)
            firstBreakAt = taken + first;
        longestLine = std::max(longestLine, taken + first - lastBreakEnd);
        lastBreakEnd = taken + last + 1;
    };
    // Each byte at or above 0x80 adds its ANSI size; one at or past `checkedTo` starts a
    // sequence, checked while the bytes may be UTF-8.
    auto highByte = [&](qsizetype k) {
        extra += table.length[p[k]] - 1;
        if (!utf8 || k < checkedTo)
            return;
        const int length = utf8::sequenceLength(p + k, n - k);
        if (length == 0) {
            utf8 = false;
            stage = Stage::SingleByte;
        }
        checkedTo = k + length;
    };
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i zeros = _mm_setzero_si128();
    for (; i + 16 <= limit; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        zeros = _mm_or_si128(zeros, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
        const unsigned lfBits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const unsigned crBits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        if (lfBits | crBits) {
            lfs += bitsSet(lfBits);
            crs += bitsSet(crBits);
            pairs += bitsSet(crBits & (lfBits >> 1));
            if ((crBits & 0x8000u) && i + 16 < n && p[i + 16] == '\n')
                ++pairs;
            unsigned breaks = lfBits | crBits;
            breaksAt(i + std::countr_zero(breaks), i + 31 - std::countl_zero(breaks));
            // The lines between a block's breaks are shorter than it: they only matter while
            // every line so far is too.
            while (longestLine < 15 && (breaks & (breaks - 1))) {
                const unsigned next = breaks & (breaks - 1);
                longestLine = std::max<qsizetype>(longestLine, std::countr_zero(next) -
                                                                   std::countr_zero(breaks) - 1);
                breaks = next;
            }
        }
        for (unsigned high = unsigned(_mm_movemask_epi8(v)); high; high &= high - 1)
            highByte(i + std::countr_zero(high));
    }
    nul = _mm_movemask_epi8(zeros) != 0;
#endif
    for (; i < limit; ++i) {
        const unsigned char c = p[i];
        if (c == '\n') {
            ++lfs;
            breaksAt(i, i);
        } else if (c == '\r') {
            ++crs;
            if (i + 1 < n && p[i + 1] == '\n')
                ++pairs;
            breaksAt(i, i);
        } else if (c == 0) {
            nul = true;
        } else if (c >= 0x80) {
            highByte(i);
        }
    }
    ansiExtra += extra;
    byteBreaks.crlf += pairs;
    byteBreaks.cr += crs - pairs;
    byteBreaks.lf += lfs - pairs;
    byteBreaks.nul = byteBreaks.nul || nul;
    trackTail(p, from, limit, byteBreaks);
    return limit;
}

// Whole units, and none that needs the next one to be read: a high surrogate, a CR, or one
// whose last byte is a CR (the ANSI reading's CR LF). A low surrogate held back that way takes
// its high one with it, so a pair is never cut.
qsizetype TextFilePlanner::State::scanUtf16(const unsigned char* p, qsizetype from, qsizetype n,
                                            bool atEnd) {
    qsizetype to = n;
    if (!atEnd) {
        to = from + ((n - from) & ~qsizetype(1));
        if (to - from >= 2) {
            const char16_t last = Utf16Units{p + to - 2, bigEndian}[0];
            if (isHighSurrogate(last) || last == '\r' || (to == n && p[to - 1] == '\r'))
                to -= 2;
            if (to - from >= 2 && isHighSurrogate(Utf16Units{p + to - 2, bigEndian}[0]))
                to -= 2;
        }
    }
    addAnsiSizes(p, from, to);
    countByteBreaks(p, from, to, n);
    const Utf16Units units{p + from, bigEndian};
    const qsizetype count = (to - from) / 2;
    const qsizetype available = (n - from) / 2;
    bool valid = atEnd ? (to - from) % 2 == 0 : true;
    for (qsizetype i = 0; i < count && valid;) {
        const char16_t u = units[i];
        if (isHighSurrogate(u)) {
            valid = i + 1 < available && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
            utf16Size += 4;
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            valid = false;
        } else {
            const qsizetype used = countBreak(units, i, available, unitBreaks);
            utf16Size += used == 2 ? 2 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
            i += used;
        }
    }
    if (valid)
        trackTail(units, 0, count, unitBreaks);
    else
        stage = Stage::SingleByte; // not UTF-16 after all: the ANSI reading has every byte
    return to;
}

TextFilePlanner::TextFilePlanner(const CodePage& ansi) : state_(std::make_unique<State>(ansi)) {}

TextFilePlanner::TextFilePlanner(const CodePage& ansi, FollowingBytes) : TextFilePlanner(ansi) {
    state_->stage = State::Stage::Utf8;
}

qsizetype TextFilePlanner::continuationBytesAtStart(QByteArrayView bytes) {
    qsizetype count = 0;
    while (count < 3 && count < bytes.size() && (bytes[count] & 0xC0) == 0x80)
        ++count;
    return count;
}

void TextFilePlanner::append(const TextFilePlanner& following) {
    State& s = *state_;
    const State& next = *following.state_;
    if (next.taken == 0)
        return;
    if (next.stage == State::Stage::SingleByte)
        s.stage = State::Stage::SingleByte;
    if (next.firstBreakAt >= 0) {
        s.longestLine = std::max(
            {s.longestLine, next.longestLine, s.taken - s.lastBreakEnd + next.firstBreakAt});
        if (s.firstBreakAt < 0)
            s.firstBreakAt = s.taken + next.firstBreakAt;
        s.lastBreakEnd = s.taken + next.lastBreakEnd;
    }
    BreakCounts& breaks = s.byteBreaks;
    const BreakCounts& more = next.byteBreaks;
    breaks.crlf += more.crlf;
    breaks.cr += more.cr;
    breaks.lf += more.lf;
    breaks.nul = breaks.nul || more.nul;
    if (s.lastByte == '\r' && next.firstByte == '\n') { // each counted its half as lone
        ++breaks.crlf;
        --breaks.cr;
        --breaks.lf;
    }
    if (!more.onlyBreaks) {
        breaks.tailCr = 0;
        breaks.tailLf = 0;
        breaks.onlyBreaks = false;
    }
    breaks.tailCr += more.tailCr;
    breaks.tailLf += more.tailLf;
    s.ansiExtra += next.ansiExtra;
    if (s.firstByte < 0)
        s.firstByte = next.firstByte;
    s.lastByte = next.lastByte;
    s.taken += next.taken;
}
TextFilePlanner::~TextFilePlanner() = default;
TextFilePlanner::TextFilePlanner(TextFilePlanner&&) noexcept = default;
TextFilePlanner& TextFilePlanner::operator=(TextFilePlanner&&) noexcept = default;

qsizetype TextFilePlanner::add(QByteArrayView bytes, bool atEnd) {
    State& s = *state_;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype used = 0;
    if (s.stage == State::Stage::Start) {
        used = s.startFile(p, n, atEnd);
        if (s.stage == State::Stage::Start)
            return 0;
    }
    if (s.stage == State::Stage::Utf8)
        used = s.scanBytes(p, used, n, atEnd, true);
    if (s.stage == State::Stage::Utf16)
        used = s.scanUtf16(p, used, n, atEnd);
    else if (s.stage == State::Stage::SingleByte)
        used = s.scanBytes(p, used, n, atEnd, false);
    if (used > 0) {
        if (s.taken == 0)
            s.firstByte = p[0];
        s.lastByte = p[used - 1];
    }
    s.taken += used;
    return used;
}

TextFilePlan TextFilePlanner::plan() const {
    const State& s = *state_;
    switch (s.stage) {
    case State::Stage::Start:
    case State::Stage::Utf8: {
        // Plain ASCII is UTF-8 too, the text default of this system: a letter added later is
        // saved as other programs here read it.
        const FileEncoding encoding = s.utf8Bom ? FileEncoding::Utf8WithBom : FileEncoding::Utf8;
        TextFilePlan plan =
            planFromBreaks(s.byteBreaks, encoding, Source::Utf8, s.skip, s.taken - s.skip);
        plan.longestLine = s.longestByteLine();
        return plan;
    }
    case State::Stage::Utf16:
        return planFromBreaks(
            s.unitBreaks, s.bigEndian ? FileEncoding::Utf16BeWithBom : FileEncoding::Utf16LeWithBom,
            s.bigEndian ? Source::Utf16Be : Source::Utf16Le, 2, s.utf16Size);
    case State::Stage::SingleByte:
        break;
    }
    TextFilePlan plan = planFromBreaks(s.byteBreaks, FileEncoding::Ansi, Source::SingleByte, 0,
                                       s.taken + s.ansiExtra);
    plan.longestLine = s.longestByteLine();
    return plan;
}

TextFilePlan TextFilePlanner::planAsBytes() const {
    const State& s = *state_;
    TextFilePlan plan;
    plan.source = Source::SingleByte;
    plan.format = {FileEncoding::Ansi, detectedLineEnds(s.byteBreaks), true, true};
    plan.utf8Size = s.taken + s.ansiExtra;
    plan.longestLine = s.longestByteLine();
    return plan;
}

// --- the text ---

// Each piece is made from at most this many source units, so it never needs a second buffer
// the size of the file.
constexpr qsizetype PieceUnits = 256 * 1024;

struct TextDecoder::State {
    State(const TextFilePlan& plan, const CodePage& ansi)
        : plan(plan), table(ansi), skipLeft(plan.skip) {}

    void hand(const char* data, qsizetype size, const Utf8PieceWriter& write) {
        if (size == 0)
            return;
        written += size;
        write(QByteArrayView(data, size));
    }
    qsizetype writeUtf8(const char* p, qsizetype from, qsizetype n, bool atEnd,
                        const Utf8PieceWriter& write);
    qsizetype writeSingleBytes(const unsigned char* p, qsizetype from, qsizetype n,
                               const Utf8PieceWriter& write);
    qsizetype writeUtf16(const unsigned char* p, qsizetype from, qsizetype n, bool atEnd,
                         const Utf8PieceWriter& write);

    TextFilePlan plan;
    Utf8Table table;
    qsizetype skipLeft;
    qsizetype written = 0;
    // A unit becomes at most three bytes (a surrogate pair four for two, a table entry is
    // copied whole: four).
    std::vector<char> out = std::vector<char>(size_t(3 * PieceUnits + 8));
};

qsizetype TextDecoder::State::writeUtf8(const char* p, qsizetype from, qsizetype n, bool atEnd,
                                        const Utf8PieceWriter& write) {
    qsizetype to = n;
    if (!atEnd) {
        // A character cut by the chunk's end waits for the next chunk.
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        for (qsizetype back = 1; back <= 3 && to - back >= from; ++back) {
            const unsigned char b = u[to - back];
            if ((b & 0xC0) == 0x80)
                continue;
            if (b >= 0xC0 && utf8::claimedLength(b) > back)
                to -= back;
            break;
        }
    }
    const char convert = plan.convertToCrLf;
    if (convert == 0) {
        hand(p + from, to - from, write);
        return to;
    }
    for (qsizetype start = from; start < to; start += PieceUnits) {
        const char* src = p + start;
        const char* end = p + std::min(to, start + PieceUnits);
        char* dst = out.data();
        while (src < end) {
            const void* hit = std::memchr(src, convert, size_t(end - src));
            const char* stop = hit ? static_cast<const char*>(hit) : end;
            std::memcpy(dst, src, size_t(stop - src));
            dst += stop - src;
            src = stop;
            if (src < end) {
                *dst++ = '\r';
                *dst++ = '\n';
                ++src;
            }
        }
        hand(out.data(), dst - out.data(), write);
    }
    return to;
}

qsizetype TextDecoder::State::writeSingleBytes(const unsigned char* p, qsizetype from, qsizetype n,
                                               const Utf8PieceWriter& write) {
    // The lone break to convert is one more entry of the table: CR LF, two bytes.
    Utf8Table bytes = table;
    const int convert = plan.convertToCrLf;
    if (convert != 0) {
        std::memcpy(bytes.bytes[size_t(convert)].data(), "\r\n", 2);
        bytes.length[size_t(convert)] = 2;
    }
#if defined(__SSE2__)
    // A byte that never needs work of its own when there is no break to convert: any byte
    // at or above 0x80 is looked at anyway.
    const __m128i special = _mm_set1_epi8(char(convert != 0 ? convert : 0x80));
#endif
    // Every byte becomes its table entry (copied whole, four bytes; the buffer has room).
    auto put = [&](char* dst, unsigned char b) {
        std::memcpy(dst, bytes.bytes[b].data(), 4);
        return dst + bytes.length[b];
    };
    for (qsizetype start = from; start < n; start += PieceUnits) {
        const qsizetype end = std::min(n, start + PieceUnits);
        char* dst = out.data();
        qsizetype i = start;
#if defined(__SSE2__)
        // Sixteen bytes at a time: copied as they are when all are ASCII and none is a break
        // to convert, else each through the table, without a branch per byte.
        for (; i + 16 <= end; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const unsigned stop = unsigned(_mm_movemask_epi8(v)) |
                                  unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, special)));
            if (stop == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
                dst += 16;
                continue;
            }
            for (int k = 0; k < 16; ++k)
                dst = put(dst, p[i + k]);
        }
#endif
        for (; i < end; ++i)
            dst = put(dst, p[i]);
        hand(out.data(), dst - out.data(), write);
    }
    return n;
}

qsizetype TextDecoder::State::writeUtf16(const unsigned char* p, qsizetype from, qsizetype n,
                                         bool atEnd, const Utf8PieceWriter& write) {
    const bool bigEndian = plan.source == Source::Utf16Be;
    qsizetype to = from + ((n - from) & ~qsizetype(1));
    if (!atEnd && to - from >= 2 && isHighSurrogate(Utf16Units{p + to - 2, bigEndian}[0]))
        to -= 2;
    const Utf16Units units{p + from, bigEndian};
    const qsizetype count = (to - from) / 2;
    qsizetype i = 0;
    while (i < count) {
        const qsizetype end = std::min(count, i + PieceUnits);
        char* dst = out.data();
        // A pair that starts before `end` is finished in this piece.
        for (; i < end; ++i) {
            char32_t cp = units[i];
            if (isHighSurrogate(char16_t(cp))) {
                // Only a file changed since its plan ends on half a pair: it is discarded.
                const char32_t low = i + 1 < count ? units[i + 1] : 0xDC00;
                cp = 0x10000 + ((cp - 0xD800) << 10) + ((low - 0xDC00) & 0x3FF);
                ++i;
            } else if (plan.convertToCrLf != 0 && cp == char32_t(plan.convertToCrLf)) {
                *dst++ = '\r';
                cp = '\n';
            }
            dst = utf8::put(dst, cp);
        }
        hand(out.data(), dst - out.data(), write);
    }
    return atEnd ? n : to;
}

TextDecoder::TextDecoder(const TextFilePlan& plan, const CodePage& ansi)
    : state_(std::make_unique<State>(plan, ansi)) {}
TextDecoder::~TextDecoder() = default;

qsizetype TextDecoder::add(QByteArrayView bytes, bool atEnd, const Utf8PieceWriter& write) {
    State& s = *state_;
    if (s.plan.error != 0)
        return bytes.size();
    const qsizetype from = std::min(s.skipLeft, bytes.size());
    s.skipLeft -= from;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (s.plan.source) {
    case Source::Utf8:
        return s.writeUtf8(bytes.data(), from, bytes.size(), atEnd, write);
    case Source::SingleByte:
        return s.writeSingleBytes(p, from, bytes.size(), write);
    case Source::Utf16Le:
    case Source::Utf16Be:
        return s.writeUtf16(p, from, bytes.size(), atEnd, write);
    }
    return bytes.size();
}

qsizetype TextDecoder::written() const {
    return state_->written;
}

// --- whole files in memory ---

TextFilePlan planTextFile(const QByteArray& bytes, const CodePage& ansi) {
    TextFilePlanner planner(ansi);
    planner.add(bytes, true);
    return planner.plan();
}

TextFilePlan planBytesAsCharacters(const QByteArray& bytes, const CodePage& ansi) {
    TextFilePlanner planner(ansi);
    planner.add(bytes, true);
    return planner.planAsBytes();
}

void writeDecodedText(const QByteArray& bytes, const TextFilePlan& plan, const CodePage& ansi,
                      const Utf8PieceWriter& write) {
    TextDecoder(plan, ansi).add(bytes, true, write);
}

DecodedText decodeWithPlan(const QByteArray& bytes, const TextFilePlan& plan,
                           const CodePage& ansi) {
    DecodedText result;
    result.format = plan.format;
    result.error = plan.error;
    if (plan.error != 0)
        return result;
    const bool asIs = plan.skip == 0 && plan.convertToCrLf == 0 && plan.utf8Size == bytes.size();
    if (asIs && plan.source != Source::Utf16Le && plan.source != Source::Utf16Be) {
        result.utf8 = bytes; // shared, no copy
        return result;
    }
    result.utf8.reserve(plan.utf8Size);
    writeDecodedText(bytes, plan, ansi, [&](QByteArrayView piece) { result.utf8.append(piece); });
    return result;
}

DecodedText decodeTextFile(const QByteArray& bytes, const CodePage& ansi) {
    return decodeWithPlan(bytes, planTextFile(bytes, ansi), ansi);
}

DecodedText decodeBytesAsCharacters(const QByteArray& bytes, const CodePage& ansi) {
    return decodeWithPlan(bytes, planBytesAsCharacters(bytes, ansi), ansi);
}

} // namespace zentrel
