#pragma once
// The scene-wide screen fade: a black picture over everything, drawn in the
// overlay pass at the front (depth -1000). FadeOut darkens from half to full
// black at FadeSpeed opacity per second; FadeIn clears the screen at once.
// When the opacity reaches 0 or 1 the fade switches itself off and
// dispatches EffectFinished with the component as its parameter. The scene
// starts clear: the first frame runs a FadeIn.
//
//   FadeEffects::Instance()->EffectFinished += listener;  // std::any_cast<FadeEffects*>(p[0])
//   FadeEffects::Instance()->FadeOut();

#include "platform/render/Texture.h"
#include "platform/ui/Overlay.h"
#include "sceneutil/EventDispatcher.h"

namespace gr {

class FadeEffects : public OverlayComponent {
public:
    static constexpr int kOverlayDepth = -1000;  // in front of every other overlay drawing

    FadeEffects();
    ~FadeEffects() override;

    // The fade of the loaded scenes, found on first use and cached; none (and
    // a log line) when the scene has none; the search runs again next time.
    static FadeEffects* Instance();

    void FadeIn();
    void FadeOut();
    void OnEffectFinished();

    EventDispatcher EffectFinished;
    float Alpha = 0.0f;     // opacity of the black picture, 0..1
    float FadeDir = -1.0f;  // +1 darkening, -1 clearing
    float FadeSpeed = 1.0f; // opacity per second
    TexturePtr FadeOutTexture;  // stretched over the screen; a white pixel when none is set

    void onFirstFrame() override;
    void onOverlay(Overlay& overlay) override;
    void onDestroy() override;

private:
    static FadeEffects* instance;
};

}  // namespace gr
