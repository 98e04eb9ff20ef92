// The macro recorder fed by the document key handler: key-downs and typed characters go to
// recordKeyDown and recordTypedChar, characters with the ANSI code page macros store them in.
//   RecorderKeys recorderKeys(recorder, ansi);
//   DocumentKeyHandler keys({host, &recorderKeys, &autoCorrect, &functionKeys});
// The program hands it the options' code page pointer, so a changed ANSI code page setting
// holds from the next key on:
//   RecorderKeys recorderKeys(recorder, documentOptions.ansiCodePage);
#pragma once

#include "editing/document_keys.h"
#include "macros/macro_recorder.h"

namespace zentrel {

class RecorderKeys : public KeyRecorder {
public:
    RecorderKeys(MacroRecorder& recorder, const CodePage& ansi)
        : recorder_(recorder), fixed_(&ansi), live_(&fixed_) {}
    RecorderKeys(MacroRecorder& recorder, const CodePage* const& ansi)
        : recorder_(recorder), live_(&ansi) {}
    RecorderKeys(const RecorderKeys&) = delete;
    RecorderKeys& operator=(const RecorderKeys&) = delete;
    void recordKeyDown(int shiftState, int keyCode) override {
        recorder_.recordKeyDown(shiftState, keyCode);
    }
    void recordTypedChar(char32_t character) override {
        recorder_.recordTypedChar(character, **live_);
    }

private:
    MacroRecorder& recorder_;
    const CodePage* fixed_ = nullptr;
    const CodePage* const* live_;
};

} // namespace zentrel
