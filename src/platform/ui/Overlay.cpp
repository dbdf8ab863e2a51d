#include "platform/ui/Overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

constexpr glm::vec4 kButtonBackground{0.12f, 0.12f, 0.14f, 0.82f};  // a plain dark button when the style gives none
constexpr int kMouseId = -1000000;

std::vector<OverlayComponent*>& drawers() {
    static std::vector<OverlayComponent*> v;
    return v;
}

struct PressedPointer {
    bool down = false;
    int id = 0;
    glm::vec2 from{0.0f};
};
std::array<PressedPointer, OverlaySystem::kMaxPointers> g_pressed;
Overlay g_overlay;

glm::vec2 toOverlay(const glm::vec2& screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

}  // namespace

// Overlay

float Overlay::screenWidth() const { return static_cast<float>(Screen::width()); }
float Overlay::screenHeight() const { return static_cast<float>(Screen::height()); }

void Overlay::setDepth(int depth) {
    depth_ = depth;
    if (out_) out_->setDepth(depth);
}

bool Overlay::inside(const glm::vec4& r, const glm::vec2& p) { return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w; }

glm::vec4 Overlay::toScreen(const glm::vec4& r) const {
    const float h = screenHeight();
    return {r.x, h - (r.y + r.w), r.x + r.z, h - r.y};
}

void Overlay::drawTexture(const glm::vec4& rect, const Texture* texture, const glm::vec4& color) {
    if (!out_) return;
    out_->quad(toScreen(rect), {0, 0, 1, 1}, color, texture);
}

void Overlay::label(const glm::vec4& rect, std::string_view text, const TextStyle& style) {
    if (!out_) return;
    const glm::vec4 r = toScreen(rect);
    if (style.background.w > 0.0f) out_->quad(r, {0, 0, 1, 1}, style.background, nullptr);
    if (text.empty() || style.color.w <= 0.0f) return;
    Font* font = FontLibrary::get(style.font, static_cast<int>(std::lround(style.fontSize)));
    if (!font) return;
    TextLayout::layout(text, *font, style.wrap ? rect.z : 0.0f, style.alignment, 1.0f, scratch_);
    const glm::vec2 topLeft(r.x + (rect.z - scratch_.size.x) * alignX(style.alignment), r.w - (rect.w - scratch_.size.y) * alignY(style.alignment));
    out_->text(scratch_, {std::round(topLeft.x), std::round(topLeft.y)}, 1.0f, style.color, GlyphAtlas::get().texture().get());
}

bool Overlay::invisibleButton(const glm::vec4& rect) {
    for (int i = 0; i < clickCount_; ++i) {
        Click& c = clicks_[static_cast<std::size_t>(i)];
        if (!c.used && inside(rect, c.from) && inside(rect, c.to)) {
            c.used = true;  // one press, one button: the first that claims it
            return true;
        }
    }
    return false;
}

bool Overlay::held(const glm::vec4& rect) const {
    for (int i = 0; i < heldCount_; ++i)
        if (inside(rect, held_[static_cast<std::size_t>(i)])) return true;
    return false;
}

bool Overlay::button(const glm::vec4& rect, std::string_view text, const TextStyle& style) {
    if (out_) {
        TextStyle s = style;
        if (s.background.w <= 0.0f) s.background = kButtonBackground;
        if (held(rect)) s.background = glm::vec4(glm::vec3(s.background) * 0.7f, s.background.w);
        if (text.empty()) {
            out_->quad(toScreen(rect), {0, 0, 1, 1}, s.background, nullptr);
        } else {
            if (style.alignment == TextAlign::UpperLeft) s.alignment = TextAlign::MiddleCenter;  // captions sit in the middle
            label(rect, text, s);
        }
    }
    return invisibleButton(rect);
}

// OverlayComponent

void OverlayComponent::onEnable() { OverlaySystem::add(this); }
void OverlayComponent::onDisable() { OverlaySystem::remove(this); }

// OverlaySystem

void OverlaySystem::add(OverlayComponent* c) {
    auto& v = drawers();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void OverlaySystem::remove(OverlayComponent* c) {
    auto& v = drawers();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void OverlaySystem::resetInput() { g_pressed = {}; }

void OverlaySystem::runPass(Engine& engine, DrawList2D* out) {
    Overlay& o = g_overlay;
    o.out_ = out;
    o.depth_ = 0;
    if (out) out->setDepth(0);
    o.clickCount_ = 0;
    o.heldCount_ = 0;

    // This frame's presses and releases, with where each press began.
    auto begin = [&](int id, const glm::vec2& at) {
        for (PressedPointer& p : g_pressed)
            if (!p.down) {
                p = {true, id, at};
                return;
            }
    };
    auto end = [&](int id, const glm::vec2& at) {
        for (PressedPointer& p : g_pressed)
            if (p.down && p.id == id) {
                p.down = false;
                if (o.clickCount_ < Overlay::kMaxClicks) o.clicks_[static_cast<std::size_t>(o.clickCount_++)] = {p.from, at, false};
                return;
            }
    };
    auto hold = [&](const glm::vec2& at) {
        if (o.heldCount_ < Overlay::kMaxClicks) o.held_[static_cast<std::size_t>(o.heldCount_++)] = at;
    };
    const Input& in = Input::get();
    for (const Touch& t : in.touches()) {
        const glm::vec2 p = toOverlay(t.position);
        switch (t.phase) {
            case TouchPhase::Began: begin(t.fingerId, p); hold(p); break;
            case TouchPhase::Ended: end(t.fingerId, p); break;
            case TouchPhase::Canceled:
                for (PressedPointer& pp : g_pressed)
                    if (pp.down && pp.id == t.fingerId) pp.down = false;
                break;
            default: hold(p); break;
        }
    }
    if (in.mousePresent()) {
        const glm::vec2 p = toOverlay(in.mousePosition());
        if (in.mouseButtonDown(0)) begin(kMouseId, p);
        if (in.mouseButtonUp(0)) end(kMouseId, p);
        if (in.mouseButton(0)) hold(p);
    }

    // Count first: a drawer may switch itself (or another) off during the pass.
    static std::vector<OverlayComponent*> pass;
    pass.assign(drawers().begin(), drawers().end());
    for (OverlayComponent* c : pass) {
        if (std::find(drawers().begin(), drawers().end(), c) == drawers().end() || !c->isActiveAndEnabled()) continue;
        o.setDepth(0);
        engine.guard(*c, "onOverlay", [&] { c->onOverlay(o); });
    }
    if (out) out->sortByDepth();
    o.out_ = nullptr;
}

}  // namespace gr
