// Path and list helpers.
#include "documents/path_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace zentrel {

QString fileNamePart(const QString& path) {
    // Without a "/" the search gives -1, so the cut starts at 0 and the whole path is returned. A
    // path ending in "/" gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderPart(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString nthField(const QString& text, int n, const QString& delimiter) {
    if (n < 1)
        return {};
    // An empty delimiter would be found at every position without moving on, so the text counts as
    // a single field.
    if (delimiter.isEmpty())
        return n == 1 ? text : QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype next = text.indexOf(delimiter, start);
        if (next < 0)
            return {};
        start = next + delimiter.size();
    }
    // In "a||c" split at "|", field 2 starts and ends at 2 and is empty; field 3 starts at 3,
    // finds no end and takes the rest, "c".
    const qsizetype end = text.indexOf(delimiter, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString heldExtension(const QString& value, const QString& whenEmpty) {
    const QString chosen = value.isEmpty() ? whenEmpty : value;
    // "html" is held as "htm", "c" as "c" and two blanks. The replacement for an empty value is
    // fitted the same way.
    return chosen.left(3).leftJustified(3, QLatin1Char(' '));
}

QString extensionForFileName(const QString& held) {
    qsizetype end = held.size();
    while (end > 0 && held[end - 1] == QLatin1Char(' '))
        --end;
    return held.left(end);
}

QString filterList(const QStringList& filters, bool withBackups, const QString& backupExtension) {
    QString list;
    for (const QString& entry : filters) {
        if (!entry.isEmpty())
            list += entry + QLatin1Char('|');
    }
    if (withBackups) {
        const QString ext = extensionForFileName(backupExtension);
        list += QStringLiteral("Backup files (*.") + ext + QStringLiteral(")|*.") + ext +
                QLatin1Char('|');
    }
    // Each entry added its own "|", so just the last one is surplus. With no entries the list
    // stays empty.
    if (list.endsWith(QLatin1Char('|')))
        list.chop(1);
    return list;
}

QString cleanAbsolutePath(const QString& path) {
    if (path.isEmpty())
        return {};
    // ".." is taken out as text, without looking at links on the way.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString filePathIdentity(const QString& path) {
    if (path.isEmpty())
        return {};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so a path's identity can change
    // once the file is created.
    return canonical.isEmpty() ? cleanAbsolutePath(path) : canonical;
}

bool samePath(const QString& a, const QString& b) {
    return filePathIdentity(a) == filePathIdentity(b);
}

} // namespace zentrel
