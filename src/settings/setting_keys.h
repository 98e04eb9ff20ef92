// The table of setting keys with their defaults and forms; every reader goes through it.
#pragma once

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
    inline constexpr SettingKey name{section, key, def, SettingForm::form};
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
