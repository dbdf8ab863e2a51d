/*
 * Tells the type registry about this folder's components, giving each a type name and tying field
 * and method names to C++ members. The strings are separate from the C++ identifiers: renaming a
 * member leaves its string as it was, while changing a string changes the name the registry knows.
 */
#include "sceneutil/RegisterSceneutil.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"
#include "animation/Animation2D.h"
#include "sceneutil/AnimationDemo.h"
#include "sceneutil/BlurEffect.h"
#include "sceneutil/FadeEffects.h"
#include "sceneutil/MicroSoundSystem.h"

namespace gr {

void registerSceneutilComponents(TypeRegistry& registry) {
    // Alpha and FadeDir are left out because onFirstFrame sets both, so a value given earlier
    // would be lost.
    registry.add<FadeEffects>("FadeEffects")
        .field("FadeSpeed", &FadeEffects::FadeSpeed)
        .field("FadeOutTexture", &FadeEffects::FadeOutTexture)
        .method("FadeIn", &FadeEffects::FadeIn)
        .method("FadeOut", &FadeEffects::FadeOut);
    // Only the settings are fields; the copies and their colours are made from them in
    // PrepareClones. Since that runs once, changing BackgroundClones later has no effect, whereas
    // Speed is read on every update.
    registry.add<BlurEffect>("BlurEffect")
        .field("BackgroundClones", &BlurEffect::BackgroundClones)
        .field("Speed", &BlurEffect::Speed)
        .method("ShowBlur", &BlurEffect::ShowBlur)
        .method("HideBlur", &BlurEffect::HideBlur)
        .method("SetVisible", &BlurEffect::SetVisible);
    // Clips is not registered, because AddClips builds it from AudioClips.
    registry.add<MicroSoundSystem>("MicroSoundSystem")
        .field("AudioSources", &MicroSoundSystem::AudioSources)
        .field("AudioClips", &MicroSoundSystem::AudioClips);
    // Covers the public data members; the private timers, counters and subscriptions are run-time
    // state and stay out.
    registry.add<AnimationDemo>("AnimationDemo")
        .field("popForward", &AnimationDemo::popForward)
        .field("popBackward", &AnimationDemo::popBackward)
        .field("popInterval", &AnimationDemo::popInterval)
        .field("movers", &AnimationDemo::movers)
        .field("moverEases", &AnimationDemo::moverEases)
        .field("moveDistance", &AnimationDemo::moveDistance)
        .field("moveDuration", &AnimationDemo::moveDuration)
        .field("moveDelay", &AnimationDemo::moveDelay)
        .field("crossFade", &AnimationDemo::crossFade)
        .field("crossFadeBlend", &AnimationDemo::crossFadeBlend)
        .field("crossFadeTextures", &AnimationDemo::crossFadeTextures)
        .field("crossFadeSpeed", &AnimationDemo::crossFadeSpeed)
        .field("crossFadeTint", &AnimationDemo::crossFadeTint)
        .field("colorFade", &AnimationDemo::colorFade)
        .field("colorFadeColors", &AnimationDemo::colorFadeColors)
        .field("colorFadeSpeed", &AnimationDemo::colorFadeSpeed)
        .field("alphaPulse", &AnimationDemo::alphaPulse)
        .field("alphaPulseDuration", &AnimationDemo::alphaPulseDuration)
        .field("fadeEvery", &AnimationDemo::fadeEvery)
        .field("fadeHold", &AnimationDemo::fadeHold)
        .field("popClip", &AnimationDemo::popClip);
}

}  // namespace gr
