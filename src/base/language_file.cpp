// Reading and writing language files.
#include "base/language_file.h"

#include "base/text_escapes.h"

#include "base/error_text.h"
#include "base/regular_file.h"
#include "base/whole_file.h"

#include <QFile>
#include <QStringDecoder>

namespace zentrel {
namespace {

// Reads and writes language files, refusing a faulty one as a whole. readLanguageFile guards the
// opening and the size and hands the bytes to parseLanguageFile, which checks them as a block and
// then line by line: header first, entries next, end line last. Every refusal goes through
// refused, whose fresh result holds no strings, so entries read before the fault are dropped.
// formatLanguageFile writes the same layout from the same constants and escapes.
LanguageFile refused(const QString& why, int line) {
    LanguageFile f;
    f.error = why;
    f.errorLine = line;
    return f;
}

// Language texts escape tabs as well as line breaks; NUL never appears in them.
constexpr TextEscapes LanguageEscapes{.tab = true, .nul = false, .always = {}, .leading = {}};

// Undoes the escapes; false for a backslash that starts no known escape, or a raw tab or CR.
bool unescape(const QString& raw, QString& out) {
    // A real tab or CR in a text must be written as an escape; the CR of a CR LF line end was
    // already cut off.
    if (raw.contains(QLatin1Char('\t')) || raw.contains(QLatin1Char('\r')))
        return false;
    auto text = unescapeText(raw, LanguageEscapes);
    if (!text)
        return false;
    out = *text;
    return true;
}

// A decimal id without sign or leading blanks, 0..MaxId; -1 otherwise.
int parseId(QStringView digits) {
    // Five digits at most keep the sum below at 99999 or less, so it can't overflow. Leading zeros
    // pass: "00012" is 12.
    if (digits.isEmpty() || digits.size() > 5)
        return -1;
    int id = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        id = id * 10 + (c.unicode() - '0');
    }
    return id <= language_file::MaxId ? id : -1;
}

} // namespace

QString escapeLanguageText(const QString& text) {
    return escapeText(text, LanguageEscapes);
}

LanguageFile parseLanguageFile(const QByteArray& bytes) {
    if (bytes.size() > language_file::MaxFileSize)
        return refused(QStringLiteral("file too large"), 0);
    if (bytes.contains('\0'))
        return refused(QStringLiteral("NUL byte"), 0);
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error instead of
    // waiting for more.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(body);
    if (decode.hasError())
        return refused(QStringLiteral("not UTF-8"), 0);

    LanguageFile file;
    bool header = false;
    bool ended = false;
    int lineNumber = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!header) {
            if (line != QLatin1String(language_file::Header))
                return refused(QStringLiteral("no header"), lineNumber);
            header = true;
            continue;
        }
        // Checked before ended, so blank lines and comments may follow the end line, as may the
        // empty piece that split leaves after the last LF.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (ended)
            return refused(QStringLiteral("text after the end line"), lineNumber);
        if (line == QLatin1String(language_file::EndLine)) {
            ended = true;
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            return refused(QStringLiteral("no tab after the id"), lineNumber);
        const int id = parseId(QStringView(line).left(tab));
        if (id < 0)
            return refused(QStringLiteral("bad id"), lineNumber);
        // Ids are compared as numbers, so "5" and "05" clash.
        if (file.strings.contains(id))
            return refused(QStringLiteral("id given twice"), lineNumber);
        QString value;
        if (!unescape(line.mid(tab + 1), value))
            return refused(QStringLiteral("bad escape or raw tab"), lineNumber);
        file.strings.insert(id, value);
    }
    if (!header)
        return refused(QStringLiteral("empty file"), 0);
    if (!ended)
        return refused(QStringLiteral("no end line (file cut off)"), lineNumber);
    file.ok = true;
    return file;
}

LanguageFile readLanguageFile(const QString& path) {
    QFile f(path);
    if (const int error = openRegularFile(f))
        return refused(error == error::NotARegularFile ? QStringLiteral("not a regular file")
                                                       : QStringLiteral("cannot be read"),
                       0);
    if (f.size() > language_file::MaxFileSize)
        return refused(QStringLiteral("file too large"), 0);
    // One byte over the limit is asked for, so a file that grew after the size check comes out too
    // large and is refused by parseLanguageFile rather than silently cut.
    const QByteArray bytes = f.read(language_file::MaxFileSize + 1);
    if (f.error() != QFileDevice::NoError)
        return refused(QStringLiteral("cannot be read"), 0);
    return parseLanguageFile(bytes);
}

QByteArray formatLanguageFile(const QMap<int, QString>& strings) {
    QByteArray out = QByteArray(language_file::Header) + '\n';
    for (auto it = strings.cbegin(); it != strings.cend(); ++it) {
        // One id out of range would make parseLanguageFile refuse the whole file, so such entries
        // are left out.
        if (it.key() < 0 || it.key() > language_file::MaxId)
            continue;
        out += QByteArray::number(it.key()) + '\t' + escapeLanguageText(it.value()).toUtf8() + '\n';
    }
    out += QByteArray(language_file::EndLine) + '\n';
    return out;
}

bool writeLanguageFile(const QString& path, const QMap<int, QString>& strings) {
    return writeWholeFile(path, formatLanguageFile(strings)) == 0;
}

} // namespace zentrel
