// Per-test isolation: each test case runs with its own config and data folders.
#pragma once

#include <QString>

#include <sys/types.h>

#include <functional>
#include <vector>

namespace zentrel::test {

// The temporary folder of the running test case (removed when the case ends).
QString caseDir();
// $XDG_CONFIG_HOME and $XDG_DATA_HOME of the running case, both inside caseDir().
QString configHome();
QString dataHome();
// Writes bytes to caseDir()/name (creating folders) and returns the full path.
QString writeCaseFile(const QString& name, const QByteArray& bytes);
QByteArray readFileBytes(const QString& path);

// The unprivileged user ("nobody") a test run by root becomes to see what other users see.
inline constexpr uid_t OtherUser = 65534;
inline constexpr gid_t OtherGroup = 65534;
// Lets every user pass through the case folder, to reach what a test prepared for them.
void openCaseDirToOthers();
// Runs `body` in a forked child that has given up root for `uid`, `gid` and the extra
// `groups`. Returns 0 when body returned true, 1 when it returned false, 2 when the switch
// failed. Only for tests without widgets (the child shares nothing but memory and files).
int runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
              const std::function<bool()>& body);

// Runs `body` in a forked child whose files may not grow past `bytes` (writes beyond stop
// short, as on a full disk). Returns 0 when body returned true, 1 when false, 2 on failure.
int runWithFileSizeLimit(long bytes, const std::function<bool()>& body);

} // namespace zentrel::test
