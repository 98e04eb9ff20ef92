// Choosing the language at start-up, the language list, lookups and the tag arithmetic.
#include "base/language_file.h"
#include "base/language_strings.h"
#include "base/program_folder.h"
#include "base/translation_ids.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// A program folder with its language folder, holding the libraries given.
class LanguageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::caseDir() + QStringLiteral("/program");
        QDir().mkpath(languageFolder(folder_));
    }
    // Writes a library through the real writer. A null marker or name leaves that entry out, while
    // an empty but non-null one would still be put into the map. Both are inserted last, so they
    // replace an entry with the same id in more.
    void library(const QString& file, const QString& marker, const QString& name,
                 QMap<int, QString> more = {}) {
        if (!marker.isNull())
            more.insert(LanguageStrings::MarkerId, marker);
        if (!name.isNull())
            more.insert(LanguageStrings::NameId, name);
        ASSERT_TRUE(writeLanguageFile(languageFolder(folder_) + QLatin1Char('/') + file, more));
    }
    // Puts bytes in the language folder as they are, for files the writer would not produce, such
    // as one without its End line.
    void raw(const QString& file, const QByteArray& bytes) {
        QFile f(languageFolder(folder_) + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString folder_;
};

} // namespace

TEST(TranslationIds, TagRules) {
    struct Row {
        const char* element;
        int id;
        int expected;
    };
    // Control tags from 25000 up are already full ids, and lower ones get 10000 added: 24999
    // becomes 34999 while 25000 stays. The other kinds add a fixed base to the tag: 1000 for
    // forms, 5000 for menus, 15000 for tabs and 20000 for toolbars.
    const Row rows[] = {
        {"check box tag 25211 is a full id", controlTextId(25211), 25211},
        {"label tag 25000 is a full id", controlTextId(25000), 25000},
        {"button tag 10", controlTextId(10), 10010},
        {"label tag 24999", controlTextId(24999), 34999},
        {"menu item tag 2", menuTextId(2), 5002},
        {"form tag 22", formTextId(22), 1022},
        {"tab tag 3", tabTextId(3), 15003},
        {"toolbar button tag 69", toolbarTextId(69), 20069},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.id, r.expected) << r.element;
}

TEST(LanguageStrings, TextsAreCutTo255AndEmptyOnesFallBack) {
    LanguageStrings strings;
    strings.set(28036, QString(300, QLatin1Char('x')));
    // An empty text counts as no translation, so the lookup below returns the fallback just as it
    // does for 5301, which was never set.
    strings.set(10010, QString());
    EXPECT_EQ(strings.text(28036).size(), 255);
    EXPECT_EQ(strings.text(10010, QStringLiteral("&Ok")), QStringLiteral("&Ok"));
    EXPECT_EQ(strings.text(5301, QStringLiteral("&New")), QStringLiteral("&New"));
    EXPECT_TRUE(strings.text(5301).isEmpty());
}

// The character lies outside ASCII and takes two bytes in UTF-8. The limit counts characters: 255
// of the 300 remain, where a cut at 255 bytes would keep only 127.
TEST_F(LanguageFolder, ALongTextFromAFileIsCutTo255) {
    library(QStringLiteral("z98lng"), QStringLiteral("Zentrel"), QStringLiteral("Long"),
            {{28185, QString(300, QChar(0x0161))}});
    const LanguageSelection s = selectLanguage(folder_, QStringLiteral("z98lng"));
    ASSERT_TRUE(s.selected());
    EXPECT_EQ(s.strings.text(28185), QString(255, QChar(0x0161)));
}

TEST_F(LanguageFolder, StartUpSelection) {
    library(QStringLiteral("z98cro"), QStringLiteral("Zentrel"), QStringLiteral("Hrvatski"));
    library(QStringLiteral("z98ali"), QStringLiteral("Zentrel2"), QStringLiteral("Alien"));
    // The null marker writes a file that is valid in format but has no marker entry, so it must be
    // turned away for that reason alone.
    library(QStringLiteral("z98nom"), QString(), QStringLiteral("No marker"));
    raw(QStringLiteral("z98cut"), "ZentrelLanguage 1\n32765\tZentrel\n32764\tCut\n");
    // The literal is split because a hex escape runs on through hex digits and would take in the E
    // of ELF. The length 10 is given since the zero bytes would otherwise end the array early.
    raw(QStringLiteral("z98bin"), QByteArray("\x7f"
                                             "ELF\x02\x01\x01\0\0\0",
                                             10));
    struct Row {
        const char* setting;
        bool selected;
    };
    // Blanks around a name are dropped, so " z98cro " selects the library. The entry with
    // ../system leads back to the good z98cro written above, so its refusal must come from the
    // path in the name and not from a missing file.
    const Row rows[] = {
        {"", false},
        {"z98cro", true},
        {" z98cro ", true},
        {"z98ali", false},
        {"z98nom", false},
        {"z98cut", false},
        {"z98bin", false},
        {"z98none", false},
        {"system", false},
        {"../system/z98cro", false},
        {"/etc/passwd", false},
    };
    for (const Row& r : rows) {
        const LanguageSelection s = selectLanguage(folder_, QString::fromUtf8(r.setting));
        EXPECT_EQ(s.selected(), r.selected) << r.setting;
        // selected(), library() and the strings have to agree: a refused setting leaves a null
        // library and no strings from the file it tried.
        EXPECT_EQ(s.library() != nullptr, r.selected) << r.setting;
        if (!r.selected) {
            EXPECT_TRUE(s.strings.isEmpty()) << r.setting;
        }
    }
    EXPECT_EQ(selectLanguage(folder_, QStringLiteral("z98cro")).strings.languageName(),
              QStringLiteral("Hrvatski"));
}

TEST_F(LanguageFolder, OnlyTheCroatianAndSerbianLibrariesHaveTheHowToPages) {
    // Z98SER is written as a file of its own, since on a case-sensitive file system it is not
    // z98ser. The help check must then ignore case when it looks at the name.
    for (const char* name : {"z98cro", "z98ser", "Z98SER", "z98fra", "z98eng"})
        library(QString::fromLatin1(name), QStringLiteral("Zentrel"), QString::fromLatin1(name));
    EXPECT_FALSE(helpHasHowToPages(selectLanguage(folder_, QString()))) << "English";
    EXPECT_TRUE(helpHasHowToPages(selectLanguage(folder_, QStringLiteral("z98cro"))));
    EXPECT_TRUE(helpHasHowToPages(selectLanguage(folder_, QStringLiteral("z98ser"))));
    EXPECT_TRUE(helpHasHowToPages(selectLanguage(folder_, QStringLiteral("Z98SER"))));
    EXPECT_FALSE(helpHasHowToPages(selectLanguage(folder_, QStringLiteral("z98fra"))));
    EXPECT_FALSE(helpHasHowToPages(selectLanguage(folder_, QStringLiteral("z98eng"))));
    // No such file was written, so nothing is selected and the answer is the same as for English.
    EXPECT_FALSE(helpHasHowToPages(selectLanguage(folder_, QStringLiteral("z98none"))));
}

TEST_F(LanguageFolder, ListOffersTheCurrentLanguageFirstAndOnlyOurLibraries) {
    library(QStringLiteral("z98cro"), QStringLiteral("Zentrel"), QStringLiteral("Hrvatski"));
    library(QStringLiteral("z98eng"), QStringLiteral("Zentrel"), QStringLiteral("English"));
    // The marker differs from ours only in the case of its first letter, which is enough to keep
    // the library off the list.
    library(QStringLiteral("z98ali"), QStringLiteral("zentrel"), QStringLiteral("Alien"));
    raw(QStringLiteral("z98cut"), "ZentrelLanguage 1\n32765\tZentrel\n");
    // This file is complete and has the right marker and a name. What keeps it off the list is its
    // file name, which lacks the z98 prefix.
    raw(QStringLiteral("other"), "ZentrelLanguage 1\n32765\tZentrel\n32764\tOther\nEnd\n");

    // An empty selection stands for the built-in English, listed first with an empty file name.
    // The z98eng library is also called English and is still listed as an entry of its own, which
    // makes three.
    const auto english = languageList(folder_, LanguageSelection{});
    ASSERT_EQ(english.size(), 3u);
    EXPECT_EQ(english[0].name, QStringLiteral("English"));
    EXPECT_TRUE(english[0].fileName.isEmpty());
    EXPECT_EQ(english[1].fileName, QStringLiteral("z98cro"));
    EXPECT_EQ(english[1].name, QStringLiteral("Hrvatski"));
    EXPECT_EQ(english[2].fileName, QStringLiteral("z98eng"));

    const auto croatian = languageList(folder_, selectLanguage(folder_, QStringLiteral("z98cro")));
    ASSERT_EQ(croatian.size(), 3u);
    EXPECT_EQ(croatian[0].name, QStringLiteral("Hrvatski"));
    EXPECT_EQ(croatian[0].fileName, QStringLiteral("z98cro"));

    EXPECT_EQ(languageName(languageFolder(folder_) + QStringLiteral("/z98eng")),
              QStringLiteral("English"));
    // The cut file has no End line, so it is refused as a whole and gives no name.
    EXPECT_TRUE(languageName(languageFolder(folder_) + QStringLiteral("/z98cut")).isEmpty());
}
