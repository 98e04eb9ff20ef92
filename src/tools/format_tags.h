// Typesetting tags for Ventura and QuarkXPress: the attribute codes, the tags the Format
// dialog's buttons build, and wrapping the selection in a pair of tags.
//   FormatButtons buttons(target);   buttons.toggle(TagAttribute::Bold);
//   const TagPair tags = buttons.tags(fontBoxText);
//   if (applyTags(box, tags) == TagResult::Refused) prompts.beep();   // always, not only with
//   sound
// The document keys Alt+B, Alt+I, Alt+4 and Alt with the keypad's "*" and "+" come here as a
// DocumentTagKey: applyTags(box, tagKeyTags(key, target)).
#pragma once

#include "base/text_catalogue.h"
#include "documents/textbox/rich_text_box.h"
#include "editing/document_keys.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zentrel {

// The program the tags are for: section "Styles", key "ApplyFor" (0 or 1).
enum class TagTarget { Ventura = 0, QuarkXPress = 1 };
TagTarget tagTargetFromSetting(int applyFor); // 1 QuarkXPress, anything else Ventura
// The entry of the "Apply For" list.
text::Id tagTargetCaption(TagTarget target);

// The attributes in the order their codes are written into a tag.
enum class TagAttribute {
    Bold,
    Italic,
    Outline,
    Shadow,
    StrikeThru,
    Underline,
    WordUnderline,
    SmallCaps,
    AllCaps,
    Superscript,
    Subscript,
    Superior,
};
inline constexpr int TagAttributeCount = 12;

// The attribute's code for the target; empty where the target has none (Outline, Shadow and
// Superior for Ventura).
QString attributeCode(TagAttribute attribute, TagTarget target);
// "<D>" for Ventura; "<$>" for QuarkXPress, "<$f$>" after a tag that names a font.
QString closingTag(TagTarget target, bool withFont);

struct TagPair {
    QString opening;
    QString closing;
    friend bool operator==(const TagPair&, const TagPair&) = default;
};

// The Format dialog's attribute buttons: which are pressed and which the target offers.
class FormatButtons {
public:
    explicit FormatButtons(TagTarget target = TagTarget::Ventura) { setTarget(target); }

    TagTarget target() const { return target_; }
    // Ventura releases and disables Outline, Shadow and Superior.
    void setTarget(TagTarget target);
    bool isEnabled(TagAttribute attribute) const;
    bool isPressed(TagAttribute attribute) const { return pressed_ & bit(attribute); }
    // A click: toggles an enabled button (false for a disabled one). Shift+click and the
    // dialog's reset release them all.
    bool toggle(TagAttribute attribute);
    void releaseAll() { pressed_ = 0; }

    // BuildTags: "<" + the codes of the pressed buttons in the table's order (for QuarkXPress
    // and a non-empty font, "f" + quotation mark + font + quotation mark after them) + ">", and
    // the target's closing tag; both empty when nothing was collected.
    TagPair tags(const QString& font) const;

    // The button a key toggles while the dialog has the focus (without Shift, Ctrl or Alt): B,
    // I, O, S, T (strike thru), U, W, C (small caps), A (all caps), X (superscript), 2
    // (subscript), F (superior). A virtual-key code; none for other keys.
    static std::optional<TagAttribute> attributeForKey(int virtualKey);

    // The captions that follow the target: the style label ("&Tags"/"&Styles") and the
    // button that edits the list ("Tag&s"/"Sty&les").
    text::Id styleLabelCaption() const;
    text::Id editButtonCaption() const;

private:
    static unsigned bit(TagAttribute a) { return 1u << int(a); }
    TagTarget target_ = TagTarget::Ventura;
    unsigned pressed_ = 0;
};

// The tags of the document's tag keys: Alt+B "<B>", Alt+I "<I>", Alt+4 none, keypad "*" the
// subscript code and keypad "+" the superscript code, each with the target's closing tag.
TagPair tagKeyTags(DocumentTagKey key, TagTarget target);

// A character a style name may hold: the codes 48 to 126, space, "-" and "+", but not the
// characters that end a tag or a paragraph's style ("<", ">", "=", ":"). The New Style
// dialog's name box takes no other key; a name is 1 to MaxStyleName characters.
bool isStyleNameCharacter(char32_t c);

// Whether `tag` ("<" ... ">") is a tag this program writes: attribute codes with or without a
// quoted font, a closing tag ("<D>", "<$>", "<$f$>") or a character style ("<@name>", "<@$>").
// Only such a tag next to the selection is replaced when new tags are applied.
bool isCompleteTag(QStringView tag);

enum class TagResult {
    Applied,
    Refused, // the selection holds "<" or ">": nothing changed, the caller beeps
};

// ApplyTags. Without a selection the opening tag (or, when it is empty, the closing tag) is
// typed at the caret. Otherwise the selection s becomes opening + s + closing as one edit and
// s is selected again. When a complete tag stands directly before the selection it is
// replaced too, and then also a complete tag directly after it ("<B>word<D>" with "word"
// selected and Italic gives "<I>word<D>"); a lone ">" before the selection ("5>3") is text
// and stays. `widen` false puts the tags around the selection without replacing any.
TagResult applyTags(RichTextBox& box, const TagPair& tags, bool widen = true);

} // namespace zentrel
