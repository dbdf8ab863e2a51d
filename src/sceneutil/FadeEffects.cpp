/*
 * Advances and draws the fade in the overlay pass, so time moves the opacity only while the
 * component is enabled. FadeIn and FadeOut just set a starting Alpha and a direction and enable
 * it; onOverlay does the rest, down to the finish event.
 */
#include "sceneutil/FadeEffects.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

FadeEffects* FadeEffects::instance = nullptr;

FadeEffects::FadeEffects() = default;

FadeEffects::~FadeEffects() {
    if (instance == this) instance = nullptr;
}

void FadeEffects::onDestroy() {
    if (instance == this) instance = nullptr;
}

FadeEffects* FadeEffects::Instance() {
    if (instance) return instance;
    if (Engine* e = Engine::currentOrNull()) {
        e->forEachObject([](GameObject& o) {
            if (!instance && o.activeInHierarchy()) instance = o.getComponent<FadeEffects>();
        });
    }
    if (!instance) Log::info("Could not locate an FadeEffects object. You have to have exactly one FadeEffects in the scene.");
    return instance;
}

void FadeEffects::onFirstFrame() {
    if (!FadeOutTexture) FadeOutTexture = Texture::solid("fade", glm::vec4(1.0f));
    Alpha = 0.0f;
    FadeDir = -1.0f;
    setEnabled(true);
}

void FadeEffects::FadeIn() {
    Alpha = 0.0f;
    FadeDir = -1.0f;
    setEnabled(true);
}

// Starting at 0.5, full black takes 0.5 / FadeSpeed seconds, half a second at the default speed.
void FadeEffects::FadeOut() {
    Alpha = 0.5f;
    FadeDir = 1.0f;
    setEnabled(true);
}

void FadeEffects::OnEffectFinished() { EffectFinished.Dispatch(std::any(this)); }

void FadeEffects::onOverlay(Overlay& overlay) {
    Alpha = std::clamp(Alpha + FadeDir * FadeSpeed * gameObject().engine().time().deltaTime, 0.0f, 1.0f);
    overlay.setDepth(kOverlayDepth);
    const float w = overlay.screenWidth(), h = overlay.screenHeight();
    overlay.drawTexture({-w, 0.0f, 2.0f * w, h}, FadeOutTexture.get(), glm::vec4(0.0f, 0.0f, 0.0f, Alpha));
    // The clamp yields exactly 0 or 1 at the ends, so comparing for equality works. Disabling
    // comes before the event so that a listener calling FadeIn or FadeOut leaves the fade enabled.
    if (Alpha == 0.0f || Alpha == 1.0f) {
        setEnabled(false);
        OnEffectFinished();
    }
}

}  // namespace gr
