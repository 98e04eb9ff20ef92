// Fuzzes what a second start sends the running instance: bytes cut into reads where the input
// says are taken apart into frames, each frame's payload is a message or refused, a frame
// announcing too much fails the connection, and a message sent again reads the same.
#include "app/instance_message.h"
#include "fuzz_check.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qsizetype read = 1 + fuzz::takeByte(data, size);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    InstanceFrameReader reader;
    for (qsizetype at = 0; at < bytes.size() && !reader.failed(); at += read) {
        reader.append(bytes.mid(at, read));
        while (const std::optional<QByteArray> payload = reader.next()) {
            FUZZ_CHECK(payload->size() <= MaxInstancePayload);
            const std::optional<InstanceMessage> message = decodeInstanceMessage(*payload);
            if (!message)
                continue;
            InstanceFrameReader again;
            again.append(encodeInstanceMessage(*message));
            const std::optional<QByteArray> sent = again.next();
            FUZZ_CHECK(sent.has_value());
            FUZZ_CHECK(decodeInstanceMessage(*sent) == message);
            if (message->kind == InstanceMessage::Kind::DdeExecute)
                FUZZ_CHECK(!ddeOpenPath(message->text).contains(QLatin1Char('"')));
        }
    }
    return 0;
}
