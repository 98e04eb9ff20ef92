// Reading the program's options and the shutdown writes against a settings file.
#include "base/program_folder.h"
#include "app/program_options.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zentrel;

// The values are stored as raw strings and read back through the typed readers, so the test covers
// the stored format as well as the fallbacks for keys that were not set.
TEST(ProgramOptions, ReadsStoredValuesAndDefaults) {
    SettingsStore store;
    store.saveSetting("General", "MainWin", "5");
    store.saveSetting("View", "StatusBar", "0");
    // The four fields are left, right, top and bottom. The empty third field and the unreadable
    // fourth both fall back to 1, while the first two keep their own values.
    store.saveSetting("Print", "Margins", "0.5/2//x");
    store.saveSetting("AutoCorrect", "AutoText", "1");
    // The blanks around the bar are separators only: the pair comes back as "teh" and "the".
    store.saveSetting("AutoCorrect", "1", "teh | the");
    // One user tool is spread over three keys that share its number: mc1, cd1 and fl1. They are
    // joined into a single entry, whose command comes from cd1 and whose flags come from fl1.
    store.saveSetting("Utilities", "mc1", "List");
    store.saveSetting("Utilities", "cd1", "ls");
    store.saveSetting("Utilities", "fl1", "3");
    // Key 2 is set without a key 1, so a gap in the numbering must not end the list or add an
    // empty entry. The path is the part after the comma.
    store.saveSetting("UserHelp", "2", "Manual,/usr/share/doc/m.html");
    store.saveSetting("Xtras", "Enabled", "one.xtr/two.xtr");

    EXPECT_EQ(readGeneralOptions(store).mainWin, 1); // any non-zero value means "as last time"
    const ViewOptions view = readViewOptions(store);
    EXPECT_FALSE(view.statusBar);
    EXPECT_FALSE(view.showPosition); // forced off with the status bar hidden
    const PrintOptions print = readPrintOptions(store);
    EXPECT_EQ(print.marginLeft, 0.5);
    EXPECT_EQ(print.marginRight, 2);
    EXPECT_EQ(print.marginTop, 1);
    EXPECT_EQ(print.marginBottom, 1);
    const AutoCorrectOptions ac = readAutoCorrectOptions(store);
    ASSERT_EQ(ac.replacements.size(), 1);
    EXPECT_EQ(ac.replacements[0].first, "teh");
    EXPECT_EQ(ac.replacements[0].second, "the");
    const ExtensionLists ext = readExtensionLists(store);
    ASSERT_EQ(ext.userTools.size(), 1);
    EXPECT_EQ(ext.userTools[0].command, "ls");
    EXPECT_EQ(ext.userTools[0].flags, 3);
    ASSERT_EQ(ext.userHelp.size(), 1);
    EXPECT_EQ(ext.userHelp[0].path, "/usr/share/doc/m.html");
    EXPECT_EQ(ext.enabledXtras, QStringList({"one.xtr", "two.xtr"}));
    // No function key was stored, yet the list has its full length of nine.
    EXPECT_EQ(ext.functionKeys.size(), 9);
}

// The four numbers are x, y, width and height, as in QRect's constructor. Text that is empty,
// short of a number or not numeric gives no position at all, not a partly filled one. Negative
// coordinates are written with their sign.
TEST(ProgramOptions, MainWindowPositionParsing) {
    EXPECT_EQ(parseMainWindowPosition("100,200,3000,4000"), QRect(100, 200, 3000, 4000));
    EXPECT_EQ(parseMainWindowPosition(""), std::nullopt);
    EXPECT_EQ(parseMainWindowPosition("1,2,3"), std::nullopt);
    EXPECT_EQ(parseMainWindowPosition("a,b,c,d"), std::nullopt);
    EXPECT_EQ(formatMainWindowPosition(QRect(-15, 0, 12000, 9000)), "-15,0,12000,9000");
}

TEST(ProgramOptions, ShutdownWritesItsKeysAndLeavesTheOthers) {
    const QString path = zentrel::test::caseDir() + "/settings.ini";
    // The three ints and normalWindow are the input of a case; the four strings after them are
    // what the file must hold once the shutdown writes are done.
    struct Row {
        const char* name;
        int startIn, mainWin, record;
        bool normalWindow;
        const char* openPath;
        const char* mainWinPos;
        const char* find1;
        const char* findInFiles1;
    };
    // The seeded values "/keep/me", "1,2,3,4" and "old" show up as expected results wherever a key
    // must be left alone. With recording off, the Find history is emptied but the one for Find in
    // Files stays as it was, so the two are not handled alike.
    const Row rows[] = {
        {"defaults_leave_open_path_and_position", 0, 0, 1, true, "/keep/me", "1,2,3,4", "new",
         "fif"},
        {"start_in_last_folder_writes_open_path", 1, 0, 1, true, "/work/Docs", "1,2,3,4", "new",
         "fif"},
        {"as_last_time_in_normal_state_writes_position", 0, 1, 1, true, "/keep/me", "10,20,300,400",
         "new", "fif"},
        {"as_last_time_maximized_leaves_position", 0, 1, 1, false, "/keep/me", "1,2,3,4", "new",
         "fif"},
        {"histories_off_clears_find_keeps_find_in_files", 0, 0, 0, true, "/keep/me", "1,2,3,4", "",
         "old"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one path, so the file of the previous row has to go first, or its keys
        // would pass for this row's result.
        QFile::remove(path);
        {
            // This store exists only to seed the file; the block ends its life before the next
            // store loads the same path.
            SettingsStore store(path);
            store.saveSetting("General", "OpenPath", "/keep/me");
            store.saveSetting("General", "MainWinPos", "1,2,3,4");
            store.saveSetting("FindInFiles", "FindWhat1", "old");
        }
        SettingsStore store(path);
        ASSERT_EQ(store.load(), "");
        ShutdownState st;
        st.general.startIn = row.startIn;
        st.general.mainWin = row.mainWin;
        st.general.recordFindReplace = row.record;
        st.currentFolder = "/work/Docs";
        st.histories.find = {"new"};
        st.histories.findInFilesWhat = {"fif"};
        st.quickRun = {"make"};
        st.macroMenuNames = {"Greet"};
        st.librariesShown = true;
        st.programFolder = "/prog";
        // The position is set only for a window in its normal state. A maximized one leaves it
        // unset, and the stored position must then survive even when mainWin is 1.
        if (row.normalWindow)
            st.normalWindowTwips = QRect(10, 20, 300, 400);
        writeShutdownSettings(store, st);

        // A new store loads the file again, so the checks see what reached the disk and not what
        // the writing store holds in memory.
        SettingsStore after(path);
        ASSERT_EQ(after.load(), "");
        EXPECT_EQ(after.getSetting("General", "OpenPath"), row.openPath);
        EXPECT_EQ(after.getSetting("General", "MainWinPos"), row.mainWinPos);
        EXPECT_EQ(after.getSetting("Find", "1"), row.find1);
        EXPECT_EQ(after.getSetting("FindInFiles", "FindWhat1"), row.findInFiles1);
        // From here on the expected values are the same for every row, because these keys do not
        // depend on the options varied above.
        EXPECT_EQ(after.getSetting("General", "AppVer"), "3.0.200");
        EXPECT_EQ(after.getSetting("General", "AppPath"), "/prog");
        EXPECT_EQ(after.getSetting("Macro", "1"), "Greet");
        // Only one macro name was given, yet slot 20 exists: unused slots are written too, so
        // names from an earlier session cannot linger there.
        EXPECT_TRUE(after.contains("Macro", "20"));
        EXPECT_EQ(after.getSetting("QuickRun", "1"), "make");
        EXPECT_EQ(after.getSetting("View", "Libraries"), "1");
        EXPECT_EQ(after.getSetting("View", "Selector"), "0");
    }
}

TEST(WorkFiles, UniquePerInstanceAndOnlyOwnFilesRemoved) {
    const QString folder = zentrel::test::caseDir();
    // This file has the same "~rep" prefix as the work files, so a cleanup that deleted by name
    // pattern would take it as well.
    const QString foreign = zentrel::test::writeCaseFile("~rep.tmp", "another instance's work");
    WorkFiles first(folder), second(folder);
    const QString a = first.create("rep");
    const QString b = second.create("rep");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("~rep"));
    // Masking with the two read bits must leave nothing: neither the group nor other users may
    // read a work file.
    EXPECT_EQ(QFileInfo(a).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    // Both objects work in the same folder, so the removal has to go by the files this object
    // created itself.
    first.removeAll();
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

TEST(ProgramFolder, SeededFromShippedDataWithoutOverwritingUserFiles) {
    const QString shipped = zentrel::test::caseDir() + "/shipped";
    zentrel::test::writeCaseFile("shipped/system/z98cro", "shipped");
    zentrel::test::writeCaseFile("shipped/custom.cnv", "shipped");
    const QString folder = programFolder();
    EXPECT_TRUE(folder.startsWith(zentrel::test::dataHome()));
    QDir().mkpath(folder);
    // This path must be the same place as folder, so that the user's copy is there before the
    // seeding runs. If the folder name changes, this literal has to follow.
    zentrel::test::writeCaseFile("data/zentrel-editor/custom.cnv", "mine");
    ASSERT_TRUE(ensureProgramFolder(folder, shipped));
    EXPECT_EQ(zentrel::test::readFileBytes(folder + "/system/z98cro"), "shipped");
    EXPECT_EQ(zentrel::test::readFileBytes(folder + "/custom.cnv"), "mine");
    // The shipped tree of this test has no spell folder, so it is created by the seeding itself
    // and not copied.
    EXPECT_TRUE(QFileInfo(folder + "/spell").isDir());
}

TEST(ProgramOptions, AStoreWithoutFiltersOffersTextAndEveryFile) {
    SettingsStore fresh;
    EXPECT_EQ(readExtensionLists(fresh).filters,
              QStringList({"Ascii Text (*.txt)|*.txt", "All Files|*.*"}));
    // A single stored filter is enough to drop both defaults, even under key 2 with key 1 absent.
    SettingsStore own;
    own.saveSetting("Filters", "2", "C sources|*.c;*.h");
    EXPECT_EQ(readExtensionLists(own).filters, QStringList{"C sources|*.c;*.h"});
    // A list the user emptied stays empty: its keys are there.
    SettingsStore emptied;
    emptied.saveSetting("Filters", "1", "");
    EXPECT_TRUE(readExtensionLists(emptied).filters.isEmpty());
}
