// A touch event's handler list: order, changes during a raise, throwing handlers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "input/ObserverTouch.h"
#include "input/TouchEvent.h"

using namespace gr;

TEST(TouchEventTest, HandlersRunInSubscriptionOrderAndChangesDuringARaiseAreSafe) {
    TouchEvent e;
    ObserverTouch touch;
    std::vector<std::string> calls;
    // Both tokens are captured by reference, because the first handler is written before they have
    // values. Zero stands for no subscription, the same value subscribe returns for an empty
    // handler.
    TouchEvent::Token second = 0, late = 0;
    const TouchEvent::Token first = e.subscribe([&](ObserverTouch&) {
        calls.push_back("first");
        e.unsubscribe(second);  // removed during the raise: not called any more
        if (!late) late = e.subscribe([&](ObserverTouch&) { calls.push_back("late"); });
    });
    second = e.subscribe([&](ObserverTouch&) { calls.push_back("second"); });
    e.subscribe([&](ObserverTouch& t) {
        calls.push_back("third " + std::to_string(t.TouchId));
        e.unsubscribe(first);  // itself removing another: the entries stay put until the raise ends
    });
    touch.TouchId = 3;
    e.raise(touch);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third 3"})) << "a handler added during a raise waits for the next one";
    // Three handlers and the late one make four; first and second were removed, which leaves two.
    EXPECT_EQ(e.count(), 2u);
    EXPECT_FALSE(e.subscribed(first));
    EXPECT_TRUE(e.subscribed(late));
    calls.clear();
    e.raise(touch);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 3", "late"}));
    EXPECT_EQ(e.subscribe(nullptr), 0u) << "an empty handler is not subscribed";
    e.clear();
    EXPECT_TRUE(e.empty());
    e.raise(touch);  // nobody listens: nothing happens
}

TEST(TouchEventTest, AThrowingHandlerLeavesTheEventUsable) {
    TouchEvent e;
    ObserverTouch touch;
    int calls = 0;
    TouchEvent::Token bad = e.subscribe([&](ObserverTouch&) {
        // Added just before the throw, so the raise is left by an exception while a new handler is
        // still waiting to join.
        e.subscribe([&](ObserverTouch&) { ++calls; });
        throw std::runtime_error("broken");
    });
    // The exception passes through raise to the caller and is not swallowed.
    EXPECT_THROW(e.raise(touch), std::runtime_error);
    e.unsubscribe(bad);
    EXPECT_EQ(e.count(), 1u) << "the handler added before the throw joined the list";
    // With the throwing handler gone, this raise runs the added one once. A count of 1 also shows
    // it did not run during the raise that threw.
    e.raise(touch);
    EXPECT_EQ(calls, 1);
}
