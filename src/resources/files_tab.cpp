// The Files tab.
#include "resources/files_tab.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/path_helpers.h"
#include "resources/file_patterns.h"
#include "resources/resource_files.h"
#include "resources/resource_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace zentrel {
namespace {

// The kernel's and the system's own file systems, which hold no user files.
bool isSystemFileSystem(const QByteArray& type) {
    // Types are compared as whole names, so a FUSE file system other than the two named here is
    // still listed.
    static const QList<QByteArray> types = {
        "proc",       "sysfs",     "devtmpfs", "devpts",   "cgroup",      "cgroup2",
        "securityfs", "pstore",    "debugfs",  "tracefs",  "configfs",    "fusectl",
        "mqueue",     "hugetlbfs", "bpf",      "autofs",   "binfmt_misc", "nsfs",
        "rpc_pipefs", "efivarfs",  "ramfs",    "squashfs", "fuse.portal", "fuse.gvfsd-fuse"};
    return types.contains(type);
}

bool isSystemMountPoint(const QString& root) {
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
        const QString p = QLatin1String(prefix);
        // The added slash keeps the match to whole folder names: "/dev/shm" is under "/dev",
        // "/devices" is not. "/run/media/", where desktops mount removable drives, is let through
        // although the rest of "/run" is hidden.
        if (root == p || root.startsWith(p + QLatin1Char('/')))
            return !root.startsWith(QLatin1String("/run/media/"));
    }
    return false;
}

// Two names of one file: the same real path, or the same file on the same device.
bool sameFile(const QString& a, const QString& b) {
    const QString realA = QFileInfo(a).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so two missing files do not
    // count as the same.
    if (!realA.isEmpty() && realA == QFileInfo(b).canonicalFilePath())
        return true;
    struct stat sa {};
    struct stat sb {};
    // Device and inode also recognise hard links, whose real paths differ.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Copies the file's bytes, permissions and time to `target`: the copy is written whole beside
// the target and renamed over it, so an existing target is replaced only by a complete copy.
int copyFileSafely(const QString& source, const QString& target) {
    QFile in(source);
    // Cleared before each call whose errno is passed on, so that a value left by an earlier call
    // is not reported as the reason.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return errorNumberFromFileError(in.error(), errno);
    QSaveFile out(target);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return errorNumberFromFileError(out.error(), errno);
    while (true) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk can mean the end of the file or a failed read, so the error is tested
        // first; otherwise a failed read would be committed as a complete copy.
        if (in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return errorNumberFromFileError(in.error(), errno);
        }
        if (chunk.isEmpty())
            break;
        errno = 0;
        if (out.write(chunk) != chunk.size()) {
            // The error is fetched before cancelWriting, which could overwrite it.
            const int error = errorNumberFromFileError(out.error(), errno);
            out.cancelWriting();
            return error;
        }
    }
    // Set before the commit, so the file has its permissions from the moment it appears under the
    // target name.
    out.setPermissions(in.permissions());
    errno = 0;
    if (!out.commit())
        return errorNumberFromFileError(out.error(), errno);
    QFile copied(target);
    // The time is set last, since writing would change it. If the copy cannot be opened for this,
    // the copying still counts as done.
    if (copied.open(QIODevice::ReadWrite))
        copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return 0;
}

// The root folder "/" already ends in a slash and is left as it is, which avoids paths beginning
// with "//".
QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QList<Volume> mountedVolumes() {
    QList<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        if (!storage.isValid() || isSystemFileSystem(storage.fileSystemType()) ||
            (root != QLatin1String("/") && isSystemMountPoint(root)))
            continue;
        Volume volume;
        volume.rootPath = root;
        // A volume labelled "Data" at "/mnt/d" is shown as "/mnt/d (Data)"; without a label only
        // the path is shown.
        volume.displayName = storage.name().isEmpty()
                                 ? root
                                 : root + QStringLiteral(" (") + storage.name() + QLatin1Char(')');
        // Volumes that are not ready stay in the list and carry this flag.
        volume.ready = storage.isReady();
        volumes.append(volume);
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}

QString volumeRootOf(const QString& path) {
    return QStorageInfo(path).rootPath();
}

void FilesTab::tell(const QString& message, int style) {
    if (c_.sound)
        c_.prompts.beep();
    c_.prompts.messageBox(message, style);
}

void FilesTab::cantComplete(int error) {
    // Error 0 means there is no system reason to give, and the message stands alone.
    tell(uiText(c_.strings, text::CantComplete) +
             (error ? errorText(error, c_.strings) : QString()),
         style::Information);
}

void FilesTab::setFileTypes(const QString& filterText) {
    descriptions_.clear();
    patterns_.clear();
    const QStringList fields = filterText.split(QLatin1Char('|'));
    // Fields come in pairs: "Text|*.txt|All|*" gives two types with the patterns "*.txt" and "*".
    // A last field without a partner is dropped, which keeps the two lists equally long.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        descriptions_.append(fields.at(i));
        patterns_.append(fields.at(i + 1));
    }
    // The first type is chosen, or -1 when there is none, in which case pattern() falls back to
    // "*". The rows are not listed again here.
    fileType_ = descriptions_.isEmpty() ? -1 : 0;
}

QString FilesTab::pattern() const {
    return fileType_ >= 0 ? patterns_.at(fileType_) : QStringLiteral("*");
}

void FilesTab::chooseFileType(int k) {
    if (k < 0 || k >= patterns_.size())
        return;
    fileType_ = k;
    refresh();
}

namespace {

bool readableFolder(const QString& folder) {
    const QFileInfo info(folder);
    // On a folder the execute permission is the right to reach its entries; with read permission
    // alone the names could be listed but the files not used.
    return !folder.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

bool isInside(const QString& path, const QString& folder) {
    // The slash keeps "/home/ab" from counting as inside "/home/a".
    return path == folder || path.startsWith(withSlash(folder));
}

} // namespace

bool FilesTab::changeVolume(const QString& rootPath) {
    const QString root = cleanAbsolutePath(rootPath);
    // Tested before anything is changed, so a refused volume leaves the tree, the folder and the
    // rows as they were.
    if (!readableFolder(root))
        return false;
    tree_.reset(root, root, true);
    treeChanged.notify();
    folder_ = root;
    refresh();
    return true;
}

bool FilesTab::changeFolder(const QString& folder) {
    const QString clean = cleanAbsolutePath(folder);
    if (!readableFolder(clean))
        return false;
    // The tree is kept while the new folder lies under its root. Otherwise it is rebuilt from the
    // root of the volume that holds the folder.
    if (tree_.isEmpty() || !isInside(clean, tree_.node(0).path)) {
        const QString root = cleanAbsolutePath(volumeRootOf(clean));
        tree_.reset(root, root, true);
        treeChanged.notify();
    }
    folder_ = clean;
    refresh();
    return true;
}

// Gives an empty path for a row outside the list or when no folder is chosen; the file operations
// use that as their test for a valid row.
QString FilesTab::pathAt(int row) const {
    if (row < 0 || row >= rows_.size() || folder_.isEmpty())
        return {};
    return withSlash(folder_) + rows_.at(row).name;
}

void FilesTab::refresh() {
    // Replaces all rows, so a row number or a reference into rows_ from before this call may no
    // longer fit. `changed` is sent even when the list is the same.
    rows_ = folder_.isEmpty() ? QList<FileRow>{}
                              : listFolderFiles(folder_, splitFilePatterns(pattern()));
    changed.notify();
}

// Shared by copyTo and moveTo. Returns true only when the whole operation was done; apart from a
// missing row or target folder, each refusal is reported to the user.
bool FilesTab::copyOrMove(int row, const QString& targetFolder, bool move) {
    const QString source = pathAt(row);
    if (source.isEmpty() || targetFolder.isEmpty())
        return false;
    // The row may be out of date: the file can have gone since the folder was listed.
    if (!QFileInfo(source).isFile()) {
        cantComplete(error::FileNotFound);
        return false;
    }
    const QString target = withSlash(cleanAbsolutePath(targetFolder)) + rows_.at(row).name;
    if (sameFile(source, target)) {
        // Into its own folder (or onto another name of itself): nothing to copy, and replacing
        // the target would destroy the file.
        cantComplete(0);
        return false;
    }
    // A folder with the file's name is in the way; it is refused here so that neither the rename
    // nor the copy has to deal with it.
    if (QFileInfo(target).isDir()) {
        cantComplete(errorNumberFromErrno(EISDIR));
        return false;
    }
    if (move) {
        const QByteArray from = QFile::encodeName(source);
        // Within one file system the rename does the whole move in one step, and replaces an
        // existing target file.
        if (::rename(from.constData(), QFile::encodeName(target).constData()) == 0) {
            refresh();
            return true;
        }
        // EXDEV says that source and target are on different file systems, where rename cannot
        // work; only then does the move go on to copy and remove. Other errors end it with the
        // source still in place.
        if (errno != EXDEV) {
            cantComplete(errorNumberFromErrno(errno));
            return false;
        }
    }
    if (const int error = copyFileSafely(source, target)) {
        cantComplete(error);
        return false;
    }
    if (move) {
        // Across file systems: the complete copy is in place, only then does the file go.
        const int error = removeFile(source);
        refresh();
        // If the source could not be removed, the file now exists in both places and the move is
        // reported as failed.
        if (error) {
            cantComplete(error);
            return false;
        }
    }
    // A plain copy needs no refresh: the target keeps the file's name, and copying into the shown
    // folder was refused above as the same file.
    return true;
}

bool FilesTab::copyTo(int row, const QString& targetFolder) {
    return copyOrMove(row, targetFolder, false);
}

bool FilesTab::moveTo(int row, const QString& targetFolder) {
    return copyOrMove(row, targetFolder, true);
}

bool FilesTab::deleteFile(int row) {
    const QString path = pathAt(row);
    if (path.isEmpty())
        return false;
    // Anything but Yes, closing the question included, leaves the file alone.
    if (c_.prompts.messageBox(uiText(c_.strings, text::DeleteFileQuestion) + rows_.at(row).name +
                                  QLatin1Char('?'),
                              style::Question + style::YesNo) != answer::Yes)
        return false;
    QFile file(path);
    errno = 0;
    const bool trashed = file.moveToTrash();
    // Fetched before refresh(), whose own file calls could change errno.
    const int error = trashed ? 0 : errorNumberFromFileError(file.error(), errno);
    // The rows are read again before any message appears, so the list behind it is current.
    refresh();
    if (!trashed)
        cantComplete(error);
    return trashed;
}

bool FilesTab::rename(int row, const QString& newName) {
    const QString source = pathAt(row);
    if (source.isEmpty())
        return false;
    const QString oldName = rows_.at(row).name;
    bool renamed = false;
    // The name is checked in order: unchanged, slash, control characters, taken. Only the first
    // reason that applies is shown, and the disk is touched only when none does.
    if (newName.isEmpty() || newName == oldName) {
        // Nothing to do: the row shows its name again.
    } else if (newName.contains(QLatin1Char('/'))) {
        tell(QLatin1Char('"') + newName + QLatin1Char('"') + uiText(c_.strings, text::NameSlash),
             style::Exclamation);
    } else if (!fitsOnOneLine(newName)) {
        tell(uiText(c_.strings, text::NameControlChar), style::Exclamation);
    } else {
        const QString target = withSlash(folder_) + newName;
        // Tested separately so that a name in use gets its own message and not a general error.
        if (pathTaken(target)) {
            tell(uiText(c_.strings, text::FileExistsStart) + newName +
                     uiText(c_.strings, text::FileExistsEnd),
                 style::Exclamation);
        } else {
            // QFile::rename never replaces a file, even one made since the test above.
            QFile file(source);
            errno = 0;
            renamed = file.rename(target);
            if (!renamed)
                cantComplete(errorNumberFromFileError(file.error(), errno));
        }
    }
    // Done after a refusal as well, so that a name edited in the row gives way to the one on disk.
    // An unchanged name also ends here and returns false.
    refresh();
    return renamed;
}

} // namespace zentrel
