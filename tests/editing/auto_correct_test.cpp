// Auto correct as you type, typed character by character into the in-memory control, and the
// lists of the Auto Correct and Exceptions dialogs with what their Ok writes.
#include "documents/textbox/memory_text_box.h"
#include "editing/auto_correct.h"
#include "editing/auto_correct_lists.h"
#include "settings/settings_store.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

// Types `typed` as the document's key handler does: auto correct before every word-ending
// character, then the character (Enter as CR LF).
void type(RichTextBox& box, const AutoCorrect& autoCorrect, const QString& typed) {
    // The characters go in one at a time, so each correction sees only the text typed so far, and
    // a later character works on text that is already corrected.
    for (const QChar c : typed) {
        KeyEventArgs key;
        key.keyAscii = c.unicode();
        // The call has to come before the insertion: the word to correct must still end at the
        // caret. Its result is ignored because the character is typed whether or not a word
        // changed.
        if (endsWord(c.unicode()))
            autoCorrect.correctTyped(box, key);
        // The key event carries a lone CR, while the text gets the CR LF pair, so a row that types
        // "\r" expects "\r\n".
        box.setSelText(c == QLatin1Char('\r') ? QStringLiteral("\r\n") : QString(c));
    }
}

// Every switch is on and both exception lists are filled. A test that wants a single rule replaces
// only the switches, so the word lists stay in force for it.
AutoCorrect allRules() {
    AutoCorrect a;
    a.switches = {true, true, true, true};
    a.pairs = {{"teh", "the"}, {"adn", "and"}};
    a.initialCapsExceptions = {"iPod", "CDs"};
    a.firstLetterExceptions = {"Mr.", "e.g."};
    return a;
}

} // namespace

TEST(AutoCorrect, TheFirstRuleThatAppliesCorrectsTheWordBeforeTheCaret) {
    struct Row {
        const char* name;
        // The bar marks the caret, and setPicture takes it out of the text. "to the |" therefore
        // starts with the caret behind the space.
        const char* before; // the text and caret before typing
        const char* typed;
        const char* after;
        AutoCorrectSwitches switches; // sentence, two caps, caps lock, auto text
    };
    // Each of the first four sets turns on one rule, so a row using it can't pass through the work
    // of another rule. The fifth is for the rows about rule order.
    const AutoCorrectSwitches text{false, false, false, true}, two{false, true, false, false},
        caps{false, false, true, false}, sentence{true, false, false, false},
        all{true, true, true, true};
    // In "we adn, they" the space finds "we", which is not listed, and the comma finds "adn" and
    // makes it "and" before the comma itself goes in. The trailing "they" has no word-ending
    // character after it, so it is never looked at. Rows that expect a change in their last word
    // therefore end in a space or "\r".
    const Row rows[] = {
        {"a listed word", "|", "teh ", "the ", text},
        {"with its comma", "|", "we adn, they", "we and, they", text},
        {"case counts in the list", "|", "Teh ", "Teh ", text},
        {"after a second space the word ends with it", "|", "teh  ", "the  ", text},
        {"a tab and Enter end words too", "|", "teh\tteh\r", "the\tthe\r\n", text},
        {"two initial capitals", "|", "THe ", "The ", two},
        {"three capitals stay", "|", "THE ", "THE ", two},
        {"two letters are too short", "|", "MY ", "MY ", two},
        {"an exception stays", "|", "CDs ", "CDs ", two},
        {"accidental caps lock", "|", "hELLO ", "Hello ", caps},
        {"a sentence after a full stop", "to the |", "end. next ", "to the end. Next ", sentence},
        {"after a question and an exclamation mark", "|", "so? yes! no ", "So? Yes! No ", sentence},
        {"the first word of the text", "|", "hello world ", "Hello world ", sentence},
        {"not after an excepted abbreviation", "|", "Mr. smith ", "Mr. smith ", sentence},
        {"the first word of every line", "end\r\n|", "next ", "end\r\nNext ", sentence},
        {"unless the line above ends with an exception", "see e.g.\r\n|", "this ",
         "see e.g.\r\nthis ", sentence},
        {"a line after a lone CR", "end\r|", "next ", "end\rNext ", sentence},
        {"not after two spaces", "end.  |", "next ", "end.  next ", sentence},
        // Rules run in order and the first that applies ends it.
        {"a listed word is not capitalised", "end. |", "teh ", "end. the ", all},
        {"an initial-caps exception escapes the later rules", "|", "iPod ", "iPod ", all},
        {"two capitals, then the sentence rule is not tried", "a. |", "THe ", "a. The ", all},
        {"all off", "|", "teh hELLO ", "teh hELLO ", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh rule set and a fresh box for each row keep switches and text from leaking into
        // the next one.
        AutoCorrect a = allRules();
        a.switches = r.switches;
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.before));
        type(box, a, QString::fromUtf8(r.typed));
        EXPECT_EQ(box.text().toStdString(), std::string(r.after));
    }
}

// Calls correctTyped directly where the change itself matters, because the helper would add the
// typed character to the log as a second change.
TEST(AutoCorrect, OneChangeAndTheSelectionKeepsWhatItSelected) {
    const AutoCorrect a = allRules();
    struct Log : RichTextBoxEvents {
        QList<TextChange> changes;
        void onChange(const TextChange& c) override { changes << c; }
    } log;
    MemoryTextBox box;
    setPicture(box, "x teh|");
    // The handler is attached after the picture is set, so that filling the box can't count as a
    // change.
    box.setEventHandler(&log);
    KeyEventArgs space;
    space.keyAscii = ' ';
    EXPECT_TRUE(a.correctTyped(box, space));
    ASSERT_EQ(log.changes.size(), 1);
    // Positions count from 0, so 2 is the "t" after "x ". The whole word is replaced in one
    // change, not just the two letters that differ.
    EXPECT_EQ(log.changes[0].position, 2);
    EXPECT_EQ(log.changes[0].removed, QStringLiteral("teh"));
    EXPECT_EQ(log.changes[0].inserted, QStringLiteral("the"));
    EXPECT_EQ(space.keyAscii, ' '); // the space is typed as it would have been

    // A space typed over a selection still replaces it.
    setPicture(box, "teh[abc]d");
    // The word is the one ending where the selection starts: "teh" becomes "the" while "abc" stays
    // selected, and the space then replaces "abc", leaving the caret before "d".
    type(box, a, QStringLiteral(" "));
    EXPECT_EQ(pictureOf(box), QStringLiteral("the |d"));

    // Nothing to correct: no change at all.
    box.setEventHandler(nullptr);
    setPicture(box, "x fine|");
    box.setEventHandler(&log);
    log.changes.clear();
    // The same key event can be used again because the first call left its character as it was.
    EXPECT_FALSE(a.correctTyped(box, space));
    EXPECT_TRUE(log.changes.isEmpty());

    // A "word" longer than the look-back is left alone (and costs no more than that).
    setPicture(box, "h" + QString(3000, QLatin1Char('E')) + "|");
    // An "h" followed by capitals has the shape of "hELLO", which the caps lock rule would turn
    // round, and that rule is on here. The length is what stops it.
    EXPECT_FALSE(a.correctTyped(box, space));
}

TEST(AutoCorrect, WordEndingCharacters) {
    // Several of these sit right beside the digit and letter ranges in ASCII: "/" and ":" around
    // the digits, "[" after "Z", "`" and "{" around the small letters. A range that is off by one
    // shows up here.
    for (const char32_t c :
         {U' ', U'.', U',', U'/', U':', U'?', U'[', U'`', U'{', U'~', U'\t', U'\r'})
        EXPECT_TRUE(endsWord(c)) << int(c);
    // "@" borders on "A" yet belongs to a word, and so does a letter outside ASCII. LF does not
    // end a word, since Enter arrives as CR.
    for (const char32_t c : {U'@', U'a', U'Z', U'0', U'9', U'\x7f', U'č', U'\n'})
        EXPECT_FALSE(endsWord(c)) << int(c);
}

TEST(AutoCorrect, StoredEntriesAndSwitches) {
    struct Row {
        const char* entry;
        std::optional<AutoTextPair> pair;
    };
    // A bar with spaces around it wins over a bare one: "a|b | x | y" splits at the first " | ",
    // so the word may hold a bar and the replacement keeps the rest. A bare bar splits only when
    // there is no spaced one, as in "adn|and". An empty replacement is valid, an empty word is
    // not.
    const Row rows[] = {
        {"teh | the", AutoTextPair{"teh", "the"}},
        {"  i | I ", AutoTextPair{"i", "I"}},
        {"a|b | x | y", AutoTextPair{"a|b", "x | y"}},
        {"adn|and", AutoTextPair{"adn", "and"}},
        {"word | ", AutoTextPair{"word", ""}},
        {"no bar", std::nullopt},
        {" | x", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(parseAutoTextEntry(QString::fromUtf8(r.entry)), r.pair) << r.entry;
    EXPECT_EQ(autoTextEntry({"teh", "the"}), QStringLiteral("teh | the"));

    // AccidentalCapsLock is left unset on purpose: a missing switch has to read as off.
    SettingsStore settings;
    settings.saveSetting("AutoCorrect", "AutoText", "1");
    settings.saveSetting("AutoCorrect", "TwoInitialCaps", "0");
    settings.saveSetting("AutoCorrect", "CapitalizeSentence", "1");
    // Entry numbers may have gaps. Reading must go on past the missing numbers and past the entry
    // without a bar at 7 to find the one at 500.
    settings.saveSetting("AutoCorrect", "3", "teh | the");
    settings.saveSetting("AutoCorrect", "500", "adn | and");
    settings.saveSetting("AutoCorrect", "7", "broken");
    // The exceptions are numbered with gaps too, exFL for first letters and exIC for initial
    // capitals, and the blanks around a stored word are dropped.
    settings.saveSetting("AutoCorrect", "exFL2", " Mr. ");
    settings.saveSetting("AutoCorrect", "exIC100", "CDs");
    const AutoCorrect a = AutoCorrect::fromSettings(settings);
    EXPECT_EQ(a.switches, (AutoCorrectSwitches{true, false, false, true}));
    EXPECT_EQ(a.pairs, (QList<AutoTextPair>{{"teh", "the"}, {"adn", "and"}}));
    EXPECT_EQ(a.firstLetterExceptions, QStringList{"Mr."});
    EXPECT_EQ(a.initialCapsExceptions, QStringList{"CDs"});
}

TEST(AutoCorrectDialog, TheListAddsReplacesAndDeletesEntries) {
    // The list sorts without regard to case, which puts "Zed" last instead of first. The indexes
    // given to clickEntry below refer to this sorted order.
    AutoCorrectListEditor list(QStringList{"teh | the", "adn | and", "Zed | zed"});
    EXPECT_EQ(list.entries(), (QStringList{"adn | and", "teh | the", "Zed | zed"}));
    EXPECT_FALSE(list.addEnabled());
    EXPECT_FALSE(list.deleteEnabled());
    EXPECT_EQ(list.addCaption(), text::AutoCorrectAdd);

    list.editWord("hte");
    EXPECT_FALSE(list.addEnabled()); // no replacement yet
    list.editReplacement("the");
    EXPECT_TRUE(list.addEnabled());
    list.editWord("h te");
    EXPECT_FALSE(list.addEnabled()); // a word holds no space
    EXPECT_EQ(list.addOrReplace(), ListEditResult::Refused);
    list.editWord("hte");
    EXPECT_EQ(list.addOrReplace(), ListEditResult::Added);
    EXPECT_EQ(list.entries(), (QStringList{"adn | and", "hte | the", "teh | the", "Zed | zed"}));
    EXPECT_EQ(list.word(), QString());
    EXPECT_EQ(list.replacement(), QString());
    EXPECT_FALSE(list.addEnabled()); // emptied boxes add nothing

    // Index 2 is "teh" only because "hte" was just sorted in ahead of it.
    list.clickEntry(2);
    EXPECT_TRUE(list.changeMode());
    EXPECT_TRUE(list.deleteEnabled());
    EXPECT_EQ(list.addCaption(), text::AutoCorrectReplace);
    EXPECT_EQ(list.word(), QStringLiteral("teh"));
    EXPECT_EQ(list.replacement(), QStringLiteral("the"));
    // Editing the replacement keeps change mode, so the next call overwrites the clicked entry
    // instead of adding one.
    list.editReplacement("THE");
    EXPECT_EQ(list.addOrReplace(), ListEditResult::Replaced);
    EXPECT_EQ(list.entries(), (QStringList{"adn | and", "hte | the", "teh | THE", "Zed | zed"}));
    EXPECT_FALSE(list.changeMode());
    EXPECT_FALSE(list.deleteEnabled());

    // Changing the word leaves change mode: the entry is then added, not replaced.
    list.clickEntry(0);
    // The replacement box still holds "and" from the click, so "adnn | and" is added and the
    // clicked "adn | and" stays, which makes five entries.
    list.editWord("adnn");
    EXPECT_EQ(list.addCaption(), text::AutoCorrectAdd);
    EXPECT_EQ(list.addOrReplace(), ListEditResult::Added);
    EXPECT_EQ(list.entries().size(), 5);

    list.clickEntry(4);
    list.deleteEntry();
    EXPECT_EQ(list.entries(), (QStringList{"adn | and", "adnn | and", "hte | the", "teh | THE"}));
    EXPECT_FALSE(list.deleteEnabled());
}

TEST(AutoCorrectDialog, OkWritesTheListAndTheSwitchesAndKeepsFiveHundredEntries) {
    SettingsStore settings;
    // Fills every numbered place, so the editor starts with more entries than it would let a user
    // add.
    for (int n = 1; n <= MaxAutoTextPairs; ++n)
        settings.saveSetting("AutoCorrect", QString::number(n), QStringLiteral("w%1 | r").arg(n));
    AutoCorrectListEditor full(settings);
    EXPECT_EQ(full.entries().size(), 500);
    full.editWord("new");
    full.editReplacement("one");
    EXPECT_EQ(full.addOrReplace(), ListEditResult::Refused); // the dialog adds up to 499

    full.clickEntry(0);
    full.deleteEntry();
    EXPECT_EQ(full.addOrReplace(), ListEditResult::Refused); // the boxes were emptied
    full.editWord("new");
    full.editReplacement("one");
    EXPECT_EQ(full.addOrReplace(), ListEditResult::Refused); // 499 listed: still refused
    AutoCorrect live;
    // Saving updates the store and the live rules together. The 499 entries are numbered afresh
    // from 1, which leaves 500 as the stale key to remove.
    full.save(settings, live, {true, false, true, false});
    EXPECT_EQ(live.pairs.size(), 499);
    EXPECT_FALSE(settings.contains("AutoCorrect", "500")); // deleted, not left empty
    EXPECT_EQ(AutoCorrectListEditor(settings).entries(), full.entries());

    AutoCorrectListEditor small(QStringList{"b | 2", "a | 1"});
    // The shorter list is saved over the 499 entries from before, so the keys from 3 on must go,
    // or they would come back at the next load. The numbers follow the sorted order: "a | 1" is
    // stored first although it was given second.
    small.save(settings, live, {true, false, true, false});
    EXPECT_EQ(settings.getSetting("AutoCorrect", "1"), QStringLiteral("a | 1"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "2"), QStringLiteral("b | 2"));
    EXPECT_FALSE(settings.contains("AutoCorrect", "3"));
    // The four values follow the field order of the switches: {true, false, true, false} is stored
    // as 1, 0, 1, 0.
    EXPECT_EQ(settings.getSetting("AutoCorrect", "CapitalizeSentence"), QStringLiteral("1"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "TwoInitialCaps"), QStringLiteral("0"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "AccidentalCapsLock"), QStringLiteral("1"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "AutoText"), QStringLiteral("0"));
    EXPECT_EQ(live.pairs, (QList<AutoTextPair>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(live.switches, (AutoCorrectSwitches{true, false, true, false}));
    EXPECT_EQ(AutoCorrect::fromSettings(settings).pairs, live.pairs);
}

TEST(AutoCorrectDialog, ExceptionListsHoldAHundredWordsEach) {
    ExceptionListEditor page(QStringList{"Mr.", "e.g."});
    EXPECT_EQ(page.entries(), (QStringList{"e.g.", "Mr."}));
    page.editText("   ");
    EXPECT_FALSE(page.addEnabled());
    // The blanks around the word are trimmed when it is added, so it is listed as "etc.".
    page.editText("  etc. ");
    EXPECT_TRUE(page.add());
    EXPECT_EQ(page.entries(), (QStringList{"e.g.", "etc.", "Mr."}));
    EXPECT_EQ(page.text(), QString());
    EXPECT_FALSE(page.removeEnabled());
    page.clickEntry(1);
    EXPECT_TRUE(page.removeEnabled());
    page.remove();
    EXPECT_EQ(page.entries(), (QStringList{"e.g.", "Mr."}));
    EXPECT_FALSE(page.removeEnabled());

    // The loop starts from the two entries left and stops at the limit. The ASSERT ends the test
    // if an add fails, since the list would then stop growing and the loop would not end.
    for (int i = 0; page.entries().size() < MaxAutoCorrectExceptions; ++i) {
        page.editText(QStringLiteral("w%1").arg(i));
        ASSERT_TRUE(page.add());
    }
    page.editText("one more");
    EXPECT_FALSE(page.addEnabled());
    EXPECT_FALSE(page.add());

    SettingsStore settings;
    // Both old keys lie beyond the new lists, two first-letter words and one initial-caps word, so
    // they survive unless saving removes them.
    settings.saveSetting("AutoCorrect", "exFL3", "old");
    settings.saveSetting("AutoCorrect", "exIC50", "OLd");
    AutoCorrect live;
    // The words are stored in the order given, without sorting: "Mr." stays ahead of "e.g.",
    // unlike in the editor's list.
    saveAutoCorrectExceptions(settings, live, {"Mr.", "e.g."}, {"CDs"});
    EXPECT_EQ(settings.getSetting("AutoCorrect", "exFL1"), QStringLiteral("Mr."));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "exFL2"), QStringLiteral("e.g."));
    EXPECT_FALSE(settings.contains("AutoCorrect", "exFL3"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "exIC1"), QStringLiteral("CDs"));
    EXPECT_FALSE(settings.contains("AutoCorrect", "exIC50"));
    EXPECT_EQ(live.firstLetterExceptions, (QStringList{"Mr.", "e.g."}));
    EXPECT_EQ(live.initialCapsExceptions, QStringList{"CDs"});
}
