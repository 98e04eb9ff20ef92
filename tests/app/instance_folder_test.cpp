// The single-instance socket's folder: made private when missing, refused when it is not.
#include "app/instance_folder.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentrel;

namespace {

// Checks instanceSocketFolder() against real folders made under the case's own directory, reading
// permission bits back with lstat. The fixture points TMPDIR there and clears XDG_RUNTIME_DIR
// first, so the path expected in folder and the one the function works out share the same base. A
// usable folder comes back in path, and one turned down is named in refused. The last test sets
// XDG_RUNTIME_DIR again, to see that variable take over from the temporary folder.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type but keeps setuid, setgid and sticky beside the nine rwx bits,
    // so a comparison with 0700 also fails on a special bit.
    return st.st_mode & 07777;
}

// Without XDG_RUNTIME_DIR the folder is this user's own under the temporary folder.
class InstanceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        savedTemp_ = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(test::caseDir()));
        folder = test::caseDir() + "/zentrel-editor-" + QString::number(::getuid());
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        qputenv("TMPDIR", savedTemp_);
        // qputenv with an empty value leaves the variable set but empty, so one that was missing
        // before the test has to be unset again afterwards.
        if (savedRuntime_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        if (savedTemp_.isEmpty())
            qunsetenv("TMPDIR");
    }
    QString folder;

private:
    QByteArray savedRuntime_;
    QByteArray savedTemp_;
};

TEST_F(InstanceFolderTest, MissingFolderIsCreatedPrivate) {
    const InstanceFolder found = instanceSocketFolder();
    EXPECT_EQ(found.path, folder);
    EXPECT_TRUE(found.refused.isEmpty());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(instanceSocketFolder().path, folder) << "and taken as it is the next time";
}

TEST_F(InstanceFolderTest, FolderThatIsNotPrivatelyThisUsersIsRefused) {
    struct Row {
        const char* name;
        std::function<void()> make;
        bool needsRoot;
    };
    const QByteArray name = QFile::encodeName(folder);
    const Row rows[] = {
        {"open_to_others", [&] { ::mkdir(name.constData(), 0755); }, false},
        {"group_may_enter", [&] { ::mkdir(name.constData(), 0710); }, false},
        {"link_to_a_private_folder",
         [&] {
             QDir().mkpath(test::caseDir() + "/elsewhere");
             ::chmod(QFile::encodeName(test::caseDir() + "/elsewhere").constData(), 0700);
             ::symlink(QFile::encodeName(test::caseDir() + "/elsewhere").constData(),
                       name.constData());
         },
         false},
        {"a_plain_file",
         [&] { test::writeCaseFile(QDir(test::caseDir()).relativeFilePath(folder), "x"); }, false},
        {"another_users",
         [&] {
             ::mkdir(name.constData(), 0700);
             ::chown(name.constData(), test::OtherUser, test::OtherGroup);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only root may give a folder to another user, so without that right this row is skipped
        // and the others still run.
        if (row.needsRoot && ::geteuid() != 0)
            continue;
        // The rows leave a folder, a link or a plain file under the same name. The remove takes
        // away a file or the link itself, and must come first: removeRecursively would otherwise
        // go through the link into its target.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        row.make();
        const InstanceFolder found = instanceSocketFolder();
        EXPECT_TRUE(found.path.isEmpty());
        EXPECT_EQ(found.refused, folder);
    }
}

TEST_F(InstanceFolderTest, RuntimeFolderIsCheckedTheSameWay) {
    const QString runtime = test::caseDir() + "/run";
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    EXPECT_EQ(instanceSocketFolder().path, runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0777);
    // Mode 0777 lets everybody in. The refusal must name the runtime folder instead of quietly
    // turning to the one under TMPDIR.
    EXPECT_EQ(instanceSocketFolder().refused, runtime);
    EXPECT_FALSE(QFileInfo::exists(folder)) << "no folder of its own is made beside it";
}

} // namespace
