// libFuzzer harness for the stored values of styles and auto correct and the recorded Format
// and Indent commands: a "Style" value and an auto-text entry read back as they were written,
// and a Format or Indent record from a macro file applied to any text changes it as one edit
// and leaves a selection inside the text. Auto correct on the same text stays inside it too.
//
// Input: the first byte picks the indent options and the selection, then a text, a NUL, and a
// value whose parts (opening tag, closing tag, style name) are split at byte 1.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
#include "documents/textbox/memory_text_box.h"
#include "editing/auto_correct.h"
#include "editing/indentation.h"
#include "fuzz_check.h"
#include "tools/styles.h"

using namespace zentrel;

namespace {

struct ChangeCount : RichTextBoxEvents {
    int changes = 0;
    void onChange(const TextChange&) override { ++changes; }
};

void select(RichTextBox& box, uint8_t choice) {
    const qsizetype length = box.length();
    box.setSelStart(length ? choice % (length + 1) : 0);
    box.setSelLength(length ? (choice / 7) % (length + 1) : 0);
}

void checkSelectionInside(const RichTextBox& box) {
    FUZZ_CHECK(box.selStart() >= 0 && box.selLength() >= 0);
    FUZZ_CHECK(box.selStart() + box.selLength() <= box.length());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t choice = fuzz::takeByte(data, size);
    const QByteArray input = fuzz::bytesOf(data, size);
    const qsizetype nul = input.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? input : input.left(nul));
    const QString value = nul < 0 ? QString() : QString::fromUtf8(input.mid(nul + 1));

    const StyleSlot slot = parseStyleSlot(value);
    FUZZ_CHECK(parseStyleSlot(styleSlotValue(slot)) == slot);
    if (const auto pair = parseAutoTextEntry(value))
        FUZZ_CHECK(parseAutoTextEntry(autoTextEntry(*pair)) == pair);

    const QStringList parts = value.split(QChar(1));
    CommandRecord format = formatRecord({parts.value(0), parts.value(1), parts.value(2)});
    if (const auto request = formatRequestFromRecord(format)) {
        StyleSlots styles;
        styles[0] = slot;
        for (const TagTarget target : {TagTarget::Ventura, TagTarget::QuarkXPress}) {
            MemoryTextBox box(text);
            select(box, choice);
            ChangeCount count;
            box.setEventHandler(&count);
            applyFormat(box, *request, styles, target);
            FUZZ_CHECK(count.changes <= 1);
            checkSelectionInside(box);
        }
    }

    const IndentOptions options{bool(choice & 1), bool(choice & 2), choice & 4 ? 32 : 9,
                                (choice >> 3) % 8};
    if (const auto fromRecord = indentOptionsFromRecord(indentRecord(options))) {
        FUZZ_CHECK(*fromRecord == options);
        MemoryTextBox box(text);
        select(box, choice);
        ChangeCount count;
        box.setEventHandler(&count);
        FUZZ_CHECK(indentDocument(box, options).status != IndentStatus::Failed);
        FUZZ_CHECK(count.changes <= 1);
        checkSelectionInside(box);
        increaseIndent(box);
        decreaseIndent(box);
        checkSelectionInside(box);
    }

    AutoCorrect autoCorrect;
    autoCorrect.switches = {true, true, true, true};
    if (const auto pair = parseAutoTextEntry(value))
        autoCorrect.pairs << *pair;
    autoCorrect.firstLetterExceptions << value;
    MemoryTextBox box(text);
    select(box, choice);
    KeyEventArgs key;
    key.keyAscii = ' ';
    autoCorrect.correctTyped(box, key);
    checkSelectionInside(box);
    return 0;
}
