// What a saved file keeps of the file it replaces: owner, group, mode (with the setuid,
// setgid and sticky bits) and extended attributes (ACLs among them).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

#include <optional>
#include <utility>

namespace zentrel {

struct FileMetadata {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // permission bits with setuid, setgid and sticky
    nlink_t links = 1;
    QList<std::pair<QByteArray, QByteArray>> attributes; // name, value
};

// The metadata of the file at `path` (symbolic links followed); nullopt when it cannot be
// read, with errno set. Attributes the caller may not see are not listed.
std::optional<FileMetadata> readFileMetadata(const QString& path);

// Gives the open file `fd` exactly that metadata: its owner and group, the same extended
// attributes and no others, then the mode. False, with errno set, when any of it cannot be
// given (not permitted, not supported) or did not take as asked.
bool applyFileMetadata(int fd, const FileMetadata& metadata);

} // namespace zentrel
