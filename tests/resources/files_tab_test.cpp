// The Files tab on real folders: file types, folders and volumes, and copy, move, rename and
// delete, none of which may destroy a file.
#include "documents/document_fakes.h"
#include "resources/files_tab.h"
#include "support/test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

// Drives FilesTab on two sibling folders, `here` and `there`, and checks its return values, its
// messages and the files on disk. SetUp() makes both folders, sets the file types and opens
// `here`; a test then writes files and calls refresh() so that the rows include them. File
// operations take a row number, which rowOf() finds by name. Rows shift after a move, rename or
// delete, so numbers are looked up again rather than kept. FakePrompts collects the messages and
// gives the answer to the delete question.
class FilesTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        here = test::caseDir() + "/here";
        there = test::caseDir() + "/there";
        QDir().mkpath(here);
        QDir().mkpath(there);
        tab.setFileTypes("Ascii Text (*.txt)|*.txt|All Files|*.*");
        // A fatal failure in SetUp() makes gtest skip the test body, so no test runs against a
        // folder that was not opened.
        ASSERT_TRUE(tab.changeFolder(here));
    }
    static QString write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when `file` goes out of scope, so the bytes are complete
        // by the time the caller has the path.
        file.write(bytes);
        return path;
    }
    // Gives -1 for a name that is not among the rows, whether the pattern leaves it out or the
    // list was not refreshed after the file was written.
    int rowOf(const QString& name) const {
        for (int row = 0; row < tab.rows().size(); ++row)
            if (tab.rows().at(row).name == name)
                return row;
        return -1;
    }
    QStringList names() const {
        QStringList list;
        for (const FileRow& row : tab.rows())
            list << row.name;
        return list;
    }
    // Reads the disk and not the tab's rows, so files the pattern would hide and leftover working
    // files are seen. Folders are not included.
    QStringList everything(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QString lastMessage() const {
        return prompts.messages.empty() ? QString() : prompts.messages.back().text;
    }

    QString here;
    QString there;
    test::FakePrompts prompts;
    bool sound = false;
    // Stays below `prompts` and `sound`, which its initializer uses.
    FilesTab tab{{prompts, sound}};
};

} // namespace

TEST_F(FilesTabTest, FileTypesChooseThePatternThatFollowsTheirDescription) {
    write(here + "/notes.txt", "n");
    write(here + "/README", "r");
    tab.refresh();
    EXPECT_EQ(tab.fileTypeDescriptions(), QStringList({"Ascii Text (*.txt)", "All Files"}));
    EXPECT_EQ(names(), QStringList({"notes.txt"}));
    tab.chooseFileType(1);
    EXPECT_EQ(tab.pattern(), "*.*");
    // *.* takes README although it has no dot, and notes.txt comes before README because the order
    // ignores case.
    EXPECT_EQ(names(), QStringList({"notes.txt", "README"}));
    EXPECT_EQ(tab.pathAt(1), here + "/README");
}

TEST_F(FilesTabTest, AFolderOrVolumeThatCannotBeReadKeepsThePreviousOne) {
    EXPECT_FALSE(tab.changeFolder(test::caseDir() + "/missing"));
    EXPECT_FALSE(tab.changeVolume(test::caseDir() + "/missing"));
    EXPECT_EQ(tab.currentFolder(), here);
    // The tree starts at the volume of the folder.
    EXPECT_EQ(tab.tree().node(0).path, QDir::cleanPath(volumeRootOf(here)));
    ASSERT_TRUE(tab.changeFolder(there));
    EXPECT_EQ(tab.currentFolder(), there);
    const QList<Volume> volumes = mountedVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    bool root = false;
    // Kernel file systems under /proc and /sys hold no user files and must not be offered, while
    // the root volume has to be there.
    for (const Volume& volume : volumes) {
        root = root || volume.rootPath == "/";
        EXPECT_FALSE(volume.rootPath.startsWith("/proc")) << volume.rootPath.toStdString();
        EXPECT_FALSE(volume.rootPath.startsWith("/sys")) << volume.rootPath.toStdString();
    }
    EXPECT_TRUE(root);
}

TEST_F(FilesTabTest, CopyIntoTheFilesOwnFolderIsRefusedAndTheFileStaysIntact) {
    const QString file = write(here + "/keep.txt", "precious");
    tab.refresh();
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        prompts.messages.clear();
        // The copy gets the folder with a closing slash and the move without one; both have to be
        // recognised as the file's own folder. Opening a file to write it over itself would empty
        // it before it was read.
        EXPECT_FALSE(move ? tab.moveTo(rowOf("keep.txt"), here)
                          : tab.copyTo(rowOf("keep.txt"), here + "/"));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(lastMessage(), "Can't complete this operation");
        EXPECT_EQ(prompts.messages.back().style, style::Information);
        EXPECT_EQ(test::readFileBytes(file), "precious");
    }
    // The same folder reached through a link is the same file too.
    ASSERT_TRUE(QFile::link(here, test::caseDir() + "/link"));
    // The link's path differs from `here` in every spelling, so comparing path texts would not
    // reveal that source and target are one file.
    EXPECT_FALSE(tab.copyTo(rowOf("keep.txt"), test::caseDir() + "/link"));
    EXPECT_FALSE(tab.moveTo(rowOf("keep.txt"), test::caseDir() + "/link"));
    EXPECT_EQ(test::readFileBytes(file), "precious");
    EXPECT_EQ(everything(here), QStringList({"keep.txt"}));
}

TEST_F(FilesTabTest, CopyReplacesAnExistingTargetWithAWholeCopy) {
    // 3 << 20 is 3,145,728 bytes against 3 in the old target, so a partial copy or leftover old
    // content would show in the comparison.
    const QString source = write(here + "/a.txt", QByteArray(3 << 20, 'n'));
    // The execute right is not one a newly created file gets by default, so it reaches the target
    // only if permissions are copied.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(there + "/a.txt", "old");
    tab.refresh();
    ASSERT_TRUE(tab.copyTo(rowOf("a.txt"), there));
    EXPECT_EQ(test::readFileBytes(there + "/a.txt"), QByteArray(3 << 20, 'n'));
    // The mask keeps Qt's bits for the current user, the group and others, and drops the separate
    // owner bits above them.
    EXPECT_EQ(QFileInfo(there + "/a.txt").permissions() & 0x0fff,
              QFile::permissions(source) & 0x0fff);
    EXPECT_EQ(QFileInfo(there + "/a.txt").lastModified(), QFileInfo(source).lastModified());
    EXPECT_EQ(everything(there), QStringList({"a.txt"})); // no working file left behind
    EXPECT_EQ(names(), QStringList({"a.txt"}));           // a copy leaves the list
    EXPECT_TRUE(prompts.messages.empty());
    // A source gone since the listing is reported and nothing is made.
    QFile::remove(source);
    // No refresh() has run, so row 0 still names the removed file and the copy itself has to
    // notice that it is gone.
    EXPECT_FALSE(tab.copyTo(0, test::caseDir()));
    EXPECT_EQ(lastMessage(), "Can't complete this operation\r\nFile not Found.");
    EXPECT_FALSE(QFile::exists(test::caseDir() + "/a.txt"));
}

TEST_F(FilesTabTest, MoveReplacesTheTargetAndTheListFollows) {
    write(here + "/m.txt", "moved");
    write(here + "/stay.txt", "s");
    write(there + "/m.txt", "replaced");
    tab.refresh();
    ASSERT_TRUE(tab.moveTo(rowOf("m.txt"), there));
    EXPECT_EQ(test::readFileBytes(there + "/m.txt"), "moved");
    EXPECT_FALSE(QFile::exists(here + "/m.txt"));
    EXPECT_EQ(names(), QStringList({"stay.txt"}));
    // A folder of the file's name is not replaced.
    QDir().mkpath(there + "/stay.txt");
    // A folder stands where the file would go. The move is refused and the source must still be in
    // its place.
    EXPECT_FALSE(tab.moveTo(rowOf("stay.txt"), there));
    EXPECT_TRUE(QFile::exists(here + "/stay.txt"));
}

TEST_F(FilesTabTest, RenameNeverReplacesAFileAndRefusesASlash) {
    write(here + "/one.txt", "one");
    write(here + "/two.txt", "two");
    tab.refresh();
    EXPECT_FALSE(tab.rename(rowOf("one.txt"), "two.txt"));
    EXPECT_EQ(lastMessage(), "A file named two.txt already exists.");
    EXPECT_EQ(test::readFileBytes(here + "/one.txt"), "one");
    EXPECT_EQ(test::readFileBytes(here + "/two.txt"), "two");
    EXPECT_FALSE(tab.rename(rowOf("one.txt"), "../one.txt"));
    EXPECT_EQ(lastMessage(), "\"../one.txt\" can not hold \"/\".");
    // "../one.txt" would have carried the file into the parent folder, so that is where a stray
    // result would turn up.
    EXPECT_FALSE(QFile::exists(test::caseDir() + "/one.txt"));
    EXPECT_FALSE(tab.rename(rowOf("one.txt"), "line\nbreak.txt"));
    EXPECT_EQ(everything(here), QStringList({"one.txt", "two.txt"}));
    // An unchanged or empty name does nothing and says nothing.
    prompts.messages.clear();
    // one.txt does exist, so the check for a taken name must not speak up about the file's own
    // name.
    EXPECT_FALSE(tab.rename(rowOf("one.txt"), "one.txt"));
    EXPECT_FALSE(tab.rename(rowOf("one.txt"), ""));
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_TRUE(tab.rename(rowOf("one.txt"), "three.txt"));
    // The list is in name order again after the rename: "three.txt" sorts before "two.txt".
    EXPECT_EQ(names(), QStringList({"three.txt", "two.txt"}));
    EXPECT_EQ(test::readFileBytes(here + "/three.txt"), "one");
}

TEST_F(FilesTabTest, DeleteAsksAndMovesTheFileToTheTrash) {
    write(here + "/old.txt", "bin me");
    tab.refresh();
    // With No the question is asked but the file stays; the same call is then repeated with Yes.
    prompts.answer = answer::No;
    EXPECT_FALSE(tab.deleteFile(0));
    EXPECT_EQ(lastMessage(), "Delete old.txt?");
    EXPECT_EQ(prompts.messages.back().style, style::Question + style::YesNo);
    EXPECT_TRUE(QFile::exists(here + "/old.txt"));
    prompts.answer = answer::Yes;
    ASSERT_TRUE(tab.deleteFile(0)) << lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(here + "/old.txt"));
    EXPECT_TRUE(names().isEmpty());
    // It is in a trash folder, whole.
    QStringList trashed;
    // QDir::Hidden lets the search go into dotted folders, where a trash may be kept. The * allows
    // for a trash that adds to the name to keep it unique, and the .txt ending leaves out a record
    // file such as old.txt.trashinfo.
    QDirIterator it(test::caseDir(), {"old*.txt"}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        trashed << it.next();
    // Exactly one match shows that the file was moved and not duplicated.
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_TRUE(trashed.first().contains("Trash")) << trashed.first().toStdString();
    EXPECT_EQ(test::readFileBytes(trashed.first()), "bin me");
}

} // namespace zentrel
