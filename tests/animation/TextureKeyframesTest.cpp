// Cross-fades, colour fades and opacity fades on real renderers and materials.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "animation/AlphaToParam.h"
#include "animation/ColorLerp.h"
#include "animation/Equations.h"
#include "animation/TextureLerp.h"
#include "animation/TextureLerpNoAlpha.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

using namespace gr;
using gr::testing::AnimationFixture;

namespace {

// Two renderers share one asset material, so a test can tell a change to the faded object's own
// copy from a change to the shared asset. The blend material stands apart and is handed to each
// fade, which draws with it while it runs.
class TextureKeyframesTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        animate->Finished.subscribe([this](int id) { finished.push_back(id); });
        texA = Texture::solid("a", glm::vec4(1, 0, 0, 1));
        texB = Texture::solid("b", glm::vec4(0, 0, 1, 1));
        texC = Texture::solid("c", glm::vec4(0, 1, 0, 1));
        asset = std::make_shared<Material>("picture", Shaders::find("2D/Zbuf/UnlitAlphaColoring"));
        asset->setColor(glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));
        asset->setMainTexture(texA);
        blend = std::make_shared<Material>("blend", Shaders::find("2D/Zbuf/UnlitAlphaMulti"));
        picture = object("picture");
        renderer = &picture->addComponent<MeshRenderer>();
        renderer->setSharedMaterial(asset);
        // No test fades this second renderer. It is the witness that a fade on the picture leaves
        // other users of the asset as they were.
        other = &object("same asset")->addComponent<MeshRenderer>();
        other->setSharedMaterial(asset);
    }
    // Returns the keyframe so that a test can still read its weight and saved material after the
    // scheduler has finished with it.
    std::shared_ptr<TextureLerp> crossFade(int id, float speed) {
        auto k = std::make_shared<TextureLerp>(id, *picture, blend, texB, speed);
        animate->StartKeyFrame(k);
        return k;
    }
    // The alpha of _SubColor is the weight of the incoming picture.
    float subAlpha() const { return blend->color("_SubColor").w; }

    TexturePtr texA, texB, texC;
    MaterialPtr asset, blend;
    GameObject* picture = nullptr;
    MeshRenderer* renderer = nullptr;
    MeshRenderer* other = nullptr;
    std::vector<int> finished;
};

}  // namespace

TEST_F(TextureKeyframesTest, ACrossFadeDrawsTheBlendMaterialFromMinusAHalfToOne) {
    auto k = crossFade(1, 1.0f);
    EXPECT_EQ(renderer->sharedMaterial(), blend) << "the blend material draws while the fade runs";
    EXPECT_FLOAT_EQ(k->startAlpha(), -0.5f) << "0.5 minus the opaque colour's alpha";
    EXPECT_EQ(blend->texture("_MainTex"), texA);
    EXPECT_EQ(blend->texture("_SubTex"), texB);
    // The two weights add up to 1: the incoming one starts at 0.5 - 1 = -0.5, so the outgoing one
    // starts at 1 - (-0.5) = 1.5. Red, green and blue come from the object's colour on both sides.
    EXPECT_EQ(blend->color("_Color"), glm::vec4(0.8f, 0.6f, 0.4f, 1.5f));
    EXPECT_EQ(blend->color("_SubColor"), glm::vec4(0.8f, 0.6f, 0.4f, -0.5f));
    // Kept for the end of the test, where the renderer must hold this very material again and not
    // another copy.
    const MaterialPtr own = k->savedMaterial();
    EXPECT_NE(own, asset) << "the object's own copy, not the shared asset";
    EXPECT_STREQ(own->shader().name, "2D/Zbuf/UnlitAlphaMulti");
    EXPECT_STREQ(asset->shader().name, "2D/Zbuf/UnlitAlphaColoring") << "objects sharing the asset are left alone";

    // The weight follows the cosine curve from -0.5 to 1.
    for (int i = 1; i <= 3; ++i) {
        frame(0.25f);
        const float expected = Animate::Interpolations::Coserp(-0.5f, 1.0f, 0.25f * static_cast<float>(i));
        EXPECT_NEAR(subAlpha(), expected, 1e-5f) << "after " << 0.25f * static_cast<float>(i) << " s";
        EXPECT_TRUE(finished.empty());
    }
    // The fourth quarter second brings the clock to exactly 1, since 0.25 has an exact binary
    // form, and the fade completes within this same frame.
    frame(0.25f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(subAlpha(), 1.0f);
    // The object's own material is back, showing the new picture, opaque and tinted as before.
    EXPECT_EQ(renderer->sharedMaterial(), own);
    EXPECT_TRUE(renderer->hasOwnMaterial()) << "a later tint changes it in place";
    EXPECT_EQ(own->mainTexture(), texB);
    EXPECT_EQ(own->color(), glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));
    EXPECT_STREQ(own->shader().name, "2D/Zbuf/UnlitAlphaColoring");
    EXPECT_STREQ(blend->shader().name, "2D/Zbuf/UnlitAlphaColoring") << "stopped twice: the blend material got it first";
    EXPECT_EQ(other->sharedMaterial(), asset);
    EXPECT_EQ(asset->mainTexture(), texA);
}

TEST_F(TextureKeyframesTest, ATranslucentObjectStartsItsCrossFadeNearerToTheNewPicture) {
    // Has to come before the fade starts, because the starting weight is taken from this alpha:
    // 0.5 - 0.25 = 0.25 for the new picture, which leaves 0.75 for the old one.
    asset->setColor(glm::vec4(1, 1, 1, 0.25f));
    auto k = crossFade(1, 1.0f);
    EXPECT_FLOAT_EQ(k->startAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(blend->color("_Color").w, 0.75f);
    frames(8, 0.125f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(k->savedMaterial()->color().w, 1.0f) << "every cross-fade ends opaque";
}

TEST_F(TextureKeyframesTest, ReverseNowSwapsThePicturesAndReverseNowToMirrorsTheWeight) {
    auto k = crossFade(1, 1.0f);
    frames(3, 0.25f);
    // Both values are read before any reversal, at 0.75 s of a one second fade, because the checks
    // below compare against them.
    const float alpha = k->alpha(), elapsed = k->elapsed();
    k->ReverseNow();
    EXPECT_EQ(blend->texture("_MainTex"), texB);
    EXPECT_EQ(blend->texture("_SubTex"), texA);
    EXPECT_FLOAT_EQ(k->alpha(), alpha) << "the weight stays: the picture jumps";
    // The form with a texture keeps B as the outgoing picture, brings C in as the new one and
    // mirrors weight and clock. Elapsed goes from 0.75 to 0.25, so the fade has 0.75 s to run
    // again.
    k->ReverseNow(texC);
    EXPECT_EQ(blend->texture("_MainTex"), texB);
    EXPECT_EQ(blend->texture("_SubTex"), texC);
    EXPECT_FLOAT_EQ(k->alpha(), 1.0f - alpha);
    EXPECT_FLOAT_EQ(k->elapsed(), 1.0f - elapsed);
    // Three seconds are well beyond what is left of the fade, and the list must still hold the id
    // only once.
    frames(12, 0.25f);
    ASSERT_EQ(finished, (std::vector<int>{1}));
    EXPECT_EQ(k->savedMaterial()->mainTexture(), texC);
}

TEST_F(TextureKeyframesTest, CrossFadesAreNeverEqualSoTwoRunSideBySide) {
    auto blend2 = std::make_shared<Material>("blend 2", Shaders::find("2D/Zbuf/UnlitAlphaMulti"));
    crossFade(1, 1.0f);
    // The second fade has its own blend material, as each fade writes its textures and weights
    // into the one it is given. Equal ids on one object would be the likeliest ground for a
    // replacement, yet both stay.
    animate->StartKeyFrame(std::make_shared<TextureLerp>(1, *picture, blend2, texC, 1.0f));
    EXPECT_EQ(animate->Animations.size(), 2u) << "one object, one id: both run";
}

TEST_F(TextureKeyframesTest, TheNoAlphaCrossFadeBringsTheNewPictureInWithItsOwnTint) {
    const glm::vec4 tint(0.2f, 0.9f, 0.3f, 0.6f);
    // Speed 2 makes this a half second fade, so the 0.25 s frame below lands at 0.5 on the curve.
    auto k = std::make_shared<TextureLerpNoAlpha>(2, *picture, blend, texB, 2.0f, tint);
    animate->StartKeyFrame(k);
    // Before the first update the incoming weight is 0 and the outgoing one -0.5. The update then
    // puts the incoming weight on the same curve as the plain cross-fade. The tint's own alpha of
    // 0.6 shows up neither here nor in the final colour, which is opaque.
    EXPECT_EQ(blend->color("_SubColor"), glm::vec4(0.2f, 0.9f, 0.3f, 0.0f)) << "the tint comes in from nothing";
    EXPECT_EQ(blend->color("_Color"), glm::vec4(0.8f, 0.6f, 0.4f, -0.5f));
    frame(0.25f);
    EXPECT_EQ(glm::vec3(blend->color("_SubColor")), glm::vec3(0.2f, 0.9f, 0.3f));
    EXPECT_NEAR(subAlpha(), Animate::Interpolations::Coserp(-0.5f, 1.0f, 0.5f), 1e-5f);
    frame(0.25f);
    ASSERT_EQ(finished, (std::vector<int>{2}));
    EXPECT_EQ(k->savedMaterial()->color(), glm::vec4(0.2f, 0.9f, 0.3f, 1.0f)) << "the object ends with the tint, opaque";
    EXPECT_EQ(k->savedMaterial()->mainTexture(), texB);
}

TEST_F(TextureKeyframesTest, ACrossFadeOnAnObjectWithoutARendererCompletesAtOnce) {
    GameObject* bare = object("bare");
    // With nothing to draw on, the keyframe logs the reason and still reports its id in the next
    // update, so whatever waits for that id is not held up.
    animate->StartKeyFrame(std::make_shared<TextureLerp>(3, *bare, blend, texB, 1.0f));
    EXPECT_TRUE(Log::contains("ANIMATE: TextureLerp 3 on [bare]: the object has no renderer"));
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{3}));
}

TEST_F(TextureKeyframesTest, AColourFadeEndsOpaqueOnItsDestination) {
    auto m = std::make_shared<Material>("m");
    m->setColor(glm::vec4(1, 1, 1, 0.5f));
    auto k = std::make_shared<ColorLerp>(4, m, glm::vec4(0, 0, 1, 0), 1.0f);
    animate->StartKeyFrame(k);
    frame(0.5f);
    EXPECT_NEAR(m->color().x, 0.5f, 1e-5f);
    // Half way from 0.5 to 1 is 0.75; heading for the given alpha of 0 would have made it 0.25.
    EXPECT_NEAR(m->color().w, 0.75f, 1e-5f) << "toward alpha 1, not the 0 it was given";
    frame(0.25f);
    frame(0.24f);  // Elapsed 0.99: 1 - Elapsed is not below 0.005 yet
    EXPECT_TRUE(finished.empty());
    frame(0.006f);  // 0.996
    EXPECT_EQ(finished, (std::vector<int>{4}));
    // The comparison is exact, so the last step has to write the destination itself. A blend at
    // 0.996 would leave about 0.004 of red.
    EXPECT_EQ(m->color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(TextureKeyframesTest, ColourFadesOfOneIdReplaceEachOther) {
    auto m = std::make_shared<Material>("m");
    animate->StartKeyFrame(std::make_shared<ColorLerp>(5, m, glm::vec4(1, 0, 0, 1), 1.0f));
    animate->StartKeyFrame(std::make_shared<ColorLerp>(6, m, glm::vec4(0, 1, 0, 1), 1.0f));
    EXPECT_EQ(animate->Animations.size(), 2u) << "the same material, other ids";
    // The new fade takes the place of the running one with id 5 although it works on another
    // material: one goes and one comes, so the count stays at 2.
    animate->StartKeyFrame(std::make_shared<ColorLerp>(5, std::make_shared<Material>("n"), glm::vec4(0, 0, 1, 1), 1.0f));
    EXPECT_EQ(animate->Animations.size(), 2u) << "the same id, whatever the material";
}

TEST_F(TextureKeyframesTest, AlphaToEasesTheOpacityAfterItsDelayAndLandsExactly) {
    auto m = std::make_shared<Material>("m");
    m->setColor(glm::vec4(0.3f, 0.4f, 0.5f, 1.0f));
    // The fade goes to opacity 0 in 1 s after a delay of 0.5 s, and takes the present opacity of 1
    // as its start right here.
    animate->AlphaTo(7, m, 0.0f, 1.0f, 0.5f, Ease::EaseInQuad);
    m->setColor(glm::vec4(0.3f, 0.4f, 0.5f, 0.9f));  // the start value was read when the fade was built
    // Four frames use up exactly the 0.5 s delay. The opacity is still the 0.9 set by hand, which
    // shows that a waiting fade writes nothing.
    frames(4, 0.125f);
    EXPECT_FLOAT_EQ(m->color().w, 0.9f) << "still waiting for its delay";
    frames(4, 0.125f);  // 0.5 s into the fade
    // Quadratic easing gives 1 - 0.5 * 0.5 = 0.75. A start value read after the delay would give
    // 0.9 - 0.225 = 0.675 instead.
    EXPECT_NEAR(m->color().w, Equations::EaseInQuad(0.5f, 1.0f, -1.0f, 1.0f), 1e-5f);
    EXPECT_EQ(glm::vec3(m->color()), glm::vec3(0.3f, 0.4f, 0.5f)) << "red, green and blue stay";
    // Twelve frames make 1.5 s, exactly delay plus duration. Completion needs the clock to pass
    // that point, hence the one extra frame below.
    frames(4, 0.125f);
    EXPECT_TRUE(finished.empty()) << "the clock is at the end, not past it";
    frame(0.125f);
    EXPECT_EQ(finished, (std::vector<int>{7}));
    EXPECT_EQ(m->color().w, 0.0f);
}

TEST_F(TextureKeyframesTest, AlphaToOfDurationZeroLandsInTheFirstUpdateAfterItsDelay) {
    auto m = std::make_shared<Material>("m");
    // With a duration of 0 there is no time to divide by, so the fade has to land on 0.25 directly
    // and leave the colour a finite number.
    animate->AlphaTo(8, m, 0.25f, 0.0f, 0.0f, Ease::Linear);
    frame(1.0f / 60.0f);
    EXPECT_EQ(finished, (std::vector<int>{8}));
    EXPECT_EQ(m->color().w, 0.25f);
    EXPECT_TRUE(std::isfinite(m->color().x));
}

// A running keyframe decides whether a new one replaces it: a running opacity
// fade gives way to a colour fade of its id; a new opacity fade replaces
// nothing, neither a colour fade nor another opacity fade.
TEST_F(TextureKeyframesTest, AColourFadeReplacesARunningAlphaToOfItsIdAndAlphaToReplacesNothing) {
    auto m = std::make_shared<Material>("m");
    // Both handles are kept because the count alone cannot tell which of the two fades gave way.
    auto first = animate->AlphaTo(9, m, 0.0f, 1.0f, 0.0f, Ease::Linear);
    auto second = animate->AlphaTo(9, m, 1.0f, 1.0f, 0.0f, Ease::Linear);
    ASSERT_EQ(animate->Animations.size(), 2u) << "an opacity fade never replaces another";
    // The colour fade removes one keyframe and adds itself, so the count stays at 2. Only the
    // first match in the running list goes; the second opacity fade has the same id and runs on.
    animate->StartKeyFrame(std::make_shared<ColorLerp>(9, m, glm::vec4(0, 1, 0, 1), 1.0f));
    ASSERT_EQ(animate->Animations.size(), 2u);
    EXPECT_FALSE(animate->IsPlaying(*first)) << "the first equal running keyframe gave way";
    EXPECT_TRUE(animate->IsPlaying(*second));
    animate->AlphaTo(9, m, 0.5f, 1.0f, 0.0f, Ease::Linear);
    EXPECT_EQ(animate->Animations.size(), 3u) << "nor does it replace the colour fade of its id";
    animate->StartKeyFrame(std::make_shared<ColorLerp>(10, m, glm::vec4(0, 0, 1, 1), 1.0f));
    EXPECT_EQ(animate->Animations.size(), 4u) << "another id replaces nothing";
}
