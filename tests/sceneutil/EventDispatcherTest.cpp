// Listener order and removal while a dispatch runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "sceneutil/EventDispatcher.h"

using namespace gr;

namespace {

// Records which listeners run and in what order. make() turns a name into a listener that appends
// it to names and then runs an optional action, through which the tests attach or remove listeners
// in the middle of a dispatch. The listeners hold a pointer to this object, so it must stay in
// place for as long as a dispatch can reach them. A test keeps the returned listener when it has
// to name it again for removal or lookup.
struct Calls {
    std::vector<std::string> names;
    EventDispatcher::Listener make(const std::string& name, std::function<void()> also = {}) {
        return EventDispatcher::MakeListener([this, name, also](EventDispatcher::Parameters) {
            // The name is stored before the action runs, so a listener that removes itself is
            // still on record.
            names.push_back(name);
            if (also) also();
        });
    }
};

}  // namespace

TEST(EventDispatcher, CallsListenersInTheOrderTheyWereAttached) {
    EventDispatcher d;
    Calls c;
    // Three ways of attaching are mixed, +=, + with the result assigned back, and AttachListener,
    // and they must all add at the end of the same list.
    d += c.make("a");
    d = d + c.make("b");
    d.AttachListener(c.make("c"));
    d.Dispatch();
    EXPECT_EQ(c.names, (std::vector<std::string>{"a", "b", "c"}));
}

// A removed listener that has not had its turn is not called: when 1 removes 2, the calls are 0,
// 1, 3. Removing one that has already run must not shift the walk: when 2 removes 0, listener 3
// still gets its turn.
TEST(EventDispatcher, RemovalDuringADispatchSkipsNobodyAndRepeatsNobody) {
    struct Case {
        const char* what;
        int remover;  // index of the listener that removes
        int removed;  // index of the listener it removes
        std::vector<std::string> expected;
    } cases[] = {
        {"itself", 1, 1, {"0", "1", "2", "3"}},
        {"a later one", 1, 2, {"0", "1", "3"}},
        {"an earlier one", 2, 0, {"0", "1", "2", "3"}},
        {"the last one", 0, 3, {"0", "1", "2"}},
    };
    for (const Case& k : cases) {
        EventDispatcher d;
        Calls c;
        std::vector<EventDispatcher::Listener> ls(4);
        // Each action keeps its own copy of i, as the loop variable is gone by the time it runs.
        // The vector is reached by reference and is full before the dispatch, so a listener can
        // remove one that was made after it.
        for (int i = 0; i < 4; ++i)
            ls[static_cast<std::size_t>(i)] = c.make(std::to_string(i), [&, i] {
                if (i == k.remover) d.RemoveListener(ls[static_cast<std::size_t>(k.removed)]);
            });
        for (auto& l : ls) d += l;
        d.Dispatch();
        EXPECT_EQ(c.names, k.expected) << k.what;
        EXPECT_FALSE(d.HasListener(ls[static_cast<std::size_t>(k.removed)])) << k.what;
        EXPECT_EQ(d.ListenerCount(), 3u) << k.what;
        // Except where the listener removed itself, the remover is still attached and now removes
        // one that is already gone; three calls are still expected.
        c.names.clear();
        d.Dispatch();
        EXPECT_EQ(c.names.size(), 3u) << k.what << ": the next dispatch sees the list as it is now";
    }
}

TEST(EventDispatcher, ListenersAttachedDuringADispatchWaitForTheNext) {
    EventDispatcher d;
    Calls c;
    auto late = c.make("late");
    // The second dispatch runs this action again while late is already attached, yet late is
    // called only once in it.
    d += c.make("first", [&] { d += late; });
    d.Dispatch();
    EXPECT_EQ(c.names, (std::vector<std::string>{"first"}));
    d.Dispatch();
    EXPECT_EQ(c.names, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventDispatcher, AListenerIsHeldOnce) {
    EventDispatcher d;
    Calls c;
    auto l = c.make("a");
    d += l;
    d += l;
    EXPECT_EQ(d.ToString(), "[EventsDispatcher] 1");
    d.Dispatch();
    EXPECT_EQ(c.names.size(), 1u);
    d -= l;
    EXPECT_EQ(d.ToString(), "[EventsDispatcher] 0");
    EXPECT_FALSE(d.HasListener(l));
}

TEST(EventDispatcher, ParametersReachEveryListener) {
    EventDispatcher d;
    std::vector<int> seen;
    d += EventDispatcher::MakeListener([&](EventDispatcher::Parameters p) {
        for (const std::any& a : p) seen.push_back(std::any_cast<int>(a));
    });
    // One value, a list of three and no value at all: the last call adds nothing to seen.
    d.Dispatch(std::any(7));
    std::vector<std::any> many{1, 2, 3};
    d.Dispatch(EventDispatcher::Parameters(many));
    d.Dispatch();
    EXPECT_EQ(seen, (std::vector<int>{7, 1, 2, 3}));
}

// The inner Dispatch has to return without calling anyone, which leaves calls at 1 and lets the
// outer one finish. If it went ahead, the listener would call itself without end.
TEST(EventDispatcher, ADispatchFromInsideItsOwnListenerIsRefused) {
    Log::setQuiet(true);
    Log::clearRecent();
    EventDispatcher d;
    int calls = 0;
    d += EventDispatcher::MakeListener([&](EventDispatcher::Parameters) {
        ++calls;
        d.Dispatch();
    });
    d.Dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log::contains("EVENTS: a dispatcher was dispatched again from inside one of its own listeners"));
    Log::setQuiet(false);
}
