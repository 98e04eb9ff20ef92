// Per-test isolation: a gtest listener gives each case fresh XDG folders.
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace zentrel::test {
namespace {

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

void installIsolatedEnvironment() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new IsolatedEnvironment);
}

} // namespace zentrel::test
