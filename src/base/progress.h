// Progress of a long operation in the status bar, and its cancel request (Esc).
#pragma once

namespace zentrel {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void show(int percent) = 0; // "n% done... Press Esc to cancel..."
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

} // namespace zentrel
