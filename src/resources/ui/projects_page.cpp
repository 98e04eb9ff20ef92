// The Projects tab.
#include "resources/ui/projects_page.h"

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

// Rows travel from Projects through a source model and, for the tree and the files, a PictureModel
// into the views. Choices travel the other way: a picked project calls openProjectAt and a current
// folder calls showFolder. The notices from Projects then bring the views up to date through
// showCurrentProject, showTree and showFiles. The page keeps references to the part and its
// projects, so both must outlive it.
ProjectsPage::ProjectsPage(ResourcesPart& part, QWidget* parent) : QWidget(parent), part_(part) {
    setObjectName(QStringLiteral("picProjectPage"));
    Projects& projects = part.projects();
    projectModel_ = new ProjectListModel(projects, this);
    treeModel_ = new FolderTreeModel(projects.tree(), projects.treeChanged, this);
    // The model asks for the rows through this callback. The written return type matters: without
    // it the lambda would return a copy of the list instead of a reference to it.
    fileModel_ =
        new FileListModel([&projects]() -> const QList<FileRow>& { return projects.files(); },
                          projects.filesChanged, nullptr, this);
    // The views see these proxies, not the source models, so an index from a view must be mapped
    // before the source model can use it.
    treePictures_ = new PictureModel(PictureModel::Kind::ProjectFolders, this);
    treePictures_->setSourceModel(treeModel_);
    filePictures_ = new PictureModel(PictureModel::Kind::Files, this);
    filePictures_->setSourceModel(fileModel_);

    selector_ = new QComboBox(this);
    selector_->setObjectName(QStringLiteral("cmbProjects"));
    selector_->setAccessibleName(englishText(text::TabProjects));
    selector_->setModel(projectModel_);
    setUpPageCombo(selector_);
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("tvProjects"));
    setUpFolderTree(tree_);
    tree_->setModel(treePictures_);
    files_ = new QTreeView(this);
    files_->setObjectName(QStringLiteral("lvProjects"));
    setUpFileList(files_);
    // Has to follow setUpFileList, which allows editing by the edit key; the project's files are
    // not renamed in place here.
    files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    files_->setModel(filePictures_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("picPrjSizer"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(tree_);
    splitter->addWidget(files_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(selector_);
    layout->addWidget(splitter, 1);

    // The models subscribed first: the views follow once the rows are there.
    subscriptions_.push_back(projects.listChanged.subscribe([this] { showCurrentProject(); }));
    subscriptions_.push_back(projects.currentChanged.subscribe([this] { showCurrentProject(); }));
    subscriptions_.push_back(projects.treeChanged.subscribe([this] { showTree(); }));
    subscriptions_.push_back(projects.filesChanged.subscribe([this] { showFiles(); }));
    // `activated` comes only from a choice by the user. The setCurrentIndex() in
    // showCurrentProject does not emit it, so showing the current project does not open it again.
    connect(selector_, &QComboBox::activated, this,
            [this](int position) { part_.projects().openProjectAt(position, part_.ansi()); });
    // Must come after setModel(), which gives the view a new selection model. The signal follows
    // arrow keys, clicks and setCurrentIndex() alike.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An empty path is ignored, so the file list stays as it is.
                const QString folder = treeModel_->pathOf(treePictures_->mapToSource(current));
                if (!folder.isEmpty())
                    part_.projects().showFolder(folder);
            });
    connect(files_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && openRequested)
            openRequested();
    });
    // Mouse events reach a view's viewport while keys reach the view itself, so both are watched
    // for the tree and the file list.
    for (QWidget* watched : {static_cast<QWidget*>(selector_), static_cast<QWidget*>(tree_),
                             tree_->viewport(), static_cast<QWidget*>(files_), files_->viewport()})
        watched->installEventFilter(this);
    // The subscriptions report only later changes, so the project that is already current is shown
    // once here.
    showCurrentProject();
}

void ProjectsPage::showCurrentProject() {
    selector_->setCurrentIndex(part_.projects().currentPosition());
}

void ProjectsPage::showTree() {
    if (part_.projects().tree().isEmpty())
        return;
    const QModelIndex root = treePictures_->index(0, 0);
    tree_->expand(root);
    // When the root was not current before, this also sets off the currentChanged handler above,
    // which calls showFolder for the root.
    tree_->setCurrentIndex(root); // the root's files are the ones shown already
}

// Makes the first file current, so Enter and the menu have a file to act on as soon as the list is
// filled.
void ProjectsPage::showFiles() {
    if (filePictures_->rowCount() > 0)
        files_->setCurrentIndex(filePictures_->index(0, 0));
}

int ProjectsPage::currentFile() const {
    const QModelIndex current = files_->currentIndex();
    // The proxy keeps the row numbers of its source, so the view's row can be checked against
    // fileModel_. With three files, rows 0 to 2 are returned and a row of 3 gives -1.
    return current.isValid() && current.row() < fileModel_->rowCount() ? current.row() : -1;
}

bool ProjectsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier, so that one is disregarded. With
        // Ctrl, Shift or Alt held, the key goes on to the view.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (currentFile() >= 0 && openRequested)
                openRequested();
            // The key is taken even when no file is current.
            return true;
        }
    }
    if (event->type() != QEvent::ContextMenu || !menuRequested)
        return QWidget::eventFilter(watched, event);
    auto* menu = static_cast<QContextMenuEvent*>(event);
    QPoint at = menu->globalPos();
    if (watched == files_ || watched == files_->viewport()) {
        // The file under the pointer is selected first.
        if (menu->reason() == QContextMenuEvent::Mouse) {
            // The event gives a screen position, but indexAt() expects one inside the viewport.
            const QModelIndex under = files_->indexAt(files_->viewport()->mapFromGlobal(at));
            if (under.isValid())
                files_->setCurrentIndex(under);
        } else if (currentFile() >= 0) {
            // From the keyboard the menu opens on the current file; without one it keeps the
            // event's own position.
            at = files_->viewport()->mapToGlobal(
                files_->visualRect(files_->currentIndex()).center());
        }
        // Asked only after the selection above has changed, so the flag speaks of the file just
        // clicked. A click below the last row keeps the earlier selection and therefore still
        // offers the file commands.
        menuRequested(at, currentFile() >= 0);
        // An event left unhandled would go on from the viewport to the view and ask for the menu a
        // second time.
        return true;
    }
    // The selector and the tree: the menu without the file commands.
    menuRequested(at, false);
    return true;
}

} // namespace zentrel
