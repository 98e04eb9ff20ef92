// Per-test isolation: each test case runs with its own config and data folders.
#pragma once

#include <QString>

namespace zentrel::test {

// The temporary folder of the running test case (removed when the case ends).
QString caseDir();
// $XDG_CONFIG_HOME and $XDG_DATA_HOME of the running case, both inside caseDir().
QString configHome();
QString dataHome();
// Writes bytes to caseDir()/name (creating folders) and returns the full path.
QString writeCaseFile(const QString& name, const QByteArray& bytes);
QByteArray readFileBytes(const QString& path);

} // namespace zentrel::test
