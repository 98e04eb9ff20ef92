// The accessories of the Utilities menu: which program each finds on PATH, the configured
// command, the failure messages, and a real start.
#include "extensions/accessories.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// A folder of stand-in programs that write their arguments, one a line, to <name>.args.
QString fakeBin(const QStringList& programs) {
    const QString bin = caseDir() + "/bin";
    QDir().mkpath(bin);
    for (const QString& name : programs) {
        // The shell sets $0 to the path the script was started by, so the .args file lands beside
        // it in `bin`. Quoting "$@" keeps an argument with spaces on one line, which shows whether
        // it arrived whole.
        const QString path =
            writeCaseFile("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        // The script can't be started without the owner's execute permission.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return bin;
}

AccessoryContext context(const QString& bin, const QString& desktop = {}) {
    AccessoryContext c;
    // The space in the folder's name lets the tests see whether it is passed on as one argument.
    c.folder = "/work/my notes";
    c.desktop = desktop;
    // The first folder doesn't exist, so the search has to go on to the next one to find anything.
    c.searchPath = "/no/such/folder:" + bin;
    return c;
}

QString programName(const AccessoryCall& call) {
    return QFileInfo(call.call.program).fileName();
}

} // namespace

TEST(Accessories, TheCurrentDesktopsOwnProgramComesFirst) {
    const QString bin =
        fakeBin({"gnome-calculator", "kcalc", "xcalc", "nautilus", "xdg-open", "dolphin"});
    struct Row {
        Accessory accessory;
        const char* desktop;
        const char* program;
    };
    // The desktop may be a colon-separated list, and one matching name in it is enough. Only the
    // KDE calculator row departs from the table's order; the other calculator rows would give
    // gnome-calculator either way.
    const Row rows[] = {
        {Accessory::Calculator, "KDE", "kcalc"},
        {Accessory::Calculator, "ubuntu:GNOME", "gnome-calculator"},
        {Accessory::Calculator, "", "gnome-calculator"}, // no desktop: the table's order
        {Accessory::Calculator, "openbox", "gnome-calculator"},
        {Accessory::Explorer, "GNOME", "xdg-open"}, // the user's own choice everywhere
        {Accessory::Explorer, "KDE", "xdg-open"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.desktop);
        const AccessoryCall call = findAccessory(row.accessory, {}, context(bin, row.desktop));
        ASSERT_TRUE(call.ok());
        EXPECT_EQ(programName(call), row.program);
        EXPECT_EQ(call.call.program, bin + "/" + row.program);
    }
    // With xdg-open gone the desktop decides again: nautilus is also in the folder, but KDE gets
    // dolphin.
    QFile::remove(bin + "/xdg-open");
    EXPECT_EQ(programName(findAccessory(Accessory::Explorer, {}, context(bin, "KDE"))), "dolphin");
}

TEST(Accessories, FileManagerGetsTheFolderAndCharacterMapTheFont) {
    const QString bin = fakeBin({"xdg-open", "gucharmap", "kcharselect"});
    AccessoryContext c = context(bin);
    EXPECT_EQ(findAccessory(Accessory::Explorer, {}, c).call.arguments,
              QStringList{"/work/my notes"});
    // The family's spaces need no quotes in the expected value, because the arguments are a list
    // and not a command line.
    c.fontFamily = "DejaVu Sans Mono";
    EXPECT_EQ(findAccessory(Accessory::CharacterMap, {}, c).call.arguments,
              QStringList{"--font=DejaVu Sans Mono"});
    c.desktop = "KDE"; // kcharselect has no font option
    EXPECT_TRUE(findAccessory(Accessory::CharacterMap, {}, c).call.arguments.isEmpty());
    // Leaving KDE brings back gucharmap, so the missing argument below comes from the empty family
    // and not from a program without the option.
    c.desktop.clear();
    c.fontFamily.clear(); // no document open
    EXPECT_TRUE(findAccessory(Accessory::CharacterMap, {}, c).call.arguments.isEmpty());
}

TEST(Accessories, TheConfiguredCommandWinsWithItsValuesWhole) {
    const QString bin = fakeBin({"my-fm", "xdg-open"});
    AccessoryContext c = context(bin);
    c.fontFamily = "Liberation Mono";
    // Spaces around the command are dropped, and the names $DIR and $Font match in either case.
    // The folder stays one argument although $DIR is unquoted, so its value is not split at
    // spaces. Unlike in a shell, single quotes don't stop the replacement.
    const AccessoryCall call =
        findAccessory(Accessory::Explorer, "  my-fm --open $DIR '--font=$Font'  ", c);
    ASSERT_TRUE(call.ok());
    EXPECT_EQ(call.call.program, bin + "/my-fm");
    EXPECT_EQ(call.call.arguments,
              (QStringList{"--open", "/work/my notes", "--font=Liberation Mono"}));
}

TEST(Accessories, MissingProgramsGiveTheFailureMessage) {
    const QString bin = fakeBin({"kcalc"});
    // A configured program that isn't found is a failure of its own: the kcalc in the folder is
    // not used instead, and the message names the program without its arguments.
    AccessoryCall call = findAccessory(Accessory::Calculator, "my-calc -x", context(bin));
    ASSERT_FALSE(call.ok());
    EXPECT_EQ(accessoryFailureMessage(Accessory::Calculator, call.failure),
              "Can't execute Calculator.\r\nFile not Found.\r\nmy-calc");

    call = findAccessory(Accessory::ControlPanel, {}, context(bin));
    ASSERT_FALSE(call.ok());
    const QString message = accessoryFailureMessage(Accessory::ControlPanel, call.failure);
    // Only the start and the end of the list of programs are compared, so those in between can
    // change without touching this test.
    EXPECT_TRUE(message.startsWith("Can't execute Control Panel.\r\nFile not Found.\r\n"
                                   "None of these programs was found: gnome-control-center, "
                                   "systemsettings,"))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("lxqt-config. The program to start can be named in the settings "
                                 "file, section [Utilities], key ControlPanel."))
        << message.toStdString();

    // The folder has no gucharmap either, yet the message is about the quote: the command line is
    // checked before the program is looked for.
    call = findAccessory(Accessory::CharacterMap, "gucharmap '$Font", context(bin));
    EXPECT_EQ(accessoryFailureMessage(Accessory::CharacterMap, call.failure),
              "Can't execute Character map.\r\nThe command line has a quote that is not closed.");
    EXPECT_TRUE(accessoryFailureMessage(Accessory::ClipboardViewer, {})
                    .startsWith("Can't execute Clipboard Viewer."));
    EXPECT_TRUE(
        accessoryFailureMessage(Accessory::Explorer, {}).startsWith("Can't execute Explorer."));
}

TEST(Accessories, ClipboardViewerIsThePasteboardUnlessAProgramIsSet) {
    const QString bin = fakeBin({"clip-viewer"});
    // Without a configured command the result asks for the program's own pasteboard and needs
    // nothing from the search path.
    EXPECT_TRUE(findAccessory(Accessory::ClipboardViewer, {}, context(bin)).showPasteboard);
    const AccessoryCall call =
        findAccessory(Accessory::ClipboardViewer, "clip-viewer", context(bin));
    EXPECT_FALSE(call.showPasteboard);
    EXPECT_EQ(programName(call), "clip-viewer");
}

TEST(Accessories, SettingsNameEachProgramUnderUtilities) {
    SettingsStore s;
    const Accessory all[] = {Accessory::ClipboardViewer, Accessory::CharacterMap,
                             Accessory::ControlPanel, Accessory::Explorer, Accessory::Calculator};
    QStringList keys;
    for (Accessory a : all) {
        const auto& key = accessorySetting(a);
        EXPECT_STREQ(key.section, "Utilities");
        // The default is empty, which findAccessory takes as no configured command.
        EXPECT_EQ(s.get(key), "");
        keys.append(key.key);
    }
    keys.removeDuplicates();
    // Five different keys remain after removing duplicates, so no two accessories share a setting.
    EXPECT_EQ(keys.size(), 5);
    // Saved under a lower-case section, the value is still found through "Utilities", so the case
    // of the name doesn't matter.
    s.saveSetting("utilities", "calculator", "speedcrunch");
    EXPECT_EQ(s.get(accessorySetting(Accessory::Calculator)), "speedcrunch");
}

TEST(Accessories, StartsTheProgramWithoutWaiting) {
    const QString bin = fakeBin({"kcalc"});
    const AccessoryCall call =
        findAccessory(Accessory::Calculator, "kcalc 'a b' $Dir", context(bin));
    ASSERT_TRUE(call.ok());
    // This says only that the program was started; what it did has to be read from its file.
    EXPECT_FALSE(startAccessory(call).failed());
    const QString args = bin + "/kcalc.args";
    QElapsedTimer timer;
    timer.start();
    // As the start doesn't wait, the file may not be there yet. The loop looks every 20 ms and
    // gives up after 5 seconds, leaving the comparison below to fail.
    while (readFileBytes(args).isEmpty() && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(readFileBytes(args), "a b\n/work/my notes\n");

    // The call found earlier still holds the full path of the removed script, so this failure
    // comes from the start and not from the search.
    QFile::remove(bin + "/kcalc");
    EXPECT_TRUE(startAccessory(call).failed());
}
