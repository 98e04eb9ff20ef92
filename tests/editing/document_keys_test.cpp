// The document key handler with the in-memory control, a fake host and a fake recorder: the key
// table, the function keys, the order in which keys reach the recorder, auto correct and auto
// indent, margin selection; and a macro recorded and played back through it.
#include "base/key_string.h"
#include "base/virtual_keys.h"
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "documents/run_undo.h"
#include "documents/undo_recorder.h"
#include "editing/auto_correct.h"
#include "editing/document_keys.h"
#include "macros/macro_player.h"
#include "macros/macro_recorder.h"
#include "macros/macro_store.h"
#include "macros/playback_interfaces.h"
#include "macros/recorder_keys.h"
#include "settings/settings_store.h"
#include "support/test_env.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

constexpr int S = 1, C = 2, A = 4; // shift-state bits

// Writes every call into one log, so the order of host and recorder calls shows.
struct Log {
    QStringList lines;
};

struct FakeKeyHost : DocumentKeyHost {
    explicit FakeKeyHost(Log& log) : log(log) {}
    void runCommand(DocumentCommand c) override {
        log.lines << QStringLiteral("command %1").arg(int(c));
    }
    void tagKey(DocumentTagKey k) override { log.lines << QStringLiteral("tag %1").arg(int(k)); }
    void styleKey(int digit) override { log.lines << QStringLiteral("style %1").arg(digit); }
    void shiftDown() override { log.lines << "shift down"; }
    void shiftUp() override { log.lines << "shift up"; }
    void errorBeep() override { log.lines << "beep"; }
    Log& log;
};

// Notes each call with the text the document held at that moment.
struct FakeRecorder : KeyRecorder {
    FakeRecorder(Log& log, const RichTextBox& box) : log(log), box(box) {}
    void recordKeyDown(int shift, int key) override {
        log.lines << QStringLiteral("record down %1 %2").arg(shift).arg(key);
    }
    void recordTypedChar(char32_t c) override {
        log.lines << QStringLiteral("record char %1 at \"%2\"").arg(int(c)).arg(box.text());
    }
    Log& log;
    const RichTextBox& box;
};

KeyEventArgs keyOf(int code, int shift) {
    KeyEventArgs key;
    key.keyCode = code;
    key.shift = shift & S;
    key.ctrl = shift & C;
    key.alt = shift & A;
    return key;
}

QString command(DocumentCommand c) {
    return QStringLiteral("command %1").arg(int(c));
}
QString tag(DocumentTagKey k) {
    return QStringLiteral("tag %1").arg(int(k));
}
constexpr int letter(char c) {
    return vk::KeyA + (c - 'A');
}

// A document window: its control's events go through the key handler and the document events
// as the real window sends them, and a key stroke acts on the control as the real one does.
struct Window : RichTextBoxEvents {
    Window(DocumentSession& session, UndoRecorder& events, DocumentKeyHandler& keys)
        : events(events), keys(keys), session(session) {
        slot = session.documents.findFreeSlot();
        session.documents.record(slot).closed = false;
        session.activeDocument = slot;
        box.setEventHandler(this);
        events.history(slot).startEmptyHistory();
    }
    DocumentRecord& record() { return session.documents.record(slot); }
    void onChange(const TextChange& change) override {
        events.changed(slot, change, {box.selStart(), box.selLength()});
    }
    void stroke(const KeyStroke& s, bool sentByProgram) {
        KeyEventArgs down;
        down.keyCode = s.virtualKey;
        down.shift = s.shift;
        down.ctrl = s.ctrl;
        down.alt = s.alt;
        down.sentByProgram = sentByProgram;
        keys.keyDown(box, down);
        events.keyDown(down);
        if (!down.swallowed && !s.ctrl && !s.alt && s.character) {
            KeyEventArgs press = down;
            press.keyAscii = int(s.character);
            keys.keyPress(box, press);
            if (press.keyAscii == '\r')
                box.setSelText("\r\n");
            else if (press.keyAscii == '\t' || press.keyAscii >= 32) {
                const char32_t typed = char32_t(press.keyAscii);
                box.setSelText(QString::fromUcs4(&typed, 1));
            }
        }
        keys.keyUp(box, record(), down);
        events.keyUp();
    }
    void typeKeys(const QString& keyString, bool sentByProgram = false) {
        for (const KeyStroke& s : parseKeyString(keyString).strokes)
            stroke(s, sentByProgram);
    }
    UndoRecorder& events;
    DocumentKeyHandler& keys;
    DocumentSession& session;
    MemoryTextBox box;
    int slot = 0;
};

class DocumentKeysTest : public ::testing::Test {
protected:
    DocumentKeysTest() {
        functionKeys[1] = QStringLiteral("<B>^</B>"); // F5
        functionKeys[2] = QStringLiteral("#yyyy-MM-dd hh:mm#");
        functionKeys[0] = QStringLiteral("plain");
        functionKeys[8] = QStringLiteral("twelve");
        autoCorrect.switches.autoText = true;
        autoCorrect.pairs = {{"teh", "the"}};
    }
    // Presses one key in the document; true when the control was kept from it.
    bool press(int code, int shift) {
        KeyEventArgs key = keyOf(code, shift);
        keys.keyDown(box, key);
        return key.swallowed;
    }

    Log log;
    MemoryTextBox box;
    FakeKeyHost host{log};
    FakeRecorder recorder{log, box};
    AutoCorrect autoCorrect;
    FunctionKeyTexts functionKeys;
    DocumentKeyHandler keys{{host, &recorder, &autoCorrect, &functionKeys,
                             [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5)); }}};
};

} // namespace

TEST_F(DocumentKeysTest, TheKeyTable) {
    using D = DocumentCommand;
    using T = DocumentTagKey;
    struct Row {
        const char* name;
        int code;
        int shift;
        QString call; // what reached the host after the recorder; empty for nothing
        bool swallowed;
    };
    const Row rows[] = {
        {"Alt+Enter: properties", vk::Return, A, command(D::ShowProperties), true},
        {"Alt+Shift+Enter too", vk::Return, A | S, command(D::ShowProperties), true},
        {"Enter types", vk::Return, 0, {}, false},
        {"Ctrl+3: the style of digit 3", vk::Key0 + 3, C, "style 3", true},
        {"Alt+4: the closing tag", vk::Key0 + 4, A, tag(T::Closing), true},
        {"Alt+Shift+4 too", vk::Key0 + 4, A | S, tag(T::Closing), true},
        {"Ctrl+Alt+4 is not a tag key", vk::Key0 + 4, C | A, {}, false},
        {"Ctrl+A", letter('A'), C, command(D::SelectAll), true},
        {"Alt+B", letter('B'), A, tag(T::Bold), true},
        {"Ctrl+C", letter('C'), C, command(D::Copy), true},
        {"Alt+Shift+I", letter('I'), A | S, tag(T::Italic), true},
        {"Ctrl+Alt+O", letter('O'), C | A, command(D::OpenSelectedName), true},
        {"Shift+Alt+P", letter('P'), S | A, command(D::SelectParagraph), true},
        {"Ctrl+Alt+P", letter('P'), C | A, command(D::SelectParagraph), true},
        {"Alt+P alone is not", letter('P'), A, {}, false},
        {"Alt+Q", letter('Q'), A, command(D::ToggleWrap), true},
        {"Ctrl+V", letter('V'), C, command(D::Paste), true},
        {"Ctrl+X", letter('X'), C, command(D::Cut), true},
        {"Ctrl+Y", letter('Y'), C, command(D::Redo), true},
        {"Ctrl+Z", letter('Z'), C, command(D::Undo), true},
        {"Shift+Ctrl+Z", letter('Z'), C | S, command(D::Redo), true},
        {"Alt+keypad *", vk::Multiply, A, tag(T::Subscript), true},
        {"Alt+keypad +", vk::Add, A, tag(T::Superscript), true},
        {"Ctrl+=", vk::OemPlus, C, command(D::ComputeInsert), true},
        {"Shift+Ctrl+=", vk::OemPlus, C | S, command(D::ComputeReplace), true},
        {"Shift alone", vk::Shift, S, "shift down", false},
        {"F10 with anything", vk::F1 + 9, A | C, {}, true},
        {"Alt+Backspace", vk::Back, A, {}, true},
        {"a letter types", letter('B'), 0, {}, false},
        {"Ctrl+B is the menu's", letter('B'), C, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.lines.clear();
        EXPECT_EQ(press(r.code, r.shift), r.swallowed);
        QStringList expected{QStringLiteral("record down %1 %2").arg(r.shift).arg(r.code)};
        if (!r.call.isEmpty())
            expected << r.call;
        EXPECT_EQ(log.lines, expected);
    }
}

TEST_F(DocumentKeysTest, TabAndShiftCtrlIIndentTheLinesOfTheSelection) {
    setPicture(box, "a[b\r\nc]d");
    EXPECT_TRUE(press(vk::Tab, 0));
    EXPECT_EQ(pictureOf(box), QStringLiteral("[\tab\r\n\tcd]"));
    EXPECT_TRUE(press(vk::Tab, 0)); // the block stays selected: Tab again
    EXPECT_EQ(pictureOf(box), QStringLiteral("[\t\tab\r\n\t\tcd]"));
    EXPECT_TRUE(press(vk::Tab, S));
    EXPECT_EQ(pictureOf(box), QStringLiteral("[\tab\r\n\tcd]"));
    EXPECT_TRUE(press(letter('I'), S | C)); // decreases with or without lines
    EXPECT_EQ(pictureOf(box), QStringLiteral("[ab\r\ncd]"));

    setPicture(box, "a[b]c\r\nd");
    EXPECT_FALSE(press(vk::Tab, 0)); // within one line the control types the tab
    EXPECT_FALSE(press(vk::Tab, C));
    EXPECT_EQ(pictureOf(box), QStringLiteral("a[b]c\r\nd"));
}

TEST_F(DocumentKeysTest, FunctionKeysInsertTheirTexts) {
    setPicture(box, "say [word] now");
    EXPECT_TRUE(press(vk::F1 + 4, 0)); // F5: the selection at the hot spot, selected again
    EXPECT_EQ(pictureOf(box), QStringLiteral("say <B>[word]</B> now"));
    setPicture(box, "on |");
    EXPECT_TRUE(press(vk::F1 + 5, 0)); // F6: a date pattern
    EXPECT_EQ(pictureOf(box), QStringLiteral("on 2024-03-09 14:05|"));
    setPicture(box, "[x]");
    EXPECT_TRUE(press(vk::F1 + 3, 0));  // F4
    EXPECT_TRUE(press(vk::F1 + 11, 0)); // F12
    EXPECT_EQ(pictureOf(box), QStringLiteral("plaintwelve|"));

    log.lines.clear();
    setPicture(box, "[x]");
    EXPECT_TRUE(press(vk::F1 + 6, 0)); // F7 has no text: a beep, nothing else
    EXPECT_EQ(log.lines.last(), QStringLiteral("beep"));
    EXPECT_EQ(pictureOf(box), QStringLiteral("[x]"));
    EXPECT_FALSE(press(vk::F1 + 4, S)); // Shift+F5 does nothing
    EXPECT_EQ(pictureOf(box), QStringLiteral("[x]"));

    SettingsStore settings;
    settings.saveSetting("FKeys", "0", "  first ");
    settings.saveSetting("FKeys", "8", QStringLiteral("last") + QChar(0));
    const FunctionKeyTexts read = readFunctionKeyTexts(settings);
    EXPECT_EQ(read[0], QStringLiteral("first"));
    EXPECT_EQ(read[1], QString()); // F5 keeps its place when F4 ... are empty
    EXPECT_EQ(read[8], QStringLiteral("last"));
}

TEST_F(DocumentKeysTest, KeysReachTheRecorderFirstThenAutoCorrectThenAutoIndent) {
    DocumentRecord document;
    document.autoIndent = true;
    document.indentChar = 32;
    document.indentAmount = 2;
    setPicture(box, "teh|");
    KeyEventArgs space = keyOf(vk::Space, 0);
    space.keyAscii = ' ';
    keys.keyPress(box, space);
    // The recorder saw the character before auto correct changed the word.
    EXPECT_EQ(log.lines, QStringList{"record char 32 at \"teh\""});
    EXPECT_EQ(box.text(), QStringLiteral("the"));

    for (const char32_t c : {U'@', U'7'}) { // no word ends here
        setPicture(box, "teh|");
        KeyEventArgs key;
        key.keyAscii = int(c);
        keys.keyPress(box, key);
        EXPECT_EQ(box.text(), QStringLiteral("teh"));
    }

    // Keys the program sends itself are not recorded; auto correct still acts on them.
    log.lines.clear();
    setPicture(box, "teh|");
    KeyEventArgs sent = space;
    sent.sentByProgram = true;
    keys.keyDown(box, sent);
    keys.keyPress(box, sent);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(box.text(), QStringLiteral("the"));

    // Enter that typed its line break indents the new line when it goes up; an Enter that
    // typed none (Alt+Enter opened the properties) does not.
    setPicture(box, "a|");
    KeyEventArgs enter = keyOf(vk::Return, 0);
    keys.keyDown(box, enter);
    enter.keyAscii = 13;
    keys.keyPress(box, enter);
    box.setSelText("\r\n");
    keys.keyUp(box, document, enter);
    EXPECT_EQ(pictureOf(box), QStringLiteral("a\r\n  |"));
    KeyEventArgs altEnter = keyOf(vk::Return, A);
    keys.keyDown(box, altEnter);
    keys.keyUp(box, document, altEnter);
    EXPECT_EQ(pictureOf(box), QStringLiteral("a\r\n  |"));

    log.lines.clear();
    keys.keyUp(box, document, keyOf(vk::Shift, 0));
    EXPECT_EQ(log.lines, QStringList{"shift up"});
}

TEST_F(DocumentKeysTest, TheMarginSelectsOneLineAtATime) {
    setPicture(box, "one\r\ntwo\r\nthree|");
    keys.marginSelect(box, 2);
    EXPECT_EQ(pictureOf(box), QStringLiteral("one\r\ntwo\r\n[three]"));
    keys.marginSelect(box, 40); // below the last line: the last line
    EXPECT_EQ(box.selText(), QStringLiteral("three"));
    keys.marginDrag(box, 0);
    EXPECT_EQ(pictureOf(box), QStringLiteral("[one]\r\ntwo\r\nthree"));
    box.setSelStart(6);
    keys.marginDrag(box, 0); // still on the line: nothing new is selected
    EXPECT_EQ(pictureOf(box), QStringLiteral("one\r\nt|wo\r\nthree"));
    keys.marginDrag(box, 1);
    EXPECT_EQ(pictureOf(box), QStringLiteral("one\r\n[two]\r\nthree"));
    keys.marginSelect(box, 0);
    keys.marginDrag(box, 1); // a press starts the drag afresh
    EXPECT_EQ(box.selText(), QStringLiteral("two"));

    EXPECT_EQ(marginLineAt(3, 35, 16), 5);
    EXPECT_EQ(marginLineAt(3, -4, 16), 3);
    EXPECT_TRUE(isMarginPress(9));
    EXPECT_FALSE(isMarginPress(10));
    EXPECT_TRUE(isMarginDrag(11));
    EXPECT_FALSE(isMarginDrag(12));
}

// Recording Enter and "x" in a document with auto indent, then playing the macro into an empty
// one: the indent is typed once, by the played Enter, not recorded as keys of its own.
TEST(DocumentKeysMacro, AutoIndentIsNotRecordedAndActsOnceOnPlayback) {
    test::FakePrompts prompts;
    bool sound = false;
    bool stopRedraw = false;
    MacroRecorder recorder{{prompts, sound}};
    RecorderKeys recorderKeys(recorder, windows1250());
    Log log;
    FakeKeyHost host{log};
    DocumentKeyHandler keys{{host, &recorderKeys}};

    DocumentSession session;
    bool suppress = false;
    UndoRecorder events{session, suppress};
    Window recorded{session, events, keys};
    recorded.record().autoIndent = true;
    recorded.record().indentChar = 32;
    recorded.record().indentAmount = 2;

    recorder.toggleRecording();
    recorded.typeKeys(QStringLiteral("~x"));
    recorder.toggleRecording();
    EXPECT_EQ(recorded.box.text(), QStringLiteral("\r\n  x"));
    EXPECT_EQ(recorder.currentMacro().actions,
              (QList<MacroAction>{{action_kind::Key, 0, vk::Return},
                                  {action_kind::Key, 0, TypedCharacterBase + 'x'}}));

    Window played{session, events, keys};
    played.record().autoIndent = true;
    played.record().indentChar = 32;
    played.record().indentAmount = 2;
    struct Sender : KeySender {
        explicit Sender(Window& w) : w(w) {}
        bool sendKeys(const QString& keyString) override {
            const ParsedKeyString parsed = parseKeyString(keyString);
            for (const KeyStroke& s : parsed.strokes)
                w.stroke(s, true);
            return parsed.ok();
        }
        Window& w;
    } sender{played};
    struct Display : PlaybackDisplay {
        void setDocumentRedraw(bool) override {}
        bool caretPositionShown() const override { return false; }
        void showCaretPosition(bool) override {}
    } display;
    MacroStore store{{test::caseDir(), prompts, sound}};
    CommandPerformers performers;
    DocumentRunUndo runUndo{session, events, suppress,
                            [&](int slot) { return slot == played.slot ? &played.box : nullptr; }};
    MacroPlayer player{
        {recorder, store, performers, sender, display, runUndo, prompts, sound, stopRedraw}};
    ASSERT_TRUE(player.playMacro(recorder.currentMacro(), windows1250()));
    EXPECT_EQ(played.box.text(), QStringLiteral("\r\n  x"));
    EXPECT_TRUE(prompts.messages.empty());

    // The run is one undo step.
    const TextLoadingScope loading(session);
    EXPECT_TRUE(events.history(played.slot).undo(played.box));
    EXPECT_EQ(played.box.text(), QString());
}
