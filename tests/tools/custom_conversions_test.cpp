// "custom.cnv": golden files for the reader and the three rewrites, and applying a conversion.
//
// Each case in formats/<case>/ holds `input` (the file's bytes; no such file: the file is
// missing), optionally `operations` (one edit a line: "new NAME s=t ...", "edit NAME s=t ...",
// "delete NAME") and `output` (the exact bytes after them), and `expected`: the outcome of each
// operation, then what the reader makes of the file in the end.
#include "base/error_text.h"
#include "documents/code_page.h"
#include "support/test_env.h"
#include "tools/conversion.h"
#include "tools/custom_conversions.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// The code page passed to every read and edit here. In it "č" is the code 232, on which the sorted
// list at the end relies.
const CodePage& ansi() {
    return windows1250();
}

QString formatsDir() {
    return QStringLiteral(ZENTREL_TEST_FORMATS_DIR);
}

// Writes out what the reader found, in the form the expected files use. A read error gives one
// line and ends there, while damage does not hide the conversions found: they are listed first and
// the damaged line's number comes last. Zero in either field means there is nothing to report.
QString describe(const CustomConversionFile& file) {
    if (file.error)
        return QStringLiteral("error %1\n").arg(file.error);
    QString out;
    for (const CustomConversion& c : file.conversions) {
        out += QStringLiteral("[%1] line %2\n").arg(c.name).arg(c.headerLine);
        for (const CodePair& p : c.pairs)
            out += QStringLiteral("%1=%2\n").arg(p.source).arg(p.target);
    }
    if (file.damagedLine)
        out += QStringLiteral("damaged at line %1\n").arg(file.damagedLine);
    return out;
}

// A failure is written with its full message, so the expected files fix the wording as well as the
// outcome.
QString describe(const ToolOutcome& outcome) {
    if (outcome.ok())
        return QStringLiteral("done");
    return QStringLiteral("failed: ") + toolFailureMessage(outcome.failure);
}

// Each word must be s=t with both codes from 0 to 255. They are narrowed to a byte without a
// check, so 256 would turn into 0, and text that is no number also reads as 0.
std::vector<CodePair> parsePairs(const QStringList& words) {
    std::vector<CodePair> pairs;
    for (const QString& w : words) {
        const QStringList st = w.split(QLatin1Char('='));
        pairs.push_back(
            {static_cast<unsigned char>(st[0].toInt()), static_cast<unsigned char>(st[1].toInt())});
    }
    return pairs;
}

// A line needs at least a verb and a name; the words left after them are the pairs. As the line is
// split at spaces, a name in an operations file cannot contain one.
ToolOutcome perform(const QString& path, const QString& line) {
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.takeFirst();
    const QString name = words.takeFirst();
    if (verb == QLatin1String("new"))
        return addCustomConversion(path, name, parsePairs(words), ansi());
    if (verb == QLatin1String("edit"))
        return replaceCustomConversionPairs(path, name, parsePairs(words), ansi());
    // Any verb other than new and edit has to be delete; a misspelled one in a golden file is
    // recorded as a test failure.
    EXPECT_EQ(verb, QLatin1String("delete"));
    return deleteCustomConversion(path, name, ansi());
}

} // namespace

TEST(CustomConversionFile, GoldenCases) {
    const QStringList cases = QDir(formatsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong or empty directory would give no cases, and the loop would pass without checking
    // anything.
    ASSERT_GE(cases.size(), 15);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = formatsDir() + QLatin1Char('/') + name;
        const QString path = test::caseDir() + QLatin1Char('/') + name + QStringLiteral(".cnv");
        // QFile::copy does not overwrite, so a file left by an earlier run would make the copy
        // fail. A case without input also needs the path to be free.
        QFile::remove(path);
        if (QFile::exists(dir + QStringLiteral("/input"))) {
            ASSERT_TRUE(QFile::copy(dir + QStringLiteral("/input"), path));
        }
        QString outcome;
        const QString operations =
            QString::fromUtf8(test::readFileBytes(dir + QStringLiteral("/operations")));
        // Operations run in the order of their lines on the same file, each on what the one before
        // left; a failed one is noted and the next still runs.
        for (const QString& line : operations.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            outcome += describe(perform(path, line)) + QLatin1Char('\n');
        // Read only after the last edit, so this part describes the final file.
        outcome += describe(readCustomConversions(path, ansi()));
        const QString expected =
            QString::fromUtf8(test::readFileBytes(dir + QStringLiteral("/expected")));
        // Compared as std::string, which the test library prints as readable text when the two
        // differ.
        EXPECT_EQ(outcome.toStdString(), expected.toStdString());
        // A case without this file checks only the outcomes and what the reader sees, not the
        // bytes.
        if (QFile::exists(dir + QStringLiteral("/output"))) {
            EXPECT_EQ(test::readFileBytes(path).toStdString(),
                      test::readFileBytes(dir + QStringLiteral("/output")).toStdString());
        }
    }
}

TEST(CustomConversionFile, NewConversionAppliedByItsNumber) {
    const QString path = test::writeCaseFile(QStringLiteral("custom.cnv"), QByteArray());
    const std::vector<CodePair> pairs = {{'a', 'b'}, {'c', 'd'}};
    ASSERT_TRUE(addCustomConversion(path, QStringLiteral("x2"), pairs, ansi()).ok());
    // A section starts with an empty line, then its name in brackets, then a pair a line in
    // decimal codes: 'a' to 'b' is 97=98. This holds in an empty file too, so the first line is
    // blank.
    EXPECT_EQ(test::readFileBytes(path), QByteArray("\r\n[x2]\r\n97=98\r\n99=100\r\n"));

    const ConversionContext context{windows1250(), codePage852(), path, {}, {}};
    // Each character is mapped once: "a" becomes "b", "c" becomes "d", and the results are not
    // looked up again.
    EXPECT_EQ(convertText(QStringLiteral("abcd"), {0, 1}, context).text, QStringLiteral("bbdd"));

    // Records refer to conversions by number: once the first goes, 1 names the next one.
    ASSERT_TRUE(addCustomConversion(path, QStringLiteral("upper"),
                                    std::vector<CodePair>{{'a', 'A'}}, ansi())
                    .ok());
    // The new conversion was added at the end and so has number 2. It has only the pair for "a",
    // and the other letters pass unchanged.
    EXPECT_EQ(convertText(QStringLiteral("abcd"), {0, 2}, context).text, QStringLiteral("Abcd"));
    ASSERT_TRUE(deleteCustomConversion(path, QStringLiteral("x2"), ansi()).ok());
    // The same codes as in the first conversion of this test now give another result, because
    // "upper" has moved up to number 1.
    EXPECT_EQ(convertText(QStringLiteral("abcd"), {0, 1}, context).text, QStringLiteral("Abcd"));
}

TEST(CustomConversionFile, EditingTheFirstOfTwoTwiceKeepsTheSecond) {
    const QString path = test::writeCaseFile(QStringLiteral("custom.cnv"),
                                             "\r\n[a]\r\n97=98\r\n\r\n[b]\r\n99=100\r\n");
    const std::vector<CodePair> first = {{'x', 'y'}};
    // Longer than the list before it, so the second edit has to make the section grow. Section b
    // and the blank line before it must come through both edits unchanged.
    const std::vector<CodePair> second = {{'u', 'v'}, {'w', 'z'}};
    ASSERT_TRUE(replaceCustomConversionPairs(path, QStringLiteral("a"), first, ansi()).ok());
    ASSERT_TRUE(replaceCustomConversionPairs(path, QStringLiteral("a"), second, ansi()).ok());
    EXPECT_EQ(test::readFileBytes(path).toStdString(),
              std::string("\r\n[a]\r\n117=118\r\n119=122\r\n\r\n[b]\r\n99=100\r\n"));
}

TEST(CustomConversionFile, DamagedOrMissingFilesAreRefusedWhenApplied) {
    const QString damaged =
        test::writeCaseFile(QStringLiteral("damaged.cnv"), "\r\n[a]\r\n97=98\r\n97=\r\n");
    const CustomPairs table = customConversionPairs(damaged, 1, ansi());
    EXPECT_TRUE(table.pairs.empty());
    EXPECT_EQ(toolFailureMessage(table.failure),
              QStringLiteral("Can't complete this operation\r\nThe file of custom conversions is "
                             "damaged: ") +
                  damaged + QStringLiteral(", line 4."));

    const CustomPairs missing =
        customConversionPairs(test::caseDir() + QStringLiteral("/none.cnv"), 1, ansi());
    EXPECT_EQ(missing.failure.errorNumber, error::FileNotFound);
    // Edits need the file; a new conversion creates it.
    EXPECT_EQ(deleteCustomConversion(test::caseDir() + QStringLiteral("/none.cnv"),
                                     QStringLiteral("a"), ansi())
                  .failure.errorNumber,
              error::FileNotFound);
}

TEST(CustomConversionFile, AFailedWriteIsReportedAndCreatesNothing) {
    // The folders do not exist and adding must not make them. The exact error number is left open;
    // it only has to differ from 0.
    const QString path = test::caseDir() + QStringLiteral("/no/such/folder/custom.cnv");
    const ToolOutcome outcome =
        addCustomConversion(path, QStringLiteral("x"), std::vector<CodePair>{{'a', 'b'}}, ansi());
    EXPECT_EQ(outcome.status, ToolStatus::Failed);
    EXPECT_EQ(outcome.failure.kind, ToolFailure::Kind::Error);
    EXPECT_NE(outcome.failure.errorNumber, 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CustomConversionFile, NamesTheFileCanHold) {
    struct Row {
        const char* name;
        ToolFailure::Kind kind;
    };
    // The limit is 32 characters: the fourth name has exactly that many, the fifth one more.
    // Spaces around a name are accepted, but a name of nothing else is not, and a line break would
    // split the header line. The Croatian letters exist in the code page; the last name's
    // characters do not, which is a failure of its own kind.
    const Row rows[] = {
        {"x2", ToolFailure::Kind::None},
        {"  padded  ", ToolFailure::Kind::None},
        {"čćžšđ", ToolFailure::Kind::None},
        {"12345678901234567890123456789012", ToolFailure::Kind::None},
        {"123456789012345678901234567890123", ToolFailure::Kind::InvalidValue},
        {"   ", ToolFailure::Kind::InvalidValue},
        {"two\r\nlines", ToolFailure::Kind::InvalidValue},
        {"漢字", ToolFailure::Kind::NameNotHeld},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(checkConversionName(QString::fromUtf8(r.name), ansi()).kind, r.kind);
    }
    // Names are compared without regard to case or outer spaces, so " x2 " collides with X2. The
    // message shows the name as typed but trimmed, and the file's bytes must stay as they were.
    const QString path = test::writeCaseFile(QStringLiteral("custom.cnv"), "\r\n[X2]\r\n");
    const ToolOutcome duplicate =
        addCustomConversion(path, QStringLiteral(" x2 "), std::vector<CodePair>{}, ansi());
    EXPECT_EQ(toolFailureMessage(duplicate.failure),
              QStringLiteral("Conversion \"x2\" already exist."));
    EXPECT_EQ(test::readFileBytes(path), QByteArray("\r\n[X2]\r\n"));
}

TEST(CustomConversionPairList, SortedEntriesAndTheFirstListedWins) {
    std::vector<CodePair> pairs;
    // Added out of order on purpose. "a" gets two targets, x before b, to show that the place in
    // the list follows the sorting and not the order of adding.
    for (const CodePair p : {CodePair{'c', 'd'}, CodePair{'a', 'x'}, CodePair{'A', 'B'},
                             CodePair{'a', 'b'}, CodePair{232, 'c'}})
        insertPairSorted(pairs, p, ansi());
    QStringList entries;
    for (const CodePair& p : pairs)
        entries << pairEntryText(p, ansi());
    // Equal ignoring case ("A" and "a" to "b"): the one added later goes after.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("A\t=>\tB"), QStringLiteral("a\t=>\tb"),
                                    QStringLiteral("a\t=>\tx"), QStringLiteral("c\t=>\td"),
                                    QStringLiteral("č\t=>\tc")}));
    // Written in the list's order, so "a" becomes "b".
    const CharacterMap map(pairs, ansi());
    // Both a=b and a=x are in the list, and b stands first. "č" becomes "c" and stops there,
    // although "c" itself maps to "d".
    EXPECT_EQ(mapCharacters(QStringLiteral("aAcč"), map).text, QStringLiteral("bBdc"));
}
