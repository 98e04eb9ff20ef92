// Types a key string into the focused widget as synthetic key events, as if the user typed it.
#pragma once

#include "base/key_sending.h"

#include <QString>

namespace zentrel {

// Sends the key strokes of keyString to the focus widget (the open popup's, else the active
// window's focus widget, else the active window). Menu and action shortcuts react as to typed
// keys. With wait on it returns after the keys and the events they posted were processed;
// otherwise each stroke is queued and delivered by the event loop. A malformed key string is
// rejected whole: nothing is sent, false is returned and *error (when given) says why.
// Every event carries nativeScanCode ProgramSentKeyScanCode and, as nativeVirtualKey, the
// stroke's vk:: code. Keys sent while no window of the program is active are dropped.
bool sendKeys(const QString& keyString, bool wait, QString* error = nullptr);

// The key sender the core is handed: sends and waits.
class WidgetKeySender : public KeySender {
public:
    bool sendKeys(const QString& keyString) override { return zentrel::sendKeys(keyString, true); }
};

} // namespace zentrel
