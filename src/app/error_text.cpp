// Run-time error numbers and their short texts.
#include "app/error_text.h"

#include "app/language_strings.h"

#include <cerrno>

namespace zentrel {
namespace {

// Maps system and Qt file failures to the program's own error numbers, and those numbers to short
// messages that start on a new line. A caller normally gets a number from errorNumberFromFileError
// or errorNumberFromErrno and passes it to errorText, which prefers the language library's string
// over the English one.
QString localized(const LanguageStrings* strings, int id, const QString& english) {
    return strings ? strings->text(id, english) : english;
}

} // namespace

QString errorText(int number, const LanguageStrings* strings) {
    const QString crlf = QStringLiteral("\r\n");
    switch (number) {
    case error::Overflow:
    case error::OutOfMemory:
    case error::OutOfStringSpace:
        // Without even the line break, so text built by appending this gains nothing.
        return {};
    case error::BadCall:
        return crlf + localized(strings, 28167, QStringLiteral("Unrecognizable function call."));
    case error::FileNotFound:
        return crlf + localized(strings, 28168, QStringLiteral("File not Found."));
    case error::DiskNotReady:
        return crlf + localized(strings, 28169, QStringLiteral("Can't access Drive."));
    case error::PathNotFound:
        return crlf + localized(strings, 28170, QStringLiteral("Path not Found."));
    case error::BinaryData:
        return crlf + localized(strings, 28171, QStringLiteral("File contains binary data."));
    default:
        // Only the opening words are translated; the number and the closing bracket are added
        // here, as in "Unrecognizable error (1032).".
        return crlf + localized(strings, 28172, QStringLiteral("Unrecognizable error (")) +
               QString::number(number) + QStringLiteral(").");
    }
}

int errorNumberFromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return error::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return error::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
        return error::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return error::DiskFull;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOMEDIUM:
    case EHOSTDOWN:
        return error::DiskNotReady;
    case ENOMEM:
        return error::OutOfMemory;
    case 0:
        return error::BadCall;
    default:
        // An errno without a case above keeps its value, raised by 1000: 32 becomes 1032. A
        // negative value counts as a bad call.
        return errnoValue > 0 ? 1000 + errnoValue : error::BadCall;
    }
}

int errorNumberFromFileError(QFileDevice::FileError fileError, int errnoValue) {
    // A nonzero errno decides, even beside NoError. Zero must not be passed on, since
    // errorNumberFromErrno turns it into BadCall.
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
