/*
 * Turns the frame's touches and mouse state into clicks and held points, then lets each listed
 * drawer use them through one shared Overlay. A press is kept in g_pressed across frames until its
 * release, which makes a click carrying both positions. Input is gathered before the first drawer
 * runs, so all of them share the same clicks.
 */
#include "platform/ui/OverlaySystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/OverlayComponent.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

constexpr int kMouseId = -1000000;  // no finger has this id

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

void OverlaySystem::add(OverlayComponent* c) {
    auto& v = drawers();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void OverlaySystem::remove(OverlayComponent* c) {
    auto& v = drawers();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// Forgets presses still down, so their later release makes no click.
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
        // With every slot taken the press is dropped, and its release then matches nothing.
        for (PressedPointer& p : g_pressed)
            if (!p.down) {
                p = {true, id, at};
                return;
            }
    };
    auto end = [&](int id, const glm::vec2& at) {
        for (PressedPointer& p : g_pressed)
            if (p.down && p.id == id) {
                // The slot is freed even when the click list is full, or it would stay taken.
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
            // Frees the slot without making a click.
            case TouchPhase::Canceled:
                for (PressedPointer& pp : g_pressed)
                    if (pp.down && pp.id == t.fingerId) pp.down = false;
                break;
            default: hold(p); break;
        }
    }
    if (in.mousePresent()) {
        const glm::vec2 p = toOverlay(in.mousePosition());
        // Down is handled before up, so a press and release within one frame still make a click.
        if (in.mouseButtonDown(0)) begin(kMouseId, p);
        if (in.mouseButtonUp(0)) end(kMouseId, p);
        if (in.mouseButton(0)) hold(p);
    }

    // Count first: a drawer may switch itself (or another) off during the pass.
    static std::vector<OverlayComponent*> pass;
    // A copy, because onOverlay() may change the list while this loop runs; a drawer added
    // meanwhile waits for the next pass.
    pass.assign(drawers().begin(), drawers().end());
    for (OverlayComponent* c : pass) {
        // The list is searched by address before c is used, as a drawer removed during this pass
        // may no longer exist.
        if (std::find(drawers().begin(), drawers().end(), c) == drawers().end() || !c->isActiveAndEnabled()) continue;
        // Keeps one drawer's depth from carrying over to the next.
        o.setDepth(0);
        engine.guard(*c, "onOverlay", [&] { c->onOverlay(o); });
    }
    if (out) out->sortByDepth();
    o.out_ = nullptr;
}

}  // namespace gr
