// The macro recorder's states and recording rules.
#include "macros/macro_recorder.h"

#include "base/key_string.h"
#include "base/user_prompts.h"
#include "base/virtual_keys.h"
#include "commands/command_record_check.h"
#include "documents/code_page.h"

#include <utility>

namespace zentrel {
namespace {

// Which key-downs become key actions, by shift state.
bool isRecordedKeyDown(int shift, int key) {
    // With Shift and Ctrl (1 to 3) the key-downs of the modifiers themselves are dropped, so
    // Ctrl+X gives one action and not two. Alt combined with Shift or Ctrl (5 to 7) falls to the
    // default; the text that AltGr types is then picked up by recordTypedChar as an action of its
    // own.
    switch (shift) {
    case 0:
        return key != vk::Capital;
    case 1:
    case 2:
    case 3:
        return key != vk::Shift && key != vk::Control;
    case 4: // Alt alone: only the keys the document handler itself acts on
        return key == vk::KeyA + ('L' - 'A') || key == vk::KeyA + ('N' - 'A') ||
               key == vk::KeyA + ('P' - 'A');
    default:
        return false;
    }
}

// Keys that type a character, which the final stop replays as that character whatever
// layout and Shift state produced it: letters (with Shift or without) and punctuation keys.
bool hasTypingMark(int shift, int key) {
    if (key >= vk::KeyA && key <= vk::KeyA + 27 && (shift == 0 || shift == shift_state::Shift))
        return true;
    // The shift state is not looked at here, so Ctrl with a punctuation key is marked too. That
    // does no more than allow a rewrite: without a following character typedCode stays 0 and the
    // key remains a key.
    return (key >= vk::OemSemicolon && key <= vk::OemTilde) ||
           (key >= vk::OemOpenBracket && key <= vk::OemQuote);
}

bool isRecordableKind(int kind) {
    switch (kind) {
    case command_kind::Indent:
    case command_kind::Sort:
    case command_kind::ReplaceAll:
    case command_kind::Rewrap:
    case command_kind::StripTags:
    case command_kind::Find:
    case command_kind::InsertFile:
    case command_kind::InsertFileName:
    case command_kind::InsertShortDate:
    case command_kind::InsertLongDate:
    case command_kind::InsertTime:
        return true;
    default: // Convert and Format fill the last-command record but are not recorded
        return false;
    }
}

// The first character of `text` the page cannot hold, or 0 when it holds them all.
char32_t firstUnheld(const QString& text, const CodePage& ansi) {
    // Going through UCS-4 checks a surrogate pair as one character, so the message can show it
    // whole.
    for (const char32_t c : text.toUcs4())
        if (ansi.fromUnicode(c) < 0)
            return c;
    return 0;
}

} // namespace

QString MacroRecorder::text(text::Id id) const {
    return uiText(c_.strings, id);
}

void MacroRecorder::toggleRecording() {
    if (state_ == State::Idle)
        start();
    else if (state_ == State::Recording)
        stop();
}

void MacroRecorder::togglePause() {
    if (state_ == State::Recording) {
        // recording_ repeats state_ == Recording as a plain bool that recording() can hand out by
        // reference, so the two must change together. Macro, aids and used slots are kept over the
        // pause.
        state_ = State::Paused;
        recording_ = false;
    } else if (state_ == State::Paused) {
        state_ = State::Recording;
        recording_ = true;
    } else {
        return;
    }
    // A character that arrives after the switch must not be attached to a key-down from before it.
    awaiting_ = -1;
    changed.notify();
}

void MacroRecorder::start() {
    // Macro and aids are emptied together because an aid is matched to its action by index alone.
    macro_ = Macro{};
    aids_.clear();
    usedSlots_ = 0;
    awaiting_ = -1;
    state_ = State::Recording;
    recording_ = true;
    changed.notify();
}

void MacroRecorder::stop() {
    // The rewrite needs the aids, so it comes before they are cleared. From here on macro_ itself
    // holds the typed characters, and listeners are told last, when they see the finished macro.
    rewriteTypedKeys(macro_, aids_);
    aids_.clear();
    awaiting_ = -1;
    state_ = State::Idle;
    recording_ = false;
    changed.notify();
}

void MacroRecorder::refuse(const QString& message) {
    if (c_.sound)
        c_.prompts.beep();
    // The message is shown while the state is still unchanged, and the recording stops once it is
    // closed. What was recorded up to then is kept as the current macro, and callers must return
    // without storing anything more.
    c_.prompts.messageBox(message, style::Exclamation);
    stop();
}

void MacroRecorder::rewriteTypedKeys(Macro& macro, const QList<Aid>& aids) {
    // Aid i describes action i. The A key followed by the character of code 97 turns from (1, 0,
    // 65) into (1, 0, 497).
    for (qsizetype i = 0; i < aids.size() && i < macro.actions.size(); ++i) {
        // A key with no character after it (Ctrl or Alt with a punctuation key) stays a key.
        if (aids.at(i).typing && aids.at(i).typedCode > 0)
            macro.actions[i] = {action_kind::Key, 0,
                                qint16(aids.at(i).typedCode + TypedCharacterBase)};
    }
}

Macro MacroRecorder::playableMacro() const {
    Macro macro = macro_;
    // When idle, stop() has already rewritten macro_. Otherwise just the copy is rewritten, so
    // that the recording can continue with its aids still valid.
    if (state_ != State::Idle)
        rewriteTypedKeys(macro, aids_);
    return macro;
}

bool MacroRecorder::store(const MacroAction& action, bool typing) {
    if (macro_.actions.size() >= MaxMacroActions) {
        refuse(text(text::ActionLimit));
        return false;
    }
    macro_.actions.append(action);
    // Command actions get an aid too, with typing false; skipping it would shift the aids of all
    // later keys.
    aids_.append({typing, 0});
    return true;
}

bool MacroRecorder::appendAction(const MacroAction& action) {
    awaiting_ = -1;
    if (!accepts() || action.kind != action_kind::Key)
        return false;
    // Ctrl+F and Ctrl+H open the Find and Replace dialogs, whose buttons record commands.
    if (action.second == shift_state::Ctrl &&
        (action.third == vk::KeyA + ('F' - 'A') || action.third == vk::KeyA + ('H' - 'A')))
        return false;
    // False means either that the limit stopped the recording or that the key was left out, and
    // callers cannot tell which.
    return store(action, hasTypingMark(action.second, action.third));
}

void MacroRecorder::recordKeyDown(int shiftState, int keyCode) {
    awaiting_ = -1;
    if (!accepts() || keyCode < 1 || keyCode >= TypedCharacterBase ||
        !isRecordedKeyDown(shiftState, keyCode))
        return;
    // appendAction clears awaiting_, so the index can be set only after it has returned true.
    if (appendAction({action_kind::Key, qint16(shiftState), qint16(keyCode)}))
        awaiting_ = int(macro_.actions.size()) - 1;
}

void MacroRecorder::recordTypedChar(char32_t character, const CodePage& ansi) {
    if (!accepts())
        return;
    const int code = ansi.fromUnicode(character);
    // The key-down is used up by its first character. If one key delivers two, the second finds no
    // owner and becomes an action of its own.
    const int owner = std::exchange(awaiting_, -1);
    if (owner >= 0) {
        // Enter or Ctrl+X, for example, may deliver a control character; it is swallowed here,
        // since replaying the key produces it again.
        if (!aids_.at(owner).typing)
            return; // the key replays as itself
        if (code <= 0) {
            // The key's action is dropped with the character: the macro ends before it.
            macro_.actions.removeAt(owner);
            aids_.removeAt(owner);
            refuse(text(text::UnheldCharacterStart) + QString::fromUcs4(&character, 1) +
                   text(text::UnheldCharacterMiddle) + ansi.name() +
                   text(text::UnheldCharacterEnd));
            return;
        }
        // The code is only noted here; the action stays a key until rewriteTypedKeys runs.
        aids_[owner].typedCode = code;
        return;
    }
    if (character < 32 || character == 127)
        return;
    if (code <= 0) {
        refuse(text(text::UnheldCharacterStart) + QString::fromUcs4(&character, 1) +
               text(text::UnheldCharacterMiddle) + ansi.name() + text(text::UnheldCharacterEnd));
        return;
    }
    // A character of code 228 is stored as (1, 0, 628). That lies outside the ranges of
    // hasTypingMark, so the later rewrite leaves it alone.
    appendAction({action_kind::Key, 0, qint16(code + TypedCharacterBase)});
}

void MacroRecorder::recordCommand(const CommandRecord& record, const CodePage& ansi) {
    awaiting_ = -1;
    if (!accepts() || !isRecordableKind(record.kind))
        return;
    // All texts are checked before anything is stored, so a refused command leaves neither an
    // action nor a used slot behind.
    for (const CommandValue& value : record.values) {
        const QString* s = std::get_if<QString>(&value);
        if (!s)
            continue;
        if (s->size() > MaxRecordText) {
            refuse(text(text::RecordTextTooLong));
            return;
        }
        if (const char32_t unheld = firstUnheld(*s, ansi)) {
            refuse(text(text::UnheldCharacterStart) + QString::fromUcs4(&unheld, 1) +
                   text(text::UnheldCharacterMiddle) + ansi.name() +
                   text(text::UnheldCharacterEnd));
            return;
        }
    }
    if (usedSlots_ >= MacroRecordSlots) {
        refuse(text(text::RecordSlotsFull));
        return;
    }
    // Slot numbers in actions start at 1: the first command is stored as (2, 1, 0) if the command
    // kind is 2, and its record goes to records[0].
    const qint16 slot = qint16(usedSlots_ + 1);
    if (!store({action_kind::Command, slot, 0}, false))
        return;
    // The slot counts as used only once its action is stored; at the action limit store() refuses
    // and the slot stays free.
    usedSlots_ = slot;
    macro_.records[slot - 1] = record;
}

void MacroRecorder::recordKeyString(const QString& keyString) {
    if (!accepts())
        return;
    for (const KeyStroke& stroke : parseKeyString(keyString).strokes) {
        if (stroke.virtualKey == vk::Packet)
            continue; // a character no key types: toolbar buttons never send one
        // These strokes skip isRecordedKeyDown and leave awaiting_ at -1, so no character is ever
        // attached to them and they replay as keys.
        const int shift = (stroke.shift ? shift_state::Shift : 0) |
                          (stroke.ctrl ? shift_state::Ctrl : 0) |
                          (stroke.alt ? shift_state::Alt : 0);
        if (!appendAction({action_kind::Key, qint16(shift), qint16(stroke.virtualKey)}))
            return;
    }
}

// Each state sets only what differs from the defaults in MacroCommandState, so a new field needs a
// default that suits the states not setting it.
MacroCommandState MacroRecorder::commandState() const {
    MacroCommandState s;
    const bool hasActions = !macro_.actions.isEmpty();
    switch (state_) {
    case State::Idle:
        s.runCurrentEnabled = hasActions;
        s.saveCurrentEnabled = hasActions;
        break;
    case State::Recording:
        s.recordCaption = text::StopRecording;
        s.pauseEnabled = true;
        s.startButtonEnabled = false;
        s.stopButtonEnabled = true;
        s.otherMenusEnabled = false;
        break;
    // The record command is off here, matching toggleRecording, which does nothing while paused: a
    // recording has to be continued before it can be stopped. Saving stays off too, as the macro
    // is not finished.
    case State::Paused:
        s.recordCaption = text::StopRecording;
        s.recordEnabled = false;
        s.pauseCaption = text::ContinueRecording;
        s.pauseEnabled = true;
        s.pausePressed = true;
        s.startButtonEnabled = false;
        s.runCurrentEnabled = hasActions;
        break;
    }
    return s;
}

} // namespace zentrel
