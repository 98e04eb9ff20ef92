// File states from stat(2).
#include "documents/file_state.h"

#include <QFile>

#include <sys/stat.h>

namespace zentrel {

QDateTime FileState::modified() const {
    // Whole division drops the part below a millisecond: 1999999 ns gives 1 ms. Comparing states
    // uses modifiedNs itself, which loses nothing.
    return QDateTime::fromMSecsSinceEpoch(modifiedNs / 1000000);
}

std::optional<FileState> readFileState(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    FileState state;
    // Widened before multiplying, so the product is worked out in 64 bits whatever the width of
    // tv_sec.
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.size = qint64(info.st_size);
    state.device = quint64(info.st_dev);
    state.inode = quint64(info.st_ino);
    return state;
}

QString fileDateText(const QDateTime& modified) {
    return modified.toString(QStringLiteral("dd.MM.yyyy"));
}

QString fileTimeText(const QDateTime& modified) {
    return modified.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace zentrel
