// The resources pane in the started program (offscreen): the remembered library shown and the
// chosen one written at shutdown, documents that belong to the open project and close with it
// (a cancelled save prompt keeps the project), and the pane's dialogs with unique mnemonics in
// English and Croatian.
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "base/language_strings.h"
#include "documents/document_fakes.h"
#include "documents/ui/document_window.h"
#include "resources/ui/library_dialogs.h"
#include "resources/ui/project_dialog.h"
#include "settings/settings_store.h"
#include "support/mnemonics.h"
#include "support/test_env.h"
#include "ui/translate_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTreeView>
#include <gtest/gtest.h>

#include <deque>

namespace zentrel {
using namespace zentrel::testing;
namespace {

using test::ScriptedPrompts;

// Starts the complete application for each test and works it as a user would, through widgets
// found by object name and commands run by id. Library and project files must be below
// programFolder() before the fixture's start(), which also writes the settings to disk before the
// application is created. Prompts are answered from a script that a test sets just before the
// command that asks. The results are read back from the widgets, from the session's documents and
// from the files on disk.
QString programFolder() {
    return test::dataHome() + "/zentrel-editor";
}

// Handling one event may post others, such as a focus change, so one pass may not be enough. The
// count is fixed and no time is waited.
void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class ResourcesPaneTest : public ::testing::Test {
protected:
    // Each key is "Section/Name", split at the first slash: "View/LibsNum" becomes section "View"
    // and name "LibsNum". A test may start again after app.reset().
    Application& start(const QList<std::pair<QString, QString>>& values = {}) {
        SettingsStore store(SettingsStore::defaultFilePath());
        store.load();
        store.saveSetting("General", "Instance", "1");
        for (const auto& [key, value] : values)
            store.saveSetting(key.section('/', 0, 0), key.section('/', 1), value);
        auto fake = std::make_unique<ScriptedPrompts>();
        // The plain pointer is taken before the move, because the application owns the prompts
        // from then on. It is valid only as long as app lives.
        prompts = fake.get();
        app = std::make_unique<Application>(std::move(fake));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(app->startUp(QString()));
        settle();
        return *app;
    }
    // Gives null when no widget has both this name and this type, so tests check the pointer
    // before relying on it.
    template <typename W> W* child(const char* name) {
        return app->mainWindow().findChild<W*>(QLatin1String(name));
    }
    // 0 means that no open document has this path.
    int slotOf(const QString& path) { return app->session().documents.findOpenPath(path); }

    std::unique_ptr<Application> app;
    ScriptedPrompts* prompts = nullptr;
};

TEST_F(ResourcesPaneTest, TheRememberedLibraryIsShownAndTheOneChosenIsWrittenAtShutdown) {
    // writeCaseFile() takes a path relative to the case folder, while the program folder is below
    // the data home, hence the conversion.
    test::writeCaseFile(QDir(test::caseDir()).relativeFilePath(programFolder() + "/a.zlb"),
                        "!LIBRARY=First\r\n!TEXT=One\r\n1\r\n!\r\n");
    test::writeCaseFile(QDir(test::caseDir()).relativeFilePath(programFolder() + "/b.zlb"),
                        "!LIBRARY=Second\r\n!TEXT=Two\r\n2\r\n!TEXT=Three\r\n3\r\n!\r\n");
    // LibsNum counts from 0, so "1" asks for the library named "Second".
    start({{"View/Libraries", "1"}, {"View/LibsNum", "1"}});
    auto* selector = child<QComboBox>("Combo1");
    auto* entries = child<QListView>("List1");
    ASSERT_TRUE(selector && entries);
    EXPECT_EQ(selector->currentText(), "Second");
    ASSERT_EQ(entries->model()->rowCount(), 2);
    EXPECT_EQ(entries->currentIndex().row(), 0);

    selector->setCurrentIndex(0);
    // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so it is emitted
    // by hand to reach the pane.
    emit selector->activated(0);
    EXPECT_EQ(entries->model()->index(0, 0).data().toString(), "One");
    app->windows().closeAll();
    ASSERT_TRUE(app->shutdown());
    // A new store reads the file again, so the check sees what shutdown wrote and not values held
    // in memory.
    SettingsStore written(SettingsStore::defaultFilePath());
    ASSERT_EQ(written.load(), "");
    EXPECT_EQ(written.getSetting("View", "LibsNum"), "0");
}

TEST_F(ResourcesPaneTest, DocumentsOfTheOpenProjectCloseWithItAndACancelledPromptKeepsIt) {
    const QString root = test::caseDir() + "/work";
    const QString notes = test::writeCaseFile("work/notes.txt", "notes\r\n");
    test::writeCaseFile(
        QDir(test::caseDir()).relativeFilePath(programFolder() + "/system/demo.zpj"),
        "; Zentrel Editor Project File\r\n; Version 3\r\n; Demo\r\n\r\n[Preferences]\r\nRoot=" +
            root.toUtf8() + "\r\nFilter=*.txt\r\nIncludeSubfolders=1\r\n");
    Application& a = start({{"View/Libraries", "1"}});
    auto* selector = child<QComboBox>("cmbProjects");
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->count(), 1);
    emit selector->activated(0);
    EXPECT_EQ(selector->currentText(), "Demo");
    ASSERT_EQ(child<QTreeView>("lvProjects")->model()->rowCount(), 1);

    // A file opened from the tab and a new window both belong to the project.
    a.commands().run(u"mnuProjectOpen");
    const int opened = slotOf(notes);
    ASSERT_NE(opened, 0);
    EXPECT_EQ(a.session().documents.record(opened).projectName, "Demo");
    a.commands().run(u"mnuFNew");
    const int fresh = a.session().activeDocument;
    EXPECT_EQ(a.session().documents.record(fresh).projectName, "Demo");

    // The save prompt of the changed file cancelled: the project stays, with its documents.
    a.mainWindow().textBox(opened)->setSelText("more ");
    // The answers are used in order: Yes to the question that comes before the save prompt, then
    // Cancel to the save prompt itself.
    prompts->script = {answer::Yes, answer::Cancel};
    a.commands().run(u"mnuProjectClose");
    EXPECT_EQ(selector->currentText(), "Demo");
    EXPECT_NE(slotOf(notes), 0);
    EXPECT_EQ(a.mainWindow().currentProjectName(), "Demo");

    // Closed for good: the file is recorded, the project's windows are gone, new windows
    // belong to no project.
    prompts->script = {answer::Yes, answer::No};
    a.commands().run(u"mnuProjectClose");
    EXPECT_EQ(slotOf(notes), 0);
    // The new document has no path to look up, so its record is asked instead; the record can
    // still be read after the close.
    EXPECT_TRUE(a.session().documents.record(fresh).closed);
    EXPECT_EQ(a.mainWindow().currentProjectName(), "");
    EXPECT_EQ(selector->currentIndex(), -1);
    EXPECT_TRUE(test::readFileBytes(programFolder() + "/system/demo.zpj")
                    .contains("[Files]\r\n1=" + notes.toUtf8() + "\r\n"));
}

TEST_F(ResourcesPaneTest, ChoosingAnotherTabOrHidingThePaneKeepsTheActiveDocument) {
    test::writeCaseFile(QDir(test::caseDir()).relativeFilePath(programFolder() + "/a.zlb"),
                        "!LIBRARY=First\r\n!TEXT=One\r\n1\r\n!\r\n");
    Application& a = start({{"View/Libraries", "1"}});
    MainWindow& w = a.mainWindow();
    // A widget has the focus only in an active window, so the focus checks below depend on this.
    w.activateWindow();
    const int first = a.windows().newDocument();
    const int second = a.windows().newDocument();
    ASSERT_NE(first, 0);
    // With the second of two documents active, focus that strayed into the first one would show as
    // a changed activeDocument.
    w.focusWindow(second);
    settle();
    auto* entries = child<QListView>("List1");
    auto* tabs = child<QTabWidget>("ts");
    ASSERT_TRUE(entries && tabs);
    // The focus is put on the page about to be hidden. Qt moves focus away from a widget that is
    // hidden, and that move could land in a document window.
    entries->setFocus();
    settle();
    ASSERT_TRUE(entries->hasFocus());

    // The focus moves on to the new page, not into another document window.
    tabs->setCurrentIndex(1);
    settle();
    EXPECT_EQ(a.session().activeDocument, second);
    EXPECT_TRUE(child<QComboBox>("cmbProjects")->hasFocus());

    // The pane hidden with the focus in it: the active document takes it.
    a.commands().run(u"mnuWResource");
    settle();
    EXPECT_EQ(a.session().activeDocument, second);
    QWidget* focused = QApplication::focusWidget();
    // isAncestorOf() is false for the window itself, so the focus must be on a widget inside it.
    EXPECT_TRUE(focused && w.window(second)->isAncestorOf(focused));
}

TEST_F(ResourcesPaneTest, TheDialogsHaveUniqueMnemonicsInEnglishAndCroatian) {
    // The empty name stands for English, the language the captions are built in.
    for (const char* library : {"", "z98cro"}) {
        SCOPED_TRACE(*library ? library : "English");
        Application& a = start({{"General/Language", QString::fromLatin1(library)}});
        QWidget* parent = &a.mainWindow();
        {
            // The dialogs are on the stack but have the main window as parent. The inner block
            // destroys them before app.reset(); otherwise the main window would delete them as its
            // children.
            LibraryNameDialog name(parent);
            EntryDialog entry(parent);
            ProjectDialog project(ProjectDialog::Use::New, {"*.txt"}, parent);
            for (QDialog* dialog : std::initializer_list<QDialog*>{&name, &entry, &project}) {
                // Null when no translation is loaded; the captions then stay as built.
                if (const LanguageStrings* strings = a.language())
                    translateForm(dialog, *strings);
                // Started afresh for each dialog, because a mnemonic has to be unique only within
                // its own dialog.
                QMap<QChar, QString> used;
                int captions = 0;
                for (QWidget* w : dialog->findChildren<QWidget*>()) {
                    QString caption;
                    if (auto* button = qobject_cast<QAbstractButton*>(w))
                        caption = button->text();
                    else if (auto* label = qobject_cast<QLabel*>(w))
                        caption = label->text();
                    // Widgets that are neither button nor label leave the caption empty; like
                    // captions without a mnemonic, they are skipped.
                    const QChar key = mnemonicOf(caption);
                    if (key.isNull())
                        continue;
                    ++captions;
                    EXPECT_FALSE(used.contains(key))
                        << dialog->objectName().toStdString() << ": " << caption.toStdString()
                        << " and " << used.value(key).toStdString();
                    used.insert(key, caption);
                }
                // Without a minimum, a dialog in which no mnemonic was found would pass the
                // uniqueness check.
                EXPECT_GE(captions, 3) << dialog->objectName().toStdString();
            }
            // The titles prove that the translation took effect, so the second round does not just
            // test the English captions again.
            EXPECT_EQ(project.windowTitle(), *library ? "Novi projekt" : "New Project");
            EXPECT_EQ(name.windowTitle(), *library ? "Nova biblioteka" : "New Library");
        }
        app.reset();
    }
}

} // namespace
} // namespace zentrel
