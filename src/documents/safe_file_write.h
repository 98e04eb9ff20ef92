// Writing a document's file so that a failure never leaves it half-written, with the backup
// of the previous version made around that write.
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrel {

enum class BackupPlace { WithExtension = 0, InFolder = 1 };

struct BackupSettings {
    bool backupOnSave = true;
    BackupPlace place = BackupPlace::WithExtension;
    QString extension = QStringLiteral("BAK"); // held three-character form
    QString folder; // the backup folder, already resolved (an empty setting means the
                    // program folder); with an empty folder no folder backup is made
};

// Where the previous version of `path` goes, or empty when it gets no backup: backups off,
// a file name without "." (a leading "." marks a hidden file, not an extension), or no
// backup folder.
QString backupPathFor(const QString& path, const BackupSettings& settings);

struct SafeWriteResult {
    int error = 0;        // error number, 0 when everything worked
    QString failedPath;   // the path the error concerns
    bool written = false; // the new content is in place at the target
    // The file was written over its own content (see writeFileSafely), not replaced.
    bool inPlace = false;
    // Written in place, the write failed and the previous content could not be put back:
    // the file may be incomplete.
    bool damaged = false;
};

// Writes `bytes` to a temporary file beside `path`, gives it the current file's owner,
// group, mode (setuid and setgid bits too) and extended attributes, makes the backup (a hard
// link to the current file, or a copy when the backup folder is on another file system)
// under a temporary name, renames the new file over `path`, and only then renames the backup
// into place. Any failure before the new file is in place removes what was made and leaves
// the disk as it was. A backup path naming the document's own file is skipped.
// When the new file cannot be given all of that (not permitted), or the file has other names
// (hard links), the file is written over its own content instead, after a backup copy; a
// failed write then puts the previous content back. A backup left under its temporary name
// by a save that was killed is removed by the next save to that backup path.
SafeWriteResult writeFileSafely(const QString& path, const QByteArray& bytes,
                                const QString& backupPath);

} // namespace zentrel
