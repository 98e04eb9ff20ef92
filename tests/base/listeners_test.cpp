// Listener lists: order, subscriptions ending with their handles, changes while notifying.
#include "base/listeners.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zentrel {
namespace {

TEST(Listeners, CalledInSubscriptionOrderUntilTheHandleGoes) {
    Listeners<int&> list;
    std::string heard;
    Subscription first = list.subscribe([&](int& v) { heard += "a" + std::to_string(v++); });
    {
        Subscription second = list.subscribe([&](int& v) { heard += "b" + std::to_string(v); });
        int value = 1;
        list.notify(value);
        EXPECT_EQ(value, 2); // a listener may change what the next one sees
    }
    int value = 5;
    list.notify(value);
    EXPECT_EQ(heard, "a1b2a5");
    first.reset();
    EXPECT_TRUE(list.empty());
}

TEST(Listeners, ChangesDuringANotification) {
    Listeners<> list;
    std::string heard;
    std::optional<Subscription> later;
    Subscription removed;
    Subscription first = list.subscribe([&] {
        heard += "1";
        removed.reset(); // ends a listener that has not been called yet
        if (!later)
            later = list.subscribe([&] { heard += "3"; }); // joins from the next call on
    });
    removed = list.subscribe([&] { heard += "2"; });
    list.notify();
    list.notify();
    EXPECT_EQ(heard, "113");
}

TEST(Listeners, AHandleThatOutlivesItsListDoesNothing) {
    Subscription handle;
    {
        Listeners<> list;
        handle = list.subscribe([] {});
    }
    handle.reset(); // must not touch the destroyed list
    SUCCEED();
}

} // namespace
} // namespace zentrel
