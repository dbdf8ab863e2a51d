// Multi-touch groups through the real dispatcher: a group formed at
// touch-down by the dispatch callback, its callbacks (Start on a member's
// touch-down), members that keep quiet, ending a group, and the group limit.
#include "TouchFixture.h"

using namespace gr;
using test::TouchTest;

namespace {

class ObserverMultiTouchTest : public TouchTest {
protected:
    // Forms a group of the first two fingers as the second one goes down, the
    // way a pinch handler would; every group callback is written down.
    void pinchOnSecondFinger(bool sendWhileMulti) {
        // The first finger alone finds no second free touch, so the callback returns early. Once
        // the pair is grouped neither counts as free, so later dispatches form no second group.
        // The flag is captured by value because the callback outlives this function call.
        observer->DispatchDelegate = [this, sendWhileMulti] {
            int a = observer->GetFirstNonMultiTouch();
            int b = observer->GetNextNonMultiTouch(a);
            if (a < 0 || b < 0) return;
            const int members[] = {a, b};
            ObserverMultiTouch* g = observer->CreateMultiTouch(members);
            // A fatal assertion inside this lambda leaves the lambda and not the test, but it does
            // stop the code below from using a null group.
            ASSERT_NE(g, nullptr);
            // The dispatch callback runs before the second finger's touch-down is sent, so the
            // flag already applies to that event: in the quiet case it is heard as nc:TouchDown,
            // not b:TouchDown.
            for (int m : members) slot(m).SendMessagesWhileMultiTouch = sendWhileMulti;
            g->TouchDelegate = [this](ObserverMultiTouch& group) {
                const ObserverTouch& t = group.ModifiedTouch();
                // A line reads group id, then the slot index of the changed member, then flags, as
                // in "group0:1:Start" when slot 1 goes down in group 0.
                std::string line = "group" + std::to_string(group.MultiTouchId) + ":" + std::to_string(group.ModifiedTouchIdx);
                if (group.Start) line += ":Start";
                if (t.CurrentState == FingerState::Ended) line += ":Ended";
                if (!t.Running) line += ":notRunning";
                // Group callbacks go into the same record as the touch events, so one list shows
                // how the two interleave.
                rec.heard.push_back({line, t.TouchId, t.FingerId, t.CurrentState, t.Running, t.LastPos});
            };
        };
    }
};

}  // namespace

// On each change the member's own event comes first and the group callback after it, as in
// a:BeginMove then group0:0. A quiet member that lifts leaves the group callback as the sole sign
// of it.
TEST_F(ObserverMultiTouchTest, GroupCallbacksFollowEveryChangeOfAMemberWithStartOnTouchDown) {
    struct Case {
        bool sendWhileMulti;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {true,
         {"a:TouchDown", "b:TouchDown", "group0:1:Start", "a:BeginMove", "group0:0", "b:BeginMove", "group0:1", "a:EndMove",
          "a:TouchUp", "group0:0:Ended", "b:EndMove", "b:TouchUp", "group0:1:Ended"}},
        // Quiet members go to the no-collider events at touch-down and on moves, and raise nothing at touch-up.
        {false,
         {"a:TouchDown", "nc:TouchDown", "group0:1:Start", "nc:BeginMove", "group0:0", "nc:BeginMove", "group0:1",
          "group0:0:Ended", "group0:1:Ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sendWhileMulti ? "members send their events" : "members keep quiet");
        // The framework sets up once per test, so the loop rebuilds the fixture itself. The group
        // from the first case is still running when its members lift, and without the rebuild the
        // second case would form group 1 instead of group 0. Calls stay paired, since the
        // framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        makeObserver();
        button("a", {300, 360, 0}, {200, 200});
        button("b", {900, 360, 0}, {200, 200});
        frame();
        // The callback must be in place before the fingers go down, because the group is formed
        // while the second touch-down is being dispatched.
        pinchOnSecondFinger(c.sendWhileMulti);
        down(1, {300, 360});
        down(2, {900, 360});
        ASSERT_TRUE(observer->MultiTouches[0].Running);
        EXPECT_FALSE(observer->MultiTouches[0].Start) << "Start is set only during the touch-down callback";
        EXPECT_EQ(observer->MultiTouches[0].TouchCount, 2);
        EXPECT_EQ(observer->MultiTouches[0].Touches[0], &slot(0));
        EXPECT_EQ(observer->MultiTouches[0].Touches[1], &slot(1));
        move(1, {310, 360});
        move(2, {910, 360});
        up(1, {310, 360});
        up(2, {910, 360});
        EXPECT_EQ(rec.names(), c.events);
        for (const auto& h : rec.heard) EXPECT_TRUE(h.running) << h.what << ": the group callback at touch-up still sees the slot running";
        EXPECT_TRUE(observer->MultiTouches[0].Running) << "nothing ends a group when its members lift";
    }
}

TEST_F(ObserverMultiTouchTest, EndMultiTouchClearsTheCallbackAndMembershipButMembersKeepTheirIds) {
    DragObserver& d = makeObserver();
    frame();
    // The three fingers are fed before a single frame, so they all go down in it and take slots 0,
    // 1 and 2.
    Input::get().feedTouch(1, {100, 100}, true, false);
    Input::get().feedTouch(2, {200, 100}, true, false);
    Input::get().feedTouch(3, {300, 100}, true, false);
    frame();
    const int first[] = {0};
    ObserverMultiTouch* g0 = d.CreateMultiTouch(first);  // group 0 stays running, so the next group is 1
    // These are slot indices, not finger ids: slot 1 holds finger 2, the one moved further down.
    const int members[] = {2, 1};
    ObserverMultiTouch* g = d.CreateMultiTouch(members);
    ASSERT_NE(g0, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->MultiTouchId, 1);
    int calls = 0;
    g->TouchDelegate = [&](ObserverMultiTouch&) { ++calls; };
    slot(1).SendMessagesWhileMultiTouch = false;
    d.EndMultiTouch(*g);
    EXPECT_FALSE(g->Running);
    EXPECT_FALSE(static_cast<bool>(g->TouchDelegate));
    for (int m : members) {
        EXPECT_FALSE(slot(m).MultiTouch);
        EXPECT_EQ(slot(m).MultiTouchId, 1) << "members keep the id of the group they were in";
    }
    EXPECT_FALSE(slot(1).SendMessagesWhileMultiTouch) << "and their quiet flag";
    EXPECT_TRUE(slot(0).MultiTouch) << "another group's member is untouched";
    move(2, {210, 100});
    // The moved finger was a member, so a callback left behind on the ended group would have been
    // counted here.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"nc:TouchDown", "nc:TouchDown", "nc:TouchDown", "nc:BeginMove"}))
        << "out of its group the touch sends again";
}

// Ending the group clears TouchDelegate while that very callback is running, and the lambda goes
// on to use its captures. The callable being run therefore has to survive the clearing. The new
// group takes slot 0 again, but its callback is not run for the change in progress: the first move
// gives "ending 0" and "formed 0", the second gives "new 0".
TEST_F(ObserverMultiTouchTest, ACallbackMayEndItsOwnGroupAndFormANewOne) {
    DragObserver& d = makeObserver();
    frame();
    down(1, {100, 100});
    const int members[] = {0};
    ObserverMultiTouch* g = d.CreateMultiTouch(members);
    ASSERT_NE(g, nullptr);
    std::vector<std::string> seen;
    g->TouchDelegate = [&](ObserverMultiTouch& group) {
        seen.push_back("ending " + std::to_string(group.MultiTouchId));
        d.EndMultiTouch(group);
        ObserverMultiTouch* again = d.CreateMultiTouch(members);  // takes the group slot just freed
        again->TouchDelegate = [&](ObserverMultiTouch& next) { seen.push_back("new " + std::to_string(next.MultiTouchId)); };
        seen.push_back("formed " + std::to_string(again->MultiTouchId));
    };
    move(1, {120, 100});
    move(1, {140, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"ending 0", "formed 0", "new 0"}));
    EXPECT_TRUE(d.MultiTouches[0].Running);
    EXPECT_TRUE(slot(0).MultiTouch);
}

// No finger is down and every group names the same slot 3, so forming a group requires neither a
// running touch nor one that is free of other groups. The sole limit met here is the number of
// groups.
TEST_F(ObserverMultiTouchTest, GroupsRunOutAfterEightAndBadIndicesFormNone) {
    DragObserver& d = makeObserver();
    frame();
    const int one[] = {3};
    for (int i = 0; i < DragObserver::MaxTouchCount; ++i) {
        ObserverMultiTouch* g = d.CreateMultiTouch(one);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->MultiTouchId, i);
    }
    EXPECT_EQ(d.CreateMultiTouch(one), nullptr) << "all eight groups are running";
    EXPECT_EQ(d.FindAvailableMultiTouch(), -1);
    // Freeing one from the middle shows that the search looks for a group that is not running,
    // rather than counting how many were handed out.
    d.EndMultiTouch(d.MultiTouches[5]);
    EXPECT_EQ(d.FindAvailableMultiTouch(), 5);

    // Valid slots are 0 to 7, so 8 is the first index out of range. One bad entry refuses the
    // whole group even though slot 0 is fine.
    const int outOfRange[] = {0, 8};
    EXPECT_EQ(d.CreateMultiTouch(outOfRange), nullptr);
    EXPECT_TRUE(Log::contains("INPUT: CreateMultiTouch: there is no touch slot 8"));
    // Each entry is a valid slot index, which leaves the count of nine as the reason for the
    // refusal.
    const int nine[] = {0, 1, 2, 3, 4, 5, 6, 7, 0};
    EXPECT_EQ(d.CreateMultiTouch(nine), nullptr);
    EXPECT_TRUE(Log::contains("INPUT: CreateMultiTouch takes at most 8 touches, not 9"));
    EXPECT_EQ(d.FindAvailableMultiTouch(), 5) << "a refused group takes no slot";
}

// The group is driven directly, without being created or having members. ModifiedTouch still
// resolves to a slot, so the modified index refers to the observer's slots and not to a position
// in the group's member list.
TEST_F(ObserverMultiTouchTest, BeginAndMultiTouchReportTheModifiedMember) {
    DragObserver& d = makeObserver();
    ObserverMultiTouch& g = d.MultiTouches[2];
    std::vector<std::string> seen;
    g.TouchDelegate = [&](ObserverMultiTouch& group) {
        seen.push_back(std::to_string(group.ModifiedTouchIdx) + (group.Start ? " start" : "") +
                       (&group.ModifiedTouch() == &slot(group.ModifiedTouchIdx) ? " slot" : " other"));
    };
    // Start is true inside the callback for BeginMultiTouch and false again for the plain
    // MultiTouch that follows, which is why only the first entry says "start".
    g.BeginMultiTouch(4);
    g.MultiTouch(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"4 start slot", "6 slot"}));
    EXPECT_FALSE(g.Start);
    g.TouchDelegate = nullptr;
    g.MultiTouch(1);  // no callback: nothing happens
    // The index is recorded even when there is no callback to tell.
    EXPECT_EQ(g.ModifiedTouchIdx, 1);
}
