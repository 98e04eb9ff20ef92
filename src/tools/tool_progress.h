// The progress and cancel check of one long text tool run, polled at a rate that stays cheap
// when it is asked once per unit of work.
#pragma once

#include "base/progress.h"

namespace zentrel {

// Forgets an earlier Esc when the run begins and clears the percentage when it ends. The
// cancel request is polled only once every PollEvery units of work: asking lets the window
// paint, which must not happen per character.
class ToolProgress {
public:
    static constexpr long long PollEvery = 1 << 16;

    ToolProgress(Progress* progress, long long total)
        : progress_(progress), steps_(progress, total) {
        if (progress_)
            progress_->resetCancel();
    }
    ~ToolProgress() {
        if (progress_)
            progress_->clear();
    }
    ToolProgress(const ToolProgress&) = delete;
    ToolProgress& operator=(const ToolProgress&) = delete;

    // Shows the share `done` of the total, when its whole percentage changes.
    void show(long long done) { steps_.at(done); }
    // True once the user asked to cancel; `work` units were done since the last call.
    bool cancelled(long long work = 1) {
        if (cancelled_ || !progress_)
            return cancelled_;
        pending_ += work;
        if (pending_ >= PollEvery) {
            pending_ = 0;
            cancelled_ = progress_->cancelRequested();
        }
        return cancelled_;
    }
    // The usual call inside a loop: `work` units were done, `done` of the total in all. When
    // the request is polled the percentage is shown too.
    bool stopAt(long long done, long long work = 1) {
        if (cancelled_ || !progress_)
            return cancelled_;
        pending_ += work;
        if (pending_ < PollEvery)
            return false;
        show(done);
        return cancelledNow();
    }
    // Polls now, whatever the work since the last poll.
    bool cancelledNow() {
        pending_ = PollEvery;
        return cancelled(0);
    }
    bool wasCancelled() const { return cancelled_; }

private:
    Progress* progress_;
    PercentSteps steps_;
    long long pending_ = 0;
    bool cancelled_ = false;
};

} // namespace zentrel
