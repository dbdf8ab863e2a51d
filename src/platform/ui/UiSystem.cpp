/*
 * Keeps one shared list of enabled canvases, ordered front to back, and serves layout, hit
 * testing, input and drawing from it. A layout walks the object tree and refills the canvas's node
 * list, parents before children, so later nodes lie on top. Drawing follows that order and hit
 * testing runs against it, which makes what is seen on top also what is touched first. Input pairs
 * a press with its release through a small table of pointers that lasts between frames.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

// The list is built on first use, so it exists whenever the first canvas asks for it.
std::vector<UiCanvas*>& canvasList() {
    static std::vector<UiCanvas*> v;
    return v;
}

struct Pointer {
    bool down = false;
    int id = 0;           // finger id; kMouseId for the mouse
    ObjectId button;      // the button it pressed, by handle: it may be destroyed while held
};
constexpr int kMouseId = -1000000;  // no finger has this id
std::array<Pointer, UiSystem::kMaxPointers> g_pointers;
std::uint64_t g_lastInputFrame = 0;
const Engine* g_lastInputEngine = nullptr;

struct Frame {
    glm::vec2 origin;  // screen position of the parent's pivot
    glm::vec2 scale;   // screen pixels per canvas unit, both axes
    glm::vec2 size;    // parent size in canvas units
    glm::vec2 pivot;
};

// Lays out one object and then its subtree. Take a 1920 x 1080 parent at scale 1 with its centre
// at (960, 540): a 100 x 100 child with anchor and pivot (0, 0) and local position (10, 20) gets
// anchorPoint (-960, -540), origin (10, 20) and the rectangle (10, 20) to (110, 120).
void visit(GameObject& obj, const Frame& parent, std::vector<UiNode>& out) {
    // An inactive object hides its whole subtree, since the children are reached only from here.
    if (!obj.activeSelf()) return;
    const UiRect* r = obj.getComponent<UiRect>();
    const bool stretch = !r || r->stretch();
    glm::vec2 size = stretch ? parent.size : r->size();
    glm::vec2 anchor = stretch ? glm::vec2(0.5f) : r->anchor();
    glm::vec2 pivot = stretch ? glm::vec2(0.5f) : r->pivot();
    const glm::vec3& lp = obj.transform().localPosition();
    const glm::vec3& ls = obj.transform().localScale();
    glm::vec2 anchorPoint = (anchor - parent.pivot) * parent.size;
    Frame f;
    f.origin = parent.origin + parent.scale * (anchorPoint + glm::vec2(lp.x, lp.y));
    f.scale = parent.scale * glm::vec2(ls.x, ls.y);
    f.size = size;
    f.pivot = pivot;

    glm::vec2 a = f.origin + f.scale * (-pivot * size), b = f.origin + f.scale * ((glm::vec2(1.0f) - pivot) * size);
    UiNode node;
    node.object = &obj;
    // A negative local scale swaps the corners, so they are sorted again; inside() needs x0 <= x1
    // and y0 <= y1.
    node.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    node.scale = std::abs(f.scale.y);
    if (auto* img = obj.getComponent<UiImage>(); img && img->enabled()) node.image = img;
    if (auto* txt = obj.getComponent<UiText>(); txt && txt->enabled()) node.text = txt;
    if (auto* btn = obj.getComponent<UiButton>(); btn && btn->enabled()) node.button = btn;
    node.catchesTouches = node.button || (node.image && node.image->raycastTarget());
    // An object without an enabled widget adds no node, but its frame still places its children.
    if (node.image || node.text || node.button) out.push_back(node);

    const auto& children = obj.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) visit(children[i]->gameObject(), f, out);
}

// The upper edges are excluded, so two rectangles that meet at x = 100 do not both claim that
// point.
bool inside(const glm::vec4& r, const glm::vec2& p) { return p.x >= r.x && p.x < r.z && p.y >= r.y && p.y < r.w; }

// Climbs from the touched object to the nearest enabled button, so an image inside a button
// presses that button. The climb ends at the canvas object, after its own button has been
// considered.
UiButton* buttonOf(GameObject* obj) {
    for (Transform* t = &obj->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (auto* b = o.getComponent<UiButton>(); b && b->enabled()) return b;
        if (o.getComponent<UiCanvas>()) break;
    }
    return nullptr;
}

// Finds the slot a pointer already holds or, when create is set, claims a free one with no button
// in it.
Pointer* pointerFor(int id, bool create) {
    for (Pointer& p : g_pointers)
        if (p.down && p.id == id) return &p;
    if (!create) return nullptr;
    for (Pointer& p : g_pointers)
        if (!p.down) {
            p = Pointer{true, id, {}};
            return &p;
        }
    return nullptr;  // more fingers than slots: the extra one presses nothing
}

void press(int id, const glm::vec2& pos) {
    Pointer* p = pointerFor(id, true);
    if (!p) return;
    UiButton* b = UiSystem::hitTest(pos);
    // A press on nothing keeps its slot with an empty handle, so its release clicks nothing even
    // if it ends over a button.
    p->button = b ? b->gameObject().id() : ObjectId{};
    if (b) b->addPress(1);
}

void release(int id, const glm::vec2& pos, bool cancelled) {
    Pointer* p = pointerFor(id, false);
    if (!p) return;
    // The slot is freed before the button is looked up, so it does not stay taken when that button
    // has been destroyed.
    p->down = false;
    Engine* e = Engine::currentOrNull();
    GameObject* obj = e && p->button ? e->resolve(p->button) : nullptr;
    UiButton* held = obj ? obj->getComponent<UiButton>() : nullptr;
    if (!held) return;
    // The press count is taken back even for a cancelled touch or a release elsewhere; only the
    // click depends on where the pointer ended.
    held->addPress(-1);
    if (!cancelled && held->canBePressed() && UiSystem::hitTest(pos) == held) held->click();
}

}  // namespace

void UiSystem::add(UiCanvas* c) {
    auto& v = canvasList();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    sortCanvases();
}

void UiSystem::remove(UiCanvas* c) {
    auto& v = canvasList();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void UiSystem::sortCanvases() {
    // Insertion sort: stable, in place, and a handful of canvases are nearly always in order already.
    auto& v = canvasList();
    // The strict comparison leaves canvases of equal sortOrder in the order they were added, the
    // earlier one in front.
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && v[j - 1]->sortOrder() < v[j]->sortOrder(); --j) std::swap(v[j - 1], v[j]);
}

const std::vector<UiCanvas*>& UiSystem::canvases() { return canvasList(); }

void UiSystem::layout(UiCanvas& canvas) {
    auto& nodes = canvas.nodes();
    nodes.clear();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float k = canvas.scaleFactor(w, h);
    // The root size is the window in canvas units, so a stretched child fills the window exactly:
    // at k = 2 a 1920 x 1080 window is 960 x 540 units. Only the children are visited; the canvas
    // object's own transform and widgets take no part.
    Frame root{{w * 0.5f, h * 0.5f}, {k, k}, {w / k, h / k}, {0.5f, 0.5f}};
    const auto& children = canvas.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) visit(children[i]->gameObject(), root, nodes);
}

UiButton* UiSystem::hitTest(const glm::vec2& p) {
    // Off the screen nothing is pressed: a popup parked below it keeps its buttons out of reach.
    if (!inside({0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, p)) return nullptr;
    for (UiCanvas* c : canvasList()) {
        if (!c->isActiveAndEnabled()) continue;
        // Laid out again for each test, so objects moved since the last one are hit where they are
        // now. This replaces the contents of nodes().
        layout(*c);
        const auto& nodes = c->nodes();
        for (std::size_t i = nodes.size(); i-- > 0;) {
            const UiNode& n = nodes[i];
            if (!n.catchesTouches || !inside(n.rect, p)) continue;
            UiButton* b = buttonOf(n.object);
            return b && b->canBePressed() ? b : nullptr;  // the topmost catcher decides
        }
    }
    return nullptr;
}

std::optional<glm::vec2> UiSystem::findButton(std::string_view name) {
    // Where a tap would press it: its centre on the screen and not under
    // another catcher of touches. A popup parked below the screen, or covered
    // by the one in front, holds buttons a finger cannot reach.
    std::vector<std::pair<const UiButton*, glm::vec2>> named;
    for (UiCanvas* c : canvasList()) {
        if (!c->isActiveAndEnabled()) continue;
        layout(*c);
        for (const UiNode& n : c->nodes())
            if (n.button && n.button->canBePressed() && n.object->name() == name)
                named.emplace_back(n.button, glm::vec2((n.rect.x + n.rect.z) * 0.5f, (n.rect.y + n.rect.w) * 0.5f));
    }
    // The candidates were copied out first because hitTest lays the canvases out again and would
    // refill the node lists during a walk over them.
    for (const auto& [button, centre] : named)
        if (hitTest(centre) == button) return centre;
    return std::nullopt;
}

void UiSystem::resetInput() {
    g_pointers = {};
    g_lastInputFrame = 0;
    g_lastInputEngine = nullptr;
}

void UiSystem::processInput(Engine& engine) {
    if (g_lastInputEngine == &engine && g_lastInputFrame == engine.time().frameCount) return;
    // Held presses belong to the previous engine, and their handles mean nothing to another one.
    if (g_lastInputEngine != &engine) g_pointers = {};
    g_lastInputEngine = &engine;
    g_lastInputFrame = engine.time().frameCount;
    sortCanvases();  // sort orders may have changed since the last frame

    const Input& in = Input::get();
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: press(t.fingerId, t.position); break;
            case TouchPhase::Ended: release(t.fingerId, t.position, false); break;
            case TouchPhase::Canceled: release(t.fingerId, t.position, true); break;
            default: break;
        }
    }
    if (in.mousePresent()) {
        // Down is handled before up, so a click that starts and ends within one frame still
        // counts.
        if (in.mouseButtonDown(0)) press(kMouseId, in.mousePosition());
        if (in.mouseButtonUp(0)) release(kMouseId, in.mousePosition(), false);
    }
}

void UiSystem::draw(DrawList2D& out) {
    sortCanvases();
    for (std::size_t ci = canvasList().size(); ci-- > 0;) {  // back to front
        UiCanvas* c = canvasList()[ci];
        if (!c->isActiveAndEnabled()) continue;
        layout(*c);
        for (const UiNode& n : c->nodes()) {
            // The pressed colour tints only the image on the button's own object; its text and the
            // images of its children keep their colours.
            const glm::vec4 tint = n.button && n.button->pressed() ? n.button->pressedColor() : glm::vec4(1.0f);
            if (n.image) n.image->draw(out, n.rect, tint);
            if (n.text) n.text->draw(out, n.rect, n.scale, glm::vec4(1.0f));
        }
    }
}

}  // namespace gr
