// The Preferences and Customize dialogs offscreen: Ok without edits writes nothing, the
// sixteenth filter cannot be added, the Start In check runs only where the Startup page is
// shown, Cancel after edits on every page writes nothing, the Associations page's refusals and
// its list applied by Ok, the single-page forms, every page's mnemonics in both languages, and
// the toolbar lists' Ok; Customize's tabs in order, its Macros tab committed only by Ok, and the
// User Help entries by row.
#include "base/language_strings.h"
#include "base/text_catalogue.h"
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "macros/macro_store.h"
#include "macros/ui/macros_tab.h"
#include "prefs/ui/customize_dialog.h"
#include "prefs/ui/preferences_dialog.h"
#include "settings/settings_store.h"
#include "support/mnemonics.h"
#include "ui/translate_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::testing;

namespace {

// Stands in for the program around the dialogs: a settings file in its own folder, and counters
// and logs in place of beeps, messages, xdg-mime and printer setup. The order of the members
// matters: settings takes its path from folder, and heard must exist before listening can add to
// it. The callbacks hold this object's address, so a Fixture must not be moved and must outlive
// its dialogs.
struct Fixture {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.ini"))};
    QStringList messages;
    int beeps = 0;
    QStringList heard;
    // Listening begins with the fixture, so the settings a test stores as its starting point are
    // heard too. Tests that check what a dialog wrote therefore clear heard after that
    // preparation.
    Subscription listening = settings.keyChanged.subscribe(
        [this](const QString& section, const QString& key) { heard << section + u'/' + key; });
    // xdg-mime as the Associations page meets it: answered here, or missing.
    QStringList desktopCalls;
    // Read at each call, so a test may set it at any time before Ok.
    bool xdgMimeMissing = false;
    int printerSetups = 0;

    // Null strings stand for English. The empty members of the braces are callbacks and desktop
    // data; those a test depends on are filled in below. The data and config folders lie inside
    // the temporary folder, so associations made by a test stay out of the user's own.
    PreferencesContext context(const LanguageStrings* strings = nullptr) {
        PreferencesContext c{settings, strings, folder.path(), false, {}, {}, {}, {}, {}};
        c.beep = [this] { ++beeps; };
        // The second argument is dropped; tests compare the texts and their number.
        c.message = [this](const QString& text, int) { messages << text; };
        c.desktop.dataHome = folder.filePath(QStringLiteral("data"));
        c.desktop.configHome = folder.filePath(QStringLiteral("config"));
        c.desktop.programFolder = folder.path();
        c.desktop.executable = QStringLiteral("/usr/bin/zentrel");
        c.desktop.xdgMime = [this](const QStringList& arguments) {
            desktopCalls << arguments.join(u' ');
            XdgMimeResult r;
            r.started = !xdgMimeMissing;
            return r;
        };
        c.desktop.updateMimeDatabase = [](const QString&) {};
        // Counts the request instead of opening a printer dialog, which would wait for a user.
        c.printerSetup = [this](QWidget*) { ++printerSetups; };
        return c;
    }
};

// Controls are found by their object names, so renaming one in a form means changing it here as
// well. ASSERT_NE works only in functions that return nothing, so a wrong name is reported with
// EXPECT_NE and the null pointer goes back to the caller.
template <typename W> W* child(QWidget* dialog, const char* name) {
    W* w = dialog->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

TEST(PreferencesDialog, OkWithoutEditsWritesNothingAndCancelDropsEdits) {
    Fixture f;
    f.settings.saveSetting(QStringLiteral("Save"), QStringLiteral("AutoSave"), QStringLiteral("5"));
    // The AutoSave value stored above was heard as well and must not count as written by the
    // dialog.
    f.heard.clear();
    {
        PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
        EXPECT_EQ(dialog.tabs()->count(), 10);
        EXPECT_EQ(dialog.tabs()->tabText(6), QStringLiteral("Associations"));
        // Called directly in place of a click on Ok; true means that the dialog accepted its
        // pages.
        EXPECT_TRUE(dialog.commit());
    }
    EXPECT_EQ(f.heard, QStringList());
    EXPECT_TRUE(f.messages.isEmpty());
    {
        // Edits on several pages, then Cancel (the dialog goes without commit).
        PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
        child<QCheckBox>(&dialog, "chkToolbar")->setChecked(false);
        child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("9"));
        child<QLineEdit>(&dialog, "txtTabSize")->setText(QStringLiteral("3"));
        dialog.reject();
    }
    // Still empty after edits to three controls, so the controls do not write to the settings
    // while they are being changed.
    EXPECT_EQ(f.heard, QStringList());
}

TEST(PreferencesDialog, SixteenthFilterCannotBeAdded) {
    Fixture f;
    // Fourteen stored filters leave room for one more, the fifteenth.
    for (int n = 1; n <= 14; ++n)
        f.settings.saveSetting(QStringLiteral("Filters"), QString::number(n),
                               QStringLiteral("F%1|*.f%1").arg(n));
    PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
    auto* pattern = child<QLineEdit>(&dialog, "txtFilters_0");
    auto* description = child<QLineEdit>(&dialog, "txtFilters_1");
    auto* add = child<QPushButton>(&dialog, "cmdFilters_0");
    pattern->setText(QStringLiteral("*.log"));
    EXPECT_FALSE(add->isEnabled()); // no description yet
    description->setText(QStringLiteral(" Logs "));
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(child<QListWidget>(&dialog, "List2")->count(), 15);
    pattern->setText(QStringLiteral("*.x"));
    description->setText(QStringLiteral("X"));
    // Both boxes are filled, as they were when Add was enabled before, so it is the full list of
    // fifteen that disables it now.
    EXPECT_FALSE(add->isEnabled());
    ASSERT_TRUE(dialog.commit());
    // The new filter went to the next key, with the description trimmed and put before the
    // pattern.
    EXPECT_EQ(f.settings.getSetting(QStringLiteral("Filters"), QStringLiteral("15")),
              QStringLiteral("Logs|*.log"));
}

TEST(PreferencesDialog, StartInCheckedOnlyWhenItsPageIsShown) {
    Fixture f;
    // Choice 2 is the one that needs an existing folder, and the folder stored next does not
    // exist.
    f.settings.saveSetting(QStringLiteral("General"), QStringLiteral("StartIn"),
                           QStringLiteral("2"));
    f.settings.saveSetting(QStringLiteral("General"), QStringLiteral("OpenPath"),
                           f.folder.filePath(QStringLiteral("vanished")));
    f.heard.clear();
    {
        PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
        // An edit on another page, to show that a refused Ok writes nothing at all and not just
        // nothing of the Startup page.
        child<QCheckBox>(&dialog, "chkPrintLineNumbers")->setChecked(true);
        // The check has to come before the first write: one message, one beep and an untouched
        // store are expected together.
        EXPECT_FALSE(dialog.commit());
        EXPECT_EQ(f.messages, QStringList{QStringLiteral("Invalid Start In path")});
        EXPECT_EQ(f.beeps, 1);
        EXPECT_EQ(f.heard, QStringList());
    }
    // Print Setup: the Startup page is not shown, so its folder does not stop Ok.
    PreferencesDialog dialog(f.context(), PreferencesDialog::Form::PrintingOnly, nullptr);
    EXPECT_EQ(dialog.tabs()->count(), 1);
    child<QCheckBox>(&dialog, "chkPrintLineNumbers")->setChecked(true);
    EXPECT_TRUE(dialog.commit());
    // The same edit as before is now stored, and the bad Start In values stay as they were without
    // being written again.
    EXPECT_EQ(f.heard, QStringList{QStringLiteral("Print/LineNumbers")});
}

namespace {

// Bundles the page's controls for the tests below. The pointers belong to the dialog, so this
// object is of use only while the dialog lives. A row of the list reads extension, tab,
// description.
struct AssociationsControls {
    QListWidget* list;
    QComboBox* extension;
    QLineEdit* description;
    QPushButton* add;
    QPushButton* remove;
    explicit AssociationsControls(QWidget* dialog)
        : list(child<QListWidget>(dialog, "lstExtensions")),
          extension(child<QComboBox>(dialog, "cmbExtensions")),
          description(child<QLineEdit>(dialog, "txtExtensionsDescription")),
          add(child<QPushButton>(dialog, "cmdExtensionsAdd")),
          remove(child<QPushButton>(dialog, "cmdExtensionsRemove")) {}
    // Rows come in the order shown, so comparing them checks the sorting as well as the contents.
    QStringList entries() const {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }
    // Writes into the combo box's edit field, as a user would type, so the text need not be among
    // the offered extensions. Without a second argument the description is emptied.
    void type(const char* typed, const char* describe = "") {
        extension->setEditText(QString::fromUtf8(typed));
        description->setText(QString::fromUtf8(describe));
    }
};

} // namespace

TEST(PreferencesDialog, AssociationsRefuseBadAndListedExtensionsAndOkAppliesTheList) {
    Fixture f;
    f.settings.saveSetting(QStringLiteral("Associations"), QStringLiteral("1"),
                           QStringLiteral("txt,Text"));
    f.heard.clear();
    PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
    AssociationsControls page(&dialog);
    EXPECT_EQ(page.entries(), QStringList{QStringLiteral("txt\tText")});
    EXPECT_FALSE(page.add->isEnabled());
    EXPECT_FALSE(page.remove->isEnabled());
    // zlb is found as the last of the offered extensions.
    EXPECT_EQ(page.extension->findText(QStringLiteral("zlb")), page.extension->count() - 1);
    // Blanks alone count as no extension, so Add stays disabled.
    page.type("  ");
    EXPECT_FALSE(page.add->isEnabled());

    // "html" is too long, but "a.b" and "*" are refused with the same message although neither has
    // more than three characters. " TXT " is told to exist already, since blanks and case are
    // ignored when it is compared with the listed txt.
    const struct {
        const char* typed;
        text::Id message;
    } refused[] = {{"html", text::AssociationsTooLong},
                   {"a.b", text::AssociationsTooLong},
                   {"*", text::AssociationsTooLong},
                   {" TXT ", text::AssociationsExists}};
    for (const auto& r : refused) {
        f.messages.clear();
        // The fixture's counter runs on through the loop, so each round compares with its own
        // starting value.
        const int beeps = f.beeps;
        page.type(r.typed, "Whatever");
        // Add is enabled even for a bad extension; the refusal comes on the click, with a message
        // that gives the reason.
        ASSERT_TRUE(page.add->isEnabled()) << r.typed;
        page.add->click();
        EXPECT_EQ(f.messages, QStringList{englishText(r.message)}) << r.typed;
        EXPECT_EQ(f.beeps, beeps + 1) << r.typed;
        EXPECT_EQ(page.entries(), QStringList{QStringLiteral("txt\tText")}) << r.typed;
        // The refused text stays as typed, blanks included, so that the user can correct it.
        EXPECT_EQ(page.extension->currentText(), QString::fromUtf8(r.typed)) << r.typed;
    }

    f.messages.clear();
    // Typed with blanks, in capitals and without a description. It is listed as log, and the
    // missing description is made from the capitals: "LOG file".
    page.type(" LOG ");
    page.add->click();
    EXPECT_EQ(page.entries(),
              (QStringList{QStringLiteral("log\tLOG file"), QStringLiteral("txt\tText")}));
    // The new row becomes the current one although sorting put it above txt, and that is why
    // Remove is enabled below.
    EXPECT_EQ(page.list->currentItem()->text(), QStringLiteral("log\tLOG file"));
    // A successful Add empties the box, which in turn disables Add again.
    EXPECT_EQ(page.extension->currentText(), QString());
    EXPECT_FALSE(page.add->isEnabled());
    EXPECT_TRUE(page.remove->isEnabled());
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_TRUE(f.desktopCalls.isEmpty()); // nothing reaches the desktop before Ok

    ASSERT_TRUE(dialog.commit());
    // Stored with a comma between extension and description, where the list on screen has a tab,
    // and in the order shown.
    EXPECT_EQ(f.settings.readList(lists::Associations),
              (QStringList{QStringLiteral("log,LOG file"), QStringLiteral("txt,Text")}));
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(u'|').toStdString();
    EXPECT_FALSE(f.desktopCalls.isEmpty());
}

TEST(PreferencesDialog, RemoveThenCancelChangesNothingAndAMissingXdgMimeIsToldOnce) {
    Fixture f;
    f.settings.saveSetting(QStringLiteral("Associations"), QStringLiteral("1"),
                           QStringLiteral("txt,Text"));
    f.settings.saveSetting(QStringLiteral("Associations"), QStringLiteral("2"),
                           QStringLiteral("ini,Settings"));
    f.heard.clear();
    {
        PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
        AssociationsControls page(&dialog);
        // Row 0 is ini although it was stored second, because the page sorts its rows. Removing it
        // leaves txt.
        page.list->setCurrentRow(0);
        page.remove->click();
        EXPECT_EQ(page.entries(), QStringList{QStringLiteral("txt\tText")});
        // After a removal Remove is disabled until a row is chosen again, so a second click cannot
        // take the next row by accident.
        EXPECT_FALSE(page.remove->isEnabled());
        dialog.reject();
    }
    EXPECT_EQ(f.heard, QStringList());
    // A cancelled removal must not reach the desktop either, only the list on the page changed.
    EXPECT_TRUE(f.desktopCalls.isEmpty());

    // Without xdg-mime the settings are written all the same, and the user is told once.
    f.xdgMimeMissing = true;
    PreferencesDialog dialog(f.context(), PreferencesDialog::Form::Full, nullptr);
    AssociationsControls page(&dialog);
    page.list->setCurrentRow(0);
    page.remove->click();
    // The missing program does not make Ok fail: the dialog may close and the shorter list is
    // stored.
    ASSERT_TRUE(dialog.commit());
    EXPECT_EQ(f.settings.readList(lists::Associations), QStringList{QStringLiteral("txt,Text")});
    // Exactly one message, however many calls to the program were tried.
    EXPECT_EQ(f.messages, QStringList{englishText(text::AssociationsNoTool)});
}

TEST(PreferencesDialog, SingleFormsShowTheirPageAndSaveOnlyIt) {
    Fixture f;
    // A Start In folder that is gone and an association the user cannot see: neither stops
    // nor changes a single-page form's Ok.
    f.settings.saveSetting(QStringLiteral("General"), QStringLiteral("StartIn"),
                           QStringLiteral("2"));
    f.settings.saveSetting(QStringLiteral("General"), QStringLiteral("OpenPath"),
                           f.folder.filePath(QStringLiteral("vanished")));
    f.settings.saveSetting(QStringLiteral("Spell"), QStringLiteral("Language"),
                           QStringLiteral("gone.zdc"));
    f.heard.clear();
    {
        PreferencesDialog dialog(f.context(), PreferencesDialog::Form::SpellingOnly, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferences"));
        ASSERT_EQ(dialog.tabs()->count(), 1);
        EXPECT_EQ(dialog.tabs()->tabText(0), QStringLiteral("Spelling"));
        // Disabled in this form, while the full dialog at the end of the test has it enabled with
        // the same stored name.
        EXPECT_FALSE(child<QComboBox>(&dialog, "cmbSpellLanguage")->isEnabled());
        child<QCheckBox>(&dialog, "chkIgnoreFullCaps")->setChecked(false);
        // The pages that are not shown still have their controls, so they can be found and changed
        // here. Saving must go by the form and leave them out.
        child<QCheckBox>(&dialog, "chkPrintLineNumbers")->setChecked(true); // not shown
        EXPECT_TRUE(dialog.commit());
    }
    // One key for two edits: the box on the hidden Printing page was not written.
    EXPECT_EQ(f.heard, QStringList{QStringLiteral("Spell/IgnoreFullCaps")});
    // The dictionary the list could not show keeps its name.
    EXPECT_EQ(f.settings.get(keys::SpellLanguage), QStringLiteral("gone.zdc"));

    f.heard.clear();
    PreferencesDialog dialog(f.context(), PreferencesDialog::Form::PrintingOnly, nullptr);
    ASSERT_EQ(dialog.tabs()->count(), 1);
    EXPECT_EQ(dialog.tabs()->tabText(0), QStringLiteral("Printing"));
    auto* printer = child<QPushButton>(&dialog, "cmdPrintSelPrinter");
    ASSERT_TRUE(printer->isEnabled());
    // The button has to pass the request on to the context's printerSetup, which counts it.
    printer->click();
    EXPECT_EQ(f.printerSetups, 1);
    child<QCheckBox>(&dialog, "chkIgnorePartialNums")->setChecked(false); // not shown
    EXPECT_TRUE(dialog.commit());
    // Nothing was edited on the Printing page itself, and the edit on the hidden Spelling page
    // does not count, so no key is heard.
    EXPECT_EQ(f.heard, QStringList());
    // In the full dialog the dictionary list is there to choose from.
    PreferencesDialog full(f.context(), PreferencesDialog::Form::Full, nullptr);
    EXPECT_TRUE(child<QComboBox>(&full, "cmbSpellLanguage")->isEnabled());
}

namespace {} // namespace

TEST(PreferencesDialog, EveryPageHasUniqueMnemonicsInBothLanguages) {
    const LanguageStrings croatian =
        LanguageStrings::fromFile(QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/z98cro"));
    ASSERT_TRUE(croatian.isZentrelLibrary());
    // The cast gives both elements of the braces one type, as the loop needs. The null pointer is
    // the English round.
    for (const LanguageStrings* strings :
         {static_cast<const LanguageStrings*>(nullptr), &croatian}) {
        SCOPED_TRACE(strings ? "Croatian" : "English");
        Fixture f;
        PreferencesDialog dialog(f.context(strings), PreferencesDialog::Form::Full, nullptr);
        if (strings)
            translateForm(&dialog, *strings);
        dialog.show();
        for (int tab = 0; tab < dialog.tabs()->count(); ++tab) {
            // Captions are taken page by page, because two pages may use the same letter: they are
            // not on screen together.
            dialog.tabs()->setCurrentIndex(tab);
            const QString page = dialog.tabs()->tabText(tab);
            // The lower bound of 3 keeps a page from passing merely because no captions were found
            // on it.
            EXPECT_GE(expectUniqueMnemonics(page, shownCaptions(&dialog)), 3) << page.toStdString();
        }
    }
}

TEST(CustomizeDialog, ToolbarChangeWrittenOnlyWhenMade) {
    Fixture f;
    // One button on the toolbar, and a separator and Sort available: enough to tell a moved button
    // from a separator, which stays available.
    f.settings.saveSetting(QStringLiteral("Toolbar"), QStringLiteral("Buttons"),
                           QStringLiteral("New,1;"));
    f.settings.saveSetting(QStringLiteral("Toolbar"), QStringLiteral("Available"),
                           QStringLiteral("sep,;Sort,37;"));
    f.heard.clear();
    {
        CustomizeDialog dialog(f.settings, nullptr, nullptr);
        dialog.save();
    }
    EXPECT_EQ(f.heard, QStringList());
    CustomizeDialog dialog(f.settings, nullptr, nullptr);
    // Row 1 is Sort, below the separator. Nothing is selected on the toolbar side, and the button
    // goes to the end, after New.
    child<QListWidget>(&dialog, "lv1")->setCurrentRow(1);
    child<QPushButton>(&dialog, "cmdToolAssign")->click();
    dialog.save();
    EXPECT_EQ(f.settings.get(keys::ToolbarButtons), QStringLiteral("New,1;Sort,37;"));
    // Sort has left the available list, since a button stands in one list or the other.
    EXPECT_EQ(f.settings.get(keys::ToolbarAvailable), QStringLiteral("sep,;"));
}

TEST(CustomizeDialog, ToolsOfTheSameNameKeepTheirOwnFields) {
    Fixture f;
    // Both tools have the menu text X, so finding a tool by its text would mix up their fields.
    // Row and place in the list must decide.
    UserToolDefinition a{QStringLiteral("X"), QStringLiteral("a"), {}, {}, 0};
    UserToolDefinition b{QStringLiteral("X"), QStringLiteral("b"), {}, {}, 0};
    writeUserTools(f.settings, {a, b});
    f.heard.clear();
    {
        CustomizeDialog dialog(f.settings, nullptr, nullptr);
        dialog.save(); // nothing changed: nothing written
    }
    EXPECT_EQ(f.heard, QStringList());
    CustomizeDialog dialog(f.settings, nullptr, nullptr);
    auto* list = child<QListWidget>(&dialog, "lstUtils");
    auto* command = child<QLineEdit>(&dialog, "txtUtilsCommand");
    list->setCurrentRow(1);
    EXPECT_EQ(command->text(), QStringLiteral("b"));
    // Edited with blanks around it; " c " is expected to be stored as "c".
    command->setText(QStringLiteral(" c "));
    child<QCheckBox>(&dialog, "chkUtilsFlags_1")->setChecked(true);
    // Leaving row 1 before saving is the point here: its edits must be kept for the second tool
    // and must not spill into the first, whose own command is shown next.
    list->setCurrentRow(0);
    EXPECT_EQ(command->text(), QStringLiteral("a"));
    dialog.save();
    const QList<UserToolDefinition> tools = readUserTools(f.settings);
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[0].command, QStringLiteral("a"));
    // The flag was ticked while row 1 was current, so the first tool keeps 0.
    EXPECT_EQ(tools[0].flags, 0);
    EXPECT_EQ(tools[1].command, QStringLiteral("c"));
    EXPECT_EQ(tools[1].flags, toolflag::CaptureOutput);
}

TEST(CustomizeDialog, FavoriteRemovedAndOkStoresTheList) {
    Fixture f;
    f.settings.writeList(lists::Favorites, {QStringLiteral("/a.txt"), QStringLiteral("/b.txt")});
    CustomizeDialog dialog(f.settings, nullptr, nullptr);
    auto* list = child<QListWidget>(&dialog, "List1");
    ASSERT_EQ(list->count(), 2);
    // Removes /a.txt from the list on screen; the stored list follows with save, where /b.txt is
    // all that remains.
    list->setCurrentRow(0);
    child<QPushButton>(&dialog, "cmdFavoritesRemove")->click();
    EXPECT_EQ(list->count(), 1);
    dialog.save();
    EXPECT_EQ(f.settings.readList(lists::Favorites), QStringList{QStringLiteral("/b.txt")});
}

namespace {

// MACRO.DOT with empty macros of these names.
QByteArray macroFile(const QStringList& names) {
    QByteArray out;
    // The number of names in one byte, then a zero byte. This suffices for the one or two names
    // used here.
    out.append(char(names.size())).append('\0');
    for (const QString& name : names) {
        // The name is filled up with blanks to 16 bytes and followed by 100 more. leftJustified
        // does not cut, so a longer name would shift everything behind it.
        out += name.toLatin1().leftJustified(16, ' ') + QByteArray(100, ' ');
        // 2 + 20 * 22 is 442 zero bytes, which makes 16 + 100 + 442 = 558 bytes for each macro. A
        // file with two has 2 + 1116 = 1118 bytes.
        out += QByteArray(2 + 20 * 22, '\0');
    }
    return out;
}

// A file that cannot be opened gives an empty array, so a comparison with the expected bytes fails
// instead of the helper.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CustomizeDialog, MacrosTabFirstAndCommittedOnlyByOk) {
    Fixture f;
    const QString dot = f.folder.filePath(QStringLiteral("MACRO.DOT"));
    const QByteArray saved = macroFile({QStringLiteral("alpha"), QStringLiteral("beta")});
    {
        // The file is closed at the end of this block, so its bytes are on disk before the store
        // is made for the folder.
        QFile file(dot);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved);
    }
    test::FakePrompts prompts;
    // Questions asked through the prompts get Yes, so the deletion below is not held up or
    // refused.
    prompts.answer = answer::Yes;
    const bool sound = false;
    MacroStore store({f.folder.path(), prompts, sound});
    MacroDialogServices services;
    services.prompts = &prompts;
    // Cancel goes first because it must leave MACRO.DOT as it was. The Ok round then starts from
    // the same two macros; the other way round alpha would be gone already.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        // Made without a parent and not deleted here: as a page of the dialog's QTabWidget it is
        // owned by it and goes when the dialog does.
        auto* tab = new MacrosTab(
            services, store, []() -> const CodePage& { return windows1250(); }, nullptr);
        tab->open({});
        QList<QStringList> committed;
        // Writes into the local list above, which is declared before the dialog and so is still
        // there when the dialog and its tab are destroyed.
        tab->committed = [&committed](const QStringList& names) { committed << names; };
        CustomizeDialog dialog(f.settings, nullptr, nullptr, tab);
        QStringList tabs;
        for (int i = 0; i < dialog.tabs()->count(); ++i)
            tabs << dialog.tabs()->tabText(i);
        EXPECT_EQ(tabs, (QStringList{"Macros", "Utilities", "User Help", "Function keys",
                                     "Favorites", "Toolbar"}));
        // alpha deleted, beta onto the menu.
        auto* available = child<QListWidget>(&dialog, "lstMacros");
        // Item 0 is alpha here. Once it is deleted beta moves up, so the same index two lines
        // further on selects beta.
        available->item(0)->setSelected(true);
        child<QPushButton>(&dialog, "cmdDelete")->click();
        available->item(0)->setSelected(true);
        child<QPushButton>(&dialog, "cmdAdd")->click();
        f.heard.clear();
        if (ok)
            dialog.accept();
        else
            dialog.reject();
        // Neither way of closing the dialog may leave MACRO.TMP behind.
        EXPECT_FALSE(QFile::exists(f.folder.filePath(QStringLiteral("MACRO.TMP"))));
        EXPECT_EQ(f.heard, QStringList()); // no other setting written
        if (!ok) {
            EXPECT_EQ(fileBytes(dot), saved);
            EXPECT_TRUE(committed.isEmpty());
        } else {
            // The file is compared byte by byte with one that holds beta alone, so the count at
            // its start must have gone from 2 to 1.
            EXPECT_EQ(fileBytes(dot), macroFile({QStringLiteral("beta")}));
            // Called once, with the names put onto the menu; after Cancel it was not called.
            EXPECT_EQ(committed, QList<QStringList>{QStringList{"beta"}});
        }
    }
}

TEST(CustomizeDialog, UserHelpEntriesAddressedByRowAndNewStopsAtTen) {
    Fixture f;
    // Two entries share the menu text Same but have different files, so a change that goes by text
    // instead of by row would show.
    writeUserHelp(f.settings, {{"Same", "/a.html"}, {"Same", "/b.html"}, {"Other", "/c.html"}});
    {
        // Cancel after a rename writes nothing.
        CustomizeDialog dialog(f.settings, nullptr, nullptr);
        child<QListWidget>(&dialog, "lstUHelp")->setCurrentRow(0);
        child<QLineEdit>(&dialog, "txtUHelpMenuCaption")->setText(QStringLiteral("Renamed"));
        f.heard.clear();
        dialog.reject();
        EXPECT_EQ(f.heard, QStringList());
    }
    CustomizeDialog dialog(f.settings, nullptr, nullptr);
    auto* list = child<QListWidget>(&dialog, "lstUHelp");
    auto* menuText = child<QLineEdit>(&dialog, "txtUHelpMenuCaption");
    auto* file = child<QLineEdit>(&dialog, "txtUHelpFile");
    // The path cannot be typed over; in this test only the menu text is edited.
    EXPECT_TRUE(file->isReadOnly());
    list->setCurrentRow(1);
    EXPECT_EQ(file->text(), QStringLiteral("/b.html"));
    menuText->setText(QStringLiteral("Second"));
    // The list shows the new text at once, before Ok, and the other entry that was called Same
    // keeps its text.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Second"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Same"));
    list->setCurrentRow(2);
    child<QPushButton>(&dialog, "cmdUHelpMoveUp")->click();
    // The selection follows the moved entry from row 2 to row 1. The order is now Same, Other,
    // Second, with the files a, c and b.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(file->text(), QStringLiteral("/c.html"));
    list->setCurrentRow(0);
    EXPECT_EQ(file->text(), QStringLiteral("/a.html"));
    child<QPushButton>(&dialog, "cmdUHelpDel")->click();
    // With the first entry deleted no row is chosen, so there is nothing the menu text box could
    // edit.
    EXPECT_FALSE(menuText->isEnabled());
    dialog.accept();
    EXPECT_EQ(readUserHelp(f.settings),
              (QList<UserHelpEntry>{{"Other", "/c.html"}, {"Second", "/b.html"}}));
    // Three entries were stored and two remain, so the key of the third must be gone.
    EXPECT_FALSE(f.settings.contains(QStringLiteral("UserHelp"), QStringLiteral("3")));

    QList<UserHelpEntry> ten;
    for (int n = 0; n < 10; ++n)
        ten.append({QStringLiteral("H%1").arg(n), QStringLiteral("/h%1.html").arg(n)});
    writeUserHelp(f.settings, ten);
    CustomizeDialog full(f.settings, nullptr, nullptr);
    // Ten entries is the limit, so New is disabled from the start and not just after an entry was
    // added.
    EXPECT_FALSE(child<QPushButton>(&full, "cmdUHelpNew")->isEnabled());
    full.findChild<QListWidget*>(QStringLiteral("lstUHelp"))->setCurrentRow(3);
    child<QPushButton>(&full, "cmdUHelpDel")->click();
    // One deletion makes room, and New must be enabled again without reopening the dialog.
    EXPECT_TRUE(child<QPushButton>(&full, "cmdUHelpNew")->isEnabled());
}

TEST(CustomizeDialog, EveryTabHasOneCaptionPerMnemonicInBothLanguages) {
    const LanguageStrings croatian =
        LanguageStrings::fromFile(QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/z98cro"));
    ASSERT_TRUE(croatian.isZentrelLibrary());
    Fixture f;
    test::FakePrompts prompts;
    const bool sound = false;
    MacroStore store({f.folder.path(), prompts, sound});
    MacroDialogServices services;
    services.prompts = &prompts;
    for (const LanguageStrings* strings :
         {static_cast<const LanguageStrings*>(nullptr), &croatian}) {
        SCOPED_TRACE(strings ? "Croatian" : "English");
        auto* tab = new MacrosTab(
            services, store, []() -> const CodePage& { return windows1250(); }, nullptr);
        tab->open({});
        // The strings go to the constructor as well as to translateForm below, and in the English
        // round both do without them.
        CustomizeDialog dialog(f.settings, strings, nullptr, tab);
        if (strings)
            translateForm(&dialog, *strings);
        for (int page = 0; page < dialog.tabs()->count(); ++page) {
            dialog.tabs()->setCurrentIndex(page);
            SCOPED_TRACE(dialog.tabs()->tabText(page).toStdString());
            EXPECT_FALSE(dialog.tabs()->tabText(page).isEmpty());
            // Started afresh for each page, as letters may be used again on another page. Controls
            // outside the pages are visible with every one of them and so are checked against each
            // page in turn.
            QMap<QChar, QString> used;
            for (const QWidget* w : dialog.findChildren<QWidget*>()) {
                QString caption;
                // Labels and buttons are looked at. For other widgets the caption stays empty, no
                // ampersand is found and they are skipped.
                if (auto* label = qobject_cast<const QLabel*>(w))
                    caption = label->text();
                else if (auto* button = qobject_cast<const QAbstractButton*>(w))
                    caption = button->text();
                const qsizetype amp = caption.indexOf(QLatin1Char('&'));
                // isVisibleTo asks whether the widget would be visible if the dialog were, so the
                // dialog need not be shown and the controls of the other pages drop out. A caption
                // without an ampersand, or with one as its last character, has no letter to check.
                if (!w->isVisibleTo(&dialog) || amp < 0 || amp + 1 >= caption.size())
                    continue;
                // Lower case, because "&Save" and "clo&se" would both answer to Alt+S.
                const QChar key = caption.at(amp + 1).toLower();
                EXPECT_FALSE(used.contains(key))
                    << caption.toStdString() << " and " << used.value(key).toStdString();
                used.insert(key, caption);
            }
        }
        // Each round gives up its dialog by Cancel, so the store and settings shared by both
        // languages are not changed by it.
        dialog.reject();
    }
}
