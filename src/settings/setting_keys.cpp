// The table of all setting keys and lists, generated from the same definitions as the constants.
#include "settings/setting_keys.h"

#include <array>

namespace zentrel {
namespace {

constexpr std::array keyTable{
#define ZENTREL_SETTING(name, section, key, def, form) SettingKey(keys::name),
#include "settings/setting_keys.def"
#undef ZENTREL_SETTING
};

constexpr std::array listTable{
#define ZENTREL_SETTING_LIST(name, section, prefix, first, last, stops, nul) lists::name,
#include "settings/setting_lists.def"
#undef ZENTREL_SETTING_LIST
};

} // namespace

std::span<const SettingKey> allSettingKeys() {
    return keyTable;
}
std::span<const SettingList> allSettingLists() {
    return listTable;
}

} // namespace zentrel
