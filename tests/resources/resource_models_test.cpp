// The item models the pane's widgets show: they follow their core objects, mark damaged
// files, show "No Available Libraries" disabled, format file rows, and read folders as a
// view expands them.
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "resources/clip_libraries.h"
#include "resources/files_tab.h"
#include "resources/resource_models.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zentrel {

// Drives the library, file and folder-tree models directly, without a view, and checks that they
// stay in step with the core objects they were built on. The tests fill real folders below the
// case folder, change the core object through its own calls and then read the model. How a change
// reaches a model differs: the library models are given just the libraries, the file list gets a
// row getter together with the tab's change signal, and the folder tree gets a separate listener
// list that the test notifies after resetting or clearing the tree.
TEST(ResourceModels, LibraryModelsFollowTheLibraries) {
    const QString folder = test::caseDir() + "/program";
    QDir().mkpath(folder);
    test::FakePrompts prompts;
    bool sound = false;
    ClipLibraries libs({folder, prompts, sound});
    LibraryListModel libraryModel(libs);
    EntryListModel entryModel(libs);
    // The folder is still empty, so position 0 names nothing yet: the library model has no rows,
    // while the entry model answers with one placeholder row.
    libs.show(0, windows1250());
    EXPECT_EQ(libraryModel.rowCount(), 0);
    ASSERT_EQ(entryModel.rowCount(), 1);
    EXPECT_EQ(entryModel.index(0).data().toString(), "No Available Libraries");
    EXPECT_FALSE(entryModel.flags(entryModel.index(0)) & Qt::ItemIsEnabled);

    test::writeCaseFile("program/a.zlb",
                        "!LIBRARY=Tags\r\n!TEXT=One\r\n1\r\n!\r\n!TEXT=Two\r\n2\r\n!\r\n");
    // The entry is never closed by a "!" line, and that makes this library damaged; both entries
    // of a.zlb are closed.
    test::writeCaseFile("program/b.zlb", "!LIBRARY=Cut\r\n!TEXT=One\r\n1");
    libs.reload(windows1250());
    ASSERT_EQ(libraryModel.rowCount(), 2);
    EXPECT_EQ(libraryModel.index(0).data().toString(), "Tags");
    EXPECT_EQ(libraryModel.index(1).data().toString(), "Cut (damaged)");
    EXPECT_TRUE(libraryModel.index(1).data(resource_role::Damaged).toBool());
    ASSERT_EQ(entryModel.rowCount(), 2);
    EXPECT_EQ(entryModel.index(1).data().toString(), "Two");
    EXPECT_TRUE(entryModel.flags(entryModel.index(1)) & Qt::ItemIsSelectable);
}

TEST(ResourceModels, FileListShowsNameSizeAndModified) {
    const QString folder = test::caseDir() + "/files";
    QDir().mkpath(folder);
    test::writeCaseFile("files/big.txt", QByteArray(4096, 'x'));
    test::writeCaseFile("files/small.txt", "s");
    test::FakePrompts prompts;
    bool sound = false;
    FilesTab tab({prompts, sound});
    FileListModel model([&tab]() -> const QList<FileRow>& { return tab.rows(); }, tab.changed);
    tab.setFileTypes("Text|*.txt");
    ASSERT_TRUE(tab.changeFolder(folder));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Size");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Modified");
    EXPECT_EQ(model.index(0, 0).data().toString(), "big.txt");
    // Sizes are rounded up to whole KB: 4096 bytes give 4KB, and the single byte of small.txt
    // gives 1KB, not 0KB. The Bytes role keeps the exact count.
    EXPECT_EQ(model.index(0, 1).data().toString(), "4KB");
    EXPECT_EQ(model.index(0, 1).data(resource_role::Bytes).toLongLong(), 4096);
    EXPECT_EQ(model.index(1, 1).data().toString(), "1KB");
    EXPECT_FALSE(model.index(1, 2).data().toString().isEmpty());
    QFile::remove(folder + "/big.txt");
    tab.refresh();
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(ResourceModels, FolderTreeModelReadsFoldersAsTheyAreExpanded) {
    const QString root = test::caseDir() + "/root";
    QDir().mkpath(root + "/a/b/c");
    QDir().mkpath(root + "/z");
    FolderTree tree;
    Listeners<> reset;
    FolderTreeModel model(tree, reset);
    tree.reset(root, "Root", true);
    // The tree is refilled first and the listeners called second, so the model finds the new root
    // when it is told to look.
    reset.notify();
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(top.data().toString(), "Root");
    EXPECT_TRUE(model.hasChildren(top));
    // Before the read, hasChildren() is true though rowCount() is 0. A view needs that to draw the
    // expander, and calls fetchMore() once it is used.
    EXPECT_EQ(model.rowCount(top), 0);
    ASSERT_TRUE(model.canFetchMore(top));
    model.fetchMore(top);
    EXPECT_EQ(model.rowCount(top), 2);
    EXPECT_FALSE(model.canFetchMore(top));
    // Expanding to a deep folder reads the folders on the way; parents lead back up.
    const QModelIndex c = model.indexForPath(root + "/a/b/c");
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.data().toString(), "c");
    EXPECT_EQ(model.pathOf(c), root + "/a/b/c");
    const QModelIndex b = model.parent(c);
    EXPECT_EQ(b.data().toString(), "b");
    // index() and parent() must undo each other, since Qt's views rely on it to find their way
    // through the tree.
    EXPECT_EQ(model.index(c.row(), 0, b), c);
    EXPECT_EQ(model.parent(model.parent(b)), top);
    EXPECT_FALSE(model.parent(top).isValid());
    // A path outside the root, or one below it that does not exist, gives an invalid index and not
    // the nearest folder above.
    EXPECT_FALSE(model.indexForPath(test::caseDir() + "/elsewhere").isValid());
    EXPECT_FALSE(model.indexForPath(root + "/a/nothing").isValid());
    // A leaf loses its expander once read.
    model.fetchMore(c);
    EXPECT_FALSE(model.hasChildren(c));
    tree.clear();
    reset.notify();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace zentrel
