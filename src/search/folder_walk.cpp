// The folder walk of Find in Files, on the system's directory calls: one open and one listing
// per folder, a stat only for links and entries whose kind the listing does not give.
#include "search/folder_walk.h"

#include "base/error_text.h"
#include "resources/file_patterns.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace zentrel {
namespace {

struct Listed {
    QString name;
    QByteArray native;
    WalkedEntry::Kind kind = WalkedEntry::Kind::File;
    int error = 0;
};

bool byFoldedName(const Listed& a, const Listed& b) {
    const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.name < b.name;
}

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// A folder being walked: its listing, files and subfolders apart. The stat of a folder itself
// (for the loop check) is taken on its open descriptor.
struct FolderListing {
    int error = 0;
    std::pair<dev_t, ino_t> identity{};
    std::vector<Listed> files;
    std::vector<Listed> folders;
};

class DirectoryHandle {
public:
    explicit DirectoryHandle(const QByteArray& native)
        : fd_(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~DirectoryHandle() {
        if (dir_)
            ::closedir(dir_); // closes fd_ too
        else if (fd_ >= 0)
            ::close(fd_);
    }
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    int fd() const { return fd_; }
    DIR* dir() {
        if (!dir_ && fd_ >= 0)
            dir_ = ::fdopendir(fd_);
        return dir_;
    }

private:
    int fd_;
    DIR* dir_ = nullptr;
};

// What a listed name is, from the listing's own type where it gives one.
void classify(int folderFd, const dirent& e, Listed& entry, bool& isFolder) {
    isFolder = false;
    if (e.d_type == DT_REG) {
        entry.kind = WalkedEntry::Kind::File;
        return;
    }
    if (e.d_type == DT_DIR) {
        isFolder = true;
        return;
    }
    if (e.d_type == DT_LNK || e.d_type == DT_UNKNOWN) {
        struct stat st {};
        if (::fstatat(folderFd, e.d_name, &st, 0) != 0) {
            entry.kind = WalkedEntry::Kind::OtherFile; // a broken link
            entry.error = errorNumberFromErrno(errno);
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            isFolder = true;
            return;
        }
        if (S_ISREG(st.st_mode)) {
            entry.kind = WalkedEntry::Kind::File;
            return;
        }
    }
    entry.kind = WalkedEntry::Kind::OtherFile;
    entry.error = error::NotARegularFile;
}

FolderListing listFolder(const QByteArray& native, const WalkOptions& options,
                         const std::atomic<bool>& stop) {
    FolderListing listing;
    DirectoryHandle handle(native);
    struct stat st {};
    if (handle.fd() < 0 || ::fstat(handle.fd(), &st) != 0) {
        listing.error = errorNumberFromErrno(errno);
        return listing;
    }
    listing.identity = {st.st_dev, st.st_ino};
    DIR* dir = handle.dir();
    if (!dir) {
        listing.error = errorNumberFromErrno(errno);
        return listing;
    }
    int count = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0)
                listing.error = errorNumberFromErrno(errno);
            break;
        }
        if (e->d_name[0] == '.') // ".", ".." and hidden names
            continue;
        if ((++count & 1023) == 0 && stop.load(std::memory_order_relaxed))
            break;
        Listed entry;
        entry.native = QByteArray(e->d_name);
        entry.name = QFile::decodeName(entry.native);
        bool isFolder = false;
        classify(handle.fd(), *e, entry, isFolder);
        if (isFolder) {
            if (options.subfolders)
                listing.folders.push_back(std::move(entry));
        } else if (matchesFilePatterns(entry.name, options.patterns)) {
            listing.files.push_back(std::move(entry));
        }
    }
    std::sort(listing.files.begin(), listing.files.end(), byFoldedName);
    std::sort(listing.folders.begin(), listing.folders.end(), byFoldedName);
    return listing;
}

} // namespace

bool walkFolders(const QString& start, const WalkOptions& options, const std::atomic<bool>& stop,
                 const std::function<void(WalkedEntry&&)>& take) {
    struct Pending {
        QString path;
        QByteArray native;
    };
    // Folders still to walk, the next on top: a folder's subfolders go on in reverse order,
    // so the first of them, and everything below it, comes before the second.
    std::vector<Pending> pending{{start, QFile::encodeName(start)}};
    std::set<std::pair<dev_t, ino_t>> visited;
    while (!pending.empty()) {
        if (stop.load(std::memory_order_relaxed))
            return false;
        Pending folder = std::move(pending.back());
        pending.pop_back();
        FolderListing listing = listFolder(folder.native, options, stop);
        if (listing.error == 0 && !visited.insert(listing.identity).second)
            continue; // been here: through a link, or a link's loop back up
        if (listing.error != 0 && listing.files.empty() && listing.folders.empty()) {
            take({WalkedEntry::Kind::FolderNotRead, folder.path, folder.native, listing.error});
            continue;
        }
        for (Listed& file : listing.files) {
            take({file.kind, joined(folder.path, file.name), joined(folder.native, file.native),
                  file.error});
        }
        // A listing that broke off part-way is named after what it gave.
        if (listing.error != 0)
            take({WalkedEntry::Kind::FolderNotRead, folder.path, folder.native, listing.error});
        for (auto it = listing.folders.rbegin(); it != listing.folders.rend(); ++it)
            pending.push_back({joined(folder.path, it->name), joined(folder.native, it->native)});
    }
    return !stop.load(std::memory_order_relaxed);
}

} // namespace zentrel
