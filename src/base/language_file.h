// The language file: one UTF-8 text file of numbered interface strings per language.
//
//   ZentrelLanguage 1
//   # a comment
//   32765<TAB>Zentrel
//   32764<TAB>Hrvatski
//   5301<TAB>&Novi
//   End
//
// Each entry line is a decimal id (0..65535), one TAB and the text, in which "\\", "\t", "\n"
// and "\r" stand for a backslash, a tab, a line feed and a carriage return. Lines end with LF
// (a CR before it is allowed). The header and the "End" line make a cut-off file detectable.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace zentrel {

struct LanguageFile {
    bool ok = false;
    QString error; // why the file was refused; empty when ok
    int errorLine = 0;
    QMap<int, QString> strings;
};

namespace language_file {
inline constexpr const char* Header = "ZentrelLanguage 1";
inline constexpr const char* EndLine = "End";
inline constexpr int MaxId = 65535;
// Larger files are not language files; refusing them keeps a stray file from filling memory.
inline constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
} // namespace language_file

// Reads the bytes of a language file. Anything that is not exactly the format above (missing
// header or end line, bad id, duplicate id, unknown escape, invalid UTF-8, NUL bytes) is
// refused as a whole: ok false and no strings.
LanguageFile parseLanguageFile(const QByteArray& bytes);
LanguageFile readLanguageFile(const QString& path);

// The file's bytes for the strings, in id order.
QByteArray formatLanguageFile(const QMap<int, QString>& strings);
// Writes the file completely or not at all. Returns false on failure.
bool writeLanguageFile(const QString& path, const QMap<int, QString>& strings);

QString escapeLanguageText(const QString& text);

} // namespace zentrel
