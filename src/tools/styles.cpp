// Named styles: the styles, ApplyStyle, the Format dialog's Apply and record, the style list.
#include "tools/styles.h"

#include "base/text_catalogue.h"
#include "commands/command_record_check.h"
#include "documents/textbox/memory_text_box.h"
#include "editing/text_scan.h"
#include "editing/tool_result.h"
#include "settings/settings_store.h"

#include <algorithm>

namespace zentrel {
namespace {

constexpr QChar Pilcrow(0x00B6);
// How far from a line's start its style tag may end.
constexpr qsizetype StyleTagReach = 18;

// The length of the style tag the line at `lineStart` begins with ("@" through the first "="
// or ":" within the reach and the line), 0 when it has none.
qsizetype styleTagLength(const RichTextBox& box, qsizetype lineStart) {
    QString head = box.textRange(lineStart, StyleTagReach);
    for (qsizetype i = 0; i < head.size(); ++i) {
        // Cut at the line break, or a ":" in the next line could close a tag that this line only
        // seems to begin.
        if (isLineBreak(head[i])) {
            head.truncate(i);
            break;
        }
    }
    if (!head.startsWith(QLatin1Char('@')))
        return 0;
    for (qsizetype i = 1; i < head.size(); ++i)
        if (head[i] == QLatin1Char('=') || head[i] == QLatin1Char(':'))
            return i + 1;
    return 0;
}

// The end of the line holding `position`: its line break, or the end of the text.
qsizetype lineEndAt(const RichTextBox& box, qsizetype position) {
    const qsizetype lineBreak = scanForward(box, position, isLineBreak);
    return lineBreak < 0 ? box.length() : lineBreak;
}

// A value that was not set reads as an empty string; one of another type gives nullopt, so the
// caller can refuse the record.
std::optional<QString> textValue(const CommandRecord& record, int n) {
    const CommandValue& v = record.value(n);
    if (std::holds_alternative<std::monostate>(v))
        return QString();
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return std::nullopt;
}

// The length is counted in UTF-16 units, but the characters are tested as whole code points, so a
// surrogate pair is judged as one character.
bool isValidName(const QString& name) {
    if (name.isEmpty() || name.size() > MaxStyleName)
        return false;
    for (const char32_t c : name.toUcs4())
        if (!isStyleNameCharacter(c))
            return false;
    return true;
}

} // namespace

// A paragraph style gives "¶Heading,3", a character style without a digit "Emphasis,-1". A digit
// field is written even when there is none, which parseStyleSlot needs to find the end of a name
// that holds commas.
QString styleSlotValue(const StyleSlot& slot) {
    if (slot.isFree())
        return {};
    return (slot.character ? QString() : QString(Pilcrow)) + slot.name + QLatin1Char(',') +
           QString::number(slot.digit >= 0 && slot.digit <= 9 ? slot.digit : -1);
}

StyleSlot parseStyleSlot(const QString& value) {
    QString rest = value.trimmed();
    StyleSlot slot;
    slot.character = !rest.startsWith(Pilcrow);
    if (!slot.character)
        rest.remove(0, 1);
    // The last comma separates the digit, so "¶A, B,3" gives the name "A, B" and digit 3. A digit
    // that is unreadable or outside 0 to 9 is ignored and the style is kept.
    const qsizetype comma = rest.lastIndexOf(QLatin1Char(','));
    slot.name = (comma < 0 ? rest : rest.left(comma)).trimmed();
    if (comma >= 0) {
        bool ok = false;
        const int digit = rest.mid(comma + 1).trimmed().toInt(&ok);
        if (ok && digit >= 0 && digit <= 9)
            slot.digit = digit;
    }
    // A value without a name becomes a free slot, whatever mark or digit it had.
    if (slot.name.isEmpty())
        return {};
    return slot;
}

StyleSlots readStyleSlots(const SettingsStore& settings) {
    StyleSlots styles;
    int n = 0;
    for (const QString& value : settings.readList(lists::Styles)) {
        StyleSlot slot = parseStyleSlot(value);
        // Free entries are skipped, so the styles move up to the front of the array; entries past
        // StyleSlotCount are dropped.
        if (!slot.isFree() && n < StyleSlotCount)
            styles[n++] = std::move(slot);
    }
    return styles;
}

void writeStyleSlots(SettingsStore& settings, const StyleSlots& styles) {
    QStringList values;
    for (const StyleSlot& slot : styles)
        values << styleSlotValue(slot);
    settings.writeList(lists::Styles, values);
}

// The result points into the caller's array and is valid only as long as that is. If two slots
// share a digit, the first wins.
const StyleSlot* styleForDigit(const StyleSlots& styles, int digit) {
    for (const StyleSlot& slot : styles)
        if (slot.digit == digit && !slot.name.trimmed().isEmpty())
            return &slot;
    return nullptr;
}

// Matches the name exactly, letter case included, whereas StyleListEditor::add treats names
// differing only in case as duplicates.
const StyleSlot* findStyle(const StyleSlots& styles, const QString& name) {
    for (const StyleSlot& slot : styles)
        if (!slot.isFree() && slot.name == name)
            return &slot;
    return nullptr;
}

QStringList styleNames(const StyleSlots& styles) {
    QStringList names;
    for (const StyleSlot& slot : styles)
        if (!slot.isFree())
            names << slot.name;
    return names;
}

TagResult applyStyle(RichTextBox& box, const QString& name, const StyleSlots& styles,
                     TagTarget target, bool widenCharacterTags) {
    // Only a known character style for QuarkXPress is wrapped around the selection. Everything
    // else, including a name not in the list, becomes a tag at the start of the caret's line, and
    // an empty name just removes the tag there.
    if (!name.isEmpty() && target == TagTarget::QuarkXPress) {
        if (const StyleSlot* style = findStyle(styles, name); style && style->character)
            return applyTags(
                box, {QStringLiteral("<@") + name + QLatin1Char('>'), QStringLiteral("<@$>")},
                widenCharacterTags);
    }
    const qsizetype caret = box.selStart();
    const qsizetype lineStart = lineStartAt(box, caret);
    const qsizetype oldTag = styleTagLength(box, lineStart);
    QString newTag;
    if (!name.isEmpty())
        newTag =
            QLatin1Char('@') + name + QLatin1Char(target == TagTarget::QuarkXPress ? ':' : '=');
    // Old and new tag are exchanged in one edit; with neither present the text is not touched.
    if (oldTag > 0 || !newTag.isEmpty())
        box.replaceRange(lineStart, oldTag, newTag);
    // The caret keeps its place in the text behind the tag. With "@Old:text", caret at offset 7
    // and new tag "@Body:", it moves to 7 - 5 + 6 = 8. A caret inside the old tag goes right
    // behind the new one.
    const qsizetype after =
        caret >= lineStart + oldTag ? caret - oldTag + newTag.size() : lineStart + newTag.size();
    box.setSelStart(after);
    return TagResult::Applied;
}

TagResult applyFormat(RichTextBox& box, const FormatRequest& request, const StyleSlots& styles,
                      TagTarget target) {
    // Both steps work on a copy of the selection's lines (tags and style tags never reach past
    // a line), which then goes into the document as one edit.
    const qsizetype selStart = box.selStart();
    const qsizetype selLength = box.selLength();
    // The region is widened to whole lines because the style tag goes at the line's start, which
    // may lie before the selection.
    const qsizetype regionStart = lineStartAt(box, selStart);
    const qsizetype regionEnd = lineEndAt(box, selStart + selLength);
    const QString region = box.textRange(regionStart, regionEnd - regionStart);
    MemoryTextBox lines(region);
    // The copy starts at 0, so positions are shifted by regionStart on the way in and back again
    // at the end.
    lines.setSelStart(selStart - regionStart);
    lines.setSelLength(selLength);

    const TagPair tags{request.opening, request.closing};
    const TagResult result = applyTags(lines, tags);
    const bool tagged =
        result == TagResult::Applied && !(request.opening.isEmpty() && request.closing.isEmpty());
    // Runs second, on the selection the tags step left in the copy. Widening is allowed only if
    // that step put in no tags: it was not applied, or both strings were empty. This call's own
    // result is not passed on; the caller gets that of the tags step.
    applyStyle(lines, request.style, styles, target, !tagged);

    // The document's selection must cover exactly the region, since the result replaces the
    // selection.
    box.setSelStart(regionStart);
    box.setSelLength(region.size());
    putToolResult(box, ToolScope::Selection, region, lines.text());
    // Text before regionStart is unchanged by the edit, so adding it to the copy's positions gives
    // the right place in the document.
    box.setSelStart(regionStart + lines.selStart());
    box.setSelLength(lines.selLength());
    return result;
}

// The numbers 1 to 3 are the record's layout; formatRequestFromRecord reads the same ones, so the
// two must change together.
CommandRecord formatRecord(const FormatRequest& request) {
    CommandRecord record;
    record.kind = command_kind::Format;
    record.set(1, request.opening);
    record.set(2, request.closing);
    record.set(3, request.style);
    return record;
}

std::optional<FormatRequest> formatRequestFromRecord(const CommandRecord& record) {
    if (record.kind != command_kind::Format)
        return std::nullopt;
    const auto opening = textValue(record, 1);
    const auto closing = textValue(record, 2);
    const auto style = textValue(record, 3);
    // An empty style is valid and means no style tag. The name is checked for length alone, not
    // for its characters.
    if (!opening || !closing || !style || style->size() > MaxStyleName)
        return std::nullopt;
    return FormatRequest{*opening, *closing, *style};
}

StyleListEditor::StyleListEditor(const StyleSlots& styles) {
    // Stored styles are listed as they are, also one a hand-edited file gave a name the New
    // Style dialog would refuse: closing the dialog with Ok must not lose it.
    for (const StyleSlot& slot : styles)
        if (!slot.isFree())
            insertSorted(slot);
}

qsizetype StyleListEditor::insertSorted(const StyleSlot& style) {
    const QString entry = entryText(style);
    // styles_ must already be sorted by entry text without regard to case. The kind's prefix is
    // part of that text, so "<c>" entries come before "<¶>" ones. A new entry goes after those
    // equal to it.
    const auto at = std::upper_bound(styles_.begin(), styles_.end(), entry,
                                     [](const QString& e, const StyleSlot& s) {
                                         return e.compare(entryText(s), Qt::CaseInsensitive) < 0;
                                     });
    const qsizetype position = at - styles_.begin();
    styles_.insert(position, style);
    return position;
}

// Gives for example "<¶> Heading, Ctrl+3". This text is also the sort key, so changing its form
// changes the order of the list.
QString StyleListEditor::entryText(const StyleSlot& slot) {
    QString entry = slot.character ? QStringLiteral("<c> ")
                                   : QLatin1Char('<') + QString(Pilcrow) + QStringLiteral("> ");
    entry += slot.name;
    if (slot.digit >= 0 && slot.digit <= 9)
        entry += QStringLiteral(", Ctrl+") + QString::number(slot.digit);
    return entry;
}

// Same order as styles_, so a row number in this list is the index remove() takes.
QStringList StyleListEditor::entries() const {
    QStringList list;
    for (const StyleSlot& style : styles_)
        list << entryText(style);
    return list;
}

void StyleListEditor::remove(int index) {
    if (index >= 0 && index < count())
        styles_.removeAt(index);
}

// Styles without a digit hold -1 and so block none of the ten.
QList<int> StyleListEditor::freeDigits() const {
    QList<int> digits;
    for (int d = 0; d <= 9; ++d)
        if (std::none_of(styles_.cbegin(), styles_.cend(),
                         [d](const StyleSlot& s) { return s.digit == d; }))
            digits << d;
    return digits;
}

// The order of the tests decides which problem is reported when several apply. Nothing is changed
// unless the result is Added, and only then is *index written.
StyleListEditor::AddResult StyleListEditor::add(StyleSlot style, int* index) {
    style.name = style.name.trimmed();
    if (!isValidName(style.name))
        return AddResult::BadName;
    // Both kinds share one set of names: a character style cannot take the name of a paragraph
    // style.
    for (const StyleSlot& s : styles_)
        if (s.name.compare(style.name, Qt::CaseInsensitive) == 0)
            return AddResult::Duplicate;
    // A digit out of range is not an error; the style is simply added without a shortcut.
    if (style.digit < 0 || style.digit > 9)
        style.digit = -1;
    else if (!freeDigits().contains(style.digit))
        return AddResult::DigitTaken;
    if (isFull())
        return AddResult::Full;
    const qsizetype position = insertSorted(style);
    if (index)
        *index = int(position);
    return AddResult::Added;
}

// Only Duplicate has a message; the other results give an empty string.
QString StyleListEditor::addProblemText(AddResult result, const LanguageStrings* strings) {
    return result == AddResult::Duplicate ? uiText(strings, text::StyleExists) : QString();
}

// Fills the array from the front in list order; slots past the last style keep their default
// state.
StyleSlots StyleListEditor::styleSlots() const {
    StyleSlots styles;
    for (qsizetype i = 0; i < styles_.size() && i < StyleSlotCount; ++i)
        styles[size_t(i)] = styles_.at(i);
    return styles;
}

} // namespace zentrel
