// The settings store: reading rules, the key table, lists and the file on disk.
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zentrel;
using zentrel::test::caseDir;
using zentrel::test::readFileBytes;
using zentrel::test::writeCaseFile;

// Checks SettingsStore first in memory and then against its file. A store without a path holds its
// values in memory; one with a path writes on each change, unless a Batch is open. It has to load
// before it may write over a file that already exists. What reached the disk is checked by loading
// the same path into a second store. The tests with bad files expect the defaults, and the old
// content either set aside under ".damaged" or left untouched.
TEST(SettingsStore, EmptyStoreGivesTheTableDefaults) {
    // With nothing saved, each read below has to come from the key's table entry, so a default
    // changed in the table must be changed here too.
    SettingsStore store;
    EXPECT_TRUE(store.get(keys::ViewToolbar));
    EXPECT_TRUE(store.get(keys::ViewStatusBar));
    EXPECT_TRUE(store.get(keys::ViewShowPosition));
    EXPECT_EQ(store.get(keys::ViewNumRecentFiles), 4);
    EXPECT_EQ(store.get(keys::DocumentNewInWrapMode), 1);
    EXPECT_EQ(store.get(keys::DocumentChar), 9);
    EXPECT_EQ(store.get(keys::DocumentAmmount), 1);
    EXPECT_EQ(store.get(keys::DocumentTabSize), 6);
    EXPECT_EQ(store.get(keys::SaveBackupExt), "BAK");
    EXPECT_EQ(store.get(keys::SaveDefaultSaveExtension), "TXT");
    EXPECT_EQ(store.get(keys::SaveBackupFolder), "");
    EXPECT_EQ(store.get(keys::PrintMargins), "");
    EXPECT_EQ(store.get(keys::ViewLibrariesAlign), 4);
}

TEST(SettingsStore, EveryTableKeyHasAKnownSectionAndNoDuplicate) {
    QSet<QString> seen;
    for (const SettingKey& key : allSettingKeys()) {
        // Lower-cased because the store ignores case in names: two table keys differing only in
        // case would share one value.
        const QString id = QString(key.section).toLower() + "/" + QString(key.key).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        // Keys without a default and the three forms that hold text are left out. For the others
        // an empty default fails too, as an empty string does not convert to a number.
        if (key.defaultValue && key.form != SettingForm::Text &&
            key.form != SettingForm::ThreeCharacters && key.form != SettingForm::FourNumbers) {
            bool ok = false;
            QString(key.defaultValue).toDouble(&ok);
            EXPECT_TRUE(ok) << "numeric default of " << id.toStdString();
        }
    }
    // A lower bound, not the exact number, so lists can be added without touching this test.
    EXPECT_GT(allSettingLists().size(), 10u);
}

// One stored text and what it reads as in three numeric forms. All three settings below have the
// default "1", which is what the absent row gets.
struct NumberCase {
    const char* name;
    const char* stored; // nullptr: key absent
    // Int keeps to signed 16 bits, so "40000", being above 32767, reads as 0. A half goes to the
    // even neighbour: "2.5" gives 2, not 3.
    int asInt;
    // In these rows Flag is true exactly when Int is not zero. Bool parts from it at "40000",
    // which is out of range for Int and Flag but still a number other than zero.
    bool asFlag;
    bool asBool;
};

TEST(SettingsStore, NumericReadingRules) {
    const NumberCase cases[] = {
        {"absent_gives_default", nullptr, 1, true, true},
        {"empty_gives_zero", "", 0, false, false},
        {"garbage_gives_zero", "abc", 0, false, false},
        {"trailing_garbage_gives_zero", "12abc", 0, false, false},
        {"plain_number", "12", 12, true, true},
        {"blanks_around", "  7 ", 7, true, true},
        {"negative", "-1", -1, true, true},
        {"fraction_rounds_half_even", "2.5", 2, true, true},
        {"out_of_16_bits_gives_zero", "40000", 0, false, true},
        {"zero", "0", 0, false, false},
    };
    // The same stored text read as each numeric form.
    constexpr Setting<SettingForm::Int> asInt{"Save", "BackupOnSave", "1"};
    constexpr Setting<SettingForm::Flag> asFlag{"Save", "BackupOnSave", "1"};
    constexpr Setting<SettingForm::Bool> asBool{"Save", "BackupOnSave", "1"};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore store;
        // Keeps absent and empty apart: without a stored value the default 1 is read, while a
        // stored empty text reads as 0.
        if (c.stored)
            store.saveSetting("Save", "BackupOnSave", c.stored); // default 1
        EXPECT_EQ(store.get(asInt), c.asInt);
        EXPECT_EQ(store.get(asFlag), c.asFlag);
        EXPECT_EQ(store.get(asBool), c.asBool);
    }
}

TEST(SettingsStore, SectionAndKeyNamesIgnoreCase) {
    SettingsStore store;
    store.saveSetting("USerHelp", "1", "Manual,/tmp/m.html");
    EXPECT_EQ(store.getSetting("UserHelp", "1"), "Manual,/tmp/m.html");
    store.saveSetting("general", "SOUND", "1");
    EXPECT_TRUE(store.get(keys::GeneralSound));
    // A third spelling of the same key must overwrite the entry made above, not add a second one
    // beside it.
    store.saveSetting("GENERAL", "sound", "0");
    EXPECT_FALSE(store.get(keys::GeneralSound));
}

TEST(SettingsStore, EmptyValueIsStoredNotDeleted) {
    SettingsStore store;
    store.saveSetting("General", "Language", "");
    EXPECT_TRUE(store.contains("General", "Language"));
    // The fallback "x" tells the two states apart: a stored empty value comes back as empty, and
    // only after the delete does the same call return "x".
    EXPECT_EQ(store.getSetting("General", "Language", "x"), "");
    store.deleteSetting("general", "language");
    EXPECT_EQ(store.getSetting("General", "Language", "x"), "x");
}

TEST(SettingsStore, WriteChangedLeavesWhatTheKeyAlreadyHolds) {
    SettingsStore s;
    QStringList heard;
    const Subscription listening = s.keyChanged.subscribe(
        [&heard](const QString& section, const QString& key) { heard << section + u'/' + key; });
    s.writeChanged(keys::SpellIgnoreFullCaps, 1); // absent: reads as its default "1"
    // The absent key already reads as empty, so writing an empty text is no change and must not
    // create it.
    s.writeChanged(keys::PrintLHeader, QString());
    EXPECT_FALSE(s.contains(QStringLiteral("Spell"), QStringLiteral("IgnoreFullCaps")));
    EXPECT_FALSE(s.contains(QStringLiteral("Print"), QStringLiteral("lHeader")));
    s.writeChanged(keys::SpellIgnoreFullCaps, 0);
    // Equal to what is stored, so it makes no event.
    s.writeChanged(keys::SpellIgnoreFullCaps, 0);
    s.writeChanged(keys::SpellIgnoreFullCaps, 1); // now stored: written back
    // Of the four writes to this key only the first 0 and the last 1 change what it reads as,
    // hence two events. The last one is stored although it equals the default; the key is not
    // dropped.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("Spell/IgnoreFullCaps"),
                                  QStringLiteral("Spell/IgnoreFullCaps")}));
    EXPECT_EQ(s.getSetting(QStringLiteral("Spell"), QStringLiteral("IgnoreFullCaps")),
              QStringLiteral("1"));
}

TEST(SettingsStore, ThreeCharacterExtensions) {
    // The form holds exactly three characters: "BAKE" is cut, "B" is filled up with two blanks,
    // and empty falls back to the default "BAK". The case of the letters is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"BAKE", "BAK"}, {"B", "B  "}, {"", "BAK"}, {"old", "old"}};
    for (const auto& [stored, held] : cases) {
        SettingsStore store;
        store.write(keys::SaveBackupExt, QString(stored));
        EXPECT_EQ(store.get(keys::SaveBackupExt), held) << stored;
    }
}

TEST(SettingsStore, ListsTrimStripNulAndStopWhereTheyShould) {
    SettingsStore store;
    store.saveSetting("Find", "1", "  alpha ");
    // The NUL is appended as a character, since a C string would end at it.
    store.saveSetting("Find", "2", QString("beta") + QChar(0));
    store.saveSetting("Find", "4", "delta");
    // Slot 3 was never saved and is skipped, so "delta" from slot 4 still comes through as the
    // third entry.
    EXPECT_EQ(store.readList(lists::FindHistory), QStringList({"alpha", "beta", "delta"}));

    store.saveSetting("FindInFiles", "FindWhat3", "gamma");
    EXPECT_EQ(store.readList(lists::FindInFilesWhat), QStringList({"gamma"}));

    store.saveSetting("Utilities", "mc1", "One");
    store.saveSetting("Utilities", "mc3", "Three");
    // This list ends at its first gap: "mc2" is missing, so "Three" under "mc3" is not read.
    EXPECT_EQ(store.readList(lists::UtilityCaptions), QStringList({"One"}));

    store.writeList(lists::QuickRun, {"ls", "make"});
    EXPECT_EQ(store.getSetting("QuickRun", "2"), "make");
    // Writing two entries also stores the remaining slots as empty, up to the tenth at least.
    // Otherwise the entries of a longer list saved before would stay behind the new ones.
    EXPECT_TRUE(store.contains("QuickRun", "10"));
    EXPECT_EQ(store.getSetting("QuickRun", "10", "x"), "");
}

TEST(SettingsStore, ValuesSurviveTheFileExactly) {
    const QString path = caseDir() + "/cfg/settings.ini";
    // Every piece here could upset a file made of lines: blanks at both ends, the signs used for
    // keys, sections and comments, a backslash, line ends, a tab, a NUL and a character outside
    // the BMP.
    const QString awkward = QString(" lead = and ] [x] ; \\ \r\n line two\ttab ") + QChar(0) +
                            QString::fromUtf8(" čćžšđ ✓ \xF0\x9F\x98\x80");
    {
        SettingsStore store(path);
        // A file that does not exist yet is no error: load returns an empty message and the store
        // may write. Nothing in this test creates the "cfg" folder, so that is left to the store.
        EXPECT_EQ(store.load(), "");
        store.saveSetting("Odd [Section]", "key=with;chars", awkward);
        store.saveSetting("General", " Spaced", "1");
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    // The mask keeps only the read bits of the group and of others, and none of them may be set:
    // the settings are readable by their owner alone.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    SettingsStore again(path);
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.getSetting("odd [section]", "KEY=WITH;CHARS"), awkward);
    EXPECT_EQ(again.getSetting("General", " Spaced"), "1");
}

TEST(SettingsStore, AStoreThatDidNotReadItsFileNeverReplacesIt) {
    const QString path =
        writeCaseFile("settings.ini", "; Zentrel Editor 98 settings\n[View]\nToolbar=0\n; end\n");
    SettingsStore careless(path);
    // There was no load before this, so the store does not know what the file holds. The write
    // must be refused and show up in lastWriteError.
    careless.saveSetting("General", "Sound", "1");
    EXPECT_FALSE(careless.lastWriteError().isEmpty());
    SettingsStore reader(path);
    EXPECT_EQ(reader.load(), "");
    // The default is true, so false can only have come from the file's own "Toolbar=0", which has
    // therefore survived.
    EXPECT_FALSE(reader.get(keys::ViewToolbar));
}

TEST(SettingsStore, BatchWritesOnceAtTheEnd) {
    const QString path = caseDir() + "/settings.ini";
    SettingsStore store(path);
    {
        // While the batch lives, changes stay in memory; the file is written when the batch goes
        // out of scope at the closing brace.
        SettingsStore::Batch batch(store);
        store.saveSetting("General", "AppVer", "3.0.200");
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    SettingsStore again(path);
    again.load();
    EXPECT_EQ(again.getSetting("General", "AppVer"), "3.0.200");
}

TEST(SettingsStore, DamagedFilesStartOnDefaultsAndAreKeptAside) {
    // A whole file begins with the title comment, keeps its keys below a section and finishes with
    // "; end". Each row breaks at least one of these. A file without the end mark may have been
    // cut off anywhere, so its values are not used even if each line reads well. An empty file
    // counts as damaged, unlike one that does not exist.
    const std::pair<const char*, QByteArray> cases[] = {
        {"garbage", QByteArray("\x01\x02 not a settings file \xff\xfe", 26)},
        {"truncated", QByteArray("; Zentrel Editor 98 settings\n[View]\nToolbar=0\nStatusB")},
        {"no_end_mark", QByteArray("; Zentrel Editor 98 settings\n[View]\nToolbar=0\n")},
        {"line_outside_section", QByteArray("; Zentrel Editor 98 settings\nx=1\n; end\n")},
        {"empty_file", QByteArray()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const QString path = writeCaseFile(QString(name) + "/settings.ini", bytes);
        SettingsStore store(path);
        const QString message = store.load();
        EXPECT_TRUE(message.contains("damaged")) << message.toStdString();
        EXPECT_TRUE(store.get(keys::ViewToolbar)); // default, not the damaged value
        EXPECT_EQ(readFileBytes(path + ".damaged"), bytes);
        // With the damaged content set aside the store may write again, and the new file has to
        // load without a message.
        store.saveSetting("General", "Sound", "1");
        SettingsStore again(path);
        EXPECT_EQ(again.load(), "");
        EXPECT_TRUE(again.get(keys::GeneralSound));
    }
}

// Two instances of the program share one file: each writes only what it changed, onto the
// file as the other left it.
TEST(SettingsStore, InstancesSharingTheFileKeepEachOthersKeys) {
    const QString path = writeCaseFile(
        "settings.ini", "; Zentrel Editor 98 settings\n[View]\nToolbar=0\nStatusBar=0\n; end\n");
    SettingsStore first(path);
    SettingsStore second(path);
    // Both stores load before either writes, so each holds Toolbar=0 and StatusBar=0 from the same
    // starting point.
    ASSERT_EQ(first.load(), "");
    ASSERT_EQ(second.load(), "");

    first.write(keys::ViewDocumentTabsStyle, 1);
    // A deletion has to be carried to the file like any other change, and the second store, which
    // still holds the key, must not bring it back.
    first.deleteSetting("View", "StatusBar");
    second.write(keys::GeneralAppVer, QStringLiteral("3.0.200"));
    // The second's shutdown writes its lists whole; what it holds as it read them stays
    // unwritten and cannot undo the first one's keys.
    second.writeList(lists::FindHistory, {});
    // The second store read 0 and writes 0, so this is no change and does not reach the file.
    second.write(keys::ViewToolbar, 0);
    first.write(keys::ViewToolbar, 1); // the later write of one key wins

    SettingsStore reader(path);
    ASSERT_EQ(reader.load(), "");
    EXPECT_EQ(reader.getSetting("View", "DocumentTabsStyle"), "1");
    EXPECT_FALSE(reader.contains("View", "StatusBar"));
    EXPECT_EQ(reader.getSetting("General", "AppVer"), "3.0.200");
    // Even an empty list stores its slots, so key "10" exists with nothing in it.
    EXPECT_TRUE(reader.contains("Find", "10"));
    EXPECT_EQ(reader.getSetting("View", "Toolbar"), "1");
    // Each store still holds what it read and wrote itself.
    EXPECT_EQ(second.getSetting("View", "StatusBar"), "0");
    // The merging happens in the file only: the second store's writes did not bring the first
    // one's keys into its own memory.
    EXPECT_FALSE(second.contains("View", "DocumentTabsStyle"));
}

TEST(SettingsStore, AFailedWriteIsReportedOnceAndItsChangesGoWithTheNextWrite) {
    const QString folder = caseDir() + "/cfg";
    const QString path = folder + "/settings.ini";
    SettingsStore store(path);
    store.load();
    QStringList reported;
    // Collects each reported failure, so the test can tell one report from one per failed write.
    store.writeFailed = [&](const QString& error) { reported << error; };
    // A folder where the file should be: every write fails.
    QDir().mkpath(path);
    store.saveSetting("General", "Sound", "1");
    store.saveSetting("General", "Instance", "1");
    // Two writes failed but only the first is reported, while lastWriteError stays set as long as
    // the trouble lasts.
    EXPECT_EQ(reported.size(), 1) << reported.join(" | ").toStdString();
    EXPECT_FALSE(store.lastWriteError().isEmpty());

    QDir().rmdir(path);
    // The first write that can succeed again. It must carry Sound and Instance along with Toolbar,
    // since the two earlier changes never reached the disk.
    store.saveSetting("View", "Toolbar", "0");
    EXPECT_EQ(store.lastWriteError(), "");
    SettingsStore reader(path);
    ASSERT_EQ(reader.load(), "");
    EXPECT_EQ(reader.getSetting("General", "Sound"), "1");
    EXPECT_EQ(reader.getSetting("General", "Instance"), "1");
    EXPECT_EQ(reader.getSetting("View", "Toolbar"), "0");
    // After a write that worked, a new failure is said again.
    QFile::remove(path);
    QDir().mkpath(path);
    store.saveSetting("View", "Toolbar", "1");
    // The success in between ended the first run of failures, so this one is reported too and the
    // total becomes 2.
    EXPECT_EQ(reported.size(), 2);
}

TEST(SettingsStore, AFileDamagedByAnotherWriterIsKeptAsideAndThisStoreWrittenWhole) {
    const QString path = caseDir() + "/settings.ini";
    SettingsStore store(path);
    store.load();
    store.saveSetting("General", "Sound", "1");
    // Spoils the file behind the store's back, after the store has already written it once.
    writeCaseFile("settings.ini", "garbage");
    // This save has to look at the file again and notice that there is nothing in it to merge
    // with.
    store.saveSetting("General", "Instance", "1");
    EXPECT_EQ(readFileBytes(path + ".damaged"), "garbage");
    SettingsStore reader(path);
    ASSERT_EQ(reader.load(), "");
    // Sound was written before the file was spoiled and is not part of the last change. It can
    // only be here because the store wrote everything it holds.
    EXPECT_EQ(reader.getSetting("General", "Sound"), "1");
    EXPECT_EQ(reader.getSetting("General", "Instance"), "1");
}

// A settings file that cannot be read, or is not a regular file, is left exactly as it is:
// the store starts on defaults, says so at once, and never writes over it.
TEST(SettingsStore, UnreadableOrSpecialFilesAreReportedAndNeverWrittenOver) {
    struct Row {
        const char* name;
        // Puts the odd object at the path before the store is created.
        std::function<void(const QString& path)> make;
        const char* says;
    };
    // The first two must be told by their type before anything is read: opening a FIFO for reading
    // waits for a writer, and /dev/zero has no end.
    const Row rows[] = {
        {"fifo", [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); },
         " is not a regular file;"},
        {"link_to_dev_zero", [](const QString& path) { QFile::link("/dev/zero", path); },
         " is not a regular file;"},
        {"folder", [](const QString& path) { QDir().mkpath(path); }, " can't be read;"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a folder of its own, so the listing at the end shows only what this row
        // left there.
        QDir().mkpath(caseDir() + "/" + row.name);
        const QString path = caseDir() + "/" + row.name + "/settings.ini";
        row.make(path);
        const QFileInfo before(path);
        SettingsStore store(path);
        QElapsedTimer clock;
        clock.start();
        const QString message = store.load();
        // Loading has to give up at once; an endless read would run past this second.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(message.startsWith("The settings file " + path + row.says))
            << message.toStdString();
        // The message for a special file ends with "it", the one for an unreadable file with "the
        // file", so either ending is accepted.
        EXPECT_TRUE(message.endsWith("the default settings and leaves it as it is.") ||
                    message.endsWith("the default settings and leaves the file as it is."));
        EXPECT_TRUE(store.get(keys::ViewToolbar));
        store.saveSetting("General", "Sound", "1");
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        // Nothing may lie beside the object, neither a ".damaged" copy nor a temporary file. The
        // System filter is needed for the FIFO to be listed at all, and Hidden shows names that
        // begin with a dot.
        EXPECT_EQ(
            QDir(caseDir() + "/" + row.name)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"settings.ini"});
    }
}

// Mode 0200: writable but not readable. Root reads anything, so then a child that has become
// another user (the file and its folder being theirs) tries it.
TEST(SettingsStore, WritableButUnreadableFileIsNeverReplacedByDefaults) {
    // A valid file with Toolbar=0, so that reading true later proves the store is on its defaults
    // and not on this content.
    const QByteArray mine("; Zentrel Editor 98 settings\n[View]\nToolbar=0\n; end\n");
    const QString folder = caseDir() + "/cfg";
    const QString path = writeCaseFile("cfg/settings.ini", mine);
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Returns a bool instead of using EXPECT inside, because it may run in a child process, where
    // a failed EXPECT would not count in this one.
    auto check = [&] {
        SettingsStore store(path);
        const QString message = store.load();
        store.saveSetting("General", "Sound", "1");
        return message == "The settings file " + path +
                              " can't be read; the program starts with the default settings and "
                              "leaves the file as it is." &&
               store.get(keys::ViewToolbar);
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
    } else {
        test::openCaseDirToOthers();
        // The folder has to change hands as well: creating or replacing a file depends on the
        // rights to its folder, so the child could do the damage if the store tried to.
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), test::OtherUser, test::OtherGroup),
                  0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), test::OtherUser, test::OtherGroup),
                  0);
        EXPECT_EQ(test::runAsUser(test::OtherUser, test::OtherGroup, {}, check), 0);
    }
    // Gives the read right back, without which an ordinary user could not compare the bytes below.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFileBytes(path), mine);
}
