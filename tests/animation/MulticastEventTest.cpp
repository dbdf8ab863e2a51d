// Handlers that subscribe or unsubscribe while the event is being raised.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/MulticastEvent.h"

using namespace gr;

TEST(MulticastEvent, HandlersChangingTheListDuringARaise) {
    MulticastEvent<int> ev;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures a and b by reference and reads them only
    // when raised, after both have been assigned.
    MulticastEvent<int>::Token a = 0, b = 0, c = 0;
    a = ev.subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        ev.unsubscribe(a);  // itself
        ev.unsubscribe(b);  // a later one: not called after its removal
        ev.subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    b = ev.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    c = ev.subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"})) << "added during the raise: waits for the next";
    EXPECT_EQ(ev.count(), 2u);
    calls.clear();
    // The first handler is gone, so it adds no second "late"; the one added during raise(1) now
    // runs, after c.
    ev.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2", "late2"}));
    EXPECT_TRUE(ev.subscribed(c));
    EXPECT_FALSE(ev.subscribed(a));
}

// The inner raise runs to its end before the outer one goes on: 1, then 2 and 12 from inside, then
// 11. The v == 1 test stops the recursion after one level.
TEST(MulticastEvent, ARaiseFromInsideAHandlerReachesEveryoneOnce) {
    MulticastEvent<int> ev;
    std::vector<int> seen;
    ev.subscribe([&](int v) {
        seen.push_back(v);
        if (v == 1) ev.raise(2);
    });
    ev.subscribe([&](int v) { seen.push_back(10 + v); });
    ev.raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 12, 11}));
}
