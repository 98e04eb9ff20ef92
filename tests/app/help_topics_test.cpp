// Help: the pages each language reads, the shipped pages behind every topic, the search over
// the pages and the About box's version line.
#include "app/help_topics.h"
#include "base/language_strings.h"
#include "base/program_folder.h"

#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// The choice rests on the last part of the library path, without regard to case: "/x/Z98SER" leads
// to the "hr" pages. Folder names don't count, so "/z98cro/z98eng" stays with "en", as do an empty
// path and a library without pages of its own.
TEST(HelpTopics, TheLanguageLibraryChoosesThePages) {
    struct Row {
        const char* name;
        const char* language;
        const char* folder;
        bool howTo;
    } rows[] = {
        {"no library", "", "/p/help/en", false},
        {"Croatian", "/p/system/z98cro", "/p/help/hr", true},
        {"Serbian reads the Croatian pages", "/x/Z98SER", "/p/help/hr", true},
        {"another language", "/p/system/z98fra", "/p/help/en", false},
        {"a folder named like a library", "/z98cro/z98eng", "/p/help/en", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString language = QString::fromUtf8(r.language);
        EXPECT_EQ(helpFolder(QStringLiteral("/p"), language), QString::fromUtf8(r.folder));
        EXPECT_EQ(helpHasHowTo(language), r.howTo);
    }
    // A bare library name without a folder is accepted as well.
    EXPECT_NE(homePageAddress(QStringLiteral("z98cro")), homePageAddress(QString()));
}

// A topic the menu offers must have its page in the shipped data, in both languages.
TEST(HelpTopics, EveryTopicHasAShippedPage) {
    const QString data = shippedDataFolder();
    for (const char* language : {"", "z98cro"}) {
        const QString folder = helpFolder(data, QLatin1String(language));
        SCOPED_TRACE(folder.toStdString());
        for (HelpTopic topic :
             {HelpTopic::Contents, HelpTopic::Keyboard, HelpTopic::Search, HelpTopic::Support})
            EXPECT_TRUE(QFileInfo(helpPage(folder, topic)).isFile())
                << helpPage(folder, topic).toStdString();
        // The how-to page is demanded only where helpHasHowTo() offers it, so the English pages
        // may lack one.
        if (helpHasHowTo(QLatin1String(language))) {
            EXPECT_TRUE(QFileInfo(helpPage(folder, HelpTopic::HowTo)).isFile());
        }
    }
}

// Writes two pages and a text file, then searches them. Only text a reader would see may match.
TEST(HelpTopics, SearchFindsTextOutsideTheMarkupIgnoringCase) {
    test::writeCaseFile(QStringLiteral("h/a.html"),
                        "<html><head><title>Keys &amp; more</title></head>"
                        "<body><p>Press <b>Ctrl</b>+F9 for the Selector.</p></body></html>");
    test::writeCaseFile(QStringLiteral("h/b.html"),
                        "<html><body><a href=\"selector.html\">x</a> nothing else</body></html>");
    test::writeCaseFile(QStringLiteral("h/notes.txt"), "selector");
    const QString folder = test::caseDir() + QStringLiteral("/h");

    // The blanks around the query are trimmed and case is ignored, so this finds "Selector" in
    // a.html.
    const QList<HelpHit> hits = searchHelp(folder, QStringLiteral("  SELECTOR "));
    ASSERT_EQ(hits.size(), 1); // the link target in b.html is markup, the .txt is no page
    EXPECT_EQ(QFileInfo(hits[0].path).fileName(), QStringLiteral("a.html"));
    // The title is shown as text, so the entity in it has been decoded.
    EXPECT_EQ(hits[0].title, QStringLiteral("Keys & more"));
    // Words split by markup are found as the reader sees them.
    EXPECT_EQ(searchHelp(folder, QStringLiteral("ctrl+f9")).size(), 1);
    // A blank query finds nothing instead of matching each page, and a missing folder gives an
    // empty result, not an error.
    EXPECT_TRUE(searchHelp(folder, QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(searchHelp(folder + QStringLiteral("/missing"), QStringLiteral("x")).isEmpty());
    // Without a title element the file name stands in, so a hit has something to show.
    EXPECT_EQ(helpPageTitle(QStringLiteral("<p>no title</p>"), QStringLiteral("c.html")),
              QStringLiteral("c.html"));
}

// Without a library the line is English.
TEST(HelpTopics, VersionLineTakesTheLibrarysWord) {
    const QString english = versionLine(nullptr);
    EXPECT_TRUE(english.startsWith(QStringLiteral("Version 3."))) << english.toStdString();
    // Two dots mean three number parts after the word.
    EXPECT_EQ(english.count(u'.'), 2);
    LanguageStrings cro;
    cro.set(28000, QStringLiteral("Verzija"));
    // "Version" has seven letters, so mid(7) keeps the blank and the number; string 28000 replaces
    // only the word.
    EXPECT_EQ(versionLine(&cro), QStringLiteral("Verzija") + english.mid(7));
}

} // namespace
