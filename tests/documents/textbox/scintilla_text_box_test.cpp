// The QScintilla text control: the shared contract (next to the twin) and its keys, mouse,
// clipboard and accessibility.
#include "base/key_codes.h"
#include "documents/textbox/memory_text_box.h"
#include "documents/textbox/text_box_contract.h"
#include "documents/ui/scintilla_text_box.h"
#include "documents/ui/scintilla_text_box_accessible.h"
#include "ui/sent_key_mark.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <random>

namespace zentrel::test {

using ContractTypes = ::testing::Types<MemoryTextBox, ScintillaTextBox>;
// Runs every contract test once on the in-memory twin and once on the real control. The twin is
// what the random session below trusts for its expected positions, so both have to keep the same
// rules.
INSTANTIATE_TYPED_TEST_SUITE_P(Both, TextBoxContract, ContractTypes);

// Key events as the document window sees them, with a way to swallow or change keys.
struct KeyLog : EventLog {
    // Key and mouse events share this one list, so a test can check their order as well as their
    // content.
    QStringList keys;
    // -1 matches no key, so the three filters are off until a test sets them.
    int swallowDownCode = -1;
    int swallowPressAscii = -1;
    int replacePressAscii = -1;
    int replacementAscii = 0;
    void onKeyDown(KeyEventArgs& args) override {
        keys
            << QStringLiteral("down %1%2").arg(args.keyCode).arg(args.sentByProgram ? " sent" : "");
        // Assigned on every key-down, so a key that does not match is explicitly let through.
        args.swallowed = args.keyCode == swallowDownCode;
    }
    void onKeyPress(KeyEventArgs& args) override {
        // Logged before any change, so the list shows the character the control offered and not
        // the one the handler put in its place.
        keys << QStringLiteral("press %1").arg(args.keyAscii);
        // The handler answers through keyAscii: 0 cancels the character, another value is typed
        // instead.
        if (args.keyAscii == swallowPressAscii)
            args.keyAscii = 0;
        else if (args.keyAscii == replacePressAscii)
            args.keyAscii = replacementAscii;
    }
    void onKeyUp(KeyEventArgs& args) override { keys << QStringLiteral("up %1").arg(args.keyCode); }
    void onMouseDown(const MouseEventArgs& args) override {
        keys << QStringLiteral("mousedown %1 %2").arg(args.button).arg(args.shift);
    }
    void onDblClick(const MouseEventArgs& args) override {
        keys << QStringLiteral("dblclick %1").arg(args.button);
    }
};

class ScintillaTextBoxTest : public ::testing::Test {
protected:
    // The control is shown at a fixed size and focused so that typed keys reach it and the mouse
    // positions used below lie inside a laid-out viewport.
    ScintillaTextBoxTest() {
        box.setEventHandler(&log);
        box.resize(400, 300);
        box.show();
        box.setFocus();
    }
    // Sets the text before the caret, since the caret needs the text to stand in. Events raised by
    // this setup are then thrown away: log.clear() belongs to the base and does not reach keys, so
    // that list is emptied separately. The swallow and replace settings are left as they are.
    void start(const QString& text, qsizetype caret) {
        box.setText(text);
        box.setSelStart(caret);
        log.clear();
        log.keys.clear();
    }
    ScintillaTextBox box;
    KeyLog log;
};

// Key-down and key-up carry the key's code, 66 for B, while key-press carries the character, 98
// for "b". The single change stands at the old caret position 1, and the caret ends behind the new
// letter at 2.
TEST_F(ScintillaTextBoxTest, TypedKeyRaisesDownPressUpAndOneChangeAfterIt) {
    start("ac", 1);
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(log.keys, QStringList({"down 66", "press 98", "up 66"}));
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].position, 1);
    EXPECT_EQ(log.changes[0].inserted, "b");
    EXPECT_EQ(box.selStart(), 2);
}

// The control removes "two" and inserts "x" as two steps, both at 4; the handler must be told of
// them as one change.
TEST_F(ScintillaTextBoxTest, TypingOverASelectionIsOneChange) {
    start("one two", 4);
    box.setSelLength(3);
    // Drops whatever setting the selection raised, so only the typing is counted.
    log.clear();
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.text(), "one x");
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].position, 4);
    EXPECT_EQ(log.changes[0].removed, "two");
    EXPECT_EQ(log.changes[0].inserted, "x");
}

// The handler gets a single key-press with 13, yet the text gains two characters, reported as one
// insertion. The key-up is left out of the comparison by mid(0, 2).
TEST_F(ScintillaTextBoxTest, EnterGivesCrLf) {
    start("ab", 1);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "a\r\nb");
    EXPECT_EQ(log.keys.mid(0, 2), QStringList({"down 13", "press 13"}));
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].inserted, "\r\n");
}

// B is stopped at key-down and never reaches key-press. C gets as far as key-press and is
// cancelled there, D is exchanged for "D", and E passes untouched, which leaves "De".
TEST_F(ScintillaTextBoxTest, HandlersSwallowOrChangeKeys) {
    start("", 0);
    log.swallowDownCode = vk::KeyA + 1; // B
    log.swallowPressAscii = 'c';
    log.replacePressAscii = 'd';
    log.replacementAscii = 'D';
    QTest::keyClick(&box, Qt::Key_B);
    QTest::keyClick(&box, Qt::Key_C);
    QTest::keyClick(&box, Qt::Key_D);
    QTest::keyClick(&box, Qt::Key_E);
    EXPECT_EQ(box.text(), "De");
    EXPECT_EQ(log.keys.mid(0, 2), QStringList({"down 66", "up 66"})) << "no key-press after a "
                                                                        "swallowed key-down";
    // Backspace arrives at key-press as character 8, so the same filter can stop it before it
    // deletes the "e".
    log.swallowPressAscii = 8;
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "De") << "Backspace swallowed in key-press deletes nothing";
}

// The mark travels in the event's native scan code, which keyClick leaves without it. It changes
// only what the handler is told: the marked A is typed just like the ordinary B.
TEST_F(ScintillaTextBoxTest, KeysTheProgramSendsAreMarked) {
    start("", 0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, ProgramSentKeyScanCode, 0, 0, "a");
    QApplication::sendEvent(&box, &press);
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(log.keys.first(), "down 65 sent");
    EXPECT_TRUE(log.keys.contains("down 66"));
    EXPECT_EQ(box.text(), "ab");
}

TEST_F(ScintillaTextBoxTest, ClipboardUndoAndSelectAllKeysAreLeftToTheProgram) {
    start("abc", 1);
    // Text on the clipboard makes an unwanted paste visible; with an empty one Ctrl+V would seem
    // harmless even if the control handled it. In the same way the unchanged selection shows that
    // Ctrl+A did nothing.
    QApplication::clipboard()->setText("zzz");
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y})
        QTest::keyClick(&box, key, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_TRUE(log.keys.contains("down 86")) << "the window still sees Ctrl+V";
}

// Every Ctrl, Ctrl+Shift and Alt key is the program's: none edits the text or moves the
// selection inside the control (its own key map would lowercase, cut or duplicate lines, ...).
TEST_F(ScintillaTextBoxTest, NoCommandKeyReachesTheControlsOwnKeyMap) {
    const QString text = "alpha beta\r\ngamma\r\n";
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) {
        keys.emplace_back(Qt::Key(k), ctrl);
        keys.emplace_back(Qt::Key(k), ctrl | shift);
    }
    for (const Qt::Key k : {Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_Slash,
                            Qt::Key_Backslash, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Equal})
        keys.emplace_back(k, ctrl);
    for (const Qt::Key k :
         {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        keys.emplace_back(k, Qt::AltModifier | shift);
    keys.emplace_back(Qt::Key_Backspace, Qt::AltModifier);
    // These three are the older keys for cut, paste and copy.
    keys.emplace_back(Qt::Key_Delete, shift);
    keys.emplace_back(Qt::Key_Insert, shift);
    keys.emplace_back(Qt::Key_Insert, ctrl);
    for (const auto& [key, modifiers] : keys) {
        start(text, 2);
        // A selection over a line end gives commands that work on whole lines, as well as those on
        // the selected text, something to change.
        box.setSelLength(12); // "pha beta\r\nga": over a line end
        QApplication::clipboard()->setText("zzz");
        QTest::keyClick(&box, key, modifiers);
        // The key's name goes into each message, since all keys share the same three checks.
        const QString name = QKeySequence(modifiers | key).toString();
        EXPECT_EQ(box.text(), text) << name.toStdString();
        EXPECT_EQ(box.selStart(), 2) << name.toStdString();
        EXPECT_EQ(box.selLength(), 12) << name.toStdString();
    }
}

// What the control keeps: caret moves and their selecting forms, Backspace, Delete, Enter,
// Tab as a character (over any selection) and Insert for overtype.
TEST_F(ScintillaTextBoxTest, EditingKeysAreTheControlsOwn) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        qsizetype selStart, selLength;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                ctrl = Qt::ControlModifier;
    // On "ab cd\r\nef" with "b c" selected (1, 3) unless said otherwise.
    const Row rows[] = {
        {"Right", Qt::Key_Right, none, "ab cd\r\nef", 4, 0},
        {"Shift+Right", Qt::Key_Right, shift, "ab cd\r\nef", 1, 4},
        {"Shift+Left", Qt::Key_Left, shift, "ab cd\r\nef", 1, 2},
        {"Ctrl+Right", Qt::Key_Right, ctrl, "ab cd\r\nef", 5, 0},
        {"Ctrl+Shift+Right", Qt::Key_Right, ctrl | shift, "ab cd\r\nef", 1, 4},
        {"Home", Qt::Key_Home, none, "ab cd\r\nef", 0, 0},
        {"Shift+End", Qt::Key_End, shift, "ab cd\r\nef", 1, 4},
        {"Ctrl+End", Qt::Key_End, ctrl, "ab cd\r\nef", 9, 0},
        {"Ctrl+Shift+Home", Qt::Key_Home, ctrl | shift, "ab cd\r\nef", 0, 1},
        {"Shift+Down", Qt::Key_Down, shift, "ab cd\r\nef", 1, 6},
        {"Backspace", Qt::Key_Backspace, none, "ad\r\nef", 1, 0},
        {"Delete", Qt::Key_Delete, none, "ad\r\nef", 1, 0},
        {"Enter", Qt::Key_Return, none, "a\r\nd\r\nef", 3, 0},
        {"Tab", Qt::Key_Tab, none, "a\td\r\nef", 2, 0},
    };
    for (const Row& row : rows) {
        start("ab cd\r\nef", 1);
        box.setSelLength(3);
        QTest::keyClick(&box, row.key, row.modifiers);
        EXPECT_EQ(box.text(), row.text) << row.name;
        EXPECT_EQ(box.selStart(), row.selStart) << row.name;
        EXPECT_EQ(box.selLength(), row.selLength) << row.name;
    }
    // Tab over lines types one tab too: indenting them is the program's command, not the
    // control's.
    start("ab\r\ncd", 1);
    // Selects "b\r\nc", so the single tab replaces the line end too and the two lines become one.
    box.setSelLength(4);
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_EQ(box.text(), "a\td");
    // Insert switches to overtype.
    start("abc", 1);
    // In overtype X takes the place of "b" instead of pushing it to the right.
    QTest::keyClick(&box, Qt::Key_Insert);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.text(), "axc");
    QTest::keyClick(&box, Qt::Key_Insert);
}

// paste() is called directly because Ctrl+V is left to the program. The LF on the clipboard
// becomes CR LF on the way in, and the reported insertion has to match what the text now holds.
TEST_F(ScintillaTextBoxTest, PasteGivesCrLfAndOneChange) {
    start("ab", 1);
    QApplication::clipboard()->setText("x\ny");
    box.paste();
    EXPECT_EQ(box.text(), "ax\r\nyb");
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].inserted, "x\r\ny");
}

TEST_F(ScintillaTextBoxTest, MouseEventsCarryButtonAndShift) {
    start("some text\r\nmore", 0);
    // The events go to the viewport, since that is the child widget of a scroll area that receives
    // the mouse. The logged "1 1" is the left button with Shift held.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 5));
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
    EXPECT_EQ(log.keys.first(), "mousedown 1 1");
    EXPECT_TRUE(log.keys.contains("dblclick 1"));
}

TEST_F(ScintillaTextBoxTest, ScrollingCountsDocumentLines) {
    QString text;
    // 200 lines are far more than the 300 pixel high control can show, so neither scroll is cut
    // short by the end of the text.
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line %1\r\n").arg(line);
    start(text, 0);
    box.lineScroll(40);
    EXPECT_EQ(box.firstVisibleLine(), 40);
    box.lineScroll(-15);
    EXPECT_EQ(box.firstVisibleLine(), 25);
}

TEST_F(ScintillaTextBoxTest, ViewSettingsReachTheControl) {
    // A real margin turns word wrapping on; only the special no-wrap value turns it off again.
    box.setRightMargin(5000);
    EXPECT_EQ(box.wrapMode(), QsciScintilla::WrapWord);
    box.setRightMargin(NoWrapRightMargin);
    EXPECT_EQ(box.wrapMode(), QsciScintilla::WrapNone);

    box.setFont(TextFont{"DejaVu Sans Mono", 14, true, false});
    EXPECT_EQ(box.font().size, 14);
    // Asks Scintilla itself, so the font is known to have reached its styles and not just the
    // stored value. The suffix in 0UL picks the integer overload; a plain 0 could also be taken
    // for a null pointer.
    EXPECT_EQ(box.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0UL), 14);
    EXPECT_EQ(box.SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, 0UL), 1);

    // Measured after the font is set, because the width of a space depends on it. The setter takes
    // pixels while Scintilla keeps tab widths in characters, so four spaces' worth of pixels must
    // come back as 4.
    const long space =
        box.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                          static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT), " ");
    box.setTabStopPixels(int(4 * space));
    EXPECT_EQ(box.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH), 4);
}

// Offsets count UTF-16 units: "ab", CR, LF, two for the emoji and "cd" make 8. Offset 5 lies
// inside the surrogate pair and must still find the whole line, 4 to 8. The line before it comes
// with its CR LF, and the word at 7 is "cd" without the emoji.
TEST_F(ScintillaTextBoxTest, AccessibleObjectIsOurs) {
    start("ab\r\n" + emoji() + "cd", 4);
    // Qt keeps this interface in its own cache, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_NE(dynamic_cast<ScintillaTextBoxAccessible*>(accessible), nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 8);
    EXPECT_EQ(text->cursorPosition(), 4);
    EXPECT_EQ(text->text(4, 7), emoji() + "c");
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), emoji() + "cd");
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(text->textAtOffset(7, QAccessible::WordBoundary, &start, &end), "cd");
    EXPECT_EQ(text->textBeforeOffset(5, QAccessible::LineBoundary, &start, &end), "ab\r\n");
}

} // namespace zentrel::test

namespace zentrel::test {

// A seeded session of edits of every size on a text of many kilobytes (so that its positions
// pass through many UTF-16 checkpoints), loaded and then edited through selections, ranges and
// byte replacements, with every position lookup compared with the in-memory twin's after each
// edit.
TEST(ScintillaTextBoxPositions, RandomEditSessionMapsLikeTheTwin) {
    // The pieces take one, two, three and four bytes in UTF-8, and the four-byte one takes two
    // UTF-16 units, so byte and unit positions drift apart. The lone CR and LF can meet at the
    // border of an edit and become one line break, and an edit can split a CR LF into two.
    const QString pieces[] = {"a",
                              "bc ",
                              QString::fromUtf8("\xC4\x8D"),
                              QString::fromUtf8("\xE2\x82\xAC"),
                              QString::fromUtf8("\xF0\x9F\x98\x80"),
                              "\r\n",
                              "\r",
                              "\n",
                              "xyz"};
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing step
    // comes back on the next run. Adding or removing a draw changes every step after it.
    std::mt19937 random(1220u);
    auto randomText = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        return text;
    };
    ScintillaTextBox real;
    MemoryTextBox twin;
    const QString start = randomText(12000);
    real.setUtf8(start.toUtf8());
    twin.setUtf8(start.toUtf8());
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const qsizetype length = twin.length();
        // The + 1 lets the end of the text be chosen and keeps the divisor above zero when the
        // text is empty.
        const qsizetype at = qsizetype(random() % quint32(length + 1));
        // About one edit in nine is large and the others are tiny. The span may reach past the
        // end, and at may fall inside a pair or a CR LF; both controls must settle such ranges in
        // the same way.
        const qsizetype span =
            random() % 9 == 0 ? qsizetype(random() % 3000) : qsizetype(random() % 4);
        const QString text =
            randomText(random() % 9 == 0 ? int(random() % 2000) : int(random() % 3));
        switch (random() % 3) {
        case 0:
            real.replaceRange(at, span, text);
            twin.replaceRange(at, span, text);
            break;
        case 1:
            // The casts give the two controls one common type, which the braced list needs.
            for (RichTextBox* box :
                 {static_cast<RichTextBox*>(&real), static_cast<RichTextBox*>(&twin)}) {
                box->setSelStart(at);
                box->setSelLength(span);
                box->setSelText(text);
            }
            break;
        default: {
            // By bytes, as Replace All edits: the same UTF-8 stretch in both.
            const qsizetype from = twin.byteOfUnit(at);
            // Here the end is limited to the text beforehand. Both byte offsets come from the
            // twin, which holds the same text as the real control before each step.
            const qsizetype to = twin.byteOfUnit(std::min(at + span, length));
            real.replaceUtf8(from, to, text.toUtf8());
            twin.replaceUtf8(from, to, text.toUtf8());
        }
        }
        // ASSERT ends the session at the first difference; once the two texts part, later steps
        // would only report the consequences.
        ASSERT_EQ(real.length(), twin.length());
        ASSERT_EQ(real.selStart(), twin.selStart());
        ASSERT_EQ(real.lineCount(), twin.lineCount());
        for (int probe = 0; probe < 20; ++probe) {
            // Fresh positions after each edit, the end included, reach lookups both before and
            // behind the place that changed.
            const qsizetype position = qsizetype(random() % quint32(twin.length() + 1));
            ASSERT_EQ(real.lineFromChar(position), twin.lineFromChar(position)) << position;
            ASSERT_EQ(real.byteOfUnit(position), twin.byteOfUnit(position)) << position;
            ASSERT_EQ(real.unitOfByte(twin.byteOfUnit(position)),
                      twin.unitOfByte(twin.byteOfUnit(position)));
            // The range may begin inside a pair or run past the end, and the cut has to be the
            // same in both.
            ASSERT_EQ(real.textRange(position, 7), twin.textRange(position, 7)) << position;
            // Relies on an empty text still counting as one line, since a count of 0 would be a
            // division by zero.
            const int line = int(random() % quint32(twin.lineCount()));
            ASSERT_EQ(real.lineIndex(line), twin.lineIndex(line)) << line;
            ASSERT_EQ(real.lineLength(position), twin.lineLength(position)) << position;
        }
    }
    // The steps compare lengths, lines and short ranges; the whole content is compared once, here.
    EXPECT_EQ(real.text(), twin.text());
}

} // namespace zentrel::test
