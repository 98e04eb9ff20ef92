// The language file format against its golden cases, and writing it back.
#include "base/language_file.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Checks the language file format in both directions. Golden folders each hold an input and an
// expected file, and describe() turns the parsed result into the same text form, so one string
// comparison covers accepted and refused files alike. The other tests write strings and read them
// back, cut a valid file at each length, and offer paths that cannot be read or are too large. A
// refused file is marked by ok being false.
QString formatsDir() {
    return QStringLiteral(ZENTREL_TEST_FORMATS_DIR);
}

// What a case expects: "id=escaped text" lines in id order, or "refused: why".
QString describe(const LanguageFile& file) {
    if (!file.ok)
        return QStringLiteral("refused: ") + file.error + QLatin1Char('\n');
    QString out;
    // QMap iterates in ascending key order, which gives the id order the expected files rely on.
    for (auto it = file.strings.cbegin(); it != file.strings.cend(); ++it)
        out += QString::number(it.key()) + QLatin1Char('=') + escapeLanguageText(it.value()) +
               QLatin1Char('\n');
    return out;
}

} // namespace

TEST(LanguageFile, GoldenCases) {
    const QStringList cases = QDir(formatsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong or empty folder would give no cases and the loop would pass without checking a
    // thing, so a minimum is asked for first.
    ASSERT_GE(cases.size(), 15);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = formatsDir() + QLatin1Char('/') + name;
        const LanguageFile file = readLanguageFile(dir + QStringLiteral("/input"));
        const QString expected = QString::fromUtf8(test::readFileBytes(dir + "/expected"));
        EXPECT_EQ(describe(file).toStdString(), expected.toStdString());
        if (!file.ok) {
            EXPECT_TRUE(file.strings.isEmpty());
        }
    }
}

TEST(LanguageFile, WrittenFileReadsBackExactly) {
    QMap<int, QString> strings;
    strings.insert(0, QStringLiteral("zero"));
    strings.insert(5312, QStringLiteral("Iz&laz\tAlt+F4"));
    // Holds a real CR LF, quotes, and a backslash followed by the letter n. The last must come
    // back as two characters and not as a line break.
    strings.insert(28905, QStringLiteral("\".\r\nSave it?\\n is not a newline"));
    strings.insert(28036, QStringLiteral(" leading and trailing blanks "));
    strings.insert(101, QString());
    strings.insert(65535, QStringLiteral("čćžšđ ČĆŽŠĐ"));
    const QString path = test::caseDir() + QStringLiteral("/z98tst");
    ASSERT_TRUE(writeLanguageFile(path, strings));
    const LanguageFile back = readLanguageFile(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.strings, strings);
}

TEST(LanguageFile, EveryCutOfAValidFileIsRefusedOrComplete) {
    // A file cut at any byte must never pass as a shorter library.
    QMap<int, QString> strings;
    strings.insert(32765, QStringLiteral("Zentrel"));
    strings.insert(32764, QStringLiteral("Hrvatski"));
    strings.insert(5301, QStringLiteral("&Novi"));
    const QByteArray bytes = formatLanguageFile(strings);
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        // For a file of 50 bytes the cuts run from 0 to 49, and only the one at 49 may be
        // accepted, with its strings complete.
        const LanguageFile cut = parseLanguageFile(bytes.left(n));
        // Only the final newline may go: "End" is then still the last line.
        EXPECT_EQ(cut.ok, n == bytes.size() - 1) << n;
        if (cut.ok) {
            EXPECT_EQ(cut.strings, strings);
        }
    }
}

TEST(LanguageFile, UnreadableAndOversizedFilesAreRefused) {
    EXPECT_FALSE(readLanguageFile(test::caseDir() + QStringLiteral("/missing")).ok);
    EXPECT_FALSE(readLanguageFile(test::caseDir()).ok); // a folder
    // Header and End line are both in place around the filler, so the size is what has to cause
    // the refusal, as the error text below confirms.
    QByteArray huge = QByteArray(language_file::Header) + '\n';
    huge += QByteArray(language_file::MaxFileSize, '#');
    const QString path = test::writeCaseFile(QStringLiteral("z98big"), huge + "\nEnd\n");
    const LanguageFile big = readLanguageFile(path);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error.toStdString(), "file too large");
}
