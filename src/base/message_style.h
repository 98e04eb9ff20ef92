// What a message style means: the icon, the buttons, and the answers of Enter and Escape.
#pragma once

#include <QList>

namespace zentrel {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButton { Ok, Cancel, Retry, Yes, No };

struct MessageStyle {
    MessageIcon icon = MessageIcon::None;
    QList<MessageButton> buttons; // left to right
    MessageButton defaultButton = MessageButton::Ok;
    MessageButton cancelButton = MessageButton::Ok; // the one Escape presses

    bool operator==(const MessageStyle&) const = default;
};

// The icon is found by testing 64, then 48, then 32, then 16, and its value taken away;
// what remains is the button code (1 Ok/Cancel, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel,
// anything else Ok alone).
MessageStyle decodeMessageStyle(int style);

// The result of pressing a button: answer:: values; No is No to all when Shift is the only
// modifier held during a Close All.
int messageResult(MessageButton button, bool shiftAloneHeld, bool closeAllInProgress);

} // namespace zentrel
