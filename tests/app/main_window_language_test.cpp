// The program started in a language, unique mnemonics in every menu and dialog, the resource
// pane's sizer, Widen, and a long operation's progress text with Esc (offscreen).
#include "app/menu_layout.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_layout.h"
#include "app/window_layout.h"
#include "base/language_file.h"
#include "base/program_folder.h"
#include "base/user_prompts.h"
#include "documents/document_fakes.h"
#include "documents/ui/document_window.h"
#include "settings/settings_store.h"
#include "support/all_commands.h"
#include "support/mnemonics.h"
#include "support/test_env.h"
#include "ui/message_box.h"
#include "ui/translate_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zentrel;
using namespace zentrel::testing;

namespace {

// Writes the settings a start reads; one instance per test, never handing over.
void writeSettings(const QList<std::pair<QString, QString>>& values) {
    // The values go to the settings file on disk, so this has to run before the Application that
    // is to read them starts up. Loading first keeps what the file already holds.
    SettingsStore store(SettingsStore::defaultFilePath());
    store.load();
    store.saveSetting(QStringLiteral("General"), QStringLiteral("Instance"), QStringLiteral("1"));
    for (const auto& [key, value] : values) {
        // Keys have the form Section/Key: "General/Language" becomes section General and key
        // Language. A key without the slash would leave parts[1] out of range.
        const QStringList parts = key.split(QLatin1Char('/'));
        store.saveSetting(parts[0], parts[1], value);
    }
}

// Writes the settings, then builds the program and starts it up without a file to open. A failed
// start is only recorded with EXPECT, because ASSERT needs a function returning void, so the
// caller gets the program either way.
std::unique_ptr<Application> started(const QList<std::pair<QString, QString>>& values = {},
                                     std::unique_ptr<UserPrompts> prompts = nullptr) {
    writeSettings(values);
    auto app = std::make_unique<Application>(std::move(prompts));
    EXPECT_TRUE(app->startUp(QString()));
    return app;
}

QString shippedCroatian() {
    return QStringLiteral(ZENTREL_SOURCE_DATA_DIR "/system/z98cro");
}

} // namespace

TEST(LanguageStartUp, CroatianLibraryTranslatesTheMainWindow) {
    auto app = started({{"General/Language", "z98cro"}});
    MainWindow& w = app->mainWindow();
    EXPECT_EQ(w.menu(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Datoteka"));
    EXPECT_EQ(w.menu(QStringLiteral("mnuEdit"))->title(), QStringLiteral("&Uređivanje"));
    EXPECT_EQ(w.menu(QStringLiteral("mnuEChangeCase"))->title(),
              QStringLiteral("Promijeni veličinu &slova"));
    // The menu text carries its shortcut after a tab, so the translation has to bring both the
    // mnemonic and the Alt+F4 part.
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuFExit"))->text(), QStringLiteral("Iz&laz\tAlt+F4"));
    EXPECT_EQ(w.menuAction(QStringLiteral("mnuXCut"))->text(), QStringLiteral("Izreži"));
    EXPECT_EQ(w.toolbarAction(QStringLiteral("Save"))->toolTip(), QStringLiteral("Spremi"));
    EXPECT_EQ(w.caption(1), QStringLiteral("Dokument:1"));
    EXPECT_EQ(w.paneLayout().resourceTabs()->tabToolTip(0), QStringLiteral("Knjižnice"));
    EXPECT_EQ(w.statusPanel(3)->text(), QStringLiteral("CAPS"));
    // The search dialogs load translated.
    w.menuAction(QStringLiteral("mnuReplace"))->trigger();
    // The dialog is looked up by object name after its command has run, and the null check guards
    // the calls through the pointer that follow.
    auto* replace = w.findChild<QDialog*>(QStringLiteral("Replace"));
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->windowTitle(), QStringLiteral("Zamijeni"));
    EXPECT_EQ(replace->findChild<QAbstractButton*>(QStringLiteral("cmdReplaceAll"))->text(),
              QStringLiteral("Zamijeni sv&e"));
    ASSERT_FALSE(app->languages().empty());
    EXPECT_EQ(app->languages()[0].name, QStringLiteral("Hrvatski"));
    EXPECT_EQ(app->languages()[0].fileName, QStringLiteral("z98cro"));
}

TEST(LanguageStartUp, EveryMenuAndDialogHasUniqueMnemonicsInBothLanguages) {
    // The empty name is the English run: no library is selected and language() has to be null. The
    // second pass does the same checks on the Croatian texts.
    for (const char* library : {"", "z98cro"}) {
        SCOPED_TRACE(*library ? library : "English");
        auto app = started({{"General/Language", QString::fromLatin1(library)}});
        MainWindow& w = app->mainWindow();
        ASSERT_EQ(app->language() != nullptr, *library != 0);

        QStringList bar;
        for (QAction* menu : w.menuBar()->actions())
            bar << menu->text();
        expectUniqueMnemonics("menu bar", bar);
        int menus = 0;
        for (const MenuEntry& entry : menuTable()) {
            QMenu* menu = w.menu(QLatin1String(entry.name));
            ASSERT_NE(menu, nullptr) << entry.name;
            QStringList items;
            // Separators and hidden entries cannot be reached by a key, so a mnemonic they might
            // share with a shown entry is not a clash.
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    items << action->text();
            expectUniqueMnemonics(QLatin1String(entry.name), items);
            ++menus;
        }
        EXPECT_EQ(menus, int(menuTable().size()));

        // Both commands run first so that the two dialogs exist and can be found by name in the
        // loop below.
        w.runCommand(QStringLiteral("mnuSFind"));
        w.runCommand(QStringLiteral("mnuReplace"));
        for (const char* name : {"frmFind", "Replace"}) {
            auto* dialog = w.findChild<QDialog*>(QLatin1String(name));
            ASSERT_NE(dialog, nullptr) << name;
            const QStringList captions = shownCaptions(dialog);
            // An empty list of captions would have no duplicates and pass, so a minimum number
            // shows that the dialog's controls were really collected.
            EXPECT_GE(captions.size(), 13) << name;
            expectUniqueMnemonics(QLatin1String(name), captions);
            dialog->close();
        }

        MessageBoxOptions options;
        // In English there is no translator and options.dialog.translate stays empty, which is why
        // it is tested before the call below. The lambda keeps a pointer to the program's strings,
        // so it may be used only while app lives, here to the end of the pass.
        if (const LanguageStrings* strings = app->language())
            options.dialog.translate = [strings](QWidget* form) { translateForm(form, *strings); };
        for (const int buttons : {style::OkOnly, style::OkCancel, style::YesNoCancel, style::YesNo,
                                  style::RetryCancel}) {
            // The style is a sum of icon and button set, so adding each set to Exclamation gives a
            // box with different buttons to compare.
            MessageBox box(QStringLiteral("text"), style::Exclamation + buttons, options);
            // The box is built but not run here, so the test applies the translation itself before
            // it reads the captions.
            if (options.dialog.translate)
                options.dialog.translate(&box);
            expectUniqueMnemonics(QStringLiteral("message box %1").arg(buttons),
                                  shownCaptions(&box));
        }
    }
}

TEST(LanguageStartUp, HowToOnlyWithTheCroatianHelpAndEmptySubmenusDisabled) {
    for (const char* library : {"", "z98cro"}) {
        SCOPED_TRACE(*library ? library : "English");
        auto app = started({{"General/Language", QString::fromLatin1(library)}});
        MainWindow& w = app->mainWindow();
        EXPECT_EQ(w.menuAction(QStringLiteral("mnuHHowTo"))->isVisible(), *library != 0);
        // The File menu opens: Favorites has no entry, so it cannot be opened.
        emit w.menu(QStringLiteral("mnuFile"))->aboutToShow();
        // The entry that opens a submenu is the submenu's own menuAction(). Its state is read
        // after aboutToShow has been emitted by hand, which runs the same handlers as opening the
        // File menu without putting it on the screen.
        EXPECT_FALSE(w.menu(QStringLiteral("mnuFFavorites"))->menuAction()->isEnabled());
        EXPECT_TRUE(w.menuAction(QStringLiteral("mnuFNew"))->isEnabled());
        emit w.menu(QStringLiteral("mnuHelp"))->aboutToShow();
        EXPECT_FALSE(w.menu(QStringLiteral("mnuHUserHelp"))->menuAction()->isEnabled());
    }
}

TEST(LanguageStartUp, AlienOrDamagedLibraryLeavesTheInterfaceEnglish) {
    // The program folder has to be there before the test libraries are put into its system folder.
    // The starts further down then find them beside the shipped files.
    ensureProgramFolder(programFolder(), QString());
    const LanguageFile cro = readLanguageFile(shippedCroatian());
    ASSERT_TRUE(cro.ok);
    QMap<int, QString> alien = cro.strings;
    // Id 32765 is the marker, and insert replaces its value. The rest is the good Croatian
    // library, so the marker alone makes this one alien.
    alien.insert(32765, QStringLiteral("Zentrel 2"));
    ASSERT_TRUE(writeLanguageFile(programFolder() + QStringLiteral("/system/z98ali"), alien));
    const QByteArray whole = formatLanguageFile(cro.strings);
    // Half of the bytes means the End line is gone, so the library has to be refused even though
    // its first entries are intact.
    test::writeCaseFile(QStringLiteral("cut"), whole.left(whole.size() / 2));
    QFile::copy(test::caseDir() + QStringLiteral("/cut"),
                programFolder() + QStringLiteral("/system/z98cut"));

    QByteArray oversized = whole;
    // The position is the start of the End line, one past the newline found. The long comment line
    // goes in before it, so the file is still well formed to its end and only its size is wrong.
    oversized.insert(oversized.indexOf("\nEnd\n") + 1,
                     "# " + QByteArray(language_file::MaxFileSize, 'x') + "\n");
    test::writeCaseFile(QStringLiteral("oversized"), oversized);
    QFile::copy(test::caseDir() + QStringLiteral("/oversized"),
                programFolder() + QStringLiteral("/system/z98big"));
    // A plain open for reading on a FIFO waits until somebody opens it for writing, and nobody
    // does here. A start that tried it would hang, so the library must be turned down without such
    // an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(programFolder() + "/system/z98fifo").constData(), 0600),
              0);

    // A library that is there but cannot be read is said once; an alien one (readable, but
    // not ours) and a missing one leave the interface English without a word.
    const std::pair<const char*, bool> libraries[] = {{"z98ali", false},
                                                      {"z98cut", true},
                                                      {"z98big", true},
                                                      {"z98fifo", true},
                                                      {"z98missing", false}};
    for (const auto& [library, reported] : libraries) {
        SCOPED_TRACE(library);
        auto prompts = std::make_unique<test::FakePrompts>();
        // The reference is taken before the prompts are moved into the program, since the local
        // pointer is null after that. It is read only while app is still alive.
        test::FakePrompts& told = *prompts;
        QElapsedTimer clock;
        clock.start();
        auto app =
            started({{"General/Language", QString::fromLatin1(library)}}, std::move(prompts));
        // A generous limit that still shows a start which waited on one of these files, the FIFO
        // above all.
        EXPECT_LT(clock.elapsed(), 5000);
        MainWindow& w = app->mainWindow();
        EXPECT_EQ(w.menu(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
        EXPECT_EQ(w.toolbarAction(QStringLiteral("Save"))->toolTip(), QStringLiteral("Save"));
        EXPECT_EQ(w.caption(1), QStringLiteral("Document:1"));
        EXPECT_EQ(app->languages()[0].name, QStringLiteral("English"));
        EXPECT_EQ(app->language(), nullptr);
        if (reported) {
            // Exactly one message: the damaged library is reported once, not again for each later
            // look at the language folder. ASSERT is used because the next line reads the first
            // element.
            ASSERT_EQ(told.messages.size(), 1u);
            EXPECT_EQ(told.messages[0].text,
                      "The language library " + programFolder() + "/system/" + library +
                          " could not be read; the interface is in English.");
        } else {
            EXPECT_TRUE(told.messages.empty());
        }
    }
}

TEST(PaneLayout, DraggingTheResourceSizerPastTheMiddleSwitchesSidesAndWritesTheSettings) {
    // LibrariesAlign holds the side of the pane: 4 is right and 3 is left, as the checks on the
    // stored value below show.
    auto app = started({{"View/Libraries", "1"}, {"View/LibrariesAlign", "4"}});
    MainWindow& w = app->mainWindow();
    MainWindowLayout& panes = w.paneLayout();
    QWidget* area = w.centralWidget();
    ASSERT_TRUE(panes.resourcePaneVisible());
    ASSERT_EQ(panes.resourceSide(), PaneSide::Right);
    // The widths are settled by layout events, so these have to run before the area and the sizer
    // are measured.
    QApplication::processEvents();
    const int W = area->width();
    const int S = panes.resourceSizer()->width();
    // With more than 400 pixels, a quarter of the width is at least 100. That keeps the drops at
    // one and three quarters clear of the 80 pixel margin, which would otherwise change the
    // expected widths.
    ASSERT_GT(W, 400);

    // Drags with the real mouse events: press on the sizer, release at x in the area.
    auto drag = [&](int x) {
        PaneSizer* sizer = panes.resourceSizer();
        const QPoint start(S / 2, 20);
        QTest::mousePress(sizer, Qt::LeftButton, {}, start);
        // Mouse events take positions in the receiving widget's own coordinates, so the target in
        // the area is converted to the sizer's.
        const QPoint end = sizer->mapFrom(area, QPoint(x, 20));
        QTest::mouseMove(sizer, end);
        QTest::mouseRelease(sizer, Qt::LeftButton, {}, end);
        QApplication::processEvents();
    };
    // Opens a new store on the file for each look, so the value is the one written to disk and not
    // one the program merely holds in memory.
    auto stored = [](const char* key) {
        SettingsStore store(SettingsStore::defaultFilePath());
        store.load();
        return store.getSetting(QStringLiteral("View"), QLatin1String(key));
    };
    const double dpi = w.logicalDpiX();

    // The drop is left of the middle, so the pane changes sides. With W = 1000 and S = 4 it lands
    // at 250, and the pane gets the 246 pixels left of the sizer.
    drag(W / 4);
    EXPECT_EQ(panes.resourceSide(), PaneSide::Left);
    EXPECT_EQ(panes.resourceWidth(), W / 4 - S);
    // QRect::right() is the last column inside the rectangle, hence the + 1 to reach the sizer's
    // left edge. Adding S gives its right edge, which has to lie at the drop point.
    EXPECT_EQ(panes.resourcePane()->geometry().right() + 1 + S, W / 4); // the inner edge
    EXPECT_LT(panes.resourcePane()->x(), w.mdiArea()->mapTo(area, QPoint()).x());
    EXPECT_EQ(stored("LibrariesAlign"), QStringLiteral("3"));
    // The width is stored in twips, 1440 to the inch, so it depends on the screen's resolution:
    // 246 pixels at 96 dpi are 3690 twips.
    EXPECT_EQ(stored("LibrariesWidth"), QString::number(pixelsToTwips(W / 4 - S, dpi)));

    drag(W * 3 / 4);
    EXPECT_EQ(panes.resourceSide(), PaneSide::Right);
    // On the right the pane takes what lies beyond the sizer: with W = 1000 and S = 4, 1000 - 750
    // - 4 = 246.
    EXPECT_EQ(panes.resourceWidth(), W - W * 3 / 4 - S);
    EXPECT_EQ(panes.resourcePane()->x() - S, W * 3 / 4);
    EXPECT_EQ(stored("LibrariesAlign"), QStringLiteral("4"));

    // A drop beyond the sizer's line is held 80 pixels inside the window.
    drag(W + 50);
    // The sizer stops at W - 80, and the pane gets those 80 pixels less the sizer's own width.
    EXPECT_EQ(panes.resourceWidth(), ResourceSizerMarginPixels - S);
}

TEST(PaneLayout, NarrowingTheWindowHalvesAWidePane) {
    MainWindow w;
    w.paneLayout().setResourcePaneVisible(true);
    w.showNormal();
    w.resize(1000, 600);
    // The width is set once the window is 1000 wide. There 400 is below half and stays, as the
    // first check shows, so the later change can only come from the narrowing.
    w.paneLayout().setResourceWidth(400);
    QApplication::processEvents();
    EXPECT_EQ(w.paneLayout().resourceWidth(), 400);
    w.resize(600, 600);
    QApplication::processEvents();
    // At 600 the pane's 400 is more than half, so it drops to half of the central widget, about
    // 300. The widget is asked for its width because that need not equal the window's.
    EXPECT_EQ(w.paneLayout().resourceWidth(), w.centralWidget()->width() / 2);
}

TEST(PaneLayout, WidenWithCtrlFillsTheDocumentArea) {
    auto app = started();
    MainWindow& w = app->mainWindow();
    DocumentWindow* doc = w.window(1);
    ASSERT_NE(doc, nullptr);
    doc->showNormal();
    // The position and both sides differ from the area's, so each of the three commands shows
    // which of them it changes. The same rectangle is set again before each, as the one before has
    // altered it.
    doc->setGeometry(30, 20, 200, 150);
    w.runCommand(QStringLiteral("mnuWWiden"), Qt::ControlModifier);
    EXPECT_EQ(doc->geometry(), QRect(QPoint(0, 0), w.mdiArea()->viewport()->size()));
    doc->setGeometry(30, 20, 200, 150);
    w.runCommand(QStringLiteral("mnuWWiden"), Qt::NoModifier);
    // Without a modifier only the horizontal extent changes: x goes to 0 and the width to the
    // area's, while y stays 20 and the height 150.
    EXPECT_EQ(doc->geometry(), QRect(0, 20, w.mdiArea()->viewport()->width(), 150));
    doc->setGeometry(30, 20, 200, 150);
    w.runCommand(QStringLiteral("mnuWWiden"), Qt::ShiftModifier);
    // Shift does the same for the vertical extent and leaves x at 30 and the width at 200.
    EXPECT_EQ(doc->geometry(), QRect(30, 0, 200, w.mdiArea()->viewport()->height()));
}

TEST(PaneLayout, CascadeKeepsTheWindowsLargeWithTheActiveInFront) {
    auto app = started();
    MainWindow& w = app->mainWindow();
    // The start already gives one document window, so two more fill the slots 1 to 3 that the loop
    // goes through.
    app->windows().newDocument();
    app->windows().newDocument();
    // Cascade starts from a maximized window here, and has to bring it back to normal size before
    // it can be placed with the others.
    w.window(1)->showMaximized(); // and active
    w.runCommand(QStringLiteral("mnuWCascade"));
    const QSize area = w.mdiArea()->viewport()->size();
    QSet<int> offsets;
    for (int slot : {1, 2, 3}) {
        DocumentWindow* doc = w.window(slot);
        SCOPED_TRACE(slot);
        EXPECT_FALSE(doc->isMaximized());
        // In an area of 900 by 600 a window must be at least 600 by 400, and still lie wholly
        // inside with its offset added.
        EXPECT_GE(doc->width(), area.width() * 2 / 3);
        EXPECT_GE(doc->height(), area.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(doc->geometry()));
        EXPECT_EQ(doc->x(), doc->y());
        offsets.insert(doc->x());
    }
    // A set drops duplicates, so three offsets mean that no window lies exactly on top of another.
    // Since x equals y for each, they step down the diagonal.
    EXPECT_EQ(offsets.size(), 3);
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), w.window(1));
    // The window in front has the largest offset, so the title bars of those behind stay in view
    // above and to the left of it.
    EXPECT_EQ(w.window(1)->x(), *std::max_element(offsets.begin(), offsets.end()));
}

TEST(Progress, InvertCaseShowsItsProgressAndEscStopsItWithNothingChanged) {
    auto app = started();
    MainWindow& w = app->mainWindow();
    RichTextBox* text = app->activeText();
    ASSERT_NE(text, nullptr);
    QString original;
    // 20000 lines of nine characters make 180000, so that the operation runs long enough for its
    // progress to show.
    for (int i = 0; i < 20000; ++i)
        original += QStringLiteral("Abc dEF\r\n");
    text->setText(original);
    text->setSelStart(0);
    text->setSelLength(text->length());
    // Only the progress may write the panel here, not the position text.
    app->settings().set(keys::ViewShowPosition, false);
    // The panel is emptied so that the watcher can take the first text it finds there for the
    // progress.
    w.setStatusText(1, QString());

    // While the operation runs, pending events run too: this timer sees the progress text and
    // presses Esc, as a user would.
    QString shown;
    QTimer watcher;
    // An interval of 0 makes the timer fire whenever events are processed, so the progress text is
    // seen at the first chance after it is written.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (w.statusPanel(1)->text().isEmpty())
            return;
        shown = w.statusPanel(1)->text();
        // Stopped before the key is sent, because QTest::keyClick may process events itself and
        // would let the timer fire again inside its own handler.
        watcher.stop();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    watcher.start();
    w.runCommand(QStringLiteral("mnuInvertCase"));
    // If no progress text ever appeared, the timer is still running. Stopping it here keeps it
    // from pressing Esc during the second run below.
    watcher.stop();

    EXPECT_EQ(shown, QStringLiteral("0% done... Press Esc to cancel..."));
    // Cancelling is all or nothing: the text and the selection are as before, with no part left
    // inverted. The progress also clears its panel and is no longer running.
    EXPECT_EQ(text->text(), original);
    EXPECT_EQ(text->selStart(), 0);
    EXPECT_EQ(text->selLength(), original.size());
    EXPECT_TRUE(w.statusPanel(1)->text().isEmpty());
    EXPECT_FALSE(w.progress().running());

    // Without Esc the same command goes through.
    w.runCommand(QStringLiteral("mnuInvertCase"));
    // The selection survived the cancel, so the command has the same text to work on again. The
    // first line is enough to show that this time it was inverted.
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("aBC Def\r\n")));
}

// A command too short to show its progress once left the program deaf to every key and click.
TEST(Progress, AShortInversionGivesTheKeysBackAndLeavesThePanelAlone) {
    auto app = started();
    MainWindow& w = app->mainWindow();
    RichTextBox* text = app->activeText();
    ASSERT_NE(text, nullptr);
    text->setText(QStringLiteral("Hello"));
    text->setSelStart(0);
    text->setSelLength(5);
    // Only the progress may touch the panel here, not the position text.
    app->settings().set(keys::ViewShowPosition, false);
    // A text the progress would have no reason to write. If it is still there at the end, the
    // short run neither showed its progress nor cleared the panel after itself.
    w.setStatusText(1, QStringLiteral("Ln 1, Col 1"));
    w.runCommand(QStringLiteral("mnuInvertCase"));
    EXPECT_EQ(text->text(), QStringLiteral("hELLO"));
    EXPECT_FALSE(w.progress().running());
    EXPECT_EQ(w.statusPanel(1)->text(), QStringLiteral("Ln 1, Col 1"));

    // A field of its own outside the main window. If the operation had left keys blocked for the
    // whole program, the typed text would not arrive here.
    QLineEdit typed;
    typed.show();
    QTest::keyClicks(&typed, QStringLiteral("ok"));
    EXPECT_EQ(typed.text(), QStringLiteral("ok"));
}
