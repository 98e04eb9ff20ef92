// Run-time error numbers and their short texts, and the mapping from Linux errors to them.
#pragma once

#include <QFileDevice>
#include <QString>

#include <cerrno>

namespace zentrel {

// The numbers the program's messages know.
namespace error {
inline constexpr int BadCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int OutOfStringSpace = 14;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71; // "Can't access Drive."
inline constexpr int PathNotFound = 76;
// Linux errors a Windows user never met: 1000 + errno, as for every other error without a text.
inline constexpr int ReadOnlyFileSystem = 1000 + EROFS;
inline constexpr int FileTooLarge = 1000 + EFBIG;
inline constexpr int NameTooLong = 1000 + ENAMETOOLONG;
inline constexpr int BinaryData = 32002;
// This program's own: a device, pipe or socket where a file was to be read.
inline constexpr int NotARegularFile = 32010;
inline constexpr int DialogCancelled = 32755;
} // namespace error

class LanguageStrings;

// ErrorText(n): CR LF + the text of n, or empty for 6, 7 and 14. With a language library
// selected (strings != nullptr) the texts come from it by id; missing ids keep the English.
QString errorText(int number, const LanguageStrings* strings = nullptr);

// Maps an errno value to the error number a Windows user would have seen.
int errorNumberFromErrno(int errnoValue);
// Maps a Qt file error (with the errno the failing call left, when known) to an error number.
int errorNumberFromFileError(QFileDevice::FileError error, int errnoValue = 0);

} // namespace zentrel
