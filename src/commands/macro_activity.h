// Whether a macro records or plays: many commands refuse to run meanwhile.
#pragma once

namespace zentrel {

struct MacroActivity {
    bool recording = false; // recording and not paused
    bool playing = false;
    bool recordingOrPlaying() const { return recording || playing; }
};

} // namespace zentrel
