// The Customize dialog's toolbar lists: filling, Add and Remove of buttons and separators,
// Move, Reset and the stored texts; the function-key texts' save.
#include "prefs/customize_lists.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>

using namespace zentrel;

TEST(ToolbarLists, AddRemoveMoveAndTheStoredTexts) {
    ToolbarLists lists;
    lists.fill(QStringLiteral("sep1,;New,1;Open,2;sep2,;Save,3;"),
               QStringLiteral("sep,;Close,28;Open,2;Sort,37;"));
    ASSERT_EQ(lists.toolbar.size(), 5u);
    EXPECT_EQ(lists.toolbar[0].key, QStringLiteral("sep1"));
    EXPECT_EQ(lists.toolbar[1].text, QStringLiteral(" New"));
    // The fixed separator first; Open is on the toolbar already.
    ASSERT_EQ(lists.available.size(), 3u);
    EXPECT_TRUE(lists.available[0].separator);
    EXPECT_FALSE(lists.changed);

    // Close after New, then a separator after it: the separator stays available.
    EXPECT_EQ(lists.add(1, 1), 2);
    EXPECT_EQ(lists.add(0, 2), 3);
    EXPECT_EQ(lists.available.size(), 2u);
    EXPECT_EQ(lists.buttonsText(),
              QStringLiteral("sep1,;New,1;Close,28;sep3,;Open,2;sep2,;Save,3;"));
    // Removing the last button after a separator leaves the separator; a removed separator
    // is not offered again.
    lists.remove(6);
    lists.remove(3);
    EXPECT_EQ(lists.buttonsText(), QStringLiteral("sep1,;New,1;Close,28;Open,2;sep2,;"));
    EXPECT_EQ(lists.availableText(), QStringLiteral("sep,;Sort,37;Save,3;"));
    EXPECT_EQ(lists.move(0, -1), 0);
    EXPECT_EQ(lists.move(1, 1), 2);
    EXPECT_EQ(lists.buttonsText(), QStringLiteral("sep1,;Close,28;New,1;Open,2;sep2,;"));
    EXPECT_TRUE(lists.changed);
    EXPECT_EQ(lists.add(5, -1), -1); // no such line

    lists.reset();
    EXPECT_EQ(lists.buttonsText(), QString::fromLatin1(ToolbarLists::ResetButtons));
    EXPECT_EQ(lists.availableText(), QString::fromLatin1(ToolbarLists::ResetAvailable));
}

TEST(FunctionKeyTexts, SavedTrimmedAndCut) {
    SettingsStore s;
    QStringList texts(FunctionKeyCount);
    texts[0] = QStringLiteral("  hello ");
    texts[8] = QString(600, QLatin1Char('x'));
    saveFunctionKeyTexts(s, texts);
    const QStringList back = loadFunctionKeyTexts(s);
    ASSERT_EQ(back.size(), FunctionKeyCount);
    EXPECT_EQ(back[0], QStringLiteral("hello"));
    EXPECT_EQ(back[1], QString());
    EXPECT_EQ(back[8].size(), FunctionKeyTextLimit);
}

TEST(UtilityList, EachLineIsItsOwnTool) {
    UtilityList list;
    EXPECT_EQ(list.addTool(QStringLiteral("/opt/Tools/My.Tool.sh"), QStringLiteral("New utility")),
              0);
    EXPECT_EQ(list.tools[0].menuText, QStringLiteral("My"));
    EXPECT_EQ(list.tools[0].command, QStringLiteral("/opt/Tools/My.Tool.sh"));
    list.addTool(QString(), QStringLiteral("New utility")); // the file dialog cancelled
    EXPECT_EQ(list.tools[1].menuText, QStringLiteral("New utility"));
    EXPECT_EQ(list.tools[1].command, QStringLiteral("Command"));

    // Two tools named X keep their own commands through the store.
    list.tools[0].menuText = list.tools[1].menuText = QStringLiteral("X");
    list.tools[0].command = QStringLiteral("a");
    list.tools[1].command = QStringLiteral("b");
    SettingsStore s;
    writeUserTools(s, list.tools);
    const QList<UserToolDefinition> back = readUserTools(s);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].command, QStringLiteral("a"));
    EXPECT_EQ(back[1].command, QStringLiteral("b"));

    // Moving the second up and deleting it removes that one and no other.
    EXPECT_EQ(list.moveTool(1, -1), 0);
    list.removeTool(0);
    ASSERT_EQ(list.tools.size(), 1);
    EXPECT_EQ(list.tools[0].command, QStringLiteral("a"));

    while (!list.full())
        list.addTool(QString(), QStringLiteral("New utility"));
    EXPECT_EQ(list.addTool(QString(), QStringLiteral("New utility")), -1);
    EXPECT_EQ(list.tools.size(), MaxUserTools);
}

TEST(Favorites, NoneTwiceAndAtMostTwentyFive) {
    QStringList favorites{QStringLiteral("/home/a/Notes.txt")};
    addFavorites(favorites, {QStringLiteral(" /home/a/notes.txt "), QStringLiteral("/b.txt"),
                             QStringLiteral("/b.txt")});
    EXPECT_EQ(favorites,
              (QStringList{QStringLiteral("/home/a/Notes.txt"), QStringLiteral("/b.txt")}));
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("/f%1").arg(i);
    addFavorites(favorites, many);
    EXPECT_EQ(favorites.size(), MaxFavorites);
}

// The User Help entries as Ok stores them and the next start reads them: keys 1..n, the keys
// above n up to 10 gone, and no entry lost to a comma or an empty menu text.
TEST(UserHelp, StoredAsMenuTextCommaPathAndReadBack) {
    struct Case {
        const char* name;
        QList<UserHelpEntry> written;
        QList<UserHelpEntry> readBack;
    };
    const QString a = QStringLiteral("/Docs/A,b.html"), b = QStringLiteral("/Docs/B.html");
    const Case cases[] = {
        {"two of one name keep their own files",
         {{"Same", a}, {"Same", b}},
         {{"Same", a}, {"Same", b}}},
        {"a comma in the path stays in the path", {{"A", a}}, {{"A", a}}},
        {"a comma of the menu text goes", {{"x,y", b}}, {{"xy", b}}},
        {"an empty menu text becomes the file's name", {{"  ", b}}, {{"B", b}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore s;
        for (int n = 1; n <= 10; ++n) // a longer list before: its keys above the count go
            s.saveSetting(QStringLiteral("UserHelp"), QString::number(n),
                          QStringLiteral("Old%1,/old%1.html").arg(n));
        writeUserHelp(s, c.written);
        EXPECT_EQ(readUserHelp(s), c.readBack);
        for (int n = int(c.written.size()) + 1; n <= 10; ++n)
            EXPECT_FALSE(s.contains(QStringLiteral("UserHelp"), QString::number(n))) << n;
    }
}

TEST(UserHelpList, NewFromAChosenFileAndRowsAddressedByPlace) {
    UserHelpList list;
    EXPECT_EQ(list.addEntry(QString()), -1); // the file dialog cancelled: nothing added
    EXPECT_TRUE(list.entries.isEmpty());
    EXPECT_EQ(list.addEntry(QStringLiteral("/Docs/My.Guide.HTML")), 0);
    EXPECT_EQ(list.entries[0], (UserHelpEntry{"My", "/Docs/My.Guide.HTML"})); // case kept
    list.addEntry(QStringLiteral("/other/My.html"));
    // Moving the second up and deleting it removes that one, not the first "My".
    EXPECT_EQ(list.moveEntry(1, -1), 0);
    EXPECT_EQ(list.moveEntry(0, -1), 0); // already first
    list.removeEntry(0);
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].path, QStringLiteral("/Docs/My.Guide.HTML"));
    while (!list.full())
        list.addEntry(QStringLiteral("/h.html"));
    EXPECT_EQ(list.addEntry(QStringLiteral("/h.html")), -1);
    EXPECT_EQ(list.entries.size(), MaxUserHelp);
}
