// The search dialogs' histories, read at start-up when they are kept across runs and written
// at shutdown.
#pragma once

#include <QStringList>

namespace zentrel {

struct SearchHistories {
    QStringList find;
    QStringList replaceWhat;
    QStringList replaceWith;
    QStringList findInFilesWhat;
    QStringList findInFilesFolder;
};

} // namespace zentrel
