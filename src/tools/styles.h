// Named styles: the twenty style slots of section "Styles", giving a paragraph its style tag
// (ApplyStyle), the Format dialog's Apply and its kind-5 record, and the lists of the Edit
// styles/tags and New Style dialogs.
//   StyleSlots styles = readStyleSlots(settings);       // at start-up, again after Edit styles
//   FormatRequest request{tags.opening, tags.closing, chosenStyleOrEmpty};
//   lastCommand.set(formatRecord(request));            // filled for Repeat, never recorded
//   if (applyFormat(box, request, styles, target) == TagResult::Refused) prompts.beep();
// Ctrl+digit in a document: if (const StyleSlot* s = styleForDigit(styles, d)) applyStyle(...).
#pragma once

#include "commands/command_record.h"
#include "tools/format_tags.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zentrel {

class LanguageStrings;
class SettingsStore;

struct StyleSlot {
    QString name;           // empty: a free slot
    int digit = -1;         // the Ctrl+digit shortcut 0 to 9, -1 for none
    bool character = false; // a character style (QuarkXPress only), else a paragraph style
    bool isFree() const { return name.isEmpty(); }
    friend bool operator==(const StyleSlot&, const StyleSlot&) = default;
};

inline constexpr int StyleSlotCount = 20;
using StyleSlots = std::array<StyleSlot, StyleSlotCount>;

// A slot's stored value: the pilcrow (U+00B6) for a paragraph style, the name, "," and the
// digit (-1 for none); empty for a free slot. Reading is lenient: a missing or bad digit is
// none, a value without the pilcrow is a character style, a blank name a free slot.
QString styleSlotValue(const StyleSlot& slot);
StyleSlot parseStyleSlot(const QString& value);

// Keys "Style1" to "Style20": the non-empty values fill the slots from the first on; writing
// stores every slot, free ones as "".
StyleSlots readStyleSlots(const SettingsStore& settings);
void writeStyleSlots(SettingsStore& settings, const StyleSlots& styles);

// The first slot with that shortcut digit and a name that is not blank; nullptr for none.
const StyleSlot* styleForDigit(const StyleSlots& styles, int digit);
// The slot of that name (exactly), nullptr for none.
const StyleSlot* findStyle(const StyleSlots& styles, const QString& name);
// The names of the used slots, in slot order: the Format dialog's style list after "None".
QStringList styleNames(const StyleSlots& styles);

// ApplyStyle. A character style for QuarkXPress wraps the selection in "<@name>" and "<@$>"
// (applyTags). Otherwise the caret's line (from the line break before it, whatever its kind)
// gets the tag "@name=" (Ventura) or "@name:" (QuarkXPress) in place of the style tag it may
// begin with ("@" up to the first "=" or ":" among its first 18 characters, never past its
// end); an empty name only removes that tag. One edit; the caret stays on the character it
// was on (after the new tag when it was inside the old one).
TagResult applyStyle(RichTextBox& box, const QString& name, const StyleSlots& styles,
                     TagTarget target, bool widenCharacterTags = true);

// The Format dialog's Apply: the tags around the selection, then the style, as one edit. A
// character style following attribute tags goes inside them rather than replacing them.
struct FormatRequest {
    QString opening;
    QString closing;
    QString style; // empty for "None"
    friend bool operator==(const FormatRequest&, const FormatRequest&) = default;
};
TagResult applyFormat(RichTextBox& box, const FormatRequest& request, const StyleSlots& styles,
                      TagTarget target);

// The last-command record of kind 5: P1 the opening tag, P2 the closing tag, P3 the style name.
// Reading: an empty value is an empty text; none for another kind, a value that is not a
// text, or a style name longer than MaxStyleName.
CommandRecord formatRecord(const FormatRequest& request);
std::optional<FormatRequest> formatRequestFromRecord(const CommandRecord& record);

// The Edit styles/tags dialog's list: one entry per style, sorted as the list shows them; Ok
// gives the slots in list order. The New Style dialog adds to it.
class StyleListEditor {
public:
    explicit StyleListEditor(const StyleSlots& styles);

    // "<c> " + name for a character style, "<" + pilcrow + "> " + name for a paragraph style,
    // then ", Ctrl+" + digit when it has a shortcut.
    static QString entryText(const StyleSlot& slot);
    QStringList entries() const;
    int count() const { return int(styles_.size()); }
    bool isFull() const { return count() >= StyleSlotCount; }

    // Delete (enabled once an entry was clicked).
    void remove(int index);

    // The New Style dialog: the shortcut digits no entry uses yet, in order.
    QList<int> freeDigits() const;
    enum class AddResult {
        Added,
        Duplicate, // an entry of that name (trimmed, any case): "Style/Tag already exist!"
        BadName,   // blank, longer than MaxStyleName, or a character the name may not hold
        DigitTaken,
        Full, // twenty styles already
    };
    // The name is trimmed; `index` receives the new entry's place in the list.
    AddResult add(StyleSlot style, int* index = nullptr);
    // The message of a refused add, empty when there is none to show (the dialog beeps first).
    static QString addProblemText(AddResult result, const LanguageStrings* strings);

    StyleSlots styleSlots() const;

private:
    qsizetype insertSorted(const StyleSlot& style);
    QList<StyleSlot> styles_; // sorted by entry text
};

} // namespace zentrel
