// Undo steps made by real key events in a document window: typing runs, a paste through
// Ctrl+V, caret moves inside a run, and the base of opened and new documents.
#include "app/ui/main_window.h"
#include "base/clipboard.h"
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "documents/ui/document_window.h"
#include "documents/undo_recorder.h"
#include "editing/edit_commands.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

class TextClipboard : public Clipboard {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

// The main window with the undo hooks and the window events wired to UndoRecorder the way
// the application wires them.
class UndoWiredMainWindow : public MainWindow {
public:
    explicit UndoWiredMainWindow(DocumentSession& session, UndoRecorder& events)
        : session_(session), events_(events) {
        setDocumentEvents(documentEvents_);
        events_.attach(documentEvents_, [this](int slot) { return selectionOf(slot); });
    }

private:
    Selection selectionOf(int slot) {
        RichTextBox* box = textBox(slot);
        return box ? Selection{box->selStart(), box->selLength()} : Selection{};
    }
    DocumentEvents documentEvents_;
    DocumentSession& session_;
    UndoRecorder& events_;
};

class UndoKeysTest : public ::testing::Test {
protected:
    UndoKeysTest() {
        // The program's Paste command on Ctrl+V (the control's own binding is removed).
        auto* paste = new QAction(&window);
        paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
        QObject::connect(paste, &QAction::triggered, [this] {
            pasteText(*window.textBox(session.activeDocument), clipboard, false);
        });
        window.addAction(paste);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
    }

    // A new document window with the keyboard focus, as File New makes it.
    ScintillaTextBox& newDocument() { return focus(windows.newDocument()); }
    ScintillaTextBox& focus(int slot) {
        ScintillaTextBox* box = window.window(slot)->textBox();
        box->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return *box;
    }
    // The program's Undo: the history's own edits are made with TextLoading set.
    bool undo() {
        const int slot = session.activeDocument;
        const TextLoadingScope loading(session);
        return events.history(slot).undo(*window.textBox(slot));
    }

    DocumentSession session;
    bool macroPlaying = false;
    UndoRecorder events{session, macroPlaying};
    UndoWiredMainWindow window{session, events};
    test::FakePrompts prompts;
    DocumentOptions options;
    CloseAllFlags flags;
    MacroActivity macros;
    DocumentFiles files{session, window, prompts, options};
    DocumentWindows windows{session, files, window, prompts, options, flags, macros};
    TextClipboard clipboard;
};

TEST_F(UndoKeysTest, PasteWithCtrlVIsAStepOfItsOwnAfterTyping) {
    ScintillaTextBox& box = newDocument();
    QTest::keyClicks(&box, "abc");
    clipboard.setText("x");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box.text(), "abcx");
    ASSERT_TRUE(undo());
    EXPECT_EQ(box.text(), "abc");
    ASSERT_TRUE(undo());
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(events.history(session.activeDocument).canUndo());
}

TEST_F(UndoKeysTest, CaretMovesWithArrowKeysDoNotEndATypingRun) {
    ScintillaTextBox& box = newDocument();
    QTest::keyClicks(&box, "ab");
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClicks(&box, "c");
    ASSERT_EQ(box.text(), "cab");
    ASSERT_TRUE(undo());
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(undo());
}

TEST_F(UndoKeysTest, AnOpenedFileIsTheBaseAndANewDocumentStartsEmpty) {
    const QString path = test::writeCaseFile("opened.txt", "file text\r\n");
    ASSERT_TRUE(files.openFile(path));
    ScintillaTextBox& opened = focus(session.activeDocument);
    EXPECT_FALSE(undo()) << "nothing to undo right after opening";
    EXPECT_EQ(opened.text(), "file text\r\n");
    QTest::keyClicks(&opened, "z");
    ASSERT_EQ(opened.text(), "zfile text\r\n");
    EXPECT_TRUE(undo());
    EXPECT_FALSE(undo());
    EXPECT_EQ(opened.text(), "file text\r\n") << "undo stops at the opened text";

    ScintillaTextBox& fresh = newDocument();
    QTest::keyClicks(&fresh, "new");
    EXPECT_TRUE(undo());
    EXPECT_EQ(fresh.text(), "");
}

} // namespace
} // namespace zentrel
