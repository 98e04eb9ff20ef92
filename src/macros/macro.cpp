// The range check of a macro action.
#include "macros/macro.h"

namespace zentrel {

// Checks a macro action by its kind and returns a short text naming the bad value, or an empty one
// when the action is playable.
QString macroActionFault(const MacroAction& action) {
    switch (action.kind) {
    case action_kind::None:
        return {};
    case action_kind::Key:
        if (action.second < 0 || action.second > 7)
            return QStringLiteral("shift state %1").arg(action.second);
        // 400 itself would be typed character 0 and is refused; "A" typed is 65 + 400 = 465.
        if (action.third < 1 || action.third == TypedCharacterBase ||
            action.third > TypedCharacterBase + 255)
            return QStringLiteral("key code %1").arg(action.third);
        return {};
    case action_kind::Command:
        if (action.second < 1 || action.second > MacroRecordSlots)
            return QStringLiteral("record slot %1").arg(action.second);
        return {};
    default:
        return QStringLiteral("action kind %1").arg(action.kind);
    }
}

} // namespace zentrel
