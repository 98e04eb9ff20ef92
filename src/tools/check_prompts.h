// What the text checks (compute, compare, strip tags, suggest, spelling) need to talk to the
// user: the prompts, the General/Sound flag and the selected language library.
//   CheckPrompts p{prompts, sound, strings};
//   p.fail(uiText(p.strings, text::ComputeError), style::Critical); // beep, then the message
#pragma once

#include "base/text_catalogue.h"
#include "base/user_prompts.h"

namespace zentrel {

class LanguageStrings;

struct CheckPrompts {
    UserPrompts& prompts;
    const bool& sound;                        // General/Sound: beep before a message
    const LanguageStrings* strings = nullptr; // nullptr: the English texts

    QString text(text::Id id) const { return uiText(strings, id); }
    void beep() const {
        if (sound)
            prompts.beep();
    }
    // The beep (when sounds are on), then the message.
    int fail(const QString& message, int messageStyle) const {
        beep();
        return prompts.messageBox(message, messageStyle);
    }
};

} // namespace zentrel
