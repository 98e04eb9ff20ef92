// The projects of the Projects tab: the list of "*.zpj" files in the "system" folder, the
// current project (`CurrentProject`) with its folder tree and the files of the folder shown,
// opening and closing projects with their documents, and the New, Edit and Delete Project
// operations. Format in resources/project_file.h.
//
// How the tab calls it: listProjects() at start-up; openProjectAt(position) when a project is
// chosen in the selector (false when it was not opened: the selector then shows current()
// again); showFolder(path) when a tree node is clicked; openFileAt, openAllInFolder,
// insertFileAt and refreshFiles from the file list and its menu; closeProject(true) for
// "Close Project"; newProject, editProject and deleteProject from the menu and its dialogs.
// The documents are reached through ResourceDocuments; new document windows take their
// ProjectName from current().name (DocumentHost::currentProjectName). Find in Files asks
// projectRoot and projectFilter.
//
// Closing a project closes its documents through their close prompts. A prompt cancelled
// stops the close: the project stays open, and a switch to another project, an edit or a
// delete that needed the close does not happen.
#pragma once

#include "base/listeners.h"
#include "resources/folder_listing.h"
#include "resources/folder_tree.h"
#include "resources/project_file.h"

#include <QList>
#include <QString>

#include <optional>

namespace zentrel {

class CodePage;
class LanguageStrings;
class ResourceDocuments;
class UserPrompts;

struct ProjectsContext {
    QString folder; // the program folder's "system" folder
    UserPrompts& prompts;
    ResourceDocuments& documents;
    const bool& sound; // General/Sound: beep before a message
    const LanguageStrings* strings = nullptr;
};

// The open project; `name` is empty when none is open.
struct CurrentProject {
    QString name;
    QString root;
    QString filter;
    bool includeSubfolders = true;
    QString projectFile; // full path
    bool isOpen() const { return !name.isEmpty(); }
};

struct ProjectItem {
    QString fileName; // in the "system" folder
    QString name;     // line 3; may be empty for a file that could not be read
    FileDamage damage = FileDamage::None;
    int readError = 0;
    bool damaged() const { return damage != FileDamage::None || readError != 0; }
};

enum class CloseOutcome {
    Closed,      // the project is closed (its documents closed or kept without membership)
    NothingOpen, // there was no project
    Refused,     // a macro is recorded or played: nothing happened
    Cancelled,   // a save prompt was cancelled: the project stays open
};

enum class DialogOutcome {
    Done,       // the change was made
    KeepDialog, // refused with a message (a name in use, a bad name): the dialog stays open
    Abandoned,  // nothing was changed (the project's close was cancelled): the dialog closes
};

// The File Types choices of the New and Edit Project dialogs: the patterns of the Open
// dialog's "description|pattern|…" filter text (its 2nd, 4th, … 32nd fields) in lower case,
// empty ones left out. (The Location the folder browser gives keeps its case: Linux paths are
// case-sensitive.)
QStringList projectFileTypeChoices(const QString& filterText);

class Projects {
public:
    explicit Projects(ProjectsContext context) : c_(std::move(context)) {}

    // ListProjects: the project files of the folder; the selector shows them sorted by name.
    void listProjects(const CodePage& ansi);
    const QList<ProjectItem>& projects() const { return selector_; }
    // What the selector shows for a project: its name, marked when damaged.
    QString shownName(int position) const;
    // The selector position of the current project, -1 when none is open.
    int currentPosition() const;

    // The first project file naming the project: its Root (default empty) and Filter
    // (default "*.*"); both empty when no project has that name. Read from the file each time.
    QString projectRoot(const QString& name, const CodePage& ansi);
    QString projectFilter(const QString& name, const CodePage& ansi);

    const CurrentProject& current() const { return current_; }

    // OpenProject: closes the current project (stopping when that is cancelled), then opens
    // the named one, its tree, its root folder's files and its recorded documents. A missing
    // root folder asks whether to delete the project; either way it is not opened. False when
    // no project was opened.
    bool openProject(const QString& name, const CodePage& ansi);
    // The same for the selector's position; a damaged project is reported instead.
    bool openProjectAt(int position, const CodePage& ansi);
    // CloseProject: with `relist` the selector is listed again.
    CloseOutcome closeProject(bool relist, const CodePage& ansi);

    // The current project's folder tree (empty when none is open) and the shown folder.
    FolderTree& tree() { return tree_; }
    const QString& shownFolder() const { return shownFolder_; }
    const QList<FileRow>& files() const { return files_; }
    // ShowFolder: lists the folder's matching files unless it is the one shown.
    void showFolder(const QString& folder);
    // RefreshProjectFiles: reads the shown folder again (the tree stays).
    void refreshFiles();
    QString filePathAt(int row) const;
    // OpenProjectFile, OpenAllInFolder and InsertProjectFile for file-list rows.
    bool openFileAt(int row);
    void openAllInFolder();
    bool insertFileAt(int row);

    // The Edit Project dialog starts from these.
    ProjectSettings currentSettings() const;
    // NewProject: creates the project file (the project is listed, not opened).
    DialogOutcome newProject(const ProjectSettings& typed, const CodePage& ansi);
    // EditProject: closes the project, rewrites its file and opens it again under the name.
    DialogOutcome editProject(const ProjectSettings& typed, const CodePage& ansi);
    // DeleteProject: asks, closes the project, deletes its file.
    bool deleteProject(const CodePage& ansi);

    // The selector's list changed; the current project changed (or stayed after a refused
    // switch: the selector shows current() again); the tree was started again.
    Listeners<> listChanged;
    Listeners<> currentChanged;
    Listeners<> treeChanged;
    // The file list changed.
    Listeners<> filesChanged;

private:
    struct Found {
        QString path;
        ProjectFileRead file;
    };
    std::optional<Found> findProject(const QString& name, const CodePage& ansi);
    // The project file read and checked; nullopt, after telling the user, when it is damaged
    // (and without a word when it is not a project file).
    std::optional<ProjectFileRead> readProject(const QString& path, const CodePage& ansi);
    bool writeProject(const QString& path, const IniFile& file, const CodePage& ansi);
    bool recordClosedDocuments(const QStringList& paths, const CodePage& ansi);
    std::optional<ProjectSettings> checkedSettings(const ProjectSettings& typed,
                                                   const CodePage& ansi);
    bool nameInUse(const QString& name, const QString& exceptFile) const;
    QString newProjectFilePath(const QString& name) const;
    void scan(const CodePage& ansi);
    void clearCurrent();
    void tell(const QString& message, int style);
    void tellDamaged(const ProjectItem& item);
    QString pathOf(const QString& fileName) const;

    ProjectsContext c_;
    QList<ProjectItem> byFileName_; // the project files in file-name order
    QList<ProjectItem> selector_;   // the same, sorted by name
    CurrentProject current_;
    FolderTree tree_;
    QString shownFolder_;
    QList<FileRow> files_;
};

} // namespace zentrel
