// The single-instance channel: a per-user local socket through which a second start hands its
// file to the running instance (or asks it to come forward), and which carries DDE commands.
#pragma once

#include "app/instance_message.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace zentrel {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Delivery {
        NoRunningInstance,
        Acknowledged,
        SentUnacknowledged,
        OtherUsersServer, // what answers is another user's: nothing was sent
    };

    explicit InstanceChannel(QString serverName, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // The socket of this user and these settings and data folders (so instances run with
    // other XDG folders, such as tests, never meet), in `folder` (see instance_folder.h).
    static QString serverNameIn(const QString& folder);
    // The same in instanceSocketFolder(); empty when that folder is refused.
    static QString defaultServerName();
    const QString& serverName() const { return serverName_; }

    // Second start: hands path (made absolute here, against this process's current folder)
    // or, when path is empty, an activation request to the running instance. Acknowledged or
    // SentUnacknowledged when an instance took it; the caller then ends without a window.
    Delivery handOver(const QString& path, int timeoutMs = 5000);
    bool tryHandOver(const QString& path, int timeoutMs = 5000);
    bool sendDdeCommand(const QString& command, int timeoutMs = 5000);
    // Sends one message; waits up to timeoutMs for the connection, the write and the answer.
    // Nothing is sent to a server that runs as another user.
    Delivery deliver(const InstanceMessage& message, int timeoutMs = 5000);

    // First instance: starts serving. A socket left behind by a crashed instance is replaced;
    // false when another live instance holds the socket (hand over to it instead).
    bool listen();
    bool isListening() const;

signals:
    void openFromCommandLine(const QString& path);
    void activateRequested();
    void ddeOpen(const QString& path);

private:
    void acceptConnections();
    void dispatch(const InstanceMessage& message);

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

} // namespace zentrel
