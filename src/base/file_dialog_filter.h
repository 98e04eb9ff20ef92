// Conversion of the program's file filters ("desc|pattern|desc|pattern") to Qt's syntax.
#pragma once

#include <QStringList>

namespace zentrel {

// One Qt name filter per description/pattern pair: "Text files (*.txt *.asc)". Patterns
// separated by ";" become space-separated, and "*.*" (every file) becomes "*", since a
// Linux file name need not have a dot. A pattern list at the end of a description, as in
// "All files (*.*)", is replaced by the converted list rather than shown twice.
QStringList qtNameFilters(const QString& filter);

// The filter list of a store that holds none: the file dialogs' own default.
inline QStringList defaultFileFilters() {
    return {QStringLiteral("Ascii Text (*.txt)|*.txt"), QStringLiteral("All Files|*.*")};
}

} // namespace zentrel
