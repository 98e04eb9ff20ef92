// Item models over the resources pane's core objects, for the pane's widgets to show as they
// are: the library selector and entry list (QComboBox, QListView), the project selector, the
// folder trees (QTreeView, folders read as they are expanded) and the file lists of the
// Projects and Files tabs (a QTreeView or QTableView with "Name", "Size", "Modified").
// Each model follows its core object through its listeners; the views only call the core
// operations and read the models.
#pragma once

#include "base/listeners.h"
#include "resources/folder_listing.h"

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QAbstractTableModel>

#include <functional>

namespace zentrel {

class ClipLibraries;
class FolderTree;
class LanguageStrings;
class Projects;

namespace resource_role {
inline constexpr int Damaged = Qt::UserRole + 1; // bool: a damaged library or project file
inline constexpr int Path = Qt::UserRole + 2;    // QString: a folder's full path
inline constexpr int Loops = Qt::UserRole + 3;   // bool: a link back up the tree
inline constexpr int Bytes = Qt::UserRole + 4;   // qint64: a file's size in bytes
} // namespace resource_role

// The library selector: the shown names, damaged ones marked (and with the Damaged role).
class LibraryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LibraryListModel(ClipLibraries& libraries, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ClipLibraries& libraries_;
    Subscription subscription_;
};

// The entry list: the selected library's entry names, or the one line "No Available
// Libraries", which is not enabled (as the list is then disabled).
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryListModel(ClipLibraries& libraries, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ClipLibraries& libraries_;
    QStringList texts_;
    Subscription subscription_;
};

// The project selector, sorted by name; damaged project files marked.
class ProjectListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ProjectListModel(Projects& projects, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Projects& projects_;
    Subscription subscription_;
};

// A file list: one row per file, columns "Name", "Size" (as the rows show it; the Bytes role
// holds the number) and "Modified".
class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `rows` gives the current rows; the model shows them again whenever `changed` is heard.
    FileListModel(std::function<const QList<FileRow>&()> rows, Listeners<>& changed,
                  const LanguageStrings* strings = nullptr, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Set, the names can be edited in place: an edit that ends hands it the row and the name
    // typed (the rows change only when the file was renamed and the list read again).
    std::function<void(int row, const QString& name)> rename;

private:
    std::function<const QList<FileRow>&()> rows_;
    const LanguageStrings* strings_;
    Subscription subscription_;
};

// A folder tree: one top-level row, the root; children read when a view expands a node.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The model starts again whenever `reset` is heard (the tree was started again).
    FolderTreeModel(FolderTree& tree, Listeners<>& reset, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The index of the folder `path` (the root or below it), reading the folders on the way
    // so a view can expand to it; invalid when the path is not in the tree.
    QModelIndex indexForPath(const QString& path);
    QString pathOf(const QModelIndex& index) const;

private:
    QModelIndex indexOfNode(int id) const;
    int nodeOf(const QModelIndex& index) const;

    FolderTree& tree_;
    Subscription subscription_;
};

} // namespace zentrel
