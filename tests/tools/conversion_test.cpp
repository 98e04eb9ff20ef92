// Conversion codes, the kind 4 record and the dispatch of convertText.
#include "base/error_text.h"
#include "documents/code_page.h"
#include "support/test_env.h"
#include "tools/conversion.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// The code pages and the font are the same for every test here; the font matters because the RTF
// test looks for its name in the output. The values are listed by position, so they must keep the
// order of ConversionContext's fields.
ConversionContext context(const QString& customFile = {}, TextFileFormat format = {}) {
    return {windows1250(), codePage852(), customFile, format, TextFont{"Courier New", 10}};
}

} // namespace

TEST(ConversionCodes, EveryPairOfTheTableAndNothingElse) {
    struct Row {
        int source;
        int target;
        std::optional<ConversionKind> kind;
    };
    using K = ConversionKind;
    // Source 0 takes a custom conversion's number as target, from 1 up. Among the code pages 15 is
    // a target only: {1, 15} is a pair, {15, 1} is not, and 16 is outside. Equal codes are valid
    // for code pages (2, 2) and line ends (1025, 1025), but not for 64 or 256, where only the two
    // directions between different codes count. The rows with 1023 and 1027 sit just outside the
    // line-end codes.
    const Row rows[] = {
        {0, 1, K::Custom},          {0, 300, K::Custom},       {0, 0, std::nullopt},
        {0, -1, std::nullopt},      {1, 15, K::CodePages},     {14, 1, K::CodePages},
        {2, 2, K::CodePages},       {15, 1, std::nullopt},     {1, 16, std::nullopt},
        {-1, 2, std::nullopt},      {64, 128, K::AnsiToDos},   {128, 64, K::DosToAnsi},
        {64, 64, std::nullopt},     {64, 5, std::nullopt},     {256, 512, K::RtfToText},
        {512, 256, K::TextToRtf},   {256, 256, std::nullopt},  {1024, 1025, K::LineEnds},
        {1026, 1024, K::LineEnds},  {1025, 1025, K::LineEnds}, {1023, 1024, std::nullopt},
        {1024, 1027, std::nullopt}, {32767, 1, std::nullopt},
    };
    for (const Row& r : rows) {
        // The rows have no names, so the pair itself identifies a failing one.
        SCOPED_TRACE(testing::Message() << r.source << " -> " << r.target);
        EXPECT_EQ(conversionKind({r.source, r.target}), r.kind);
    }
    EXPECT_EQ(lineEndsOfCode(1025), LineEnds::Unix);
    EXPECT_EQ(codeOfLineEnds(LineEnds::Mac), 1026);
}

TEST(ConversionCodes, RecordOfKind4ReadsBackWithRangeChecks) {
    // One pair each of code pages, custom, DOS and line-end conversions makes the round trip. The
    // codes are stored as 16-bit integers in values 1 and 2, and value 3 stays empty.
    for (const ConversionCodes codes : {ConversionCodes{1, 2}, ConversionCodes{0, 3},
                                        ConversionCodes{128, 64}, ConversionCodes{1026, 1025}}) {
        const CommandRecord record = convertRecord(codes);
        EXPECT_EQ(record.kind, command_kind::Convert);
        EXPECT_EQ(record.value(1), CommandValue(qint16(codes.source)));
        EXPECT_EQ(record.value(3), CommandValue());
        EXPECT_EQ(conversionCodesFromRecord(record), codes);
    }
    // Values held as text must be read too, even with a space in front: "2" and " 15" give {2,
    // 15}.
    CommandRecord texts;
    texts.kind = command_kind::Convert;
    texts.set(1, QStringLiteral("2"));
    texts.set(2, QStringLiteral(" 15"));
    EXPECT_EQ(conversionCodesFromRecord(texts), (ConversionCodes{2, 15}));

    // Each record from here on is wrong in one respect: a pair outside the table, another
    // command's kind, a missing target, then a number with a letter after it. convertRecord builds
    // the first without objecting, so the check belongs to reading.
    CommandRecord bad = convertRecord({2, 16});
    EXPECT_EQ(conversionCodesFromRecord(bad), std::nullopt);
    bad = convertRecord({64, 128});
    bad.kind = command_kind::Sort;
    EXPECT_EQ(conversionCodesFromRecord(bad), std::nullopt);
    bad = convertRecord({64, 128});
    bad.set(2, CommandValue());
    EXPECT_EQ(conversionCodesFromRecord(bad), std::nullopt);
    bad.set(2, QStringLiteral("128x"));
    EXPECT_EQ(conversionCodesFromRecord(bad), std::nullopt);
}

TEST(ConvertText, DispatchesByCodes) {
    const QString text = QStringLiteral("čaša");
    // Target 15 leaves letters without their marks: "čaša" becomes "casa".
    const ConversionResult tables = convertText(text, {2, 15}, context());
    EXPECT_EQ(tables.outcome.status, ToolStatus::Done);
    EXPECT_EQ(tables.text, QStringLiteral("casa"));

    // None of these letters differs between the two code pages, so the outcome is Unchanged and
    // not Done.
    const ConversionResult same = convertText(QStringLiteral("plain"), {2, 3}, context());
    EXPECT_EQ(same.outcome.status, ToolStatus::Unchanged);

    const ConversionResult rtf = convertText(QStringLiteral("line"), {512, 256}, context());
    // An assertion, since the text is converted back below; that return trip must give "line"
    // alone, with no paragraph end left over.
    ASSERT_EQ(rtf.outcome.status, ToolStatus::Done);
    EXPECT_TRUE(rtf.text.startsWith(QLatin1String("{\\rtf1")));
    EXPECT_TRUE(rtf.text.contains(QLatin1String("Courier New")));
    const ConversionResult back = convertText(rtf.text, {256, 512}, context());
    EXPECT_EQ(back.text, QStringLiteral("line"));

    // 99 is no valid target for 3, and the dispatcher must answer with a failure message instead
    // of picking some conversion.
    const ConversionResult unknown = convertText(text, {3, 99}, context());
    EXPECT_EQ(unknown.outcome.status, ToolStatus::Failed);
    EXPECT_EQ(toolFailureMessage(unknown.outcome.failure),
              QStringLiteral("Can't complete this operation\r\nThe recorded command holds values "
                             "this program does not know."));
}

TEST(ConvertText, LineEndsChangeTheFormatEvenWhenTheTextStays) {
    TextFileFormat dos;
    // The text keeps its \r\n and only the format changes, so a caller must go by the status and
    // the format: comparing the texts would miss this conversion.
    const ConversionResult unix =
        convertText(QStringLiteral("a\r\nb"), {1024, 1025}, context({}, dos));
    EXPECT_EQ(unix.outcome.status, ToolStatus::Done);
    EXPECT_EQ(unix.text, QStringLiteral("a\r\nb"));
    EXPECT_EQ(unix.format.lineEnds, LineEnds::Unix);
    EXPECT_FALSE(unix.format.lineBreaksAsRead);
    // Source and target are the same and already match the format, so nothing is left to change.
    const ConversionResult same =
        convertText(QStringLiteral("a\r\nb"), {1024, 1024}, context({}, dos));
    EXPECT_EQ(same.outcome.status, ToolStatus::Unchanged);
}

TEST(ConvertText, CustomConversionFailuresSayWhat) {
    // The path is only named here and no file is written to it, so the conversion has to report
    // the missing file.
    const QString missing = test::caseDir() + QStringLiteral("/custom.cnv");
    const ConversionResult none = convertText(QStringLiteral("x"), {0, 1}, context(missing));
    EXPECT_EQ(none.outcome.status, ToolStatus::Failed);
    EXPECT_EQ(none.outcome.failure.errorNumber, error::FileNotFound);
    EXPECT_EQ(toolFailureMessage(none.outcome.failure),
              QStringLiteral("Can't complete this operation\r\nFile not Found."));

    // The only section is number 1, so asking for number 2 fails with a message of its own, unlike
    // a missing file. The pair 97=98 holds character codes and turns "a" into "b".
    const QString file =
        test::writeCaseFile(QStringLiteral("custom.cnv"), "\r\n[one]\r\n97=98\r\n");
    const ConversionResult second = convertText(QStringLiteral("a"), {0, 2}, context(file));
    EXPECT_EQ(toolFailureMessage(second.outcome.failure),
              QStringLiteral("Can't complete this operation\r\nThere is no custom conversion "
                             "number 2."));
    EXPECT_EQ(convertText(QStringLiteral("a"), {0, 1}, context(file)).text, QStringLiteral("b"));
}
