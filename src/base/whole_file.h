// Writing a file the program owns (settings, macros, libraries, conversions, word lists) as a
// whole: the complete new content replaces the old file in one rename, or nothing changes.
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrel {

// Returns 0, or the error number of the failure (the old file is then as it was). The file
// gets `permissions` when they are given (QFileDevice::Permissions as an int), else those of
// the file it replaces.
int writeWholeFile(const QString& path, const QByteArray& bytes, int permissions = -1);

} // namespace zentrel
