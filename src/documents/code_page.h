// Single-byte code pages (the ANSI and OEM pages of Central European text) and conversion
// between them, straight to and from UTF-8.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace zentrel {

class CodePage {
public:
    // `upperHalf` maps bytes 0x80..0xFF; bytes below 0x80 are ASCII. Every byte must map to a
    // distinct character so that any byte string survives a trip to Unicode and back.
    CodePage(QString name, const std::array<char16_t, 128>& upperHalf);

    const QString& name() const { return name_; }
    char16_t toUnicode(unsigned char byte) const { return toUnicode_[byte]; }
    // The byte that holds `character`, or -1 when this page has none.
    int fromUnicode(char32_t character) const {
        return character < fromUnicode_.size() ? fromUnicode_[character] : -1;
    }
    // The UTF-8 form of one byte's character (1 to 3 bytes).
    QByteArrayView utf8Of(unsigned char byte) const {
        return QByteArrayView(utf8_[byte].data(), utf8Length_[byte]);
    }

private:
    QString name_;
    std::array<char16_t, 256> toUnicode_{};
    std::array<std::array<char, 4>, 256> utf8_{};
    std::array<unsigned char, 256> utf8Length_{};
    std::vector<short> fromUnicode_; // indexed by BMP code point
};

// Windows-1250. Its five unassigned bytes (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1
// controls of the same number, so a file holding them opens and saves unchanged.
const CodePage& windows1250();
// DOS Latin 2.
const CodePage& codePage852();

// The page of that name (the setting's value): ours for Windows-1250 and CP852, under their
// usual names too; for another name one made from the system's converter when it is a
// single-byte page with ASCII below 0x80; nullptr otherwise. A page lives for the whole run.
const CodePage* codePageNamed(const QString& name);

// Re-encodes single-byte text from one page to another; a character the target page cannot
// hold becomes `replacement`.
QByteArray convertCodePage(QByteArrayView bytes, const CodePage& from, const CodePage& to,
                           char replacement = '?');
inline QByteArray ansiToOem(QByteArrayView bytes, const CodePage& ansi = windows1250(),
                            const CodePage& oem = codePage852()) {
    return convertCodePage(bytes, ansi, oem);
}
inline QByteArray oemToAnsi(QByteArrayView bytes, const CodePage& oem = codePage852(),
                            const CodePage& ansi = windows1250()) {
    return convertCodePage(bytes, oem, ansi);
}

} // namespace zentrel
