// The messages a second start hands to the running instance, and their framing on the socket.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zentrel {

struct InstanceMessage {
    enum class Kind { Activate, Open, DdeExecute };
    Kind kind = Kind::Activate;
    QString text; // Open: the absolute path; DdeExecute: the command, as "[open("path")]"

    bool operator==(const InstanceMessage&) const = default;
};

// A frame is a 4-byte big-endian payload length followed by the payload (UTF-8 text).
inline constexpr qsizetype MaxInstancePayload = 64 * 1024;
// The running instance answers every message with this payload.
inline const QByteArray InstanceAcknowledgement = QByteArrayLiteral("ok");

QByteArray encodeInstanceFrame(const QByteArray& payload);
QByteArray encodeInstanceMessage(const InstanceMessage& message);
std::optional<InstanceMessage> decodeInstanceMessage(const QByteArray& payload);

// Collects the bytes of one connection and cuts them into payloads.
class InstanceFrameReader {
public:
    void append(const QByteArray& bytes);
    // The next complete payload, if one has arrived.
    std::optional<QByteArray> next();
    // A frame announced more than MaxInstancePayload bytes; the connection should be dropped.
    bool failed() const { return failed_; }

private:
    QByteArray buffer_;
    bool failed_ = false;
};

// The path of a DDE open command: the text between its first and second double quote,
// or empty when the command has no quoted text.
QString ddeOpenPath(const QString& command);

} // namespace zentrel
