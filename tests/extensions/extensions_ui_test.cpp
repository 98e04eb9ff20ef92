// The external tools in the real main window (offscreen): the user tools' menu items follow
// their settings, the Quick Run dialog's Ok and mnemonics in both languages, and the status
// bar's Cancel button stopping a captured tool.
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "documents/document_fakes.h"
#include "settings/settings_store.h"
#include "support/mnemonics.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::testing;

namespace {

// Drives a whole Application with fake prompts by triggering its actions and clicking its widgets.
// started() writes the wanted settings to the default settings file before the program starts, so
// that it comes up with them. The menu test then changes the settings of the running program and
// reads the menu back after each change. openQuickRun() opens the dialog through its menu command,
// and captured output is read from the session's active document. In the cancel test a timer plays
// the user, because the click on Ok returns only when the command has ended.
std::unique_ptr<Application> started(const QList<std::pair<QString, QString>>& settings = {}) {
    {
        // The inner scope ends this store before the Application is created, so the two do not
        // work on the same file at once.
        SettingsStore store(SettingsStore::defaultFilePath());
        store.load();
        for (const auto& [key, value] : settings) {
            // Keys are written as section/name and split at the first slash: "Utilities/mc1"
            // becomes section "Utilities" and name "mc1".
            const qsizetype slash = key.indexOf('/');
            store.saveSetting(key.left(slash), key.mid(slash + 1), value);
        }
    }
    auto app = std::make_unique<Application>(std::make_unique<test::FakePrompts>());
    EXPECT_TRUE(app->startUp({}));
    return app;
}

// The Utilities menu's items after Quick Run, separators as "-".
QStringList itemsAfterQuickRun(MainWindow& w) {
    QStringList items;
    bool after = false;
    for (QAction* action : w.menu(QStringLiteral("mnuUtils"))->actions()) {
        if (after)
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Set only after the item has been looked at, so that Quick Run itself is left out of the
        // list.
        after = after || action->objectName() == QLatin1String("mnuUQuickRun");
    }
    return items;
}

TEST(UserToolsMenu, FollowsTheStoredToolsAndRunsThem) {
    // Number 3 is missing on purpose. The list ends at the first gap, so mc4 is stored but not
    // shown, and the blanks around Grep are dropped.
    auto app = started({{"Utilities/mc1", " Grep "},
                        {"Utilities/cd1", "true"},
                        {"Utilities/mc2", "Words"},
                        {"Utilities/cd2", "true"},
                        {"Utilities/mc4", "after the end"}});
    MainWindow& w = app->mainWindow();
    EXPECT_EQ(itemsAfterQuickRun(w), QStringList({"-", "&1 Grep", "&2 Words"}));

    // Customize writes the list while the program runs: the menu follows.
    SettingsStore& settings = app->settings();
    settings.saveSetting("Utilities", "mc3", "Capture");
    settings.saveSetting("Utilities", "cd3", "printf");
    settings.saveSetting("Utilities", "pm3", "captured");
    settings.saveSetting("Utilities", "fl3", "2");
    // Filling number 3 closes the gap, so the mc4 stored from the start now appears as well, even
    // though it has no cd4.
    EXPECT_EQ(itemsAfterQuickRun(w),
              QStringList({"-", "&1 Grep", "&2 Words", "&3 Capture", "&4 after the end"}));

    // Its item runs the tool: the output is a new document.
    QAction* third = w.menu(QStringLiteral("mnuUtils"))->findChild<QAction*>("mnuUtilsUser3");
    ASSERT_NE(third, nullptr);
    // The checks below read the new document straight away, so they count on the captured tool
    // having ended when trigger() returns.
    third->trigger();
    const int slot = app->session().activeDocument;
    EXPECT_EQ(w.caption(slot), QStringLiteral("Command output:%1").arg(slot));
    EXPECT_EQ(w.textBox(slot)->text(), QStringLiteral("captured"));
    EXPECT_FALSE(app->session().documents.record(slot).modified);

    settings.deleteSetting("Utilities", "mc1");
    // Without mc1 the gap is at the very start: the list is empty although later tools are still
    // stored, and the separator goes with it.
    EXPECT_EQ(itemsAfterQuickRun(w), QStringList());
}

// Slots count from 1, and a closed document keeps its record, so slotCount() alone would count too
// many.
int openCount(Application& app) {
    int n = 0;
    for (int slot = 1; slot <= app.session().documents.slotCount(); ++slot)
        n += app.session().documents.record(slot).closed ? 0 : 1;
    return n;
}

QDialog* openQuickRun(Application& app) {
    app.mainWindow().runCommand(QStringLiteral("mnuUQuickRun"));
    auto* dialog = app.mainWindow().findChild<QDialog*>(QStringLiteral("quickrun"));
    // A function that returns a value can't use ASSERT, so the caller has to check the result for
    // null before using it.
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && dialog->isVisible());
    return dialog;
}

TEST(QuickRunDialog, TranslatedWithUniqueMnemonicsAndOkOnlyWithACommand) {
    for (const char* library : {"", "z98cro"}) {
        SCOPED_TRACE(*library ? library : "English");
        auto app = started({{"General/Language", QString::fromLatin1(library)}});
        QDialog* dialog = openQuickRun(*app);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), *library ? "Brzo pokretanje" : "Quick Run");
        QMap<QChar, QString> used;
        int captions = 0;
        // Only buttons and labels have captions here; other widgets leave the caption empty and
        // are skipped.
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            QString caption;
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                caption = button->text();
            else if (auto* label = qobject_cast<QLabel*>(control))
                caption = label->text();
            if (caption.isEmpty())
                continue;
            ++captions;
            const QChar key = mnemonicOf(caption);
            // A caption without a mnemonic still counts as a caption but claims no key.
            if (key.isNull())
                continue;
            EXPECT_FALSE(used.contains(key)) << caption.toStdString();
            used.insert(key, caption);
        }
        // The exact totals catch what the duplicate check can't see: a control that has lost its
        // caption, or a translation without its mnemonic.
        EXPECT_EQ(captions, 9);
        EXPECT_EQ(used.size(), 6);

        auto* command = dialog->findChild<QComboBox*>("cmbUtilsCommand");
        auto* ok = dialog->findChild<QPushButton*>("Command1");
        ASSERT_TRUE(command && ok);
        EXPECT_FALSE(ok->isEnabled());
        // Blanks alone are not a command, so Ok must stay disabled.
        command->setEditText("   ");
        EXPECT_FALSE(ok->isEnabled());
        command->setEditText("echo");
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(ok->isDefault());
    }
}

TEST(QuickRunDialog, TheStatusBarsCancelButtonStopsACapturedCommand) {
    auto app = started();
    MainWindow& w = app->mainWindow();
    QDialog* dialog = openQuickRun(*app);
    ASSERT_NE(dialog, nullptr);
    // Left alone this would run for 30 seconds, so ending within the 10 seconds allowed below
    // shows that the cancel worked.
    dialog->findChild<QComboBox*>("cmbUtilsCommand")->setEditText("echo begun; exec sleep 30");
    dialog->findChild<QCheckBox*>("chkUtilsFlags0")->setChecked(true);
    dialog->findChild<QCheckBox*>("chkUtilsFlags1")->setChecked(true);

    // While the command runs, a user reads the status bar and clicks its Cancel button; a
    // click on the toolbar meanwhile starts nothing.
    QString shown;
    bool cancelled = false;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* cancel = w.findChild<QAbstractButton*>("cmdCancelActivity");
        // The timer starts before the command does, so early ticks find no visible button. The
        // flag keeps later ticks from clicking again.
        if (!cancel || !cancel->isVisible() || cancelled)
            return;
        // Read before the cancel click, because the panel is empty again once the run has ended.
        shown = w.statusPanel(1)->text();
        // New is clicked while the command is still running; after the cancel it would prove
        // nothing.
        QTest::mouseClick(w.toolbar()->widgetForAction(w.toolbarAction("New")), Qt::LeftButton);
        QTest::mouseClick(cancel, Qt::LeftButton);
        cancelled = true;
    });
    user.start();
    QElapsedTimer clock;
    clock.start();
    const int before = openCount(*app);
    // This click runs the command to its end while events are still handled, which is what lets
    // the timer above fire.
    dialog->findChild<QPushButton*>("Command1")->click();
    user.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(shown.startsWith("The command is running: ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" KB of output so far. Press Esc to cancel..."))
        << shown.toStdString();
    const int slot = app->session().activeDocument;
    // Output written before the cancel is kept, with its line feed turned into CR LF.
    EXPECT_EQ(w.textBox(slot)->text(), QStringLiteral("begun\r\n"));
    EXPECT_EQ(openCount(*app), before + 1); // New did not run
    EXPECT_TRUE(w.statusPanel(1)->text().isEmpty());
    EXPECT_FALSE(w.findChild<QAbstractButton*>("cmdCancelActivity")->isVisible());
    EXPECT_TRUE(dialog->isVisible()); // ready for the next command
}

} // namespace
