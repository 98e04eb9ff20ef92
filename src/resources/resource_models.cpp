// Item models of the resources pane.
#include "resources/resource_models.h"

#include "base/text_catalogue.h"
#include "documents/path_helpers.h"
#include "resources/clip_libraries.h"
#include "resources/folder_tree.h"
#include "resources/projects.h"

namespace zentrel {

// Qt item models that let views show the libraries, their entries, the projects, a file list and a
// folder tree. The data stays in the objects behind them: each constructor subscribes to a change
// notice and answers it with a model reset, which makes views drop their indexes and ask again.
// Most calls read the source directly; the entry list keeps a copy of its texts. The tree model
// puts a node's id into each index and reads subfolders only when a view, or indexForPath, asks
// for them.
LibraryListModel::LibraryListModel(ClipLibraries& libraries, QObject* parent)
    : QAbstractListModel(parent), libraries_(libraries) {
    subscription_ = libraries_.changed.subscribe([this] {
        beginResetModel();
        endResetModel();
    });
}

int LibraryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has rows only under the invalid root index; a count under a valid one would make
    // every row look like a parent.
    return parent.isValid() ? 0 : int(libraries_.libraries().size());
}

QVariant LibraryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return libraries_.shownName(index.row());
    if (role == resource_role::Damaged)
        return libraries_.libraries().at(index.row()).damaged();
    return {};
}

EntryListModel::EntryListModel(ClipLibraries& libraries, QObject* parent)
    : QAbstractListModel(parent), libraries_(libraries), texts_(libraries.entryListTexts()) {
    subscription_ = libraries_.changed.subscribe([this] {
        beginResetModel();
        // The copy is replaced between begin and end, so rowCount() and data() keep agreeing with
        // each other until the views are told of the reset.
        texts_ = libraries_.entryListTexts();
        endResetModel();
    });
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(texts_.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return texts_.at(index.row());
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
    // With no libraries, whatever texts are listed can be seen but not selected or enabled.
    if (!index.isValid() || !libraries_.hasLibraries())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

ProjectListModel::ProjectListModel(Projects& projects, QObject* parent)
    : QAbstractListModel(parent), projects_(projects) {
    subscription_ = projects_.listChanged.subscribe([this] {
        beginResetModel();
        endResetModel();
    });
}

int ProjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(projects_.projects().size());
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return projects_.shownName(index.row());
    if (role == resource_role::Damaged)
        return projects_.projects().at(index.row()).damaged();
    return {};
}

// `rows` is called again on every access instead of the list being copied. It returns a reference,
// so the list it refers to must outlive the call, and `changed` has to be notified after the list
// is altered for views to follow.
FileListModel::FileListModel(std::function<const QList<FileRow>&()> rows, Listeners<>& changed,
                             const LanguageStrings* strings, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)), strings_(strings) {
    subscription_ = changed.subscribe([this] {
        beginResetModel();
        endResetModel();
    });
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_().size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    const QList<FileRow>& rows = rows_();
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const FileRow& row = rows.at(index.row());
    // Answered for every column, before the column is looked at, so the exact size is available
    // from any cell while column 1 displays it as formatted text.
    if (role == resource_role::Bytes)
        return row.size;
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The editor starts with the plain file name; the other columns have no edit value.
    if (role == Qt::EditRole && index.column() == 0)
        return row.name;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return row.name;
    case 1:
        return fileSizeText(row.size);
    case 2:
        return fileModifiedText(row.modified);
    }
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
    // `rename` doubles as the switch for editing: while it is unset, no cell is editable and
    // setData() refuses as well.
    if (rename && index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!rename || role != Qt::EditRole || !index.isValid() || index.column() != 0 ||
        index.row() >= rows_().size())
        return false;
    // The model changes no row itself and emits no dataChanged; a new name shows once the list
    // behind rows_() has it and `changed` resets the model.
    rename(index.row(), value.toString());
    return true;
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return uiText(strings_, text::FileListName);
    case 1:
        return uiText(strings_, text::FileListSize);
    case 2:
        return uiText(strings_, text::FileListModified);
    }
    return {};
}

FolderTreeModel::FolderTreeModel(FolderTree& tree, Listeners<>& reset, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
    subscription_ = reset.subscribe([this] {
        beginResetModel();
        endResetModel();
    });
}

// Turns an index into a node id, with -1 for the invisible root and for an id beyond the present
// tree, which an index from a larger earlier tree can carry. Callers test for -1 before they use
// tree_.node().
int FolderTreeModel::nodeOf(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    const int id = int(index.internalId());
    return id < tree_.nodeCount() ? id : -1;
}

QModelIndex FolderTreeModel::indexOfNode(int id) const {
    if (id < 0 || id >= tree_.nodeCount())
        return {};
    const int parent = tree_.node(id).parent;
    // A node's row is its position among its parent's children; the top node has no parent and is
    // row 0.
    const int row = parent < 0 ? 0 : int(tree_.node(parent).children.indexOf(id));
    return createIndex(row, 0, quintptr(id));
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    // The only top-level row is node 0, the tree's top folder.
    if (!parent.isValid())
        return row == 0 && !tree_.isEmpty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    const int id = nodeOf(parent);
    if (id < 0 || row >= tree_.node(id).children.size())
        return {};
    return createIndex(row, 0, quintptr(tree_.node(id).children.at(row)));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    const int id = nodeOf(child);
    // The top node's parent is negative, for which indexOfNode() gives the invalid index, as Qt
    // expects of a top-level item.
    return id < 0 ? QModelIndex() : indexOfNode(tree_.node(id).parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return tree_.isEmpty() ? 0 : 1;
    const int id = nodeOf(parent);
    // Counts only children already loaded, so a folder not yet read has 0 rows here even if it has
    // subfolders.
    return id < 0 ? 0 : int(tree_.node(id).children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

// The default version goes by rowCount(), which is 0 before loading; the view would then draw no
// expander and the user could never open the folder.
bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return !tree_.isEmpty();
    return tree_.mayHaveChildren(nodeOf(parent));
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    const int id = nodeOf(parent);
    return id >= 0 && !tree_.node(id).loaded;
}

// Loads one folder's children. They are read first and added afterwards, because beginInsertRows()
// must be told the number of rows before the tree changes: 3 names announce rows 0 to 2.
void FolderTreeModel::fetchMore(const QModelIndex& parent) {
    const int id = nodeOf(parent);
    if (id < 0 || tree_.node(id).loaded)
        return;
    const QStringList names = tree_.readChildren(id);
    // No names would announce rows 0 to -1, which is not a valid range, so this case skips the
    // insert and just has the parent repainted.
    if (names.isEmpty()) {
        tree_.addChildren(id, names);
        emit dataChanged(parent, parent); // its expander goes
        return;
    }
    beginInsertRows(parent, 0, int(names.size()) - 1);
    tree_.addChildren(id, names);
    endInsertRows();
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    const int id = nodeOf(index);
    if (id < 0)
        return {};
    const FolderTree::Node& node = tree_.node(id);
    switch (role) {
    case Qt::DisplayRole:
        return node.text;
    case Qt::ToolTipRole:
    case resource_role::Path:
        return node.path;
    case resource_role::Loops:
        return node.loops;
    }
    return {};
}

QString FolderTreeModel::pathOf(const QModelIndex& index) const {
    const int id = nodeOf(index);
    return id < 0 ? QString() : tree_.node(id).path;
}

// Walks down from the top folder to the node with this path, loading folders on the way, so the
// call can insert rows. The result is invalid when the path lies outside the tree or a folder on
// the way has no such child.
QModelIndex FolderTreeModel::indexForPath(const QString& path) {
    if (tree_.isEmpty())
        return {};
    const QString wanted = cleanAbsolutePath(path);
    int id = 0;
    while (tree_.node(id).path != wanted) {
        const QString& here = tree_.node(id).path;
        // The closing slash keeps "/data/ab" from counting as inside "/data/a"; a top folder "/"
        // already ends in one and must not become "//".
        const QString prefix = here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/');
        if (!wanted.startsWith(prefix))
            return {};
        const QModelIndex at = indexOfNode(id);
        // childNamed() searches the node's children, so they have to be loaded first.
        if (canFetchMore(at))
            fetchMore(at);
        // Takes the next folder name: at "/data" with "/data/a/b" wanted, "a/b" remains and "a" is
        // looked up.
        id = tree_.childNamed(id, wanted.mid(prefix.size()).section(QLatin1Char('/'), 0, 0));
        if (id < 0)
            return {};
    }
    return indexOfNode(id);
}

} // namespace zentrel
