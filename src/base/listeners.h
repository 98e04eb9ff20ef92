// Any number of listeners for one kind of event, called in the order they subscribed; a
// subscription ends when its handle goes, so nobody has to clear a callback by hand.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zentrel {

// Ends its subscription when destroyed (or reset); movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(cancel_, {}))
            cancel();
    }
    explicit operator bool() const { return bool(cancel_); }

private:
    std::function<void()> cancel_;
};

template <typename... Args> class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners() : state_(std::make_shared<State>()) {}
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // The listener hears every notify() until the returned handle goes. A handle that outlives
    // this list does nothing when it goes.
    [[nodiscard]] Subscription subscribe(Listener listener) {
        const int id = ++state_->nextId;
        state_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->remove(id);
        });
    }
    // A listener that lives as long as the list (parts that live as long as the program).
    void always(Listener listener) {
        state_->entries.push_back({++state_->nextId, std::make_shared<Listener>(std::move(listener))});
    }

    // Calls every listener in subscription order. A listener may subscribe or unsubscribe
    // others meanwhile: the ones present when the call began are called, unless removed.
    void notify(Args... args) const {
        const std::vector<Entry> current = state_->entries;
        for (const Entry& e : current) {
            if (state_->contains(e.id))
                (*e.listener)(args...);
        }
    }
    bool empty() const { return state_->entries.empty(); }
    std::size_t size() const { return state_->entries.size(); }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::vector<Entry> entries;
        int nextId = 0;
        void remove(int id) {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool contains(int id) const {
            for (const Entry& e : entries)
                if (e.id == id)
                    return true;
            return false;
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace zentrel
