/*
 * Fades one picture in and then loads the main menu. The end of the fade calls done by its
 * registered name, so the string in registerType and the one given to the tween must stay the
 * same; with no picture set, done is called directly.
 */
#include "frontend/CompanySplash.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/window/Screen.h"

namespace gr {

void CompanySplash::registerType(TypeRegistry& registry) {
    registry.add<CompanySplash>("CompanySplash")
        .field("trSplashiPad", &CompanySplash::trSplashiPad)
        .method("done", &CompanySplash::done);
}

void CompanySplash::onCreate() { Screen::setAutorotatePortrait(false, false); }

void CompanySplash::onFirstFrame() {
    GameObject* picture = trSplashiPad.get();
    if (!picture) {
        Log::error("SPLASH: [" + gameObject().path() + "] has no picture; going on to the main menu");
        done();
        return;
    }
    Tween::fadeTo(*picture, 1.0f,
                  {.time = kFadeSeconds, .ease = EaseType::linear, .onComplete = TweenCall::on(gameObject(), "done")});
}

void CompanySplash::done() { gameObject().engine().loadScene("MainMenu"); }

}  // namespace gr
