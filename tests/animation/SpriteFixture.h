#pragma once
// Sprites on real engine objects with a small asset made through the import
// formulas: event 0 four frames once, event 1 three frames looping, event 2
// two frames hiding after it stops, event 3 two mirrored frames; all at 10 fps.
// Frame i of every event stands i * 10 exporter pixels further right.

#include <memory>

#include "AnimationFixture.h"
#include "animation/Animation2D.h"
#include "animation/AnimationContainer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace gr::testing {

inline std::shared_ptr<AnimationAsset> makeSpriteAsset() {
    auto a = std::make_shared<AnimationAsset>();
    a->MaterialPaths = {"materials/test"};
    a->Materials = {std::make_shared<Material>("test", Shaders::find("2D/Zbuf/UnlitAlphaColoring"))};
    auto event = [](int frames, AnimationFlags flags, float scaleX) {
        Animation2DEvent e(10.0f, static_cast<int>(flags), frames);
        for (int i = 0; i < frames; ++i)
            e.SetFrame(i, Animation2DFrame(0, "", 1, scaleX, 1, 0, 16, 16, "", 100.0f + 10.0f * i, 160, 128, 32, 32, 32, 32.0f * i, 0));
        return e;
    };
    a->Events = {event(4, AnimationFlags::EVENT_ONCE, 1), event(3, AnimationFlags::EVENT_LOOP, 1),
                 event(2, AnimationFlags::EVENT_HIDE_AFTER_STOPPED, 1), event(2, AnimationFlags::EVENT_ONCE, -1)};
    return a;
}

class SpriteFixture : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        asset = makeSpriteAsset();
    }

    // A sprite object as scenes make one: mesh holder, renderer, sprite.
    Animation2D& sprite(const std::string& name = "sprite") {
        GameObject* o = object(name);
        o->addComponent<MeshFilter>();
        o->addComponent<MeshRenderer>();
        Animation2D& s = o->addComponent<Animation2D>();
        s.EventsAsset.path = "test";
        s.EventsAsset.asset = asset;
        s.Finished.subscribe([this, &s](Animation2D& who) {
            EXPECT_EQ(&who, &s);
            ++finishedCount[&s];
        });
        return s;
    }
    int finishedOf(Animation2D& s) { return finishedCount[&s]; }

    std::shared_ptr<AnimationAsset> asset;
    std::map<Animation2D*, int> finishedCount;
};

}  // namespace gr::testing
