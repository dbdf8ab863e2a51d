// A touch slot's life through the real dispatcher: the states a finger goes
// through, the events each change raises and what a listener sees of the slot
// while it runs.
#include "TouchFixture.h"

#include "platform/physics/BoxCollider.h"

using namespace gr;
using test::TouchTest;

namespace {

class ObserverTouchTest : public TouchTest {};

struct Step {
    char kind;  // 'd' down, 'm' move, 'u' up
    glm::vec2 at;
};

// The two lists run in parallel: statesDuring[i] is the slot's state while events[i] is being
// raised, so they must have equal length.
struct LifeCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;        // what the listeners hear, in order
    std::vector<FingerState> statesDuring;  // the slot's state during each event
};

}  // namespace

// The first move raises BeginMove and later ones Moving. EndMove comes before TouchUp if the
// finger moved at all, and a tap skips it. The collider is chosen at touch-down, so neither
// sliding off nor sliding over the button changes who hears the rest.
TEST_F(ObserverTouchTest, EachChangeOfAFingerRaisesItsEventsInTheStateTableOrder) {
    // The button spans 590 to 690 in x and 310 to 410 in y, so the first three points are on it
    // and the last is well outside.
    const glm::vec2 in{640, 360}, in2{650, 370}, in3{660, 380}, out{100, 100};
    const LifeCase cases[] = {
        {"a tap never moves", {{'d', in}, {'u', in}}, {"btn:TouchDown", "btn:TouchUp"}, {FingerState::FingerDown, FingerState::FingerDown}},
        {"one move",
         {{'d', in}, {'m', in2}, {'u', in2}},
         {"btn:TouchDown", "btn:BeginMove", "btn:EndMove", "btn:TouchUp"},
         {FingerState::FingerDown, FingerState::FingerMove, FingerState::FingerMove, FingerState::FingerMove}},
        {"moves after the first are Moving",
         {{'d', in}, {'m', in2}, {'m', in3}, {'m', in2}, {'u', in}},
         {"btn:TouchDown", "btn:BeginMove", "btn:Moving", "btn:Moving", "btn:EndMove", "btn:TouchUp"},
         {FingerState::FingerDown, FingerState::FingerMove, FingerState::FingerMove, FingerState::FingerMove, FingerState::FingerMove,
          FingerState::FingerMove}},
        {"lifted far away it still ends at the button it landed on",
         {{'d', in}, {'m', out}, {'u', out}},
         {"btn:TouchDown", "btn:BeginMove", "btn:EndMove", "btn:TouchUp"},
         {FingerState::FingerDown, FingerState::FingerMove, FingerState::FingerMove, FingerState::FingerMove}},
        {"landing outside never reaches the button, even sliding over it",
         {{'d', out}, {'m', in}, {'m', in2}, {'u', in}},
         {"nc:TouchDown", "nc:BeginMove", "nc:Moving", "nc:EndMove", "nc:TouchUp"},
         {FingerState::FingerDown, FingerState::FingerMove, FingerState::FingerMove, FingerState::FingerMove, FingerState::FingerMove}},
    };
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    frame();  // first frames: the button registers
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        for (const Step& s : c.steps) {
            if (s.kind == 'd') down(1, s.at);
            if (s.kind == 'm') move(1, s.at);
            if (s.kind == 'u') up(1, s.at);
        }
        EXPECT_EQ(rec.names(), c.events);
        // This has to be fatal: the loop below indexes statesDuring by the number of events heard
        // and would read past its end if more had arrived.
        ASSERT_EQ(rec.heard.size(), c.statesDuring.size());
        for (std::size_t i = 0; i < rec.heard.size(); ++i) {
            EXPECT_EQ(rec.heard[i].state, c.statesDuring[i]) << rec.heard[i].what;
            EXPECT_TRUE(rec.heard[i].running) << rec.heard[i].what << ": every event sees the slot running";
            EXPECT_EQ(rec.heard[i].touchId, 0);
            EXPECT_EQ(rec.heard[i].fingerId, 1);
        }
        EXPECT_EQ(rec.heard.back().lastPos, glm::vec3(c.steps.back().at, -100.0f)) << "the release position, at the camera plane";
        // Ended and not running are seen only after the last event. During TouchUp itself a
        // listener still finds the earlier state and a running slot, as the loop above checked.
        EXPECT_EQ(slot(0).CurrentState, FingerState::Ended);
        EXPECT_FALSE(slot(0).Running);
        // Moves update LastPos and leave StartPos at the landing point, so the distance dragged
        // can be taken from the two.
        EXPECT_EQ(slot(0).StartPos, glm::vec3(c.steps.front().at, -100.0f));
        // The collider stays on the slot after touch-up, until the slot is reused.
        EXPECT_EQ(slot(0).TouchCollider, rec.names().front() == "btn:TouchDown" ? &btn : nullptr);
        frames(2);
    }
}

// PhysicsHit and LastHit describe the latest hit test, whichever finger it was for, so they are
// not a property of one slot. The test uses this: a second finger turns the result false, and it
// can only become true again if the still finger is tested anew.
TEST_F(ObserverTouchTest, AFingerHeldStillRaisesNothingButIsHitTestedEveryFrame) {
    makeObserver({.usePhysics = true});
    // This button has no physics collider and is found through its bounds, so both kinds of
    // collider work while physics is switched on.
    ObserverCollider& flat = button("flat", {200, 200, 0}, {100, 100});
    ObserverCollider& box = solid("box", {640, 360, 0}, {100, 100, 10});
    frame();
    down(1, {640, 360});
    // If the touch had not landed on the box, the checks on the physics result below would mean
    // nothing, so the test stops here.
    ASSERT_EQ(slot(0).TouchCollider, &box);
    EXPECT_TRUE(slot(0).IsPhysics);
    EXPECT_TRUE(observer->PhysicsHit());
    down(2, {200, 200});  // the bounds path: the last hit test of the frame found no physics collider
    EXPECT_EQ(slot(1).TouchCollider, &flat);
    EXPECT_FALSE(observer->PhysicsHit());
    up(2, {200, 200});
    // Dropping the events of both touch-downs and the second finger's touch-up leaves a record
    // that stays empty unless the still finger raises something.
    rec.clear();
    frames(3);  // finger 1 held still, alone
    EXPECT_TRUE(rec.heard.empty()) << "a finger held still raises nothing";
    EXPECT_TRUE(observer->PhysicsHit()) << "but its hit test ran again and found the physics collider";
    EXPECT_EQ(observer->LastHit().collider, box.gameObject().getComponent<BoxCollider>());
    EXPECT_EQ(slot(0).CurrentState, FingerState::FingerDown);
}

// The finger ids 5 and 6 differ from the slot index on purpose: slots are handed out by
// availability, and both fingers get slot 0 because the first has lifted before the second lands.
TEST_F(ObserverTouchTest, ASlotIsReusedByTheNextFingerAndTakesItsNewCollider) {
    makeObserver();
    ObserverCollider& a = button("a", {300, 300, 0}, {100, 100});
    ObserverCollider& b = button("b", {900, 300, 0}, {100, 100});
    frame();
    down(5, {300, 300});
    up(5, {300, 300});
    EXPECT_EQ(slot(0).TouchCollider, &a) << "kept after touch-up";
    down(6, {900, 300});
    // The collider kept from the previous touch must be replaced at touch-down, or the new
    // finger's events would go to button a.
    EXPECT_EQ(slot(0).TouchCollider, &b);
    EXPECT_EQ(slot(0).FingerId, 6);
    EXPECT_EQ(slot(0).CurrentState, FingerState::FingerDown);
    EXPECT_EQ(slot(0).SystemTouchId, 0);
    EXPECT_FALSE(slot(0).AllowManyTouches);
    EXPECT_TRUE(slot(0).SendMessage());
}
