// Blasts, hit points and the clean-up behind the camera.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "combat/AutoDestroyObj.h"
#include "combat/AutoDestruct.h"
#include "combat/DamageReceiver.h"
#include "combat/ExplosionSimple.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "run/carscript.h"

using namespace gr;

namespace {

struct Bare {
    PhysicsWorld world;
    Engine e;
    Bare() {
        registerAllComponents(TypeRegistry::global());
        carscript::resetStatics();
        e.setPhysics(&world);
    }
    // A still body with a receiver, a sphere of radius 0.5 whose near side is `near` from the origin.
    DamageReceiver* target(const char* name, float near) {
        GameObject* o = e.createObject(name);
        o->setActive(false);
        o->transform().setPosition({near + 0.5f, 0.0f, 0.0f});
        o->addComponent<SphereCollider>().setRadius(0.5f);
        o->addComponent<RigidBody>().setUseGravity(false);
        auto* r = &o->addComponent<DamageReceiver>();
        o->setActive(true);
        return r;
    }
};

}  // namespace

TEST(ExplosionSimple, DamageFallsOffFromTheCentreToTheEdge) {
    EXPECT_FLOAT_EQ(ExplosionSimple::damageAt(0.0f), 100.0f);
    EXPECT_FLOAT_EQ(ExplosionSimple::damageAt(2.5f), 50.0f);
    EXPECT_FLOAT_EQ(ExplosionSimple::damageAt(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(ExplosionSimple::damageAt(7.0f), 0.0f);

    Bare b;
    // One at the centre (its bounds hold the centre), one 2.5 m and one 5 m away.
    GameObject* c = b.e.createObject("centre");
    c->setActive(false);
    c->addComponent<SphereCollider>().setRadius(0.5f);
    c->addComponent<RigidBody>().setUseGravity(false);
    DamageReceiver* atCentre = &c->addComponent<DamageReceiver>();
    c->setActive(true);
    DamageReceiver* half = b.target("half", 2.5f);
    DamageReceiver* edge = b.target("edge", 4.999f);
    b.e.runFrame(0.02);
    GameObject* blast = b.e.createObject("blast");
    blast->addComponent<ExplosionSimple>();
    ObjectRef blastRef = blast;
    b.e.runFrame(0.02);  // its first frame
    EXPECT_LE(atCentre->hitPoints, 0.0f);
    EXPECT_NEAR(half->hitPoints, 50.0f, 0.5f);
    EXPECT_NEAR(edge->hitPoints, 100.0f, 0.1f);
    // It is pushed away and up; the blast is gone after a quarter second.
    b.e.runFrame(0.02);
    EXPECT_GT(half->gameObject().getComponent<RigidBody>()->velocity().x, 0.0f);
    for (int i = 0; i < 15; ++i) b.e.runFrame(0.02);
    EXPECT_EQ(blastRef.get(), nullptr);
}

TEST(DamageReceiver, TwoSixtyPointBlastsDetonateItOnceAThirdChangesNothing) {
    Bare b;
    DamageReceiver* r = b.target("crate", 1.0f);
    r->ApplyDamage(60.0f);
    b.e.runFrame(0.02);
    EXPECT_EQ(r->detonations(), 0);
    r->ApplyDamage(60.0f);
    b.e.runFrame(0.02);
    b.e.runFrame(0.02);
    EXPECT_EQ(r->detonations(), 1);
    const float left = r->hitPoints;
    r->ApplyDamage(60.0f);
    for (int i = 0; i < 5; ++i) b.e.runFrame(0.02);
    EXPECT_EQ(r->detonations(), 1);
    EXPECT_EQ(r->hitPoints, left);
    b.e.runFrame(0.02);
    EXPECT_GT(r->gameObject().getComponent<RigidBody>()->velocity().y, 0.0f);  // the wreck jumps
}

TEST(AutoDestruct, SwitchesOffWhatIsFiftySixMetresBehindTheCamera) {
    Bare b;
    GameObject* cam = b.e.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0.0f, 5.0f, -100.0f});
    GameObject* near = b.e.createObject("near");
    near->addComponent<AutoDestruct>();
    near->transform().setPosition({0.0f, 0.0f, -100.0f + 55.9f});
    GameObject* far = b.e.createObject("far");
    far->addComponent<AutoDestruct>();
    far->transform().setPosition({0.0f, 0.0f, -100.0f + 56.0f});
    b.e.runFrame(0.02);
    b.e.runFrame(0.02);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf());
    // The camera moves on: the other one goes in the frame it falls 56 m behind.
    cam->transform().setPosition({0.0f, 5.0f, -100.1f});
    b.e.runFrame(0.02);
    EXPECT_FALSE(near->activeSelf());
}

// Switched off from a scene: every particle system under it stops emitting (the
// living particles finish) and the explosion object goes inactive.
TEST(ExplosionSimple, DisableExpStopsEveryEmitterUnderItAndSwitchesItOff) {
    Bare b;
    GameObject* root = b.e.createObject("explosion");
    root->setActive(false);
    auto& own = root->addComponent<ParticleSystem>();
    GameObject* smoke = b.e.createObject("smoke");
    smoke->transform().setParent(&root->transform(), false);
    auto& deep = smoke->addComponent<ParticleSystem>();
    auto* exp = &root->addComponent<ExplosionSimple>();
    root->setActive(true);
    own.setEmissionEnabled(true);
    deep.setEmissionEnabled(true);
    exp->disableExp();
    EXPECT_FALSE(own.emissionEnabled());
    EXPECT_FALSE(deep.emissionEnabled()) << "descendants too";
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(smoke->activeSelf()) << "only the explosion object itself is switched off";
}

// A shell's explosion clears itself up 3 s after it is enabled, by the game
// clock (a pause holds it), and each enabling schedules it anew.
TEST(AutoDestroyObj, DestroysItsObjectThreeSecondsAfterItIsEnabled) {
    Bare b;
    GameObject* o = b.e.createObject("shellexplosion");
    o->setActive(false);
    o->addComponent<AutoDestroyObj>();
    o->setActive(true);
    ObjectRef ref = o;
    for (int i = 0; i < 145; ++i) b.e.runFrame(0.02);  // 2.9 s
    ASSERT_NE(ref.get(), nullptr) << "still there before 3 s";
    b.e.setTimeScale(0.0f);
    for (int i = 0; i < 50; ++i) b.e.runFrame(0.02);
    EXPECT_NE(ref.get(), nullptr) << "game time stands: so does the countdown";
    b.e.setTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) b.e.runFrame(0.02);
    EXPECT_EQ(ref.get(), nullptr) << "gone once 3 s of game time have passed";
}
