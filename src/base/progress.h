// Progress of a long operation in the status bar, and its cancel request (Esc).
#pragma once

#include <QString>

namespace zentrel {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void show(int percent) = 0; // "n% done... Press Esc to cancel..."
    // For an operation whose share done is not known (a tool writing its output): its own
    // text in place of the percentage, with a Cancel button that asks what Esc asks.
    virtual void showActivity(const QString& /*text*/) {}
    // Clears the progress text (when one was shown) and ends the watch on Esc.
    virtual void clear() = 0;
    // True once the user asked to cancel (Esc) since the operation began; lets the window paint.
    virtual bool cancelRequested() = 0;
    // Forgets an earlier Esc before a new operation begins.
    virtual void resetCancel() = 0;
};

// One long operation's watch on Esc and on its progress text: it begins (an earlier Esc
// forgotten) when it is made and ends (the text cleared, keys and clicks taken again) on every
// way out of the scope, early returns and exceptions included. A message shown to the user must
// come after the watch ended, or the watch would swallow the answer.
class ProgressWatch {
public:
    explicit ProgressWatch(Progress* progress) : progress_(progress) {
        if (progress_)
            progress_->resetCancel();
    }
    ~ProgressWatch() {
        if (progress_)
            progress_->clear();
    }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;
    Progress* progress() const { return progress_; }

private:
    Progress* progress_;
};

// Reports whole-percent steps only when the figure changes.
class PercentSteps {
public:
    PercentSteps(Progress* progress, long long total) : progress_(progress), total_(total) {}
    void at(long long done) {
        if (!progress_ || total_ <= 0)
            return;
        const int percent = static_cast<int>(done * 100 / total_);
        if (percent != last_) {
            last_ = percent;
            progress_->show(percent);
        }
    }

private:
    Progress* progress_;
    long long total_;
    int last_ = -1;
};

// The progress and cancel check of one long text run (a tool, an indentation), polled at a
// rate that stays cheap when it is asked once per unit of work (a character, a line).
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
