// Encoding and decoding of the messages between a second start and the running instance.
#include "app/instance_message.h"

#include <QtEndian>

namespace zentrel {
namespace {

// Turns instance messages into length-prefixed frames and back. The sender uses
// encodeInstanceMessage; the receiver appends whatever bytes arrive to an InstanceFrameReader,
// takes payloads out with next, and passes them to decodeInstanceMessage. A DDE command travels
// without a prefix and is known by its opening bracket.
const QByteArray activatePayload = QByteArrayLiteral("activate");
const QByteArray openPrefix = QByteArrayLiteral("open:");

} // namespace

QByteArray encodeInstanceFrame(const QByteArray& payload) {
    // Four bytes are reserved for the length: "ok" is sent as 00 00 00 02 and then its two
    // letters.
    QByteArray frame(4, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

QByteArray encodeInstanceMessage(const InstanceMessage& message) {
    switch (message.kind) {
    case InstanceMessage::Kind::Activate:
        return encodeInstanceFrame(activatePayload);
    case InstanceMessage::Kind::Open:
        return encodeInstanceFrame(openPrefix + message.text.toUtf8());
    case InstanceMessage::Kind::DdeExecute:
        return encodeInstanceFrame(message.text.toUtf8());
    }
    return {};
}

std::optional<InstanceMessage> decodeInstanceMessage(const QByteArray& payload) {
    if (payload == activatePayload)
        return InstanceMessage{InstanceMessage::Kind::Activate, {}};
    // A bare "open:" without a path is not accepted and ends as nullopt.
    if (payload.startsWith(openPrefix) && payload.size() > openPrefix.size())
        return InstanceMessage{InstanceMessage::Kind::Open,
                               QString::fromUtf8(payload.mid(openPrefix.size()))};
    if (payload.startsWith('['))
        return InstanceMessage{InstanceMessage::Kind::DdeExecute, QString::fromUtf8(payload)};
    return std::nullopt;
}

void InstanceFrameReader::append(const QByteArray& bytes) {
    buffer_ += bytes;
}

std::optional<QByteArray> InstanceFrameReader::next() {
    if (failed_ || buffer_.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // Checked before waiting for the body, so an oversized length is refused at once. The failure
    // is lasting: later calls return nothing.
    if (length > quint32(MaxInstancePayload)) {
        failed_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    if (buffer_.size() < 4 + qsizetype(length))
        return std::nullopt;
    QByteArray payload = buffer_.mid(4, length);
    // Bytes of a following frame stay in the buffer, so call next until it returns nothing.
    buffer_.remove(0, 4 + qsizetype(length));
    return payload;
}

QString ddeOpenPath(const QString& command) {
    const qsizetype first = command.indexOf('"');
    if (first < 0)
        return {};
    const qsizetype second = command.indexOf('"', first + 1);
    if (second < 0)
        return {};
    // For [open("/a b.txt")] this gives /a b.txt.
    return command.mid(first + 1, second - first - 1);
}

} // namespace zentrel
