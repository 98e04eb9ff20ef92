// Per-test isolation: a gtest listener gives each case fresh XDG folders.
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zentrel::test {
namespace {

// Owns the folder of the running test case, and every path helper here derives from it. The
// listener replaces it when a case starts, points the XDG variables at its subfolders and deletes
// it when the case ends. Between cases it is null, so caseDir() is empty and the derived paths no
// longer lie in a temporary folder. The two run functions fork instead, so that a dropped user or
// a file size limit ends with the child.
std::unique_ptr<QTemporaryDir> currentDir;

class IsolatedEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        currentDir = std::make_unique<QTemporaryDir>();
        QDir(currentDir->path()).mkpath("config");
        QDir(currentDir->path()).mkpath("data");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { currentDir.reset(); }
};

} // namespace

QString caseDir() {
    return currentDir ? currentDir->path() : QString();
}
QString configHome() {
    return caseDir() + "/config";
}
QString dataHome() {
    return caseDir() + "/data";
}

QString writeCaseFile(const QString& name, const QByteArray& bytes) {
    const QString path = caseDir() + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short or failed write marks the running test as failed but does not stop it; the path is
    // returned either way.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write test file " << path.toStdString();
    return path;
}

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void openCaseDirToOthers() {
    // Adds to the bits already set, since QTemporaryDir creates its folder for the owner alone;
    // folders and files inside keep their own permissions.
    QFile::setPermissions(caseDir(), QFile::permissions(caseDir()) | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
}

int runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
              const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        // The user goes last: once setuid has given up root, setgroups and setgid would be
        // refused.
        const bool dropped = ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
                             ::setuid(uid) == 0;
        ::_exit(!dropped ? 2 : body() ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal has no exit status and counts as 2. Expectations that fail inside
    // body stay in the child's memory, so its return value is what reaches the test.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 2;
    return WEXITSTATUS(status);
}

int runWithFileSizeLimit(long bytes, const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of ending us
        // Soft and hard limit are the same, so an unprivileged body cannot raise it again.
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        ::_exit(::setrlimit(RLIMIT_FSIZE, &limit) != 0 ? 2 : body() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 2;
    return WEXITSTATUS(status);
}

void installIsolatedEnvironment() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new IsolatedEnvironment);
}

} // namespace zentrel::test
