// Writing a file in one rename, with its backup; in place when a rename would lose what the
// file is (its owner, mode, attributes or other names).
#include "documents/safe_file_write.h"

#include "base/error_text.h"
#include "base/regular_file.h"
#include "documents/file_metadata.h"
#include "documents/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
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

// The previous version waits under this name until the new file is in place: hidden, beside
// the backup path, with the saving process's id so that what a killed save left is known.
QString backupWorkPrefix(const QString& backupPath) {
    return QLatin1Char('.') + fileNamePart(backupPath) + QStringLiteral(".zentrel-");
}

QString temporaryBackupName(const QString& backupPath) {
    const QString suffix = QString::number(QRandomGenerator::global()->generate(), 16);
    return folderPart(backupPath) + backupWorkPrefix(backupPath) + QString::number(::getpid()) +
           QLatin1Char('-') + suffix;
}

// Removes what saves that were killed between making the backup and putting it in place left
// beside this backup path: names of processes that no longer run (or of no process).
void removeLeftBackupWork(const QString& backupPath) {
    const QDir folder(folderPart(backupPath));
    const QString prefix = backupWorkPrefix(backupPath);
    // Compared as text: a name may hold what a wildcard pattern would take for one.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QString rest = name.mid(prefix.size());
        bool isNumber = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        const bool running = isNumber && rest.contains(QLatin1Char('-')) && pid > 0 &&
                             (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
        if (!running)
            QFile::remove(folder.filePath(name));
    }
}

int copyInto(const QString& source, QFile& target) {
    QFile in(source);
    if (const int error = openRegularFile(in))
        return error;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        errno = 0;
        if (target.write(chunk) != chunk.size())
            return errorNumberFromFileError(target.error(), errno);
    }
    if (in.error() != QFileDevice::NoError)
        return errorNumberFromFileError(in.error(), 0);
    errno = 0;
    if (!target.flush())
        return errorNumberFromFileError(target.error(), errno);
    // The copy keeps what it can of the original; its mode was private enough from the start.
    const std::optional<FileMetadata> metadata = readFileMetadata(source);
    if (!metadata || !applyFileMetadata(target.handle(), *metadata))
        target.setPermissions(in.permissions());
    target.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return 0;
}

int copyToNewFile(const QString& source, const QString& temporary, bool* exists) {
    QFile copy(temporary);
    errno = 0;
    // Created with the original's permissions, so the copy is never readable by more users.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileInfo(source).permissions())) {
        *exists = copy.error() == QFileDevice::OpenError && errno == EEXIST;
        return errorNumberFromFileError(copy.error(), errno);
    }
    const int error = copyInto(source, copy);
    copy.close();
    if (error != 0)
        QFile::remove(temporary);
    return error;
}

// Makes the previous version available under a temporary name beside the backup path: a hard
// link, or with `copy` (or on another file system) a copy. Returns the error number, 0 on
// success.
int prepareBackup(const QString& source, const QString& backupPath, bool copy, QString& temporary) {
    const QByteArray sourceName = QFile::encodeName(source);
    for (int attempt = 0; attempt < 20; ++attempt) {
        temporary = temporaryBackupName(backupPath);
        if (!copy) {
            if (::link(sourceName.constData(), QFile::encodeName(temporary).constData()) == 0)
                return 0;
            if (errno == EEXIST)
                continue;
        }
        // Another file system, or one without hard links: copy instead.
        bool exists = false;
        const int error = copyToNewFile(source, temporary, &exists);
        if (!exists)
            return error;
    }
    return errorNumberFromErrno(EEXIST);
}

// Puts the prepared backup in place. Returns the error number, 0 on success.
int placeBackup(const QString& temporary, const QString& backupPath) {
    if (::rename(QFile::encodeName(temporary).constData(),
                 QFile::encodeName(backupPath).constData()) == 0)
        return 0;
    const int error = errorNumberFromErrno(errno);
    QFile::remove(temporary);
    return error;
}

bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Writes `bytes` over the file's own content, after the backup (a copy: a link would be the
// same file), keeping every name, the owner and all else the file is. The previous content is
// held until the new one is complete and is put back when the write fails.
SafeWriteResult writeInPlace(const QString& target, const QByteArray& bytes,
                             const QString& backupPath, SafeWriteResult result) {
    result.inPlace = true;
    QFile current(target);
    if (const int error = openRegularFile(current)) {
        result.error = error;
        return result;
    }
    errno = 0;
    const QByteArray previous = current.readAll();
    if (current.error() != QFileDevice::NoError) {
        result.error = errorNumberFromFileError(current.error(), errno);
        return result;
    }
    current.close();
    if (!backupPath.isEmpty()) {
        QString temporary;
        result.error = prepareBackup(target, backupPath, true, temporary);
        if (result.error == 0)
            result.error = placeBackup(temporary, backupPath);
        if (result.error != 0) {
            result.failedPath = backupPath;
            return result;
        }
    }
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errorNumberFromErrno(errno);
        return result;
    }
    // Space for the longer text first, so that a full disk shows before a byte changes.
    if (bytes.size() > previous.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP) {
        result.error = errorNumberFromErrno(errno);
        ::close(fd);
        return result;
    }
    const bool written =
        writeAll(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    if (!written) {
        result.error = errorNumberFromErrno(errno);
        result.damaged = !(writeAll(fd, previous) && ::ftruncate(fd, off_t(previous.size())) == 0 &&
                           ::fsync(fd) == 0);
        ::close(fd);
        return result;
    }
    if (::close(fd) != 0) {
        result.error = errorNumberFromErrno(errno);
        result.damaged = true; // what is on disk is not known
        return result;
    }
    result.written = true;
    return result;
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
                                const QString& givenBackupPath) {
    SafeWriteResult result;
    result.failedPath = path;
    const QFileInfo current(path);
    // The backup keeps the file's own content even when `path` is a symbolic link.
    const QString target = current.isFile() ? current.canonicalFilePath() : path;
    QString backupPath;
    if (!givenBackupPath.isEmpty() && current.isFile() && !sameFile(path, givenBackupPath)) {
        backupPath = givenBackupPath;
        if (QFileInfo(backupPath).isDir()) {
            result.error = errorNumberFromErrno(EISDIR);
            result.failedPath = backupPath;
            return result;
        }
        removeLeftBackupWork(backupPath);
    }

    // A file with other names, or whose owner, mode or attributes the new file cannot be
    // given, is written in place.
    std::optional<FileMetadata> original;
    if (current.isFile()) {
        original = readFileMetadata(target);
        if (!original || original->links > 1)
            return writeInPlace(target, bytes, backupPath, result);
    }

    QSaveFile file(path);
    errno = 0;
    // Unbuffered: a buffered QSaveFile reports a full write even when the flush inside
    // commit() fails part-way, and then renames the cut-off file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = errorNumberFromFileError(file.error(), errno);
        return result;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        result.error = errorNumberFromFileError(file.error(), errno);
        file.cancelWriting();
        return result;
    }
    if (original && !applyFileMetadata(file.handle(), *original)) {
        file.cancelWriting();
        return writeInPlace(target, bytes, backupPath, result);
    }

    QString temporaryBackup;
    if (!backupPath.isEmpty()) {
        result.error = prepareBackup(target, backupPath, false, temporaryBackup);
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

    if (!temporaryBackup.isEmpty()) {
        result.error = placeBackup(temporaryBackup, backupPath);
        if (result.error != 0)
            result.failedPath = backupPath;
    }
    return result;
}

} // namespace zentrel
