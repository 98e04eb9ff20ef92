// The recent files and the favorites: order rules, menu captions, the settings store, and
// opening a listed file.
#include "documents/file_lists.h"

#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zentrel {
namespace {

using test::writeCaseFile;

// Tests the order, limits and stored form of both lists, then opens a listed file on fake windows
// and prompts. The two helpers here flatten a menu into plain strings, so that one comparison
// covers content and order. A list goes from add or load through its entries to the menu, and
// RecentFiles may hold more than its menu shows. Load and save pass through a SettingsStore, where
// save also has to overwrite the slots of a longer list stored before.
QStringList captions(const QList<FileMenuItem>& items) {
    QStringList out;
    for (const FileMenuItem& item : items)
        out << item.caption;
    return out;
}

QStringList paths(const QList<FileMenuItem>& items) {
    QStringList out;
    for (const FileMenuItem& item : items)
        out << item.path;
    return out;
}

// --- Recent files ---

TEST(RecentFiles, AFileOpenedAgainMovesUpAndANewOneComesInOnTop) {
    // Four are shown but five are held: the extra entry waits below the menu. Added in the order
    // D, C, B, A, the list reads A, B, C, D, since the newest goes on top.
    RecentFiles recent(4);
    for (const char* p : {"/d/D", "/d/C", "/d/B", "/d/A"})
        recent.add(p);
    EXPECT_EQ(paths(recent.menu()), (QStringList{"/d/A", "/d/B", "/d/C", "/d/D"}));
    recent.add("/d/C");
    EXPECT_EQ(paths(recent.menu()), (QStringList{"/d/C", "/d/A", "/d/B", "/d/D"}));
    recent.add("/d/E");
    EXPECT_EQ(paths(recent.menu()), (QStringList{"/d/E", "/d/C", "/d/A", "/d/B"}));
    EXPECT_EQ(recent.entries().last(), "/d/D") << "kept fifth, off the menu";
    recent.add("/d/E");
    EXPECT_EQ(recent.entries(), (QStringList{"/d/E", "/d/C", "/d/A", "/d/B", "/d/D"}));
    recent.add("/d/D");
    EXPECT_EQ(recent.entries(), (QStringList{"/d/D", "/d/E", "/d/C", "/d/A", "/d/B"}))
        << "the one off the menu comes in as new, and only once";
}

TEST(RecentFiles, PathsAreComparedAsOpenDocumentsAre) {
    const QString file = writeCaseFile("sub/notes.txt", "x");
    const QString link = test::caseDir() + "/link.txt";
    ASSERT_TRUE(QFile::link(file, link));
    RecentFiles recent(4);
    recent.add(file);
    recent.add(test::caseDir() + "/other.txt");
    // The link resolves to the file already listed, so the old entry goes and one comes in on top
    // under the path just given. The count stays at two.
    recent.add(link);
    EXPECT_EQ(recent.entries(), (QStringList{link, test::caseDir() + "/other.txt"}))
        << "a link to a listed file is that file";
    recent.add(test::caseDir() + "/sub/../other.txt");
    EXPECT_EQ(recent.entries().size(), 2);
    recent.add(test::caseDir() + "/Other.txt");
    EXPECT_EQ(recent.entries().size(), 3) << "names that differ in case are two files";
}

TEST(RecentFiles, MenuShowsNumberedFileNames) {
    RecentFiles recent(9);
    recent.add("/home/u/R&D notes.txt");
    recent.add("/home/u/Report.TXT");
    // The single ampersand makes the digit the menu key, and the one inside a file name is doubled
    // so that it shows as itself.
    EXPECT_EQ(captions(recent.menu()), (QStringList{"&1 Report.TXT", "&2 R&&D notes.txt"}));
    EXPECT_TRUE(RecentFiles(0).menu().isEmpty());
}

TEST(RecentFiles, ShownCountStaysWithinNineAndShorterListsDropTheRest) {
    // A count of 12 is cut to 9, and at 9 no extra entry is held, so of twelve files 1 to 3 drop
    // out. With 2 shown, 3 are held; a negative count becomes 0.
    RecentFiles recent(12);
    EXPECT_EQ(recent.shownCount(), 9);
    for (int i = 1; i <= 12; ++i)
        recent.add(QStringLiteral("/f/%1").arg(i));
    EXPECT_EQ(recent.entries().size(), 9);
    EXPECT_EQ(recent.menu().size(), 9);
    EXPECT_EQ(recent.menu().first().caption, "&1 12");
    recent.setShownCount(2);
    EXPECT_EQ(paths(recent.menu()), (QStringList{"/f/12", "/f/11"}));
    EXPECT_EQ(recent.entries().size(), 3);
    recent.setShownCount(-1);
    EXPECT_EQ(recent.shownCount(), 0);
    EXPECT_TRUE(recent.menu().isEmpty());
}

TEST(RecentFiles, LoadAndSaveGoThroughTheStore) {
    SettingsStore settings;
    settings.saveSetting("Recent Files", "File1", "  /d/a.txt ");
    settings.saveSetting("Recent Files", "File2", "");
    settings.saveSetting("Recent Files", "File3", QStringLiteral("/d/b.txt") + QChar(0));
    settings.saveSetting("Recent Files", "File4", "/d/a.txt");
    settings.saveSetting("Recent Files", "File5", "/d/c.txt");
    settings.saveSetting("Recent Files", "File6", "/d/d.txt");
    settings.saveSetting("Recent Files", "File7", "/d/e.txt");
    RecentFiles recent(2);
    // Slots are read in number order. The seven hold a, blank, b, a, c, d, e; without the blank
    // and the repeat that is a, b, c, d, e, and a shown count of 2 holds the first three.
    recent.load(settings);
    EXPECT_EQ(recent.entries(), (QStringList{"/d/a.txt", "/d/b.txt", "/d/c.txt"}))
        << "trimmed, NUL stripped, gaps and repeats left out, one past the menu kept";
    recent.add("/d/new.txt");
    recent.save(settings);
    // Adding one to a, b, c pushes c out, and the six free slots are written empty. Otherwise
    // File4 to File7 from before would come back at the next load.
    const QStringList expected{"/d/new.txt", "/d/a.txt", "/d/b.txt", "", "", "", "", "", ""};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(settings.getSetting("recent files", QStringLiteral("file%1").arg(i)),
                  expected[i - 1]);
}

// --- Favorites ---

TEST(Favorites, AddKeepsOrderRefusesRepeatsAndStopsAtTwentyFive) {
    Favorites favorites;
    EXPECT_EQ(favorites.add(" /d/one.txt "), Favorites::AddResult::Added);
    EXPECT_EQ(favorites.add("/d/two.txt"), Favorites::AddResult::Added);
    EXPECT_EQ(favorites.add("/d/x/../one.txt"), Favorites::AddResult::AlreadyListed);
    EXPECT_EQ(favorites.paths(), (QStringList{"/d/one.txt", "/d/two.txt"}));
    // Two are listed already, so 3 to 25 add 23 and fill the list to its limit of 25; the next one
    // is refused.
    for (int i = 3; i <= 25; ++i)
        EXPECT_EQ(favorites.add(QStringLiteral("/d/%1").arg(i)), Favorites::AddResult::Added);
    EXPECT_EQ(favorites.add("/d/26"), Favorites::AddResult::Full);
    EXPECT_EQ(favorites.paths().size(), Favorites::MaxCount);
    favorites.remove(0);
    favorites.remove(99);
    favorites.remove(-1);
    EXPECT_EQ(favorites.paths().size(), 24);
    EXPECT_EQ(favorites.paths().first(), "/d/two.txt");
    favorites.clear();
    EXPECT_TRUE(favorites.menu().isEmpty()) << "the submenu is disabled";
}

TEST(Favorites, MenuShowsFileNamesOrFullPaths) {
    Favorites favorites;
    favorites.add("/home/u/a&b.txt");
    favorites.add("/home/u/Plan.md");
    EXPECT_EQ(captions(favorites.menu()), (QStringList{"a&&b.txt", "Plan.md"}));
    favorites.setShowFullPath(true);
    EXPECT_EQ(captions(favorites.menu()), (QStringList{"/home/u/a&&b.txt", "/home/u/Plan.md"}));
    EXPECT_EQ(favorites.menu().last().path, "/home/u/Plan.md");
}

TEST(Favorites, LoadAndSaveGoThroughTheStore) {
    SettingsStore settings;
    settings.saveSetting("Favorites", "ShowFullPath", "True"); // as the Customize dialog wrote it
    settings.saveSetting("Favorites", "2", " /d/b.txt");
    settings.saveSetting("Favorites", "5", "/d/e.txt");
    settings.saveSetting("Favorites", "7", "/d/b.txt");
    Favorites favorites;
    favorites.load(settings);
    EXPECT_TRUE(favorites.showFullPath());
    // Keys may have gaps: 2, 5 and 7 are read in order, and 7 is left out because it repeats 2
    // once that is trimmed.
    EXPECT_EQ(favorites.paths(), (QStringList{"/d/b.txt", "/d/e.txt"}));
    favorites.remove(0);
    favorites.setShowFullPath(false);
    favorites.save(settings);
    EXPECT_EQ(settings.getSetting("Favorites", "ShowFullPath"), "0");
    EXPECT_EQ(settings.getSetting("Favorites", "1"), "/d/e.txt");
    // The fallback word tells a key written empty from one never written. Save has to empty the
    // slots past the last entry, or the old 2, 5 and 7 would return.
    for (int k = 2; k <= 25; ++k)
        EXPECT_EQ(settings.getSetting("Favorites", QString::number(k), "absent"), "");
    Favorites again;
    again.load(settings);
    EXPECT_FALSE(again.showFullPath());
    EXPECT_EQ(again.paths(), QStringList{"/d/e.txt"});
}

// --- Opening from either list ---

class OpenListedFileTest : public ::testing::Test {
protected:
    // The order matters: host and files are built from members declared above them, so those must
    // be constructed first and destroyed last.
    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files{session, host, prompts, options};
    MacroActivity macros;
};

TEST_F(OpenListedFileTest, OpensTheFileOnce) {
    options.sound = true;
    const QString path = writeCaseFile("list.txt", "text\n");
    openListedFile(files, macros, path);
    ASSERT_EQ(session.documents.findOpenPath(path), 1);
    EXPECT_TRUE(prompts.messages.empty());
    // The second call finds the path open: it gives the message and the beep, and the window count
    // stays at one.
    openListedFile(files, macros, path);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "File " + path + " already open.");
    EXPECT_EQ(prompts.messages[0].style, style::Critical);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(host.windows.size(), 1u);
}

TEST_F(OpenListedFileTest, DoesNothingWhileAMacroRecordsOrPlays) {
    const QString path = writeCaseFile("list.txt", "text\n");
    for (const MacroActivity activity : {MacroActivity{true, false}, MacroActivity{false, true}}) {
        macros = activity;
        // The file exists, so only the macro state can keep it from opening; not even a message is
        // shown.
        openListedFile(files, macros, path);
        EXPECT_TRUE(host.windows.empty());
        EXPECT_TRUE(prompts.messages.empty());
    }
}

TEST_F(OpenListedFileTest, AFileThatIsGoneIsReported) {
    const QString path = test::caseDir() + "/gone.txt";
    openListedFile(files, macros, path);
    EXPECT_TRUE(host.windows.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Can't open file: " + path + "\r\nFile not Found.");
}

} // namespace
} // namespace zentrel
