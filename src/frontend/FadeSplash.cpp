/*
 * Picks one of three pictures from the screen's aspect ratio, fades it in, saves a screenshot and
 * moves on to the main menu. onCreate activates the picture, onFirstFrame starts the fade, the end
 * of the fade calls done by name, and done starts LoadScene, which waits and changes the scene. A
 * missing picture skips the fade and the screenshot but still goes through LoadScene, so the hold
 * time applies there too.
 */
#include "frontend/FadeSplash.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ScreenCapture.h"
#include "platform/tween/Tween.h"
#include "platform/window/Screen.h"

namespace gr {

void FadeSplash::registerType(TypeRegistry& registry) {
    registry.add<FadeSplash>("FadeSplash")
        .field("trSplashiPhone4", &FadeSplash::trSplashiPhone4)
        .field("trSplashiPhone5", &FadeSplash::trSplashiPhone5)
        .field("trSplashiPad", &FadeSplash::trSplashiPad)
        .method("done", &FadeSplash::done)
        .routine("LoadScene", &FadeSplash::LoadScene);
}

FadeSplash::Picture FadeSplash::choose(float aspect) {
    // Single-precision comparisons with inclusive bounds: 1.6 and 1.7 themselves are the middle picture's.
    if (aspect <= 1.5f) return Picture::iPhone4;
    if (aspect >= 1.6f && aspect <= 1.7f) return Picture::iPhone5;
    // Worked values: 4:3 (1.33) gives iPhone4 and 1.65 gives iPhone5, while 1.55 and 16:9 (1.78)
    // both end up here.
    return Picture::iPad;
}

const char* FadeSplash::pictureName(Picture p) {
    switch (p) {
        case Picture::iPhone4: return "trSplashiPhone4";
        case Picture::iPhone5: return "trSplashiPhone5";
        case Picture::iPad: return "trSplashiPad";
    }
    return "";
}

ObjectRef& FadeSplash::pictureRef(Picture p) {
    switch (p) {
        case Picture::iPhone4: return trSplashiPhone4;
        case Picture::iPhone5: return trSplashiPhone5;
        case Picture::iPad: break;
    }
    return trSplashiPad;
}

GameObject* FadeSplash::chosen() const {
    // The cast lets this const method share pictureRef, which returns a mutable reference; only
    // get is called on the result.
    return const_cast<FadeSplash*>(this)->pictureRef(choose(Screen::aspect())).get();
}

void FadeSplash::onCreate() {
    Screen::setAutorotatePortrait(false, false);
    if (GameObject* picture = chosen()) picture->setActive(true);
}

void FadeSplash::onFirstFrame() {
    Picture p = choose(Screen::aspect());
    GameObject* picture = pictureRef(p).get();
    if (!picture) {
        Log::error(std::string("SPLASH: [") + gameObject().path() + "] has no picture " + pictureName(p) +
                   "; going on to the main menu");
        startRoutine(LoadScene());
        return;
    }
    // The aspect ratio was read again above, so this need not be the picture that onCreate
    // activated.
    picture->setActive(true);
    Tween::fadeTo(*picture, 1.0f,
                  {.time = kFadeSeconds, .ease = EaseType::linear, .onComplete = TweenCall::on(gameObject(), "done")});
}

void FadeSplash::done() {
    // Headless there is no picture to save; the capture says so in the log.
    ScreenCapture::save(kScreenshot);
    startRoutine(LoadScene());
}

Routine FadeSplash::LoadScene() {
    co_await wait(kHoldSeconds);
    gameObject().engine().loadScene("MainMenu");
}

}  // namespace gr
