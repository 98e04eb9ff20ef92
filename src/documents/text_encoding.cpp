// Encoding the control's UTF-8 text back into a file's bytes, line breaks and encoding.
#include "documents/text_file.h"

#include "documents/utf8_sequences.h"

#include <cstring>

namespace zentrel {
namespace {

// Lone CRs and LFs pass through and only CR LF pairs shrink, so the input size is always enough
// for the output. With '\n', "a\r\nb\rc" becomes "a\nb\rc", 6 bytes to 5.
QByteArray crLfToSingleBreak(const QByteArray& text, char lineBreak) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    const char* src = text.constData();
    const char* end = src + text.size();
    while (src < end) {
        const void* hit = std::memchr(src, '\r', size_t(end - src));
        const char* stop = hit ? static_cast<const char*>(hit) : end;
        std::memcpy(dst, src, size_t(stop - src));
        dst += stop - src;
        src = stop;
        if (src < end) {
            // The bound is tested first, so a CR as the last byte is kept and src[1] is not read
            // past the text.
            const bool pair = src + 1 < end && src[1] == '\n';
            *dst++ = pair ? lineBreak : '\r';
            src += pair ? 2 : 1;
        }
    }
    out.truncate(dst - out.constData());
    return out;
}

// Walks the code points of the control's text; invalid bytes come out as U+FFFD.
template <typename Visit> bool forEachCodePoint(const QByteArray& text, Visit visit) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const int length = utf8::sequenceLength(p + i, n - i);
        const char32_t cp = length ? utf8::value(p + i, length) : 0xFFFD;
        if (!visit(cp))
            return false;
        // An invalid byte advances by one, so the loop always moves on and each such byte gives
        // its own U+FFFD.
        i += length ? length : 1;
    }
    return true;
}

EncodedText encodeSingleByte(const QByteArray& text, const CodePage& page) {
    // Every page holds ASCII as itself, and no character takes fewer UTF-8 bytes than one.
    EncodedText result;
    result.bytes = QByteArray(text.size(), Qt::Uninitialized);
    char* dst = result.bytes.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            *dst++ = char(p[i++]);
            continue;
        }
        const int length = utf8::sequenceLength(p + i, n - i);
        const char32_t cp = length ? utf8::value(p + i, length) : 0xFFFD;
        const int byte = page.fromUnicode(cp);
        // The first character without a byte in the page ends the work: it is reported in
        // unheldCharacter and the bytes are dropped, so the caller gets no half-encoded file.
        if (byte < 0) {
            result.ok = false;
            result.unheldCharacter = cp;
            result.bytes.clear();
            return result;
        }
        *dst++ = char(byte);
        i += length ? length : 1;
    }
    result.bytes.truncate(dst - result.bytes.constData());
    return result;
}

EncodedText encodeUtf16(const QByteArray& text, bool bigEndian) {
    EncodedText result;
    // Two output bytes per input byte, plus two for the BOM, is an upper bound: ASCII doubles,
    // three-byte sequences shrink to two bytes and four-byte ones stay at four.
    result.bytes.reserve(text.size() * 2 + 2);
    auto put = [&](char16_t u) {
        const char hi = char(u >> 8);
        const char lo = char(u & 0xFF);
        result.bytes.append(bigEndian ? hi : lo);
        result.bytes.append(bigEndian ? lo : hi);
    };
    // Going through put gives the BOM the file's own byte order: FF FE for little endian, FE FF
    // for big endian.
    put(0xFEFF);
    result.ok = forEachCodePoint(text, [&](char32_t cp) {
        if (cp >= 0x10000) {
            // Surrogate pair: U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D
            // and its low ten bits, 0x200, give DE00.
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

EncodedText encodeTextFile(const QByteArray& utf8, const TextFileFormat& format,
                           const CodePage& ansi) {
    QByteArray text = utf8;
    // Breaks are rewritten only when the format has one kind to restore; text kept as read, read
    // as bytes or already Dos goes out with the breaks it has.
    if (!format.lineBreaksAsRead && !format.readAsBytes && format.lineEnds != LineEnds::Dos)
        text = crLfToSingleBreak(utf8, format.lineEnds == LineEnds::Unix ? '\n' : '\r');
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
    // ANSI shares the single-byte path below, which is the one that can fail on a character.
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
    return ansi.name();
}

} // namespace zentrel
