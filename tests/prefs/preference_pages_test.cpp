// The Preferences pages against a settings store: Ok without edits writes nothing, the boxes'
// rules (three-character extensions, auto-save minutes, tab size, recent files, a decimal
// comma), the Start In check, the filter capacity, a change heard by listeners, and the
// Associations list applied to the desktop.
#include "prefs/preference_pages.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Collects "Section/Key" for each keyChanged signal of the store from construction on. The
// callback holds this object's address, so a Heard must stay where it was made, and keys stands
// before subscription so that the list exists before the first call and outlives the listening.
struct Heard {
    QStringList keys;
    Subscription subscription;
    explicit Heard(SettingsStore& s)
        : subscription(s.keyChanged.subscribe([this](const QString& section, const QString& key) {
              keys << section + QLatin1Char('/') + key;
          })) {}
};

} // namespace

TEST(PreferencePages, OkWithoutEditsWritesNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    SettingsStore s(path);
    s.load();
    s.saveSetting(QStringLiteral("Save"), QStringLiteral("AutoSave"), QStringLiteral("15"));
    s.saveSetting(QStringLiteral("View"), QStringLiteral("Toolbar"), QStringLiteral("-1"));
    s.saveSetting(QStringLiteral("Print"), QStringLiteral("Margins"), QStringLiteral("0.5/1/1/2"));
    s.saveSetting(QStringLiteral("Filters"), QStringLiteral("1"), QStringLiteral("Text|*.txt"));
    s.saveSetting(QStringLiteral("Save"), QStringLiteral("BackupExt"), QStringLiteral("old"));
    // Listening starts after the five saves above, so what is heard comes from the page save
    // alone.
    Heard heard(s);
    // Values go from stored text to page and back to text. The margins text "0.5/1/1/2" or the
    // "-1" of the toolbar would be heard if they came back changed.
    savePreferencePages(s, loadPreferencePages(s));
    EXPECT_EQ(heard.keys, QStringList()) << heard.keys.join(QLatin1Char(' ')).toStdString();
    // A store with no filters shows the dialogs' own two and keeps them the same way.
    SettingsStore empty;
    const PreferencePages pages = loadPreferencePages(empty);
    EXPECT_EQ(pages.filters.size(), 2);
}

// Each row gives one typed text and the two numbers it must yield. A tab size of 30 or -1 falls
// back to 6 and 0 becomes 1, while the recent files count is held between 0 and 9. Comma and point
// both work as the decimal sign, and 2,5 gives 3, so a half goes up. Reading stops at the first
// letter: "12abc" is 12 for the tab size and is cut to 9 for the recent files.
TEST(PreferencePages, BoxRules) {
    struct Case {
        const char* text;
        int tabSize;
        int recent;
    };
    const Case cases[] = {
        {"30", 6, 9},  {"-1", 6, 0},  {"0", 1, 0}, {"", 1, 0},  {"0.5", 1, 1},
        {"0,5", 1, 1}, {"2,5", 3, 3}, {"5", 5, 5}, {"3", 3, 3}, {"12abc", 12, 9},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(tabSizeValue(text), c.tabSize) << c.text;
        EXPECT_EQ(recentFileCount(text), c.recent) << c.text;
    }
    // Blank text takes the default given as second argument, a shorter text is filled with blanks
    // to three characters and a longer one is cut to three.
    EXPECT_EQ(threeCharacters(QStringLiteral("  "), "BAK"), QStringLiteral("BAK"));
    EXPECT_EQ(threeCharacters(QStringLiteral("ab"), "BAK"), QStringLiteral("ab "));
    EXPECT_EQ(threeCharacters(QStringLiteral("abcd"), "TXT"), QStringLiteral("abc"));

    SavePage save;
    // An unticked box gives 0 whatever the minutes say. 1,6 is rounded to 2, but 0.9 gives 0 and
    // not 1, so rounding does not lift a value below one minute up to a minute.
    for (const auto& [on, text, minutes] : {std::tuple{true, "15", 15},
                                            {true, "0", 0},
                                            {true, "", 0},
                                            {false, "15", 0},
                                            {true, "1,6", 2},
                                            {true, "0.9", 0}}) {
        save.autoSave = on;
        save.autoSaveMinutes = QString::fromUtf8(text);
        EXPECT_EQ(autoSaveMinutes(save), minutes) << text;
    }
}

TEST(PreferencePages, SavedValuesReadBackAndAreHeard) {
    SettingsStore s;
    PreferencePages p = loadPreferencePages(s);
    p.view.toolbar = false;
    p.view.statusBar = false; // the position display goes with it
    p.save.autoSave = true;
    p.save.autoSaveMinutes = QStringLiteral("15");
    p.save.backupExt = QStringLiteral("ab");
    // Out of range on purpose: the stored size is expected to be 1, not 0.
    p.document.tabSize = QStringLiteral("0");
    Heard heard(s);
    savePreferencePages(s, p);
    EXPECT_FALSE(s.get(keys::ViewToolbar));
    EXPECT_FALSE(s.get(keys::ViewShowPosition));
    EXPECT_EQ(s.get(keys::SaveAutoSave), 15);
    EXPECT_EQ(s.getSetting(QStringLiteral("Save"), QStringLiteral("BackupExt")),
              QStringLiteral("ab "));
    EXPECT_EQ(s.get(keys::DocumentTabSize), 1);
    EXPECT_TRUE(heard.keys.contains(QStringLiteral("View/Toolbar")));
    EXPECT_TRUE(heard.keys.contains(QStringLiteral("Save/AutoSave")));
    // A box nobody touched is not written, even when other values of the same save are.
    EXPECT_FALSE(heard.keys.contains(QStringLiteral("Edit/SmartCutPaste")));
    // Read back, the page shows what was written.
    const PreferencePages again = loadPreferencePages(s);
    EXPECT_EQ(again.save.autoSaveMinutes, QStringLiteral("15"));
}

TEST(PreferencePages, FiltersBeyondTheListAreDeleted) {
    SettingsStore s;
    PreferencePages p = loadPreferencePages(s);
    p.filters =
        QStringList{QStringLiteral("A|*.a"), QStringLiteral("B|*.b"), QStringLiteral("C|*.c")};
    savePreferencePages(s, p);
    // With B taken out, C moves from key 3 to key 2. Key 3 must then be deleted, or the next
    // reading would still find the old C there.
    p.filters.removeAt(1);
    savePreferencePages(s, p);
    EXPECT_EQ(s.readList(lists::Filters),
              (QStringList{QStringLiteral("A|*.a"), QStringLiteral("C|*.c")}));
    EXPECT_FALSE(s.contains(QStringLiteral("Filters"), QStringLiteral("3")));

    QStringList full;
    // One entry short of the limit, so exactly one more may be added.
    for (int i = 0; i < MaxFilters - 1; ++i)
        full << filterEntry(QStringLiteral("d"), QStringLiteral("*.x"));
    EXPECT_TRUE(canAddFilter(full, QStringLiteral("*.y"), QStringLiteral("Y")));
    // There is still room here, so the refusal comes from the blank pattern.
    EXPECT_FALSE(canAddFilter(full, QStringLiteral(" "), QStringLiteral("Y")));
    // The last free place is taken. The entry puts the description before the pattern and trims
    // both, so " d " and " *.x " become "d|*.x".
    full << filterEntry(QStringLiteral(" d "), QStringLiteral(" *.x "));
    EXPECT_EQ(full.last(), QStringLiteral("d|*.x"));
    EXPECT_FALSE(canAddFilter(full, QStringLiteral("*.y"), QStringLiteral("Y")));
}

TEST(PreferencePages, StartInNeedsAnExistingFolderOnlyForThisFolder) {
    QTemporaryDir folder;
    StartupPage p;
    p.startIn = 2;
    p.openPath = folder.path() + QStringLiteral("/gone");
    EXPECT_EQ(startInProblem(p), QStringLiteral("Invalid Start In path"));
    p.openPath = QStringLiteral("   ");
    EXPECT_FALSE(startInProblem(p).isEmpty());
    // Blanks around an existing folder are ignored, whereas blanks alone, just above, count as a
    // problem.
    p.openPath = QLatin1Char(' ') + folder.path() + QLatin1Char(' ');
    EXPECT_TRUE(startInProblem(p).isEmpty());
    // The same missing folder passes now, because the path is checked for choice 2 and not for
    // choice 1.
    p.startIn = 1;
    p.openPath = folder.path() + QStringLiteral("/gone");
    EXPECT_TRUE(startInProblem(p).isEmpty());
}

namespace {

// The desktop side of associations in the case's own folders, with xdg-mime answered here:
// every call is logged, and a missing program can be played.
struct Desktop {
    QTemporaryDir folder;
    QStringList calls;
    bool missing = false;
    // The xdgMime callback keeps this object's address, so the Desktop must outlive the
    // FileAssociations built from the context. It reads missing at each call, which lets a test
    // take the program away after the associations object was made.
    FileAssociations::Context context() {
        FileAssociations::Context c;
        c.dataHome = folder.filePath(QStringLiteral("data"));
        c.configHome = folder.filePath(QStringLiteral("config"));
        c.programFolder = folder.filePath(QStringLiteral("program"));
        QDir().mkpath(c.programFolder);
        c.executable = QStringLiteral("/usr/bin/zentrel");
        c.xdgMime = [this](const QStringList& arguments) {
            calls << arguments.join(u' ');
            XdgMimeResult r;
            r.started = !missing;
            return r;
        };
        // Does nothing, so that no real MIME database is updated by the tests.
        c.updateMimeDatabase = [](const QString&) {};
        return c;
    }
};

} // namespace

TEST(PreferencePages, AssociationsReplaceTheLoadedListOnlyWhenChanged) {
    SettingsStore s;
    s.saveSetting(QStringLiteral("Associations"), QStringLiteral("1"), QStringLiteral("TXT,Text"));
    s.saveSetting(QStringLiteral("Associations"), QStringLiteral("2"),
                  QStringLiteral("notes,Old notes"));
    PreferencePages p = loadPreferencePages(s);
    ASSERT_EQ(p.associations.loaded.size(), 2);
    // The loaded list holds the extensions in lower case, while the entries shown keep the stored
    // spelling.
    EXPECT_EQ(p.associations.loaded[0].extension, QStringLiteral("txt"));
    EXPECT_EQ(p.associations.entries[0].extension, QStringLiteral("TXT"));

    // Declared before the associations, which call back into it, and so destroyed after them.
    Desktop desktop;
    FileAssociations associations(desktop.context());
    Heard heard(s);
    // Unchanged: neither the settings nor the desktop hear of it.
    EXPECT_EQ(saveAssociations(s, associations, p.associations), QString());
    EXPECT_EQ(heard.keys, QStringList());
    EXPECT_EQ(desktop.calls, QStringList());

    // Against the loaded list this keeps txt, drops notes and adds zqx.
    p.associations.entries = {{QStringLiteral("TXT"), QStringLiteral("Text")},
                              {QStringLiteral("zqx"), QStringLiteral("ZQX file")}};
    // The entries are replaced directly here, so the mark that the list was edited has to be set
    // by hand.
    p.associations.changed = true;
    EXPECT_EQ(saveAssociations(s, associations, p.associations), QString());
    // TXT is written as txt, so the stored extension is in lower case whatever the entry's
    // spelling.
    EXPECT_EQ(s.readList(lists::Associations),
              (QStringList{QStringLiteral("txt,Text"), QStringLiteral("zqx,ZQX file")}));
    // Both loaded extensions were given back before the list was associated again.
    const QString unassociateTxt = QStringLiteral("query default text/plain");
    ASSERT_GE(desktop.calls.size(), 4);
    // The first call asks for the current default of text/plain, the type of txt, before any new
    // default is set.
    EXPECT_EQ(desktop.calls.first(), unassociateTxt);
    EXPECT_TRUE(desktop.calls.contains(
        QStringLiteral("default zentrel-editor.desktop application/x-zentrel-zqx")));
    // notes was in the loaded list but not in the new one, so it must not be made a default again.
    EXPECT_FALSE(desktop.calls.contains(
        QStringLiteral("default zentrel-editor.desktop application/x-zentrel-notes")));

    // Without xdg-mime the list is written all the same and the failure comes back once.
    desktop.missing = true;
    // Loaded anew so that the page's loaded list is txt and zqx, as just written, and no longer
    // the first list.
    p = loadPreferencePages(s);
    p.associations.entries.removeLast();
    p.associations.changed = true;
    // The result names the missing program instead of being empty, and the shorter list is stored
    // nevertheless.
    EXPECT_EQ(saveAssociations(s, associations, p.associations), QStringLiteral("xdg-mime"));
    EXPECT_EQ(s.readList(lists::Associations), QStringList{QStringLiteral("txt,Text")});
    EXPECT_FALSE(s.contains(QStringLiteral("Associations"), QStringLiteral("2")));
}
