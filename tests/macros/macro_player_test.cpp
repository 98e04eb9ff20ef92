// Macro playback against the in-memory control: keys typed by a fake key sender, command
// records performed, one undo step per run, the error prompt and the range checks.
#include "base/key_string.h"
#include "commands/command_record_check.h"
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "documents/run_undo.h"
#include "documents/undo_recorder.h"
#include "macros/macro_player.h"
#include "macros/macro_recorder.h"
#include "macros/macro_store.h"
#include "macros/playback_interfaces.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zentrel {
namespace {

// A typed character is stored as 400 plus its code, so 'a' becomes 497 and cannot be mistaken for
// a plain key code such as 13.
MacroAction typed(char c) {
    return {action_kind::Key, 0, qint16(400 + c)};
}
// Enter is a plain key code, without the 400 that marks a character.
MacroAction enter() {
    return {action_kind::Key, 0, 13};
}
// Slots count from 1, so command(1) plays records[0] of its macro.
MacroAction command(int slot) {
    return {action_kind::Command, qint16(slot), 0};
}
Macro macroOf(QList<MacroAction> actions) {
    Macro m;
    m.actions = std::move(actions);
    return m;
}

// One document window: its control's changes go to the document events as a window's do.
struct Window : RichTextBoxEvents {
    // The window claims a free slot, marks it open and makes it the active document, as playback
    // finds its target through the session. The history is emptied last, so that canUndo() and
    // undo() start from nothing.
    Window(DocumentSession& session, UndoRecorder& events) : events(events) {
        slot = session.documents.findFreeSlot();
        session.documents.record(slot).closed = false;
        session.activeDocument = slot;
        box.setEventHandler(this);
        events.history(slot).startEmptyHistory();
    }
    // The selection is read from the box at the moment of the change, so the recorder gets the
    // caret that belongs to this edit.
    void onChange(const TextChange& change) override {
        events.changed(slot, change, {box.selStart(), box.selLength()});
    }
    // A key stroke as the control handles it: typing keys insert their character.
    void type(const KeyStroke& stroke) {
        KeyEventArgs key;
        key.keyCode = stroke.virtualKey;
        key.shift = stroke.shift;
        key.ctrl = stroke.ctrl;
        key.alt = stroke.alt;
        // The text must change between keyDown and keyUp: the recorder sees the key first, then
        // the change reported through onChange, then the release.
        events.keyDown(key);
        // Strokes with Ctrl or Alt insert nothing. Enter arrives as a carriage return and inserts
        // two characters, which is why texts here end in \r\n; other characters below 32 are
        // dropped.
        if (!stroke.ctrl && !stroke.alt) {
            if (stroke.character == U'\r')
                box.setSelText("\r\n");
            else if (stroke.character >= 32)
                box.setSelText(QString::fromUcs4(&stroke.character, 1));
        }
        events.keyUp();
    }
    // This types as a user would, past the key sender, so nothing appears in FakeKeySender::sent.
    void typeText(const QString& keys) {
        for (const KeyStroke& s : parseKeyString(keys).strokes)
            type(s);
    }
    UndoRecorder& events;
    MemoryTextBox box;
    int slot = 0;
};

struct FakeKeySender : KeySender {
    explicit FakeKeySender(Window& window) : window(window) {}
    bool sendKeys(const QString& keys) override {
        // The keys are logged before the refusal is checked, so sent also lists strings that typed
        // nothing. A refusal needs the exact string and returns false, which the player handles as
        // a failed action.
        sent << keys;
        if (refused.contains(keys))
            return false;
        const ParsedKeyString parsed = parseKeyString(keys);
        for (const KeyStroke& s : parsed.strokes)
            window.type(s);
        return parsed.ok();
    }
    Window& window;
    QStringList sent;
    QStringList refused;
};

// Redraw and pointer calls are logged in order, while the caret display is kept only as a state,
// so a change to it leaves no trace in log.
struct FakeDisplay : PlaybackDisplay {
    void setDocumentRedraw(bool on) override { log << (on ? "redraw on" : "redraw off"); }
    bool caretPositionShown() const override { return caretShown; }
    void showCaretPosition(bool on) override { caretShown = on; }
    void restorePointer() override { log << "pointer"; }
    QStringList log;
    bool caretShown = true;
};

class MacroPlayerTest : public ::testing::Test {
protected:
    MacroPlayerTest() {
        performers.add(command_kind::InsertTime, [this](const CommandRecord&) {
            // The count goes up before the failure test, so failOnInsert = 2 makes the second call
            // throw without inserting. At the default of 0 no call fails, since the count is at
            // least 1 by then.
            ++timeInserts;
            if (failOnInsert == timeInserts)
                throw std::runtime_error("the clock failed");
            window.box.setSelText("12:00");
        });
    }
    // The result is false once no step is left, which the tests use to prove that a run did not
    // leave extra steps behind.
    bool undo() {
        const TextLoadingScope loading(session);
        return events.history(window.slot).undo(window.box);
    }
    bool redo() {
        const TextLoadingScope loading(session);
        return events.history(window.slot).redo(window.box);
    }
    QString text() const { return window.box.text(); }
    // The current macro: an Insert Time command followed by the given keys.
    void recordTimeThenType(const QString& keys) {
        // Switching recording on and off again leaves the actions as the recorder's current macro,
        // which runMultiple() plays when it is given no name.
        recorder.toggleRecording();
        CommandRecord time;
        time.kind = command_kind::InsertTime;
        recorder.recordCommand(time, windows1250());
        for (const QChar c : keys) {
            // A character is recorded as a pair, first the key with its upper-case code and then
            // the character it produced, in the order a control reports them.
            recorder.recordKeyDown(0, c.toUpper().unicode());
            recorder.recordTypedChar(c.unicode(), windows1250());
        }
        recorder.toggleRecording();
    }

    // Members are built in the order declared, and many hold references to earlier ones. The
    // window uses events in its constructor and the player refers to nearly everything above it,
    // so moving a member up can hand out an object that does not exist yet.
    DocumentSession session;
    bool suppressChangeTracking = false;
    UndoRecorder events{session, suppressChangeTracking};
    Window window{session, events};
    test::FakePrompts prompts;
    bool sound = true;
    bool stopRedraw = false;
    MacroRecorder recorder{{prompts, sound}};
    MacroStore store{{test::caseDir(), prompts, sound}};
    CommandPerformers performers;
    FakeKeySender keys{window};
    FakeDisplay display;
    // Only the window's own slot has a box; for another slot the run undo gets a null pointer.
    DocumentRunUndo runUndo{session, events, suppressChangeTracking, [this](int slot) {
                                return slot == window.slot ? &window.box : nullptr;
                            }};
    MacroPlayer player{
        {recorder, store, performers, keys, display, runUndo, prompts, sound, stopRedraw}};
    int timeInserts = 0;
    int failOnInsert = 0;
};

TEST_F(MacroPlayerTest, ARunIsOneUndoStepThatRedoBringsBack) {
    // The q is a step made before the run, so undoing the run must stop at "q" and not empty the
    // document.
    window.typeText("q");
    ASSERT_TRUE(
        player.playMacro(macroOf({typed('a'), typed('b'), typed('c'), enter()}), windows1250()));
    // Each action is sent by a call of its own, and Enter goes out in key string notation.
    EXPECT_EQ(keys.sent, (QStringList{"a", "b", "c", "{ENTER}"}));
    EXPECT_EQ(text(), "qabc\r\n");
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "q") << "the text before the run";
    ASSERT_TRUE(redo());
    EXPECT_EQ(text(), "qabc\r\n") << "the macro's result";
    window.typeText("x");
    EXPECT_EQ(text(), "qabc\r\nx");
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "qabc\r\n") << "typing after the run is a step of its own";
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "q");
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "");
    // Three steps were made in total, the q, the run and the x, so a fourth undo finds nothing.
    EXPECT_FALSE(undo());
}

TEST_F(MacroPlayerTest, RunMultipleIsOneUndoStepForAllRepetitions) {
    recordTimeThenType("");
    ASSERT_TRUE(player.runMultiple(std::nullopt, 3, windows1250()));
    EXPECT_EQ(text(), "12:0012:0012:00");
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "");
    // Three insertions were made, yet the second undo already fails, which proves they share one
    // step.
    EXPECT_FALSE(undo());
    ASSERT_TRUE(redo());
    EXPECT_EQ(text(), "12:0012:0012:00");
}

TEST_F(MacroPlayerTest, NoAtTheErrorPromptEndsEveryRepetition) {
    recordTimeThenType("a");
    // Repetition 1 inserts "12:00" and a. Repetition 2 throws before it inserts, and the answer No
    // skips its a as well as repetitions 3 to 5, so the count of insertions stays at 2.
    failOnInsert = 2;
    prompts.answer = answer::No;
    // The result is true although the run was cut short: false is kept for a run that could not
    // start, such as a count of 0.
    ASSERT_TRUE(player.runMultiple(std::nullopt, 5, windows1250()));
    EXPECT_EQ(timeInserts, 2);
    EXPECT_EQ(text(), "12:00a") << "nothing after the failed step of repetition 2";
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "An error occured while running macro.\r\nDo You want to "
                                        "continue running macro?");
    EXPECT_EQ(prompts.messages[0].style, 20);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_FALSE(player.playing());
    // The recorder and the run undo share this flag, so an aborted run has to leave it cleared;
    // otherwise later typing would be affected too.
    EXPECT_FALSE(suppressChangeTracking);
    // What the run did before the failure still forms one step, so a single undo removes it.
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "");
}

TEST_F(MacroPlayerTest, YesAtTheErrorPromptGoesOnWithTheNextAction) {
    stopRedraw = true;
    keys.refused << "b";
    prompts.answer = answer::Yes;
    EXPECT_TRUE(player.playMacro(macroOf({typed('a'), typed('b'), typed('c')}), windows1250()));
    EXPECT_EQ(text(), "ac");
    EXPECT_EQ(prompts.messages.size(), 1u);
    // Drawing goes off for the run, comes back on with the pointer before the prompt is shown,
    // goes off again after Yes, and comes on at the end. Without the middle pair the user would
    // answer over a frozen document.
    EXPECT_EQ(display.log,
              (QStringList{"redraw off", "redraw on", "pointer", "redraw off", "redraw on"}));
}

TEST_F(MacroPlayerTest, TheDisplayDuringARun) {
    // Both flags start at the opposite of what is expected, so the test also fails if the
    // performer is never called.
    bool seenPlaying = false;
    bool seenCaret = true;
    performers.add(command_kind::InsertShortDate, [&](const CommandRecord&) {
        seenPlaying = player.playing();
        seenCaret = display.caretShown;
        player.runCurrentMacro(windows1250()); // a played shortcut cannot start a second run
    });
    Macro m = macroOf({command(1)});
    m.records[0].kind = command_kind::InsertShortDate;
    // This gives the recorder a current macro with a key in it. The nested runCurrentMacro() above
    // then has something to play, and the empty list of sent keys at the end proves that it was
    // turned away.
    recorder.toggleRecording();
    recorder.recordKeyDown(0, 'A');
    recorder.toggleRecording();
    player.playMacro(m, windows1250());
    EXPECT_TRUE(seenPlaying);
    EXPECT_FALSE(seenCaret);
    EXPECT_TRUE(display.caretShown) << "restored";
    EXPECT_FALSE(player.playing());
    // Without MacroStopRedraw the document still gets drawing back on (and its refresh).
    EXPECT_EQ(display.log, QStringList{"redraw on"});
    EXPECT_TRUE(keys.sent.isEmpty());
}

TEST_F(MacroPlayerTest, RecordingGoesOnButRecordsNothingOfAPlayedMacro) {
    recorder.toggleRecording();
    recorder.recordKeyDown(0, 'Z');
    player.playMacro(macroOf({typed('a')}), windows1250());
    // The document handler hands the played key to the recorder, as for any key.
    recorder.recordKeyDown(0, 'A');
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.actionCount(), 2);
}

TEST_F(MacroPlayerTest, RangeChecksRefuseBadValuesWithTheErrorPrompt) {
    auto record = [](int kind, std::initializer_list<CommandValue> values) {
        CommandRecord r;
        r.kind = qint16(kind);
        // Values fill P1 onwards. An empty {} in the list still uses up its number, so the Find
        // cases leave P2 unset and put their options from P3.
        int n = 1;
        for (const CommandValue& v : values)
            r.set(n++, v);
        return r;
    };
    const QString tooLong(MaxRecordText + 1, 'x');
    struct Case {
        CommandRecord record;
        bool good;
    };
    // Bad records mostly differ from a good one in a single value, so each shows one limit. Type
    // counts as well as range: Rewrap takes 70 but refuses the string "70". Limits also depend on
    // the kind, as a 2 in P7 is refused for Find and accepted for ReplaceAll.
    const Case cases[] = {
        {record(command_kind::Rewrap, {qint16(70), qint16(1)}), true},
        {record(command_kind::Rewrap, {qint16(0), qint16(1)}), false},
        {record(command_kind::Rewrap, {qint16(-5), qint16(1)}), false},
        {record(command_kind::Rewrap, {QString("70"), qint16(1)}), false},
        {record(command_kind::Convert, {qint16(1), qint16(15)}), true},
        {record(command_kind::Convert, {qint16(1024), qint16(1025)}), true},
        {record(command_kind::Convert, {qint16(0), qint16(3)}), true},
        {record(command_kind::Convert, {qint16(3), qint16(99)}), false},
        {record(command_kind::Convert, {qint16(15), qint16(1)}), false},
        {record(command_kind::Convert, {qint16(64), qint16(256)}), false},
        {record(command_kind::Indent, {qint16(0), qint16(-1), qint16(9), qint16(4)}), true},
        {record(command_kind::Indent, {qint16(0), qint16(-1), qint16(65), qint16(4)}), false},
        {record(command_kind::Indent, {qint16(0), qint16(-1), qint16(32), qint16(100)}), false},
        {record(command_kind::Sort, {qint16(0), qint16(0), QString(), qint16(2), qint16('#'),
                                     qint16(0), qint16(0), qint16(0)}),
         true},
        {record(command_kind::Sort, {qint16(0), qint16(0), QString(), qint16(2), qint16('x'),
                                     qint16(0), qint16(0), qint16(0)}),
         false},
        {record(command_kind::Sort, {qint16(2), qint16(0), QString(), qint16(0), qint16(0),
                                     qint16(0), qint16(0), qint16(0)}),
         false},
        {record(command_kind::Find,
                {QString("x"), {}, qint16(0), qint16(1), qint16(0), qint16(1), qint16(0)}),
         true},
        {record(command_kind::Find,
                {tooLong, {}, qint16(0), qint16(1), qint16(0), qint16(1), qint16(0)}),
         false},
        {record(command_kind::Find,
                {QString(), {}, qint16(0), qint16(1), qint16(0), qint16(1), qint16(0)}),
         false},
        {record(command_kind::Find,
                {QString("x"), {}, qint16(0), qint16(1), qint16(0), qint16(1), qint16(2)}),
         false},
        {record(command_kind::ReplaceAll, {QString("x"), QString("y"), qint16(0), qint16(1),
                                           qint16(0), qint16(0), qint16(2)}),
         true},
        {record(command_kind::ReplaceAll,
                {QString("x"), qint16(3), qint16(0), qint16(1), qint16(0), qint16(0), qint16(0)}),
         false},
        {record(command_kind::InsertFile, {QString("/tmp/a.txt")}), true},
        {record(command_kind::InsertFile, {QString(MaxRecordPath + 1, 'p')}), false},
        {record(command_kind::Format, {QString("<B>"), QString("</B>"), QString(33, 's')}), false},
        {record(command_kind::StripTags, {}), true},
        {record(99, {qint16(0)}), true}, // a kind nobody performs does nothing
    };
    // One counter serves all the kinds registered below, so it tells whether a record reached a
    // performer, not which one.
    int performed = 0;
    for (const int kind : {2, 3, 4, 5, 7, 8, 10, 11, 9, 99})
        performers.add(kind, [&](const CommandRecord&) { ++performed; });
    // Yes is needed for the bad actions further down: with No, the run would end before it typed
    // the k that follows each of them.
    prompts.answer = answer::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.kind);
        // Each record is checked twice, directly here and then through the player, so the checker
        // and its use in playback cannot drift apart unnoticed.
        EXPECT_EQ(commandRecordFault(c.record).isEmpty(), c.good)
            << commandRecordFault(c.record).toStdString();
        Macro m = macroOf({command(1)});
        m.records[0] = c.record;
        // The counter and the messages are cleared for each case, as the fixture and its player
        // live through the whole table.
        performed = 0;
        prompts.messages.clear();
        player.playMacro(m, windows1250());
        EXPECT_EQ(performed, c.good ? 1 : 0);
        EXPECT_EQ(prompts.messages.size(), c.good ? 0u : 1u);
    }
    // Bad actions from a file: a slot past twenty, a shift state, a kind, a key code.
    for (const MacroAction bad :
         {MacroAction{2, 21, 0}, MacroAction{2, 0, 0}, MacroAction{1, 9, 65}, MacroAction{5, 0, 0},
          MacroAction{1, 0, 700}, MacroAction{1, 0, -3}}) {
        prompts.messages.clear();
        player.playMacro(macroOf({bad, typed('k')}), windows1250());
        EXPECT_EQ(prompts.messages.size(), 1u) << bad.kind << " " << bad.second << " " << bad.third;
    }
    // The table cases send no keys, so the list holds one k for each of the six bad actions. It
    // also shows that none of those actions reached the key sender.
    EXPECT_EQ(keys.sent, QStringList(6, "k")) << "each run went on after Yes";
}

TEST_F(MacroPlayerTest, SavedMacrosPlayByNameAndAMissingOnePlaysNothing) {
    // This macro is saved first so that the lookup below has to go by name; taking the first one
    // stored would type an o.
    ASSERT_TRUE(store.saveCurrentMacro("other", "", macroOf({typed('o')}), windows1250()));
    ASSERT_TRUE(
        store.saveCurrentMacro(" typer", "", macroOf({typed('x'), typed('y')}), windows1250()));
    // The name was saved as " typer": neither its leading space nor its case may keep it from
    // being found.
    player.runSavedMacro("TYPER", windows1250());
    EXPECT_EQ(text(), "xy");
    player.runSavedMacro("gone", windows1250());
    EXPECT_EQ(text(), "xy");
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_TRUE(player.runMultiple(QString("other"), 2, windows1250()));
    EXPECT_EQ(text(), "xyoo");
    // The two repetitions go in one undo, while the earlier run of the other macro is a step of
    // its own and stays.
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), "xy");
}

TEST_F(MacroPlayerTest, RunMultipleRefusesABadCountAndAnUnreadableFile) {
    recordTimeThenType("");
    // A count of 0 is refused with a beep and without a message, so the single message expected
    // below belongs to the unreadable file.
    EXPECT_FALSE(player.runMultiple(std::nullopt, 0, windows1250()));
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(timeInserts, 0);
    // The length is passed because the data contains a zero byte, where a plain C string would
    // end. The two-byte count announces a block, but five bytes follow and a block without actions
    // already takes 558.
    test::writeCaseFile("MACRO.DOT", QByteArray("\x01\x00short", 7));
    EXPECT_FALSE(player.runMultiple(QString("any"), 2, windows1250()));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Error opening " + test::caseDir() +
                  "/MACRO.DOT\r\nThe file ends in the middle of a macro.");
    // Neither refusal may open an undo step, or the user would find an undo that changes nothing.
    EXPECT_FALSE(events.history(window.slot).canUndo());
}

TEST_F(MacroPlayerTest, RunCurrentMacroWhilePausedTypesTheCharactersTyped) {
    recorder.toggleRecording();
    recorder.recordKeyDown(0, 'A');
    recorder.recordTypedChar(U'a', windows1250());
    // Shift state 1 goes with the capital B. Each key is followed by its character, and the result
    // "aB" shows that such a pair plays as one character, not as two.
    recorder.recordKeyDown(1, 'B');
    recorder.recordTypedChar(U'B', windows1250());
    player.runCurrentMacro(windows1250());
    EXPECT_EQ(text(), "") << "not while recording";
    // Pausing is enough to allow a run; the recording does not have to be ended first.
    recorder.togglePause();
    player.runCurrentMacro(windows1250());
    EXPECT_EQ(text(), "aB");
}

} // namespace
} // namespace zentrel
