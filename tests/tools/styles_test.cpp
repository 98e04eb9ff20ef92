// Styles and tags: the tags the Format dialog's buttons build, wrapping a selection (and
// replacing only complete tags beside it), paragraph and character styles, the Format
// dialog's Apply as one edit and its record, the style slots and the style list dialogs.
#include "base/virtual_keys.h"
#include "documents/textbox/memory_text_box.h"
#include "settings/settings_store.h"
#include "support/text_picture.h"
#include "tools/format_tags.h"
#include "tools/styles.h"

#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

// Counts the change events of a box, so that the tests can see whether a command reached it as a
// single edit.
struct ChangeLog : RichTextBoxEvents {
    int changes = 0;
    void onChange(const TextChange&) override { ++changes; }
};

constexpr TagTarget Ventura = TagTarget::Ventura;
constexpr TagTarget Quark = TagTarget::QuarkXPress;
const QString P = QString(QChar(0x00B6)); // the pilcrow of paragraph styles

// Two paragraph styles and one character style, told apart by the last field; the number is the
// Ctrl digit. The other slots stay as constructed, which counts as free.
StyleSlots someStyles() {
    StyleSlots styles;
    styles[0] = {QStringLiteral("BODY"), 1, false};
    styles[1] = {QStringLiteral("HEAD"), 3, false};
    styles[2] = {QStringLiteral("em"), 5, true};
    return styles;
}

} // namespace

TEST(FormatTags, TheButtonsBuildTagsInTheTablesOrder) {
    FormatButtons ventura(Ventura);
    // Italic is pressed before Bold, yet the tag reads BI: the letters come in the table's order,
    // not in the order of pressing.
    ventura.toggle(TagAttribute::Italic);
    ventura.toggle(TagAttribute::Bold);
    EXPECT_EQ(ventura.tags(QStringLiteral("Arial")), (TagPair{"<BI>", "<D>"})); // no font tags

    FormatButtons quark(Quark);
    quark.toggle(TagAttribute::Superscript);
    // The attribute and the font share one opening tag, and the closing tag then resets both. With
    // an empty font name the f part drops out of both tags.
    EXPECT_EQ(quark.tags(QStringLiteral("Arial")), (TagPair{"<+f\"Arial\">", "<$f$>"}));
    EXPECT_EQ(quark.tags(QString()), (TagPair{"<+>", "<$>"}));
    // Superscript is still pressed from above and a second toggle would release it, so the loop
    // presses just the buttons that are up.
    for (int a = 0; a < TagAttributeCount; ++a)
        if (!quark.isPressed(TagAttribute(a)))
            quark.toggle(TagAttribute(a));
    EXPECT_EQ(quark.tags(QString()).opening, QStringLiteral("<BIOS/UWHK+-V>"));

    // Ventura has no Outline, Shadow or Superior: switching releases and disables them.
    quark.setTarget(Ventura);
    EXPECT_FALSE(quark.isPressed(TagAttribute::Outline));
    // A disabled button refuses the toggle and returns false, so it can't get into the tag below.
    EXPECT_FALSE(quark.toggle(TagAttribute::Superior));
    // The shared attributes stay pressed across the switch but take Ventura's letters: + becomes ^
    // and - becomes V. The V that ended the QuarkXPress tag was Superior, which is gone.
    EXPECT_EQ(quark.tags(QString()).opening, QStringLiteral("<BI/UWHK^V>"));
    EXPECT_EQ(quark.styleLabelCaption(), text::FormatTagsLabel);
    EXPECT_EQ(quark.editButtonCaption(), text::FormatEditTags);
    quark.setTarget(Quark);
    EXPECT_EQ(quark.styleLabelCaption(), text::FormatStylesLabel);
    // With no button pressed a font alone still makes a pair; without a font as well, both texts
    // are empty.
    quark.releaseAll();
    EXPECT_EQ(quark.tags(QStringLiteral("Arial")), (TagPair{"<f\"Arial\">", "<$f$>"}));
    EXPECT_EQ(quark.tags(QString()), TagPair{});

    // The key codes of letters and digits run on from KeyA and Key0, so an offset names the key. A
    // key with no attribute, such as Z, gives nullopt.
    EXPECT_EQ(FormatButtons::attributeForKey(vk::KeyA + ('T' - 'A')), TagAttribute::StrikeThru);
    EXPECT_EQ(FormatButtons::attributeForKey(vk::Key0 + 2), TagAttribute::Subscript);
    EXPECT_EQ(FormatButtons::attributeForKey(vk::KeyA + ('F' - 'A')), TagAttribute::Superior);
    EXPECT_EQ(FormatButtons::attributeForKey(vk::KeyA + ('Z' - 'A')), std::nullopt);
    EXPECT_EQ(tagTargetFromSetting(1), Quark);
    // A stored number that stands for no target falls back to Ventura instead of failing.
    EXPECT_EQ(tagTargetFromSetting(7), Ventura);
}

// The targets differ in the closing tag and in the signs for subscript and superscript. The
// Closing key has an empty opening text, so at a bare caret applyTags types the closing tag alone.
TEST(FormatTags, TheTagKeysFollowTheTarget) {
    struct Row {
        DocumentTagKey key;
        TagPair ventura;
        TagPair quark;
    };
    const Row rows[] = {
        {DocumentTagKey::Bold, {"<B>", "<D>"}, {"<B>", "<$>"}},
        {DocumentTagKey::Italic, {"<I>", "<D>"}, {"<I>", "<$>"}},
        {DocumentTagKey::Closing, {"", "<D>"}, {"", "<$>"}},
        {DocumentTagKey::Subscript, {"<V>", "<D>"}, {"<->", "<$>"}},
        {DocumentTagKey::Superscript, {"<^>", "<D>"}, {"<+>", "<$>"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(tagKeyTags(r.key, Ventura), r.ventura) << int(r.key);
        EXPECT_EQ(tagKeyTags(r.key, Quark), r.quark) << int(r.key);
    }
}

// applyTags deletes a neighbour that passes this check, so accepting too much would remove the
// user's own text, such as a comparison written with < and >.
TEST(FormatTags, OnlyTagsThisProgramWritesAreComplete) {
    for (const char* tag : {"<B>", "<BI>", "<D>", "<$>", "<$f$>", "<+f\"Times New Roman\">",
                            "<f\"Arial\">", "<@em>", "<@my style>", "<@$>", "<->", "<^>"})
        EXPECT_TRUE(isCompleteTag(QString::fromUtf8(tag))) << tag;
    // Near misses: no content, plain words that start with a tag letter, a line break inside, a
    // quote within the font name, a style name that is blank or holds =, an unclosed font name,
    // and a missing bracket on either side.
    for (const char* tag : {"<>", "<b then x>", "<B then X>", "<a href>", "<B\r\nI>", "<f\"A\"B\">",
                            "<@>", "<@a=b>", "<Bf\"Arial>", "B>", "<B"})
        EXPECT_FALSE(isCompleteTag(QString::fromUtf8(tag))) << tag;
}

TEST(FormatTags, ApplyTagsWrapsTheSelectionAndReplacesOnlyCompleteTagsBesideIt) {
    struct Row {
        const char* name;
        // The text with its selection between [ and ], or a bare caret as |. The result uses the
        // same signs, so a row checks where the selection ends up as well as the text.
        const char* picture;
        TagPair tags;
        const char* result;
    };
    // The tag after the selection is replaced only together with one before it. In "<B>[wo]rd<D>"
    // the <B> touches the selection and goes, but "r" follows it, so the old <D> stays and a new
    // one is written: "<I>[wo]<D>rd<D>". In "[x]<D>" nothing stands before, so the result ends in
    // <D><D>.
    const Row rows[] = {
        {"Ventura bold and italic", "[word]", {"<BI>", "<D>"}, "<BI>[word]<D>"},
        {"a lone > before the selection is text", "5>[3]", {"<B>", "<D>"}, "5><B>[3]<D>"},
        {"so is a comparison in a sentence",
         "if a<b then x>[y]",
         {"<B>", "<D>"},
         "if a<b then x><B>[y]<D>"},
        {"the tags on both sides are replaced", "<B>[word]<D>", {"<I>", "<D>"}, "<I>[word]<D>"},
        {"a closing tag further on stays", "<B>[wo]rd<D>", {"<I>", "<D>"}, "<I>[wo]<D>rd<D>"},
        {"a font tag is replaced whole",
         "a <+f\"Times New Roman\">[x]<$f$>",
         {"<B>", "<$>"},
         "a <B>[x]<$>"},
        {"after a text that is no tag nothing is replaced",
         "a>[x]<D>",
         {"<B>", "<D>"},
         "a><B>[x]<D><D>"},
        {"no tag before: the one after stays", "[x]<D>", {"<B>", "<D>"}, "<B>[x]<D><D>"},
        {"a character style replaced", "<@em>[x]<@$>", {"<@strong>", "<@$>"}, "<@strong>[x]<@$>"},
        {"no selection: the opening tag is typed", "ab|cd", {"<B>", "<D>"}, "ab<B>|cd"},
        {"no selection, Alt+4: the closing tag", "ab|cd", {"", "<D>"}, "ab<D>|cd"},
        {"no tags and no selection", "ab|cd", {"", ""}, "ab|cd"},
        {"across lines", "[a\r\nb]", {"<B>", "<D>"}, "<B>[a\r\nb]<D>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        ChangeLog log;
        // Attached after setPicture, so that filling the box isn't counted.
        box.setEventHandler(&log);
        // Having nothing to do also counts as Applied, as the row with empty tags and no selection
        // shows.
        EXPECT_EQ(applyTags(box, r.tags), TagResult::Applied);
        EXPECT_EQ(pictureOf(box).toStdString(), std::string(r.result));
        // Taking out the old tags and writing the new ones must be one change. Zero is allowed for
        // the row that has nothing to write.
        EXPECT_LE(log.changes, 1);
    }
    MemoryTextBox box;
    // A < inside the selection refuses the whole command, so even the complete tags on both sides
    // stay.
    setPicture(box, "<B>[a<b]<D>");
    EXPECT_EQ(applyTags(box, {"<I>", "<D>"}), TagResult::Refused);
    EXPECT_EQ(pictureOf(box), QStringLiteral("<B>[a<b]<D>"));
    setPicture(box, "<B>[x]<D>");
    // The last argument turns replacing off: the new pair goes inside the old one, although both
    // neighbours are complete tags.
    EXPECT_EQ(applyTags(box, {"<I>", "<D>"}, false), TagResult::Applied);
    EXPECT_EQ(pictureOf(box), QStringLiteral("<B><I>[x]<D><D>"));
}

TEST(Styles, ApplyStyleTagsTheCaretsLineWhateverItsLineBreak) {
    struct Row {
        const char* name;
        const char* picture;
        // The style's name, looked up in someStyles(); empty stands for None.
        const char* style;
        TagTarget target;
        const char* result;
    };
    // The old tag is cut through its = and the text after it stays, so "@BODY = te|xt" becomes
    // "@HEAD= te|xt" with its space. The search for the = is short: after @ and the letters A to P
    // it is the 18th character and ends a tag, after A to R it is the 20th and the line counts as
    // untagged, so the new tag goes in front. A caret inside the old tag moves behind the new one.
    const Row rows[] = {
        {"Ventura replaces the old tag", "@BODY = te|xt", "HEAD", Ventura, "@HEAD= te|xt"},
        {"QuarkXPress", "@BODY = te|xt", "HEAD", Quark, "@HEAD: te|xt"},
        {"None removes it, the caret stays", "@BODY = te|xt", "", Ventura, " te|xt"},
        {"a line without a tag", "one\r\ntw|o", "HEAD", Ventura, "one\r\n@HEAD=tw|o"},
        {"a line after a lone CR", "one\rtw|o", "HEAD", Ventura, "one\r@HEAD=tw|o"},
        {"a line after a lone LF", "one\ntw|o", "HEAD", Ventura, "one\n@HEAD=tw|o"},
        {"the caret inside the old tag", "@BO|DY = text", "HEAD", Ventura, "@HEAD=| text"},
        {"a tag ends within 18 characters", "@ABCDEFGHIJKLMNOP=x|", "HEAD", Ventura, "@HEAD=x|"},
        {"further on it is no tag", "@ABCDEFGHIJKLMNOPQR=x|", "HEAD", Ventura,
         "@HEAD=@ABCDEFGHIJKLMNOPQR=x|"},
        {"nor in the next line", "@X|\r\nfoo=bar", "HEAD", Ventura, "@HEAD=@X|\r\nfoo=bar"},
        {"None on a line without a tag", "a|b", "", Ventura, "a|b"},
        {"a character style for QuarkXPress", "a [x] b", "em", Quark, "a <@em>[x]<@$> b"},
        {"a character style is a paragraph style for Ventura", "a [x] b", "em", Ventura,
         "@em=a |x b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        ChangeLog log;
        box.setEventHandler(&log);
        // The target decides how "em" is used: QuarkXPress wraps the selection in a character
        // style, while Ventura tags the paragraph and leaves a caret where the selection began.
        applyStyle(box, QString::fromUtf8(r.style), someStyles(), r.target);
        EXPECT_EQ(pictureOf(box).toStdString(), std::string(r.result));
        // None on an untagged line changes nothing, hence at most one.
        EXPECT_LE(log.changes, 1);
    }
}

TEST(Styles, FormatApplyIsOneEditAndItsRecordRepeatsIt) {
    struct Row {
        const char* name;
        const char* picture;
        // Opening tag, closing tag and style name, in that order. An empty style is None, which
        // also takes away a tag the paragraph already has.
        FormatRequest request;
        TagTarget target;
        const char* result;
    };
    // A paragraph style goes to the line where the selection starts, so "a[b\r\nc]d" gets @HEAD=
    // before the "a" and nothing in its second line. The Ventura rows end with a caret behind the
    // opening tag, while a QuarkXPress character style keeps the selection. The character style
    // sits inside the attribute tags, and without those it replaces a complete style pair beside
    // the selection.
    const Row rows[] = {
        {"Ventura bold and italic, style None",
         "[word]",
         {"<BI>", "<D>", ""},
         Ventura,
         "<BI>|word<D>"},
        {"tags and a paragraph style",
         "@BODY = a [word] b",
         {"<B>", "<D>", "HEAD"},
         Ventura,
         "@HEAD= a <B>|word<D> b"},
        {"None removes the paragraph's tag",
         "@BODY = a [word]\r\nnext",
         {"<B>", "<D>", ""},
         Ventura,
         " a <B>|word<D>\r\nnext"},
        {"a character style goes inside the attribute tags",
         "[x]",
         {"<B>", "<$>", "em"},
         Quark,
         "<B><@em>[x]<@$><$>"},
        {"without attribute tags it replaces the old style",
         "<@strong>[x]<@$>",
         {"", "", "em"},
         Quark,
         "<@em>[x]<@$>"},
        {"a selection over lines",
         "a[b\r\nc]d",
         {"<I>", "<D>", "HEAD"},
         Ventura,
         "@HEAD=a<I>|b\r\nc<D>d"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        ChangeLog log;
        box.setEventHandler(&log);
        EXPECT_EQ(applyFormat(box, r.request, someStyles(), r.target), TagResult::Applied);
        EXPECT_EQ(pictureOf(box).toStdString(), std::string(r.result));
        // Exactly one: the tags and the style together must not reach the box as two edits.
        EXPECT_EQ(log.changes, 1);

        const CommandRecord record = formatRecord(r.request);
        EXPECT_EQ(record.kind, command_kind::Format);
        // The record has to carry all three texts, or Repeat would apply something other than the
        // dialog did.
        EXPECT_EQ(formatRequestFromRecord(record), r.request);
    }
    // A selection holding a tag character: the tags are refused, the style still applies.
    MemoryTextBox box;
    setPicture(box, "a [<x] b");
    // Refused speaks of the tags alone: the box has changed all the same, so a caller can't take
    // it to mean that the text is untouched.
    EXPECT_EQ(applyFormat(box, {"<B>", "<D>", "HEAD"}, someStyles(), Ventura), TagResult::Refused);
    EXPECT_EQ(pictureOf(box), QStringLiteral("@HEAD=a |<x b"));

    CommandRecord bad = formatRecord({"<B>", "<D>", ""});
    // Value 3 is the style name. A text of 33 characters is too long for one, and a number in its
    // place is refused too, so a damaged record yields no request.
    bad.set(3, QString(33, QLatin1Char('s')));
    EXPECT_EQ(formatRequestFromRecord(bad), std::nullopt);
    bad.set(3, qint16(1));
    EXPECT_EQ(formatRequestFromRecord(bad), std::nullopt);
    CommandRecord empty;
    empty.kind = command_kind::Format; // empty values are empty texts
    EXPECT_EQ(formatRequestFromRecord(empty), FormatRequest{});
}

TEST(Styles, SlotsAreStoredAsPilcrowNameAndDigit) {
    struct Row {
        const char* name;
        QString value;
        StyleSlot slot;
        QString written; // how the slot is written back
    };
    // The pilcrow marks a paragraph style, its absence a character style, and -1 means no
    // shortcut. The spaces in "  ¶ BODY , 2 " are dropped, so it is written back as "¶BODY,2".
    // "12" isn't a single digit and becomes -1, but the style is kept; a blank name gives up the
    // whole slot, its digit 3 included.
    const Row rows[] = {
        {"paragraph with a shortcut", P + "HEAD,3", {"HEAD", 3, false}, P + "HEAD,3"},
        {"character without one", "em,-1", {"em", -1, true}, "em,-1"},
        {"spaces around the parts", "  " + P + " BODY , 2 ", {"BODY", 2, false}, P + "BODY,2"},
        {"a bad digit is none", P + "X,12", {"X", -1, false}, P + "X,-1"},
        {"no comma", P + "X", {"X", -1, false}, P + "X,-1"},
        {"empty", "", {}, ""},
        {"a blank name is a free slot", P + " ,3", {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(parseStyleSlot(r.value), r.slot);
        EXPECT_EQ(styleSlotValue(r.slot), r.written);
    }

    SettingsStore settings;
    // The settings count from 1 and the array from 0. Reading closes gaps: Style2 and Style7 land
    // in slots 0 and 1, in their old order.
    settings.saveSetting("Styles", "Style2", P + "HEAD,3");
    settings.saveSetting("Styles", "Style7", "em,5");
    const StyleSlots read = readStyleSlots(settings);
    EXPECT_EQ(read[0], (StyleSlot{"HEAD", 3, false}));
    EXPECT_EQ(read[1], (StyleSlot{"em", 5, true}));
    EXPECT_TRUE(read[2].isFree());
    writeStyleSlots(settings, read);
    EXPECT_EQ(settings.getSetting("Styles", "Style1"), P + "HEAD,3");
    EXPECT_EQ(settings.getSetting("Styles", "Style2"), QStringLiteral("em,5"));
    // Writing covers the free slots as well, with empty values. Otherwise the old Style7 would
    // remain beside the new Style2, and "em" would be read twice.
    EXPECT_TRUE(settings.contains("Styles", "Style20"));
    EXPECT_EQ(settings.getSetting("Styles", "Style7"), QString());
    EXPECT_EQ(readStyleSlots(settings), read);

    EXPECT_EQ(styleForDigit(read, 5)->name, QStringLiteral("em"));
    // No style with that digit gives a null pointer, so test the result before reading its name.
    EXPECT_EQ(styleForDigit(read, 4), nullptr);
    EXPECT_EQ(styleNames(read), (QStringList{"HEAD", "em"}));
}

TEST(Styles, TheStyleListKeepsItsEntriesSortedAndRefusesWhatCannotBeStored) {
    StyleListEditor list(someStyles());
    // Character styles come before paragraph styles, by name within each kind, so "em" moves from
    // the third slot to the top.
    EXPECT_EQ(list.entries(), (QStringList{"<c> em, Ctrl+5", "<" + P + "> BODY, Ctrl+1",
                                           "<" + P + "> HEAD, Ctrl+3"}));
    // The digits 0 to 9 without 1, 3 and 5, which the three styles hold.
    EXPECT_EQ(list.freeDigits(), (QList<int>{0, 2, 4, 6, 7, 8, 9}));

    using R = StyleListEditor::AddResult;
    // The name is trimmed and compared without regard to letter case, so "  head " meets HEAD.
    EXPECT_EQ(list.add({"  head ", -1, false}), R::Duplicate);
    EXPECT_EQ(StyleListEditor::addProblemText(R::Duplicate, nullptr),
              QStringLiteral("Style/Tag already exist!"));
    // Names that can't be used: blank, holding a sign that belongs to the tags (< or =), or too
    // long with 33 characters.
    EXPECT_EQ(list.add({"   ", -1, false}), R::BadName);
    EXPECT_EQ(list.add({"a<b", -1, false}), R::BadName);
    EXPECT_EQ(list.add({"a=b", -1, false}), R::BadName);
    EXPECT_EQ(list.add({QString(33, QLatin1Char('n')), -1, false}), R::BadName);
    EXPECT_EQ(list.add({"NEW", 3, false}), R::DigitTaken);
    int index = -1;
    EXPECT_EQ(list.add({" Note ", 0, true}, &index), R::Added);
    // The index is the place in the sorted list: em, Note, BODY, HEAD. Note follows em although a
    // capital N has the lower code, so the order ignores letter case. Digit 0 is a real shortcut,
    // unlike -1.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.entries().at(1), QStringLiteral("<c> Note, Ctrl+0"));
    EXPECT_EQ(list.addProblemText(R::Added, nullptr), QString());

    // Takes out em, the first entry shown. The slots then follow the list's order, with the free
    // ones at the end.
    list.remove(0);
    const StyleSlots styles = list.styleSlots();
    EXPECT_EQ(styles[0], (StyleSlot{"Note", 0, true}));
    EXPECT_EQ(styles[1].name, QStringLiteral("BODY"));
    EXPECT_EQ(styles[2].name, QStringLiteral("HEAD"));
    EXPECT_TRUE(styles[3].isFree());

    // The count ends the loop, and i just makes the names differ. The ASSERT is needed: after a
    // refused add the count would stand still and the loop would never end.
    for (int i = 0; list.count() < StyleSlotCount; ++i)
        ASSERT_EQ(list.add({QStringLiteral("S%1").arg(i), -1, true}), R::Added);
    EXPECT_TRUE(list.isFull());
    EXPECT_EQ(list.add({"one more", -1, true}), R::Full);

    // A stored name the dialog would refuse is kept, not dropped on Ok.
    StyleSlots odd;
    odd[0] = {"a=b", -1, false};
    EXPECT_EQ(StyleListEditor(odd).styleSlots()[0].name, QStringLiteral("a=b"));
    EXPECT_TRUE(isStyleNameCharacter(U'+'));
    // In the settings a comma separates the name from the digit, and > would close the style's tag
    // too early. A plus sign does neither.
    EXPECT_FALSE(isStyleNameCharacter(U','));
    EXPECT_FALSE(isStyleNameCharacter(U'>'));
}
