// File-list rows and subfolders.
#include "resources/folder_listing.h"

#include "resources/file_patterns.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace zentrel {
namespace {

// Reads a folder's entries from disk and turns them into sorted rows for file lists and sorted
// names for a folder tree, with text forms for size and time. Both listings ask Qt for unsorted
// entries, drop dot names and then sort by one shared comparison. It ignores case first and falls
// back to an exact compare, so "Readme" and "README" keep a fixed order.
bool byFoldedName(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

QString fileSizeText(qint64 bytes) {
    // The division drops the remainder: 3000 / 1024 shows as 2KB.
    const qint64 kilobytes = bytes < 1024 ? 1 : bytes / 1024;
    return QString::number(kilobytes) + QStringLiteral("KB");
}

QString fileModifiedText(const QDateTime& modified) {
    return QLocale::system().toString(modified, QLocale::ShortFormat);
}

QList<FileRow> listFolderFiles(const QString& folder, const QStringList& patterns) {
    QList<FileRow> rows;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // The dot test holds whatever the patterns say, so a pattern such as "*" brings up no
        // hidden file.
        if (name.startsWith(QLatin1Char('.')) || !matchesFilePatterns(name, patterns))
            continue;
        rows.append({name, entry.size(), entry.lastModified()});
    }
    std::sort(rows.begin(), rows.end(),
              [](const FileRow& a, const FileRow& b) { return byFoldedName(a.name, b.name); });
    return rows;
}

QStringList subfolderNames(const QString& folder) {
    QStringList names;
    for (const QString& name :
         QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (!name.startsWith(QLatin1Char('.')))
            names.append(name);
    std::sort(names.begin(), names.end(), byFoldedName);
    return names;
}

} // namespace zentrel
