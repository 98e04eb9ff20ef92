// The resources pane's part: the clip libraries, the projects and the Files tab of the
// program, with the pane's own state (View/LibsNum) and the insert commands that reach the
// documents. The pane's widgets (resources/ui) call it and show its item models.
//
// How it is used: the program makes one at start-up and calls readSettings() (View/LibsNum),
// listProjects() and setFileTypes(); the pane calls showLibraries() each time it is shown,
// selectLibrary() when a library is chosen, insertEntry/copyEntry for the library menu,
// insertProjectFile, openListedFile and insertListedFile for the file lists, and the core
// objects' own operations for the rest. writeSettings() at shutdown stores View/LibsNum.
//
// While a macro records, Shift+Enter on the Files tab's list records an insert-file step: the
// last-command record gets kind 11 with the path as P1, recordCommand() is called (the macro
// recorder appends a copy), and the record Repeat performs is put back as it was.
#pragma once

#include "base/listeners.h"
#include "resources/clip_libraries.h"
#include "resources/files_tab.h"
#include "resources/projects.h"

#include <QString>

#include <functional>

namespace zentrel {

class Clipboard;
class CodePage;
class LanguageStrings;
class LastCommand;
class ResourceDocuments;
class SettingsStore;
class UserPrompts;
struct DocumentOptions;

struct ResourcesPartContext {
    QString programFolder; // the libraries; the projects are in its "system" folder
    SettingsStore& settings;
    UserPrompts& prompts;
    Clipboard& clipboard;
    ResourceDocuments& documents;
    LastCommand& lastCommand;
    const DocumentOptions& options; // Sound, the ANSI code page, the file filters; kept current
    const LanguageStrings* strings = nullptr;
};

class ResourcesPart {
public:
    explicit ResourcesPart(ResourcesPartContext context);

    ClipLibraries& libraries() { return libraries_; }
    Projects& projects() { return projects_; }
    FilesTab& files() { return files_; }
    ResourceDocuments& documents() { return c_.documents; }
    // The code page the library and project files are in, as the settings have it now.
    const CodePage& ansi() const;

    // View/LibsNum: the position of the library chosen last, read at start-up and written
    // at shutdown; a listing that selects nothing leaves it as it was.
    void readSettings();
    void writeSettings();
    int libsNum() const { return libsNum_; }

    // The pane was shown: the libraries listed afresh, the remembered one selected.
    void showLibraries();
    void selectLibrary(int position);
    void reloadLibraries();
    // InsertEntry into the active document (one is made when none is open), which then has
    // the focus; CopyEntry. False when there was no entry to insert or copy.
    bool insertEntry(int row);
    bool copyEntry(int row);

    // ListProjects.
    void listProjects();
    // InsertProjectFile: nothing while a macro records.
    bool insertProjectFile(int row);

    // The Files tab's file types: the Open dialog's filters as the settings have them now.
    void setFileTypes();
    // OpenListedFile; InsertListedFile from the menu (nothing while a macro records) or, with
    // `byKeys` (Shift+Enter), recorded first while a macro records.
    bool openListedFile(int row);
    bool insertListedFile(int row, bool byKeys);

    // The macro recorder's RecordCommand; empty while no recorder is installed.
    std::function<void()> recordCommand;

private:
    ResourcesPartContext c_;
    ClipLibraries libraries_;
    Projects projects_;
    FilesTab files_;
    int libsNum_ = 0;
    Subscription librariesChanged_;
};

} // namespace zentrel
