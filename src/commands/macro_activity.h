// Whether a macro records or plays, as the rest of the program sees it: many commands refuse
// to run meanwhile, the menus and the toolbar follow it, and a recordable command hands its
// record to the recorder through record(). The macros part keeps it current.
#pragma once

#include "commands/command_record.h"

namespace zentrel {

// RecordCommand: what a recordable command hands the last-command record to.
class CommandRecording {
public:
    virtual ~CommandRecording() = default;
    virtual void recordCommand(const CommandRecord& lastCommand) = 0;
};

struct MacroActivity {
    bool recording = false; // recording and not paused (MacroRecording)
    bool playing = false;   // a macro plays (MacroPlaying; also suppresses change tracking)
    bool paused = false;    // a recording is paused
    int actions = 0;        // the current macro's actions, as of its last state change
    CommandRecording* recorder = nullptr; // set by the macros part
    bool recordingOrPlaying() const { return recording || playing; }

    // A recordable command calls this after it filled the last-command record and before it
    // changes the text; it does nothing unless a macro is being recorded.
    void record(const CommandRecord& lastCommand) const {
        if (recording && recorder)
            recorder->recordCommand(lastCommand);
    }
};

} // namespace zentrel
