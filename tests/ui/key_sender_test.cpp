// Key sending offscreen: keys reach a real text widget and an action's menu shortcut.
#include "ui/key_sender.h"
#include "ui/sent_key_mark.h"
#include "base/virtual_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace zentrel;

namespace {

// Remembers the key presses that reach a widget, with their marks.
class KeyLog : public QObject {
public:
    // The scan code holds the mark of a key sent by the program, and the virtual key is the native
    // code given with the event.
    struct Press {
        int key;
        quint32 scanCode;
        quint32 virtualKey;
    };
    QList<Press> presses;
    // Releases are only counted, to be matched against the presses.
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            presses.append({key->key(), key->nativeScanCode(), key->nativeVirtualKey()});
        } else if (event->type() == QEvent::KeyRelease) {
            ++releases;
        }
        // False lets the event go on to the editor, so logging does not stop the typing.
        return false;
    }
};

// A main window with File > Open (Ctrl+O) and a View action on F12, around a text editor.
class KeySenderTest : public ::testing::Test {
protected:
    // The order matters: the filter and the spy are in place before any key is sent, and the
    // window must be active before the editor can take the focus. Shortcuts also need the active
    // window.
    void SetUp() override {
        window = std::make_unique<QMainWindow>();
        QMenu* file = window->menuBar()->addMenu("&File");
        openAction = file->addAction("&Open");
        openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        QMenu* view = window->menuBar()->addMenu("&View");
        f12Action = view->addAction("&Full screen");
        f12Action->setShortcut(QKeySequence(Qt::Key_F12));
        editor = new QPlainTextEdit;
        window->setCentralWidget(editor);
        editor->installEventFilter(&log);
        openSpy = std::make_unique<QSignalSpy>(openAction, &QAction::triggered);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);
    }

    // Setting the text leaves the caret at the start, so it is moved to the end, where the rows
    // expect typing to begin.
    void setText(const QString& text) {
        editor->setPlainText(text);
        editor->moveCursor(QTextCursor::End);
    }

    // The window owns the menus, actions and editor, so the plain pointers below must not be
    // deleted. Members are destroyed in reverse order, so the log and the spy go before the
    // objects they watch.
    std::unique_ptr<QMainWindow> window;
    QAction* openAction = nullptr;
    QAction* f12Action = nullptr;
    QPlainTextEdit* editor = nullptr;
    std::unique_ptr<QSignalSpy> openSpy;
    KeyLog log;
};

struct TypingCase {
    const char* name;
    QString before; // caret at the end
    QString keys;
    QString after;
    int caret;
};

// Carets count a line break as one position. In left_then_backspace the caret goes from 3 to 2,
// Backspace removes the b, and "ac" is left with the caret at 1. In
// shift_home_selects_then_typing_replaces the whole of "abc" is selected before x replaces it.
const TypingCase typingCases[] = {
    {"braced_bracket", "", "{[}", "[", 1},
    {"braced_plus", "", "{+}", "+", 1},
    {"upper_and_lower_letters", "", "AbC", "AbC", 3},
    {"shifted_digit", "", "+2", "@", 1},
    {"alt_combination_types_nothing", "x", "%+a", "x", 1},
    {"function_key_types_nothing", "x", "{F1}", "x", 1},
    {"cr_character_is_enter", "a", "\rb", "a\nb", 3},
    {"tab_character", "a", "\tb", "a\tb", 3},
    {"left_then_backspace", "abc", "{LEFT}{BS}", "ac", 1},
    {"shift_home_selects_then_typing_replaces", "abc", "+{HOME}x", "x", 1},
    {"ctrl_a_selects_all", "abc", "^az", "z", 1},
    {"enter_by_tilde", "a", "~", "a\n", 2},
};

class KeySenderTyping : public KeySenderTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(KeySenderTyping, TextAndCaretAsTyped) {
    const TypingCase& row = GetParam();
    setText(row.before);
    QString error;
    ASSERT_TRUE(sendKeys(row.keys, true, &error)) << error.toStdString();
    EXPECT_EQ(editor->toPlainText(), row.after);
    EXPECT_EQ(editor->textCursor().position(), row.caret);
    EXPECT_EQ(openSpy->count(), 0) << "no typing key may trigger Ctrl+O";
    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(log.presses.isEmpty());
    for (const KeyLog::Press& press : log.presses)
        EXPECT_EQ(press.scanCode, ProgramSentKeyScanCode) << "every sent key carries the mark";
    // Each press needs its release, or a widget could believe a key is still held.
    EXPECT_EQ(log.releases, log.presses.size());
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KeySenderTyping, ::testing::ValuesIn(typingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeySenderTest, CtrlOTriggersTheMenuActionAndTypesNothing) {
    setText("abc");
    // Qt's shortcut handling takes Ctrl+O before the editor gets a key press, so the action fires
    // and the log stays empty.
    QSignalSpy opened(openAction, &QAction::triggered);
    ASSERT_TRUE(sendKeys("^o", true));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(editor->toPlainText(), "abc");
    EXPECT_TRUE(log.presses.isEmpty()) << "a key taken by a shortcut is not also a key press";
}

TEST_F(KeySenderTest, FunctionKeyShortcutFires) {
    QSignalSpy fired(f12Action, &QAction::triggered);
    ASSERT_TRUE(sendKeys("{F12}", true));
    EXPECT_EQ(fired.count(), 1);
}

TEST_F(KeySenderTest, PressesCarryTheVirtualKey) {
    ASSERT_TRUE(sendKeys("a{LEFT}{DEL}", true));
    // Three strokes without modifiers give exactly three presses, which makes the fixed indexes
    // below valid.
    ASSERT_EQ(log.presses.size(), 3);
    EXPECT_EQ(log.presses[0].key, Qt::Key_A);
    EXPECT_EQ(log.presses[0].virtualKey, quint32(vk::KeyA));
    EXPECT_EQ(log.presses[1].virtualKey, quint32(vk::Left));
    EXPECT_EQ(log.presses[2].key, Qt::Key_Delete);
    EXPECT_EQ(log.presses[2].virtualKey, quint32(vk::Delete));
}

TEST_F(KeySenderTest, MalformedStringSendsNothing) {
    setText("abc");
    QSignalSpy opened(openAction, &QAction::triggered);
    QString error;
    // The strokes before the unknown name are valid, so this shows that the whole string is parsed
    // before the first key goes out.
    EXPECT_FALSE(sendKeys("xy^o{NOPE}", true, &error));
    EXPECT_FALSE(error.isEmpty());
    // Running the loop gives queued keys a chance to arrive, so the checks below also catch keys
    // that were posted and not sent at once.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->toPlainText(), "abc");
    EXPECT_TRUE(log.presses.isEmpty());
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(KeySenderTest, WithoutWaitKeysArriveThroughTheEventLoop) {
    setText("");
    QSignalSpy opened(openAction, &QAction::triggered);
    ASSERT_TRUE(sendKeys("xy^o", false));
    EXPECT_EQ(editor->toPlainText(), "") << "nothing is delivered before the loop runs";
    // One pass delivers all the queued keys in order: x and y reach the editor, then Ctrl+O fires
    // the action.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(editor->toPlainText(), "xy");
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(KeySenderTest, TabMovesFocusOutOfALineEdit) {
    auto* panel = new QWidget;
    auto* first = new QLineEdit(panel);
    auto* second = new QLineEdit(panel);
    QWidget::setTabOrder(first, second);
    // The main window deletes its former central widget, so the editor pointer must not be used
    // after this.
    window->setCentralWidget(panel);
    QCoreApplication::processEvents(); // shows the new central widget
    first->setFocus();
    // AbC becomes AC with the caret at 1 after Left and Backspace. The tab then moves the focus,
    // unlike in the text editor, where it is typed. The z has to follow the focus to the second
    // field, so the target cannot be fixed once for the whole string.
    ASSERT_TRUE(sendKeys("AbC{LEFT}{BS}\tz", true));
    EXPECT_EQ(first->text(), "AC");
    EXPECT_EQ(first->cursorPosition(), 1);
    EXPECT_EQ(second->text(), "z");
}

} // namespace
