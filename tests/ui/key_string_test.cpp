// Key-string parsing: each row is a key string and the strokes it must type.
#include "base/key_string.h"
#include "base/virtual_keys.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// These tests compare the strokes parsed from a key string with a table of expected ones, then
// check that malformed strings are refused whole. Small builders create a stroke with no modifiers
// and add Shift, Ctrl or Alt to a copy, so they can be nested in the tables. A stroke pairs a
// virtual key with the character it types, which is zero for keys such as Left. Both tables feed
// parameterized tests, one test for each row.
KeyStroke key(int virtualKey, char32_t character = 0) {
    return {virtualKey, false, false, false, character};
}
KeyStroke shifted(KeyStroke stroke) {
    stroke.shift = true;
    return stroke;
}
KeyStroke withCtrl(KeyStroke stroke) {
    stroke.ctrl = true;
    return stroke;
}
KeyStroke withAlt(KeyStroke stroke) {
    stroke.alt = true;
    return stroke;
}

// Characters are printed as numbers, so control characters can be read too. A shifted A reads 65+S
// '65'.
std::string describe(const KeyStroke& s) {
    return std::to_string(s.virtualKey) + (s.shift ? "+S" : "") + (s.ctrl ? "+C" : "") +
           (s.alt ? "+A" : "") + " '" + std::to_string(unsigned(s.character)) + "'";
}

struct AcceptedCase {
    const char* name;
    QString keyString;
    QList<KeyStroke> strokes;
};

// This is defined ahead of the table because the rows copy it while the table is being
// initialised.
const KeyStroke enter = key(vk::Return, U'\r');

// Letters are offsets from A, so o is KeyA + 14. A prefix holds for one key: in ^ab only the a has
// Ctrl. Capitals and +2 carry the Shift flag, but a braced symbol does not, so {%} is the 5 key
// with the character % and no Shift. Right after an opening brace, a brace can itself be the name,
// so {}} types a closing brace. Characters without a key of their own use Packet, and the emoji is
// one stroke although it takes two UTF-16 units. An empty string is valid and gives no strokes.
const AcceptedCase acceptedCases[] = {
    {"lower_letter", "a", {key(vk::KeyA, 'a')}},
    {"upper_letter_gets_shift", "A", {shifted(key(vk::KeyA, 'A'))}},
    {"mixed_case_word",
     "AbC",
     {shifted(key(vk::KeyA, 'A')), key(vk::KeyA + 1, 'b'), shifted(key(vk::KeyA + 2, 'C'))}},
    {"shift_prefix_raises_letter", "+a", {shifted(key(vk::KeyA, 'A'))}},
    {"shift_prefix_on_digit_types_us_symbol", "+2", {shifted(key(vk::Key0 + 2, '@'))}},
    {"ctrl_letter", "^o", {withCtrl(key(vk::KeyA + 14, 'o'))}},
    {"ctrl_shift_letter", "^+A", {withCtrl(shifted(key(vk::KeyA, 'A')))}},
    {"alt_shift_letter", "%+a", {withAlt(shifted(key(vk::KeyA, 'A')))}},
    {"modifier_holds_only_for_next_key",
     "^ab",
     {withCtrl(key(vk::KeyA, 'a')), key(vk::KeyA + 1, 'b')}},
    {"braced_bracket", "{[}", {key(vk::OemOpenBracket, '[')}},
    {"braced_plus", "{+}", {key(vk::OemPlus, '+')}},
    {"braced_open_brace", "{{}", {key(vk::OemOpenBracket, '{')}},
    {"braced_close_brace", "{}}", {key(vk::OemCloseBracket, '}')}},
    {"braced_tilde_is_the_character", "{~}", {key(vk::OemTilde, '~')}},
    {"braced_percent_and_caret", "{%}{^}", {key(vk::Key0 + 5, '%'), key(vk::Key0 + 6, '^')}},
    {"tilde_is_enter", "~", {enter}},
    {"cr_is_enter", "\r", {enter}},
    {"cr_lf_is_one_enter", "a\r\nb", {key(vk::KeyA, 'a'), enter, key(vk::KeyA + 1, 'b')}},
    {"tab_character", "\t", {key(vk::Tab, '\t')}},
    {"named_keys_ignore_case", "{bs}{Left}", {key(vk::Back, '\b'), key(vk::Left)}},
    {"function_keys", "{F1}{F12}", {key(vk::F1), key(vk::F12)}},
    {"ctrl_named_key", "^{END}", {withCtrl(key(vk::End))}},
    {"shift_named_key", "+{HOME}", {shifted(key(vk::Home))}},
    {"named_keys_of_the_recorder",
     "{CLEAR}{CAPSLOCK}{ESC}{UP}{RIGHT}{DOWN}{INSERT}{DEL}{NUMLOCK}",
     {key(vk::Clear), key(vk::Capital), key(vk::Escape, 0x1b), key(vk::Up), key(vk::Right),
      key(vk::Down), key(vk::Insert), key(vk::Delete), key(vk::NumLock)}},
    {"usual_extra_names",
     "{ENTER}{TAB}{PGUP}{PGDN}",
     {enter, key(vk::Tab, '\t'), key(vk::Prior), key(vk::Next)}},
    {"space_and_punctuation", " ;", {key(vk::Space, ' '), key(vk::OemSemicolon, ';')}},
    {"letter_outside_ascii", QString::fromUtf8("č"), {key(vk::Packet, U'č')}},
    {"character_outside_the_bmp", QString::fromUtf8("😀"), {key(vk::Packet, U'😀')}},
    {"empty_string_types_nothing", "", {}},
};

class KeyStringAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(KeyStringAccepted, TypesTheStrokes) {
    const AcceptedCase& row = GetParam();
    const ParsedKeyString parsed = parseKeyString(row.keyString);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    // This must stop the test on a mismatch, because the loop indexes both lists by the expected
    // size.
    ASSERT_EQ(parsed.strokes.size(), row.strokes.size());
    for (qsizetype i = 0; i < row.strokes.size(); ++i)
        EXPECT_EQ(parsed.strokes[i], row.strokes[i])
            << "stroke " << i << ": got " << describe(parsed.strokes[i]) << ", want "
            << describe(row.strokes[i]);
}

// Row names end up in test names, so spaces or duplicates in them are not allowed.
INSTANTIATE_TEST_SUITE_P(Rows, KeyStringAccepted, ::testing::ValuesIn(acceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectedCase {
    const char* name;
    QString keyString;
};

// A prefix needs a key after it, so a string may not end in one. Function keys start at F1 and the
// first refused number above the range is 17. The empty braces differ from {}}, which has a name
// between the outer pair.
const RejectedCase rejectedCases[] = {
    {"unclosed_brace", "ab{LEFT"},   {"empty_braces", "{}"},
    {"unknown_name", "a{NOPE}b"},    {"function_key_past_f16", "{F17}"},
    {"function_key_zero", "{F0}"},   {"lone_modifier", "^"},
    {"modifier_at_the_end", "abc+"}, {"modifiers_at_the_end", "x^%"},
};

class KeyStringRejected : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(KeyStringRejected, WholeStringIsRefused) {
    const ParsedKeyString parsed = parseKeyString(GetParam().keyString);
    EXPECT_FALSE(parsed.ok());
    // In ab{LEFT the letters come before the error, yet they must not be returned, or a caller
    // could type half a macro.
    EXPECT_TRUE(parsed.strokes.isEmpty()) << "a rejected string must not yield any stroke";
    // The message has to quote the full key string, so the user can find the faulty one.
    EXPECT_TRUE(parsed.error.contains(GetParam().keyString)) << parsed.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyStringRejected, ::testing::ValuesIn(rejectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
