// Decoding of message styles and the results of the message box's buttons.
#include "base/message_style.h"

#include "base/user_prompts.h"

namespace zentrel {

MessageStyle decodeMessageStyle(int style) {
    MessageStyle decoded;
    int buttons = style;
    if (style & style::Information) {
        decoded.icon = MessageIcon::Information;
        buttons -= style::Information;
    } else if ((style & style::Exclamation) == style::Exclamation) {
        decoded.icon = MessageIcon::Exclamation;
        buttons -= style::Exclamation;
    } else if (style & style::Question) {
        decoded.icon = MessageIcon::Question;
        buttons -= style::Question;
    } else if (style & style::Critical) {
        // Only a style that holds 16 gets the critical icon: a bare button code (4) keeps
        // its buttons instead of turning into a critical Ok box.
        decoded.icon = MessageIcon::Critical;
        buttons -= style::Critical;
    }
    using B = MessageButton;
    switch (buttons) {
    case style::RetryCancel:
        decoded = {decoded.icon, {B::Retry, B::Cancel}, B::Retry, B::Cancel};
        break;
    case style::YesNo:
        decoded = {decoded.icon, {B::Yes, B::No}, B::Yes, B::No};
        break;
    case style::YesNoCancel:
        decoded = {decoded.icon, {B::Yes, B::No, B::Cancel}, B::Yes, B::Cancel};
        break;
    case style::OkCancel:
        decoded = {decoded.icon, {B::Ok, B::Cancel}, B::Ok, B::Cancel};
        break;
    default:
        decoded = {decoded.icon, {B::Ok}, B::Ok, B::Ok};
        break;
    }
    return decoded;
}

int messageResult(MessageButton button, bool shiftAloneHeld, bool closeAllInProgress) {
    switch (button) {
    case MessageButton::Ok:
        return answer::Ok;
    case MessageButton::Cancel:
        return answer::Cancel;
    case MessageButton::Retry:
        return answer::Retry;
    case MessageButton::Yes:
        return answer::Yes;
    case MessageButton::No:
        return shiftAloneHeld && closeAllInProgress ? answer::NoToAll : answer::No;
    }
    return answer::Cancel;
}

} // namespace zentrel
