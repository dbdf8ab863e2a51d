/*
 * Fades an object from one texture to another through a blend material that holds both. Start
 * saves the renderer's material and puts the blend material in its place, Update raises the second
 * texture's alpha, and Stop writes the destination into the saved material and hands it back to
 * the renderer. Until a Start has succeeded, started_ keeps Update and Stop away from the
 * materials.
 */
#include "animation/TextureLerp.h"

#include <cmath>

#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace gr {

TextureLerp::TextureLerp(int id, GameObject& target, MaterialPtr sharedMat, TexturePtr destination, float speed)
    : Id(id), Target(&target), Destination(std::move(destination)), Speed(speed), Material(std::move(sharedMat)) {}

// Looked up at each call, since the object may vanish during the fade; null covers both a lost
// object and a missing renderer.
Renderer* TextureLerp::renderer() const {
    GameObject* o = Target.get();
    return o ? o->getComponent<Renderer>() : nullptr;
}

// Splits the colour between the two layers so that their alphas add up to 1: with c.w at 0.2,
// StartAlpha is 0.3, _Color gets 0.7 and _SubColor gets 0.3. Material must not be null, which
// Start checks first.
void TextureLerp::setStartColors(const glm::vec4& c) {
    MatColor = glm::vec4(glm::vec3(c), 0.5f + c.w);
    StartAlpha = 0.5f - c.w;
    Material->setColor("_Color", glm::vec4(glm::vec3(c), 1.0f - StartAlpha));
    MatColor.w = StartAlpha;
    Material->setColor("_SubColor", glm::vec4(glm::vec3(c), StartAlpha));
}

void TextureLerp::Start() {
    Renderer* r = renderer();
    if (!r || !Material) {
        // Nothing to fade: the keyframe completes in its first update.
        Log::error("ANIMATE: TextureLerp " + std::to_string(Id) + " on [" + (Target.get() ? Target->path() : std::string("a destroyed object")) +
                   "]: " + (Material ? "the object has no renderer" : "no blend material"));
        return;
    }
    // 1. The object's own material (its renderer's own copy) takes the blend shader.
    r->material().setShader(kBlendShader);
    // 2.
    EndAlpha = 1.0f;
    Elapsed = 0.0f;
    IsPlaying = true;
    // 3.
    SaveMaterial = r->sharedMaterial();
    Source = SaveMaterial->mainTexture();
    // 4, 5.
    setStartColors(SaveMaterial->color());
    showTextures();
    // 6.
    r->setSharedMaterial(Material);
    // Reached only with both a renderer and a blend material present.
    started_ = true;
}

void TextureLerp::showTextures() {
    Material->setTexture("_MainTex", Source);
    Material->setTexture("_SubTex", Destination);
}

bool TextureLerp::Update() {
    if (!started_) return false;
    Elapsed += AnimationClock::frameTime() * Speed;
    // StartAlpha stays fixed during the fade, so Elapsed is the overall progress, not a share of
    // what remains.
    Alpha = Animate::Interpolations::Coserp(StartAlpha, EndAlpha, Elapsed);
    if (std::abs(Alpha - EndAlpha) < MinArrivalDistance) {
        Alpha = EndAlpha;
        IsPlaying = false;
    }
    Material->setColor("_SubColor", subColor());
    keepAlpha();
    if (IsPlaying) return true;
    // Puts the final material in place within this same update, before completion is reported.
    Stop();
    return false;
}

void TextureLerp::Stop() {
    if (!started_) return;
    // Done before the renderer lookup, so the saved material receives the destination even if the
    // object is gone.
    SaveMaterial->setTexture("_MainTex", Destination);
    SaveMaterial->setColor("_Color", endColor());
    Renderer* r = renderer();
    if (!r) return;
    // The material on the renderer now: the blend material at the first Stop,
    // the object's own at the second (the scheduler stops a completed fade again).
    const MaterialPtr current = r->sharedMaterial();
    current->setShader(kEndShader);
    r->setOwnMaterial(SaveMaterial);
}

// Swaps only the textures; Elapsed and Alpha run on from where they are.
void TextureLerp::ReverseNow() {
    std::swap(Source, Destination);
    if (Material) showTextures();
}

// Mirrors the progress as well: Elapsed 0.3 becomes 0.7, and the next Update works out Alpha from
// that. Source is kept.
void TextureLerp::ReverseNow(TexturePtr destination) {
    Destination = std::move(destination);
    Elapsed = 1.0f - Elapsed;
    Alpha = 1.0f - Alpha;
    if (Material) showTextures();
}

}  // namespace gr
