// Reading a file's owner, mode and extended attributes, and giving them to another file.
#include "documents/file_metadata.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace zentrel {
namespace {

constexpr mode_t ModeBits = 07777;

// The names of a list as given by listxattr: NUL-terminated, one after the other.
QList<QByteArray> splitNames(const std::vector<char>& list, ssize_t size) {
    QList<QByteArray> names;
    for (ssize_t start = 0; start < size;) {
        const QByteArray name(list.data() + start);
        if (!name.isEmpty())
            names.append(name);
        start += name.size() + 1;
    }
    return names;
}

// Reads a list or value whose size may change between asking and reading: asked again then.
template <typename Read> std::optional<std::vector<char>> readSized(Read read, ssize_t* size) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t wanted = read(nullptr, 0);
        if (wanted < 0)
            return std::nullopt;
        std::vector<char> buffer(size_t(wanted) + 1);
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            *size = got;
            return buffer;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QList<QByteArray>> attributeNames(int fd) {
    ssize_t size = 0;
    const auto list =
        readSized([fd](char* out, size_t n) { return ::flistxattr(fd, out, n); }, &size);
    if (!list)
        return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
    return splitNames(*list, size);
}

} // namespace

std::optional<FileMetadata> readFileMetadata(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return std::nullopt;
    FileMetadata metadata;
    metadata.owner = st.st_uid;
    metadata.group = st.st_gid;
    metadata.mode = st.st_mode & ModeBits;
    metadata.links = st.st_nlink;
    ssize_t size = 0;
    const auto list = readSized(
        [&](char* out, size_t n) { return ::listxattr(name.constData(), out, n); }, &size);
    if (!list) {
        if (errno == ENOTSUP)
            return metadata;
        return std::nullopt;
    }
    for (const QByteArray& attribute : splitNames(*list, size)) {
        ssize_t valueSize = 0;
        const auto value = readSized(
            [&](char* out, size_t n) {
                return ::getxattr(name.constData(), attribute.constData(), out, n);
            },
            &valueSize);
        if (!value) {
            if (errno == ENODATA) // removed meanwhile
                continue;
            return std::nullopt;
        }
        metadata.attributes.append({attribute, QByteArray(value->data(), valueSize)});
    }
    return metadata;
}

bool applyFileMetadata(int fd, const FileMetadata& metadata) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    // Owner first: changing it clears the setuid and setgid bits and file capabilities.
    if ((st.st_uid != metadata.owner || st.st_gid != metadata.group) &&
        ::fchown(fd, metadata.owner, metadata.group) != 0)
        return false;
    const std::optional<QList<QByteArray>> present = attributeNames(fd);
    if (!present)
        return false;
    for (const QByteArray& name : *present) {
        const bool kept = std::any_of(metadata.attributes.cbegin(), metadata.attributes.cend(),
                                      [&](const auto& a) { return a.first == name; });
        // Such as the access list a new file inherits from its folder's default one.
        if (!kept && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    for (const auto& [name, value] : metadata.attributes) {
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    // Last: the access list set above also sets the permission bits, and the owner change
    // cleared the setuid and setgid ones.
    if (::fchmod(fd, metadata.mode) != 0 || ::fstat(fd, &st) != 0)
        return false;
    if (st.st_uid != metadata.owner || st.st_gid != metadata.group ||
        (st.st_mode & ModeBits) != metadata.mode) {
        errno = EPERM; // the system quietly dropped a bit this user may not set
        return false;
    }
    return true;
}

} // namespace zentrel
