// Writing a file in one rename, with its backup.
#include "documents/safe_file_write.h"

#include "app/error_text.h"
#include "documents/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrel {
namespace {

bool sameFile(const QString& a, const QString& b) {
    if (cleanAbsolutePath(a) == cleanAbsolutePath(b))
        return true;
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString temporaryBackupName(const QString& backupPath) {
    const QString suffix = QString::number(QRandomGenerator::global()->generate(), 16);
    return folderPart(backupPath) + QLatin1Char('.') + fileNamePart(backupPath) +
           QStringLiteral(".zentrel-") + suffix;
}

int copyInto(const QString& source, QFile& target) {
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return errorNumberFromFileError(in.error(), errno);
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        errno = 0;
        if (target.write(chunk) != chunk.size())
            return errorNumberFromFileError(target.error(), errno);
    }
    if (in.error() != QFileDevice::NoError)
        return errorNumberFromFileError(in.error(), 0);
    target.setPermissions(in.permissions());
    errno = 0;
    if (!target.flush())
        return errorNumberFromFileError(target.error(), errno);
    target.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return 0;
}

// Makes the previous version available under a temporary name beside the backup path.
// Returns the error number, 0 on success.
int prepareBackup(const QString& source, const QString& backupPath, QString& temporary) {
    const QByteArray sourceName = QFile::encodeName(source);
    for (int attempt = 0; attempt < 20; ++attempt) {
        temporary = temporaryBackupName(backupPath);
        if (::link(sourceName.constData(), QFile::encodeName(temporary).constData()) == 0)
            return 0;
        if (errno == EEXIST)
            continue;
        // Another file system, or one without hard links: copy instead.
        QFile copy(temporary);
        errno = 0;
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (copy.error() == QFileDevice::OpenError && errno == EEXIST)
                continue;
            return errorNumberFromFileError(copy.error(), errno);
        }
        const int error = copyInto(source, copy);
        copy.close();
        if (error != 0)
            QFile::remove(temporary);
        return error;
    }
    return errorNumberFromErrno(EEXIST);
}

} // namespace

QString backupPathFor(const QString& path, const BackupSettings& settings) {
    if (!settings.backupOnSave)
        return {};
    const QString name = fileNamePart(path);
    if (settings.place == BackupPlace::InFolder) {
        if (settings.folder.isEmpty() || name.isEmpty())
            return {};
        const QString folder = settings.folder.endsWith(QLatin1Char('/'))
                                   ? settings.folder
                                   : settings.folder + QLatin1Char('/');
        return folder + name;
    }
    qsizetype hiddenDots = 0;
    while (hiddenDots < name.size() && name[hiddenDots] == QLatin1Char('.'))
        ++hiddenDots;
    const qsizetype dot = name.indexOf(QLatin1Char('.'), hiddenDots);
    if (dot < 0)
        return {};
    return folderPart(path) + name.left(dot) + QLatin1Char('.') +
           extensionForFileName(settings.extension);
}

SafeWriteResult writeFileSafely(const QString& path, const QByteArray& bytes,
                                const QString& backupPath) {
    SafeWriteResult result;
    result.failedPath = path;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = errorNumberFromFileError(file.error(), errno);
        return result;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        result.error = errorNumberFromFileError(file.error(), errno);
        file.cancelWriting();
        return result;
    }

    QString temporaryBackup;
    const QFileInfo current(path);
    if (!backupPath.isEmpty() && current.isFile() && !sameFile(path, backupPath)) {
        if (QFileInfo(backupPath).isDir()) {
            result.error = errorNumberFromErrno(EISDIR);
        } else {
            // The backup keeps the file's own content even when `path` is a symbolic link.
            result.error = prepareBackup(current.canonicalFilePath(), backupPath, temporaryBackup);
        }
        if (result.error != 0) {
            result.failedPath = backupPath;
            file.cancelWriting();
            return result;
        }
    }

    errno = 0;
    if (!file.commit()) {
        result.error = errorNumberFromFileError(file.error(), errno);
        if (!temporaryBackup.isEmpty())
            QFile::remove(temporaryBackup);
        return result;
    }
    result.written = true;

    if (!temporaryBackup.isEmpty() && ::rename(QFile::encodeName(temporaryBackup).constData(),
                                               QFile::encodeName(backupPath).constData()) != 0) {
        result.error = errorNumberFromErrno(errno);
        result.failedPath = backupPath;
        QFile::remove(temporaryBackup);
    }
    return result;
}

} // namespace zentrel
