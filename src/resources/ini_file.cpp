// The initialisation file of lines.
#include "resources/ini_file.h"

namespace zentrel {
namespace {

// The section name of a header line "[name]", or nullopt for any other line.
std::optional<QString> sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // A header without "]" takes the rest of the line as its name, so "[Files" is section "Files";
    // text after the "]" is ignored.
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool isComment(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char(';'));
}

// The key name of a key line, or nullopt.
std::optional<QString> keyName(const QString& line) {
    if (isComment(line))
        return std::nullopt;
    // The first "=" divides the line, so a value may hold further ones: "a=b=c" is key "a" with
    // value "b=c".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return line.left(equals).trimmed();
}

QString keyValue(const QString& line) {
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // The size test keeps a single quote character from being taken as both ends of a pair. Unlike
    // ends stay as they are, as in "abc'.
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

qsizetype IniFile::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        // The first match wins, so a later section of the same name is not seen by value or
        // setValue.
        const std::optional<QString> name = sectionName(lines_.at(i));
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    // For the last section the loop runs to the end of the list and the result is lines_.size(). A
    // header directly followed by another gives header + 1, an empty range for findKey.
    while (i < lines_.size() && !sectionName(lines_.at(i)))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const {
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<QString> name = keyName(lines_.at(i));
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    return keyValue(lines_.at(line));
}

bool IniFile::hasSection(const QString& section) const {
    return findSection(section) >= 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + value;
    const qsizetype header = findSection(section);
    if (header < 0) {
        // A separating blank line is added only when the text does not already end in one, and
        // never at the top of an empty file.
        if (!lines_.isEmpty() && !lines_.constLast().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(line);
        return;
    }
    const qsizetype existing = findKey(header, key);
    if (existing >= 0) {
        // The key keeps its spelling in the file; only the value changes.
        lines_[existing] = *keyName(lines_.at(existing)) + QLatin1Char('=') + value;
        return;
    }
    // Starting at the header puts the first key of an empty section right below it. With the
    // header at 4, keys at 5 and 6 and a blank line at 7, the new line goes in at 7 and the blank
    // line moves down behind it.
    qsizetype after = header;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (keyName(lines_.at(i)))
            after = i;
    lines_.insert(after + 1, line);
}

void IniFile::removeSection(const QString& section) {
    // The search runs afresh after each removal because the later indexes have shifted. The blank
    // lines at the end of a section go with it, those before its header stay.
    for (qsizetype header = findSection(section); header >= 0; header = findSection(section))
        lines_.remove(header, sectionEnd(header) - header);
}

} // namespace zentrel
