// Whether the program is inside an operation that runs an event loop of its own (a modal box
// or dialog, a long operation that watches Esc). Work that must not start in the middle of
// one, such as the external-change check and auto-save, waits until the last one has ended:
//   BusyState busy(post);                         // post: runs a job later from the event loop
//   { BusyState::Scope scope(busy); box.exec(); }  // around every nested event loop
//   Subscription s = busy.onIdle([&] { runWhatWaited(); });
// Idle listeners are called through `post` once the outermost scope has ended (so never from
// inside the code that ended it), and only if nothing became busy again meanwhile.
#pragma once

#include "base/listeners.h"

#include <functional>
#include <memory>
#include <utility>

namespace zentrel {

class BusyState {
public:
    using Post = std::function<void(std::function<void()> job)>;

    // Without `post` the idle listeners are called as the outermost scope ends.
    explicit BusyState(Post post = {})
        : post_(std::move(post)), state_(std::make_shared<State>()) {}
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    bool busy() const { return state_->depth > 0; }

    // Heard each time the program is idle again after being busy.
    [[nodiscard]] Subscription onIdle(std::function<void()> listener) {
        return state_->idle.subscribe(std::move(listener));
    }

    // Marks the program busy for its lifetime; scopes nest.
    class Scope {
    public:
        explicit Scope(BusyState& busy) : busy_(busy) { ++busy_.state_->depth; }
        ~Scope() {
            if (--busy_.state_->depth == 0)
                busy_.becameIdle();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BusyState& busy_;
    };

private:
    struct State {
        int depth = 0;
        Listeners<> idle;
    };

    void becameIdle() {
        // The job may run after this object is gone; it then does nothing.
        std::weak_ptr<State> weak = state_;
        auto notify = [weak] {
            if (auto state = weak.lock(); state && state->depth == 0)
                state->idle.notify();
        };
        if (post_)
            post_(std::move(notify));
        else
            notify();
    }

    Post post_;
    std::shared_ptr<State> state_;
};

} // namespace zentrel
