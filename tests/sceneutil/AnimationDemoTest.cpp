// The animation demo scene, stepped headless for ten seconds: it loads
// clean, and everything it shows moves as the framework says it should.
#include <gtest/gtest.h>

#include "animation/Animate.h"
#include "animation/Animation2D.h"
#include "animation/AnimationAssetImporter.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/window/Backend.h"
#include "sceneutil/BlurEffect.h"
#include "sceneutil/FadeEffects.h"

using namespace gr;

// Loads the demo scene into an engine with the default resources and a headless backend, then runs
// 600 frames of 1/60 s. What the scene does is latched into flags that start false and are only
// ever set, so a state that lasts a single frame still counts, and the flags are judged after the
// loop. The log, the render assets and the importer's cache are cleared before loading, so the
// error check at the end sees entries from this run.
TEST(AnimationDemo, TheSceneRunsCleanAndShowsEveryPart) {
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Log::clearRecent();
    RenderAssets::clear();
    AnimationAssetImporter::clearCache();
    Resources res(Resources::defaultRoots());
    EngineDef def;
    def.resources = &res;
    Engine engine(def);
    auto backend = makeHeadlessBackend();
    std::string err;
    BackendDef bdef;
    backend->open(bdef, err);
    backend->attach(engine);
    ASSERT_TRUE(engine.loadSceneNow("AnimationDemo"));

    Animation2D* spin = engine.find("spin")->getComponent<Animation2D>();
    Animation2D* backward = engine.find("pop_backward")->getComponent<Animation2D>();
    GameObject* mover = engine.find("mover_cash");
    MeshRenderer* crossFade = engine.find("crossfade")->getComponent<MeshRenderer>();
    ASSERT_TRUE(spin && backward && mover && crossFade);
    const float home = mover->transform().position().x;
    const TexturePtr firstPicture = crossFade->sharedMaterial()->mainTexture();

    bool reversed = false, movedOut = false, faded = false, blackened = false, clearedAfterBlack = false;
    std::vector<TexturePtr> pictures;
    for (int i = 0; i < 10 * 60; ++i) {
        engine.runFrame(1.0 / 60.0);
        reversed |= backward->IsPlaying() && backward->GoReverse();
        // More than 6 units beyond the x position read before the first frame.
        movedOut |= mover->transform().position().x > home + 6.0f;
        const TexturePtr& p = crossFade->sharedMaterial()->mainTexture();
        // Stores a picture only when it differs from the last one stored, so a picture held for
        // many frames is one entry and one that returns later counts again: A A B A gives A, B, A.
        if (pictures.empty() || pictures.back() != p) pictures.push_back(p);
        FadeEffects* fade = FadeEffects::Instance();
        ASSERT_NE(fade, nullptr);
        // A fade that has ended can keep its Alpha while disabled, so enabled() is asked as well.
        faded |= fade->enabled() && fade->Alpha > 0.5f;
        if (fade->Alpha >= 1.0f) blackened = true;
        // An Alpha of 0 counts only once 1 has been reached; before that it would just be the
        // clear screen at the start.
        if (blackened && fade->Alpha == 0.0f) clearedAfterBlack = true;
    }
    EXPECT_TRUE(spin->IsPlaying()) << "the looping sprite goes on";
    EXPECT_TRUE(reversed) << "the backward pop plays backwards";
    EXPECT_TRUE(movedOut) << "the eased move goes out and back";
    EXPECT_GE(pictures.size(), 4u) << "the cross-fade went through its pictures";
    EXPECT_NE(crossFade->sharedMaterial()->mainTexture(), firstPicture);
    EXPECT_TRUE(faded && blackened && clearedAfterBlack) << "the screen fade darkened to black and cleared";
    BlurEffect* blur = engine.find("blurred")->getComponent<BlurEffect>();
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->cloneCount(), 3u);
    EXPECT_FALSE(Animate::Instance()->Animations.empty());

    std::vector<std::string> errors;
    for (const LogEntry& e : Log::recent())
        if (e.level == LogLevel::Error) errors.push_back(e.text);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    backend->detach(engine);
    Log::setQuiet(false);
}
