// The Files tab: the mounted volumes, the folder tree of the chosen volume, the files of the
// chosen folder that match the chosen file type, and the file types. Enter or a double-click
// opens a file, Shift+Enter inserts it; a right click asks for the Files menu; a file's name
// can be edited in place (Rename, or F2).
#pragma once

#include "base/listeners.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QTreeView;

namespace zentrel {

class FileListModel;
class FolderTreeModel;
class PictureModel;
class ResourcesPart;

class FilesPage : public QWidget {
    Q_OBJECT
public:
    FilesPage(ResourcesPart& part, QWidget* parent);

    // Lists the volumes and the file types and shows `folder`, the first time only (the tab
    // is filled when it is first seen).
    void startIn(const QString& folder);
    bool started() const { return started_; }

    // The selected file's row, -1 when none.
    int currentFile() const;
    // Starts editing the selected file's name in place.
    void renameCurrent();

    QComboBox* volumes() const { return volumes_; }
    QTreeView* folders() const { return folders_; }
    QTreeView* files() const { return files_; }
    QComboBox* fileTypes() const { return types_; }

    std::function<void()> openRequested;
    std::function<void()> insertRequested; // Shift+Enter
    std::function<void(QPoint global)> menuRequested;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFolder();
    void showFiles();
    void chooseVolume(int index);

    ResourcesPart& part_;
    FolderTreeModel* treeModel_;
    PictureModel* treePictures_;
    FileListModel* fileModel_;
    PictureModel* filePictures_;
    QComboBox* volumes_;
    QTreeView* folders_;
    QTreeView* files_;
    QComboBox* types_;
    bool started_ = false;
    bool following_ = false; // the tree is being moved to the folder shown
    QString selectName_;     // the file to select when the rows come again
    std::vector<Subscription> subscriptions_;
};

} // namespace zentrel
