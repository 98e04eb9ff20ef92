// Which string id translates which element: forms, controls, menus, tabs, toolbar buttons.
#pragma once

namespace zentrel {

inline constexpr int formTextId(int formTag) {
    return 1000 + formTag;
}
// Labels and every other captioned control: tags from 25000 are already full ids.
inline constexpr int controlTextId(int tag) {
    return tag >= 25000 ? tag : 10000 + tag;
}
// The tag a control carries for the control text id (the inverse of controlTextId).
inline constexpr int controlTag(int textId) {
    return textId >= 25000 ? textId : textId - 10000;
}
inline constexpr int menuTextId(int menuTag) {
    return 5000 + menuTag;
}
inline constexpr int tabTextId(int tabTag) {
    return 15000 + tabTag;
}
inline constexpr int toolbarTextId(int buttonTag) {
    return 20000 + buttonTag;
}

} // namespace zentrel
