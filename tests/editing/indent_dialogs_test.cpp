// The Indent, Auto Correct and Exceptions dialogs: their rules between controls, what their Ok
// stores, and their captions in English and Croatian with one mnemonic per key.
#include "base/language_strings.h"
#include "base/translation_ids.h"
#include "editing/ui/auto_correct_dialog.h"
#include "editing/ui/indent_dialog.h"
#include "settings/settings_store.h"
#include "support/mnemonics.h"
#include "ui/translate_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zentrel {
using namespace ::zentrel::testing;
namespace {

// The lookup needs both the object name and the widget class to match, so renaming a control or
// changing its type gives null. The failure message carries the name, which tells which of the
// many lookups it was.
template <typename W> W* child(QWidget* dialog, const char* name) {
    W* widget = dialog->findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST(IndentDialog, AmountRulesAndOptions) {
    // Without a selection there is no choice of scope, so chkWhat is disabled and the options
    // start as the whole text, one tab, no conversion.
    IndentDialog dialog(false, {});
    auto* amount = child<QLineEdit>(&dialog, "Text1");
    auto* convert = child<QCheckBox>(&dialog, "chkConv");
    auto* ok = child<QPushButton>(&dialog, "Command10");
    EXPECT_FALSE(child<QCheckBox>(&dialog, "chkWhat")->isEnabled());
    EXPECT_EQ(dialog.options(), (IndentOptions{false, true, IndentTab, 1}));

    amount->setText(QString());
    EXPECT_FALSE(ok->isEnabled());
    // Amount 0 is accepted, but adding no step has an effect only if old indents are removed. The
    // dialog therefore ticks the conversion and locks it.
    amount->setText(QStringLiteral("0"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(convert->isChecked());
    EXPECT_FALSE(convert->isEnabled());
    // Another amount unlocks the conversion but does not untick it, which is why the options below
    // have it on although the test never clicked it.
    amount->setText(QStringLiteral("4"));
    EXPECT_TRUE(convert->isEnabled());
    child<QRadioButton>(&dialog, "optChar0")->setChecked(true);
    EXPECT_EQ(dialog.options(), (IndentOptions{true, true, IndentSpace, 4}));

    // Letters never reach the box: it keeps the digits typed around them.
    amount->clear();
    // The keys are sent one at a time as real key events, so they pass the box's own filter;
    // setText would go around it.
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("1x2"));
    EXPECT_EQ(amount->text(), QStringLiteral("12"));

    // With a selection the scope box starts ticked, and ticked means the selection only, so
    // wholeText is false.
    IndentDialog withSelection(true, {});
    EXPECT_TRUE(child<QCheckBox>(&withSelection, "chkWhat")->isChecked());
    EXPECT_FALSE(withSelection.options().wholeText);
}

TEST(AutoCorrectDialog, AddReplaceDeleteAndOkStoreTheSection) {
    SettingsStore settings;
    // One section holds both kinds of value: word pairs under running numbers, written "word |
    // replacement", and switches under their names. It is filled before the dialog is built, so
    // that the dialog opens with this entry and this switch.
    settings.saveSetting("AutoCorrect", "1", "abt | about");
    settings.saveSetting("AutoCorrect", "TwoInitialCaps", "1");
    AutoCorrectDialog dialog(settings, nullptr, {}, {});
    auto* word = child<QLineEdit>(&dialog, "Text1");
    auto* with = child<QLineEdit>(&dialog, "Text2");
    auto* list = child<QListWidget>(&dialog, "List1");
    auto* add = child<QPushButton>(&dialog, "Command21");
    EXPECT_TRUE(child<QCheckBox>(&dialog, "chkTwo")->isChecked());
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(add->isEnabled());

    QTest::keyClicks(word, QStringLiteral("two words"));
    // The replacement is filled in as well, so that the space in the word is the one reason left
    // for Add to stay disabled.
    QTest::keyClicks(with, QStringLiteral("x"));
    EXPECT_FALSE(add->isEnabled()); // a word with a space
    word->clear();
    QTest::keyClicks(word, QStringLiteral("teh"));
    with->clear();
    QTest::keyClicks(with, QStringLiteral("the"));
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(list->count(), 2);
    // Adding empties the word box, ready for the next entry.
    EXPECT_TRUE(word->text().isEmpty());

    // An entry clicked fills the boxes; a changed replacement turns Add into Replace.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(word->text(), QStringLiteral("abt"));
    // Typed after the replacement that the click filled in, so the box now holds "about!".
    QTest::keyClicks(with, QStringLiteral("!"));
    EXPECT_EQ(add->text(), QStringLiteral("&Replace"));
    add->click();
    child<QCheckBox>(&dialog, "Check3D1")->setChecked(true);
    // save() is called directly instead of clicking Ok. It writes the changed entry back under its
    // number 1 and the new one under the next number, 2; the ticked switch is stored as "1".
    dialog.save();
    EXPECT_EQ(settings.getSetting("AutoCorrect", "1"), QStringLiteral("abt | about!"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "2"), QStringLiteral("teh | the"));
    EXPECT_EQ(settings.getSetting("AutoCorrect", "AutoText"), QStringLiteral("1"));
}

TEST(AutoCorrectDialogs, CaptionsInBothLanguagesWithOneMnemonicPerKey) {
    const LanguageStrings croatian =
        LanguageStrings::fromFile(QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/z98cro"));
    // If the file did not load as a language library, the comparisons below would say nothing
    // about the Croatian captions, so the test stops here.
    ASSERT_TRUE(croatian.isZentrelLibrary());
    SettingsStore settings;
    for (const LanguageStrings* strings :
         {static_cast<const LanguageStrings*>(nullptr), &croatian}) {
        // The dialogs are built anew for each language because translateForm changes the captions
        // of the form it is given. IndentDialog takes no language at all and gets its Croatian
        // texts from that call alone.
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::make_unique<IndentDialog>(true, std::function<void()>{}));
        dialogs.push_back(std::make_unique<AutoCorrectDialog>(
            settings, strings, std::function<void()>{}, std::function<void()>{}));
        dialogs.push_back(std::make_unique<ExceptionsDialog>(settings, strings));
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(dialog->objectName().toStdString());
            if (strings)
                translateForm(dialog.get(), *strings);
            // The form's tag leads to the text id of its title, so the expected title comes from
            // the same tables as the translation and is not repeated here.
            const int formTag = dialog->property(TagProperty).toInt();
            EXPECT_EQ(dialog->windowTitle(), strings ? croatian.text(formTextId(formTag))
                                                     : englishText(formTextId(formTag)));
            // Two controls with the same mnemonic would make Alt with that letter ambiguous. It
            // has to be checked for each language, since translating a caption can move its
            // mnemonic to another letter.
            expectUniqueMnemonics(dialog->objectName(), shownCaptions(dialog.get()));
        }
    }
}

} // namespace
} // namespace zentrel
