// Another local user listening at a socket path first: a child process binds the path as
// root, gives up root for "nobody" and listens, counting the bytes each connection sends it.
#pragma once

#include "support/test_env.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zentrel::test {

// Two pipes tie the test to the child process: one carries a single byte telling whether bind, the
// switch of user and listen all worked, the other a byte total for each connection that has ended.
// The constructor blocks on the first, so a client can connect once it returns with listening()
// true. bytesReceived() drains the second. The destructor kills and reaps the child, whose accept
// loop is not meant to end by itself.
class SquattedSocket {
public:
    // Needs root; listening() tells whether it worked.
    explicit SquattedSocket(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(results_) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            serve(name, ready[1]);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(results_[1]);
        char ok = 0;
        // A child that ends without reporting gives end of file here, because the parent has
        // closed its own copy of the write end; read then returns 0 and listening_ stays false.
        listening_ = child_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~SquattedSocket() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::close(results_[0]);
    }
    SquattedSocket(const SquattedSocket&) = delete;
    SquattedSocket& operator=(const SquattedSocket&) = delete;

    bool listening() const { return listening_; }
    // The bytes of the connections that ended so far (waits up to `waitMs` for the first).
    long long bytesReceived(int waitMs) {
        long long total = 0;
        pollfd p{results_[0], POLLIN, 0};
        // The first poll may wait, the later ones take just what is already queued: two ended
        // connections of 10 and 5 bytes give 15, and the next call does not count them again.
        while (::poll(&p, 1, waitMs) > 0) {
            long long n = 0;
            if (::read(results_[0], &n, sizeof n) != sizeof n)
                break;
            total += n;
            waitMs = 0;
        }
        return total;
    }

private:
    void serve(const QByteArray& name, int ready) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        // The order matters: bind still runs as root, setgid must precede setuid, which takes away
        // the right to change groups, and listen comes last so that Linux reports the unprivileged
        // user to clients as their peer.
        char ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  ::setgid(OtherGroup) == 0 && ::setuid(OtherUser) == 0 && ::listen(fd, 8) == 0;
        [[maybe_unused]] const auto told = ::write(ready, &ok, 1);
        if (!ok)
            return;
        for (;;) {
            const int connection = ::accept(fd, nullptr, nullptr);
            if (connection < 0)
                return;
            long long received = 0;
            pollfd p{connection, POLLIN, 0};
            char buffer[4096];
            // Three seconds of silence end a connection too, so an idle client cannot hold up the
            // next one for good.
            while (::poll(&p, 1, 3000) > 0) {
                const ssize_t n = ::read(connection, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                received += n;
            }
            ::close(connection);
            [[maybe_unused]] const auto sent = ::write(results_[1], &received, sizeof received);
        }
    }

    pid_t child_ = -1;
    int results_[2] = {-1, -1};
    bool listening_ = false;
};

} // namespace zentrel::test
