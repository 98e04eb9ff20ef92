// The active XTras and the XTras menu they give: the stored list "a.xtr/b.xtr" read at
// start-up (names whose file is gone are skipped, ten at most) and written by the XTra
// Manager's Ok; the submenus, one per active XTra in alphabetical file order, ten at most.
//   QStringList active = readActiveXtras(settings.get(keys::XtrasEnabled), folder);
//   QString stored = storedActiveXtras(active);                      // "a.xtr/b.xtr"
//   QList<XtraInfo> menu = xtrasMenu(folder, active);              // one per submenu
#pragma once

#include "extensions/xtra_info.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zentrel {

inline constexpr int MaxActiveXtras = 10;

// The stored names in order, each whose file is in the folder, ten at most.
QStringList readActiveXtras(const QString& stored, const QString& folder);
// The names joined by "/", no "/" at the end.
QString storedActiveXtras(const QStringList& names);

// For each "*.xtr" of the folder in alphabetical order whose name is active (exact
// comparison): its strings; the first ten only.
QList<XtraInfo> xtrasMenu(const QString& folder, const QStringList& active);

} // namespace zentrel
