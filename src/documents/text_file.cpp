// Decoding file bytes into the control's UTF-8 text and encoding them back.
#include "documents/text_file.h"

#include "app/error_text.h"
#include "documents/textbox/text_position_rules.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace zentrel {
namespace {

// Line breaks of a text, counted in one scan, with the CR and LF of its trailing run.
struct BreakCounts {
    // A CR LF pair counts here only; cr and lf hold lone breaks.
    qsizetype crlf = 0;
    qsizetype cr = 0;
    qsizetype lf = 0;
    // The tail fields count single CR and LF units, including those inside pairs. "a\r\nb\r\n" has
    // crlf 2, tailCr 1 and tailLf 1, so crlf + cr - tailCr leaves one CR before the tail.
    qsizetype tailCr = 0;
    qsizetype tailLf = 0;
    bool nul = false;
};

// Counts one unit; returns how many units it consumed (2 for CR LF).
template <typename Units>
inline qsizetype countBreak(const Units& units, qsizetype i, qsizetype n, BreakCounts& counts) {
    const auto unit = units[i];
    if (unit == '\r') {
        // A pair must be consumed as two units, or its LF would be counted again as a lone one.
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

template <typename Units> void countTail(const Units& units, qsizetype n, BreakCounts& counts) {
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (units[i] == '\r')
            ++counts.tailCr;
        else if (units[i] == '\n')
            ++counts.tailLf;
        else
            break;
    }
}

template <typename Units> LineEnds detectFromUnits(const Units& units, qsizetype n) {
    // The trailing run of breaks is ignored: "a\r\n" is Unix, while "a\r\nb" is Dos. CR and LF
    // need not be adjacent, so "a\rb\nc" is Dos too.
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

// What to do with the line breaks a scan found.
struct BreakPlan {
    LineEnds lineEnds = LineEnds::Unix;
    bool asRead = false;
    // When this is set, the text has no other kind of break, which lets the writers replace every
    // hit without looking for pairs.
    char convertToCrLf = 0; // '\n' or '\r': that lone break becomes CR LF; 0: none
    qsizetype addedBytes = 0;
};

BreakPlan planBreaks(const BreakCounts& c) {
    // Gives the same answer as detectFromUnits, but from the counts, so the text needs no second
    // pass.
    const bool crLeft = c.crlf + c.cr - c.tailCr > 0;
    const bool lfLeft = c.crlf + c.lf - c.tailLf > 0;
    const LineEnds detected = !crLeft ? LineEnds::Unix : lfLeft ? LineEnds::Dos : LineEnds::Mac;
    const int kinds = int(c.crlf > 0) + int(c.cr > 0) + int(c.lf > 0);
    if (kinds == 0)
        return {LineEnds::Unix, false, 0, 0};
    // With mixed breaks no single kind could restore the file on saving, so they all stay as they
    // are.
    if (kinds > 1)
        return {detected, true, 0, 0};
    // For "a\r\n" the kind found is Dos but the kind detected is Unix, since nothing is left
    // before the tail. For "a\n" both are Unix, so it is converted.
    const LineEnds found = c.crlf ? LineEnds::Dos : c.lf ? LineEnds::Unix : LineEnds::Mac;
    // Breaks only at the very end: the kind shown is Unix, so the file keeps its own breaks.
    if (found != detected)
        return {detected, true, 0, 0};
    // Each lone break gains one byte when it becomes CR LF, so the number of breaks is the growth
    // of the text.
    if (found == LineEnds::Unix)
        return {found, false, '\n', c.lf};
    if (found == LineEnds::Mac)
        return {found, false, '\r', c.cr};
    return {found, false, 0, 0};
}

// Does not check cp: the caller must have joined surrogate pairs already and must leave room for
// four bytes.
inline char* putUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Length of the strict UTF-8 sequence at p (no overlongs, surrogates or values past
// U+10FFFF), 0 when invalid.
inline int utf8SequenceLength(const unsigned char* p, qsizetype left) {
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    // k is compared with the bytes left before p[k] is read, so a sequence cut off by the end of
    // the data is invalid rather than an overread.
    auto cont = [&](int k) { return k < left && (p[k] & 0xC0) == 0x80; };
    // C0 and C1 could only start overlong forms of ASCII, so two-byte sequences begin at C2.
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        // After E0, a second byte below A0 would encode a value under U+0800; after ED, one from
        // A0 up would encode a surrogate.
        if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        // After F0, a second byte below 90 would encode a value under U+10000; after F4, one from
        // 90 up would pass U+10FFFF.
        if ((b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

inline char32_t utf8Value(const unsigned char* p, int length) {
    // length must be a nonzero result of utf8SequenceLength for the same p; zero would land in the
    // four-byte default. E2 82 AC gives 0x2000 | 0x80 | 0x2C, which is U+20AC.
    switch (length) {
    case 1:
        return p[0];
    case 2:
        return char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    case 3:
        return char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    default:
        return char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 |
               char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
    }
}

struct Utf8Scan {
    bool valid = true;
    bool nonAscii = false;
    BreakCounts breaks;
};

Utf8Scan scanUtf8(QByteArrayView bytes) {
    Utf8Scan scan;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // Bytes skipped here never reach countBreak, so the counts hold only if this prefix
        // contains no CR, LF or NUL.
        i += textrules::asciiWordsPrefix(p + i, n - i, true);
        if (i >= n)
            break;
        if (p[i] < 0x80) {
            // CR, LF and NUL all lie at or below '\r', so other ASCII bytes avoid the call.
            i += p[i] <= '\r' ? countBreak(p, i, n, scan.breaks) : 1;
            continue;
        }
        const int length = utf8SequenceLength(p + i, n - i);
        if (length == 0) {
            // The scan stops here with partial counts and no tail counts, so breaks may be used
            // only when valid is true.
            scan.valid = false;
            return scan;
        }
        scan.nonAscii = true;
        i += length;
    }
    countTail(p, n, scan.breaks);
    return scan;
}

using Source = TextFilePlan::Source;

TextFilePlan planFromBreaks(const BreakCounts& breaks, FileEncoding encoding, Source source,
                            qsizetype skip, qsizetype utf8Size) {
    TextFilePlan plan;
    plan.source = source;
    plan.skip = skip;
    // A NUL makes the text binary: the plan then carries only the error, source and skip, and its
    // format and size are not filled in.
    if (breaks.nul) {
        plan.error = error::BinaryData;
        return plan;
    }
    const BreakPlan breakPlan = planBreaks(breaks);
    plan.format = {encoding, breakPlan.lineEnds, breakPlan.asRead, false};
    plan.convertToCrLf = breakPlan.convertToCrLf;
    // utf8Size comes in as the size before break conversion; with the added bytes it is the exact
    // length the writers will produce.
    plan.utf8Size = utf8Size + breakPlan.addedBytes;
    return plan;
}

// Line breaks and NUL of ASCII-compatible bytes, found with memchr: a few hits per line.
BreakCounts countBreaksQuickly(const char* p, qsizetype n) {
    BreakCounts counts;
    const char* end = p + n;
    qsizetype lf = 0;
    // After the last hit s may equal end; memchr then searches zero bytes and returns null, which
    // ends the loop.
    for (const char* s = p; (s = static_cast<const char*>(std::memchr(s, '\n', size_t(end - s))));
         ++s)
        ++lf;
    for (const char* s = p; (s = static_cast<const char*>(std::memchr(s, '\r', size_t(end - s))));
         ++s) {
        if (s + 1 < end && s[1] == '\n')
            ++counts.crlf;
        else
            ++counts.cr;
    }
    // The first loop counted every LF, including those in pairs. "a\r\nb\n" has two LFs and one
    // pair, leaving one lone LF.
    counts.lf = lf - counts.crlf;
    counts.nul = std::memchr(p, 0, size_t(n)) != nullptr;
    countTail(p, n, counts);
    return counts;
}

// A page's UTF-8 forms as fixed four-byte entries, so that writing a character is one copy.
struct Utf8Table {
    explicit Utf8Table(const CodePage& page) {
        for (int b = 0; b < 256; ++b) {
            const QByteArrayView seq = page.utf8Of(static_cast<unsigned char>(b));
            // Each entry has four bytes of room, so no sequence from the page may be longer than
            // that.
            std::memcpy(bytes[size_t(b)].data(), seq.data(), size_t(seq.size()));
            length[size_t(b)] = static_cast<unsigned char>(seq.size());
        }
    }
    // Zero-filled, so copying a whole entry reads defined bytes even when the sequence is shorter.
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};
};

TextFilePlan planSingleByte(const QByteArray& bytes, const CodePage& page, bool asBytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    const Utf8Table table(page);
    qsizetype utf8Size = 0;
    // Summing the lengths first gives the exact decoded size, which decodeWithPlan reserves and
    // writeSingleByte uses to spot plain ASCII.
    for (qsizetype i = 0; i < n; ++i)
        utf8Size += table.length[p[i]];
    const BreakCounts breaks = countBreaksQuickly(bytes.constData(), n);
    if (!asBytes)
        return planFromBreaks(breaks, FileEncoding::Ansi, Source::SingleByte, 0, utf8Size);
    TextFilePlan plan;
    plan.source = Source::SingleByte;
    // This path bypasses planFromBreaks, so a NUL is no error and no break is converted. Line ends
    // are still detected, but the flags tell encodeTextFile to leave them alone.
    plan.format = {FileEncoding::Ansi, detectLineEnds(QByteArrayView(bytes)), true, true};
    plan.utf8Size = utf8Size;
    return plan;
}

struct Utf16Units {
    const unsigned char* p;
    bool bigEndian;
    // i counts 16-bit units, and p must already point past the BOM. The bytes 41 00 read as 0x0041
    // in little endian and 0x4100 in big endian.
    char16_t operator[](qsizetype i) const {
        const unsigned char a = p[2 * i];
        const unsigned char b = p[2 * i + 1];
        return bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
};

// Returns false when the bytes are not well-formed UTF-16 (odd length, unpaired surrogate).
bool planUtf16(const QByteArray& bytes, bool bigEndian, TextFilePlan& plan) {
    // The caller has matched a two-byte BOM, so the size is at least 2 here.
    if ((bytes.size() - 2) % 2 != 0)
        return false;
    const Utf16Units units{reinterpret_cast<const unsigned char*>(bytes.constData()) + 2,
                           bigEndian};
    const qsizetype n = (bytes.size() - 2) / 2;
    BreakCounts breaks;
    qsizetype utf8Size = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate must be followed at once by a low one. writeUtf16 relies on this
            // check and reads the second half without testing the bounds.
            if (i + 1 >= n || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            utf8Size += 4;
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else {
            const qsizetype used = countBreak(units, i, n, breaks);
            // UTF-8 bytes for what was consumed: a CR LF pair takes 2, 'A' takes 1, U+00E9 takes 2
            // and U+20AC takes 3.
            utf8Size += used == 2 ? 2 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
            i += used;
        }
    }
    countTail(units, n, breaks);
    const FileEncoding encoding =
        bigEndian ? FileEncoding::Utf16BeWithBom : FileEncoding::Utf16LeWithBom;
    // plan is assigned only once all units have passed, so it stays untouched when the function
    // returns false.
    plan = planFromBreaks(breaks, encoding, bigEndian ? Source::Utf16Be : Source::Utf16Le, 2,
                          utf8Size);
    return true;
}

// The decoded text is written in pieces made from this many source units at a time, so it
// never needs a second buffer the size of the file.
constexpr qsizetype PieceUnits = 256 * 1024;

void writeUtf8(QByteArrayView bytes, char convertToCrLf, const Utf8PieceWriter& write) {
    if (convertToCrLf == 0) {
        write(bytes);
        return;
    }
    // Twice the piece size covers the worst case, a piece made only of line breaks.
    std::vector<char> out(size_t(2 * PieceUnits));
    // Pieces are cut at fixed byte offsets and may split a multi-byte character, so a writer must
    // join them as bytes and not decode each one alone.
    for (qsizetype from = 0; from < bytes.size(); from += PieceUnits) {
        const char* src = bytes.data() + from;
        const char* end = src + std::min(PieceUnits, bytes.size() - from);
        char* dst = out.data();
        while (src < end) {
            // A byte search is enough, because in UTF-8 no byte of a multi-byte character is below
            // 0x80.
            const void* hit = std::memchr(src, convertToCrLf, size_t(end - src));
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
        write(QByteArrayView(out.data(), dst - out.data()));
    }
}

void writeSingleByte(const QByteArray& bytes, const TextFilePlan& plan, const CodePage& page,
                     const Utf8PieceWriter& write) {
    const qsizetype n = bytes.size();
    if (plan.utf8Size == n && plan.convertToCrLf == 0) {
        write(QByteArrayView(bytes)); // plain ASCII: the bytes already are the text
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    // -1 equals no unsigned char, so without a conversion the test in the loop never matches, not
    // even for a NUL byte.
    const int convert = plan.convertToCrLf != 0 ? plan.convertToCrLf : -1;
    const Utf8Table table(page);
    // Every entry is copied whole, so the buffer has room for three bytes past the last one.
    std::vector<char> out(size_t(3 * PieceUnits + 4));
    for (qsizetype from = 0; from < n; from += PieceUnits) {
        const qsizetype end = std::min(n, from + PieceUnits);
        char* dst = out.data();
        for (qsizetype i = from; i < end; ++i) {
            const unsigned char b = p[i];
            if (b == convert) {
                *dst++ = '\r';
                *dst++ = '\n';
                continue;
            }
            // Copies four bytes but advances by the real length; the next character overwrites the
            // surplus.
            std::memcpy(dst, table.bytes[b].data(), 4);
            dst += table.length[b];
        }
        write(QByteArrayView(out.data(), dst - out.data()));
    }
}

void writeUtf16(const QByteArray& bytes, const TextFilePlan& plan, const Utf8PieceWriter& write) {
    const Utf16Units units{reinterpret_cast<const unsigned char*>(bytes.constData()) + 2,
                           plan.source == Source::Utf16Be};
    const qsizetype n = (bytes.size() - 2) / 2;
    // A unit takes at most three bytes; a surrogate pair four for two units.
    std::vector<char> out(size_t(3 * (PieceUnits + 1)));
    qsizetype i = 0;
    while (i < n) {
        // The inner loop may leave i one past this end after a pair, and the next piece starts
        // from there, so no unit is repeated or lost. The extra unit in the buffer is for that
        // case.
        const qsizetype end = std::min(n, i + PieceUnits);
        char* dst = out.data();
        // A pair that starts before `end` is finished in this piece.
        for (; i < end; ++i) {
            char32_t cp = units[i];
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            } else if (plan.convertToCrLf != 0 && cp == char32_t(plan.convertToCrLf)) {
                *dst++ = '\r';
                // Only the CR is written here; the LF goes through putUtf8 below, also when the
                // break found was a CR.
                cp = '\n';
            }
            dst = putUtf8(dst, cp);
        }
        write(QByteArrayView(out.data(), dst - out.data()));
    }
}

bool startsWith(const QByteArray& bytes, const char* prefix, qsizetype length) {
    // The size test comes first, so a file shorter than the prefix is not read past its end.
    return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, size_t(length)) == 0;
}

QByteArray crLfToSingleBreak(const QByteArray& utf8, char lineBreak) {
    // One allocation is enough because the text can only shrink: with '\r', "a\r\nb" goes from 4
    // bytes to 3.
    QByteArray out(utf8.size(), Qt::Uninitialized);
    char* dst = out.data();
    const char* src = utf8.constData();
    const char* end = src + utf8.size();
    while (src < end) {
        const void* hit = std::memchr(src, '\r', size_t(end - src));
        const char* stop = hit ? static_cast<const char*>(hit) : end;
        std::memcpy(dst, src, size_t(stop - src));
        dst += stop - src;
        src = stop;
        if (src < end) {
            // Only a CR directly followed by LF is a break to rewrite; a lone CR is copied as it
            // is.
            const bool pair = src + 1 < end && src[1] == '\n';
            *dst++ = pair ? lineBreak : '\r';
            src += pair ? 2 : 1;
        }
    }
    out.truncate(dst - out.constData());
    return out;
}

// Walks the code points of the control's text; invalid bytes come out as U+FFFD.
template <typename Visit> bool forEachCodePoint(const QByteArray& utf8, Visit visit) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        const int length = utf8SequenceLength(p + i, n - i);
        const char32_t cp = length ? utf8Value(p + i, length) : 0xFFFD;
        if (!visit(cp))
            return false;
        // Skipping one byte after a failure lets the walk pick up again at the next valid
        // sequence.
        i += length ? length : 1;
    }
    return true;
}

EncodedText encodeSingleByte(const QByteArray& utf8, const CodePage& page) {
    // Every page holds ASCII as itself, and no character takes fewer UTF-8 bytes than one.
    EncodedText result;
    result.bytes = QByteArray(utf8.size(), Qt::Uninitialized);
    char* dst = result.bytes.data();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            *dst++ = char(p[i++]);
            continue;
        }
        const int length = utf8SequenceLength(p + i, n - i);
        // An invalid byte is looked up as U+FFFD, so it fails below unless the page has a byte for
        // that character.
        const char32_t cp = length ? utf8Value(p + i, length) : 0xFFFD;
        const int byte = page.fromUnicode(cp);
        if (byte < 0) {
            result.ok = false;
            result.unheldCharacter = cp;
            // Bytes already written are dropped, so a failed result can't pass for a shortened
            // file.
            result.bytes.clear();
            return result;
        }
        *dst++ = char(byte);
        i += length ? length : 1;
    }
    result.bytes.truncate(dst - result.bytes.constData());
    return result;
}

EncodedText encodeUtf16(const QByteArray& utf8, bool bigEndian) {
    EncodedText result;
    // Covers the BOM and the worst case, ASCII, where each byte becomes two; the appends then need
    // no reallocation.
    result.bytes.reserve(utf8.size() * 2 + 2);
    auto put = [&](char16_t u) {
        const char hi = char(u >> 8);
        const char lo = char(u & 0xFF);
        result.bytes.append(bigEndian ? hi : lo);
        result.bytes.append(bigEndian ? lo : hi);
    };
    put(0xFEFF);
    result.ok = forEachCodePoint(utf8, [&](char32_t cp) {
        if (cp >= 0x10000) {
            // U+10348 minus 0x10000 is 0x348: the top ten bits are 0, giving D800, and the low ten
            // give DF48.
            put(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            put(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            put(char16_t(cp));
        }
        return true;
    });
    return result;
}

} // namespace

LineEnds detectLineEnds(QStringView text) {
    return detectFromUnits(text, text.size());
}

LineEnds detectLineEnds(QByteArrayView bytes) {
    return detectFromUnits(bytes, bytes.size());
}

TextFilePlan planTextFile(const QByteArray& bytes, const CodePage& ansi) {
    // The order of tests matters: a BOM decides first, then strict UTF-8 validity, and the ANSI
    // page takes what is left. If the bytes after a BOM are malformed, control drops to the last
    // line and the BOM bytes are decoded as characters too.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        const Utf8Scan scan = scanUtf8(QByteArrayView(bytes).sliced(3));
        if (scan.valid)
            return planFromBreaks(scan.breaks, FileEncoding::Utf8WithBom, Source::Utf8, 3,
                                  bytes.size() - 3);
    } else if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        TextFilePlan plan;
        if (planUtf16(bytes, bytes[0] == '\xFE', plan))
            return plan;
    } else {
        // An empty file is valid with nothing non-ASCII, so it ends up as ANSI with Unix line
        // ends.
        const Utf8Scan scan = scanUtf8(bytes);
        // Plain ASCII is the ANSI page's text as it stands: no second scan needed.
        if (scan.valid)
            return planFromBreaks(scan.breaks,
                                  scan.nonAscii ? FileEncoding::Utf8 : FileEncoding::Ansi,
                                  Source::Utf8, 0, bytes.size());
    }
    return planSingleByte(bytes, ansi, false);
}

TextFilePlan planBytesAsCharacters(const QByteArray& bytes, const CodePage& ansi) {
    return planSingleByte(bytes, ansi, true);
}

void writeDecodedText(const QByteArray& bytes, const TextFilePlan& plan, const CodePage& ansi,
                      const Utf8PieceWriter& write) {
    // A plan with an error writes nothing. Otherwise bytes must be the same data the plan was made
    // from, since sizes and surrogate pairs are not checked again.
    if (plan.error != 0)
        return;
    switch (plan.source) {
    case Source::Utf8:
        writeUtf8(QByteArrayView(bytes).sliced(plan.skip), plan.convertToCrLf, write);
        return;
    case Source::SingleByte:
        writeSingleByte(bytes, plan, ansi, write);
        return;
    case Source::Utf16Le:
    case Source::Utf16Be:
        writeUtf16(bytes, plan, write);
        return;
    }
}

namespace {

DecodedText decodeWithPlan(const QByteArray& bytes, const TextFilePlan& plan,
                           const CodePage& ansi) {
    DecodedText result;
    result.format = plan.format;
    result.error = plan.error;
    if (plan.error != 0)
        return result;
    // Nothing to skip, no break to convert and an equal size mean that the file's bytes already
    // are the text.
    const bool asIs = plan.skip == 0 && plan.convertToCrLf == 0 && plan.utf8Size == bytes.size();
    if (asIs && plan.source != Source::Utf16Le && plan.source != Source::Utf16Be) {
        result.utf8 = bytes; // shared, no copy
        return result;
    }
    // The planned size is exact, so appending the pieces should not make the buffer grow.
    result.utf8.reserve(plan.utf8Size);
    writeDecodedText(bytes, plan, ansi, [&](QByteArrayView piece) { result.utf8.append(piece); });
    return result;
}

} // namespace

DecodedText decodeTextFile(const QByteArray& bytes, const CodePage& ansi) {
    return decodeWithPlan(bytes, planTextFile(bytes, ansi), ansi);
}

DecodedText decodeBytesAsCharacters(const QByteArray& bytes, const CodePage& ansi) {
    return decodeWithPlan(bytes, planBytesAsCharacters(bytes, ansi), ansi);
}

EncodedText encodeTextFile(const QByteArray& utf8, const TextFileFormat& format,
                           const CodePage& ansi) {
    QByteArray text = utf8;
    // Undoes the conversion made on reading: a file with only LF breaks was shown with CR LF and
    // gets its LFs back here. Text with mixed breaks has lineBreaksAsRead set and is left alone.
    if (!format.lineBreaksAsRead && !format.readAsBytes && format.lineEnds != LineEnds::Dos)
        text = crLfToSingleBreak(utf8, format.lineEnds == LineEnds::Unix ? '\n' : '\r');
    // Comes before the switch, so bytes shown as characters go back through the page whatever the
    // encoding field says.
    if (format.readAsBytes)
        return encodeSingleByte(text, ansi);
    switch (format.encoding) {
    case FileEncoding::Utf8:
        return {text, true, 0};
    case FileEncoding::Utf8WithBom:
        return {QByteArray("\xEF\xBB\xBF") + text, true, 0};
    case FileEncoding::Utf16LeWithBom:
        return encodeUtf16(text, false);
    case FileEncoding::Utf16BeWithBom:
        return encodeUtf16(text, true);
    // Plain ASCII files are planned as ANSI too, so a character added to one must exist in the
    // page or the encoding fails.
    case FileEncoding::Ansi:
        break;
    }
    return encodeSingleByte(text, ansi);
}

QString encodingName(FileEncoding encoding, const CodePage& ansi) {
    switch (encoding) {
    case FileEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case FileEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 with BOM");
    case FileEncoding::Utf16LeWithBom:
        return QStringLiteral("UTF-16 LE");
    case FileEncoding::Utf16BeWithBom:
        return QStringLiteral("UTF-16 BE");
    case FileEncoding::Ansi:
        break;
    }
    // ANSI has no fixed name; it depends on the page passed in.
    return ansi.name();
}

namespace {

// Qt refuses to open a folder without an errno of its own; report it as the system would.
int openForReading(QFile& file) {
    if (QFileInfo(file.fileName()).isDir())
        return errorNumberFromErrno(EISDIR);
    // Cleared so that a value left by an earlier call isn't reported as the cause of this failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return errorNumberFromFileError(file.error(), errno);
    return 0;
}

} // namespace

int probeReadable(const QString& path) {
    // The file is opened but not read, and the QFile closes it on leaving the function.
    QFile file(path);
    return openForReading(file);
}

TextFileSource readTextFileSource(const QString& path, const CodePage& ansi) {
    TextFileSource source;
    QFile file(path);
    source.error = openForReading(file);
    if (source.error != 0)
        return source;
    errno = 0;
    source.bytes = file.readAll();
    // readAll returns an empty array for an empty file and may do so on failure too, so only the
    // file's error state tells them apart. Bytes read before a failure are dropped.
    if (file.error() != QFileDevice::NoError) {
        source.error = errorNumberFromFileError(file.error(), errno);
        source.bytes.clear();
        return source;
    }
    source.plan = planTextFile(source.bytes, ansi);
    // A NUL does not make the file unreadable: it is planned again with each byte as one character
    // of the page. This also catches UTF-16 files that contain a NUL unit, and their BOM then
    // shows as characters.
    if (source.plan.error == error::BinaryData)
        source.plan = planBytesAsCharacters(source.bytes, ansi);
    return source;
}

TextFileRead readTextFile(const QString& path, const CodePage& ansi) {
    const TextFileSource source = readTextFileSource(path, ansi);
    TextFileRead read;
    read.error = source.error;
    // On an error read.text keeps its defaults, so callers must check error before using it.
    if (read.error == 0)
        read.text = decodeWithPlan(source.bytes, source.plan, ansi);
    return read;
}

} // namespace zentrel
