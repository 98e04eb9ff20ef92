// Finding, making and checking the single-instance socket's private folder.
#include "app/instance_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrel {

InstanceFolder privateFolder(const QString& path, bool create) {
    const QByteArray name = QFile::encodeName(path);
    if (create && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {QString(), path};
    // lstat: a symbolic link is refused, whoever owns what it points to.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {QString(), path};
    return {path, QString()};
}

InstanceFolder instanceSocketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return privateFolder(runtime, false);
    return privateFolder(
        QDir::tempPath() + QStringLiteral("/zentrel-editor-") + QString::number(::getuid()), true);
}

} // namespace zentrel
