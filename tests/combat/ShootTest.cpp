// Fire buttons: which are shown, which gun each fires, one request per tap,
// and no firing while a power-up runs or the run is paused.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "platform/render/Renderer.h"

using namespace gr;
using namespace gr::test;

namespace {
// A button that cannot be found counts as not shown, and one under an inactive parent does too, so
// a false result does not tell these apart.
bool shown(CombatScene& s, const char* name) {
    GameObject* b = s.find(std::string("FireButtons/") + name);
    return b && b->activeInHierarchy();
}
}  // namespace

TEST(Shoot, TruckZeroShowsOnlyTheRightButtonWhichFiresItsOnlyGunFromTheSecondaryPoint) {
    CombatScene s(1, 0);
    EXPECT_TRUE(shown(s, "btnBulletRight"));
    for (const char* n : {"btnBulletLeft", "btnGrenadeLeft", "btnRocketLeft", "btnMissileLeft"}) EXPECT_FALSE(shown(s, n)) << n;
    Shoot* sh = s.find("FireButtons")->getComponent<Shoot>();
    EXPECT_EQ(sh->weaponCount(), 1);
    // An absent second weapon is the text "null", not an empty string.
    EXPECT_EQ(sh->weapon2(), "null");
    GameObject* icon = s.find("FireButtons/btnBulletRight/icon");
    EXPECT_EQ(icon->getComponent<Renderer>()->sharedMaterial(), sh->matMGBullet);
    MachineGun* g = s.gun("playertruck/Weapon_Primary");
    // The gun must be the truck's first child, the place the button's shot is expected to come
    // from.
    ASSERT_EQ(&s.truck()->transform().children().front()->gameObject(), &g->gameObject());
    g->bulletsLeft = 5;
    ASSERT_TRUE(s.tap("btnBulletRight"));
    EXPECT_EQ(s.listener->times.size(), 1u);
    EXPECT_EQ(g->shootPoint(), g->SecondaryShootPoint.get());
    EXPECT_EQ(g->bulletsLeft, 4);
}

// The button's side picks both the gun, by its place among the truck's children, and the muzzle it
// fires from. Both guns start at 5 rounds, so a tap that reached the wrong one shows up in the
// counts.
TEST(Shoot, TruckFiveRightButtonFiresThePrimaryOfChildOneTheRocketButtonTheSecondaryOfChildZero) {
    CombatScene s(2, 5);
    EXPECT_TRUE(shown(s, "btnBulletRight"));
    EXPECT_TRUE(shown(s, "btnRocketLeft"));
    EXPECT_FALSE(shown(s, "btnGrenadeLeft"));
    EXPECT_FALSE(shown(s, "btnBulletLeft"));
    const auto& ch = s.truck()->transform().children();
    MachineGun* left = ch[0]->gameObject().getComponent<MachineGun>();
    MachineGun* right = ch[1]->gameObject().getComponent<MachineGun>();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->gameObject().name(), "Weapon_Secondary");
    left->bulletsLeft = 5, right->bulletsLeft = 5;
    ASSERT_TRUE(s.tap("btnBulletRight"));
    EXPECT_EQ(right->bulletsLeft, 4);
    EXPECT_EQ(right->shootPoint(), right->PrimaryShootPoint.get());
    EXPECT_EQ(left->bulletsLeft, 5);
    s.runUntil(s.now() + 0.3);
    ASSERT_TRUE(s.tap("btnRocketLeft"));
    EXPECT_EQ(left->bulletsLeft, 4);
    EXPECT_EQ(left->shootPoint(), left->SecondaryShootPoint.get());
    EXPECT_EQ(right->bulletsLeft, 4);
}

TEST(Shoot, AHeldButtonGlowsAndFiresOnceUntilReleased) {
    CombatScene s(1, 0);
    Shoot* sh = s.find("FireButtons")->getComponent<Shoot>();
    MachineGun* g = s.gun("playertruck/Weapon_Primary");
    g->bulletsLeft = 50;
    auto at = ScriptTargets::find("btnBulletRight");
    ASSERT_TRUE(at);
    Renderer* r = s.find("FireButtons/btnBulletRight")->getComponent<Renderer>();
    // The touch is fed once as pressed and not again until the release, so the input has to keep
    // it held through the frames between. A tap would not do, as the button must stay down.
    Input::get().feedTouch(3, *at, true, false);
    for (int i = 0; i < 60; ++i) {  // held a second
        // The test steps the input itself, before each frame, so that the frame sees the touch as
        // it then stands.
        Input::get().beginFrame();
        s.frame();
    }
    EXPECT_EQ(r->sharedMaterial(), sh->matGlowOn);
    EXPECT_EQ(s.listener->times.size(), 1u);
    Input::get().feedTouch(3, *at, false, true);
    Input::get().beginFrame();
    s.frame();
    EXPECT_EQ(r->sharedMaterial(), sh->matGlowOff);
    // Letting go changes the glow back but must not count as another request.
    EXPECT_EQ(s.listener->times.size(), 1u);
}

// A refused tap still reaches its button, so tap returns true. The refusal shows in the untouched
// rounds, the empty shot list and the count of refused taps.
TEST(Shoot, NoSideFiresWhileAPowerUpRunsOrTheRunIsPaused) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and change only
        // static state of carscript.
        void (*set)();
    };
    using C = carscript;
    const Case cases[] = {
        {"storm running", [] { C::stromstatus = C::StromStatus::running; }},
        {"see-through running", [] { C::hollowstatus = C::HollowStatus::running; }},
        {"jumbo running", [] { C::jumbostatus = C::JumboStatus::running; }},
        {"paused", [] { C::blnPause = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new scene, and its state is set only once that scene is up. The states
        // are static and outlive a scene, so setting up the next one has to clear them.
        CombatScene s(2, 5);
        const auto& ch = s.truck()->transform().children();
        MachineGun* left = ch[0]->gameObject().getComponent<MachineGun>();
        MachineGun* right = ch[1]->gameObject().getComponent<MachineGun>();
        left->bulletsLeft = 5, right->bulletsLeft = 5;
        c.set();
        ASSERT_TRUE(s.tap("btnBulletRight"));
        ASSERT_TRUE(s.tap("btnRocketLeft"));
        EXPECT_TRUE(s.listener->times.empty());
        EXPECT_EQ(left->bulletsLeft, 5);
        EXPECT_EQ(right->bulletsLeft, 5);
        // One refusal for each side: the bullet button and the rocket button.
        EXPECT_EQ(s.find("FireButtons")->getComponent<Shoot>()->refusedTaps(), 2);
    }
    // Blinking is not running: the guns answer again.
    CombatScene s(2, 5);
    // This scene follows the paused case, so the shot below also depends on the pause having been
    // cleared.
    carscript::stromstatus = carscript::StromStatus::blinking;
    s.truck()->transform().children()[1]->gameObject().getComponent<MachineGun>()->bulletsLeft = 5;
    ASSERT_TRUE(s.tap("btnBulletRight"));
    EXPECT_EQ(s.listener->times.size(), 1u);
}
