// The local-socket server of the first instance and the client side of a second start.
#include "app/ui/instance_channel.h"

#include "app/instance_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <functional>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace zentrel {
namespace {

// Reads the frames of one accepted connection and answers each; lives as long as the socket.
void serveConnection(QLocalSocket* socket, const std::function<void(InstanceMessage)>& handle) {
    auto reader = std::make_shared<InstanceFrameReader>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, reader, handle] {
        reader->append(socket->readAll());
        while (const std::optional<QByteArray> payload = reader->next()) {
            const std::optional<InstanceMessage> message = decodeInstanceMessage(*payload);
            if (!message) {
                socket->abort();
                return;
            }
            // Answer first, so the second start can end while the file is being opened.
            socket->write(encodeInstanceFrame(InstanceAcknowledgement));
            socket->flush();
            handle(*message);
        }
        if (reader->failed())
            socket->abort();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

// Whether something answers at name: a live instance rather than a stale socket file.
bool someoneListens(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

// The user the server ran as when it began to listen, as the system vouches for it.
bool servedByThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) ==
               0 &&
           size == sizeof peer && peer.uid == ::getuid();
}

} // namespace

InstanceChannel::InstanceChannel(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::serverNameIn(const QString& folder) {
    const QString folders =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '\n' +
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QByteArray digest =
        QCryptographicHash::hash(folders.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1/zentrel-editor-%2-%3")
        .arg(folder)
        .arg(uint(getuid()))
        .arg(QString::fromLatin1(digest));
}

QString InstanceChannel::defaultServerName() {
    const InstanceFolder folder = instanceSocketFolder();
    return folder.path.isEmpty() ? QString() : serverNameIn(folder.path);
}

InstanceChannel::Delivery InstanceChannel::handOver(const QString& path, int timeoutMs) {
    InstanceMessage message;
    if (!path.isEmpty())
        message = {InstanceMessage::Kind::Open,
                   QDir::cleanPath(QFileInfo(path).absoluteFilePath())};
    return deliver(message, timeoutMs);
}

bool InstanceChannel::tryHandOver(const QString& path, int timeoutMs) {
    const Delivery delivery = handOver(path, timeoutMs);
    return delivery == Delivery::Acknowledged || delivery == Delivery::SentUnacknowledged;
}

bool InstanceChannel::sendDdeCommand(const QString& command, int timeoutMs) {
    const Delivery delivery = deliver({InstanceMessage::Kind::DdeExecute, command}, timeoutMs);
    return delivery == Delivery::Acknowledged || delivery == Delivery::SentUnacknowledged;
}

InstanceChannel::Delivery InstanceChannel::deliver(const InstanceMessage& message, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs))
        return Delivery::NoRunningInstance;
    if (!servedByThisUser(socket))
        return Delivery::OtherUsersServer;
    socket.write(encodeInstanceMessage(message));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return Delivery::NoRunningInstance;
    }
    // The message is in the running instance's socket now; it will be read even when the
    // answer is late (the instance is busy), so it must not be opened here a second time.
    InstanceFrameReader reader;
    while (socket.waitForReadyRead(timeoutMs)) {
        reader.append(socket.readAll());
        if (const std::optional<QByteArray> answer = reader.next())
            return *answer == InstanceAcknowledgement ? Delivery::Acknowledged
                                                      : Delivery::SentUnacknowledged;
    }
    return Delivery::SentUnacknowledged;
}

bool InstanceChannel::listen() {
    if (isListening())
        return true;
    // Qt binds the owner-only socket beside its name and renames it into place, which would
    // silently replace a live instance's socket: look first whether one answers there.
    if (QFileInfo::exists(serverName_)) {
        if (someoneListens(serverName_))
            return false;
        // Left behind by an instance that ended without closing it.
        QLocalServer::removeServer(serverName_);
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName_)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    return true;
}

bool InstanceChannel::isListening() const {
    return server_ && server_->isListening();
}

void InstanceChannel::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        serveConnection(socket, [this](const InstanceMessage& message) {
            // Queued, so a handler that opens a dialog does not run inside the socket's slot.
            QMetaObject::invokeMethod(
                this, [this, message] { dispatch(message); }, Qt::QueuedConnection);
        });
    }
}

void InstanceChannel::dispatch(const InstanceMessage& message) {
    switch (message.kind) {
    case InstanceMessage::Kind::Activate:
        emit activateRequested();
        break;
    case InstanceMessage::Kind::Open:
        emit openFromCommandLine(message.text);
        break;
    case InstanceMessage::Kind::DdeExecute: {
        const QString path = ddeOpenPath(message.text);
        if (!path.isEmpty())
            emit ddeOpen(path);
        break;
    }
    }
}

} // namespace zentrel
