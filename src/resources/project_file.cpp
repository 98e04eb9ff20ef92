// The project file format.
#include "resources/project_file.h"

namespace zentrel {
namespace {

// Translates between the bytes of a project file, its lines and the settings they hold. Reading
// checks the header first, then size and NUL bytes, and hands over the lines only when these
// checks pass; settings and recorded documents are then looked up in those lines. Writing goes the
// other way, from settings to lines to bytes. Nothing here touches the disk or shows a message, so
// callers must look at the result.
const QLatin1String HeaderLine1("; Zentrel Editor Project File");
const QLatin1String HeaderLine2("; Version 3");
const QLatin1String Preferences("Preferences");
const QLatin1String Files("Files");

// The leading-number rule: outer spaces skipped, then sign, digits, a decimal point and an
// exponent as far as they go; no number is 0. Only whether it is zero matters here.
bool leadingNumberIsZero(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        // isDigit also accepts the digits of other scripts, which the second test shuts out. Any
        // other character ends the number: "0e5" and "abc" are zero, while "-1" and "0.5" are not.
        if (!t[i].isDigit() || t[i].unicode() > '9')
            break;
        if (t[i] != QLatin1Char('0'))
            return false; // a non-zero digit before any exponent: not zero
    }
    return true;
}

} // namespace

ProjectFileRead readProjectFile(QByteArrayView bytes, const CodePage& ansi) {
    ProjectFileRead read;
    const bool tooLarge = bytes.size() > LargestProjectFile;
    // Of a file too large only the beginning is looked at, for the header.
    AnsiLines file = readAnsiLines(tooLarge ? bytes.first(4096) : bytes, ansi);
    // The size test must come first, as at(1) needs two lines.
    read.isProject = file.lines.size() >= 2 && file.lines.at(0) == HeaderLine1 &&
                     file.lines.at(1) == HeaderLine2;
    if (!read.isProject)
        return read;
    // value(2) yields an empty string when there is no third line. The name is set before the
    // damage checks so that a damaged project can still be shown by it.
    read.name = file.lines.value(2).mid(2);
    if (tooLarge) {
        read.damage = FileDamage::TooLarge;
        return read;
    }
    if (file.firstNulLine) {
        read.damage = FileDamage::BinaryData;
        read.damageLine = file.firstNulLine;
        return read;
    }
    // Reached only by an undamaged file, so a damaged one leaves the lines empty and cannot be
    // written back from them.
    read.lines = IniFile(std::move(file.lines));
    return read;
}

AnsiLinesWrite writeProjectFile(const IniFile& file, const CodePage& ansi) {
    return writeAnsiLines(file.lines(), ansi);
}

ProjectSettings projectSettings(const ProjectFileRead& file) {
    ProjectSettings settings;
    settings.name = file.name;
    settings.root = file.lines.value(Preferences, QStringLiteral("Root"), QString());
    settings.filter =
        file.lines.value(Preferences, QStringLiteral("Filter"), QStringLiteral("*.*"));
    // The default "-1" is not zero, so a file without the key includes subfolders.
    settings.includeSubfolders = !leadingNumberIsZero(
        file.lines.value(Preferences, QStringLiteral("IncludeSubfolders"), QStringLiteral("-1")));
    return settings;
}

QStringList projectFileLines(const ProjectSettings& settings) {
    return {HeaderLine1,
            HeaderLine2,
            QStringLiteral("; ") + settings.name,
            QString(),
            QStringLiteral("[Preferences]"),
            QStringLiteral("Root=") + settings.root,
            QStringLiteral("Filter=") + settings.filter,
            QStringLiteral("IncludeSubfolders=") +
                (settings.includeSubfolders ? QLatin1Char('1') : QLatin1Char('0'))};
}

QStringList recordedDocuments(const IniFile& file) {
    QStringList paths;
    for (int n = 1; n <= MaxRecordedDocuments; ++n) {
        const QString path = file.value(Files, QString::number(n), QString());
        // The first gap ends the list: with keys 1, 2 and 4, only two paths are returned.
        if (path.isEmpty())
            break;
        paths.append(path);
    }
    return paths;
}

void recordDocuments(IniFile& file, const QStringList& paths) {
    // Removing the section first leaves no stale numbers behind: going from three paths to one
    // must not keep keys 2 and 3. The first setValue below creates the section again.
    file.removeSection(Files);
    for (qsizetype n = 0; n < paths.size(); ++n)
        file.setValue(Files, QString::number(n + 1), paths.at(n));
}

} // namespace zentrel
