/*
 * Builds faint, enlarged copies of a sprite once and then keeps them in step with it. The enabled
 * state doubles as the shown flag: ShowBlur and HideBlur return early on it. The pulse blends each
 * copy between two colour lists, reached through currentStart and currentEnd; swapping the two
 * pointers turns a fade in into a fade out. The clones and both colour lists are filled together,
 * so one index serves all three.
 */
#include "sceneutil/BlurEffect.h"

#include <algorithm>

#include "animation/AnimMath.h"
#include "animation/Animation2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"

namespace gr {

Animation2D* BlurEffect::clone(std::size_t i) const { return i < clones.size() ? clones[i].get() : nullptr; }

void BlurEffect::onFirstFrame() {
    PrepareClones();
    if (enabled()) ResetBlur();
}

void BlurEffect::PrepareClones() {
    if (prepared_) return;
    // Set before the source is looked up, so a failed attempt is not repeated and its error is
    // logged once.
    prepared_ = true;
    Animation2D* source = gameObject().getComponent<Animation2D>();
    if (!source) {
        Log::error("BLUR: [" + gameObject().path() + "] has no Animation2D to blur");
        return;
    }
    SourceAnimation2D.set(source);
    // Out-of-range settings are held to the limits: -2 becomes 0 copies and 20 becomes 16.
    const int n = std::clamp(BackgroundClones, 0, kMaxClones);
    if (n != BackgroundClones)
        Log::error("BLUR: [" + gameObject().path() + "] BackgroundClones " + std::to_string(BackgroundClones) + " held to " + std::to_string(n));
    clones.reserve(static_cast<std::size_t>(n));
    startColors.reserve(static_cast<std::size_t>(n));
    endColors.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Animation2D* copy = source->CloneAnimationOnly();
        const glm::vec4 color(1.0f, 1.0f, 1.0f, 0.7f - 0.1f * static_cast<float>(i));
        if (MeshRenderer* r = copy->meshRenderer()) {
            auto m = Material::instanceOf(*r->sharedMaterial());
            m->setShader(kShader);
            m->setColor(color);
            r->setOwnMaterial(std::move(m));
        }
        Transform& t = copy->transform();
        t.translate(glm::vec3(0.0f, 0.0f, 0.5f * static_cast<float>(i)), Space::Self);
        t.setLocalScale(glm::vec3(1.0f + 0.1f * static_cast<float>(i + 1)));
        copy->SetFrame();
        clones.emplace_back(copy);
        startColors.push_back(color);
        // Same red, green and blue with alpha 0, so the blend between the two lists changes
        // opacity alone.
        endColors.push_back(glm::vec4(glm::vec3(color), 0.0f));
    }
}

void BlurEffect::setCloneColors(const std::vector<glm::vec4>& colors) {
    for (std::size_t i = 0; i < clones.size() && i < colors.size(); ++i)
        if (Animation2D* c = clones[i].get()) c->SetColor(colors[i]);
}

// Puts the copies at their transparent end with a fade in coming next. elapsed is left alone here;
// ShowBlur clears it itself.
void BlurEffect::ResetBlur() {
    currentStart = &endColors;
    currentEnd = &startColors;
    setCloneColors(*currentStart);
}

void BlurEffect::ShowBlur() {
    if (enabled()) return;
    ResetBlur();
    for (auto& c : clones)
        if (Animation2D* a = c.get()) a->Show();
    setEnabled(true);
    elapsed = 0.0f;
}

void BlurEffect::HideBlur() {
    if (!enabled()) return;
    for (auto& c : clones)
        if (Animation2D* a = c.get()) a->Hide();
    setEnabled(false);
}

// prepared_ stays true, so a later PrepareClones or ShowBlur builds no new copies.
void BlurEffect::DestroyBlur() {
    setEnabled(false);
    for (auto& c : clones)
        if (Animation2D* a = c.get()) gameObject().engine().destroy(&a->gameObject());
    clones.clear();
}

void BlurEffect::SetVisible(bool isVisible) {
    if (isVisible)
        ShowBlur();
    else
        HideBlur();
}

void BlurEffect::onUpdate() {
    Animation2D* source = SourceAnimation2D.get();
    if (!source) return;
    // elapsed is the share of the current fade, not seconds: at Speed 3 it grows by 3 per second
    // and passes 1 after about a third of a second.
    elapsed += gameObject().engine().time().deltaTime * Speed;
    for (std::size_t i = 0; i < clones.size(); ++i) {
        Animation2D* c = clones[i].get();
        if (!c) continue;
        // The frame is set again only when the event or frame differs from the source; the colour
        // below changes on every update.
        if (c->CurrentEvent != source->CurrentEvent || c->CurrentFrame != source->CurrentFrame) {
            c->CurrentEvent = source->CurrentEvent;
            c->SetFrame(source->CurrentFrame, false);
        }
        c->SetColor(animmath::lerp((*currentStart)[i], (*currentEnd)[i], elapsed));
    }
    if (elapsed > 1.0f) {
        elapsed = 0.0f;
        std::swap(currentStart, currentEnd);
    }
}

}  // namespace gr
