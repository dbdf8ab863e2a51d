// The touch dispatcher: the singleton, the hit test's two paths and how they
// are weighed, fingers on held buttons, the ninth finger, the no-collider
// events, mouse emulation, destroyed colliders and handlers that throw.
#include "TouchFixture.h"

#include <stdexcept>

#include "platform/core/PlatformInfo.h"

using namespace gr;
using test::TouchTest;

namespace {

// Compared as a whole line, so the wording here has to stay exactly that of the dispatcher.
constexpr const char* kMissingLine =
    "[DragObserver] Could not locate an DragObserver object. You have to have exactly one DragObserver in the scene.";

// Adds nothing to the shared fixture and only gives these tests a suite name of their own. The
// observer, the recorder rec and the helpers used below come from TouchTest.
class DragObserverTest : public TouchTest {};

}  // namespace

TEST_F(DragObserverTest, InstanceLogsTheExactLineWhileThereIsNoneAndFindsOneOnceItExists) {
    EXPECT_EQ(DragObserver::Instance(), nullptr);
    EXPECT_EQ(Log::count(kMissingLine), 1u);
    EXPECT_EQ(DragObserver::Instance(), nullptr);
    EXPECT_EQ(Log::count(kMissingLine), 2u) << "searched again, and told again";

    // A collider without a dispatcher says so at its first frame and is never registered.
    ObserverCollider& orphan = button("orphan", {640, 360, 0}, {100, 100});
    // The collider looks for the dispatcher in this frame, finds none, and brings the count of
    // lines from 2 to 3.
    frame();
    EXPECT_EQ(Log::count(kMissingLine), 3u);

    DragObserver& d = makeObserver();
    EXPECT_EQ(DragObserver::Instance(), &d);
    EXPECT_EQ(DragObserver::InstanceOrNull(), &d);
    // The slots are wired when the dispatcher is made: each knows its owner and carries its own
    // index, on which the lookups by slot rely.
    for (const ObserverTouch& t : d.Touches) EXPECT_EQ(t.Observer, &d);
    for (int i = 0; i < DragObserver::MaxTouchCount; ++i) {
        EXPECT_EQ(d.Touches[static_cast<std::size_t>(i)].TouchId, i);
        EXPECT_EQ(d.MultiTouches[static_cast<std::size_t>(i)].MultiTouchId, i);
    }
    frame();
    EXPECT_TRUE(d.ObserverClients().empty()) << "registration happens once, in the collider's first frame";
    // The finger lands in the middle of the orphan's box, but the bounds path goes through
    // registered clients only, so the touch is raised as one without a collider.
    down(1, {640, 360});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"nc:TouchDown"});
    EXPECT_EQ(slot(0).TouchCollider, nullptr);
    (void)orphan;

    engine().destroy(&d.gameObject());
    // destroy() takes effect at the end of a frame, so one has to pass before the cached instance
    // can be checked.
    frame();
    EXPECT_EQ(DragObserver::InstanceOrNull(), nullptr) << "a destroyed dispatcher is no longer cached";
}

TEST_F(DragObserverTest, ClientsAreAddedOnceAndRemovedOnRequest) {
    DragObserver& d = makeObserver();
    ObserverCollider& a = button("a", {640, 360, 0}, {100, 100});
    frame();
    ASSERT_EQ(d.ObserverClients(), std::vector<ObserverCollider*>{&a});
    // The collider registered itself in the frame above; adding it again must not produce a second
    // entry.
    d.AddClient(&a);
    EXPECT_EQ(d.ObserverClients().size(), 1u);
    d.RemoveClient(&a);
    EXPECT_TRUE(d.ObserverClients().empty());
    d.RemoveClient(&a);  // not there: nothing happens
    down(1, {640, 360});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"nc:TouchDown"}) << "an unregistered collider is not hit by its box";
}

TEST_F(DragObserverTest, ASecondFingerOnAHeldButtonGoesToTheNoColliderEventsUnlessTheFirstAllowsMany) {
    struct Case {
        bool allowMany;
        std::vector<std::string> events;
    };
    // One recorded sequence for each setting. The second finger is lifted first, so the third
    // event belongs to it and the last to the first finger.
    const Case cases[] = {
        {false, {"btn:TouchDown", "nc:TouchDown", "nc:TouchUp", "btn:TouchUp"}},
        {true, {"btn:TouchDown", "btn:TouchDown", "btn:TouchUp", "btn:TouchUp"}},
    };
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowMany ? "AllowManyTouches set" : "AllowManyTouches not set");
        rec.clear();
        // The permission is set on the touch of the finger that holds the button, from inside its
        // own touch-down. The test for finger 1 leaves the second finger's touch alone, since the
        // holder's flag is the one that decides.
        TouchEvent::Token t = btn.TouchDown.subscribe([&](ObserverTouch& touch) {
            if (touch.FingerId == 1) touch.AllowManyTouches = c.allowMany;
        });
        down(1, {640, 360});
        down(2, {650, 350});
        // The second finger has a slot either way; what differs is whether that slot has a
        // collider.
        EXPECT_EQ(slot(1).TouchCollider, c.allowMany ? &btn : nullptr);
        up(2, {650, 350});
        up(1, {640, 360});
        EXPECT_EQ(rec.names(), c.events);
        // Without this the handler of the first case would still run in the second, beside the new
        // one.
        btn.TouchDown.unsubscribe(t);
        frame();
    }
}

TEST_F(DragObserverTest, ANinthFingerIsIgnoredForItsWholeLife) {
    makeObserver();
    // The button covers the whole 1280 x 720 screen, so no finger can miss it. As many touches are
    // not allowed, the first one holds it and the others are raised as touches without a collider.
    button("btn", {640, 360, 0}, {1280, 720});
    frame();
    // All eight go down within one frame and take slots 0 to 7 in turn.
    for (int f = 1; f <= 8; ++f) Input::get().feedTouch(f, {100.0f + 10.0f * f, 100.0f}, true, false);
    frame();
    // One touch-down for each finger, wherever it was raised, so every slot is now taken.
    ASSERT_EQ(rec.heard.size(), 8u);
    EXPECT_EQ(observer->FindAvailableTouch(), -1);
    rec.clear();
    down(9, {640, 360});
    EXPECT_TRUE(rec.heard.empty()) << "no slot: no touch-down";
    EXPECT_EQ(observer->FindObserverTouch(9), -1);
    // Finger 1 lifts where it went down, at x = 100 + 10 * 1 = 110, and frees slot 0. A finger is
    // given a slot only at its touch-down, so finger 9 does not move into it.
    up(1, {110, 100});  // a slot comes free; the ninth finger still has none
    rec.clear();
    move(9, {700, 400});
    move(9, {710, 400});
    up(9, {710, 400});
    EXPECT_TRUE(rec.heard.empty()) << "its moves and its touch-up find no slot";
    EXPECT_EQ(observer->FindAvailableTouch(), 0);
    down(10, {640, 360});
    EXPECT_EQ(slot(0).FingerId, 10) << "a new finger takes the free slot";
}

TEST_F(DragObserverTest, PhysicsAndBoundsCandidatesAreWeighedByZ) {
    struct Case {
        const char* name;
        bool usePhysics, useBounds;
        std::vector<float> solidZ;  // centres of 10-deep physics boxes on the ray
        bool flat;                  // a bounds collider under the finger, at the hit z of the (only) box plus flatDz
        float flatDz;
        const char* winner;         // "" for none
    };
    // A box centred at z 5 and 10 deep has its near face at z 0, and one at 50 has it at 45. The
    // flat collider is placed at that face plus flatDz: at 0.5 the box is nearer and wins, at -0.5
    // the flat one does. Between two boxes 45 beats 0, the reverse of the rule between the two
    // paths.
    const Case cases[] = {
        {"equal z: the bounds collider wins", true, true, {5}, true, 0.0f, "flat"},
        {"the physics hit at the smaller z wins", true, true, {5}, true, 0.5f, "solid0"},
        {"the bounds collider at the smaller z wins", true, true, {5}, true, -0.5f, "flat"},
        {"of two physics hits the larger z wins", true, true, {5, 50}, false, 0.0f, "solid1"},
        {"of two physics hits the larger z wins, made the other way round", true, true, {50, 5}, false, 0.0f, "solid0"},
        {"physics off: the box is not seen", false, true, {5}, false, 0.0f, ""},
        {"bounds off: the flat collider is not seen", true, false, {}, true, 0.0f, ""},
        {"both off: only the no-collider events", false, false, {5}, true, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is taken down and set up by hand for each row, as gtest does that only once
        // a test. Colliders of the row before would otherwise still lie under the finger.
        TearDown();
        SetUp();
        rec.clear();
        // Starts with physics on and bounds off, whatever the row asks for, so that the measuring
        // hit test below can find nothing but the box.
        DragObserver& d = makeObserver({.usePhysics = true, .useObserverColliders = false});
        for (std::size_t i = 0; i < c.solidZ.size(); ++i) solid("solid" + std::to_string(i), {640, 360, c.solidZ[i]}, {100, 100, 10});
        frame();
        if (c.flat) {
            float z = 0.0f;
            if (!c.solidZ.empty()) {
                glm::vec3 p{640, 360, 0};
                ASSERT_NE(d.DefaultHitTest(p), nullptr);
                // The depth is measured and not written as 0, because the row with equal z needs
                // the very same float on both sides; the smallest rounding difference would decide
                // the winner.
                z = d.LastHit().point.z;  // where Bullet puts the box's face, exactly
                EXPECT_NEAR(z, c.solidZ[0] - 5.0f, 1e-3f);
            }
            button("flat", {640, 360, z + c.flatDz}, {100, 100});
            frame();
        }
        // The switches of the row come into force only now, after the measurement and just before
        // the finger goes down.
        d.UsePhysics = c.usePhysics;
        d.UseObserverColliders = c.useBounds;
        down(1, {640, 360});
        const ObserverTouch& t = slot(0);
        // An empty name starts with its terminating zero, so this is false for the rows without a
        // winner.
        if (*c.winner) {
            ASSERT_NE(t.TouchCollider, nullptr);
            EXPECT_EQ(t.TouchCollider->gameObject().name(), c.winner);
            EXPECT_EQ(rec.names(), std::vector<std::string>{std::string(c.winner) + ":TouchDown"});
            const bool fromPhysics = std::string(c.winner) != "flat";
            // The touch and the dispatcher each remember which path won, and the two must agree.
            EXPECT_EQ(t.IsPhysics, fromPhysics);
            EXPECT_EQ(d.PhysicsHit(), fromPhysics);
            if (fromPhysics) {
                EXPECT_EQ(t.Hit.gameObject(), &t.TouchCollider->gameObject());
            }
        } else {
            EXPECT_EQ(t.TouchCollider, nullptr);
            EXPECT_EQ(rec.names(), std::vector<std::string>{"nc:TouchDown"});
        }
        up(1, {640, 360});
    }
}

TEST_F(DragObserverTest, TheLayerMaskHoldsOnBothPaths) {
    const int kButtons = 8;
    // The mask has the bit of layer 5 set and no other, so layer 8 is shut out on both paths.
    DragObserver& d = makeObserver({.usePhysics = true, .layerMask = 1 << 5});
    button("flatOut", {300, 300, 0}, {100, 100}, kButtons);
    // At z 1 this lies behind flatOut at z 0. It can win only if the mask is applied before the
    // depths are compared.
    button("flatIn", {300, 300, 1}, {100, 100}, 5);
    solid("solidOut", {900, 300, 0}, {100, 100, 10}, kButtons);
    frame();
    down(1, {300, 300});
    down(2, {900, 300});
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"flatIn:TouchDown", "nc:TouchDown"}))
        << "the nearer flat collider and the box are on a layer outside the mask";
    // -1 has every bit set, so layer 8 is let in. The second finger is still down at the same
    // place but holds no collider, so the box is free for the third.
    d.LayerMask = -1;
    down(3, {900, 300});
    EXPECT_EQ(rec.names().back(), "solidOut:TouchDown");
}

TEST_F(DragObserverTest, TheBoundsPathTakesTheSmallestZAndIgnoresInactiveOrDisabledColliders) {
    DragObserver& d = makeObserver();
    ObserverCollider& back = button("back", {640, 360, 5}, {200, 200});
    // Made after "back" but with the smaller z, so it must win by depth and not by the order of
    // registration.
    ObserverCollider& front = button("front", {640, 360, -5}, {200, 200});
    frame();
    down(1, {640, 360});
    up(1, {640, 360});
    // Disabling the component and, further down, deactivating its object are two separate ways to
    // be skipped, and both let the touch through to "back".
    front.setEnabled(false);
    down(2, {640, 360});
    up(2, {640, 360});
    front.setEnabled(true);
    front.gameObject().setActive(false);
    down(3, {640, 360});
    up(3, {640, 360});
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"front:TouchDown", "front:TouchUp", "back:TouchDown", "back:TouchUp",
                                                     "back:TouchDown", "back:TouchUp"}));
    // Neither way takes a collider off the list, so it can be hit again once it is active and
    // enabled, without registering anew.
    EXPECT_EQ(d.ObserverClients().size(), 2u) << "skipped colliders keep their registration";
    EXPECT_EQ(d.ObserverClients().front(), &front) << "the list is kept sorted by z";
    (void)back;
}

TEST_F(DragObserverTest, ADestroyedColliderLeavesTheListBeforeTheNextHitTest) {
    DragObserver& d = makeObserver();
    ObserverCollider& top = button("top", {640, 360, -5}, {200, 200});
    button("under", {640, 360, 5}, {200, 200});
    ObserverCollider& held = button("held", {200, 200, 0}, {100, 100});
    frame();
    ASSERT_EQ(d.ObserverClients().size(), 3u);
    down(7, {200, 200});  // a finger holds "held" while it is destroyed
    move(7, {210, 200});
    // One destroyed collider is untouched and the other is held by a finger: the first checks the
    // client list, the second the pointer kept in a running slot.
    engine().destroy(&top.gameObject());
    engine().destroy(&held.gameObject());
    frame();  // the end of this frame destroys them
    EXPECT_EQ(d.ObserverClients().size(), 1u) << "both left the client list";
    EXPECT_EQ(slot(0).TouchCollider, nullptr) << "the slot no longer points at the dead collider";
    EXPECT_TRUE(slot(0).Running);
    rec.clear();
    // Slot 0 still runs for finger 7, so this finger gets another one, and the hit test goes
    // through a list that no longer has "top" in it.
    down(1, {640, 360});
    move(7, {220, 200});
    up(7, {220, 200});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"under:TouchDown"})
        << "the next hit test finds the collider under the destroyed one; the orphaned finger raises nothing more";
    EXPECT_FALSE(slot(0).Running) << "and its slot comes free at touch-up";
}

TEST_F(DragObserverTest, ACustomHitTestTakesOverAndNoneFallsBackToTheDefault) {
    // Answers each touch with the same collider and rewrites the position, which is passed by
    // reference, so the test can tell that both results are used.
    struct Everywhere : IDragObserverHitTest {
        ObserverCollider* target = nullptr;
        ObserverCollider* HitTest(glm::vec3& position) override {
            position = {1, 2, 3};
            return target;
        }
    } custom;
    DragObserver& d = makeObserver();
    // Ten units wide at (100, 100), far from the finger at (640, 360): the default hit test could
    // not have chosen it.
    ObserverCollider& far = button("far", {100, 100, 0}, {10, 10});
    custom.target = &far;
    frame();
    d.HitTestDelegate = &custom;
    down(1, {640, 360});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"far:TouchDown"});
    // The slot starts from the position the hit test wrote, not from where the finger was.
    EXPECT_EQ(slot(0).StartPos, glm::vec3(1, 2, 3));
    up(1, {640, 360});
    // Back to the default test, which also lets go of the pointer to a local object before the
    // test function ends.
    d.HitTestDelegate = nullptr;
    rec.clear();
    down(2, {100, 100});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"far:TouchDown"});
    // The default test leaves the finger's x and y as they are here and gives z as -100.
    EXPECT_EQ(slot(0).StartPos, glm::vec3(100, 100, -100));
}

TEST_F(DragObserverTest, WithoutACameraEveryTouchGoesToTheNoColliderEventsAndOneLineSaysWhy) {
    makeObserver({.withCamera = false});
    button("btn", {640, 360, 0}, {100, 100});
    frame();
    down(1, {640, 360});
    // Without a collider the gesture still runs its full course: the move opens with BeginMove,
    // and the touch-up closes it with EndMove before TouchUp.
    move(1, {650, 360});
    up(1, {650, 360});
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"nc:TouchDown", "nc:BeginMove", "nc:EndMove", "nc:TouchUp"}));
    // The count is taken after the whole gesture, so the line must not be repeated with each
    // event.
    EXPECT_EQ(Log::count("INPUT: [DragObserver] DragObserver has no camera (Cam): touches hit nothing"), 1u);
}

TEST_F(DragObserverTest, AThrowingHandlerIsLoggedAndTheTouchStillEnds) {
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    // The recorder was already listening when these were subscribed, so both events are recorded
    // although a handler throws.
    btn.TouchDown.subscribe([](ObserverTouch&) { throw std::runtime_error("handler broke"); });
    btn.TouchUp.subscribe([](ObserverTouch&) { throw std::runtime_error("handler broke again"); });
    frame();
    down(1, {640, 360});
    up(1, {640, 360});
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"btn:TouchDown", "btn:TouchUp"}));
    // Shows that the exception from TouchUp did not skip the step that frees the slot.
    EXPECT_FALSE(slot(0).Running) << "the slot is free again";
    EXPECT_TRUE(Log::contains("handler broke again"));
    btn.TouchDown.clear();
    btn.TouchUp.clear();
    // clear() dropped every subscriber, the recorder among them, so it has to listen again before
    // the next touch.
    rec.listen(btn);
    rec.clear();
    down(2, {640, 360});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"btn:TouchDown"}) << "the events keep working";
}

TEST_F(DragObserverTest, SlotLookupsScanInIndexOrder) {
    DragObserver& d = makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    frame();
    EXPECT_EQ(d.GetFirstTouch(), -1);
    Input::get().feedTouch(11, {10, 10}, true, false);
    // The middle one of three fingers fed in a single frame is the one on the button, so slots 0
    // and 2 have no collider and slot 1 has one.
    Input::get().feedTouch(12, {640, 360}, true, false);
    Input::get().feedTouch(13, {20, 20}, true, false);
    frame();
    EXPECT_EQ(d.GetFirstTouch(), 0);
    EXPECT_EQ(d.GetNextTouch(0), 1);
    EXPECT_EQ(d.GetNextTouch(2), -1);
    EXPECT_EQ(d.FindObserverTouch(13), 2);
    EXPECT_EQ(d.FindObserverTouch(&btn), 1);
    // Slots 0 and 2 hold a null collider, so a plain comparison would answer 0; a search for null
    // must find nothing.
    EXPECT_EQ(d.FindObserverTouch(static_cast<const ObserverCollider*>(nullptr)), -1);
    EXPECT_EQ(d.FindAvailableTouch(), 3);
    // Joins slots 0 and 2 and leaves slot 1 as the one running touch outside a multi-touch.
    const int members[] = {0, 2};
    ASSERT_NE(d.CreateMultiTouch(members), nullptr);
    EXPECT_EQ(d.GetFirstNonMultiTouch(), 1);
    EXPECT_EQ(d.GetNextNonMultiTouch(1), -1);
    // The answer is the slot of the touch, 2 for finger 13, and not the index of the multi-touch.
    // Finger 12 is running but belongs to no multi-touch, hence -1 below.
    EXPECT_EQ(d.FindObserverMultiTouch(13), 2);
    EXPECT_EQ(d.FindObserverMultiTouch(12), -1);
    EXPECT_EQ(d.FindAvailableMultiTouch(), 1);
    // Emptied first, so that the summary found afterwards can only come from this call.
    Log::clearRecent();
    d.DebugLog();
    EXPECT_TRUE(Log::contains("Touches: 3; MultiTouches: 1"));
}

// Mouse emulation

TEST_F(DragObserverTest, TheMouseIsATouchOnlyOnADevelopmentHostWithEmulationOn) {
    struct Case {
        PlatformInfo::Kind platform;
        bool emulateMouse;
        bool emulates;
    };
    // Emulation needs both the request and a desktop platform; each of the two rows that fail
    // lacks one of them.
    const Case cases[] = {
        {PlatformInfo::Kind::Desktop, true, true},
        {PlatformInfo::Kind::Desktop, false, false},
        {PlatformInfo::Kind::Android, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform == PlatformInfo::Kind::Android ? "android" : "desktop") + (c.emulateMouse ? ", on" : ", off"));
        TearDown();
        SetUp();
        // Has to come before the dispatcher is made, as its EmulateMouse is checked straight after
        // that and must already reflect the platform.
        PlatformInfo::setKind(c.platform);
        DragObserver& d = makeObserver({.emulateMouse = c.emulateMouse});
        EXPECT_EQ(d.EmulateMouse, c.emulates);
        button("btn", {640, 360, 0}, {100, 100});
        frame();
        Input::get().feedMouseButton(0, true, {640, 360});
        frame();
        Input::get().feedMouseMove({700, 405});
        frame();
        Input::get().feedMouseButton(0, false, {700, 405});
        frame();
        if (c.emulates) {
            EXPECT_EQ(rec.names(), (std::vector<std::string>{"btn:TouchDown", "btn:BeginMove", "btn:EndMove", "btn:TouchUp"}));
            // The mouse has a slot index of its own and does not take the first free one as a
            // finger does.
            EXPECT_EQ(rec.heard[0].touchId, DragObserver::MouseTouchIndex);
            EXPECT_EQ(rec.heard[0].fingerId, 0);
            // No touch of the system stands behind the mouse, which the slot shows with -1.
            EXPECT_EQ(slot(DragObserver::MouseTouchIndex).SystemTouchId, -1);
            EXPECT_EQ(slot(DragObserver::MouseTouchIndex).LastPos, glm::vec3(700, 405, -100));
        } else {
            EXPECT_TRUE(rec.heard.empty());
        }
        // Holds in all three rows: the button was let go where the mouse is emulated, and was
        // never taken up where it is not.
        EXPECT_EQ(d.MouseButton(), -1);
    }
}

TEST_F(DragObserverTest, TheMouseButtonThatPressedHoldsTheTouchUntilItIsReleased) {
    DragObserver& d = makeObserver({.emulateMouse = true});
    button("btn", {640, 360, 0}, {100, 100});
    frame();
    Input::get().feedMouseButton(1, true, {640, 360});
    frame();
    EXPECT_EQ(d.MouseButton(), 1);
    // The dispatcher remembers the button that began the touch, 1 here, so neither the press nor
    // the release of button 0 means anything until that one is let go.
    Input::get().feedMouseButton(0, true, {640, 360});  // a second button while the right one holds
    frame();
    Input::get().feedMouseButton(0, false, {640, 360});
    frame();
    EXPECT_EQ(rec.names(), std::vector<std::string>{"btn:TouchDown"}) << "the left button neither restarts nor ends the right one's touch";
    // A frame with the mouse at rest must not raise BeginMove, which would show up in the list
    // below.
    frame();  // the mouse held still: no move
    Input::get().feedMouseButton(1, false, {640, 360});
    frame();
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"btn:TouchDown", "btn:TouchUp"}));
    EXPECT_EQ(d.MouseButton(), -1);
    rec.clear();
    // Buttons 0 and 1 can begin a touch; button 2 raises nothing, neither at its press nor at its
    // release.
    Input::get().feedMouseButton(2, true, {640, 360});  // the middle button is not a touch
    frame();
    Input::get().feedMouseButton(2, false, {640, 360});
    frame();
    EXPECT_TRUE(rec.heard.empty());
}

TEST_F(DragObserverTest, TheMouseIsNotLookedAtInAFrameWithTouches) {
    DragObserver& d = makeObserver({.emulateMouse = true});
    button("btn", {640, 360, 0}, {100, 100});
    frame();
    // This finger stays down through the next frame, so the mouse press falls into a frame that
    // has a touch and is passed over.
    down(1, {10, 10});
    Input::get().feedMouseButton(0, true, {640, 360});
    frame();
    EXPECT_EQ(d.MouseButton(), -1);
    EXPECT_EQ(rec.names(), std::vector<std::string>{"nc:TouchDown"});
    up(1, {10, 10});
    // The press was passed over and is not made up for once the finger has gone, so there is no
    // mouse touch for this release to end.
    Input::get().feedMouseButton(0, false, {640, 360});  // released while nothing holds: no touch-up anywhere
    frame();
    // One more frame, so that an event raised late would still be seen.
    frame();
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"nc:TouchDown", "nc:TouchUp"}));
    EXPECT_FALSE(slot(DragObserver::MouseTouchIndex).Running);
}
