// The macro recorder: which keys and characters become actions, the typed-character rewrite,
// the limits and their messages, the states and the key strings of recorded actions.
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "macros/macro_key_string.h"
#include "macros/macro_recorder.h"
#include "base/virtual_keys.h"

#include <gtest/gtest.h>

namespace zentrel {

// Drives a MacroRecorder with simulated key-downs, typed characters and commands, then compares
// the recorded actions, messages and states with the expected ones. A typed character is noted
// against the key-down before it, and stopping rewrites such keys to 400 plus the character's code
// page byte. Recording has to be toggled on first, since an idle, paused or muted recorder stores
// nothing. The fake prompts collect the messages, so limits and refusals can be checked together
// with the state they leave. PrintTo lets a failed comparison show an action as its three fields.
void PrintTo(const MacroAction& a, std::ostream* os) {
    *os << "(" << a.kind << ", " << a.second << ", " << a.third << ")";
}

namespace {

using Actions = QList<MacroAction>;

// The third number is either a virtual-key code or 400 plus a character's byte in the code page:
// 65 is the A key, 497 (400 + 97) the typed a. The casts are needed because braces refuse to
// narrow an int.
MacroAction keyAction(int shift, int code) {
    return {action_kind::Key, qint16(shift), qint16(code)};
}

class MacroRecorderTest : public ::testing::Test {
protected:
    // A key as the document handler reports it: its key-down, then the character it typed.
    void key(int shift, int virtualKey, char32_t typed = 0) {
        // The order matters, as the character is matched to the key-down just before it. The shift
        // value adds up 1 for Shift, 2 for Ctrl and 4 for Alt, so 3 is Ctrl+Shift and 6 is AltGr.
        // Leaving typed at 0 stands for a key that types nothing.
        recorder.recordKeyDown(shift, virtualKey);
        if (typed)
            recorder.recordTypedChar(typed, windows1250());
    }
    QStringList keyStrings() const {
        QStringList out;
        // Reads the macro as stored at this moment, so typed characters appear here once the stop
        // has rewritten them.
        for (const MacroAction& a : recorder.currentMacro().actions)
            out << keyStringOf(a, windows1250());
        return out;
    }
    // The text goes into value 1. Tests vary it to tell records apart, or to pass a character the
    // code page has no byte for.
    CommandRecord findRecord(const QString& what) {
        CommandRecord r;
        r.kind = command_kind::Find;
        r.set(1, what);
        return r;
    }

    // Members are initialised in this order, so prompts and sound exist before the recorder is
    // built on them. One test clears sound afterwards and expects no beep, so the recorder has to
    // see the flag's current value.
    test::FakePrompts prompts;
    bool sound = true;
    MacroRecorder recorder{{prompts, sound}};
};

// Shift drops out when a key turns into its character: Shift+B is stored as (1, 66) and becomes
// (0, 466), as 400 + 66 already names the capital. The two lone Shift presses leave no action, so
// ten keys give eight actions.
TEST_F(MacroRecorderTest, TypedKeysBecomeTheirCharactersAtTheStop) {
    recorder.toggleRecording();
    key(0, 'A', U'a');
    key(1, vk::Shift);
    key(1, 'B', U'B');
    key(0, vk::OemOpenBracket, U'[');
    key(1, vk::Shift);
    key(1, vk::OemPlus, U'+');
    key(2, 'A');       // Ctrl+A: a key, no typing mark
    key(3, 'A');       // Ctrl+Shift+A
    key(1, '2', U'@'); // Shift+2: digits have no typing mark
    key(0, vk::Return, U'\r');
    EXPECT_EQ(recorder.currentMacro().actions.first(), keyAction(0, 'A')) << "not yet rewritten";
    recorder.toggleRecording();
    EXPECT_EQ(recorder.currentMacro().actions,
              (Actions{keyAction(0, 497), keyAction(0, 466), keyAction(0, 491), keyAction(0, 443),
                       keyAction(2, 65), keyAction(3, 65), keyAction(1, 50), keyAction(0, 13)}));
    EXPECT_EQ(keyStrings(), (QStringList{"a", "B", "{[}", "{+}", "^a", "^+A", "+2", "{ENTER}"}));
}

TEST_F(MacroRecorderTest, ACharacterWithoutARecordedKeyDownIsAnActionOfItsOwn) {
    recorder.toggleRecording();
    key(0, 'A', U'a');
    // AltGr is Ctrl+Alt: its key-downs are not recorded, its characters must not overwrite
    // the character of the action before them.
    key(6, 'Q', U'@');
    key(6, 'E', U'€');
    key(6, 'F', U'[');
    // A key of the layout with no virtual-key code ("č" on a Croatian keyboard).
    key(0, 0, U'č');
    // An input method handing over text with no key at all, and a control character.
    recorder.recordTypedChar(U'ž', windows1250());
    recorder.recordTypedChar(U'\x01', windows1250());
    recorder.toggleRecording();
    // The numbers are 400 plus the Windows-1250 byte, not the Unicode value: € is U+20AC but byte
    // 0x80, giving 528. The first action must still be 497; had the @ been taken as the A key's
    // character, it would read 464. U+0001 leaves no action.
    EXPECT_EQ(recorder.currentMacro().actions,
              (Actions{keyAction(0, 497), keyAction(0, 464), keyAction(0, 400 + 0x80),
                       keyAction(0, 491), keyAction(0, 400 + 0xE8), keyAction(0, 400 + 0x9E)}));
    EXPECT_EQ(keyStrings(), (QStringList{"a", "@", "€", "{[}", "č", "ž"}));
}

TEST_F(MacroRecorderTest, WhichKeyDownsAreRecorded) {
    struct Case {
        int shift;
        int key;
        bool recorded;
    };
    // Alt is recorded with L, N and P here but not with X, and Alt+Shift+L is left out as well.
    // Key code 0 and 400, where the numbers for typed characters begin, are no usable keys.
    const Case cases[] = {
        {0, vk::Capital, false}, {0, vk::F1 + 4, true}, {1, vk::Shift, false},
        {2, vk::Control, false}, {3, vk::Shift, false}, {2, vk::Home, true},
        {4, 'L', true},          {4, 'N', true},        {4, 'P', true},
        {4, 'X', false},         {5, 'L', false},       {6, 'Q', false},
        {7, 'A', false},         {0, 0, false},         {0, 400, false},
        {2, 'F', false},         {2, 'H', false},       {3, 'F', true}, // Ctrl+F, Ctrl+H
    };
    // Starting a recording empties the macro, so the count of 1 or 0 belongs to this case alone.
    for (const Case& c : cases) {
        recorder.toggleRecording();
        key(c.shift, c.key);
        EXPECT_EQ(recorder.actionCount(), c.recorded ? 1 : 0) << c.shift << " " << c.key;
        recorder.toggleRecording();
    }
}

// In combinations ^ or % comes before +: shift 3 gives ^+ and 5 gives %+. With Ctrl alone the key
// part is lower case, so Ctrl+F5 gives ^{f5} and 400 + 'X' gives ^x, while Ctrl+Shift+Right keeps
// its capitals.
TEST_F(MacroRecorderTest, KeyStringsOfKeyActions) {
    struct Case {
        int shift;
        int third;
        const char* keys;
    };
    // Characters lie between 400 + 1 and 400 + 255, so 400 and 656 fall just outside and yield an
    // empty string. A shift of 8 is beyond the 7 that the three modifiers can add up to.
    const Case cases[] = {
        {0, vk::Back, "{BS}"},
        {0, vk::Escape, "{ESC}"},
        {2, vk::End, "^{end}"},
        {1, vk::Left, "+{LEFT}"},
        {3, vk::Right, "^+{RIGHT}"},
        {4, 'L', "%L"},
        {5, vk::Down, "%+{DOWN}"},
        {0, vk::Insert, "{INSERT}"},
        {0, vk::Delete, "{DEL}"},
        {0, vk::Numpad0 + 7, "7"},
        {0, vk::Multiply, "*"},
        {0, vk::Add, "{+}"},
        {0, vk::Subtract, "-"},
        {0, vk::Decimal, "."},
        {0, vk::Divide, "/"},
        {0, vk::F1, "{F1}"},
        {2, vk::F1 + 4, "^{f5}"},
        {0, vk::F12, "{F12}"},
        {0, vk::NumLock, "{NUMLOCK}"},
        {0, vk::Clear, "{CLEAR}"},
        {0, vk::Capital, "{CAPSLOCK}"},
        {0, vk::Prior, "{PGUP}"},
        {1, vk::Next, "+{PGDN}"},
        {0, vk::Tab, "{TAB}"},
        {0, vk::Space, " "},
        {0, '7', "7"},
        {1, 'Z', "+Z"},
        // Ctrl with a punctuation key, which types no character: its US character.
        {2, vk::OemOpenBracket, "^{[}"},
        {2, vk::OemMinus, "^-"},
        {2, vk::OemQuote, "^'"},
        // Typed characters, braced where the key-string syntax would read them otherwise.
        {0, 400 + '^', "{^}"},
        {0, 400 + '%', "{%}"},
        {0, 400 + '~', "{~}"},
        {0, 400 + '{', "{{}"},
        {0, 400 + '}', "{}}"},
        {0, 400 + ']', "{]}"},
        {0, 400 + '(', "("},
        {0, 400 + 0x8A, "Š"},
        {2, 400 + 'X', "^x"},
        // Nothing to replay: a modifier alone, Separator, Windows key, no key code.
        {0, vk::Shift, ""},
        {0, vk::Separator, ""},
        {0, 91, ""},
        {0, 400, ""},
        {0, 656, ""},
        {0, 0, ""},
        {8, 'A', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyStringOf(keyAction(c.shift, c.third), windows1250()), c.keys)
            << c.shift << " " << c.third;
    // The character of a code is the ANSI code page's.
    EXPECT_EQ(keyStringOf(keyAction(0, 400 + 0x8A), codePage852()), "Ő");
    // A command action has no key to replay. Its 1 is a record slot, not a shift state.
    EXPECT_EQ(keyStringOf({action_kind::Command, 1, 0}, windows1250()), "");
}

// The stop rewrites a key for which a character arrived. None does here, so the action keeps Ctrl
// and the key's own code and does not become 491, the typed bracket.
TEST_F(MacroRecorderTest, APunctuationKeyWithNoCharacterStaysAKey) {
    recorder.toggleRecording();
    key(2, vk::OemOpenBracket); // Ctrl+[ types nothing
    recorder.toggleRecording();
    EXPECT_EQ(recorder.currentMacro().actions, (Actions{keyAction(2, vk::OemOpenBracket)}));
    EXPECT_EQ(keyStrings(), QStringList{"^{[}"});
}

// Filling the last place is allowed and raises nothing; the refusal comes with the first key-down
// beyond it. That key-down ends the recording, so the y that follows reaches an idle recorder and
// must not replace the x of the last action.
TEST_F(MacroRecorderTest, TheActionLimitKeepsTheFirst3000) {
    recorder.toggleRecording();
    for (int i = 0; i < MaxMacroActions; ++i)
        key(0, 'X', U'x');
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(recorder.isRecording());
    key(2, 'F'); // Ctrl+F is never stored, so it cannot reach the limit
    EXPECT_TRUE(prompts.messages.empty());
    key(0, 'Y', U'y');
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Can not record more actions. Quiting macro recording");
    EXPECT_EQ(prompts.messages[0].style, 48);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(recorder.state(), MacroRecorder::State::Idle);
    EXPECT_EQ(recorder.actionCount(), MaxMacroActions);
    // Ending at the limit does the same rewrite as a normal stop, so the last action reads 520
    // (400 + 120).
    EXPECT_EQ(recorder.currentMacro().actions.last(), keyAction(0, 400 + 'x')) << "rewritten";
    key(0, 'Z', U'z');
    EXPECT_EQ(recorder.actionCount(), MaxMacroActions);
}

TEST_F(MacroRecorderTest, CommandsTakeSlotsInOrderAndATwentyFirstStopsRecording) {
    sound = false;
    recorder.toggleRecording();
    key(2, 'F'); // Ctrl+F leaves no action; the Find button records the command
    // A pass adds a command and a Return, so 20 passes give 40 actions and use up the slots. The
    // next command is dropped and ends the recording, with everything before it kept.
    for (int i = 1; i <= MacroRecordSlots; ++i) {
        recorder.recordCommand(findRecord(QString::number(i)), windows1250());
        key(0, vk::Return, U'\r');
    }
    EXPECT_TRUE(prompts.messages.empty());
    recorder.recordCommand(findRecord("21"), windows1250());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "A macro can not hold more than 20 commands. Macro recording stopped.");
    EXPECT_EQ(prompts.beeps, 0);
    EXPECT_FALSE(recorder.isRecording());
    const Macro& m = recorder.currentMacro();
    ASSERT_EQ(m.actions.size(), 2 * MacroRecordSlots);
    // Slot numbers in actions start at 1 but records at index 0. Command 3 is the action at index
    // 4, names slot 3 and has its data in records[2].
    for (int i = 1; i <= MacroRecordSlots; ++i) {
        EXPECT_EQ(m.actions.at(2 * (i - 1)), (MacroAction{action_kind::Command, qint16(i), 0}));
        EXPECT_EQ(m.records.at(i - 1).text(1), QString::number(i));
    }
}

// Convert and Format are left out without using up a slot, so InsertTime, the third command sent,
// still gets slot 1.
TEST_F(MacroRecorderTest, OnlyRecordableKindsBecomeCommandActions) {
    recorder.toggleRecording();
    CommandRecord convert;
    convert.kind = command_kind::Convert;
    CommandRecord format;
    format.kind = command_kind::Format;
    CommandRecord time;
    time.kind = command_kind::InsertTime;
    recorder.recordCommand(convert, windows1250());
    recorder.recordCommand(format, windows1250());
    recorder.recordCommand(time, windows1250());
    recorder.toggleRecording();
    EXPECT_EQ(recorder.currentMacro().actions, (Actions{{action_kind::Command, 1, 0}}));
    EXPECT_EQ(recorder.currentMacro().records[0].kind, command_kind::InsertTime);
}

TEST_F(MacroRecorderTest, ACharacterTheCodePageCannotHoldStopsRecordingWithoutIt) {
    recorder.toggleRecording();
    key(0, 'A', U'a');
    // The key-down of Q is already stored when its character turns out to have no byte, so that
    // action has to be taken back. The a before it stays and is rewritten as at a normal stop.
    key(0, 'Q', U'→'); // a layout typing an arrow on the Q key
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Can not record \"→\": the ANSI code page Windows-1250 has no code for it. Macro "
              "recording stopped.");
    EXPECT_EQ(recorder.state(), MacroRecorder::State::Idle);
    EXPECT_EQ(recorder.currentMacro().actions, (Actions{keyAction(0, 497)}));

    // Here the refused character has no action to take back, so removing the last one would lose
    // the a.
    recorder.toggleRecording();
    key(0, 'A', U'a');
    recorder.recordTypedChar(U'😀', windows1250()); // no key-down at all
    EXPECT_EQ(recorder.currentMacro().actions, (Actions{keyAction(0, 497)}));
    recorder.toggleRecording();
    // A command's text is held to the same code page. This is the third message, after the arrow
    // key and the emoji.
    recorder.recordCommand(findRecord("→"), windows1250());
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(recorder.currentMacro().isEmpty());
    EXPECT_EQ(prompts.messages.size(), 3u);
}

TEST_F(MacroRecorderTest, PausedRecordsNothingAndPlaysWhatWasTypedSoFar) {
    recorder.toggleRecording();
    key(0, 'A', U'a');
    recorder.togglePause();
    EXPECT_FALSE(recorder.isRecording());
    key(0, 'B', U'b');
    recorder.recordCommand(findRecord("x"), windows1250());
    EXPECT_EQ(recorder.actionCount(), 1);
    // A pause keeps the raw key 65 in currentMacro because recording can go on, while
    // playableMacro hands out the rewritten form, 497.
    EXPECT_EQ(recorder.currentMacro().actions.first(), keyAction(0, 'A'));
    EXPECT_EQ(recorder.playableMacro().actions.first(), keyAction(0, 497));
    recorder.toggleRecording(); // Stop is disabled while paused
    EXPECT_EQ(recorder.state(), MacroRecorder::State::Paused);
    recorder.togglePause();
    key(0, 'C', U'c');
    recorder.toggleRecording();
    // After the pause new keys join the same macro: c is 499, and the b and the Find sent
    // meanwhile are absent.
    EXPECT_EQ(recorder.currentMacro().actions, (Actions{keyAction(0, 497), keyAction(0, 499)}));
}

// Muting works apart from the pause: while it is set, key-downs, characters, commands and key
// strings are dropped even though recording was started. Otherwise a macro being played would be
// copied into the one being recorded.
TEST_F(MacroRecorderTest, NothingIsRecordedWhileAMacroPlays) {
    recorder.toggleRecording();
    recorder.setMuted(true);
    key(0, 'A', U'a');
    recorder.recordCommand(findRecord("x"), windows1250());
    recorder.recordKeyString("^x");
    recorder.setMuted(false);
    EXPECT_EQ(recorder.actionCount(), 0);
}

// Key strings are turned back into key codes: ^x becomes shift 2 with 88, the code of the X key
// and not of a small x, and {DEL} becomes 46.
TEST_F(MacroRecorderTest, ToolbarButtonKeyStringsAndANewRecordingDiscardsTheOld) {
    recorder.toggleRecording();
    recorder.recordKeyString("^x");
    recorder.recordKeyString("{DEL}");
    recorder.recordKeyString("^b");
    recorder.toggleRecording();
    EXPECT_EQ(recorder.currentMacro().actions,
              (Actions{keyAction(2, 88), keyAction(0, 46), keyAction(2, 66)}));
    // The old actions are gone as soon as recording starts, so stopping at once leaves an empty
    // macro and does not bring them back.
    recorder.toggleRecording();
    EXPECT_EQ(recorder.actionCount(), 0);
    recorder.toggleRecording();
    EXPECT_EQ(recorder.actionCount(), 0);
}

// The four changes of state (start, pause, continue, stop) notify once apiece. The key recorded in
// between does not, which is why the final count is 4.
TEST_F(MacroRecorderTest, MenusAndButtonsFollowTheState) {
    int notified = 0;
    const Subscription s = recorder.changed.subscribe([&] { ++notified; });
    MacroCommandState idle;
    EXPECT_EQ(recorder.commandState(), idle);

    recorder.toggleRecording();
    MacroCommandState recording;
    recording.recordCaption = text::StopRecording;
    recording.pauseEnabled = true;
    recording.startButtonEnabled = false;
    recording.stopButtonEnabled = true;
    recording.otherMenusEnabled = false;
    EXPECT_EQ(recorder.commandState(), recording);
    key(0, 'A', U'a');
    EXPECT_EQ(recorder.commandState(), recording);

    recorder.togglePause();
    // Copied from the recording state, so fields not set below keep those values: the caption
    // still offers to stop although the command is disabled. A paused macro can be run, but saving
    // waits for the stop.
    MacroCommandState paused = recording;
    paused.recordEnabled = false;
    paused.pauseCaption = text::ContinueRecording;
    paused.pausePressed = true;
    paused.stopButtonEnabled = false;
    paused.otherMenusEnabled = true;
    paused.runCurrentEnabled = true;
    EXPECT_EQ(recorder.commandState(), paused);

    recorder.togglePause();
    EXPECT_EQ(recorder.commandState(), recording);
    recorder.toggleRecording();
    MacroCommandState stopped;
    stopped.runCurrentEnabled = true;
    stopped.saveCurrentEnabled = true;
    EXPECT_EQ(recorder.commandState(), stopped);
    EXPECT_EQ(notified, 4);
    EXPECT_EQ(englishText(recording.recordCaption), "&Stop Recording");
    EXPECT_EQ(englishText(paused.pauseCaption), "&Continue Recording");
}

} // namespace
} // namespace zentrel
