// Auto-save: every "Save"/"AutoSave" minutes the active document is saved when it holds unsaved
// changes, a never-saved one through the Save As dialog. The program drives it:
//   AutoSave autoSave(..., timer, ...);  // timer: calls minuteElapsed() once a minute
//   autoSave.setMinutes(settings.get(keys::SaveAutoSave));  // start-up and Preferences
// The timer runs exactly while the interval is not 0. A save that falls due while another
// operation runs its own event loop (BusyState) waits until it has ended. It never writes over
// a file another program changed since it was loaded or saved: it skips that save and says so
// in the status bar, and the change check asks at the next activation. (Asking now would pop a
// question up in the middle of typing, whose Enter would answer "Yes", reload, and lose the
// changes auto-save is there to keep.)
#pragma once

#include "base/busy_state.h"
#include "documents/document_session.h"
#include "documents/external_change.h"

namespace zentrel {

class DocumentWindows;

// A timer that calls back once a minute while it runs (a QTimer in the program, see
// MinuteTicks; driven by hand in tests).
class MinuteTimer {
public:
    virtual ~MinuteTimer() = default;
    virtual void setRunning(bool on) = 0;
};

class AutoSave {
public:
    // All are kept by reference and must outlive this object.
    AutoSave(DocumentSession& session, DocumentWindows& windows, ExternalChangeCheck& check,
             UserPrompts& prompts, BusyState& busy, MinuteTimer& timer, ChangeWatchHost& host,
             const ChangeWatchOptions& options, const LanguageStrings* strings = nullptr);

    // The interval in whole minutes, 0 = off; the count of minutes starts again.
    void setMinutes(int minutes);
    int minutes() const { return minutes_; }

    // The timer's minute: when the interval is full, the active document is saved.
    void minuteElapsed();

private:
    void saveActive();

    DocumentSession& session_;
    DocumentWindows& windows_;
    ExternalChangeCheck& check_;
    UserPrompts& prompts_;
    BusyState& busy_;
    MinuteTimer& timer_;
    ChangeWatchHost& host_;
    const ChangeWatchOptions& options_;
    const LanguageStrings* strings_;
    Subscription idle_;
    int minutes_ = 0;
    int counted_ = 0;
    bool pending_ = false; // fell due while the program was busy
};

} // namespace zentrel
