// What the program keeps of a document's file to tell whether another program changed it:
// its modification time to the nanosecond, its size and its identity (device and inode, so a
// file replaced by another under the same name is noticed even with the old time and size).
// The document record holds the state at the last load or save; the change check asks a
// FileStateSource for the state now (the disk in the program, a fake in tests).
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zentrel {

struct FileState {
    qint64 modifiedNs = 0; // since the epoch, UTC
    qint64 size = -1;      // -1: no state (the file was never read or could not be)
    quint64 device = 0;
    quint64 inode = 0;

    bool known() const { return size >= 0; }
    QDateTime modified() const; // local time, to the millisecond
    friend bool operator==(const FileState&, const FileState&) = default;
};

// The state of the file at `path` (symbolic links followed); nullopt when it cannot be read.
std::optional<FileState> readFileState(const QString& path);

// The record's texts of a modification time: "dd.mm.yyyy" and "hh:mm:ss".
QString fileDateText(const QDateTime& modified);
QString fileTimeText(const QDateTime& modified);

class FileStateSource {
public:
    virtual ~FileStateSource() = default;
    // The file's state now; nullopt when it can no longer be read (deleted, unmounted).
    virtual std::optional<FileState> state(const QString& path) const = 0;
};

// The files on disk.
class DiskFileStates final : public FileStateSource {
public:
    std::optional<FileState> state(const QString& path) const override {
        return readFileState(path);
    }
};

} // namespace zentrel
