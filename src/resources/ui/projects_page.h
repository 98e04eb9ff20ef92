// The Projects tab: the project selector, the project's folder tree and the files of the
// folder chosen in it. Choosing a project opens it; a double-click or Enter on a file opens
// it; a right click on the file list, the tree or the selector asks for the Projects menu
// (from the selector and on an empty list without its file commands).
#pragma once

#include "base/listeners.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QTreeView;

namespace zentrel {

class FileListModel;
class FolderTreeModel;
class PictureModel;
class ProjectListModel;
class ResourcesPart;

class ProjectsPage : public QWidget {
    Q_OBJECT
public:
    ProjectsPage(ResourcesPart& part, QWidget* parent);

    // The selected file's row, -1 when none.
    int currentFile() const;
    QComboBox* selector() const { return selector_; }
    QTreeView* tree() const { return tree_; }
    QTreeView* files() const { return files_; }

    std::function<void()> openRequested;
    std::function<void(QPoint global, bool fileCommands)> menuRequested;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentProject();
    void showTree();
    void showFiles();

    ResourcesPart& part_;
    ProjectListModel* projectModel_;
    FolderTreeModel* treeModel_;
    PictureModel* treePictures_;
    FileListModel* fileModel_;
    PictureModel* filePictures_;
    QComboBox* selector_;
    QTreeView* tree_;
    QTreeView* files_;
    std::vector<Subscription> subscriptions_;
};

} // namespace zentrel
