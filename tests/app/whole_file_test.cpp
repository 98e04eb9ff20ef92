// Whole-file writes: a write that stops part-way changes nothing and says why.
#include "base/error_text.h"
#include "base/whole_file.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zentrel {
namespace {

using test::readFileBytes;
using test::writeCaseFile;

TEST(WholeFile, ReplacesTheOldContentWithTheGivenPermissions) {
    const QString path = writeCaseFile("list.txt", "old");
    ASSERT_EQ(
        writeWholeFile(path, "new content", int(QFileDevice::ReadOwner | QFileDevice::WriteOwner)),
        0);
    EXPECT_EQ(readFileBytes(path), "new content");
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_NE(writeWholeFile(test::caseDir() + "/no/such/folder/x", "x"), 0);
}

// At the file-size limit (as on a full disk) a buffered save file once took the cut-off file
// for a finished one and put it in place of the old. The settings store writes through it too.
TEST(WholeFile, AWriteCutShortLeavesTheOldFile) {
    const QString path = writeCaseFile("macros.dat", "the old content");
    const QString settings = test::caseDir() + "/settings.ini";
    const int outcome = test::runWithFileSizeLimit(100, [&] {
        if (writeWholeFile(path, QByteArray(300, 'n')) != error::DiskFull &&
            writeWholeFile(path, QByteArray(300, 'n')) == 0)
            return false;
        SettingsStore store(settings);
        store.load();
        store.saveSetting("General", "Language", QString(300, 'x'));
        return !store.lastWriteError().isEmpty();
    });
    EXPECT_EQ(outcome, 0) << "a cut-short write was taken for a finished one";
    EXPECT_EQ(readFileBytes(path), "the old content");
    EXPECT_FALSE(QFileInfo::exists(settings));
}

} // namespace
} // namespace zentrel
