// Typing a key string into the focused document window, as the macro player and the program's
// own keys (the Delete button, the Ctrl+O start-up action) do. The widgets layer implements it
// over ui/key_sender; core tests use a fake that types into an in-memory control.
#pragma once

#include <QString>

namespace zentrel {

class KeySender {
public:
    virtual ~KeySender() = default;
    // Types the key string into the focused document window as if typed and returns after the
    // keys were processed. False when they could not be delivered (a rejected key string, no
    // document window has the focus); playback then shows its error prompt.
    virtual bool sendKeys(const QString& keyString) = 0;
};

} // namespace zentrel
