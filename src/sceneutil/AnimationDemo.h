#pragma once
// Drives the animation demo scene (--scene AnimationDemo): replays the pop
// sprites forward and backward, swings the movers back and forth with eased
// moves of their own curves, cross-fades a picture through a list of
// textures (every other fade the tinted kind), cycles a colour fade and an opacity pulse, and darkens the screen
// with the fade every few seconds. Everything else the scene shows (looping
// sprites, the blur) runs from the scene data alone.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "animation/Animate.h"
#include "animation/Ease.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "sceneutil/EventDispatcher.h"
#include "sceneutil/FadeEffects.h"

namespace gr {

class Animation2D;
class FadeEffects;

class AnimationDemo : public Component {
public:
    static constexpr int kMoverIdBase = 100;    // keyframe ids of the movers: 100, 101, ...
    static constexpr int kCrossFadeId = 200;
    static constexpr int kColorFadeId = 201;
    static constexpr int kAlphaPulseId = 202;

    // Scene-set
    ComponentRef<Animation2D> popForward;
    ComponentRef<Animation2D> popBackward;
    float popInterval = 1.5f;          // seconds between replays
    std::vector<ObjectRef> movers;
    std::vector<Ease> moverEases;      // one per mover
    float moveDistance = 8.0f;         // along +x and back
    float moveDuration = 1.5f;         // seconds each way
    float moveDelay = 0.3f;            // rest at each end
    ObjectRef crossFade;
    MaterialPtr crossFadeBlend;        // shader 2D/Zbuf/UnlitAlphaMulti
    std::vector<TexturePtr> crossFadeTextures;
    float crossFadeSpeed = 0.5f;       // fades per second
    Color crossFadeTint{1.0f};         // every other fade brings its picture in with this tint
    ObjectRef colorFade;
    std::vector<Color> colorFadeColors;
    float colorFadeSpeed = 0.7f;
    ObjectRef alphaPulse;
    float alphaPulseDuration = 1.2f;
    float fadeEvery = 8.0f;            // seconds between screen fades; 0: never
    float fadeHold = 0.4f;             // seconds the screen stays black
    std::string popClip;               // MicroSoundSystem clip name played with each pop; "" none

    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void moveMover(std::size_t i);
    void nextCrossFade();
    void nextColor();
    void pulse();
    void onKeyframeFinished(int id);
    void playPops();

    ComponentRef<Animate> animate_;     // what the demo subscribed to, left again when it goes
    ComponentRef<FadeEffects> fade_;
    MulticastEvent<int>::Token finishedToken_ = 0;
    EventDispatcher::Listener fadeListener_;
    std::vector<glm::vec3> moverHome_;
    std::vector<bool> moverOut_;
    std::size_t crossFadeNext_ = 1;
    std::size_t colorNext_ = 0;
    bool pulseDown_ = true;
    float popTimer_ = 0.0f;
    float fadeTimer_ = 0.0f;
    float blackTimer_ = -1.0f;  // counting down while the screen is held black
};

}  // namespace gr
