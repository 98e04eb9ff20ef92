// The projects of the Projects tab.
#include "resources/projects.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/code_page.h"
#include "documents/path_helpers.h"
#include "resources/file_patterns.h"
#include "resources/resource_documents.h"
#include "resources/resource_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace zentrel {

// Finds the project files of one folder, keeps at most one project open, and links that project to
// its folder tree, file list and documents. A scan fills two lists of the same items, one for
// lookups and one sorted for display. Opening closes the old project, scans, reads the chosen file
// again and then sets the current project, from which the tree, files and document ownership
// follow. Closing records the closed documents in the project file before the current project is
// cleared. Creating, editing and deleting build on these steps, and listeners are notified as the
// state changes.
QStringList projectFileTypeChoices(const QString& filterText) {
    QStringList choices;
    // The even fields are the patterns, the odd ones their descriptions; up to 16 patterns are
    // taken. An empty field is skipped and does not end the search.
    for (int field = 2; field <= 32; field += 2) {
        const QString pattern = nthField(filterText, field, QStringLiteral("|")).toLower();
        if (!pattern.isEmpty())
            choices.append(pattern);
    }
    return choices;
}

// Serves messages that need no answer. The questions call messageBox themselves because they use
// its result, and repeat the sound test.
void Projects::tell(const QString& message, int style) {
    if (c_.sound)
        c_.prompts.beep();
    c_.prompts.messageBox(message, style);
}

QString Projects::pathOf(const QString& fileName) const {
    return c_.folder + QLatin1Char('/') + fileName;
}

void Projects::tellDamaged(const ProjectItem& item) {
    // A read error takes precedence, since a file that could not be read has no damage kind of its
    // own.
    const QString reason = item.readError ? errorText(item.readError, c_.strings)
                                          : damageText(item.damage, c_.strings);
    tell(uiText(c_.strings, text::ProjectFileStart) + pathOf(item.fileName) +
             uiText(c_.strings, text::DamagedFileEnd) + reason,
         style::Critical);
}

namespace {

// The item of one file (and its content when `read` is given); nullopt when the file is not a
// project file.
std::optional<ProjectItem> readItem(const QString& path, const CodePage& ansi,
                                    ProjectFileRead* read = nullptr) {
    ProjectItem item;
    item.fileName = fileNamePart(path);
    const StoredFile stored = readStoredFile(path, LargestProjectFile, 4096);
    if (stored.error) {
        // The header cannot be tested here, so the file is kept as an item with its error instead
        // of being dropped as no project.
        item.readError = stored.error;
        return item;
    }
    ProjectFileRead file = readProjectFile(stored.bytes, ansi);
    // A file with the right ending but without the header is left out silently.
    if (!file.isProject)
        return std::nullopt;
    item.name = file.name;
    // The size found while reading the file from disk outranks what the content check reported.
    item.damage = stored.tooLarge ? FileDamage::TooLarge : file.damage;
    if (read)
        *read = std::move(file);
    return item;
}

} // namespace

std::optional<ProjectFileRead> Projects::readProject(const QString& path, const CodePage& ansi) {
    ProjectFileRead read;
    const std::optional<ProjectItem> item = readItem(path, ansi, &read);
    // The two empty results differ: no message for a file that is not a project, a message for a
    // damaged one. The damage test must precede the return of the content, which is still blank
    // after a read error.
    if (!item)
        return std::nullopt;
    if (item->damaged()) {
        tellDamaged(*item);
        return std::nullopt;
    }
    return read;
}

void Projects::scan(const CodePage& ansi) {
    byFileName_.clear();
    for (const QString& fileName : filesMatching(c_.folder, {QStringLiteral("*.zpj")}))
        if (const std::optional<ProjectItem> item = readItem(pathOf(fileName), ansi))
            byFileName_.append(*item);
    // Both lists come from the same scan. The stable sort keeps projects whose names differ only
    // in case, or not at all, in the order of byFileName_. No listener is told here; listProjects
    // does that.
    selector_ = byFileName_;
    std::stable_sort(selector_.begin(), selector_.end(),
                     [](const ProjectItem& a, const ProjectItem& b) {
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
}

void Projects::listProjects(const CodePage& ansi) {
    scan(ansi);
    listChanged.notify();
}

QString Projects::shownName(int position) const {
    if (position < 0 || position >= selector_.size())
        return {};
    const ProjectItem& item = selector_.at(position);
    if (!item.damaged())
        return item.name;
    // A file that could not be read has no project name, so its file name stands in before the
    // mark.
    return (item.name.isEmpty() ? item.fileName : item.name) +
           uiText(c_.strings, text::DamagedMark);
}

int Projects::currentPosition() const {
    if (!current_.isOpen())
        return -1;
    // The file name identifies the project, because two files may carry the same project name.
    const QString fileName = fileNamePart(current_.projectFile);
    for (int i = 0; i < selector_.size(); ++i)
        if (selector_.at(i).fileName == fileName)
            return i;
    return -1;
}

std::optional<Projects::Found> Projects::findProject(const QString& name, const CodePage& ansi) {
    // Relies on a preceding scan for the candidates, but reads the matching file again so that the
    // result reflects the disk now.
    for (const ProjectItem& item : byFileName_) {
        if (item.damaged() || item.name != name)
            continue;
        const QString path = pathOf(item.fileName);
        // A file that has become unreadable, damaged or no project ends the whole search; one that
        // merely holds another name by now lets it go on.
        std::optional<ProjectFileRead> read = readProject(path, ansi);
        if (!read)
            return std::nullopt;
        if (read->name == name)
            return Found{path, std::move(*read)};
    }
    return std::nullopt;
}

QString Projects::projectRoot(const QString& name, const CodePage& ansi) {
    // The scan makes the answer independent of when the list was last shown. The empty result
    // stands for an unknown project as well as for an empty root.
    scan(ansi);
    const std::optional<Found> found = findProject(name, ansi);
    return found ? projectSettings(found->file).root : QString();
}

QString Projects::projectFilter(const QString& name, const CodePage& ansi) {
    scan(ansi);
    const std::optional<Found> found = findProject(name, ansi);
    return found ? projectSettings(found->file).filter : QString();
}

void Projects::clearCurrent() {
    // Only treeChanged is sent from here; the callers send currentChanged and filesChanged once
    // their own work is finished.
    current_ = CurrentProject{};
    tree_.clear();
    shownFolder_.clear();
    files_.clear();
    treeChanged.notify();
}

bool Projects::writeProject(const QString& path, const IniFile& file, const CodePage& ansi) {
    // The text is converted completely before the file is touched, so a character the code page
    // lacks leaves the old content in place.
    const AnsiLinesWrite written = writeProjectFile(file, ansi);
    if (!written.ok()) {
        tell(unheldCharacterText(written.unheld, ansi, c_.strings), style::Critical);
        return false;
    }
    if (const int error = replaceFileContent(path, written.bytes)) {
        tell(uiText(c_.strings, text::ErrorSaving) + path + errorText(error, c_.strings),
             style::Critical);
        return false;
    }
    return true;
}

bool Projects::recordClosedDocuments(const QStringList& paths, const CodePage& ansi) {
    const QString path = current_.projectFile;
    if (!pathTaken(path))
        return true; // deleted meanwhile: nothing is written
    std::optional<ProjectFileRead> read = readProject(path, ansi);
    if (!read)
        return false;
    // A path the code page cannot hold cannot be recorded; the others still are.
    QStringList recordable;
    char32_t unheld = 0;
    for (const QString& document : paths) {
        // Each path is tried alone, so one that cannot be converted does not spoil the rest. Only
        // the first missing character is kept, for a single message.
        const AnsiLinesWrite probe = writeAnsiLines({document}, ansi);
        if (probe.ok())
            recordable.append(document);
        else if (!unheld)
            unheld = probe.unheld;
    }
    if (unheld)
        tell(unheldCharacterText(unheld, ansi, c_.strings), style::Exclamation);
    // The change is made on a copy so that it can be compared with the lines just read; when the
    // same documents are recorded again, the file is not rewritten.
    IniFile changed = read->lines;
    recordDocuments(changed, recordable);
    if (changed.lines() == read->lines.lines())
        return true;
    const AnsiLinesWrite written = writeProjectFile(changed, ansi);
    // A failed conversion is given an error number too, so both kinds of failure share the message
    // below. The name before "::" is looked up without regard to variables, so error::BadCall
    // still means the namespace.
    const int error = written.ok() ? replaceFileContent(path, written.bytes) : error::BadCall;
    if (error) {
        tell(uiText(c_.strings, text::ProjectFilesNotRecorded) + path +
                 errorText(error, c_.strings),
             style::Critical);
        return false;
    }
    return true;
}

CloseOutcome Projects::closeProject(bool relist, const CodePage& ansi) {
    if (!current_.isOpen())
        return CloseOutcome::NothingOpen;
    ResourceDocuments& docs = c_.documents;
    // Checked before anything changes, so a refused close has no effect at all.
    if (docs.macroRecording() || docs.macroPlaying())
        return CloseOutcome::Refused;
    // There must be no return between this call and endCloseRun, or the run would stay open; a
    // cancel therefore only leaves the loop.
    docs.beginCloseRun();
    QStringList recorded;
    bool cancelled = false;
    // The question appears only when the project has open documents. The list is taken once,
    // before the loop starts closing or releasing them.
    const QList<int> members = docs.projectDocuments(current_.name);
    if (!members.isEmpty()) {
        if (c_.sound)
            c_.prompts.beep();
        const int answer = c_.prompts.messageBox(
            uiText(c_.strings, text::CloseProjectFilesQuestion), style::Question + style::YesNo);
        for (const int slot : members) {
            if (answer != answer::Yes) {
                // With No the document stays open but no longer belongs to the project. Nothing is
                // recorded then, and the section of recorded documents is removed from the project
                // file.
                docs.setDocumentProject(slot, QString());
                continue;
            }
            // The path is fetched while the slot still holds the document. A document without a
            // path is closed but not recorded.
            const QString path = docs.documentPath(slot);
            if (!docs.closeDocument(slot)) {
                cancelled = true;
                break;
            }
            if (!path.isEmpty())
                recorded.append(path);
        }
    }
    // A close cancelled before any document closed leaves the project file as it was.
    if (!cancelled || !recorded.isEmpty())
        recordClosedDocuments(recorded, ansi);
    docs.endCloseRun();
    // The project stays current after a cancel. If the third of three documents cancels, the first
    // two are already closed and recorded, and the third is still open.
    if (cancelled) {
        currentChanged.notify();
        return CloseOutcome::Cancelled;
    }
    // Must follow recordClosedDocuments, which takes the file path from current_. The close goes
    // through whatever that call returned.
    clearCurrent();
    // openProject, editProject and deleteProject pass false because they refresh the list
    // themselves afterwards.
    if (relist)
        listProjects(ansi);
    currentChanged.notify();
    filesChanged.notify();
    return CloseOutcome::Closed;
}

bool Projects::openProject(const QString& name, const CodePage& ansi) {
    ResourceDocuments& docs = c_.documents;
    if (current_.isOpen()) {
        // The old project is closed before the new one is looked up, so when the lookup fails no
        // project is open. currentChanged is sent before each return below, on failure too.
        const CloseOutcome closed = closeProject(false, ansi);
        if (closed == CloseOutcome::Cancelled || closed == CloseOutcome::Refused) {
            // The old project stays, with its documents: nothing of the new one is loaded.
            if (closed == CloseOutcome::Refused && docs.macroRecording())
                tell(uiText(c_.strings, text::RecordingMacro), style::Critical);
            currentChanged.notify();
            return false;
        }
    }
    // findProject searches what the last scan found, so the list is brought up to date first.
    listProjects(ansi);
    std::optional<Found> found = findProject(name, ansi);
    if (!found) {
        currentChanged.notify();
        return false;
    }
    const ProjectSettings settings = projectSettings(found->file);
    // Tested before current_ is set, so a project with a missing root never becomes current.
    if (!QFileInfo(settings.root).isDir()) {
        if (c_.sound)
            c_.prompts.beep();
        const int answer = c_.prompts.messageBox(uiText(c_.strings, text::RootMissingQuestion),
                                                 style::Question + style::YesNo);
        // With No the project file stays exactly as it is, its recorded documents included.
        if (answer == answer::Yes) {
            if (const int error = removeFile(found->path))
                tell(uiText(c_.strings, text::CantComplete) + errorText(error, c_.strings),
                     style::Critical);
        }
        clearCurrent();
        listProjects(ansi);
        currentChanged.notify();
        filesChanged.notify();
        return false;
    }
    docs.setBusyPointer(true);
    // Must be set before the steps below: showFolder does nothing without an open project, and the
    // file list takes its filter from here.
    current_ = {settings.name, settings.root, settings.filter, settings.includeSubfolders,
                found->path};
    tree_.reset(settings.root, settings.name, settings.includeSubfolders);
    treeChanged.notify();
    // A folder equal to the one last shown would be skipped by showFolder, and the list would keep
    // its old rows.
    shownFolder_.clear();
    // The root node holds the cleaned path. This also sends filesChanged, by way of refreshFiles.
    showFolder(tree_.node(0).path);
    // Documents opened now belong to the project: new windows take current().name.
    for (const QString& path : recordedDocuments(found->file.lines))
        if (const int slot = docs.openFile(path))
            docs.setDocumentProject(slot, current_.name);
    docs.setBusyPointer(false);
    currentChanged.notify();
    return true;
}

bool Projects::openProjectAt(int position, const CodePage& ansi) {
    if (position < 0 || position >= selector_.size())
        return false;
    // A copy is needed: openProject takes the name by reference and rebuilds selector_ while it
    // still uses it.
    const ProjectItem item = selector_.at(position);
    if (item.damaged()) {
        tellDamaged(item);
        currentChanged.notify();
        return false;
    }
    return openProject(item.name, ansi);
}

void Projects::showFolder(const QString& folder) {
    const QString clean = cleanAbsolutePath(folder);
    // Selecting the shown folder again costs no disk read; refreshFiles is the way to force one.
    if (!current_.isOpen() || clean == shownFolder_)
        return;
    shownFolder_ = clean;
    refreshFiles();
}

void Projects::refreshFiles() {
    if (!current_.isOpen())
        return;
    // The filter text is split on each refresh, so the rows follow the current project's filter.
    files_ = listFolderFiles(shownFolder_, splitFilePatterns(current_.filter));
    filesChanged.notify();
}

QString Projects::filePathAt(int row) const {
    if (row < 0 || row >= files_.size())
        return {};
    // A slash is added only where the folder lacks one, so a file x in "/" is "/x".
    const QString prefix =
        shownFolder_.endsWith(QLatin1Char('/')) ? shownFolder_ : shownFolder_ + QLatin1Char('/');
    return prefix + files_.at(row).name;
}

bool Projects::openFileAt(int row) {
    const QString path = filePathAt(row);
    if (path.isEmpty())
        return false;
    // Slot 0 means that no document was opened, so there is nothing to assign to the project.
    const int slot = c_.documents.openFile(path);
    if (slot)
        c_.documents.setDocumentProject(slot, current_.name);
    return slot != 0;
}

void Projects::openAllInFolder() {
    // A file that fails to open does not stop the others, as the result is not looked at.
    for (int row = 0; row < files_.size(); ++row)
        openFileAt(row);
}

bool Projects::insertFileAt(int row) {
    if (c_.documents.macroRecording())
        return false;
    const QString path = filePathAt(row);
    return !path.isEmpty() && c_.documents.insertFile(path);
}

ProjectSettings Projects::currentSettings() const {
    return {current_.name, current_.root, current_.filter, current_.includeSubfolders};
}

std::optional<ProjectSettings> Projects::checkedSettings(const ProjectSettings& typed,
                                                         const CodePage& ansi) {
    // The trimmed values are what gets checked and returned, so callers must use the result and
    // not the typed settings.
    ProjectSettings settings{typed.name.trimmed(), typed.root.trimmed(), typed.filter.trimmed(),
                             typed.includeSubfolders};
    const NameProblem problem = nameProblem(settings.name, NameUse::ProjectFile);
    if (problem != NameProblem::None) {
        tell(nameProblemText(problem, settings.name, c_.strings), style::Exclamation);
        return std::nullopt;
    }
    // The dialog's Ok stays disabled while the location or the file types are empty.
    if (settings.root.isEmpty() || settings.filter.isEmpty())
        return std::nullopt;
    // The project file is read line by line: a line break inside the root could start a line that
    // reads as another key or section.
    if (!fitsOnOneLine(settings.root) || !fitsOnOneLine(settings.filter)) {
        tell(uiText(c_.strings, text::ProjectTextControlChar), style::Exclamation);
        return std::nullopt;
    }
    // The probe converts the same lines that newProject writes, and it runs before editProject
    // closes anything, so unsuitable text costs the user nothing but a message.
    const AnsiLinesWrite probe = writeAnsiLines(projectFileLines(settings), ansi);
    if (!probe.ok()) {
        tell(unheldCharacterText(probe.unheld, ansi, c_.strings), style::Exclamation);
        return std::nullopt;
    }
    return settings;
}

bool Projects::nameInUse(const QString& name, const QString& exceptFile) const {
    // Names are compared exactly, so "Demo" and "demo" may both exist. exceptFile leaves out the
    // project being edited, which may keep its name; the empty string of newProject leaves out
    // none.
    for (const ProjectItem& item : byFileName_)
        if (!item.damaged() && item.name == name && item.fileName != exceptFile)
            return true;
    return false;
}

QString Projects::newProjectFilePath(const QString& name) const {
    // A file of that name may belong to a renamed project: it is never replaced.
    const QString named = pathOf(name + QStringLiteral(".zpj"));
    if (!pathTaken(named))
        return named;
    // With "Demo.zpj" taken the next tries are "Demo (2).zpj", "Demo (3).zpj" and so on to 999.
    // The empty result after that is reported by newProject as an existing file.
    for (int n = 2; n <= 999; ++n) {
        // arg works on the literal alone, before the name is joined on, so a "%1" within the
        // project name stays as typed.
        const QString numbered = pathOf(name + QStringLiteral(" (%1).zpj").arg(n));
        if (!pathTaken(numbered))
            return numbered;
    }
    return {};
}

DialogOutcome Projects::newProject(const ProjectSettings& typed, const CodePage& ansi) {
    const std::optional<ProjectSettings> settings = checkedSettings(typed, ansi);
    if (!settings)
        return DialogOutcome::KeepDialog;
    // Scanning now lets the name check see projects added since the list was last read.
    scan(ansi);
    if (nameInUse(settings->name, QString())) {
        tell(uiText(c_.strings, text::ProjectExistsStart) + settings->name +
                 uiText(c_.strings, text::ProjectExistsEnd),
             style::Critical);
        return DialogOutcome::KeepDialog;
    }
    // The projects folder may not exist yet when the first project is made.
    QDir().mkpath(c_.folder);
    const QString path = newProjectFilePath(settings->name);
    // checkedSettings has already converted these lines with success, so the result is used
    // without another test.
    const AnsiLinesWrite written = writeAnsiLines(projectFileLines(*settings), ansi);
    const int error =
        path.isEmpty() ? errorNumberFromErrno(EEXIST) : writeNewFile(path, written.bytes);
    if (error) {
        tell(uiText(c_.strings, text::ErrorSaving) + path + errorText(error, c_.strings),
             style::Critical);
        return DialogOutcome::KeepDialog;
    }
    // The new project is listed but not opened; a project that is open stays open.
    listProjects(ansi);
    return DialogOutcome::Done;
}

DialogOutcome Projects::editProject(const ProjectSettings& typed, const CodePage& ansi) {
    if (!current_.isOpen())
        return DialogOutcome::Abandoned;
    const std::optional<ProjectSettings> settings = checkedSettings(typed, ansi);
    if (!settings)
        return DialogOutcome::KeepDialog;
    scan(ansi);
    // Path and name are copied because closing the project clears current_. The path stays the
    // same through a rename, so a file's name may differ from the project's name.
    const QString path = current_.projectFile;
    const QString oldName = current_.name;
    if (nameInUse(settings->name, fileNamePart(path))) {
        tell(uiText(c_.strings, text::ProjectExistsStart) + settings->name +
                 uiText(c_.strings, text::ProjectExistsEnd),
             style::Critical);
        return DialogOutcome::KeepDialog;
    }
    // The project closes first (its documents recorded in its file); a cancelled close
    // leaves everything as it was.
    if (closeProject(false, ansi) != CloseOutcome::Closed)
        return DialogOutcome::Abandoned;
    QStringList recorded;
    // When the file has vanished meanwhile, it is written anew with no recorded documents.
    if (pathTaken(path)) {
        const std::optional<ProjectFileRead> read = readProject(path, ansi);
        if (!read) {
            listProjects(ansi);
            return DialogOutcome::Abandoned;
        }
        // closeProject has just recorded these. They must be carried over because the new lines
        // hold only the header, the name and the preferences.
        recorded = recordedDocuments(read->lines);
    }
    IniFile rewritten(projectFileLines(*settings));
    recordDocuments(rewritten, recorded);
    if (!writeProject(path, rewritten, ansi)) {
        // The old name is used because the new settings did not reach the file.
        openProject(oldName, ansi);
        return DialogOutcome::Abandoned;
    }
    // This reads the new settings back from the file and opens the recorded documents again. The
    // edit counts as done whether or not the opening succeeds.
    openProject(settings->name, ansi);
    return DialogOutcome::Done;
}

bool Projects::deleteProject(const CodePage& ansi) {
    if (!current_.isOpen())
        return false;
    if (c_.sound)
        c_.prompts.beep();
    if (c_.prompts.messageBox(uiText(c_.strings, text::DeleteProjectQuestion) + current_.name +
                                  QLatin1Char('?'),
                              style::Question + style::YesNo) != answer::Yes)
        return false;
    // Copied for use after the close, which clears current_.
    const QString path = current_.projectFile;
    // Closing may ask about the open documents, and a cancel there keeps the project file. The
    // removal has to come after it, as closing still writes to that file.
    if (closeProject(false, ansi) != CloseOutcome::Closed)
        return false;
    const int error = removeFile(path);
    if (error)
        tell(uiText(c_.strings, text::CantComplete) + errorText(error, c_.strings),
             style::Critical);
    // The list is read again even when the removal failed, so it shows what is really in the
    // folder.
    listProjects(ansi);
    return error == 0;
}

} // namespace zentrel
