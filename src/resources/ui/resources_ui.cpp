// The resources pane in the running program.
#include "resources/ui/resources_ui.h"

#include "base/startup_steps.h"
#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_windows.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "resources/documents_for_resources.h"
#include "resources/resources_part.h"
#include "resources/ui/files_page.h"
#include "resources/ui/libraries_page.h"
#include "resources/ui/library_dialogs.h"
#include "resources/ui/project_dialog.h"
#include "resources/ui/projects_page.h"
#include "resources/ui/resource_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QListView>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// The resource tabs' pages in their order.
constexpr int LibrariesTab = 0;
constexpr int ProjectsTab = 1;
constexpr int FilesPageTab = 2;

// Puts a page into the tab's page widget, filling it.
template <typename Page> Page* fill(QTabWidget* tabs, int tab, ResourcesPart& part) {
    // The page widget must already be there, since the three tab constants are plain indices into
    // the shell's own tab order.
    QWidget* holder = tabs->widget(tab);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout belongs to the holder, so the added page does too: it goes with the tab widget,
    // and the pointer returned is not for deleting.
    auto* page = new Page(part, holder);
    layout->addWidget(page);
    return page;
}

// The menu's item for a command id.
QAction* item(QMenu* menu, const char* id) {
    // Only the menu's own items are looked through, not those of submenus, and the name must agree
    // in case as well.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(id))
            return action;
    return nullptr;
}

// An id the menu does not have is passed over without a word, so a renamed menu item simply stops
// following the selection.
void enable(QMenu* menu, std::initializer_list<const char*> ids, bool on) {
    for (const char* id : ids)
        if (QAction* action = item(menu, id))
            action->setEnabled(on);
}

// Joins the three tab pages, the pop-up menus and the commands to one ResourcesPart. The pages
// call back through their "requested" functions, the commands through the registry, and both end
// in the same part. It is a child of the window that parents the dialogs, which deletes it.
class ResourcesUi : public QObject {
public:
    explicit ResourcesUi(ProgramContext& program);
    ResourcesPart& part() { return part_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bind functions run once, from the constructor. Their handlers capture `this` and read
    // the current row when the command runs, not when it is bound.
    void bindLibraryCommands();
    void bindProjectCommands();
    void bindFileCommands();
    void addSteps();
    void takeMenus();
    void paneShown();
    void focusPage();
    void tabShown(int tab);
    void popUp(QMenu* menu, QPoint at);
    QWidget* parentWindow() const { return program_.shell->dialogParent(); }
    QString localized(text::Id id) const { return uiText(program_.strings, id); }

    void editLibrary(bool rename);
    void editEntry(bool existing);
    void editProject(ProjectDialog::Use use);
    void copyOrMoveFile(bool move);

    ProgramContext& program_;
    // Must stay declared before part_, whose constructor is given documents_: members are built in
    // the order of their declaration, not in that of the initializer list.
    DocumentsForResources documents_;
    ResourcesPart part_;
    QTabWidget* tabs_;
    // The pages are owned by the tabs' page widgets and set in the constructor's body by fill().
    LibrariesPage* libraries_;
    ProjectsPage* projects_;
    FilesPage* files_;
    // The menus are null until the BuildMenus step has run takeMenus(), and after it too if the
    // shell has no menu of that name, so each use tests them.
    QMenu* librariesMenu_ = nullptr;
    QMenu* projectMenu_ = nullptr;
    QMenu* filesMenu_ = nullptr;
    bool projectFileCommands_ = true; // the Projects menu shows its file commands
    bool focusFollowsTab_ = false;    // the focus left the page just hidden for the next one
    // Empty until the Ready step; tabShown() takes the current directory as long as it is.
    QString startFolder_;
};

// The order matters: the pages need part_, and the tab handlers further down need the pages. The
// menus do not exist for this object yet, so the lambdas reach them through `this` when they run.
ResourcesUi::ResourcesUi(ProgramContext& program)
    : QObject(program.shell->dialogParent()), program_(program),
      documents_(program.session, program.files, program.windows, program.host, program.prompts,
                 program.windows.closeAllFlags(), program.macros, program.documentOptions,
                 program.strings),
      part_({program.programFolder, program.settings, program.prompts, program.clipboard,
             documents_, program.lastCommand, program.documentOptions, program.strings}),
      tabs_(program.shell->resourceTabs()) {
    libraries_ = fill<LibrariesPage>(tabs_, LibrariesTab, part_);
    projects_ = fill<ProjectsPage>(tabs_, ProjectsTab, part_);
    files_ = fill<FilesPage>(tabs_, FilesPageTab, part_);
    libraries_->insertRequested = [this] { part_.insertEntry(libraries_->currentEntry()); };
    libraries_->menuRequested = [this](QPoint at) { popUp(librariesMenu_, at); };
    projects_->openRequested = [this] { part_.projects().openFileAt(projects_->currentFile()); };
    // The flag is stored before the menu opens, because opening it emits aboutToShow, and the
    // handler for that in takeMenus() reads the flag to choose what is visible.
    projects_->menuRequested = [this](QPoint at, bool fileCommands) {
        projectFileCommands_ = fileCommands;
        popUp(projectMenu_, at);
    };
    files_->openRequested = [this] { part_.openListedFile(files_->currentFile()); };
    files_->insertRequested = [this] { part_.insertListedFile(files_->currentFile(), true); };
    files_->menuRequested = [this](QPoint at) { popUp(filesMenu_, at); };
    // New document windows belong to the open project.
    program.shell->projectName = [this] { return part_.projects().current().name; };
    // The tab widget is watched for being shown, its pages for being hidden; eventFilter() tells
    // the two apart by `watched`.
    tabs_->installEventFilter(this);
    for (int tab = 0; tab < tabs_->count(); ++tab)
        tabs_->widget(tab)->installEventFilter(this);
    // On a tab change the old page's Hide event comes before this signal, so eventFilter() has
    // already set focusFollowsTab_ if the focus was in that page. tabShown() goes first so that
    // the Files page has been started when it gets the focus.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        tabShown(tab);
        if (focusFollowsTab_)
            focusPage();
        // Cleared at each change, so that one lost focus moves the focus once only. A tab changed
        // while the focus was elsewhere leaves it there.
        focusFollowsTab_ = false;
    });
    bindLibraryCommands();
    bindProjectCommands();
    bindFileCommands();
    addSteps();
}

// Nothing is done here but registering: each lambda runs when its phase comes and uses `this`,
// which therefore has to be alive then.
void ResourcesUi::addSteps() {
    StartupSteps& steps = program_.steps;
    steps.add(StartupPhase::ReadSettings, QStringLiteral("the library position and file types"),
              [this] {
                  part_.readSettings();
                  part_.setFileTypes();
              });
    steps.add(StartupPhase::BuildMenus, QStringLiteral("the resources pane's menus"),
              [this] { takeMenus(); });
    steps.add(StartupPhase::WindowShown, QStringLiteral("the project list"),
              [this] { part_.listProjects(); });
    // The working directory is noted once, so a later change of it does not alter where the Files
    // tab first starts.
    steps.add(StartupPhase::Ready, QStringLiteral("the Files tab's folder"),
              [this] { startFolder_ = QDir::currentPath(); });
    // The counterpart of the ReadSettings step above.
    steps.addShutdown(QStringLiteral("the library position"), [this] { part_.writeSettings(); });
}

bool ResourcesUi::eventFilter(QObject* watched, QEvent* event) {
    // A page that hides with the focus in it would pass the focus on along the focus chain,
    // into whichever document window comes next there, which then becomes the active one. The
    // focus goes where the user expects instead: to the active document when the pane goes,
    // to the next page's list when another tab was chosen.
    if (event->type() == QEvent::Hide && watched != tabs_ && watched->isWidgetType()) {
        // isAncestorOf() is false for the page itself, so only a focus in one of its children
        // counts. A focus outside the hidden page is left alone.
        QWidget* focused = QApplication::focusWidget();
        if (focused && static_cast<QWidget*>(watched)->isAncestorOf(focused)) {
            // This tells the two cases apart: a page that hides while the tab widget stays visible
            // was replaced by another tab, otherwise the whole pane went.
            if (tabs_->isVisible()) {
                // The tab bar only holds the focus for a moment, as currentChanged has yet to
                // come; its handler sees the flag and calls focusPage() for the new page.
                tabs_->tabBar()->setFocus(Qt::OtherFocusReason);
                focusFollowsTab_ = true;
            } else {
                documents_.focusActiveDocument();
            }
        }
    }
    // The pane was shown (Window, Resource Tab, or at start-up as it was left): the libraries
    // are listed afresh once the showing is done.
    if (watched == tabs_ && event->type() == QEvent::Show && !event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { paneShown(); }, Qt::QueuedConnection);
    // The event is only observed, and the base class lets it go on to its widget.
    return QObject::eventFilter(watched, event);
}

void ResourcesUi::paneShown() {
    // This call was queued, so the pane may have been hidden again before it runs; taking the
    // focus then would pull it from where the user is.
    if (!tabs_->isVisible())
        return;
    part_.showLibraries();
    // Showing the pane changes no tab and so emits no currentChanged. Without this call a pane
    // that opens on the Files tab would have a page that was not started.
    tabShown(tabs_->currentIndex());
    focusPage();
}

void ResourcesUi::focusPage() {
    // The shown page's list takes the keys; the Projects tab without an open project starts at
    // its selector.
    QWidget* target = nullptr;
    // For an index that is none of the three, such as -1 for no tab, the target stays null and the
    // focus is not moved.
    switch (tabs_->currentIndex()) {
    case LibrariesTab:
        target = libraries_->entries();
        break;
    case ProjectsTab:
        // The casts give both branches one type, which the conditional operator needs.
        target = part_.projects().current().isOpen() ? static_cast<QWidget*>(projects_->files())
                                                     : static_cast<QWidget*>(projects_->selector());
        break;
    case FilesPageTab:
        target = files_->files();
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// Starts the Files page the first time it is shown rather than at start-up. Once started() holds,
// coming back to the tab leaves its folder as it was.
void ResourcesUi::tabShown(int tab) {
    if (tab == FilesPageTab && !files_->started())
        files_->startIn(startFolder_.isEmpty() ? QDir::currentPath() : startFolder_);
}

// Runs as the BuildMenus step, once the shell can be asked for its menus. The connections have
// `this` as their context, so they end with this object.
void ResourcesUi::takeMenus() {
    Shell& shell = *program_.shell;
    librariesMenu_ = shell.menuNamed(QStringLiteral("mnuLibraries"));
    projectMenu_ = shell.menuNamed(QStringLiteral("mnuProject"));
    filesMenu_ = shell.menuNamed(QStringLiteral("mnuResFiles"));
    // Each menu's items are enabled for what is selected when it opens (after the menu's own
    // enabling, which runs first).
    if (librariesMenu_)
        connect(librariesMenu_, &QMenu::aboutToShow, this, [this] {
            // Two separate conditions: with a library selected but no entry in it, New Entry works
            // while Insert and Copy do not. mnuLibNewLib and mnuLibReload are in neither list, as
            // they need no selection.
            const bool library = part_.libraries().selectedPosition() >= 0;
            const bool entry = libraries_->currentEntry() >= 0;
            enable(librariesMenu_,
                   {"mnuLibInsert", "mnuLibCopy", "mnuLibEditEntry", "mnuLibDeleteEntry"}, entry);
            enable(librariesMenu_, {"mnuLibNewEntry", "mnuLibEditLib", "mnuLibDeleteLib"}, library);
        });
    if (projectMenu_)
        connect(projectMenu_, &QMenu::aboutToShow, this, [this] {
            // Goes by position, not by id: the menu must begin with its three file commands and
            // their separator. Putting another item among the first four would hide the wrong
            // ones.
            const QList<QAction*> actions = projectMenu_->actions();
            // From the selector (or a list without files) the file commands and the separator
            // after them are hidden.
            for (int i = 0; i < 4 && i < actions.size(); ++i)
                actions[i]->setVisible(projectFileCommands_);
            const bool file = projects_->currentFile() >= 0;
            enable(projectMenu_, {"mnuProjectOpen", "mnuProjectOpenAllInFolder"}, file);
            // Inserting is also off while a macro is being recorded; opening is not.
            enable(projectMenu_, {"mnuProjectInsert"}, file && !program_.macros.recording);
            enable(projectMenu_,
                   {"mnuProjectRefresh", "mnuProjectClose", "mnuProjectEdit", "mnuProjectDelete"},
                   part_.projects().current().isOpen());
        });
    if (filesMenu_)
        connect(filesMenu_, &QMenu::aboutToShow, this, [this] {
            const bool file = files_->currentFile() >= 0;
            enable(filesMenu_,
                   {"mnuResFilesOpen", "mnuResFilesCopyTo", "mnuResFilesMoveTo",
                    "mnuResFilesDelete", "mnuResFilesRename"},
                   file);
            enable(filesMenu_, {"mnuResFilesInsert"}, file && !program_.macros.recording);
            // Refreshing needs a started page but no selected file.
            enable(filesMenu_, {"mnuResFilesRefresh"}, files_->started());
        });
}

// exec() emits aboutToShow before the menu appears, so the items are enabled for the selection of
// this moment, and it returns only when the menu has closed.
void ResourcesUi::popUp(QMenu* menu, QPoint at) {
    if (menu)
        menu->exec(at);
}

// --- The library menu ---

void ResourcesUi::bindLibraryCommands() {
    CommandRegistry& commands = program_.commands;
    commands.bind(u"mnuLibInsert",
                  [this](const CommandCall&) { part_.insertEntry(libraries_->currentEntry()); });
    commands.bind(u"mnuLibCopy",
                  [this](const CommandCall&) { part_.copyEntry(libraries_->currentEntry()); });
    commands.bind(u"mnuLibNewEntry", [this](const CommandCall&) { editEntry(false); });
    commands.bind(u"mnuLibEditEntry", [this](const CommandCall&) { editEntry(true); });
    commands.bind(u"mnuLibDeleteEntry", [this](const CommandCall&) {
        part_.libraries().deleteEntry(libraries_->currentEntry(), part_.ansi());
    });
    commands.bind(u"mnuLibNewLib", [this](const CommandCall&) { editLibrary(false); });
    commands.bind(u"mnuLibEditLib", [this](const CommandCall&) { editLibrary(true); });
    commands.bind(u"mnuLibDeleteLib",
                  [this](const CommandCall&) { part_.libraries().deleteLibrary(part_.ansi()); });
    commands.bind(u"mnuLibReload", [this](const CommandCall&) { part_.reloadLibraries(); });
}

// Serves both New and Rename. Only renaming needs a selected library; a new one can be made when
// there is none.
void ResourcesUi::editLibrary(bool rename) {
    ClipLibraries& libraries = part_.libraries();
    const int position = libraries.selectedPosition();
    if (rename && position < 0)
        return;
    LibraryNameDialog dialog(parentWindow());
    dialogLoad(&dialog, dialogContextOf(program_));
    if (rename)
        dialog.setLibrary(libraries.editLibraryCaption(), libraries.libraries().at(position).name);
    else
        dialog.setLibrary({}, {});
    // Called while exec() runs, so capturing the locals by reference is sound. Returning false
    // keeps the dialog open with what was typed, for another try.
    dialog.accepting = [&] {
        return rename ? libraries.renameLibrary(dialog.name(), part_.ansi())
                      : libraries.newLibrary(dialog.name(), part_.ansi());
    };
    dialog.exec();
}

void ResourcesUi::editEntry(bool existing) {
    ClipLibraries& libraries = part_.libraries();
    if (libraries.selectedPosition() < 0)
        return;
    // For a new entry the row stays -1 and is not used again.
    const int row = existing ? libraries_->currentEntry() : -1;
    if (existing && row < 0)
        return;
    QString name, text;
    if (existing) {
        // The name is kept before entryText() is called, because that call can find the library
        // changed and leave another list behind. With row 3 and a list cut to three entries, the
        // size test returns before at(3) would run past the end; with a list still long enough, a
        // different name at row 3 gives the change away.
        name = libraries.entryNames().at(row);
        text = libraries.entryText(row, part_.ansi());
        // The library was found changed or damaged on disk: it was said, nothing to edit.
        if (row >= libraries.entryNames().size() || libraries.entryNames().at(row) != name)
            return;
    }
    EntryDialog dialog(parentWindow());
    dialogLoad(&dialog, dialogContextOf(program_));
    dialog.setEntry(existing ? libraries.editEntryCaption() : libraries.newEntryCaption(), name,
                    text);
    // The row was taken before the dialog opened and is the one edited, whatever name is typed in
    // the dialog.
    dialog.accepting = [&] {
        return existing ? libraries.editEntry(row, dialog.name(), dialog.text(), part_.ansi())
                        : libraries.newEntry(dialog.name(), dialog.text(), part_.ansi());
    };
    dialog.exec();
}

// --- The Projects menu ---

void ResourcesUi::bindProjectCommands() {
    CommandRegistry& commands = program_.commands;
    // The handlers capture this reference by reference, which binds them to the Projects object
    // and not to the local name, so they stay valid after this function returns.
    Projects& projects = part_.projects();
    commands.bind(u"mnuProjectOpen", [this, &projects](const CommandCall&) {
        projects.openFileAt(projects_->currentFile());
    });
    commands.bind(u"mnuProjectInsert", [this](const CommandCall&) {
        part_.insertProjectFile(projects_->currentFile());
    });
    commands.bind(u"mnuProjectOpenAllInFolder",
                  [&projects](const CommandCall&) { projects.openAllInFolder(); });
    commands.bind(u"mnuProjectRefresh",
                  [&projects](const CommandCall&) { projects.refreshFiles(); });
    commands.bind(u"mnuProjectClose", [this, &projects](const CommandCall&) {
        projects.closeProject(true, part_.ansi());
    });
    commands.bind(u"mnuProjectEdit",
                  [this](const CommandCall&) { editProject(ProjectDialog::Use::Edit); });
    commands.bind(u"mnuProjectDelete",
                  [this, &projects](const CommandCall&) { projects.deleteProject(part_.ansi()); });
    // Needs no open project, unlike Edit, which returns early without one.
    commands.bind(u"mnuProjectNew",
                  [this](const CommandCall&) { editProject(ProjectDialog::Use::New); });
}

void ResourcesUi::editProject(ProjectDialog::Use use) {
    Projects& projects = part_.projects();
    const bool editing = use == ProjectDialog::Use::Edit;
    if (editing && !projects.current().isOpen())
        return;
    // The filters are handed over as one string: a list of A and B goes in as A|B.
    const QStringList fileTypes =
        projectFileTypeChoices(program_.documentOptions.filters.join(QLatin1Char('|')));
    ProjectDialog dialog(use, fileTypes, parentWindow());
    dialog.browseTitle = localized(text::SelectRootFolder);
    // A new project keeps the dialog's own initial settings.
    if (editing)
        dialog.setSettings(projects.currentSettings());
    dialogLoad(&dialog, dialogContextOf(program_));
    dialog.accepting = [&] {
        // KeepDialog is the only outcome that leaves the dialog open; each other one closes it.
        const DialogOutcome outcome = editing
                                          ? projects.editProject(dialog.settings(), part_.ansi())
                                          : projects.newProject(dialog.settings(), part_.ansi());
        return outcome != DialogOutcome::KeepDialog;
    };
    dialog.exec();
}

// --- The Files menu ---

void ResourcesUi::bindFileCommands() {
    CommandRegistry& commands = program_.commands;
    commands.bind(u"mnuResFilesOpen",
                  [this](const CommandCall&) { part_.openListedFile(files_->currentFile()); });
    commands.bind(u"mnuResFilesInsert", [this](const CommandCall&) {
        part_.insertListedFile(files_->currentFile(), false);
    });
    commands.bind(u"mnuResFilesCopyTo", [this](const CommandCall&) { copyOrMoveFile(false); });
    commands.bind(u"mnuResFilesMoveTo", [this](const CommandCall&) { copyOrMoveFile(true); });
    commands.bind(u"mnuResFilesDelete",
                  [this](const CommandCall&) { part_.files().deleteFile(files_->currentFile()); });
    // Renaming goes to the page, whereas Delete and Refresh go straight to the part's file list.
    commands.bind(u"mnuResFilesRename", [this](const CommandCall&) { files_->renameCurrent(); });
    commands.bind(u"mnuResFilesRefresh", [this](const CommandCall&) { part_.files().refresh(); });
}

void ResourcesUi::copyOrMoveFile(bool move) {
    // The row is fixed before the folder is asked for, so the file selected when the command was
    // given is the one copied or moved.
    const int row = files_->currentFile();
    if (row < 0)
        return;
    const QString target = askFolder(parentWindow(), localized(text::SelectDestinationFolder),
                                     part_.files().currentFolder());
    // An empty answer means no folder was chosen, and nothing is copied or moved.
    if (target.isEmpty())
        return;
    if (move)
        part_.files().moveTo(row, target);
    else
        part_.files().copyTo(row, target);
}

} // namespace

// The object is not leaked: its parent window deletes it, and the reference returned is good until
// then. The program context is kept by reference and has to outlive it. A second call would put a
// second set of pages into the same tabs.
ResourcesPart& installResourcesPartUi(ProgramContext& program) {
    auto* ui = new ResourcesUi(program);
    return ui->part();
}

} // namespace zentrel
