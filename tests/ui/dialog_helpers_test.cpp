// Dialog placement on real widgets, the drop-down list key rule and the file dialogs.
#include "ui/dialog_helpers.h"
#include "ui/widget_prompts.h"

#include "support/test_env.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// These tests place and load real dialogs, send keys to a drop-down list and answer file dialogs
// from a timer. A context passed to the dialog helpers supplies the main window, the translation
// step and the help action, and tests leave out parts to check the fallback. File dialogs block
// their caller, so the answer is queued before the prompt is opened and runs inside the dialog's
// own event loop.
TEST(DialogHelpers, DialogOpensOverTheMainWindowOrAtTheAskedPlace) {
    QWidget mainWindow;
    mainWindow.setGeometry(500, 100, 400, 300);
    QDialog dialog;
    dialog.resize(200, 100);
    placeDialog(&dialog, {[] { return 1; }, &mainWindow, {}, {}});
    // The frame includes the title bar and borders, which the plain geometry leaves out. With no
    // borders the frame is 400 by 300 at (500, 100), and the dialog lands at (600, 200).
    const QRect frame = mainWindow.frameGeometry();
    EXPECT_EQ(dialog.pos(), QPoint(frame.left() + (frame.width() - 200) / 2,
                                   frame.top() + (frame.height() - 100) / 2));
    // The zero in the asked place is a real coordinate and must not be taken for a missing one.
    placeDialog(&dialog, {[] { return 1; }, &mainWindow, {}, {}}, QPoint(7, 0));
    EXPECT_EQ(dialog.pos(), QPoint(7, 0));

    bool translated = false;
    // Without a main window, loading centres the dialog on the available screen area and moves it
    // away from (7, 0). The translation callback runs in the same call.
    dialogLoad(&dialog, {{}, nullptr, [&translated](QWidget*) { translated = true; }, {}});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(dialog.pos(), QPoint(screen.left() + (screen.width() - 200) / 2,
                                   screen.top() + (screen.height() - 100) / 2));
    EXPECT_TRUE(translated);
}

TEST(DialogHelpers, HelpButtonsOpenTheProgramsHelpOnceLoadedWithIt) {
    QDialog dialog;
    auto* help = new QPushButton(QStringLiteral("&Help"), &dialog);
    auto* other = new QPushButton(QStringLiteral("&Other"), &dialog);
    // Marking the button does not connect it yet; the help action arrives with the context at
    // load.
    opensProgramHelp(help);
    dialogLoad(&dialog, {});
    EXPECT_FALSE(help->isEnabled()) << "no help in the context: the button stays off";

    int opened = 0;
    const DialogContext withHelp{{}, nullptr, {}, [&opened] { ++opened; }};
    dialogLoad(&dialog, withHelp);
    dialogLoad(&dialog, withHelp); // loaded again: still one connection
    EXPECT_TRUE(help->isEnabled());
    help->click();
    // The unmarked button must not open help, so the count stays at one after both clicks.
    other->click();
    EXPECT_EQ(opened, 1);
}

TEST(DialogHelpers, DownOpensAClosedListAndUpIsSwallowed) {
    QComboBox combo;
    combo.addItems({"one", "two", "three"});
    installComboKeyDown(&combo);
    combo.show();
    combo.activateWindow();
    // Key clicks need an active window, so the test stops here if the list never gets one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
    QTest::keyClick(&combo, Qt::Key_Up);
    // A combo box selects its first item when items are added to an empty list, so index 0 is the
    // starting point.
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_FALSE(combo.view()->isVisible());
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 0) << "Down opens the list instead of moving";
    EXPECT_TRUE(combo.view()->isVisible());
    // False means the key was not handled here and goes on to the list's own handling.
    EXPECT_FALSE(comboKeyDown(&combo, Qt::Key_Down)) << "an open list moves as usual";
    combo.hidePopup();
}

// Answers the next file dialog with name, typed into the folder of the case.
void answerFileDialog(const QStringList& names) {
    // A zero timer fires once the dialog's event loop runs, so this has to be called before the
    // prompt that blocks.
    QTimer::singleShot(0, [names] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(test::caseDir());
        QString typed;
        // Several names are quoted and separated by spaces, as in "a.txt" "b.txt", while a single
        // name is typed bare.
        for (const QString& name : names)
            typed += (names.size() > 1 ? '"' + name + "\" " : name);
        dialog->selectFile(typed.trimmed());
        // The accept slot is protected in QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(WidgetPrompts, SaveAddsTheDefaultExtensionToANameWithoutOne) {
    WidgetPrompts prompts;
    // The answer helper looks for a QFileDialog widget, which needs Qt's own dialog and not the
    // platform's.
    prompts.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    answerFileDialog({"notes"});
    const QString chosen = prompts.askSaveFileName({"", "", "Text files|*.txt", "txt", ""});
    EXPECT_EQ(chosen, QDir(test::caseDir()).filePath("notes.txt"));
}

TEST(WidgetPrompts, OpenReturnsEveryChosenFile) {
    test::writeCaseFile("a.txt", "a");
    test::writeCaseFile("b.txt", "b");
    WidgetPrompts prompts;
    prompts.setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    answerFileDialog({"a.txt", "b.txt"});
    QStringList chosen =
        prompts.askOpenFileNames({"", "All files (*.*)|*.*", true, test::caseDir()});
    // Sorting keeps the test independent of the order in which the dialog returns the files.
    chosen.sort();
    EXPECT_EQ(chosen, QStringList({QDir(test::caseDir()).filePath("a.txt"),
                                   QDir(test::caseDir()).filePath("b.txt")}));
}

} // namespace
