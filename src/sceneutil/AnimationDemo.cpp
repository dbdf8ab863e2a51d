/*
 * Keeps several animations going by chaining them: a finished keyframe reports its id through
 * Animate::Finished, and onKeyframeFinished starts the next step under the same id. onFirstFrame
 * subscribes and then starts the first step of each chain, because a chain that was never started
 * gets no finish to continue from. Pops and screen fades run on timers in onUpdate instead, and
 * the fade's own finish event starts the countdown that clears the screen again.
 */
#include "sceneutil/AnimationDemo.h"

#include <any>

#include "animation/Animation2D.h"
#include "animation/ColorLerp.h"
#include "animation/TextureLerp.h"
#include "animation/TextureLerpNoAlpha.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "sceneutil/FadeEffects.h"
#include "sceneutil/MicroSoundSystem.h"

namespace gr {

void AnimationDemo::onFirstFrame() {
    Animate* animate = Animate::Instance();
    if (!animate) return;
    animate_.set(animate);
    finishedToken_ = animate->Finished.subscribe([this](int id) { onKeyframeFinished(id); });
    if (FadeEffects* fade = FadeEffects::Instance()) {
        fade_.set(fade);
        // FadeEffects dispatches this event at the end of both directions. A FadeIn ends with
        // Alpha 0 and is passed over here, so only full black starts the hold.
        fadeListener_ = EventDispatcher::MakeListener([this](EventDispatcher::Parameters p) {
            auto* f = p.empty() ? nullptr : std::any_cast<FadeEffects*>(p[0]);
            if (f && f->Alpha >= 1.0f) blackTimer_ = fadeHold;  // black: hold, then clear
        });
        fade->EffectFinished += fadeListener_;
    }
    for (std::size_t i = 0; i < movers.size(); ++i) {
        GameObject* m = movers[i].get();
        // A missing mover still gets an entry, so that moverHome_ and moverOut_ keep the same
        // indices as movers.
        moverHome_.push_back(m ? m->transform().position() : glm::vec3(0.0f));
        moverOut_.push_back(false);
        moveMover(i);
    }
    nextCrossFade();
    nextColor();
    pulse();
    playPops();
}

// Both callbacks capture this, so they have to be taken off before the component goes, and from
// the same objects they were put on.
void AnimationDemo::onDestroy() {
    if (Animate* a = animate_.get(); a && finishedToken_) a->Finished.unsubscribe(finishedToken_);
    if (FadeEffects* f = fade_.get(); f && fadeListener_) f->EffectFinished -= fadeListener_;
}

void AnimationDemo::playPops() {
    if (Animation2D* s = popForward.get()) {
        s->Show();
        s->Play(1);
    }
    if (Animation2D* s = popBackward.get()) {
        s->Show();
        s->Play(1, AnimationFlags::EVENT_REVERSE);
    }
    if (!popClip.empty())
        if (MicroSoundSystem* snd = MicroSoundSystem::Instance()) snd->Play(popClip);
}

// Flips the direction first, then aims for that end, so the first call moves outward. With home x
// at 2 and moveDistance 8, the targets are x = 10, 2, 10 and so on. They are computed from the
// stored home, not the current position, so no drift builds up. A mover without an entry in
// moverEases moves linearly.
void AnimationDemo::moveMover(std::size_t i) {
    GameObject* m = movers[i].get();
    Animate* animate = Animate::Instance();
    if (!m || !animate) return;
    moverOut_[i] = !moverOut_[i];
    const glm::vec3 to = moverHome_[i] + glm::vec3(moverOut_[i] ? moveDistance : 0.0f, 0.0f, 0.0f);
    const Ease ease = i < moverEases.size() ? moverEases[i] : Ease::Linear;
    animate->MoveTo(kMoverIdBase + static_cast<int>(i), m->transform(), to, moveDuration, moveDelay, ease);
}

// One counter picks both the texture and the kind of fade. It starts at 1, so with three textures
// the order is 1 plain, 2 tinted, 0 plain, 1 tinted: with an odd number of textures each one gets
// both kinds in turn.
void AnimationDemo::nextCrossFade() {
    GameObject* o = crossFade.get();
    Animate* animate = Animate::Instance();
    if (!o || !animate || !crossFadeBlend || crossFadeTextures.size() < 2) return;
    TexturePtr to = crossFadeTextures[crossFadeNext_ % crossFadeTextures.size()];
    const bool tinted = crossFadeNext_ % 2 == 0;
    ++crossFadeNext_;
    MaterialPtr blend = Material::instanceOf(*crossFadeBlend);  // a fade spends its blend material
    if (tinted)
        animate->StartKeyFrame(std::make_shared<TextureLerpNoAlpha>(kCrossFadeId, *o, std::move(blend), std::move(to), crossFadeSpeed,
                                                                    crossFadeTint));
    else
        animate->StartKeyFrame(std::make_shared<TextureLerp>(kCrossFadeId, *o, std::move(blend), std::move(to), crossFadeSpeed));
}

void AnimationDemo::nextColor() {
    GameObject* o = colorFade.get();
    Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
    Animate* animate = Animate::Instance();
    if (!r || !animate || colorFadeColors.empty()) return;
    const Color c = colorFadeColors[colorNext_++ % colorFadeColors.size()];
    r->material();  // its own copy, so the fade changes no other object
    animate->StartKeyFrame(std::make_shared<ColorLerp>(kColorFadeId, r->sharedMaterial(), c, colorFadeSpeed));
}

// pulseDown_ holds the direction of the pulse about to start: the first goes down to 0.15, the
// next back up to 1.
void AnimationDemo::pulse() {
    GameObject* o = alphaPulse.get();
    Renderer* r = o ? o->getComponent<Renderer>() : nullptr;
    Animate* animate = Animate::Instance();
    if (!r || !animate) return;
    r->material();
    animate->AlphaTo(kAlphaPulseId, r->sharedMaterial(), pulseDown_ ? 0.15f : 1.0f, alphaPulseDuration, 0.2f, Ease::EaseInOutSine);
    pulseDown_ = !pulseDown_;
}

void AnimationDemo::onKeyframeFinished(int id) {
    // Started from inside the scheduler's walk: each next step gets its first update in this same frame.
    if (id >= kMoverIdBase && id < kMoverIdBase + static_cast<int>(movers.size()))
        moveMover(static_cast<std::size_t>(id - kMoverIdBase));
    else if (id == kCrossFadeId)
        nextCrossFade();
    else if (id == kColorFadeId)
        nextColor();
    else if (id == kAlphaPulseId)
        pulse();
}

void AnimationDemo::onUpdate() {
    const float dt = gameObject().engine().time().deltaTime;
    popTimer_ += dt;
    if (popTimer_ >= popInterval) {
        popTimer_ = 0.0f;
        playPops();
    }
    if (fadeEvery > 0.0f) {
        fadeTimer_ += dt;
        if (fadeTimer_ >= fadeEvery) {
            fadeTimer_ = 0.0f;
            if (FadeEffects* f = FadeEffects::Instance()) f->FadeOut();
        }
    }
    // A negative blackTimer_ means no hold is running. The step that takes it below zero calls
    // FadeIn once, and the value then stays negative until the next full black sets it to
    // fadeHold.
    if (blackTimer_ >= 0.0f) {
        blackTimer_ -= dt;
        if (blackTimer_ < 0.0f)
            if (FadeEffects* f = FadeEffects::Instance()) f->FadeIn();
    }
}

}  // namespace gr
