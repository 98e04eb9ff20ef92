// The active XTras list and the XTras menu built from it.
#include "extensions/xtra_menu.h"

#include <QDir>
#include <QFileInfo>

namespace zentrel {

QStringList readActiveXtras(const QString& stored, const QString& folder) {
    QStringList active;
    for (const QString& name : stored.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (active.size() >= MaxActiveXtras)
            break;
        // Only a plain file name of the folder: a stored "../x.xtr" names nothing there.
        if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") ||
            !QFileInfo(QDir(folder).filePath(name)).isFile())
            continue;
        active.append(name);
    }
    return active;
}

QString storedActiveXtras(const QStringList& names) {
    return names.join(QLatin1Char('/'));
}

QList<XtraInfo> xtrasMenu(const QString& folder, const QStringList& active) {
    QList<XtraInfo> menu;
    for (const QString& name : xtraFileNames(folder)) {
        if (menu.size() >= MaxActiveXtras)
            break;
        if (active.contains(name))
            menu.append(readXtraInfo(QDir(folder).filePath(name)));
    }
    return menu;
}

} // namespace zentrel
