// The Macros menu list: captions numbered past nine, the names they play, and the list's
// keys in the settings store; the Run Multiple list.
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "macros/macro_menu.h"
#include "macros/macro_store.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

TEST(MacroMenu, TwelveEntriesPlayListAndStoreTheRightNames) {
    test::FakePrompts prompts;
    const bool sound = false;
    MacroStore store({test::caseDir(), prompts, sound});
    QStringList names;
    for (int n = 1; n <= 12; ++n) {
        Macro m;
        // Each macro types a different letter, so the one played identifies itself: macro 1 holds
        // 400 + 98 for b, macro 12 holds 400 + 109 for m.
        m.actions.append({action_kind::Key, 0, qint16(400 + 'a' + n)});
        names << QStringLiteral("macro %1").arg(n);
        ASSERT_TRUE(store.saveCurrentMacro(names.last(), "", m, windows1250()));
    }
    const MacroMenu menu = rebuildMacroMenu(names);
    EXPECT_TRUE(menu.separatorShown);
    ASSERT_EQ(menu.captions.size(), 12);
    EXPECT_EQ(menu.captions.at(0), "&1 macro 1");
    EXPECT_EQ(menu.captions.at(9), "&10 macro 10");
    EXPECT_EQ(menu.captions.at(11), "&12 macro 12");
    // These captions carry two-digit numbers. Dropping a single digit from "&10 macro 10" would
    // leave a name that the store does not know.
    for (int n = 10; n <= 12; ++n) {
        const QString name = macroNameFromCaption(menu.captions.at(n - 1));
        EXPECT_EQ(name, names.at(n - 1));
        const std::optional<Macro> played = store.loadMacro(name, windows1250());
        ASSERT_TRUE(played);
        ASSERT_EQ(played->actions.size(), 1);
        EXPECT_EQ(played->actions.first().third, 400 + 'a' + n);
    }

    SettingsStore settings;
    settings.saveSetting("Macro", "15", "left over");
    saveMacroMenu(settings, names);
    EXPECT_EQ(settings.getSetting("Macro", "10"), "macro 10");
    EXPECT_EQ(settings.getSetting("Macro", "12"), "macro 12");
    // The default "missing" tells an absent key from one stored empty. Saving twelve names must
    // blank the keys after them up to 20, or the old entry in 15 would return at the next load.
    EXPECT_EQ(settings.getSetting("Macro", "15", "missing"), "");
    EXPECT_EQ(settings.getSetting("Macro", "20", "missing"), "");
    EXPECT_EQ(loadMacroMenu(settings), names);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(MacroMenu, LoadingSkipsEmptyKeysAndTheMenuHoldsTwenty) {
    SettingsStore settings;
    settings.saveSetting("Macro", "1", "  spaced  ");
    settings.saveSetting("Macro", "2", "");
    settings.saveSetting("Macro", "5", "fifth");
    settings.saveSetting("Macro", "21", "beyond the keys");
    // Names are trimmed and gaps closed, so key 5 supplies the second entry. Key 21 lies past the
    // last key read.
    EXPECT_EQ(loadMacroMenu(settings), (QStringList{"spaced", "fifth"}));
    EXPECT_EQ(rebuildMacroMenu({}).separatorShown, false);
    QStringList many;
    for (int n = 1; n <= 25; ++n)
        many << QString::number(n);
    // Both the menu and the saved list stop at the limit, so the names after it are dropped
    // instead of spilling into further keys.
    EXPECT_EQ(rebuildMacroMenu(many).captions.size(), MaxMenuMacros);
    saveMacroMenu(settings, many);
    EXPECT_EQ(loadMacroMenu(settings), many.mid(0, MaxMenuMacros));
    // Only the leading number is removed; digits within a name, or a name made of digits, must
    // survive.
    EXPECT_EQ(macroNameFromCaption("&3 name with 4 words"), "name with 4 words");
    EXPECT_EQ(macroNameFromCaption("&7 42"), "42");
}

TEST(MacroMenu, RunMultipleOffersTheCurrentMacroLastAndOnlyWithActions) {
    // The current macro is offered as a fixed caption at the end, and only when the flag says it
    // has actions.
    EXPECT_EQ(runMultipleChoices({"a", "b"}, true), (QStringList{"a", "b", "<Current Macro>"}));
    EXPECT_EQ(runMultipleChoices({}, true), QStringList{"<Current Macro>"});
    EXPECT_EQ(runMultipleChoices({"a"}, false), QStringList{"a"});
}

} // namespace
} // namespace zentrel
