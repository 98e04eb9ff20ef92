// Error texts by number, and the Linux errors that a Windows user would have seen as them.
#include "base/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace zentrel;

TEST(ErrorText, TextsByNumber) {
    const std::pair<int, const char*> rows[] = {
        {5, "\r\nUnrecognizable function call."},
        {6, ""},
        {7, ""}, // so "Can't create more windows." stands alone
        {14, ""},
        {53, "\r\nFile not Found."},
        {61, "\r\nDisk full."},
        {70, "\r\nPermission denied."},
        {71, "\r\nCan't access Drive."},
        {76, "\r\nPath not Found."},
        {error::ReadOnlyFileSystem, "\r\nThe file system is read-only."},
        {error::FileTooLarge, "\r\nFile too large."},
        {error::NameTooLong, "\r\nFile name too long."},
        {32002, "\r\nFile contains binary data."},
    };
    for (const auto& [number, expected] : rows)
        EXPECT_EQ(errorText(number), QString::fromUtf8(expected)) << number;
}

TEST(ErrorText, LinuxErrorsMapToTheNumbersTheMessagesKnow) {
    const std::pair<int, int> rows[] = {
        {ENOENT, 53},
        {ENOTDIR, 76},
        {ENAMETOOLONG, error::NameTooLong},
        {EIO, 71},
        {ENODEV, 71},
        {EACCES, 70},
        {EPERM, 70},
        {EROFS, error::ReadOnlyFileSystem},
        {ENOSPC, 61},
        {EDQUOT, 61},
        {EFBIG, error::FileTooLarge},
        {ENOMEM, 7},
    };
    for (const auto& [errnoValue, number] : rows) {
        EXPECT_EQ(errorNumberFromErrno(errnoValue), number) << errnoValue;
        // Every common error has a plain text, not "Unrecognizable error".
        if (number != error::OutOfMemory) {
            EXPECT_FALSE(errorText(number).contains("Unrecognizable")) << errnoValue;
        }
    }
    // An error the table does not know still shows its own number.
    EXPECT_EQ(errorText(errorNumberFromErrno(EXDEV)),
              "\r\nUnrecognizable error (" + QString::number(1000 + EXDEV) + ").");
    EXPECT_EQ(errorNumberFromFileError(QFileDevice::NoError), 0);
    EXPECT_EQ(errorNumberFromFileError(QFileDevice::ResourceError), 61);
    EXPECT_EQ(errorNumberFromFileError(QFileDevice::OpenError, ENOENT), 53);
}
