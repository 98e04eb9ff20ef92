// The message box offscreen: buttons, default, Escape, title-bar close, No to all, sizes.
#include "ui/message_box.h"

#include "base/user_prompts.h"
#include "ui/widget_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zentrel;
using B = MessageButton;

namespace {

// These tests build message boxes from numeric styles, press keys or buttons and read the answer
// that remains after the box has closed. Boxes shown directly are driven in line, while modal
// calls block, so a zero timer is queued first to press the button from inside their event loop.
// Options supply the close-all state, the held modifiers and the parent window. Sizes are compared
// in twips, 1440 to the inch, so one pixel at 96 dpi is 15 twips.
int twips(int pixels, int dpi) {
    return pixels * 1440 / dpi;
}

// A missing button gives a placeholder text, so the comparison fails with a readable list and no
// null pointer is used.
QStringList captions(const MessageBox& box, const QList<B>& order) {
    QStringList result;
    for (B which : order)
        result.append(box.button(which) ? box.button(which)->text() : QString("(missing)"));
    return result;
}

TEST(MessageBoxWidget, Style51HasYesNoCancelWithYesDefaultAndEscapeCancel) {
    // Style 51 is 3 for Yes, No and Cancel plus 48 for the exclamation icon.
    MessageBox box("Save changes?", 51);
    box.show();
    EXPECT_EQ(box.windowTitle(), "Zentrel Editor 3");
    EXPECT_EQ(box.icon(), MessageIcon::Exclamation);
    EXPECT_EQ(captions(box, {B::Yes, B::No, B::Cancel}), QStringList({"&Yes", "&No", "&Cancel"}));
    EXPECT_EQ(box.button(B::Ok), nullptr);
    EXPECT_TRUE(box.button(B::Yes)->isDefault());
    EXPECT_LT(box.button(B::Yes)->x(), box.button(B::No)->x());
    EXPECT_LT(box.button(B::No)->x(), box.button(B::Cancel)->x());
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.answer(), answer::Cancel);
}

TEST(MessageBoxWidget, EscapeAnswersTheCancelButtonOfEachStyle) {
    // Escape picks Cancel where the style has it, otherwise No in a Yes and No box, and OK where
    // that is the lone button. Style 21, for example, is 16 for the icon plus 5 for Retry and
    // Cancel, so it gives Cancel.
    const struct {
        int style;
        int escape;
    } rows[] = {{36, answer::No}, {20, answer::No},     {16, answer::Ok},
                {64, answer::Ok}, {21, answer::Cancel}, {17, answer::Cancel}};
    for (const auto& row : rows) {
        MessageBox box("text", row.style);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_EQ(box.answer(), row.escape) << "style " << row.style;
    }
}

TEST(MessageBoxWidget, EnterPressesTheDefaultButton) {
    MessageBox box("Retry?", 21);
    box.show();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.answer(), answer::Retry);
}

TEST(MessageBoxWidget, TitleBarCloseAnswersCancelEvenWithoutCancelButton) {
    MessageBox box("Overwrite?", 36);
    box.show();
    // Closing differs from Escape here: Escape on style 36 answers No. Code that asks a Yes or No
    // question must therefore also expect Cancel.
    box.close();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.answer(), answer::Cancel);
}

TEST(MessageBoxWidget, NoWithShiftAloneDuringCloseAllIsNoToAll) {
    // No to all needs Shift and no other modifier, and a close-all in progress. Each of the other
    // rows breaks one of these conditions and must give a plain No.
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        bool closeAll;
        int result;
    } rows[] = {
        {"shift_during_close_all", Qt::ShiftModifier, true, answer::NoToAll},
        {"ctrl_shift_during_close_all", Qt::ShiftModifier | Qt::ControlModifier, true, answer::No},
        {"shift_outside_close_all", Qt::ShiftModifier, false, answer::No},
        {"nothing_held_during_close_all", Qt::NoModifier, true, answer::No},
    };
    for (const auto& row : rows) {
        MessageBoxOptions options;
        options.closeAllInProgress = row.closeAll;
        // The modifiers come from a callback because a click made by code has no keys held down.
        options.heldModifiers = [held = row.held] { return held; };
        MessageBox box("Save changes?", 51, options);
        box.show();
        box.button(B::No)->click();
        EXPECT_EQ(box.answer(), row.result) << row.name;
    }
}

TEST(MessageBoxWidget, SizesFollowTheTwipRules) {
    MessageBox shortBox("Done.", 64);
    const int dpi = shortBox.logicalDpiX();
    // The tolerance is one pixel at 96 dpi: 2990 twips is 199.3 pixels, and a label of 199 pixels
    // measures 2985.
    EXPECT_NEAR(twips(shortBox.textLabel()->width(), dpi), 2990, 15) << "narrowest label";
    EXPECT_GE(twips(shortBox.textLabel()->height(), shortBox.logicalDpiY()), 405 - 15);

    // No box in this test is shown, so the sizes and positions must already be set when the
    // constructor returns.
    MessageBox longBox(QString("word ").repeated(200), 16);
    EXPECT_NEAR(twips(longBox.textLabel()->width(), dpi), 6000, 15) << "widest label, wrapped";
    EXPECT_GT(longBox.textLabel()->height(), 3 * longBox.fontMetrics().height());
    const QLabel* label = longBox.textLabel();
    const QPushButton* ok = longBox.button(B::Ok);
    EXPECT_GE(ok->y(), label->y() + label->height()) << "the buttons sit below the text";
    // The space to the left of the button is compared with the space to its right, and an odd
    // remainder may leave them one pixel apart.
    EXPECT_NEAR(ok->x(), longBox.width() - ok->x() - ok->width(), 1) << "a lone button is centred";
    EXPECT_LE(ok->y() + ok->height(), longBox.height());

    MessageBox three("Save?", 51);
    const QPushButton* yes = three.button(B::Yes);
    const QPushButton* cancel = three.button(B::Cancel);
    EXPECT_NEAR(yes->x(), three.width() - cancel->x() - cancel->width(), 1) << "row centred";
    // The gap between neighbouring buttons is 120 twips, which is 8 pixels at 96 dpi.
    EXPECT_NEAR(twips(three.button(B::No)->x() - yes->x() - yes->width(), dpi), 120, 15);
}

TEST(MessageBoxWidget, ModalCallReturnsThePressedButton) {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(B::Yes)->click();
    });
    EXPECT_EQ(messageBox("Replace the file?", 52), answer::Yes);
}

TEST(WidgetPrompts, MessageBoxAsksCloseAllStateEachTime) {
    bool closeAll = false;
    MessageBoxOptions options;
    options.heldModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    // The close-all state is passed as a function, so the same prompts object can give a different
    // answer once the flag changes.
    WidgetPrompts prompts(options, [&closeAll] { return closeAll; });
    // Each call queues a single click, so it has to be repeated before every box.
    auto pressNoSoon = [] {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(B::No)->click();
        });
    };
    pressNoSoon();
    EXPECT_EQ(prompts.messageBox("Save?", 51), answer::No);
    closeAll = true;
    pressNoSoon();
    EXPECT_EQ(prompts.messageBox("Save?", 51), answer::NoToAll);
}

// A box raised from a modeless dialog (Replace All's count) gives the keyboard back to that
// dialog, so Esc then closes it as the user expects.
TEST(WidgetPrompts, TheWindowActiveBeforeTheBoxIsActiveAgainAfterIt) {
    // The box gets the main window as its parent although the modeless dialog is active. Focus
    // going back to the parent would therefore be the wrong result.
    QWidget main;
    main.resize(400, 300);
    main.show();
    QDialog modeless(&main);
    modeless.show();
    modeless.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modeless));
    MessageBoxOptions options;
    options.parent = &main;
    WidgetPrompts prompts(options);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(B::Ok)->click();
    });
    EXPECT_EQ(prompts.messageBox("Replaced 1 occurance(s)", 64), answer::Ok);
    // Activation arrives through the event loop, so the test waits for it before it compares the
    // active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&modeless));
    EXPECT_EQ(QApplication::activeWindow(), &modeless);
}

} // namespace
