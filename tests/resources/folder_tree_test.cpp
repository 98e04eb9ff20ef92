// Folder trees: folders read as they are opened, hidden folders left out, and symbolic links
// that lead back up the tree shown but never gone into.
#include "resources/folder_tree.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

// Opens every node, as a user expanding the whole tree would; gives up after `limit` nodes.
void openEverything(FolderTree& tree, int limit) {
    for (int id = 0; id < tree.nodeCount() && tree.nodeCount() < limit; ++id)
        tree.loadChildren(id);
}

QStringList paths(const FolderTree& tree) {
    QStringList list;
    for (int id = 0; id < tree.nodeCount(); ++id)
        list << QDir(test::caseDir() + "/root").relativeFilePath(tree.node(id).path) +
                    (tree.node(id).loops ? " (loops)" : "");
    list.sort();
    return list;
}

} // namespace

TEST(FolderTree, LinksBackUpTheTreeAreShownButNeverGoneInto) {
    const QString root = test::caseDir() + "/root";
    QDir().mkpath(root + "/a/b");
    QDir().mkpath(root + "/.hidden/c");
    QDir().mkpath(test::caseDir() + "/outside/d");
    ASSERT_TRUE(QFile::link(root, root + "/a/up"));            // back to the root
    ASSERT_TRUE(QFile::link(root + "/a", root + "/a/b/self")); // back to its grandparent
    ASSERT_TRUE(QFile::link(test::caseDir() + "/outside", root + "/out")); // somewhere else
    ASSERT_TRUE(QFile::link(root + "/missing", root + "/dangling"));
    FolderTree tree;
    tree.reset(root, "Project", true);
    openEverything(tree, 1000);
    EXPECT_EQ(paths(tree),
              QStringList({".", "a", "a/b", "a/b/self (loops)", "a/up (loops)", "out", "out/d"}));
    EXPECT_EQ(tree.node(0).text, "Project");
    for (int id = 0; id < tree.nodeCount(); ++id) {
        if (tree.node(id).loops) {
            EXPECT_FALSE(tree.mayHaveChildren(id));
        }
    }
}

TEST(FolderTree, WithoutSubfoldersOnlyTheRootIsThere) {
    const QString root = test::caseDir() + "/root";
    QDir().mkpath(root + "/a");
    FolderTree tree;
    tree.reset(root, "Flat", false);
    EXPECT_FALSE(tree.mayHaveChildren(0));
    EXPECT_EQ(tree.loadChildren(0), 0);
    EXPECT_EQ(tree.nodeCount(), 1);
    tree.reset(root, "Deep", true);
    EXPECT_TRUE(tree.mayHaveChildren(0));
    EXPECT_EQ(tree.loadChildren(0), 1);
    EXPECT_EQ(tree.loadChildren(0), 0); // read once
    EXPECT_EQ(tree.node(tree.childNamed(0, "a")).path, root + "/a");
}

} // namespace zentrel
