// The blur: its copies, their pulse, and showing, hiding and destroying it.
#include <gtest/gtest.h>

#include "animation/SpriteFixture.h"
#include "platform/render/MeshRenderer.h"
#include "sceneutil/BlurEffect.h"

using namespace gr;
using gr::testing::SpriteFixture;

namespace {

// Checks the blur on one sprite named hero, which the helper places at (3, 4, 0), sets to its
// first frame and gives a BlurEffect. The helper then runs a frame of zero length, so the copies
// exist but their pulse has not moved. From there the tests step the engine by chosen times and
// read the copies through clone(i). The sprite comes back through the reference argument, the blur
// as the return value.
class BlurEffectTest : public SpriteFixture {
protected:
    // A blurred sprite past its first frame, in which the copies are made.
    BlurEffect& blurred(Animation2D*& s) {
        s = &sprite("hero");
        s->gameObject().transform().setLocalPosition({3, 4, 0});
        s->SetFrame(0, 0, false);
        BlurEffect& b = s->gameObject().addComponent<BlurEffect>();
        frame(0.0);
        return b;
    }
    // Reads the alpha in the sprite's own colour, which the pulse changes, not the one in its
    // material's colour.
    static float alphaOf(Animation2D& copy) { return copy.color.w; }
};

}  // namespace

TEST_F(BlurEffectTest, ThreeCopiesFainterLargerAndFurtherBack) {
    Animation2D* s = nullptr;
    BlurEffect& b = blurred(s);
    const MaterialPtr spriteMaterial = s->gameObject().getComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_EQ(b.cloneCount(), 3u);
    // One entry per copy, nearest first: copy i has opacity 0.7 - 0.1 i, scale 1.1 + 0.1 i and z
    // 0.5 i, so copy 2 has 0.5, 1.3 and 1.0.
    const float opacity[] = {0.7f, 0.6f, 0.5f}, scale[] = {1.1f, 1.2f, 1.3f}, z[] = {0.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        Animation2D* c = b.clone(i);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(&c->gameObject(), &s->gameObject());
        const MaterialPtr& m = c->gameObject().getComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_STREQ(m->shader().name, "2D/UnlitAlpha Opacity");
        EXPECT_NEAR(m->color().w, opacity[i], 1e-6f) << "copy " << i;
        EXPECT_EQ(glm::vec3(m->color()), glm::vec3(1.0f));
        EXPECT_EQ(m->mainTexture(), spriteMaterial->mainTexture());
        EXPECT_NEAR(c->transform().localScale().x, scale[i], 1e-6f);
        EXPECT_NEAR(c->transform().localScale().z, scale[i], 1e-6f);
        EXPECT_EQ(c->transform().localPosition(), glm::vec3(3, 4, z[i]));
        EXPECT_NEAR(b.StartColors()[i].w, opacity[i], 1e-6f);
        EXPECT_EQ(b.EndColors()[i].w, 0.0f);
        // Each copy needs a mesh of its own, since whatever is written into a shared one would
        // show on the sprite too.
        EXPECT_NE(c->annMesh(), s->annMesh());
    }
    // The material was fetched after the copies were made, so this shows that the changed shader
    // and opacity went to other materials and the sprite still uses the asset's.
    EXPECT_EQ(spriteMaterial, asset->Materials[0]) << "the sprite's own material is never changed";
    EXPECT_STREQ(spriteMaterial->shader().name, "2D/Zbuf/UnlitAlphaColoring");
}

TEST_F(BlurEffectTest, TheCopiesPulseInAndOutOverAThirdOfASecondEach) {
    Animation2D* s = nullptr;
    BlurEffect& b = blurred(s);
    Animation2D& first = *b.clone(0);
    EXPECT_EQ(alphaOf(first), 0.0f) << "it starts faded out";
    EXPECT_TRUE(b.IsFadeIn() == false) << "from the end colours toward the start colours";
    // A phase lasts 1/3 s, so 1/6 s is half of it: copy 0 is half way from 0 to 0.7, at 0.35, and
    // copy 2 half way from 0 to 0.5, at 0.25.
    frame(1.0 / 6.0);
    EXPECT_NEAR(alphaOf(first), 0.35f, 1e-5f) << "half way in";
    EXPECT_NEAR(alphaOf(*b.clone(2)), 0.25f, 1e-5f);
    frame(1.0 / 6.0);
    EXPECT_NEAR(alphaOf(first), 0.7f, 1e-5f);
    // Two sixths reach the end of the phase without turning it. This small step goes past the end,
    // and Elapsed restarts at 0 without carrying the excess over, so the next sixth lands on the
    // half again.
    frame(0.01);  // past 1: the phase turns
    EXPECT_TRUE(b.IsFadeIn());
    EXPECT_EQ(b.Elapsed(), 0.0f);
    frame(1.0 / 6.0);
    EXPECT_NEAR(alphaOf(first), 0.35f, 1e-5f) << "half way out";
    // The first of these steps completes the way out and the second goes past its end, which turns
    // the phase.
    frames(2, 1.0 / 6.0);
    EXPECT_FALSE(b.IsFadeIn()) << "and in again, for as long as it is shown";
}

TEST_F(BlurEffectTest, TheCopiesFollowTheSpritesEventAndFrame) {
    Animation2D* s = nullptr;
    BlurEffect& b = blurred(s);
    s->Play(1);
    frames(2, 0.1);
    frame(0.0);  // the blur may update before the sprites are ticked: one more look
    for (std::size_t i = 0; i < b.cloneCount(); ++i) {
        EXPECT_EQ(b.clone(i)->CurrentEvent, 1);
        EXPECT_EQ(b.clone(i)->CurrentFrame, 2);
        EXPECT_EQ(b.clone(i)->uvs, s->uvs);
        EXPECT_FALSE(b.clone(i)->IsPlaying()) << "shown, not played";
    }
}

TEST_F(BlurEffectTest, HideShowAndDestroy) {
    Animation2D* s = nullptr;
    BlurEffect& b = blurred(s);
    // Moves the pulse off its start, so that the zeros found after showing the blur again prove a
    // restart.
    frame(0.1);
    b.HideBlur();
    EXPECT_FALSE(b.enabled());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(b.clone(i)->gameObject().activeSelf());
    const float before = b.Elapsed();
    frame(0.1);
    EXPECT_EQ(b.Elapsed(), before) << "a hidden blur does not pulse";
    b.SetVisible(true);
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(b.Elapsed(), 0.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.clone(i)->gameObject().activeSelf());
        EXPECT_EQ(alphaOf(*b.clone(i)), 0.0f) << "it starts its pulse again";
    }
    b.DestroyBlur();
    frame(0.0);
    EXPECT_EQ(b.cloneCount(), 0u);
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(engine->find("hero"), &s->gameObject()) << "only the sprite is left by that name";
    std::vector<Animation2D*> sprites;
    // A search by name returns a single object and could miss a leftover copy, so every object is
    // walked: the one Animation2D left must be the sprite's.
    engine->forEachObject([&](GameObject& o) {
        if (auto* a = o.getComponent<Animation2D>()) sprites.push_back(a);
    });
    EXPECT_EQ(sprites, (std::vector<Animation2D*>{s}));
}

TEST_F(BlurEffectTest, ABlurWithoutASpriteSaysSo) {
    GameObject* o = object("plain");
    o->addComponent<BlurEffect>();
    frame(0.0);
    EXPECT_TRUE(Log::contains("BLUR: [plain] has no Animation2D to blur"));
    // One more update with time in it, which the blur has to get through with neither sprite nor
    // copies.
    frame(0.1);
}
