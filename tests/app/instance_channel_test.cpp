// The single-instance channel over real local sockets: two channels in one process.
#include "app/ui/instance_channel.h"
#include "support/squatted_socket.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zentrel;
using Delivery = InstanceChannel::Delivery;

namespace {

// A second start runs in its own thread, since it blocks while the first one must serve.
std::future<Delivery> secondStart(const QString& serverName, InstanceMessage message) {
    // The name and message are captured by value, because the thread may run after this function
    // has returned. The channel is built inside the thread that uses it.
    return std::async(std::launch::async, [serverName, message] {
        InstanceChannel channel(serverName);
        return channel.deliver(message);
    });
}

// Waits for a second start while keeping the first channel alive. That channel lives in the
// calling thread and answers only when events are processed there, so a plain get() would block
// the very side that must reply.
template <typename T> T waitServing(std::future<T>& result) {
    QDeadlineTimer deadline(10000);
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
           !deadline.hasExpired())
        QCoreApplication::processEvents();
    // After the ten seconds the loop gives up serving, but get() still waits for the thread to
    // end, so the sender's own time limit has to finish it.
    return result.get();
}

// The sender's acknowledgement doesn't prove that the receiver's signals have been emitted, so
// tests call this before they count them.
void runEventsBriefly() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

class InstanceChannelTest : public ::testing::Test {
protected:
    // The environment is set before the server name is asked for, so the name belongs to this
    // case. The first channel is only built here; a test that needs a running instance calls
    // listen() itself.
    void SetUp() override {
        // A private runtime folder per case, as the desktop session provides one.
        const QString runtime = test::caseDir() + "/run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        name = InstanceChannel::defaultServerName();
        first = std::make_unique<InstanceChannel>(name);
    }
    QString name;
    std::unique_ptr<InstanceChannel> first;
};

// The first channel exists but never listens, so there is nobody to take the path and the caller
// has to start normally.
TEST_F(InstanceChannelTest, NoInstanceRunningMeansNoHandOver) {
    InstanceChannel second(name);
    EXPECT_FALSE(second.tryHandOver("/tmp/a.txt", 500));
}

TEST_F(InstanceChannelTest, ThreeSimultaneousStartsAllGetThrough) {
    ASSERT_TRUE(first->listen());
    // The spy is attached before the starts are launched; a signal emitted earlier would be
    // missed.
    QSignalSpy opened(first.get(), &InstanceChannel::openFromCommandLine);
    std::future<Delivery> starts[] = {
        secondStart(name, {InstanceMessage::Kind::Open, "/data/one.txt"}),
        secondStart(name, {InstanceMessage::Kind::Open, "/data/two.txt"}),
        secondStart(name, {InstanceMessage::Kind::Open, "/data/three.txt"}),
    };
    for (auto& start : starts)
        EXPECT_EQ(waitServing(start), Delivery::Acknowledged);
    runEventsBriefly();
    QStringList paths;
    for (const QList<QVariant>& call : opened)
        paths.append(call.at(0).toString());
    // The three threads may arrive in any order, so the paths are sorted before they are compared.
    paths.sort();
    EXPECT_EQ(paths, QStringList({"/data/one.txt", "/data/three.txt", "/data/two.txt"}));
}

TEST_F(InstanceChannelTest, RelativePathIsMadeAbsoluteBySender) {
    ASSERT_TRUE(first->listen());
    QSignalSpy opened(first.get(), &InstanceChannel::openFromCommandLine);
    const QString startFolder = QDir::currentPath();
    // The current folder belongs to the whole process, and the sender reads it in its own thread.
    // It is therefore changed before the launch and put back only once the result is in.
    QDir::setCurrent(test::caseDir());
    std::future<bool> start = std::async(std::launch::async, [this] {
        InstanceChannel second(name);
        return second.tryHandOver("sub/../notes.txt");
    });
    const bool handedOver = waitServing(start);
    QDir::setCurrent(startFolder);
    EXPECT_TRUE(handedOver);
    runEventsBriefly();
    ASSERT_EQ(opened.count(), 1);
    // "sub/../notes.txt" is cleaned as well as made absolute, which leaves notes.txt directly in
    // the case folder.
    EXPECT_EQ(opened.at(0).at(0).toString(), QDir(test::caseDir()).filePath("notes.txt"));
}

// A default message carries no path. It must bring the running instance forward once and not emit
// an open signal with an empty path.
TEST_F(InstanceChannelTest, StartWithoutPathOnlyActivates) {
    ASSERT_TRUE(first->listen());
    QSignalSpy activated(first.get(), &InstanceChannel::activateRequested);
    QSignalSpy opened(first.get(), &InstanceChannel::openFromCommandLine);
    std::future<Delivery> start = secondStart(name, {});
    EXPECT_EQ(waitServing(start), Delivery::Acknowledged);
    runEventsBriefly();
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(opened.count(), 0);
}

// The brackets, the open call and the quotes are stripped, while the blank inside the path stays.
TEST_F(InstanceChannelTest, DdeOpenCommandGivesTheQuotedPath) {
    ASSERT_TRUE(first->listen());
    QSignalSpy dde(first.get(), &InstanceChannel::ddeOpen);
    std::future<Delivery> start =
        secondStart(name, {InstanceMessage::Kind::DdeExecute, R"([open("/tmp/a b.txt")])"});
    EXPECT_EQ(waitServing(start), Delivery::Acknowledged);
    runEventsBriefly();
    ASSERT_EQ(dde.count(), 1);
    EXPECT_EQ(dde.at(0).at(0).toString(), "/tmp/a b.txt");
}

TEST_F(InstanceChannelTest, SecondListenerIsRefusedWhileFirstLives) {
    ASSERT_TRUE(first->listen());
    InstanceChannel other(name);
    EXPECT_FALSE(other.listen()) << "a live instance's socket must not be taken over";
    EXPECT_TRUE(first->isListening());
}

TEST_F(InstanceChannelTest, StaleSocketOfACrashedInstanceDoesNotBlockStart) {
    // A bound socket file that nobody listens on any more, as a crash leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    // Strictly less leaves room for the final zero byte, which the zeroed address already holds.
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    // Closing the descriptor doesn't remove the file that bind() made, and a later bind() to the
    // same path would fail on it.
    ASSERT_TRUE(QFile::exists(name));

    InstanceChannel second(name);
    EXPECT_FALSE(second.tryHandOver("/tmp/a.txt", 500));
    // The failed hand-over shows that nobody serves the socket, and listen() must then replace the
    // leftover file.
    ASSERT_TRUE(second.listen());
    QSignalSpy opened(&second, &InstanceChannel::openFromCommandLine);
    // A real delivery proves that the new socket is reachable, not merely that listen() returned
    // true.
    std::future<Delivery> third = secondStart(name, {InstanceMessage::Kind::Open, "/tmp/b.txt"});
    EXPECT_EQ(waitServing(third), Delivery::Acknowledged);
    runEventsBriefly();
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(InstanceChannelTest, SocketIsOwnerOnly) {
    ASSERT_TRUE(first->listen());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    // The mask 077 keeps the group and other bits: mode 0700 gives 0 and passes, 0660 gives 060
    // and fails.
    EXPECT_EQ(info.st_mode & 077, 0u) << "mode " << std::oct << (info.st_mode & 0777);
}

// The runtime folder stays the same, so the data folder alone must make the names differ.
TEST_F(InstanceChannelTest, OtherDataFolderMeansAnotherChannel) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(test::caseDir() + "/other-data"));
    const QString otherName = InstanceChannel::defaultServerName();
    // Put back before the check, so that later tests in this process don't inherit the other
    // folder.
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_NE(otherName, name);
}

// Another user listening at the socket first is never handed anything: the second start sees
// who serves there before it sends.
TEST_F(InstanceChannelTest, SocketTakenByAnotherUserIsHandedNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another local user needs root";
    test::SquattedSocket squatter(name);
    ASSERT_TRUE(squatter.listening());
    InstanceChannel second(name);
    // handOver() tells this case apart from a plain failure, whereas tryHandOver() reduces it to
    // false.
    EXPECT_EQ(second.handOver("/home/me/secret.txt", 500), Delivery::OtherUsersServer);
    EXPECT_FALSE(second.tryHandOver("/home/me/secret.txt", 500));
    EXPECT_FALSE(second.sendDdeCommand("[open(\"/home/me/secret.txt\")]", 500));
    // Read after all three ways of sending have been tried, so a zero count covers each of them.
    EXPECT_EQ(squatter.bytesReceived(5000), 0);
    EXPECT_FALSE(second.listen()) << "its socket is not taken over either";
}

} // namespace
