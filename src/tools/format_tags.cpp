// Typesetting tags: attribute codes, the Format dialog's buttons, wrapping the selection.
#include "tools/format_tags.h"

#include "base/virtual_keys.h"
#include "commands/command_record_check.h"
#include "editing/text_scan.h"

#include <array>

namespace zentrel {
namespace {

// Builds opening and closing tags for one of two targets and puts them round the selection of a
// text box. One table of codes, indexed by attribute, serves both the dialog's buttons and the
// document's tag keys, and an attribute without a code for the target counts as disabled.
// applyTags takes the finished pair and looks for tags already standing beside the selection. What
// isCompleteTag does not recognise there stays in the text, and the new pair goes inside it.
struct AttributeCodes {
    const char* ventura; // nullptr: Ventura has no such attribute
    const char* quark;
};

// In TagAttribute order.
constexpr std::array<AttributeCodes, TagAttributeCount> codes = {{
    {"B", "B"},
    {"I", "I"},
    {nullptr, "O"},
    {nullptr, "S"},
    {"/", "/"},
    {"U", "U"},
    {"W", "W"},
    {"H", "H"},
    {"K", "K"},
    {"^", "+"},
    {"V", "-"},
    {nullptr, "V"},
}};

// The longest tag looked for next to a selection: codes, a quoted font name, a style name.
constexpr qsizetype LongestTag = 128;

// The codes of both targets together, so a tag written for one target is still recognised after
// the setting has changed to the other.
bool isAttributeCode(QChar c) {
    return QStringView(u"BIOS/UWHK^V+-").contains(c);
}

// The codes, then optionally f"font": what BuildTags writes.
bool isAttributeTag(QStringView inner) {
    qsizetype i = 0;
    while (i < inner.size() && isAttributeCode(inner[i]))
        ++i;
    if (i == inner.size())
        return i > 0;
    // At least f and two quotation marks must remain. With fewer, one mark would count as both
    // opening and closing, and the length taken for the font below would be negative. In Bf"Arial"
    // the codes end at i = 1 and the font is the 5 characters from 3 on. The codes may be missing
    // altogether, as in a tag that sets only a font.
    if (inner.size() - i < 3 || inner[i] != QLatin1Char('f') || inner[i + 1] != QLatin1Char('"') ||
        !inner.endsWith(QLatin1Char('"')))
        return false;
    const QStringView font = inner.sliced(i + 2, inner.size() - i - 3);
    return !font.contains(QLatin1Char('"'));
}

bool isStyleTag(QStringView inner) {
    if (!inner.startsWith(QLatin1Char('@')) || inner.size() < 2)
        return false;
    const QStringView name = inner.sliced(1);
    // The dollar sign is code 36, below the range of name characters, so this form needs its own
    // test before the loop.
    if (name == QLatin1String("$"))
        return true;
    if (name.size() > MaxStyleName)
        return false;
    for (const QChar c : name)
        if (!isStyleNameCharacter(c.unicode()))
            return false;
    return true;
}

// Where the complete tag that ends just before `end` begins, or -1.
qsizetype tagEndingAt(const RichTextBox& box, qsizetype end) {
    if (end <= 0 || charAt(box, end - 1) != QLatin1Char('>'))
        return -1;
    const qsizetype from = std::max<qsizetype>(0, end - LongestTag);
    const QString before = box.textRange(from, end - from);
    const qsizetype open = before.lastIndexOf(QLatin1Char('<'));
    // The nearest opening bracket is taken, and isCompleteTag then rejects any further bracket
    // inside. A bold tag followed by 5 and a stray closing bracket is therefore text, not one long
    // tag.
    if (open < 0 || !isCompleteTag(QStringView(before).sliced(open)))
        return -1;
    return from + open;
}

// Where the complete tag that begins at `start` ends, or -1.
qsizetype tagStartingAt(const RichTextBox& box, qsizetype start) {
    if (charAt(box, start) != QLatin1Char('<'))
        return -1;
    const QString after = box.textRange(start, LongestTag);
    const qsizetype close = after.indexOf(QLatin1Char('>'));
    if (close < 0 || !isCompleteTag(QStringView(after).first(close + 1)))
        return -1;
    return start + close + 1;
}

} // namespace

bool isStyleNameCharacter(char32_t c) {
    // These four have codes 58 and 60 to 62, inside the range accepted below, so they must be
    // ruled out first.
    if (c == '<' || c == '>' || c == '=' || c == ':')
        return false;
    return (c >= 48 && c <= 126) || c == ' ' || c == '-' || c == '+';
}

TagTarget tagTargetFromSetting(int applyFor) {
    return applyFor == 1 ? TagTarget::QuarkXPress : TagTarget::Ventura;
}

text::Id tagTargetCaption(TagTarget target) {
    return target == TagTarget::QuarkXPress ? text::TagTargetQuarkXPress : text::TagTargetVentura;
}

QString attributeCode(TagAttribute attribute, TagTarget target) {
    // The enum value is the index into the table, so the order of the two must stay the same.
    const AttributeCodes& c = codes.at(size_t(attribute));
    const char* code = target == TagTarget::Ventura ? c.ventura : c.quark;
    return code ? QString::fromLatin1(code) : QString();
}

QString closingTag(TagTarget target, bool withFont) {
    if (target == TagTarget::Ventura)
        return QStringLiteral("<D>");
    return withFont ? QStringLiteral("<$f$>") : QStringLiteral("<$>");
}

void FormatButtons::setTarget(TagTarget target) {
    // Must come before the loop, because isEnabled asks about target_. A button released here
    // stays released when the target is switched back.
    target_ = target;
    for (int a = 0; a < TagAttributeCount; ++a)
        if (!isEnabled(TagAttribute(a)))
            pressed_ &= ~bit(TagAttribute(a));
}

bool FormatButtons::isEnabled(TagAttribute attribute) const {
    return !attributeCode(attribute, target_).isEmpty();
}

bool FormatButtons::toggle(TagAttribute attribute) {
    if (!isEnabled(attribute))
        return false;
    pressed_ ^= bit(attribute);
    return true;
}

TagPair FormatButtons::tags(const QString& font) const {
    QString collected;
    for (int a = 0; a < TagAttributeCount; ++a)
        if (isPressed(TagAttribute(a)))
            collected += attributeCode(TagAttribute(a), target_);
    // A font alone is enough for a tag, and Ventura ignores it. For QuarkXPress, Bold and
    // Superscript with the font Arial collect B+f"Arial", and the closing tag is the one that also
    // ends the font.
    const bool withFont = target_ == TagTarget::QuarkXPress && !font.isEmpty();
    if (withFont)
        collected += QStringLiteral("f\"") + font + QLatin1Char('"');
    if (collected.isEmpty())
        return {};
    return {QLatin1Char('<') + collected + QLatin1Char('>'), closingTag(target_, withFont)};
}

std::optional<TagAttribute> FormatButtons::attributeForKey(int virtualKey) {
    using A = TagAttribute;
    switch (virtualKey) {
    // Letter keys have consecutive codes, so B is KeyA + 1. The keys are not the codes written
    // into the tag: all caps is pressed with A but written as K.
    case vk::KeyA + ('B' - 'A'):
        return A::Bold;
    case vk::KeyA + ('I' - 'A'):
        return A::Italic;
    case vk::KeyA + ('O' - 'A'):
        return A::Outline;
    case vk::KeyA + ('S' - 'A'):
        return A::Shadow;
    case vk::KeyA + ('T' - 'A'):
        return A::StrikeThru;
    case vk::KeyA + ('U' - 'A'):
        return A::Underline;
    case vk::KeyA + ('W' - 'A'):
        return A::WordUnderline;
    case vk::KeyA + ('C' - 'A'):
        return A::SmallCaps;
    case vk::KeyA:
        return A::AllCaps;
    case vk::KeyA + ('X' - 'A'):
        return A::Superscript;
    case vk::Key0 + 2:
        return A::Subscript;
    case vk::KeyA + ('F' - 'A'):
        return A::Superior;
    default:
        return std::nullopt;
    }
}

text::Id FormatButtons::styleLabelCaption() const {
    return target_ == TagTarget::Ventura ? text::FormatTagsLabel : text::FormatStylesLabel;
}

text::Id FormatButtons::editButtonCaption() const {
    return target_ == TagTarget::Ventura ? text::FormatEditTags : text::FormatEditStyles;
}

TagPair tagKeyTags(DocumentTagKey key, TagTarget target) {
    const QString closing = closingTag(target, false);
    auto wrapped = [&](TagAttribute a) {
        return TagPair{QLatin1Char('<') + attributeCode(a, target) + QLatin1Char('>'), closing};
    };
    switch (key) {
    case DocumentTagKey::Bold:
        return wrapped(TagAttribute::Bold);
    case DocumentTagKey::Italic:
        return wrapped(TagAttribute::Italic);
    case DocumentTagKey::Subscript:
        return wrapped(TagAttribute::Subscript);
    case DocumentTagKey::Superscript:
        return wrapped(TagAttribute::Superscript);
    case DocumentTagKey::Closing:
        break;
    }
    // With an empty opening part, applyTags types the closing tag at the caret, or puts it after a
    // selection with nothing in front.
    return {QString(), closing};
}

bool isCompleteTag(QStringView tag) {
    if (tag.size() < 3 || tag.size() > LongestTag || !tag.startsWith(QLatin1Char('<')) ||
        !tag.endsWith(QLatin1Char('>')))
        return false;
    const QStringView inner = tag.sliced(1, tag.size() - 2);
    // isAttributeTag accepts anything but a quotation mark in a font name, so brackets and line
    // breaks have to be excluded here. This keeps a recognised tag within one line.
    if (inner.contains(QLatin1Char('<')) || inner.contains(QLatin1Char('>')) ||
        inner.contains(QLatin1Char('\r')) || inner.contains(QLatin1Char('\n')))
        return false;
    if (inner == QLatin1String("D") || inner == QLatin1String("$") || inner == QLatin1String("$f$"))
        return true;
    return isAttributeTag(inner) || isStyleTag(inner);
}

TagResult applyTags(RichTextBox& box, const TagPair& tags, bool widen) {
    const QString selected = box.selText();
    if (selected.contains(QLatin1Char('<')) || selected.contains(QLatin1Char('>')))
        return TagResult::Refused;
    if (selected.isEmpty()) {
        const QString& typed = tags.opening.isEmpty() ? tags.closing : tags.opening;
        // An empty pair types nothing, and the result is still Applied.
        if (!typed.isEmpty())
            box.setSelText(typed);
        return TagResult::Applied;
    }
    const qsizetype start = box.selStart();
    qsizetype spanStart = start;
    qsizetype spanEnd = start + selected.size();
    if (widen) {
        // The span grows only outwards from the selection. With a three-character tag on each side
        // of word, selected at 3, it goes from 3 to 7 out to 0 to 10. The tag after the selection
        // is not looked at unless one was found before it.
        if (const qsizetype open = tagEndingAt(box, spanStart); open >= 0) {
            spanStart = open;
            if (const qsizetype close = tagStartingAt(box, spanEnd); close >= 0)
                spanEnd = close;
        }
    }
    // One replacement covers old tags and text together. With an empty pair and a widened span
    // this strips the old tags and leaves the bare text.
    box.replaceRange(spanStart, spanEnd - spanStart, tags.opening + selected + tags.closing);
    // Counted from spanStart, not from the old selection start, because the new opening tag may
    // differ in length from the one it replaced.
    box.setSelStart(spanStart + tags.opening.size());
    box.setSelLength(selected.size());
    return TagResult::Applied;
}

} // namespace zentrel
