// Particles: emission on and off, bursts, the fixed pool, and stillness at time scale 0.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

using namespace gr;

namespace {

// Runs particle systems in a small scene with frames of 0.02 s and checks how many particles live,
// where they are and how they look. Most tests hand their fields as JSON to system(), which loads
// a scene with one object and returns its component; frames then move the emission and the ages
// on. Lifetimes, speeds and sizes are given as pairs of equal numbers, which keeps the expected
// values predictable. The last test looks instead at the particle buffers set aside when an effect
// is prepared.
class ParticleSystemTest : public test::SceneTest {
protected:
    // The fields must be one complete JSON object, since the text is pasted in unchanged. The
    // brackets added after it close the component, its list, the object, the object list and the
    // scene. The reference belongs to the loaded scene, so it must not be used after another load.
    ParticleSystem& system(const std::string& fields) {
        load(R"({"objects": [{"name": "fx", "components": [{"type": "ParticleSystem", "fields": )" + fields + "}]}]}");
        return *engine().find("fx")->getComponent<ParticleSystem>();
    }
};

}  // namespace

TEST_F(ParticleSystemTest, EmissionOffStopsNewParticlesAndLetsTheLivingFinish) {
    ParticleSystem& ps = system(R"({"rate": 100, "lifetime": [1, 1], "emission": false})");
    for (int i = 0; i < 30; ++i) frame(0.02f);
    EXPECT_TRUE(ps.particles().empty()) << "emission was off";
    ps.setEmissionEnabled(true);  // an explosion switches it on for half a second
    // 25 frames make 0.5 s, less than the 1 s lifetime, so no particle has died yet when they are
    // counted.
    for (int i = 0; i < 25; ++i) frame(0.02f);
    const std::size_t made = ps.particles().size();
    EXPECT_NEAR(static_cast<float>(made), 50.0f, 3.0f) << "100 a second for 0.5 s";
    ps.setEmissionEnabled(false);
    frame(0.02f);
    EXPECT_LE(ps.particles().size(), made) << "no new ones";
    EXPECT_FALSE(ps.particles().empty()) << "the living ones stay";
    // 60 frames make 1.2 s, so even the youngest particle is past its lifetime of 1 s.
    for (int i = 0; i < 60; ++i) frame(0.02f);
    EXPECT_TRUE(ps.particles().empty()) << "and finish within their lifetime";
}

TEST_F(ParticleSystemTest, ABurstFillsAtMostThePool) {
    ParticleSystem& ps = system(R"({"rate": 0, "burst": 500, "maxParticles": 64, "looping": false, "duration": 0.5, "lifetime": [2, 2]})");
    frame(0.02f);
    frame(0.02f);
    EXPECT_EQ(ps.particles().size(), 64u) << "a full pool drops the rest";
    // With the two frames above this comes to 0.84 s: past the duration of 0.5 s, but well before
    // the particles end at 2 s.
    for (int i = 0; i < 40; ++i) frame(0.02f);
    EXPECT_FALSE(ps.isPlaying()) << "a one-shot system stops after its duration";
    EXPECT_TRUE(ps.isAlive()) << "while its particles still live";
}

TEST_F(ParticleSystemTest, NothingMovesWhileGameTimeStands) {
    ParticleSystem& ps = system(R"({"rate": 50, "speed": [3, 3], "lifetime": [5, 5]})");
    for (int i = 0; i < 10; ++i) frame(0.02f);
    ASSERT_FALSE(ps.particles().empty());
    // A copy, not a reference, which would only compare the position with itself.
    const glm::vec3 p = ps.particles()[0].position;
    const std::size_t n = ps.particles().size();
    engine().setTimeScale(0.0f);
    // At normal speed these 0.2 s would add about ten particles at a rate of 50 and move the first
    // one.
    for (int i = 0; i < 10; ++i) frame(0.02f);
    EXPECT_EQ(ps.particles()[0].position, p);
    EXPECT_EQ(ps.particles().size(), n);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverALife) {
    ParticleSystem& ps = system(R"({"rate": 0, "burst": 1, "lifetime": [1, 1], "size": [2, 2], "endSizeFactor": 3,
        "startColor": [1, 0.5, 0, 1], "endColor": [0.2, 0.2, 0.2, 0]})");
    frame(0.02f);
    ASSERT_EQ(ps.particles().size(), 1u);
    // With the first frame that makes 25 frames, or 0.5 s of a 1 s life. Size runs from 2 to 2 * 3
    // = 6 and is 4 halfway; alpha runs from 1 to 0, red from 1 to 0.2, giving 0.5 and 0.6. The
    // tolerances cover one frame of age, which changes the size by 0.08.
    for (int i = 0; i < 24; ++i) frame(0.02f);  // half its life gone
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(ps.sizeAt(p), 4.0f, 0.1f);
    EXPECT_NEAR(ps.colorAt(p).w, 0.5f, 0.03f);
    EXPECT_NEAR(ps.colorAt(p).x, 0.6f, 0.03f);
}

TEST_F(ParticleSystemTest, PreparedCopiesOfAnEffectEachHaveTheirOwnBufferReady) {
    // Three rams close together: three copies of the explosion alive at once,
    // none of which may take its buffer from the heap mid-run.
    assets_.write("prefabs/fx/blast.json", R"({"name": "blast", "children": [
        {"name": "fire", "components": [{"type": "ParticleSystem", "fields": {"maxParticles": 200, "playOnAwake": false}}]},
        {"name": "smoke", "components": [{"type": "ParticleSystem", "fields": {"maxParticles": 160, "playOnAwake": false}}]}]})");
    load(R"({"objects": []})");
    // Spare buffers are shared by all systems, so the counts below only hold when none are left
    // from before.
    ParticleSystem::freeSpareBuffers();
    ASSERT_TRUE(engine().prepareTemplate("prefabs/fx/blast", 3));
    EXPECT_EQ(ParticleSystem::spareBuffers(200), 3u) << "one fire buffer a copy, not one for all";
    // The count takes in every spare buffer with room for at least that many particles: three of
    // 200 and three of 160 make six.
    EXPECT_EQ(ParticleSystem::spareBuffers(160), 6u) << "and one smoke buffer a copy";
    for (int i = 0; i < 3; ++i) {
        GameObject* b = engine().instantiate("prefabs/fx/blast", glm::vec3(static_cast<float>(i), 0, 0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(b, nullptr);
        // The systems do not play on awake, so the room comes from the prepared buffer and not
        // from particles being added.
        EXPECT_GE(b->transform().find("fire")->gameObject().getComponent<ParticleSystem>()->particles().capacity(), 200u);
    }
    EXPECT_EQ(ParticleSystem::spareBuffers(1), 0u) << "the three copies in play hold all six";
}
