// The Find and Replace dialogs: enabling rules, keys, histories and their buttons' work.
#include "app/program_options.h"
#include "base/language_strings.h"
#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "base/user_prompts.h"
#include "documents/textbox/memory_text_box.h"
#include "search/ui/find_dialog.h"
#include "search/ui/replace_dialog.h"
#include "support/text_picture.h"
#include "ui/translate_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "commands/macro_activity.h"

#include "settings/settings_store.h"

#include <gtest/gtest.h>

namespace zentrel::test {
namespace {

// Keeps the messages and drops the beeps, so an empty list means that nothing was shown.
struct QuietPrompts : UserPrompts {
    QStringList messages;
    int messageBox(const QString& text, int) override {
        messages << text;
        return answer::Ok;
    }
    void beep() override {}
    QStringList askOpenFileNames(const OpenDialogRequest&) override { return {}; }
    QString askSaveFileName(const SaveDialogRequest&) override { return {}; }
};

class SearchDialogsTest : public ::testing::Test {
protected:
    // The services are functions that look at the fixture when called. A test can therefore change
    // a macro mark or the text after a dialog is built, and the dialog sees the new state the next
    // time it asks.
    SearchDialogServices services() {
        SearchDialogServices s;
        s.commands = &commands;
        s.activeText = [this] { return &box; };
        s.allTexts = [this] { return std::vector<RichTextBox*>{&box, &other}; };
        s.macroRecording = [this] { return macros.recording; };
        s.macroPlaying = [this] { return macros.playing; };
        return s;
    }
    template <typename W> W* child(QWidget* dialog, const char* name) {
        W* w = dialog->findChild<W*>(QLatin1String(name));
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
        // A wrong name is reported here, before the null pointer reaches the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void type(QComboBox* box, const QString& text) {
        // Works through key events, as a user would, so the dialog's rules run on each change.
        // With an empty text only the Backspace counts, and the box ends up empty.
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), text);
    }

    QuietPrompts prompts;
    SettingsStore settings;
    MacroActivity macros;
    SearchRequest lastSearch;
    LastCommand lastCommand;
    SearchCommands commands{SearchCommandsContext{prompts, settings, macros, lastSearch,
                                                  lastCommand, nullptr, nullptr}};
    MemoryTextBox box;
    MemoryTextBox other;
    SearchHistories histories;
};

// Every tagged control of a dialog with its caption.
std::vector<std::pair<int, QString>> taggedCaptions(const QWidget* dialog) {
    std::vector<std::pair<int, QString>> captions;
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        // A control without the property gives 0, which the catalogue test rejects.
        const int tag = w->property(TagProperty).toInt();
        // Push buttons, check boxes and radio buttons all pass as QAbstractButton. Widgets without
        // a caption, such as the combo boxes and their line edits, match none of the branches and
        // are left out.
        if (auto* label = qobject_cast<const QLabel*>(w))
            captions.emplace_back(tag, label->text());
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            captions.emplace_back(tag, button->text());
        else if (auto* frame = qobject_cast<const QGroupBox*>(w))
            captions.emplace_back(tag, frame->title());
    }
    return captions;
}

} // namespace

TEST_F(SearchDialogsTest, DialogsShowTheCatalogueTextsAndLoadInTheSelectedLanguage) {
    const LanguageStrings croatian =
        LanguageStrings::fromFile(QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/z98cro"));
    // If the library did not load, the comparisons below would say nothing useful, so the test
    // stops here.
    ASSERT_TRUE(croatian.isZentrelLibrary());
    SearchDialogServices translating = services();
    // The strings are captured by reference and must outlive the dialogs that use this function.
    translating.placement.translate = [&croatian](QWidget* form) { translateForm(form, croatian); };
    // Builds a new pair for each language, so no caption can be left over from the other one.
    auto dialogs = [this](const SearchDialogServices& s) {
        std::vector<std::unique_ptr<SearchDialog>> both;
        both.push_back(std::make_unique<FindDialog>(s, histories.find, nullptr));
        both.push_back(std::make_unique<ReplaceDialog>(s, histories.replaceWhat,
                                                       histories.replaceWith, nullptr));
        return both;
    };

    for (const auto& dialog : dialogs(services())) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->openWith(QString());
        EXPECT_EQ(dialog->windowTitle(),
                  englishText(formTextId(dialog->property(TagProperty).toInt())));
        const auto designed = taggedCaptions(dialog.get());
        // A lower bound, so that the loop below cannot pass by finding no controls to compare.
        EXPECT_GE(designed.size(), 13u);
        for (const auto& [tag, caption] : designed) {
            EXPECT_NE(tag, 0) << caption.toStdString();
            EXPECT_EQ(caption, englishText(controlTextId(tag)));
        }
    }

    for (const auto& dialog : dialogs(translating)) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->openWith(QString());
        EXPECT_EQ(dialog->windowTitle(),
                  croatian.text(formTextId(dialog->property(TagProperty).toInt())));
        // Letters already used, each with its caption. The map is new for each dialog, because two
        // dialogs may share a letter.
        QMap<QChar, QString> mnemonics;
        for (const auto& [tag, caption] : taggedCaptions(dialog.get())) {
            EXPECT_EQ(caption, croatian.text(controlTextId(tag)));
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            // A caption needs an ampersand with a character after it: for "&Find" the key is "f".
            // One at the very end would mark nothing.
            ASSERT_TRUE(amp >= 0 && amp + 1 < caption.size()) << caption.toStdString();
            // Compared in lower case, since Alt with a letter does not depend on case: "&Find" and
            // "o&ff" would clash.
            const QChar key = caption.at(amp + 1).toLower();
            EXPECT_FALSE(mnemonics.contains(key))
                << caption.toStdString() << " and " << mnemonics.value(key).toStdString();
            mnemonics.insert(key, caption);
        }
        // The longer captions still fit: the dialog took the size they need.
        for (const QWidget* w : dialog->findChildren<QWidget*>()) {
            if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)) {
                // A control narrower than its size hint would cut off its caption.
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
            }
        }
    }
}

TEST_F(SearchDialogsTest, FindDialogEnablingRules) {
    FindDialog dialog(services(), histories.find, nullptr);
    dialog.open(QString());
    auto* find = child<QPushButton>(&dialog, "cmdFind");
    auto* whole = child<QCheckBox>(&dialog, "chkWholeWord");
    auto* regExp = child<QCheckBox>(&dialog, "chkRegExp");
    auto* up = child<QRadioButton>(&dialog, "optDirect0");
    auto* selected = child<QRadioButton>(&dialog, "optScope1");
    EXPECT_FALSE(find->isEnabled());
    EXPECT_TRUE(find->isDefault());

    // Ticked in advance to show that a space in the text does two things: it clears the tick and
    // disables the box. Removing the space gives back only the enabling.
    whole->setChecked(true);
    type(dialog.findBox(), "two words");
    EXPECT_TRUE(find->isEnabled());
    EXPECT_FALSE(whole->isChecked());
    EXPECT_FALSE(whole->isEnabled());
    type(dialog.findBox(), "two");
    EXPECT_TRUE(whole->isEnabled());
    EXPECT_FALSE(whole->isChecked()); // enabled again, still unticked

    // Whole word and regular expression exclude each other, in both directions: ticking either one
    // clears the other and does not disable it.
    whole->setChecked(true);
    regExp->setChecked(true);
    EXPECT_FALSE(whole->isChecked());
    whole->setChecked(true);
    EXPECT_FALSE(regExp->isChecked());

    // A search in the selected text has no direction to choose, so Up is off until the scope
    // returns to the document.
    selected->setChecked(true);
    EXPECT_FALSE(up->isEnabled());
    child<QRadioButton>(&dialog, "optScope0")->setChecked(true);
    EXPECT_TRUE(up->isEnabled());

    // Every control carries its language tag.
    EXPECT_EQ(dialog.property("tag").toInt(), 11);
    EXPECT_EQ(find->property("tag").toInt(), 25090);
    EXPECT_EQ(child<QPushButton>(&dialog, "cmdcancel")->property("tag").toInt(), 12);
    EXPECT_EQ(child<QRadioButton>(&dialog, "optScope1")->property("tag").toInt(), 25089);
}

TEST_F(SearchDialogsTest, FindDialogSearchesKeysAndHistory) {
    FindDialog dialog(services(), histories.find, nullptr);
    dialog.open(QString());
    setPicture(box, "|a\tb a\tb");
    auto* edit = dialog.findBox()->lineEdit();
    QTest::keyClicks(edit, "a");
    // Ctrl+Tab types the tab escape, since plain Tab moves the focus in a dialog.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(dialog.findBox()->currentText(), "a\\tb"); // the two characters, not a tab

    QTest::keyClick(edit, Qt::Key_Return); // the default button
    EXPECT_EQ(pictureOf(box), "a\tb [a\tb]");
    // The search uses the expanded text with a real tab, while the box and the history keep the
    // escape as typed.
    EXPECT_EQ(lastSearch.findWhat, "a\tb");
    // The key sets the direction option itself and then searches, so the option still shows Up
    // afterwards.
    QTest::keyClick(edit, Qt::Key_F2); // Up, then Find
    EXPECT_EQ(pictureOf(box), "[a\tb] a\tb");
    EXPECT_FALSE(lastSearch.down);
    EXPECT_TRUE(child<QRadioButton>(&dialog, "optDirect0")->isChecked());
    EXPECT_EQ(histories.find, QStringList{"a\\tb"}); // searched three times, listed once
    EXPECT_EQ(dialog.findBox()->count(), 1);

    // A search in the selected text goes down and the dialog offers the document again.
    setPicture(box, "x[a\tb]y");
    child<QRadioButton>(&dialog, "optScope1")->setChecked(true);
    QTest::keyClick(edit, Qt::Key_F3); // the direction options are off: nothing
    EXPECT_TRUE(prompts.messages.isEmpty());
    dialog.findButtonWidget()->click();
    EXPECT_EQ(lastSearch.scope, SearchScope::SelectedText);
    // Up was still chosen from the F2 search above, yet the search in the selection is stored as
    // going down.
    EXPECT_TRUE(lastSearch.down);
    // The scope jumps back to the document by itself, because the match found is now the selection
    // and a second search in it would cover only that match.
    EXPECT_TRUE(child<QRadioButton>(&dialog, "optScope0")->isChecked());

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SearchDialogsTest, ShiftCloseOpensReplaceWithTheSameText) {
    FindDialog dialog(services(), histories.find, nullptr);
    // A value no dialog text has here, so that a call with an empty text could be told from no
    // call.
    QString handedOver = "none";
    dialog.openReplace = [&](const QString& text) { handedOver = text; };
    dialog.open("abc");
    dialog.closeWith(Qt::NoModifier);
    EXPECT_EQ(handedOver, "none");
    // Closing hides the dialog, so it is opened again before each attempt.
    dialog.open("abc");
    // Shift must be the only modifier: together with Ctrl it is an ordinary close.
    dialog.closeWith(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(handedOver, "none");
    dialog.open("abc");
    dialog.closeWith(Qt::ShiftModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(handedOver, "abc");
}

TEST_F(SearchDialogsTest, ReplaceDialogEnablingRules) {
    ReplaceDialog dialog(services(), histories.replaceWhat, histories.replaceWith, nullptr);
    dialog.open(QString());
    QPushButton* buttons[] = {dialog.findNextButton(), dialog.replaceButton(),
                              dialog.replaceAllButton()};
    // One digit per button in the order Find Next, Replace, Replace All: "001" means that only
    // Replace All can be used.
    auto enabled = [&] {
        QString s;
        for (QPushButton* b : buttons)
            s += b->isEnabled() ? '1' : '0';
        return s;
    };
    auto* up = child<QRadioButton>(&dialog, "optDirect0");
    EXPECT_EQ(enabled(), "000");
    type(dialog.findBox(), "ab");
    EXPECT_EQ(enabled(), "111");

    // Find Next and Replace work on one document's selection, so the scope of all documents leaves
    // only Replace All.
    child<QRadioButton>(&dialog, "optScope2")->setChecked(true);
    EXPECT_EQ(enabled(), "001");
    EXPECT_FALSE(up->isEnabled());
    child<QRadioButton>(&dialog, "optScope1")->setChecked(true);
    EXPECT_EQ(enabled(), "111");
    EXPECT_FALSE(up->isEnabled());
    child<QRadioButton>(&dialog, "optScope0")->setChecked(true);
    EXPECT_TRUE(up->isEnabled());

    macros.recording = true; // only Replace All while a macro records
    // Changing the mark does not tell the dialog anything; typing makes it apply its rules again
    // and read the mark.
    type(dialog.findBox(), "abc");
    EXPECT_EQ(enabled(), "001");
    macros.recording = false;

    // The last document closes, and one is activated again.
    dialog.setDocumentAvailable(false);
    EXPECT_EQ(enabled(), "000");
    EXPECT_FALSE(dialog.findBox()->isEnabled());
    EXPECT_FALSE(dialog.replaceBox()->isEnabled());
    dialog.setDocumentAvailable(true);
    EXPECT_EQ(enabled(), "111");
    EXPECT_TRUE(dialog.replaceBox()->isEnabled());
    type(dialog.findBox(), "");
    EXPECT_EQ(enabled(), "000");
}

TEST_F(SearchDialogsTest, ReplaceFindsFirstThenReplacesAndFindsNext) {
    ReplaceDialog dialog(services(), histories.replaceWhat, histories.replaceWith, nullptr);
    // The find text is in the history beforehand, so that only the replacement is new when the
    // buttons are used.
    histories.replaceWhat = QStringList{"ab"};
    dialog.open("ab");
    // Holds both kinds of escape: the first stands for the found text, the second becomes a tab.
    // For a match of "ab" the result is "<ab>" and a tab.
    type(dialog.replaceBox(), "<\\&>\\t");
    child<QCheckBox>(&dialog, "chkRegExp")->setChecked(true);
    setPicture(box, "|ab ab ab");
    dialog.replaceButton()->click(); // no selection: only finds
    EXPECT_EQ(pictureOf(box), "[ab] ab ab");
    // The selection is now a match, so this click replaces it and moves on to the next one.
    dialog.replaceButton()->click();
    EXPECT_EQ(pictureOf(box), "<ab>\t [ab] ab");
    // The new replacement text joins its history though the find text was already there.
    EXPECT_EQ(histories.replaceWhat, QStringList{"ab"});
    // Stored as typed, with its escapes, although the document received the expanded text.
    EXPECT_EQ(histories.replaceWith, QStringList{"<\\&>\\t"});
    // The Replace dialog's searches leave Find Next alone.
    EXPECT_TRUE(lastSearch.findWhat.isEmpty());
}

TEST_F(SearchDialogsTest, ReplaceAllOverEveryDocumentFillsTheRepeatRecord) {
    ReplaceDialog dialog(services(), histories.replaceWhat, histories.replaceWith, nullptr);
    dialog.open("ab");
    type(dialog.replaceBox(), "X\\p");
    child<QRadioButton>(&dialog, "optScope2")->setChecked(true);
    // Both carets stand at the start, because plain replacing begins at each document's selection
    // and would pass over anything before it.
    setPicture(box, "|ab");
    setPicture(other, "|cab");
    dialog.replaceAllButton()->click();
    EXPECT_EQ(box.text(), "X\r\n");
    EXPECT_EQ(other.text(), "cX\r\n");
    EXPECT_TRUE(prompts.messages.isEmpty()); // all documents: no count message
    const CommandRecord& record = lastCommand.record();
    EXPECT_EQ(record.kind, 7);
    // The record holds the expanded line break, so Repeat does not have to expand anything.
    EXPECT_EQ(record.text(2), "X\r\n");
    EXPECT_EQ(record.number(6), 0);
    EXPECT_EQ(record.number(7), 2);
}

TEST_F(SearchDialogsTest, HistoriesFillTheBoxesAndComeBackOnClose) {
    // The empty entry in the middle shows that filling the box skips it and still goes on to
    // "two".
    histories.find = QStringList{"one", "", "two"};
    FindDialog dialog(services(), histories.find, nullptr);
    dialog.open("three");
    EXPECT_EQ(dialog.findBox()->count(), 2); // empty entries are left out
    EXPECT_EQ(dialog.findBox()->currentText(), "three");
    // The active text is empty, so nothing is found, but the search text joins the list all the
    // same: the box now holds "three", "one" and "two".
    dialog.findButtonWidget()->click();
    // Closing is what copies the list back. Its three entries overwrite the three old ones, so the
    // empty text disappears from the history.
    dialog.reject();
    // The list is copied back as entries 1, 2, ...; later entries keep their texts.
    EXPECT_EQ(histories.find, (QStringList{"three", "one", "two"}));
}

} // namespace zentrel::test
