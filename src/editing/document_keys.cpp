// The keyboard and mouse handling of a document's text control.
#include "editing/document_keys.h"

#include "base/virtual_keys.h"
#include "documents/document_table.h"
#include "editing/auto_correct.h"
#include "editing/indentation.h"
#include "settings/settings_store.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace zentrel {
namespace {

// Turns the key and margin events of a text control into program commands, text insertions and
// selections. keyDown packs the modifiers into one number from the bits below, feeds the recorder,
// then lets actOnKey look the key up; whatever the table handles is marked swallowed. Commands
// leave through the host in the context, while F-key texts are inserted here directly. State is
// kept between events in two places: keyPress notes a typed Enter for keyUp to indent after, and
// marginSelect notes the line that marginDrag compares with.
constexpr int Shift = 1, Ctrl = 2, Alt = 4;

// The length is tested first so that an empty selection costs no copy of the text. A single CR or
// LF is enough to count as spanning lines.
bool selectionSpansLines(const RichTextBox& box) {
    if (box.selLength() == 0)
        return false;
    const QString selected = box.selText();
    return selected.contains(QLatin1Char('\n')) || selected.contains(QLatin1Char('\r'));
}

// Being constexpr, the result can serve as a case label: letter('C') is KeyA + 2. Only capital
// letters A to Z give a valid key.
constexpr int letter(char c) {
    return vk::KeyA + (c - 'A');
}

// "Alt" in the table: Alt with or without Shift.
bool isAlt(int shift) {
    return shift == Alt || shift == (Alt | Shift);
}

} // namespace

FunctionKeyTexts readFunctionKeyTexts(const SettingsStore& settings) {
    FunctionKeyTexts texts;
    const SettingList& list = lists::FunctionKeys;
    // The loop is bounded by the list and by the array, so a longer list can't write past the last
    // slot. Slots are counted from `list.first`, which lands in slot 0.
    for (int n = list.first; n <= list.last && n - list.first < int(texts.size()); ++n) {
        QString value =
            settings.getSetting(QLatin1String(list.section), SettingsStore::listKey(list, n))
                .trimmed();
        if (value.endsWith(QChar(0)))
            value.chop(1);
        texts[size_t(n - list.first)] = value;
    }
    return texts;
}

bool insertFunctionKeyText(RichTextBox& box, const QString& text, const QDateTime& now) {
    if (text.isEmpty())
        return false;
    // A lone "#" both starts and ends with the mark, so the length test keeps it as plain text.
    // For "#yyyy#" the pattern is mid(1, 4), "yyyy".
    if (text.size() >= 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#'))) {
        box.setSelText(QLocale().toString(now, text.mid(1, text.size() - 2)));
        return true;
    }
    const qsizetype hotSpot = text.indexOf(QLatin1Char('^'));
    if (hotSpot < 0) {
        box.setSelText(text);
        return true;
    }
    // The selection and its start have to be read before setSelText replaces them. With
    // "<b>^</b>", "hi" selected at 10 and the hot spot at 3, the text becomes "<b>hi</b>" and "hi"
    // is selected again at 13. Only the first "^" is a hot spot; later ones are typed as they are.
    const QString selected = box.selText();
    const qsizetype start = box.selStart();
    QString inserted = text;
    inserted.replace(hotSpot, 1, selected);
    box.setSelText(inserted);
    box.setSelStart(start + hotSpot);
    box.setSelLength(selected.size());
    return true;
}

void DocumentKeyHost::indentLines(RichTextBox& box, bool decrease) {
    if (decrease)
        decreaseIndent(box);
    else
        increaseIndent(box);
}

// Shift+Ctrl gives 1 + 2 = 3. The key table compares this number for equality, so an extra
// modifier makes a row not match.
int shiftStateOf(const KeyEventArgs& key) {
    return (key.shift ? Shift : 0) | (key.ctrl ? Ctrl : 0) | (key.alt ? Alt : 0);
}

int marginLineAt(int firstVisibleLine, int y, int lineHeight) {
    if (lineHeight <= 0)
        return firstVisibleLine;
    return firstVisibleLine + std::max(0, y) / lineHeight;
}

// The key table; true when the key did something, which the control then leaves alone.
bool DocumentKeyHandler::actOnKey(RichTextBox& box, const KeyEventArgs& key, int shift) {
    const int code = key.keyCode;
    // This helper and `tag` return true so that a row can read "modifiers match && command(...)":
    // the command runs only on a match, and the row's value says whether the key was used.
    auto command = [&](DocumentCommand c) {
        c_.host.runCommand(c);
        return true;
    };
    auto tag = [&](DocumentTagKey t) {
        c_.host.tagKey(t);
        return true;
    };
    if (code == vk::Tab) {
        // Without a selection across lines the Tab is left to the control.
        if ((shift == 0 || shift == Shift) && selectionSpansLines(box)) {
            c_.host.indentLines(box, shift == Shift);
            return true;
        }
        return false;
    }
    if (code >= vk::Key0 && code <= vk::Key0 + 9) {
        if (shift == Ctrl) {
            c_.host.styleKey(code - vk::Key0);
            return true;
        }
        if (code == vk::Key0 + 4 && isAlt(shift))
            return tag(DocumentTagKey::Closing);
        return false;
    }
    // F4 is F1 + 3 and takes text 0, F12 takes text 8, which fits the nine texts. With a modifier
    // held these keys fall through to the switch.
    if (code >= vk::F1 + 3 && code <= vk::F12 && shift == 0) {
        const int n = code - (vk::F1 + 3);
        const QString text = c_.functionKeys ? c_.functionKeys->at(size_t(n)) : QString();
        // An empty text beeps, but the key still counts as handled, so the control never acts on a
        // plain F4 to F12.
        if (!insertFunctionKeyText(box, text, c_.now ? c_.now() : QDateTime::currentDateTime()))
            c_.host.errorBeep();
        return true;
    }
    switch (code) {
    case vk::Return:
        return isAlt(shift) && command(DocumentCommand::ShowProperties);
    case vk::Shift:
        // The host hears of Shift only when no other modifier is down. Returning false lets the
        // control see the key too, which it needs for extending selections.
        if (shift == Shift)
            c_.host.shiftDown();
        return false;
    case letter('A'):
        return shift == Ctrl && command(DocumentCommand::SelectAll);
    case letter('B'):
        return isAlt(shift) && tag(DocumentTagKey::Bold);
    case letter('C'):
        return shift == Ctrl && command(DocumentCommand::Copy);
    case letter('I'):
        if (isAlt(shift))
            return tag(DocumentTagKey::Italic);
        if (shift == (Shift | Ctrl)) {
            c_.host.indentLines(box, true);
            return true;
        }
        return false;
    case letter('O'):
        return shift == (Ctrl | Alt) && command(DocumentCommand::OpenSelectedName);
    case letter('P'):
        // Alt+P alone is left out on purpose of the test, so isAlt can't be used here.
        return (shift == (Shift | Alt) || shift == (Ctrl | Alt)) &&
               command(DocumentCommand::SelectParagraph);
    case letter('Q'):
        return isAlt(shift) && command(DocumentCommand::ToggleWrap);
    case letter('V'):
        return shift == Ctrl && command(DocumentCommand::Paste);
    case letter('X'):
        return shift == Ctrl && command(DocumentCommand::Cut);
    case letter('Y'):
        return shift == Ctrl && command(DocumentCommand::Redo);
    case letter('Z'):
        if (shift == Ctrl)
            return command(DocumentCommand::Undo);
        return shift == (Shift | Ctrl) && command(DocumentCommand::Redo);
    case vk::Multiply:
        return isAlt(shift) && tag(DocumentTagKey::Subscript);
    case vk::Add:
        return isAlt(shift) && tag(DocumentTagKey::Superscript);
    case vk::OemPlus:
        if (shift == Ctrl)
            return command(DocumentCommand::ComputeInsert);
        return shift == (Shift | Ctrl) && command(DocumentCommand::ComputeReplace);
    default:
        return false;
    }
}

void DocumentKeyHandler::keyDown(RichTextBox& box, KeyEventArgs& key) {
    const int shift = shiftStateOf(key);
    if (c_.recorder && !key.sentByProgram)
        c_.recorder->recordKeyDown(shift, key.keyCode);
    if (actOnKey(box, key, shift))
        key.swallowed = true;
    // F10 opens no menu from a document; the control has no use for Alt+Backspace or the
    // Ctrl keys of the table, which the program performs itself.
    const int code = key.keyCode;
    // These keys are swallowed whatever actOnKey returned. Plain F10 was already handled as an
    // F-key; this also catches it with modifiers.
    if (code == vk::F1 + 9 ||
        (shift == Ctrl && (code == letter('A') || code == letter('C') || code == letter('V') ||
                           code == letter('X') || code == letter('Y') || code == letter('Z'))) ||
        (shift == (Shift | Ctrl) && code == letter('I')) || (shift == Alt && code == vk::Back))
        key.swallowed = true;
}

void DocumentKeyHandler::shortcutKeyDown(const KeyEventArgs& key) {
    if (c_.recorder && !key.sentByProgram)
        c_.recorder->recordKeyDown(shiftStateOf(key), key.keyCode);
}

void DocumentKeyHandler::keyPress(RichTextBox& box, KeyEventArgs& key) {
    const char32_t typed = char32_t(key.keyAscii);
    if (c_.recorder && !key.sentByProgram)
        c_.recorder->recordTypedChar(typed);
    // Auto correct gets the event first, so the Enter test below sees `swallowed` as it stands
    // after the correction. An Enter that was swallowed types no line break and must not cause an
    // indent.
    if (c_.autoCorrect && endsWord(typed))
        c_.autoCorrect->correctTyped(box, key);
    if (key.keyAscii == 13 && !key.swallowed)
        enterTyped_ = true;
}

void DocumentKeyHandler::keyUp(RichTextBox& box, const DocumentRecord& document,
                               const KeyEventArgs& key) {
    if (key.keyCode == vk::Return) {
        // Reading and clearing the flag in one step gives one indent per release, even when a held
        // Enter repeated. The release of Alt+Enter, which typed nothing, finds the flag false and
        // does nothing.
        if (std::exchange(enterTyped_, false))
            autoIndentAfterEnter(box, document);
    } else if (key.keyCode == vk::Shift) {
        c_.host.shiftUp();
    }
}

// The clamped line is remembered, so a drag that follows the press compares with the line really
// selected. lineLength is given a character position, not a line number.
void DocumentKeyHandler::marginSelect(RichTextBox& box, int line) {
    const int last = box.lineFromChar(box.length());
    line = std::clamp(line, 0, last);
    lastDragLine_ = line;
    const qsizetype start = box.lineIndex(line);
    box.setSelStart(start);
    box.setSelLength(box.lineLength(start));
}

void DocumentKeyHandler::marginDrag(RichTextBox& box, int line) {
    line = std::clamp(line, 0, box.lineFromChar(box.length()));
    if (line == lastDragLine_)
        return;
    marginSelect(box, line);
}

// Returns only the command's name and changes nothing; the caller has to run it. Ctrl or Alt with
// Tab gives an empty name, as does a selection within one line.
QString documentKeyCommand(const KeyEventArgs& key, const RichTextBox& text) {
    if (key.keyCode != vk::Tab || key.ctrl || key.alt)
        return {};
    // Only a Tab press reads the selection.
    if (!selectionSpansLines(text))
        return {};
    return key.shift ? QStringLiteral("mnuDecIndent") : QStringLiteral("mnuIncIndent");
}

} // namespace zentrel
