// Every text of the interface by id: the messages and dialog texts, the menu captions of the
// command rows and menus, and the toolbar tooltips. The English reference library is this.
#pragma once

#include <QMap>
#include <QString>

namespace zentrel {

QMap<int, QString> interfaceCatalogue();

} // namespace zentrel
