// The macro recorder fed by the document key handler: key-downs and typed characters go to
// recordKeyDown and recordTypedChar, characters with the ANSI code page macros store them in.
//   RecorderKeys recorderKeys(recorder, ansi);
//   DocumentKeyHandler keys({host, &recorderKeys, &autoCorrect, &functionKeys});
#pragma once

#include "editing/document_keys.h"
#include "macros/macro_recorder.h"

namespace zentrel {

class RecorderKeys : public KeyRecorder {
public:
    RecorderKeys(MacroRecorder& recorder, const CodePage& ansi)
        : recorder_(recorder), ansi_(ansi) {}
    void recordKeyDown(int shiftState, int keyCode) override {
        recorder_.recordKeyDown(shiftState, keyCode);
    }
    void recordTypedChar(char32_t character) override {
        recorder_.recordTypedChar(character, ansi_);
    }

private:
    MacroRecorder& recorder_;
    const CodePage& ansi_;
};

} // namespace zentrel
