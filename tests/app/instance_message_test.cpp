// Framing and decoding of instance messages, and the path of a DDE open command.
#include "app/instance_message.h"

#include <QList>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Sends messages down the whole path, from encodeInstanceMessage to bytes, through
// InstanceFrameReader to payloads and back with decodeInstanceMessage, then gives the reader and
// the decoder bad input on their own. A frame begins with a four-byte big-endian payload length,
// and the reader keeps a partial frame between append calls. A bad frame shows as failed() on the
// reader, a bad payload as an empty optional. A separate table checks how a path is taken out of a
// DDE command.
TEST(InstanceMessage, EachKindSurvivesTheRoundTripEvenFedByteByByte) {
    const InstanceMessage messages[] = {
        {InstanceMessage::Kind::Activate, {}},
        {InstanceMessage::Kind::Open, QString::fromUtf8("/home/u/ž dir/new\nline.txt")},
        {InstanceMessage::Kind::DdeExecute, R"([open("/tmp/a b.txt")])"},
    };
    QByteArray stream;
    for (const InstanceMessage& message : messages)
        stream += encodeInstanceMessage(message);
    InstanceFrameReader reader;
    QList<InstanceMessage> decoded;
    for (char byte : stream) {
        reader.append(QByteArray(1, byte));
        // next() has nothing to give while a frame is incomplete, so a pass in the middle of one
        // decodes nothing and goes on to the next byte.
        while (const auto payload = reader.next()) {
            const auto message = decodeInstanceMessage(*payload);
            ASSERT_TRUE(message.has_value());
            decoded.append(*message);
        }
    }
    ASSERT_EQ(decoded.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(decoded[i], messages[i]) << "message " << i;
    EXPECT_FALSE(reader.failed());
}

TEST(InstanceMessage, OversizedFrameFailsTheConnection) {
    QByteArray header(4, '\0');
    qToBigEndian(quint32(MaxInstancePayload + 1), header.data());
    InstanceFrameReader reader;
    // The announced length is one over the limit, and that alone must fail the reader, without
    // waiting for the rest of the payload.
    reader.append(header + QByteArray(100, 'x'));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_TRUE(reader.failed());
}

TEST(InstanceMessage, UnknownPayloadsAreRefused) {
    EXPECT_FALSE(decodeInstanceMessage("open:").has_value()) << "an open without a path";
    EXPECT_FALSE(decodeInstanceMessage("quit").has_value());
    EXPECT_FALSE(decodeInstanceMessage("").has_value());
}

struct DdeCase {
    const char* name;
    const char* command;
    const char* path;
};

const DdeCase ddeCases[] = {
    {"quoted_path", R"([open("/tmp/a b.txt")])", "/tmp/a b.txt"},
    {"text_after_the_second_quote_ignored", R"([open("/x")]["/y"])", "/x"},
    {"no_quotes", "[open(/tmp/a.txt)]", ""},
    {"unclosed_quote", R"([open("/tmp/a.txt)])", ""},
    {"empty_quotes", R"([open("")])", ""},
};

class DdeOpenPath : public ::testing::TestWithParam<DdeCase> {};

// With two quotes the text between them is the path, so [open("/x")]["/y"]) gives /x. With fewer
// than two the result is empty.
TEST_P(DdeOpenPath, TextBetweenFirstAndSecondQuote) {
    EXPECT_EQ(ddeOpenPath(GetParam().command), QString(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Rows, DdeOpenPath, ::testing::ValuesIn(ddeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
