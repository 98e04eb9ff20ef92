// The program folder and this instance's work files.
#include "base/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zentrel {

// Locates the per-user folder and the shipped data, fills the first from the second, and tracks
// temporary files. ensureProgramFolder takes both paths as arguments; WorkFiles needs its folder
// to exist already, and remembers each path it creates for removeAll.
QString programFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zentrel-editor");
}

QString shippedDataFolder() {
    // applicationDirPath() needs an application object; without one, the compiled-in path is used.
    if (QCoreApplication::instance()) {
        const QString besideExe = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
        if (QFileInfo(besideExe).isDir())
            return besideExe;
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zentrel-editor");
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(ZENTREL_SOURCE_DATA_DIR);
}

bool ensureProgramFolder(const QString& folder, const QString& shippedData) {
    QDir dir;
    if (!dir.mkpath(folder))
        return false;
    // Applied on every call, so an existing folder is narrowed to owner-only access too.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const char* sub : {"system", "spell", "xtra"})
        dir.mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
    if (shippedData.isEmpty() || !QFileInfo(shippedData).isDir())
        return true;
    QDirIterator it(shippedData, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The subfolder is kept: "system/a.txt" under shippedData lands at "system/a.txt" under
        // folder.
        const QString target =
            folder + QLatin1Char('/') + QDir(shippedData).relativeFilePath(source);
        // An existing file stays even if the shipped one differs; a deleted one returns on the
        // next call.
        if (QFileInfo::exists(target))
            continue;
        // QFile::copy does not create missing parent folders.
        dir.mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
    return true;
}

QString WorkFiles::create(const QString& purpose) {
    QTemporaryFile file(folder_ + QStringLiteral("/~") + purpose + QStringLiteral("-XXXXXX.tmp"));
    // Otherwise the file would vanish when this local object is destroyed on return.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    paths_.append(file.fileName());
    return file.fileName();
}

void WorkFiles::removeAll() {
    for (const QString& path : paths_)
        QFile::remove(path);
    // Paths are forgotten even where removal failed, so a second call does not retry them.
    paths_.clear();
}

} // namespace zentrel
