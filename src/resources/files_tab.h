// The Files tab: a small file browser over the mounted volumes (in place of drives), with a
// current folder, the files of that folder matching the chosen file type, and copy, move,
// rename and delete of a listed file.
//
// How the tab calls it: setFileTypes(the Open dialog's filter text) at start-up (the first
// type is chosen); chooseFileType(k) from the type list; changeVolume(root) from the volume
// list (false: the previous volume and folder stay); changeFolder(path) when the folder tree's
// folder changes; refresh() for "Refresh"; copyTo, moveTo, deleteFile (asks) and rename for
// the menu's commands (the caller shows the folder browser with "Select destination folder:"
// and the in-place edit of the name). Opening and inserting a listed file go through
// ResourceDocuments with pathAt(row). `changed` tells the views to read the rows again.
//
// A copy or move never destroys the file: a target that is the file itself is refused, and an
// existing target is replaced only once the new copy is complete. A rename never replaces a
// file. Deleting moves the file to the desktop's trash.
#pragma once

#include "base/listeners.h"
#include "resources/folder_listing.h"
#include "resources/folder_tree.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zentrel {

class LanguageStrings;
class UserPrompts;

struct Volume {
    QString rootPath;    // where it is mounted
    QString displayName; // its label, or the mount point
    bool ready = true;
};

// The mounted volumes a user keeps files on (the root file system, home and removable media),
// without the kernel's own file systems; sorted by mount point.
QList<Volume> mountedVolumes();
// The mount point of the volume holding `path`.
QString volumeRootOf(const QString& path);

struct FilesTabContext {
    UserPrompts& prompts;
    const bool& sound; // General/Sound: beep before a message
    const LanguageStrings* strings = nullptr;
};

class FilesTab {
public:
    explicit FilesTab(FilesTabContext context) : c_(std::move(context)) {}

    // The file types: a "description|pattern|description|pattern…" text, as the Open dialog
    // has it. The first type is chosen; the folder is not read again until a folder is set.
    void setFileTypes(const QString& filterText);
    const QStringList& fileTypeDescriptions() const { return descriptions_; }
    int fileType() const { return fileType_; }
    QString pattern() const;
    // ChooseFileType: the pattern that follows the k-th description (from 0).
    void chooseFileType(int k);

    // ChangeDrive: the folder becomes the volume's root and the tree starts there; false when
    // it cannot be read (the previous volume and folder stay).
    bool changeVolume(const QString& rootPath);
    // ChangeFolder; false when it cannot be read (the previous folder stays). A folder on
    // another volume starts the tree at that volume.
    bool changeFolder(const QString& folder);
    const QString& currentFolder() const { return folder_; }
    // The folder tree, from the current volume's root.
    FolderTree& tree() { return tree_; }

    const QList<FileRow>& rows() const { return rows_; }
    QString pathAt(int row) const;
    // RefreshFileList.
    void refresh();

    // CopyListedFile and MoveListedFile into `targetFolder`; false after a message.
    bool copyTo(int row, const QString& targetFolder);
    bool moveTo(int row, const QString& targetFolder);
    // DeleteListedFile: asks "Delete <name>?", then moves the file to the trash.
    bool deleteFile(int row);
    // RenameListedFile (the in-place edit ended): false when the name was refused or the
    // rename failed (the row then shows the old name again).
    bool rename(int row, const QString& newName);

    // The rows changed; the tree was started again.
    Listeners<> changed;
    Listeners<> treeChanged;

private:
    bool copyOrMove(int row, const QString& targetFolder, bool move);
    void cantComplete(int error);
    void tell(const QString& message, int style);

    FilesTabContext c_;
    QStringList descriptions_;
    QStringList patterns_;
    int fileType_ = -1;
    QString folder_;
    QList<FileRow> rows_;
    FolderTree tree_;
};

} // namespace zentrel
