// The folder tree.
#include "resources/folder_tree.h"

#include "documents/path_helpers.h"
#include "resources/folder_listing.h"

#include <QFileInfo>

namespace zentrel {

// Keeps the folders of a tree in one flat vector, where an id is an index and parent and children
// are ids. A reset leaves only the root; opening a node reads its subfolder names and appends a
// node for each. Since nodes are only appended between resets, ids stay valid, but references into
// the vector do not survive an append.
void FolderTree::reset(const QString& rootPath, const QString& rootText, bool withSubfolders) {
    nodes_.clear();
    withSubfolders_ = withSubfolders;
    Node root;
    root.path = cleanAbsolutePath(rootPath);
    root.text = rootText;
    root.realPath = QFileInfo(root.path).canonicalFilePath();
    root.loaded = !withSubfolders;
    nodes_.push_back(std::move(root));
}

bool FolderTree::isLoop(int parent, const QString& realPath) const {
    if (realPath.isEmpty())
        return true; // a dangling link, or a folder that went away meanwhile
    // The walk starts at the parent itself: for a link /a/b/up to /a, node b does not match, node
    // a does, so the link loops.
    for (int id = parent; id >= 0; id = nodes_.at(size_t(id)).parent)
        if (nodes_.at(size_t(id)).realPath == realPath)
            return true;
    return false;
}

QStringList FolderTree::readChildren(int id) const {
    if (id < 0 || id >= nodeCount())
        return {};
    const Node& n = nodes_.at(size_t(id));
    if (n.loaded || n.loops)
        return {};
    return subfolderNames(n.path);
}

void FolderTree::addChildren(int id, const QStringList& names) {
    if (id < 0 || id >= nodeCount() || nodes_.at(size_t(id)).loaded)
        return;
    nodes_[size_t(id)].loaded = true;
    // A copy, not a reference: push_back below may move the nodes in memory.
    const QString folder = nodes_.at(size_t(id)).path;
    // The root "/" already ends in a slash, so "home" becomes "/home" and not "//home".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& name : names) {
        Node child;
        child.path = prefix + name;
        child.text = name;
        child.parent = id;
        child.realPath = QFileInfo(child.path).canonicalFilePath();
        child.loops = isLoop(id, child.realPath);
        // Counting a looping child as loaded makes mayHaveChildren false for it at once.
        child.loaded = child.loops;
        nodes_.push_back(std::move(child));
        nodes_[size_t(id)].children.append(nodeCount() - 1);
    }
}

int FolderTree::loadChildren(int id) {
    // Once the node is loaded this list is empty, so a second call returns 0.
    const QStringList names = readChildren(id);
    addChildren(id, names);
    return int(names.size());
}

bool FolderTree::mayHaveChildren(int id) const {
    if (id < 0 || id >= nodeCount())
        return false;
    const Node& n = nodes_.at(size_t(id));
    return n.loaded ? !n.children.isEmpty() : true;
}

int FolderTree::childNamed(int id, const QString& name) const {
    if (id < 0 || id >= nodeCount())
        return -1;
    for (int child : nodes_.at(size_t(id)).children)
        if (nodes_.at(size_t(child)).text == name)
            return child;
    return -1;
}

} // namespace zentrel
