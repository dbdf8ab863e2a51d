// A touchable object's box: its edges, scale, rotation, the object's state,
// a collider disabled while held, focus, and measuring the box from the
// renderer.
#include "TouchFixture.h"

#include "animation/Animation2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"

using namespace gr;
using test::TouchTest;

namespace {

class ObserverColliderTest : public TouchTest {};

}  // namespace

// With the centre at (640, 360) and size 80 by 90, the edges are 640 - 40 = 600, 640 + 40 = 680,
// 360 - 45 = 315 and 360 + 45 = 405. The minimum edges belong to the box and the maximum edges do
// not, so two boxes sharing an edge could not both claim a touch on it.
TEST_F(ObserverColliderTest, LeftAndBottomEdgesHitRightAndTopEdgesDoNot) {
    // The box spans x [600, 680) and y [315, 405); these screen points land on the world points exactly.
    struct Case {
        glm::vec2 at;
        bool hits;
        const char* where;
    };
    const Case cases[] = {
        {{600, 360}, true, "left edge"},        {{680, 360}, false, "right edge"},  {{640, 315}, true, "bottom edge"},
        {{640, 405}, false, "top edge"},        {{600, 315}, true, "bottom-left corner"},
        {{680, 405}, false, "top-right corner"}, {{599.5f, 360}, false, "just left"},  {{679.5f, 404.5f}, true, "just inside"},
    };
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {80, 90});
    // The button registers with the observer during a frame, so one has to pass before the first
    // touch or that touch would find no collider.
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The previous case's touch-up is still in the record, so it is cleared to leave just this
        // case's touch-down to compare.
        rec.clear();
        down(1, c.at);
        EXPECT_EQ(slot(0).StartPos, glm::vec3(c.at, -100.0f)) << "the screen point is this world point";
        EXPECT_EQ(rec.names(), std::vector<std::string>{c.hits ? "btn:TouchDown" : "nc:TouchDown"});
        // The touch itself is at z -100. Asking again at z 123 must give the same answer, since
        // the box is tested in x and y.
        EXPECT_EQ(btn.HitTest(glm::vec3(c.at, 123.0f)), c.hits) << "the point's z plays no part";
        // Lifting the finger frees slot 0 for the next case, which reads its StartPos from that
        // same slot.
        up(1, c.at);
    }
    const ObserverCollider::Rect& r = btn.RcBounds();
    EXPECT_EQ(r.xMin, 600.0f);
    EXPECT_EQ(r.yMin, 315.0f);
    EXPECT_EQ(r.xMax, 680.0f);
    EXPECT_EQ(r.yMax, 405.0f);
}

// The box centre is the position plus offset times scale, and its half size is size times scale
// over two. At scale 2 the centre x is 640 + 10 * 2 = 660 and the half width 20, giving 640 to
// 680. Mirrored in x the centre is 640 - 10 = 630 and the half width stays a positive 10, giving
// 620 to 640, so the minimum never passes the maximum.
TEST_F(ObserverColliderTest, TheObjectsScaleMultipliesOffsetAndSizeAndRotationIsIgnored) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        glm::vec3 rotation;
        ObserverCollider::Rect rect;
    };
    // Offset (10, 0), size (20, 20) on an object at (640, 360).
    const Case cases[] = {
        {"scale 1", {1, 1, 1}, {0, 0, 0}, {640, 350, 660, 370}},
        {"scale 2", {2, 2, 2}, {0, 0, 0}, {640, 340, 680, 380}},
        {"scale 2 in x only", {2, 1, 1}, {0, 0, 0}, {640, 350, 680, 370}},
        {"rotated 45 degrees: the same upright box", {1, 1, 1}, {0, 0, 45}, {640, 350, 660, 370}},
        {"rotated and scaled", {2, 2, 2}, {0, 30, 90}, {640, 340, 680, 380}},
        {"mirrored in x keeps its box", {-1, 1, 1}, {0, 0, 0}, {620, 350, 640, 370}},
    };
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {20, 20});
    // The offset is in the object's local units, which is why the cases below see it doubled or
    // mirrored along with the size.
    btn.ColliderPos = {10, 0, 0};
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btn.transform().setLocalScale(c.scale);
        btn.transform().setLocalEulerAngles(c.rotation);
        // This point lies outside the box in every case, the largest xMax being 680. No frame has
        // run since the transform changed, so after this hit test the bounds read below must
        // already follow the new scale and rotation.
        EXPECT_FALSE(btn.HitTest(glm::vec3(1000, 1000, 0)));
        const ObserverCollider::Rect& r = btn.RcBounds();
        EXPECT_NEAR(r.xMin, c.rect.xMin, 1e-3f);
        EXPECT_NEAR(r.yMin, c.rect.yMin, 1e-3f);
        EXPECT_NEAR(r.xMax, c.rect.xMax, 1e-3f);
        EXPECT_NEAR(r.yMax, c.rect.yMax, 1e-3f);
        // Through the dispatcher: a corner just inside the upright box hits, just outside does not.
        rec.clear();
        // At scale 1 the first touch is at (640.5, 369.5), inside the top-left corner. The second,
        // at (660.5, 350.5), is within the y span and misses by half a unit in x, so a box even
        // slightly too wide would show up.
        down(1, {c.rect.xMin + 0.5f, c.rect.yMax - 0.5f});
        up(1, {c.rect.xMin + 0.5f, c.rect.yMax - 0.5f});
        down(2, {c.rect.xMax + 0.5f, c.rect.yMin + 0.5f});
        up(2, {c.rect.xMax + 0.5f, c.rect.yMin + 0.5f});
        EXPECT_EQ(rec.names(), (std::vector<std::string>{"btn:TouchDown", "btn:TouchUp", "nc:TouchDown", "nc:TouchUp"}));
    }
}

// Being inactive affects the hit test and not the registration: the touch falls through to the
// no-collider events while the observer still lists the button. Reactivating it therefore needs no
// new registration call.
TEST_F(ObserverColliderTest, AnInactiveColliderIsSkippedKeepsItsRegistrationAndIsHitAgainOnceActive) {
    DragObserver& d = makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    frame();
    btn.gameObject().setActive(false);
    down(1, {640, 360});
    up(1, {640, 360});
    EXPECT_EQ(d.ObserverClients(), std::vector<ObserverCollider*>{&btn});
    btn.gameObject().setActive(true);
    frame();
    down(2, {640, 360});
    up(2, {640, 360});
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"nc:TouchDown", "nc:TouchUp", "btn:TouchDown", "btn:TouchUp"}));
    // The double negative means the test expects true. The hit passed in is default-constructed,
    // so the result here comes from the collider's own state and not from what the ray struck.
    EXPECT_FALSE(btn.HitTest(RaycastHit{}) == false) << "active and enabled: the physics-path test passes";
    btn.setEnabled(false);
    EXPECT_FALSE(btn.HitTest(RaycastHit{}));
    // The point is the centre of the box, so being disabled is the one reason left for it to miss.
    EXPECT_FALSE(btn.HitTest(glm::vec3(640, 360, 0)));
}

// Once a touch has landed, its later events go to the collider it landed on without asking whether
// that collider is still enabled. A listener that reacted to the touch-down can thus rely on a
// matching touch-up.
TEST_F(ObserverColliderTest, AColliderDisabledOrDeactivatedWhileHeldStillGetsItsTouchUp) {
    struct Case {
        const char* name;
        bool deactivate;
        bool moved;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"disabled", false, false, {"btn:TouchDown", "btn:TouchUp"}},
        {"deactivated", true, false, {"btn:TouchDown", "btn:TouchUp"}},
        {"disabled after a move", false, true, {"btn:TouchDown", "btn:BeginMove", "btn:Moving", "btn:EndMove", "btn:TouchUp"}},
    };
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        down(1, {640, 360});
        // In the moved case this raises BeginMove while the button is still enabled. The second
        // move below comes after disabling and must still arrive as Moving.
        if (c.moved) move(1, {650, 360});
        if (c.deactivate)
            btn.gameObject().setActive(false);
        else
            btn.setEnabled(false);
        if (c.moved) move(1, {660, 360});
        up(1, {660, 360});
        EXPECT_EQ(rec.names(), c.events);
        // Both switches are restored whichever one the case used, because all cases share this
        // button.
        btn.gameObject().setActive(true);
        btn.setEnabled(true);
        frame();
    }
}

TEST_F(ObserverColliderTest, FocusIsSetAndClearedWithOrWithoutListeners) {
    makeObserver();
    ObserverCollider& btn = button("btn", {640, 360, 0}, {100, 100});
    // No finger is down here. The slot serves purely as the argument the focus and click methods
    // take.
    ObserverTouch& t = slot(0);
    EXPECT_FALSE(btn.HasFocus());
    btn.OnFocusOn(t);
    EXPECT_TRUE(btn.HasFocus());
    btn.OnFocusOff(t);
    EXPECT_FALSE(btn.HasFocus());
    int clicks = 0, focus = 0;
    btn.Click.subscribe([&](ObserverTouch&) { ++clicks; });
    // The sum encodes both count and order: 1 means one call with focus already set, 0 means the
    // event was not raised, and 100 means it came before focus was set.
    btn.FocusOn.subscribe([&](ObserverTouch&) { focus += btn.HasFocus() ? 1 : 100; });
    btn.OnClick(t);
    btn.OnDoubleClick(t);  // nobody listens: nothing happens
    btn.OnFocusOn(t);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(focus, 1) << "focus is set before the event";
}

// A size of zero gives the span [640, 640) in x, which contains no point, so even a touch exactly
// on the object's position misses.
TEST_F(ObserverColliderTest, AnUnmeasuredBoxIsNeverHit) {
    makeObserver();
    ObserverCollider& c = button("unmeasured", {640, 360, 0}, {0, 0});
    frame();
    down(1, {640, 360});
    EXPECT_EQ(rec.names(), std::vector<std::string>{"nc:TouchDown"});
    EXPECT_FALSE(c.HitTest(glm::vec3(640, 360, 0)));
}

TEST_F(ObserverColliderTest, TheBoxIsMeasuredFromTheRendererWhenTheObjectHasASpriteAnimation) {
    auto sprite = [&](const char* name, bool animated) -> ObserverCollider& {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition({100, 50, 0});
        o->transform().setLocalScale({4, 2, 1});
        o->addComponent<MeshFilter>().setMesh(RenderAssets::mesh("quad"));
        o->addComponent<MeshRenderer>();
        // The sprite animation is the single difference between the two objects, so any difference
        // after AuthoringSetup comes from it.
        if (animated) o->addComponent<Animation2D>();
        return o->addComponent<ObserverCollider>();
    };
    ObserverCollider& animated = sprite("animated", true);
    animated.AuthoringSetup();
    EXPECT_NE(animated.animation2D, nullptr);
    // The renderer's world box: a 4 x 2 quad centred on the object.
    EXPECT_NEAR(glm::length(animated.ColliderPos), 0.0f, 1e-4f) << "the box centre in local coordinates";
    EXPECT_NEAR(animated.ColliderSize.x, 4.0f, 1e-4f) << "the world size, not divided by the scale";
    EXPECT_NEAR(animated.ColliderSize.y, 2.0f, 1e-4f);

    ObserverCollider& plain = sprite("plain", false);
    plain.AuthoringSetup();
    EXPECT_EQ(plain.animation2D, nullptr);
    EXPECT_EQ(plain.ColliderSize, glm::vec3(0.0f)) << "without a sprite animation nothing is measured";
    // Calling UpdateCollider directly measures from the renderer without needing a sprite
    // animation. That condition belongs to AuthoringSetup.
    plain.UpdateCollider();
    EXPECT_NEAR(plain.ColliderSize.x, 4.0f, 1e-4f);

    GameObject* bare = engine().createObject("bare");
    ObserverCollider& none = bare->addComponent<ObserverCollider>();
    // With no renderer the call logs a message naming the object and leaves the size at zero, so
    // the box stays one that cannot be hit.
    none.UpdateCollider();
    EXPECT_TRUE(Log::contains("INPUT: [bare] ObserverCollider has no renderer to measure its box from"));
    EXPECT_EQ(none.ColliderSize, glm::vec3(0.0f));
}
