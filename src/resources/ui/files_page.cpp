// The Files tab.
#include "resources/ui/files_page.h"

#include "resources/resource_models.h"
#include "resources/resources_part.h"
#include "resources/ui/resource_widgets.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace zentrel {

// Each view shows a picture model laid over a core model. An index taken from a view therefore
// belongs to the picture model and must be mapped before treeModel_ or fileModel_ can use it.
// `part` is held by reference and must outlive the page.
FilesPage::FilesPage(ResourcesPart& part, QWidget* parent) : QWidget(parent), part_(part) {
    setObjectName(QStringLiteral("picFilesPage"));
    FilesTab& tab = part.files();
    treeModel_ = new FolderTreeModel(tab.tree(), tab.treeChanged, this);
    fileModel_ = new FileListModel([&tab]() -> const QList<FileRow>& { return tab.rows(); },
                                   tab.changed, nullptr, this);
    // A finished in-place edit renames the file once the editor is gone: the list is read
    // again then, which would pull the rows from under an open editor.
    fileModel_->rename = [this](int row, const QString& name) {
        // Set before the rename runs, so that showFiles() looks for the new name when the list has
        // been read again.
        selectName_ = name;
        // The page is the context object of the queued call, so a page destroyed in the meantime
        // drops the rename instead of running it on a dead object.
        QMetaObject::invokeMethod(
            this, [this, row, name] { part_.files().rename(row, name); }, Qt::QueuedConnection);
    };
    treePictures_ = new PictureModel(PictureModel::Kind::Folders, this);
    treePictures_->setSourceModel(treeModel_);
    filePictures_ = new PictureModel(PictureModel::Kind::Files, this);
    filePictures_->setSourceModel(fileModel_);

    volumes_ = new QComboBox(this);
    volumes_->setObjectName(QStringLiteral("Drive1"));
    setUpPageCombo(volumes_);
    folders_ = new QTreeView(this);
    folders_->setObjectName(QStringLiteral("Dir1"));
    setUpFolderTree(folders_);
    folders_->setModel(treePictures_);
    files_ = new QTreeView(this);
    files_->setObjectName(QStringLiteral("lv"));
    setUpFileList(files_);
    files_->setModel(filePictures_);
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("Combo2"));
    setUpPageCombo(types_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("picFileSizer"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(folders_);
    splitter->addWidget(files_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(volumes_);
    layout->addWidget(splitter, 1);
    layout->addWidget(types_);

    subscriptions_.push_back(tab.treeChanged.subscribe([this] { showFolder(); }));
    // A new file list can come with a new folder, so the volume and the tree are brought in line
    // as well.
    subscriptions_.push_back(tab.changed.subscribe([this] {
        showFiles();
        showFolder();
    }));
    // `activated` comes from the user's choice, not from setCurrentIndex(), so the selectors can
    // be set in showFolder() and startIn() without choosing a volume or file type again.
    connect(volumes_, &QComboBox::activated, this, &FilesPage::chooseVolume);
    connect(types_, &QComboBox::activated, this,
            [this](int k) { part_.files().chooseFileType(k); });
    // setModel() gives a view a new selection model, so this connection, like the file list's
    // below, must be made after it.
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // showFolder() is moving the tree itself, so the move must not be taken for a
                // folder the user chose.
                if (following_)
                    return;
                const QString folder = treeModel_->pathOf(treePictures_->mapToSource(current));
                if (folder.isEmpty() || folder == part_.files().currentFolder())
                    return;
                // A folder that cannot be read leaves the previous one shown.
                if (!part_.files().changeFolder(folder))
                    showFolder();
            });
    connect(files_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && openRequested)
            openRequested();
    });
    connect(files_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index leaves the name alone, so it survives a list that
                // becomes empty and can be found again later. Reading the name by row relies on
                // the picture model keeping the order of the file rows.
                if (current.isValid())
                    selectName_ =
                        fileModel_->data(fileModel_->index(current.row(), 0), Qt::DisplayRole)
                            .toString();
            });
    for (QWidget* watched : {static_cast<QWidget*>(files_), files_->viewport()})
        watched->installEventFilter(this);
}

void FilesPage::startIn(const QString& folder) {
    if (started_)
        return;
    started_ = true;
    // The selectors are filled before changeFolder(), so that showFolder() can find the folder's
    // volume in the list instead of adding its root as an extra item.
    for (const Volume& volume : mountedVolumes())
        volumes_->addItem(volume.displayName, volume.rootPath);
    types_->addItems(part_.files().fileTypeDescriptions());
    types_->setCurrentIndex(part_.files().fileType());
    part_.files().changeFolder(folder);
}

// Brings the volume selector and the tree to the folder the tab really has. It follows the tab's
// changes and also puts the views back after a choice that was refused.
void FilesPage::showFolder() {
    FilesTab& tab = part_.files();
    const QString folder = tab.currentFolder();
    if (folder.isEmpty())
        return;
    // The volume holding the folder, and the folder in the tree.
    const QString root = tab.tree().isEmpty() ? QString() : tab.tree().node(0).path;
    if (!root.isEmpty() && volumes_->findData(root) < 0)
        volumes_->addItem(root, root); // a folder on a volume the list left out
    volumes_->setCurrentIndex(volumes_->findData(root));
    const QModelIndex node = treePictures_->mapFromSource(treeModel_->indexForPath(folder));
    if (!node.isValid())
        return;
    // setCurrentIndex() emits currentChanged before it returns, so the flag has to be up around
    // it.
    following_ = true;
    // Opens the folders above, not the folder itself: for /home/a/b under the root /, that is a,
    // home and then /, while b stays as it was.
    for (QModelIndex up = node.parent(); up.isValid(); up = up.parent())
        folders_->expand(up);
    folders_->setCurrentIndex(node);
    folders_->scrollTo(node);
    following_ = false;
}

void FilesPage::showFiles() {
    // The file chosen before (or just renamed) stays chosen when it is still listed.
    if (filePictures_->rowCount() == 0)
        return;
    // The first row is the fallback. Making it current also stores its name through the
    // currentChanged handler: if "b.txt" is gone and the list starts with "a.txt", then "a.txt" is
    // the name remembered from now on.
    QModelIndex chosen = filePictures_->index(0, 0);
    const QModelIndexList named = filePictures_->match(filePictures_->index(0, 0), Qt::DisplayRole,
                                                       selectName_, 1, Qt::MatchExactly);
    if (!selectName_.isEmpty() && !named.isEmpty())
        chosen = named.first();
    files_->setCurrentIndex(chosen);
}

void FilesPage::chooseVolume(int index) {
    // The selector already shows the new choice here, so after a failure showFolder() has to set
    // it back.
    const QString root = volumes_->itemData(index).toString();
    // A volume that cannot be read: the previous volume and folder stay.
    if (!part_.files().changeVolume(root))
        showFolder();
}

int FilesPage::currentFile() const {
    const QModelIndex current = files_->currentIndex();
    // The row is also compared with the file model's count, so a row past its end gives -1 as
    // well.
    return current.isValid() && current.row() < fileModel_->rowCount() ? current.row() : -1;
}

void FilesPage::renameCurrent() {
    const int row = currentFile();
    // Column 0 holds the name. The finished edit reaches the `rename` function set in the
    // constructor.
    if (row >= 0)
        files_->edit(filePictures_->index(row, 0));
}

bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier. Without removing it, that key would
        // match neither the plain nor the Shift case.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (currentFile() >= 0) {
                if (held == Qt::NoModifier && openRequested)
                    openRequested();
                else if (held == Qt::ShiftModifier && insertRequested)
                    insertRequested();
            }
            // Return and Enter end here even when nothing was done, with Ctrl held or no file
            // selected for instance, so the view does not act on them itself.
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu && menuRequested) {
        // The file under the pointer is selected first.
        auto* menu = static_cast<QContextMenuEvent*>(event);
        QPoint at = menu->globalPos();
        // A right click on empty space keeps the selection and the pointer's position. A menu
        // asked for in another way opens at the middle of the selected file's name, or at the
        // event's own position when no file is selected.
        if (menu->reason() == QContextMenuEvent::Mouse) {
            const QModelIndex under = files_->indexAt(files_->viewport()->mapFromGlobal(at));
            if (under.isValid())
                files_->setCurrentIndex(under);
        } else if (currentFile() >= 0) {
            at = files_->viewport()->mapToGlobal(
                files_->visualRect(files_->currentIndex()).center());
        }
        menuRequested(at);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zentrel
