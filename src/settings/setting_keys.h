// The table of setting keys with their defaults and forms; every reader goes through it.
#pragma once

#include <QString>

#include <span>

namespace zentrel {

enum class SettingForm {
    Int,             // 16-bit integer
    Flag,            // on when the stored number is not 0
    Bool,            // "0"/"1"
    ZeroOne,         // written as "0"/"1", read as a number
    Number,          // a decimal number
    Text,            // empty value means "not set"
    ThreeCharacters, // held as exactly three characters
    FourNumbers,     // four numbers separated by ","
};

struct SettingKey {
    const char* section;
    const char* key;
    const char* defaultValue; // nullptr: the key is only written
    SettingForm form;
};

// What a key of each form reads as.
template <SettingForm F> struct SettingValueOf {
    using Type = QString; // Text, ThreeCharacters, FourNumbers
};
template <> struct SettingValueOf<SettingForm::Int> { using Type = int; };
template <> struct SettingValueOf<SettingForm::ZeroOne> { using Type = int; };
template <> struct SettingValueOf<SettingForm::Flag> { using Type = bool; };
template <> struct SettingValueOf<SettingForm::Bool> { using Type = bool; };
template <> struct SettingValueOf<SettingForm::Number> { using Type = double; };

// A key of the table with its form in its type, so that SettingsStore::get gives the value
// of the right kind (a number key cannot be read as text).
template <SettingForm F> struct Setting : SettingKey {
    using Value = typename SettingValueOf<F>::Type;
    constexpr Setting(const char* section, const char* key, const char* defaultValue)
        : SettingKey{section, key, defaultValue, F} {}
};

// A numbered list: keys prefix+first .. prefix+last.
struct SettingList {
    const char* section;
    const char* prefix;
    int first;
    int last;
    bool stopsAtFirstEmpty;
    bool nulStripped;
};

namespace keys {
#define ZENTREL_SETTING(name, section, key, def, form)                                             \
    inline constexpr Setting<SettingForm::form> name{section, key, def};
#include "settings/setting_keys.def"
#undef ZENTREL_SETTING
} // namespace keys

namespace lists {
#define ZENTREL_SETTING_LIST(name, section, prefix, first, last, stops, nul)                       \
    inline constexpr SettingList name{section, prefix, first, last, stops, nul};
#include "settings/setting_lists.def"
#undef ZENTREL_SETTING_LIST
} // namespace lists

// Every key and list of the table, for tests and tools.
std::span<const SettingKey> allSettingKeys();
std::span<const SettingList> allSettingLists();

} // namespace zentrel
