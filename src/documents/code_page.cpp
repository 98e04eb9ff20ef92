// Single-byte code page tables and conversions.
#include "documents/code_page.h"

#include <QHash>
#include <QStringDecoder>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace zentrel {

// Converts single-byte text through tables filled once per page, so that later lookups are plain
// indexing. The constructor walks all 256 byte values and fills the byte-to-character table, its
// reverse and the UTF-8 forms together. convertCodePage goes from one page to another by way of
// Unicode. codePageNamed picks one of the two built-in pages or has upperHalfFromConverter probe
// the system's converter, and keeps that answer under the name's key.
CodePage::CodePage(QString name, const std::array<char16_t, 128>& upperHalf)
    : name_(std::move(name)), fromUnicode_(0x10000, -1) {
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t unit = byte < 128 ? char16_t(byte) : upperHalf[byte - 128];
        toUnicode_[byte] = unit;
        // Entries not written here stay -1, which is how fromUnicode reports a character the page
        // lacks. If two bytes shared a character, the later one would overwrite the earlier, which
        // could then not be restored.
        fromUnicode_[unit] = short(byte);
        auto& out = utf8_[byte];
        if (unit < 0x80) {
            out[0] = char(unit);
            utf8Length_[byte] = 1;
        } else if (unit < 0x800) {
            // Two bytes: 5 bits, then 6. U+0160 gives 0xC5 0xA0.
            out[0] = char(0xC0 | (unit >> 6));
            out[1] = char(0x80 | (unit & 0x3F));
            utf8Length_[byte] = 2;
        } else {
            // Three bytes: 4 bits, then 6 and 6. U+20AC gives 0xE2 0x82 0xAC.
            out[0] = char(0xE0 | (unit >> 12));
            out[1] = char(0x80 | ((unit >> 6) & 0x3F));
            out[2] = char(0x80 | (unit & 0x3F));
            utf8Length_[byte] = 3;
        }
    }
}

const CodePage& windows1250() {
    // Built at the first call and then shared, so references and pointers to it stay valid.
    static const CodePage page(
        QStringLiteral("Windows-1250"),
        {
            0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
            0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
            0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
            0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
            0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
            0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
            0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
            0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
            0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
            0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
            0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
            0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
            0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
            0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
            0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
        });
    return page;
}

const CodePage& codePage852() {
    // The same letter sits at different bytes in the two pages: U+0107 is 0x86 here and 0xE6 in
    // Windows-1250. The box-drawing characters from 0xB0 on have no place in Windows-1250.
    static const CodePage page(
        QStringLiteral("CP852"),
        {
            0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, // 0x80
            0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106, // 0x88
            0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, // 0x90
            0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, // 0x98
            0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, // 0xA0
            0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, // 0xA8
            0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, // 0xB0
            0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, // 0xB8
            0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, // 0xC0
            0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // 0xC8
            0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, // 0xD0
            0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580, // 0xD8
            0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, // 0xE0
            0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, // 0xE8
            0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8, // 0xF0
            0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0, // 0xF8
        });
    return page;
}

QByteArray convertCodePage(QByteArrayView bytes, const CodePage& from, const CodePage& to,
                           char replacement) {
    // One byte in gives one byte out, so the size is known beforehand and the loop fills the whole
    // uninitialized buffer.
    QByteArray out(bytes.size(), Qt::Uninitialized);
    char* dst = out.data();
    for (const char c : bytes) {
        // From Windows-1250 to CP852, 0x8A becomes U+0160 and then 0xE6; 0x80 is U+20AC, which
        // CP852 lacks, so the replacement is written.
        const int mapped = to.fromUnicode(from.toUnicode(static_cast<unsigned char>(c)));
        *dst++ = mapped < 0 ? replacement : char(mapped);
    }
    return out;
}

namespace {

// Names compare without case, blanks, "-" and "_": "Windows-1250" is "windows1250".
QString nameKey(const QString& name) {
    QString key;
    for (const QChar c : name)
        if (c != u'-' && c != u'_' && !c.isSpace())
            key += c.toLower();
    return key;
}

// The upper half of a single-byte page as the system's converter reads it; nullopt when the
// name is no such page (unknown, several bytes a character, or not ASCII below 0x80). A byte
// the page leaves unassigned stands for the C1 control or Latin-1 letter of its own number,
// so every byte still survives a trip to Unicode and back.
std::optional<std::array<char16_t, 128>> upperHalfFromConverter(const QString& pageName) {
    const QByteArray name = pageName.toLatin1();
    if (!QStringDecoder(name.constData()).isValid())
        return std::nullopt;
    // The lower half is decoded in one go and must come back unchanged, since CodePage takes bytes
    // below 0x80 as ASCII without a table.
    QByteArray ascii(128, Qt::Uninitialized);
    for (int b = 0; b < 128; ++b)
        ascii[b] = char(b);
    QStringDecoder asciiDecoder(name.constData());
    const QString asciiText = asciiDecoder.decode(ascii);
    if (asciiText != QLatin1String(ascii) || asciiDecoder.hasError())
        return std::nullopt;
    std::array<char16_t, 128> upper{};
    // Marks the characters already taken, ASCII included, so that no two bytes end up with the
    // same one.
    std::vector<bool> used(0x10000, false);
    std::vector<int> unassigned;
    for (int b = 0; b < 128; ++b)
        used[size_t(b)] = true;
    for (int b = 128; b < 256; ++b) {
        // A new decoder for each byte keeps state left by the previous one from affecting the
        // result.
        QStringDecoder decoder(name.constData());
        const QString one = decoder.decode(QByteArray(1, char(b)));
        if (one.isEmpty())
            return std::nullopt; // the first byte of a longer character
        const char16_t unit = one.size() == 1 ? one.at(0).unicode() : 0xFFFD;
        // Besides bytes the converter rejects, this catches those giving several UTF-16 units or a
        // character an earlier byte holds; CodePage can store neither.
        if (decoder.hasError() || unit == 0xFFFD || QChar::isSurrogate(unit) || used[unit]) {
            unassigned.push_back(b);
            continue;
        }
        upper[size_t(b - 128)] = unit;
        used[unit] = true;
    }
    // Done only after all assigned bytes have claimed their characters. An unassigned 0x81 becomes
    // U+0081, but if another byte already decodes to U+0081 the page is refused, as the mapping
    // would no longer be reversible.
    for (const int b : unassigned) {
        if (used[size_t(b)])
            return std::nullopt;
        upper[size_t(b - 128)] = char16_t(b);
        used[size_t(b)] = true;
    }
    return upper;
}

} // namespace

const CodePage* codePageNamed(const QString& name) {
    const QString key = nameKey(name);
    // The built-in pages are matched before the converter is asked, so their own tables are used
    // for these names.
    for (const char* alias : {"windows1250", "cp1250", "1250"})
        if (key == QLatin1String(alias))
            return &windows1250();
    for (const char* alias : {"cp852", "ibm852", "852"})
        if (key == QLatin1String(alias))
            return &codePage852();
    // Other pages are made once from the converter and kept for the whole run.
    static std::mutex mutex;
    // Keyed by the simplified name, so spellings differing in case or hyphens share one page,
    // which carries the spelling first asked for. Entries are not removed, and the shared pointer
    // keeps a page's address fixed when the hash grows.
    static QHash<QString, std::shared_ptr<const CodePage>> made;
    // Held during the probing too, so two threads asking for the same name cannot both build it.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = made.constFind(key); it != made.constEnd())
        return it->get();
    std::shared_ptr<const CodePage> page;
    if (const auto upper = upperHalfFromConverter(name.trimmed()))
        page = std::make_shared<const CodePage>(name.trimmed(), *upper);
    // A null page is stored as well, so a refused name is not probed again.
    made.insert(key, page);
    return page.get();
}

} // namespace zentrel
