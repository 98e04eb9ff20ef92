// The rows of the file lists of the Projects and Files tabs ("Name", "Size", "Modified") and
// the subfolders of a folder. Only normal files and folders are listed: names beginning with
// "." (hidden on Linux) are left out.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrel {

struct FileRow {
    QString name;
    qint64 size = 0;
    QDateTime modified;
};

// "1KB" below 1024 bytes (an empty file included), otherwise the whole kilobytes and "KB":
// 2047 bytes "1KB", 2048 bytes "2KB".
QString fileSizeText(qint64 bytes);
// The modification time in the system's short date and time format.
QString fileModifiedText(const QDateTime& modified);

// The folder's files whose names match one of the patterns (resources/file_patterns.h),
// sorted by name without regard to case.
QList<FileRow> listFolderFiles(const QString& folder, const QStringList& patterns);

// The folder's subfolders (names), sorted without regard to case. Symbolic links to folders
// are listed; the folder tree decides whether to go into them.
QStringList subfolderNames(const QString& folder);

} // namespace zentrel
