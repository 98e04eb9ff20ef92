// Whole-file writes through a save file.
#include "base/whole_file.h"

#include "base/error_text.h"

#include <QSaveFile>

#include <cerrno>

namespace zentrel {

int writeWholeFile(const QString& path, const QByteArray& bytes, int permissions) {
    QSaveFile file(path);
    errno = 0;
    // Unbuffered: a buffered save file counts a write as done once it is in its buffer, and a
    // flush inside commit() that stops part-way (a full disk) still renames the cut-off file
    // over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return errorNumberFromFileError(file.error(), errno);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errorNumberFromFileError(file.error(), errno);
        file.cancelWriting();
        return error ? error : error::DiskFull;
    }
    if (permissions >= 0)
        file.setPermissions(QFileDevice::Permissions(permissions));
    errno = 0;
    if (!file.commit())
        return errorNumberFromFileError(file.error(), errno);
    return 0;
}

} // namespace zentrel
