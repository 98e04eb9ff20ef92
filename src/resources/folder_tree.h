// A folder tree loaded as it is opened: the root node (a project, or a volume of the Files
// tab) and below it one node per folder, each node's subfolders read the first time they are
// asked for. A symbolic link that leads back to the folder holding it or to one above it is
// shown but never gone into, so no tree loops.
//
// Nodes are numbered from 0 (the root) and keep their numbers until reset(): the item model
// (resources/resource_models.h) uses them as its internal ids.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace zentrel {

class FolderTree {
public:
    struct Node {
        QString path; // the folder's full path
        QString text; // what the tree shows: the folder's name (the root: as given)
        int parent = -1;
        QList<int> children;
        bool loaded = false; // children read
        bool loops = false;  // leads back to itself or a folder above: never gone into
        QString realPath;    // the canonical path, for the loop test
    };

    // An empty tree (no root).
    FolderTree() = default;
    // A tree of one root node; without subfolders the root never gets children.
    void reset(const QString& rootPath, const QString& rootText, bool withSubfolders);
    void clear() { nodes_.clear(); }

    bool isEmpty() const { return nodes_.empty(); }
    int nodeCount() const { return int(nodes_.size()); }
    const Node& node(int id) const { return nodes_.at(size_t(id)); }
    bool withSubfolders() const { return withSubfolders_; }

    // The node's subfolders as they are on disk now (empty for a node that is never gone
    // into), and adding them: the two halves of loadChildren, for the item model, which
    // announces the rows between them.
    QStringList readChildren(int id) const;
    void addChildren(int id, const QStringList& names);
    // Reads the node's subfolders once; returns the number of children added.
    int loadChildren(int id);
    // Whether the node may have children (true until they were read).
    bool mayHaveChildren(int id) const;
    // The child of `id` whose folder is named `name`, or -1.
    int childNamed(int id, const QString& name) const;

private:
    bool isLoop(int parent, const QString& realPath) const;

    std::vector<Node> nodes_;
    bool withSubfolders_ = true;
};

} // namespace zentrel
