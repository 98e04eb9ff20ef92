// Path, field and extension helpers, and where backups go.
#include "documents/path_helpers.h"
#include "documents/safe_file_write.h"

#include "documents/qt_printers.h"
#include <QDir>

#include <gtest/gtest.h>

namespace zentrel {
namespace {

// Checks the string helpers on fixed input, then runs backupPathFor over a table of paths and
// settings. Extensions are held at a fixed width of three, padded with blanks, and
// extensionForFileName takes the padding off again for use in a name. folderPart keeps its closing
// slash, so folder and name joined give the path again.
TEST(PathHelpers, FileNameAndFolderParts) {
    EXPECT_EQ(fileNamePart("/home/eva/report.txt"), "report.txt");
    EXPECT_EQ(folderPart("/home/eva/report.txt"), "/home/eva/");
    EXPECT_EQ(fileNamePart("report.txt"), "report.txt");
    EXPECT_EQ(folderPart("report.txt"), "");
    EXPECT_EQ(fileNamePart("/home/eva/"), "");
    EXPECT_EQ(folderPart("/"), "/");
}

TEST(PathHelpers, NthFieldCountsEmptyFieldsFromOne) {
    EXPECT_EQ(nthField("a,,c", 1, ","), "a");
    EXPECT_EQ(nthField("a,,c", 2, ","), "");
    EXPECT_EQ(nthField("a,,c", 3, ","), "c");
    EXPECT_EQ(nthField("a,,c", 4, ","), "") << "past the end";
    EXPECT_EQ(nthField("a,,c", 0, ","), "");
    // The separator may be longer than one character and is matched whole, blanks included.
    EXPECT_EQ(nthField("one | two", 2, " | "), "two");
    EXPECT_EQ(nthField("", 1, ","), "");
}

TEST(PathHelpers, ExtensionsAreHeldAsThreeCharacters) {
    EXPECT_EQ(heldBackupExtension(""), "BAK");
    EXPECT_EQ(heldBackupExtension("ORIG"), "ORI");
    EXPECT_EQ(heldBackupExtension("b"), "b  ");
    EXPECT_EQ(heldDefaultSaveExtension(""), "TXT");
    EXPECT_EQ(heldDefaultSaveExtension("md"), "md ");
    EXPECT_EQ(extensionForFileName("b  "), "b");
    EXPECT_EQ(extensionForFileName("BAK"), "BAK");
}

TEST(PathHelpers, FilterListJoinsEntriesAndAddsBackups) {
    const QStringList filters{"Text (*.txt)|*.txt", "", "All Files|*.*"};
    // The empty entry is skipped; joined in, it would give two bars in a row and shift the pairs
    // of label and pattern.
    EXPECT_EQ(filterList(filters, false, "BAK"), "Text (*.txt)|*.txt|All Files|*.*");
    EXPECT_EQ(filterList(filters, true, "b  "),
              "Text (*.txt)|*.txt|All Files|*.*|Backup files (*.b)|*.b");
    EXPECT_EQ(filterList({}, false, "BAK"), "");
}

TEST(PathHelpers, PathsAreMadeAbsoluteAndCleanButKeepTheirCase) {
    EXPECT_EQ(cleanAbsolutePath("/tmp//a/./b/../Notes.txt"), "/tmp/a/Notes.txt");
    EXPECT_EQ(cleanAbsolutePath("x.txt"), QDir::currentPath() + "/x.txt");
    EXPECT_TRUE(samePath("/tmp/a/../b.txt", "/tmp/b.txt"));
    EXPECT_FALSE(samePath("/tmp/Notes.txt", "/tmp/notes.txt"));
}

TEST(BackupPath, FollowsTheFirstDotOfTheFileName) {
    BackupSettings ext;
    ext.extension = "BAK";
    BackupSettings shortExt = ext;
    shortExt.extension = "b  ";
    BackupSettings folder;
    folder.place = BackupPlace::InFolder;
    folder.folder = "/backups";
    BackupSettings off;
    off.backupOnSave = false;
    struct Row {
        const char* name;
        const char* path;
        // Held by reference: the settings have to outlive the table, which they do as locals
        // declared before it.
        const BackupSettings& settings;
        const char* expected;
    };
    // The first dot past the start of the name decides: archive.tar.gz gives archive.BAK. The
    // leading dot of .bashrc does not count, so there is no extension and no backup, while
    // .notes.txt becomes .notes.BAK. A backup in a folder keeps the whole name.
    const Row rows[] = {
        {"report_txt", "/d/report.txt", ext, "/d/report.BAK"},
        {"archive_tar_gz", "/d/archive.tar.gz", ext, "/d/archive.BAK"},
        {"no_dot_no_backup", "/d/Makefile", ext, ""},
        {"dot_in_folder_only", "/d/my.dir/Makefile", ext, ""},
        {"hidden_file_without_extension", "/d/.bashrc", ext, ""},
        {"hidden_file_with_extension", "/d/.notes.txt", ext, "/d/.notes.BAK"},
        {"padding_blanks_dropped", "/d/report.txt", shortExt, "/d/report.b"},
        {"in_folder", "/d/report.txt", folder, "/backups/report.txt"},
        {"backups_off", "/d/report.txt", off, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(backupPathFor(row.path, row.settings), row.expected);
    }
}

} // namespace
} // namespace zentrel
