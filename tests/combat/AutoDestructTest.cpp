// A timed end for an object: hidden at once, then after the delay back to its
// pool when code gave it one, destroyed otherwise; its children go their own
// way first when it is told to let them go. (No shipped template carries it.)
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "combat/AutoDestruct.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "run/GameObjectPool.h"

using namespace gr;

TEST(AutoDestruct, DestroyTimedHidesAtOnceThenPoolsOrDestroysAndLetsChildrenGo) {
    struct Case {
        bool pooled;
        bool detachChildren;
    };
    for (const Case k : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << (k.pooled ? "pooled" : "one-off") << (k.detachChildren ? ", lets children go" : ""));
        registerAllComponents(TypeRegistry::global());
        Engine e;
        GameObject* o = e.createObject("wreck");
        auto& mesh = o->addComponent<MeshRenderer>();
        GameObject* child = e.createObject("smoke", o);
        GameObjectPool pool(std::vector<GameObject*>{o}, true);
        auto& d = o->addComponent<AutoDestruct>();
        d.detachChildren = k.detachChildren;
        if (k.pooled) d.pool = &pool;
        ObjectRef self = o, kid = child;

        d.DestroyTimed(0.5f);
        EXPECT_FALSE(mesh.enabled()) << "hidden at once";
        auto runUntil = [&](double t) {
            while (e.time().time + 1e-9 < t) e.runFrame(1.0 / 60.0);
        };
        runUntil(0.45);
        ASSERT_NE(self.get(), nullptr);
        EXPECT_TRUE(o->activeSelf()) << "not before the delay";
        runUntil(0.55);

        if (k.pooled) {
            ASSERT_NE(self.get(), nullptr) << "a pooled object is never destroyed";
            EXPECT_FALSE(o->activeSelf()) << "back in its pool";
        } else {
            EXPECT_EQ(self.get(), nullptr);
        }
        EXPECT_EQ(kid.get() != nullptr, k.detachChildren || k.pooled) << "a child goes with its parent unless let go";
        if (k.detachChildren) {
            ASSERT_NE(kid.get(), nullptr);
            EXPECT_EQ(child->transform().parent(), nullptr);
            EXPECT_TRUE(child->activeSelf());
        }
    }
}
