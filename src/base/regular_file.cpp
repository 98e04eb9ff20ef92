// Opening regular files for reading.
#include "base/regular_file.h"

#include "base/error_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrel {

int openRegularFile(QFile& file, QIODevice::OpenMode extra) {
    // O_NONBLOCK: opening a pipe that has no writer returns at once instead of waiting for one.
    const QByteArray name = QFile::encodeName(file.fileName());
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A socket, or a device without its driver, cannot be opened at all.
        const int openErrno = errno;
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            return error::NotARegularFile;
        return errorNumberFromErrno(openErrno);
    }
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errorNumberFromErrno(errno);
    else if (S_ISDIR(st.st_mode))
        error = errorNumberFromErrno(EISDIR);
    else if (!S_ISREG(st.st_mode))
        error = error::NotARegularFile;
    else if (const int flags = ::fcntl(fd, F_GETFL);
             flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = errorNumberFromErrno(errno);
    if (error == 0 && !file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle))
        error = errorNumberFromFileError(file.error(), 0);
    if (error != 0)
        ::close(fd);
    return error;
}

} // namespace zentrel
