// Run-time error numbers and their short texts.
#include "base/error_text.h"

#include "base/text_catalogue.h"

#include <cerrno>

namespace zentrel {

// Turns error numbers into message texts, and errno values or Qt file errors into those numbers. A
// failing file call's errno goes through errorNumberFromErrno, and Qt's own error code counts only
// when the errno is 0. An errno with no case of its own becomes 1000 + errno, which errorText
// shows as a number in its default text.
QString errorText(int number, const LanguageStrings* strings) {
    const QString crlf = QStringLiteral("\r\n");
    switch (number) {
    case error::Overflow:
    case error::OutOfMemory:
    case error::OutOfStringSpace:
        return {};
    case error::BadCall:
        return crlf + uiText(strings, text::ErrorBadCall);
    case error::FileNotFound:
        return crlf + uiText(strings, text::ErrorFileNotFound);
    case error::DiskNotReady:
        return crlf + uiText(strings, text::ErrorDriveAccess);
    case error::PathNotFound:
        return crlf + uiText(strings, text::ErrorPathNotFound);
    case error::PermissionDenied:
        return crlf + uiText(strings, text::ErrorPermissionDenied);
    case error::DiskFull:
        return crlf + uiText(strings, text::ErrorDiskFull);
    case error::ReadOnlyFileSystem:
        return crlf + uiText(strings, text::ErrorReadOnlyFileSystem);
    case error::FileTooLarge:
        return crlf + uiText(strings, text::ErrorFileTooLarge);
    case error::NameTooLong:
        return crlf + uiText(strings, text::ErrorNameTooLong);
    case error::BinaryData:
        return crlf + uiText(strings, text::ErrorBinaryData);
    case error::NotARegularFile:
        return crlf + uiText(strings, text::ErrorNotARegularFile);
    default:
        // The catalogue text has the number and the closing ")." put after it here, so a
        // translation must leave them out.
        return crlf + uiText(strings, text::ErrorUnrecognized) + QString::number(number) +
               QStringLiteral(").");
    }
}

int errorNumberFromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return error::FileNotFound;
    case ENOTDIR:
    case ELOOP:
        return error::PathNotFound;
    case ENAMETOOLONG:
        return error::NameTooLong;
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EISDIR:
        return error::PermissionDenied;
    case EROFS:
        return error::ReadOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
        return error::DiskFull;
    case EFBIG:
        return error::FileTooLarge;
    // A stale network handle, an unreachable host or a missing medium counts as a drive that can't
    // be reached.
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOMEDIUM:
    case EHOSTDOWN:
        return error::DiskNotReady;
    case ENOMEM:
        return error::OutOfMemory;
    // Not 0, which errorNumberFromFileError keeps for no error.
    case 0:
        return error::BadCall;
    default:
        // EPIPE (32 on Linux) gives 1032, well clear of low numbers such as 53.
        return errnoValue > 0 ? 1000 + errnoValue : error::BadCall;
    }
}

int errorNumberFromFileError(QFileDevice::FileError fileError, int errnoValue) {
    // A non-zero errno wins even over NoError, so a value left by an earlier call would be
    // reported as this call's error.
    if (errnoValue != 0)
        return errorNumberFromErrno(errnoValue);
    switch (fileError) {
    case QFileDevice::NoError:
        return 0;
    case QFileDevice::PermissionsError:
        return error::PermissionDenied;
    case QFileDevice::ResourceError:
        return error::DiskFull;
    case QFileDevice::OpenError:
        return error::FileNotFound;
    default:
        return error::DiskNotReady;
    }
}

} // namespace zentrel
