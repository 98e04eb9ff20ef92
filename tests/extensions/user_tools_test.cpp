// The user tools as the settings hold them, their menu captions, and the Quick Run history.
#include "extensions/quick_run_history.h"
#include "extensions/user_tools.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Checks that user tools and Quick Run commands survive being stored as numbered settings and read
// back. A tool is spread over five keys that share its number, and reading goes up from 1 until a
// menu text is blank, so the writer must never leave a blank one in the middle of the list. Quick
// Run entries use the keys 1 to 10, where a gap is skipped instead. This helper writes raw keys,
// past the writer's own rules, to give the reader input that the writer would not produce.
void storeTool(SettingsStore& s, int n, const QString& caption, const QString& flags = "0") {
    const QString k = QString::number(n);
    s.saveSetting("Utilities", "mc" + k, caption);
    s.saveSetting("Utilities", "cd" + k, "cmd" + k);
    s.saveSetting("Utilities", "id" + k, "/dir" + k);
    s.saveSetting("Utilities", "pm" + k, "$File " + k);
    s.saveSetting("Utilities", "fl" + k, flags);
}

// The defaults fill in what a test does not look at, so that only the caption, or the caption and
// command, need be given.
UserToolDefinition tool(const QString& caption, const QString& command = "grep", int flags = 0) {
    return UserToolDefinition{caption, command, "/tmp", "$Sel", flags};
}

} // namespace

TEST(UserTools, ReadStopsAtTheFirstEmptyMenuTextAndKeepsTwoFlagBits) {
    SettingsStore s;
    storeTool(s, 1, "Grep", "3");
    storeTool(s, 2, "Lint", "-1"); // all bits of a 16-bit -1
    // Only the two lowest bits are kept: 6 is binary 110, and 6 & 3 leaves 2, which is
    // CaptureOutput alone. In the same way -1 & 3 gives 3, both flags.
    storeTool(s, 3, "Odd", "6");
    // Spaces alone count as an empty text, so tool 5 is never reached although all its keys are
    // there.
    storeTool(s, 4, "  "); // ends the list
    storeTool(s, 5, "Lost");
    const QList<UserToolDefinition> tools = readUserTools(s);
    ASSERT_EQ(tools.size(), 3);
    EXPECT_EQ(tools[0], (UserToolDefinition{"Grep", "cmd1", "/dir1", "$File 1", 3}));
    EXPECT_TRUE(tools[0].dosCommand() && tools[0].captureOutput());
    EXPECT_EQ(tools[1].flags, 3);
    EXPECT_EQ(tools[2].flags, toolflag::CaptureOutput);
    EXPECT_FALSE(tools[2].dosCommand());
}

TEST(UserTools, TwentyAreReadAndATwentyFirstCannotExist) {
    SettingsStore s;
    // The limit is tested on each path by itself: reading 21 stored tools, writing a list of 21,
    // and building a menu from it.
    for (int n = 1; n <= 21; ++n)
        storeTool(s, n, "Tool" + QString::number(n));
    EXPECT_EQ(readUserTools(s).size(), MaxUserTools);

    QList<UserToolDefinition> many;
    for (int n = 1; n <= 21; ++n)
        many.append(tool("T" + QString::number(n)));
    SettingsStore written;
    writeUserTools(written, many);
    EXPECT_EQ(readUserTools(written).size(), MaxUserTools);
    EXPECT_FALSE(written.contains("Utilities", "mc21"));

    const UserToolMenu menu = userToolMenu(many);
    ASSERT_EQ(menu.captions.size(), MaxUserTools);
    EXPECT_EQ(menu.captions.last(), "&20 T20");
}

TEST(UserTools, WriteRoundTripsAndDeletesTheKeysAboveTheCount) {
    SettingsStore s;
    for (int n = 1; n <= 5; ++n)
        storeTool(s, n, "Old" + QString::number(n));
    const QList<UserToolDefinition> tools{
        UserToolDefinition{"Grep", "grep -n", "~/src", "$Prompt(What?) $File", 2},
        UserToolDefinition{"Make", "make", "", "", 1}};
    // Two tools replace five, so the keys numbered 3 to 5 must go; left in place, the old tools
    // would be read again after the new ones.
    writeUserTools(s, tools);
    EXPECT_EQ(readUserTools(s), tools);
    for (const char* prefix : {"mc", "cd", "id", "pm", "fl"})
        for (int n = 3; n <= 5; ++n)
            EXPECT_FALSE(s.contains("Utilities", prefix + QString::number(n))) << prefix << n;
    EXPECT_EQ(s.getSetting("Utilities", "fl1"), "2");
}

TEST(UserTools, AnEmptyMenuTextIsStoredSoTheToolsAfterItSurvive) {
    SettingsStore s;
    // A blank text would end the list on reading and lose "Last". The writer therefore stores a
    // name in its place: the program's file name without folder or arguments, so "/usr/bin/meld
    // --diff" gives "meld", or "New utility" when there is no command either.
    writeUserTools(s,
                   {tool("First"), tool("  ", "/usr/bin/meld --diff"), tool("", ""), tool("Last")});
    const QList<UserToolDefinition> read = readUserTools(s);
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[1].menuText, "meld");
    EXPECT_EQ(read[2].menuText, "New utility");
    EXPECT_EQ(read[3].menuText, "Last");
}

TEST(UserTools, MenuCaptionsNumberTheToolsWithoutOuterSpaces) {
    // With no tools there is nothing for a separator to set apart.
    EXPECT_FALSE(userToolMenu({}).separatorShown);
    const UserToolMenu menu = userToolMenu({tool("  Grep  "), tool("Make it")});
    EXPECT_TRUE(menu.separatorShown);
    EXPECT_EQ(menu.captions, (QStringList{"&1 Grep", "&2 Make it"}));
}

TEST(QuickRunHistory, NewestFirstTenAtMostAndAKnownCommandKeepsTheOrder) {
    QuickRunHistory history;
    for (int n = 1; n <= 10; ++n)
        history.add("cmd" + QString::number(n));
    EXPECT_EQ(history.entries().first(), "cmd10");
    EXPECT_EQ(history.entries().last(), "cmd1");

    history.add("cmd5"); // already there: nothing moves
    // The newest is at index 0, so cmd10 is at 0 and cmd5 at 10 - 5 = 5, where it was before the
    // repeated add.
    EXPECT_EQ(history.entries().at(5), "cmd5");
    EXPECT_EQ(history.entries().first(), "cmd10");

    // The outer spaces are dropped before storing, and cmd1, the oldest, leaves the list.
    history.add("  cmd11 "); // an eleventh pushes the oldest out
    ASSERT_EQ(history.entries().size(), QuickRunHistory::MaxEntries);
    EXPECT_EQ(history.entries().first(), "cmd11");
    EXPECT_EQ(history.entries().last(), "cmd2");

    // A blank command is ignored.
    history.add("   ");
    EXPECT_EQ(history.entries().first(), "cmd11");
    history.add("CMD11"); // a different text: commands are compared exactly
    EXPECT_EQ(history.entries().first(), "CMD11");
}

TEST(QuickRunHistory, StoredUnderOneToTenAndReadBack) {
    SettingsStore s;
    // Left from a longer history. Writing two entries must also blank the higher numbers, or
    // reading would bring this one back.
    s.saveSetting("QuickRun", "9", "stale");
    QuickRunHistory history;
    history.add("make");
    history.add("echo \"$Sel\"");
    history.write(s);
    EXPECT_EQ(s.getSetting("QuickRun", "1"), "echo \"$Sel\"");
    EXPECT_EQ(s.getSetting("QuickRun", "2"), "make");
    EXPECT_EQ(s.getSetting("QuickRun", "9"), "");
    EXPECT_EQ(QuickRunHistory::read(s).entries(), history.entries());

    // Keys 2 and 3 are missing, yet "b" under 4 is still read and moves up to second place.
    SettingsStore gaps;
    gaps.saveSetting("QuickRun", "1", "a");
    gaps.saveSetting("QuickRun", "4", "b");
    EXPECT_EQ(QuickRunHistory::read(gaps).entries(), (QStringList{"a", "b"}));
}
