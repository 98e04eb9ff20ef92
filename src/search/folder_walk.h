// The folder walk of Find in Files: a folder's files that match the patterns, in name order,
// then its subfolders' contents one after another (names compared without regard to case).
//
//   walkFolders(start, {.patterns = splitFilePatterns("*.txt"), .subfolders = true}, stop,
//               [&](WalkedEntry&& entry) { ... });
//
// Names beginning with "." (hidden on Linux) are left out, as the file lists do. A symbolic
// link to a folder is followed, but never into a folder the walk has been in already, so a
// link back up ends no loop. A folder that cannot be listed and a matching name that is no
// regular file (a broken link, a device, a pipe) are reported in their place, not skipped.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace zentrel {

struct WalkedEntry {
    enum class Kind {
        File,          // a regular file (or a link to one) whose name matches
        OtherFile,     // a matching name that is no regular file: `error` says what it is
        FolderNotRead, // a folder that could not be listed: `error` says why
    };
    Kind kind = Kind::File;
    QString path;      // shown: the folder, "/", the name
    QByteArray native; // the same for the system's calls
    int error = 0;     // error number (base/error_text.h)
};

struct WalkOptions {
    QStringList patterns; // resources/file_patterns.h; none matches nothing
    bool subfolders = false;
};

// Walks from `start` (an absolute folder) and hands each entry to `take` in order. Stops
// before the next folder once `stop` is set, and within a long folder listing too. False
// when it stopped.
bool walkFolders(const QString& start, const WalkOptions& options, const std::atomic<bool>& stop,
                 const std::function<void(WalkedEntry&&)>& take);

} // namespace zentrel
